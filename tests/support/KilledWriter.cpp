/*
 * Forks a writer that sends each finished step number through a pipe, counts the numbers in the
 * parent, then kills and reaps the child. A failed pipe or fork returns the default result.
 */
#include "tests/support/KilledWriter.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

KilledWriterResult RunKilledWriter(int first, int beforeKill, const std::function<void()>& setUp,
                                   const std::function<bool(int)>& step) {
  KilledWriterResult result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  pid_t child = fork();
  if (child < 0) return result;
  if (child == 0) {
    close(fds[0]);
    setUp();
    for (int i = first;; ++i) {
      // _exit skips the exit handlers and static destructors copied from the parent.
      if (!step(i)) _exit(1);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);
    }
  }
  // Without this the last read loop would never see end of file.
  close(fds[1]);
  int received = 0;
  while (received < beforeKill && read(fds[0], &result.acknowledged, sizeof result.acknowledged) ==
                                      sizeof result.acknowledged)
    ++received;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // What the child acknowledged before it died.
  while (read(fds[0], &result.acknowledged, sizeof result.acknowledged) ==
         sizeof result.acknowledged) {
  }
  close(fds[0]);
  result.killed = WIFSIGNALED(status);
  return result;
}

}  // namespace test
