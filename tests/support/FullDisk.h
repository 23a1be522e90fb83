#pragma once
// A disk that takes no more bytes, for as long as the object lives: the process may not
// grow any regular file past `bytes` (RLIMIT_FSIZE), and the signal such a write raises is
// ignored, so the write fails as it would on a full disk. Reading, and writing within a
// file's present size, still work. Restores the limit and the signal when it goes.

#include <signal.h>
#include <sys/resource.h>

namespace test {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = 0);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  struct rlimit m_Old {};
  struct sigaction m_OldAction {};
};

}  // namespace test
