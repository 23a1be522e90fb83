#include "game/puzzle/BackgroundPuzzleManager.h"

#include <cstdio>
#include <limits>
#include <string_view>

#include "base/Log.h"
#include "game/data/PlayerManager.h"
#include "game/data/StorageManager.h"
#include "game/services/ResManager.h"
#include "model/data/TypeNames.h"
#include "model/puzzle/PuzzleCreate2.h"
#include "model/puzzle/SudokuSearch.h"
#include "model/services/LogHelper.h"
#include "model/solver/SolverManager.h"

namespace sudoku {
namespace {

constexpr int kLinesPerPause = 101;

std::string ListName(const char* word, int file) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", file);
  return std::string("Puzzle/") + word + number;
}

// The next line of text from `pos`, ended by LF, CR LF or CR; false at the end.
bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  std::size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(pos, end - pos);
  pos = end;
  if (pos < text.size() && text[pos++] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

// A stored counter below zero (a damaged store) counts as the start.
int Position(GameLevel level) {
  int n = PlayerManager::GetInstance()->GetSudokuIndex(level);
  return n < 0 ? 0 : n;
}

// The Middle puzzles kept across runs: puzzle strings joined by ';'.
constexpr const char* kReadyKey = "MiddleReady";

bool IsDigits(std::string_view text, char lowest) {
  for (char c : text)
    if (c < lowest || c > '9') return false;
  return true;
}

// What the generator writes: 81 digits, ',' and the 81 digits of the solution.
bool IsPuzzleString(std::string_view p) {
  return p.size() == 163 && p[81] == ',' && IsDigits(p.substr(0, 81), '0') &&
         IsDigits(p.substr(82), '1');
}

bool IsQuestionLine(const std::string& line) {
  if (line.size() != 81) return false;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A line the game can be played from: a question whose givens break no rule and that has
// exactly one solution. The counter settles that at once, whatever the line holds.
bool IsPlayableLine(const std::string& line) {
  if (!IsQuestionLine(line)) return false;
  Board board{};
  for (int i = 0; i < 81; ++i) board[i / 9][i % 9] = line[i] - '0';
  return search::FollowsRules(board) && PuzzleCreate2::CountSolutions(board, 0) == 1;
}

}  // namespace

BackgroundPuzzleManager::BackgroundPuzzleManager()
    : hardList(perFileLineNum), masterList(perFileLineNum) {}

BackgroundPuzzleManager::~BackgroundPuzzleManager() {
  Stop();
}

void BackgroundPuzzleManager::StartGenerate(std::optional<uint64_t> seed) {
  if (generationThread.joinable() || sliceTask != 0) return;
  LoadReady();
  {
    std::lock_guard lock(lockObject);
    stopping = false;
  }
  attempted = false;  // before the thread exists, or between slices
  if (useSlices) {
    if (seed) {
      PuzzleCreate2::SwapSource(sliceRandom);
      PuzzleCreate2::Seed(*seed);
      PuzzleCreate2::SwapSource(sliceRandom);
    }
    lastAttempt = std::chrono::steady_clock::now();  // the first attempt a pause from now
    sliceTask = engine::FrameTasks::Add([this](double budget) { return GenerateSlice(budget); });
    return;
  }
  generationThread = std::thread([this, seed] { BackgroudGenerateSudoku(seed); });
}

void BackgroundPuzzleManager::Stop() {
  {
    std::lock_guard lock(lockObject);
    stopping = true;
  }
  wake.notify_all();
  const bool running = generationThread.joinable() || sliceTask != 0;
  if (generationThread.joinable()) generationThread.join();
  if (sliceTask != 0) engine::FrameTasks::Remove(sliceTask);
  sliceTask = 0;
  if (running) StoreReady();
}

double BackgroundPuzzleManager::GenerateSlice(double budgetSeconds) {
  using Clock = std::chrono::steady_clock;
  using Seconds = std::chrono::duration<double>;
  const Clock::time_point start = Clock::now();
  const auto budget = Seconds(budgetSeconds);
  for (;;) {
    Clock::time_point now = Clock::now();
    bool empty = false;
    {
      std::lock_guard lock(lockObject);
      // Full: a game taking a puzzle draws frames, whose slices start again.
      if (stopping || static_cast<int>(middleList.size()) >= kMaxWaiting)
        return engine::FrameTasks::kNoWork;
      empty = middleList.empty();
    }
    if (const auto pauseLeft = PauseBefore(empty) - (now - lastAttempt);
        pauseLeft > Clock::duration::zero())
      return Seconds(pauseLeft).count();
    lastAttempt = now;
    attempted = true;
    PuzzleCreate2::SwapSource(sliceRandom);
    std::string p = puzzleManager.CreatePuzzleNew(GameLevel::Middle);
    PuzzleCreate2::SwapSource(sliceRandom);
    if (!p.empty()) {
      std::lock_guard lock(lockObject);
      middleList.push_back(std::move(p));
      LoadFinish = true;
    }
    if (Clock::now() - start >= budget) return 0;
  }
}

std::chrono::milliseconds BackgroundPuzzleManager::PauseBefore(bool queueEmpty) const {
  // The first attempt leaves start-up the core; after it an empty queue is filled at once
  // (about nine attempts, a few milliseconds), so a Middle game asked for early finds one.
  return queueEmpty && attempted ? std::chrono::milliseconds(0) : pause;
}

void BackgroundPuzzleManager::LoadReady() {
  StorageManager* storage = StorageManager::GetInstance();
  std::vector<std::string> ready;
  const std::string stored = storage->Get(kReadyKey);
  std::size_t start = 0;
  while (start < stored.size() && static_cast<int>(ready.size()) < kStoredReady) {
    std::size_t end = std::min(stored.find(';', start), stored.size());
    std::string_view p = std::string_view(stored).substr(start, end - start);
    if (IsPuzzleString(p))
      ready.emplace_back(p);
    else
      base::LogError("A stored Middle puzzle is no puzzle string; it is dropped");
    start = end + 1;
  }
  if (stored.empty()) return;
  // They belong to this run now: a run killed before Stop stores nothing, and hands
  // none of them out a second time.
  storage->Save(kReadyKey, "");
  if (ready.empty()) return;
  std::lock_guard lock(lockObject);
  middleList.insert(middleList.begin(), ready.begin(), ready.end());
  LoadFinish = true;
}

void BackgroundPuzzleManager::StoreReady() {
  std::string ready;
  {
    std::lock_guard lock(lockObject);
    for (std::size_t i = 0; i < middleList.size() && static_cast<int>(i) < kStoredReady; ++i) {
      if (i > 0) ready += ';';
      ready += middleList[i];
    }
  }
  StorageManager::GetInstance()->Save(kReadyKey, ready);
}

void BackgroundPuzzleManager::BackgroudGenerateSudoku(std::optional<uint64_t> seed) {
  if (seed) PuzzleCreate2::Seed(*seed);  // this thread's own source
  for (;;) {
    ++rounds;
    {
      std::unique_lock lock(lockObject);
      if (wake.wait_for(lock, PauseBefore(middleList.empty()), [this] { return stopping; })) return;
      // A full queue sleeps until a puzzle is taken or the thread must stop.
      wake.wait(lock,
                [this] { return stopping || static_cast<int>(middleList.size()) < kMaxWaiting; });
      if (stopping) return;
    }
    attempted = true;
    std::string p = puzzleManager.CreatePuzzleNew(GameLevel::Middle);
    if (p.empty()) continue;
    std::lock_guard lock(lockObject);
    if (stopping) return;
    middleList.push_back(std::move(p));
    LoadFinish = true;
  }
}

std::size_t BackgroundPuzzleManager::WaitingCount() const {
  std::lock_guard lock(lockObject);
  return middleList.size();
}

int BackgroundPuzzleManager::FileCount(const char* word) {
  int& count = word[0] == 'h' ? hardFiles : masterFiles;
  if (count >= 0) return count;
  int found = 0;
  while (ResManager::GetInstance()->FindRes(ListName(word, found + 1), ".txt")) ++found;
  // None found (the page's download of them failed): counted again at the next start.
  if (found > 0) count = found;
  return found;
}

engine::Routine BackgroundPuzzleManager::TryGetPuzzle(GameLevel gameLevel,
                                                      std::function<void(float)> read) {
  if (gameLevel == GameLevel::Hard || gameLevel == GameLevel::Master) {
    // The page fetches the lists after its first frame: the loading dialog waits for them, and
    // a failed download is tried again at each start.
    if (engine::HostLateFilesState() == engine::HostLateFiles::Failed) engine::HostFetchLateFiles();
    while (engine::HostLateFilesState() == engine::HostLateFiles::Pending)
      co_await engine::WaitSeconds{0.1f};
    bool hard = gameLevel == GameLevel::Hard;
    const char* word = hard ? "hard" : "master";
    int n = Position(gameLevel);
    // The counter never wraps; past the last shipped file the lists start over.
    int files = FileCount(word);
    int file = n / perFileLineNum + 1;
    if (files > 0) file = (n / perFileLineNum) % files + 1;
    int& index = hard ? hardIndex : masterIndex;
    std::vector<std::string>& list = hard ? hardList : masterList;
    if (index != file) {
      index = file;
      std::optional<std::string> text = ResManager::GetInstance()->LoadRes(ListName(word, file));
      if (!text) {
        base::LogError("Missing puzzle list " + ListName(word, file));
        list.assign(perFileLineNum, std::string());  // hand out nothing rather than another file's
        index = -1;                                  // read again at the next start
      } else {
        int counter = 0;
        int yieldCounter = 0;
        std::size_t pos = 0;
        std::string_view line;
        while (NextLine(*text, pos, line)) {
          if (++yieldCounter == kLinesPerPause) {
            yieldCounter = 0;
            if (read) read(static_cast<float>(counter) / perFileLineNum);
            co_await engine::NextFrame();
          }
          if (counter >= perFileLineNum) break;
          list[counter++] = std::string(line);
        }
        if (read) read(1.0f);
      }
    }
  }
  co_await engine::NextFrame();
}

std::string BackgroundPuzzleManager::GetPuzzle(GameLevel gameLevel) {
  if (gameLevel == GameLevel::Hard || gameLevel == GameLevel::Master) {
    PlayerManager* player = PlayerManager::GetInstance();
    int n = Position(gameLevel);
    base::LogError(std::to_string(n));
    const std::vector<std::string>& list = gameLevel == GameLevel::Hard ? hardList : masterList;
    // A damaged line is passed over for the next one of the list in memory; past its end
    // nothing is handed out, and the next start reads on in the next file.
    std::string s;
    const int first = n;
    for (;;) {
      const std::string& q = list[n % perFileLineNum];
      if (IsPlayableLine(q)) s = SolverManager::GetInstance()->SolveSudoku(q);
      if (!s.empty()) break;
      if (n % perFileLineNum == perFileLineNum - 1 || n == std::numeric_limits<int>::max()) break;
      ++n;
    }
    const int skipped = n - first + (s.empty() ? 1 : 0);
    if (skipped > 0)
      base::LogError(std::to_string(skipped) + " damaged " + std::string(ToName(gameLevel)) +
                     " preset puzzle(s) skipped from position " + std::to_string(first) +
                     (s.empty() ? "; none usable in that list" : ""));
    // A damaged store may hold the largest int; the counter stays there.
    player->SetSudokuIndex(gameLevel, n == std::numeric_limits<int>::max() ? n : n + 1);
    return s;
  }
  if (gameLevel == GameLevel::Middle) {
    std::lock_guard lock(lockObject);
    if (middleList.empty()) return "";
    std::string p = std::move(middleList.front());
    middleList.pop_front();
    LoadFinish = !middleList.empty();
    wake.notify_all();  // room again for the generation thread
    return p;
  }
  return "";
}

}  // namespace sudoku
