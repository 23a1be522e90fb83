/*
 * Ignores SIGXFSZ before lowering the soft limit, and leaves the hard limit alone so that the
 * destructor can raise the soft one again.
 */
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

namespace test {

FullDisk::FullDisk(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &m_OldAction);
  getrlimit(RLIMIT_FSIZE, &m_Old);
  struct rlimit full = m_Old;
  full.rlim_cur = bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
}

FullDisk::~FullDisk() {
  setrlimit(RLIMIT_FSIZE, &m_Old);
  sigaction(SIGXFSZ, &m_OldAction, nullptr);
}

}  // namespace test
