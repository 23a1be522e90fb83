/*
 * Follows the GameHandler's progress each frame until it reports finish, then closes at once or
 * shows the failure text first. Show resets the state of the previous loading, and failureShown
 * decides which of the two phases LateUpdate is in.
 */
#include "game/ui/UILoadingPanel.h"

#include <string>

#include "engine/Scene.h"
#include "game/session/SudokuManager.h"
#include "model/text/Texts.h"

namespace sudoku {

void UILoadingPanel::Show() {
  UITipBase::Show();
  timer = 0;
  dotCount = 0;
  failureShown = -1;
  if (slider) {
    slider->SetValue(0);
    slider->Object().SetActive(true);
  }
  if (desc) desc->Object().SetActive(true);
  if (failure) failure->Object().SetActive(false);
  if (desc) desc->SetText(Tr(Txt::Loading) + ".");
  if (SudokuManager* manager = SudokuManager::GetInstance())
    gameHandler = &manager->GetGameHandler();
}

void UILoadingPanel::LateUpdate(float dt) {
  if (gameHandler == nullptr) return;
  if (failureShown >= 0) {
    // The reason stays long enough to be read, then the screen below is back.
    failureShown += dt;
    if (failureShown >= kFailureSeconds && showing) Hide();
    // Asks for a frame just when the rest of the time is up: after 1 of 3 seconds, in 2 more.
    if (showing) GetScene().RequestFrameIn(kFailureSeconds - failureShown);
    return;
  }
  // Checked before the plain finish below, which would close the dialog with the reason unread.
  if (gameHandler->finish && showing && !gameHandler->failure.empty()) {
    failureShown = 0;
    if (failure) {
      failure->SetText(gameHandler->failure);
      failure->Object().SetActive(true);
    }
    if (desc) desc->Object().SetActive(false);
    if (slider) slider->Object().SetActive(false);
    GetScene().RequestFrameIn(kFailureSeconds);
    return;
  }
  if (slider) slider->SetValue(gameHandler->progress);
  timer += dt;
  if (timer >= 0.5f) {
    timer = 0;
    // Runs through 1, 2, 3 and 0 periods, then starts over.
    dotCount = (dotCount + 1) % 4;
    if (desc) desc->SetText(Tr(Txt::Loading) + std::string(dotCount, '.'));
  }
  if (gameHandler->finish && showing) Hide();
  if (showing) GetScene().RequestFrameIn(0.5f - timer);  // the next dot
}

}  // namespace sudoku
