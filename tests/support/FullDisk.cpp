/*
 * Swaps two process-wide settings, the SIGXFSZ action and the file-size limit, and puts both back
 * on destruction, so nested objects must end in reverse order.
 */
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

namespace test {

FullDisk::FullDisk(rlim_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &oldAction_);
  getrlimit(RLIMIT_FSIZE, &old_);
  struct rlimit full = old_;
  // Only the soft limit moves: an unprivileged process could not raise a lowered hard limit again.
  full.rlim_cur = bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
}

FullDisk::~FullDisk() {
  setrlimit(RLIMIT_FSIZE, &old_);
  sigaction(SIGXFSZ, &oldAction_, nullptr);
}

}  // namespace test
