#pragma once
// Runs a writer in a child process that is killed with SIGKILL in the middle of
// its loop: the ground for "a crash loses no acknowledged write" tests.

#include <functional>

namespace test {

struct KilledWriterResult {
  int acknowledged = -1;  // the last step the child reported done
  bool killed = false;    // false: the child stopped on its own (a write failed)
};

// In a forked child: setUp(), then step(i) for i = first, first + 1, … until it
// returns false; each step that returns true is acknowledged to the parent. The
// parent kills the child once `beforeKill` steps are acknowledged and collects
// every acknowledgement sent before the child died. Nothing the parent holds
// may be used by the child (open databases and the like must not cross a fork).
KilledWriterResult RunKilledWriter(int first, int beforeKill, const std::function<void()>& setUp,
                                   const std::function<bool(int)>& step);

}  // namespace test
