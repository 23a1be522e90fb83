#pragma once
// The game screen: board view and number pad, title, the three status labels and the eight
// buttons (back, undo, redo, marking mode, mark-all, hint, pause, erase). Redraws from the
// controller every frame, also while hidden; the buttons act on the controller, the command
// history and the player's counters, and ask for a rewarded video when an aid has run out.
// Holds no game state. Frame thread only.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/ui/ToolNote.h"
#include "game/ui/UIFormBase.h"

namespace sudoku {

class Borad;
class PausePanel;

class UICoreForm : public UIFormBase {
 public:
  Borad* borad = nullptr;
  engine::Button* undoBtn = nullptr;
  engine::Button* redoBtn = nullptr;
  engine::Button* backBtn = nullptr;
  engine::Button* markAllBtn = nullptr;
  engine::Button* markBtn = nullptr;
  engine::Button* tipBtn = nullptr;
  engine::Button* pauseBtn = nullptr;
  engine::Button* clearBtn = nullptr;
  PausePanel* pausePanel = nullptr;
  engine::GameObject* markGo = nullptr;
  engine::GameObject* unMarkGo = nullptr;
  engine::GameObject* markAllGo = nullptr;
  engine::GameObject* unMarkAllGo = nullptr;
  engine::Text* costTime = nullptr;
  engine::Text* scoreNum = nullptr;
  engine::Text* levelTxt = nullptr;
  engine::Text* tipNum = nullptr;
  engine::Text* title = nullptr;
  engine::GameObject* markAllAds = nullptr;
  engine::GameObject* tipAds = nullptr;
  ToolNote* toolNote = nullptr;  // what a tool could not do, or costs next time

  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void InitView() override;
  void OnHide() override;  // cancels a video asked for here and not yet rewarded

  void RefreshButtons();
  void UpdateError();
  void UpdateScore();
  void UpdateTime();

  void OnBackBtnClick();
  void OnMarkAllBtnClick();
  void OnUndoBtnClick();
  void OnRedoBtnClick();
  void OnMarkBtnClick();
  void OnTipBtnClick();  // the teaching card when the player asked for it, else GiveHint
  void GiveHint();       // the selected cell's digit, paid with a hint or a video
  void OnPauseBtnClick();
  void OnClearBtnClick();

 private:
  void DrawMarkSwitch();
  void DrawMarkAllSwitch(bool on);
};

// The game screen's objects under `parent`, wired to the form (CoreFormLayout.cpp).
UICoreForm& BuildCoreForm(engine::GameObject& parent);

}  // namespace sudoku
