/*
 * Starts the game with a pipe on each standard stream and exchanges text with it under deadlines.
 * Drain does all the reading: it moves bytes from both output pipes into buffers, and the sending,
 * line-reading and waiting code calls it so that a full pipe cannot block the game. Quit,
 * CloseInput and Signal all end in Wait, which reaps the child. A descriptor or pid of -1 means
 * closed or gone, and later calls and the destructor skip it.
 */
#include "tests/support/GameProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace test {

namespace {

using Clock = std::chrono::steady_clock;

// Stops at 0, because poll takes a negative timeout as no limit.
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

Clock::time_point DeadlineIn(double seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

}  // namespace

std::filesystem::path GameProcess::Binary() {
  return std::filesystem::path(SUDOKU_BINARY_DIR) / "bin" / "sudoku";
}

GameProcess::GameProcess(std::vector<std::string> options, double timeoutSeconds,
                         std::vector<std::string> launcher)
    : m_TimeoutSeconds(timeoutSeconds) {
  // A game that dies mid-script must fail the test, not kill the test program on the next write.
  signal(SIGPIPE, SIG_IGN);

  int inPipe[2], outPipe[2], errPipe[2];
  // Close-on-exec keeps the parent's pipe ends out of the game. If it inherited the write end of
  // its own input, it would never see that input end. The copies made by dup2 below do not carry
  // the flag and stay open.
  if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
      pipe2(errPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "cannot make pipes: " << std::strerror(errno);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so the game would inherit the setting made above.
  // This gives it the default action back.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::string binary = Binary().string();
  std::vector<std::string> args = launcher;
  args.insert(args.end(), {binary, "--headless", "--script", "-"});
  args.insert(args.end(), options.begin(), options.end());
  // With a launcher, its first word is the program started and the game's path is just an
  // argument. posix_spawn does not search PATH, so that word must be a usable path.
  if (!launcher.empty()) binary = launcher.front();
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must not change until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int rc = posix_spawn(&m_Pid, binary.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent must drop its copies of the child's ends, or reading the output would never reach
  // end of file after the game exits.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  m_In = inPipe[1];
  m_Out = outPipe[0];
  m_Err = errPipe[0];
  if (rc != 0) {
    m_Pid = -1;
    ADD_FAILURE() << "cannot start " << binary << ": " << std::strerror(rc);
    CloseFd(m_In);
    CloseFd(m_Out);
    CloseFd(m_Err);
    return;
  }
  // A full pipe then makes write return EAGAIN, which lets Send read output and check its
  // deadline.
  fcntl(m_In, F_SETFL, O_NONBLOCK);
}

GameProcess::~GameProcess() {
  if (m_Pid > 0) {
    kill(m_Pid, SIGKILL);
    // Reaps the killed child so that no zombie stays behind.
    waitpid(m_Pid, nullptr, 0);
  }
  CloseFd(m_In);
  CloseFd(m_Out);
  CloseFd(m_Err);
}

void GameProcess::CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void GameProcess::Drain(int timeoutMs) {
  // poll ignores negative descriptors, so a closed pipe can keep its place in the array.
  pollfd fds[2] = {{m_Out, POLLIN, 0}, {m_Err, POLLIN, 0}};
  if (poll(fds, 2, timeoutMs) <= 0) return;
  char buffer[65536];
  for (int i = 0; i < 2; ++i) {
    int& fd = i == 0 ? m_Out : m_Err;
    // A hang-up also leads to a read, since bytes may still be waiting; the pipe is closed once
    // read returns 0.
    if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0)
      (i == 0 ? m_OutBuffer : m_Errors).append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      CloseFd(fd);  // the game closed it
  }
}

void GameProcess::Send(const std::string& commands) {
  std::string text = commands;
  if (text.empty() || text.back() != '\n') text += '\n';
  auto deadline = DeadlineIn(m_TimeoutSeconds);
  std::size_t written = 0;
  while (written < text.size()) {
    if (m_In < 0) {
      ADD_FAILURE() << "the game's input is closed; not sent: " << text.substr(written);
      return;
    }
    ssize_t n = write(m_In, text.data() + written, text.size() - written);
    if (n > 0) {
      // A write may take just part of the text, so the next round goes on from there.
      written += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      ADD_FAILURE() << "the game stopped reading (" << std::strerror(errno)
                    << "); its errors: " << Errors();
      CloseFd(m_In);
      return;
    }
    if (MillisecondsLeft(deadline) == 0) {
      ADD_FAILURE() << "the game took no input for " << m_TimeoutSeconds << " s";
      return;
    }
    // Keep its output flowing while its input is full, so neither side blocks the other.
    Drain(5);
    pollfd fd = {m_In, POLLOUT, 0};
    poll(&fd, 1, 5);
  }
}

bool GameProcess::ReadLine(std::string& line) {
  auto deadline = DeadlineIn(m_TimeoutSeconds);
  for (;;) {
    // Buffered lines come before the checks for a closed pipe or a passed deadline, so lines
    // written just before the game ended are still delivered. With "a\nb" buffered, the result is
    // "a" and "b" waits for its newline.
    auto end = m_OutBuffer.find('\n');
    if (end != std::string::npos) {
      line = m_OutBuffer.substr(0, end);
      m_OutBuffer.erase(0, end + 1);
      return true;
    }
    if (m_Out < 0 || MillisecondsLeft(deadline) == 0) return false;
    Drain(std::min(MillisecondsLeft(deadline), 100));
  }
}

nlohmann::json GameProcess::Dump() {
  Send("dump");
  std::string line;
  // Each ReadLine starts a new time limit, so other output before the dump can lengthen the whole
  // wait.
  while (ReadLine(line)) {
    if (line.empty() || line.front() != '{') continue;  // not a dump line
    // With exceptions off, bad JSON comes back as a discarded value.
    nlohmann::json dump = nlohmann::json::parse(line, nullptr, false);
    if (!dump.is_discarded()) return dump;
    ADD_FAILURE() << "a dump line is not JSON: " << line;
    return nlohmann::json::object();
  }
  ADD_FAILURE() << (m_Out < 0 ? "the game ended before its dump" : "no dump in time")
                << "; its errors: " << Errors();
  return nlohmann::json::object();
}

int GameProcess::Wait() {
  if (m_Pid <= 0) return -1;
  auto deadline = DeadlineIn(m_TimeoutSeconds);
  int status = 0;
  for (;;) {
    pid_t done = waitpid(m_Pid, &status, WNOHANG);
    if (done == m_Pid) break;
    if (MillisecondsLeft(deadline) == 0) {
      ADD_FAILURE() << "the game did not end within " << m_TimeoutSeconds << " s; killed";
      kill(m_Pid, SIGKILL);
      waitpid(m_Pid, nullptr, 0);
      m_Pid = -1;
      return -1;
    }
    // Reading goes on while waiting, or a game blocked on a full output pipe could never exit.
    if (m_Out >= 0 || m_Err >= 0)
      Drain(10);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_Pid = -1;
  // What it wrote last; a pipe held open by anything it left behind does not hold us up.
  for (int i = 0; i < 50 && (m_Out >= 0 || m_Err >= 0); ++i) Drain(100);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GameProcess::Quit() {
  if (m_In >= 0) Send("quit");
  return CloseInput();
}

int GameProcess::CloseInput() {
  CloseFd(m_In);
  return Wait();
}

int GameProcess::Signal(int signal) {
  if (m_Pid > 0) kill(m_Pid, signal);
  const int code = Wait();
  // Closed only after the wait, so that the end of input cannot be what ended the game.
  CloseFd(m_In);
  return code;
}

const std::string& GameProcess::Errors() {
  if (m_Err >= 0) Drain(0);
  return m_Errors;
}

std::vector<std::string> TextsNamed(const nlohmann::json& dump, const std::string& name) {
  std::vector<std::string> found;
  if (!dump.contains("texts")) return found;
  // The defaults let an entry without a name or text pass without an exception.
  for (const auto& text : dump["texts"])
    if (text.value("name", "") == name) found.push_back(text.value("text", ""));
  return found;
}

bool HasText(const nlohmann::json& dump, const std::string& part) {
  if (!dump.contains("texts")) return false;
  for (const auto& text : dump["texts"])
    if (text.value("text", "").find(part) != std::string::npos) return true;
  return false;
}

}  // namespace test
