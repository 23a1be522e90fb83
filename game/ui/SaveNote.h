#pragma once
// A short note over every screen when the store refuses a save (a full disk, say):
// "存档失败，请检查存储空间" for a few seconds, never in the way of a touch. The refused
// save is kept and tried again with the next one (StorageManager); this only tells the
// player. Frame thread only.

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"

namespace sudoku {

class SaveNote : public engine::Component {
 public:
  static constexpr float ShowSeconds = 3;
  // Its text is Txt::SaveFailed; a store that keeps nothing this run says only
  // Txt::SaveRefused, and the lasting notice says why.

  engine::GameObject* note = nullptr;  // the pill with the text; inactive while hidden
  engine::Text* text = nullptr;

 protected:
  void Update(float dt) override;

 private:
  int seenFailures = 0;  // refused saves already told
  float left = 0;        // seconds the note stays
};

// A lasting note at the foot of every screen while the store keeps nothing (another copy of
// the game has the data folder, the folder is read-only, the file cannot be opened): that
// progress will not be kept, and why, in the player's words. Never in the way of a touch.
// It follows the store's problem, which the browser can change while the game runs (another
// tab took the game over). Frame thread only.
class StoreNotice : public engine::Component {
 public:
  // The note for a store `problem` (empty for none); `showsSaved`: the saved game and records
  // are shown as the folder holds them.
  static std::string TextFor(engine::PreferenceStore::Problem problem, bool showsSaved);

  engine::GameObject* note = nullptr;  // inactive while the store saves
  engine::Text* text = nullptr;
  engine::GameObject* takeOver = nullptr;  // shown only for another tab's data

 protected:
  void Update(float dt) override;

 private:
  std::string shown;
};

// The notes' layer over everything under `canvas`: the save note inside the safe area below the
// top bar, the store's notice at its foot.
SaveNote& BuildSaveNote(engine::GameObject& canvas);

}  // namespace sudoku
