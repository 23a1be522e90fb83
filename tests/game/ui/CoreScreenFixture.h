#pragma once
// The game screen and its dialogs in a headless app with a controller, a sound manager, an
// analytics tracker writing to the test's data folder and a rewarded-ad manager, over a fresh
// player store. Games are set up through the saved-game path, so tests start from exact
// boards.

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "model/data/Types.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/PlayerDataFixture.h"

namespace sudoku {
class SudokuManager;
class ZindleAdsManager;
class UICoreForm;
class PausePanel;
class UIFinishForm;
class UIFailForm;
class UILoadingPanel;
class PuzzleData;
class CellData;
}  // namespace sudoku

namespace test {

// A complete grid: row r, column c holds ((3r + r/3 + c) mod 9) + 1.
int SolutionAt(int x, int y);
// "question,answer" with the given cells of `question` (81 digits, '0' empty).
std::string PuzzleWith(const std::string& question);
// The solution with the cells listed as (x, y) emptied.
std::string QuestionWithout(const std::vector<std::pair<int, int>>& empty);

class CoreScreenFixture : public PlayerDataFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores `board` as the saved main game and continues it, as the main screen would.
  void Continue(sudoku::PuzzleData& board);
  void ContinuePuzzle(const std::string& puzzle, sudoku::GameLevel level = sudoku::GameLevel::Easy,
                      sudoku::GameType type = sudoku::GameType::Main);

  // The one object of that name, or whose path ends with "/name" ("PausePanel/Card/title").
  engine::GameObject& Named(const std::string& name);
  void Tap(const std::string& name);  // finger press and release, then a frame
  void Key(const std::string& key, int modifiers = 0);
  void Select(int x, int y) { Tap("Cell_" + std::to_string(x) + "_" + std::to_string(y)); }
  sudoku::CellData& CellAt(int x, int y);
  std::string TextOf(const std::string& name);  // the Text on the named object
  bool Visible(const std::string& name);        // active in the hierarchy
  std::vector<std::string> EventNames();        // analytics events sent, in order
  std::vector<std::string> EventLines();
  // Lets the stand-in network play the requested video to its reward, then closes it.
  void WatchVideo();

  std::unique_ptr<HeadlessApp> app;
  sudoku::SudokuManager* manager = nullptr;
  sudoku::ZindleAdsManager* ads = nullptr;
  sudoku::UICoreForm* core = nullptr;
  sudoku::PausePanel* pause = nullptr;
  sudoku::UIFinishForm* finish = nullptr;
  sudoku::UIFailForm* fail = nullptr;
  sudoku::UILoadingPanel* loading = nullptr;
  int levelPanelOpened = 0;
  std::function<void()> levelPanelCallback;
};

}  // namespace test
