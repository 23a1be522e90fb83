/*
 * Opens and closes the level picker through a CanvasGroup and two animator states. blocksRaycasts
 * doubles as the open flag, which the Escape key checks. The close button, Escape and the rows all
 * end in OnCloseClick, which hides the panel and hands control to `callback`.
 */
#include "game/ui/LevelPanel.h"

#include "engine/Scene.h"
#include "game/theme/Theme.h"
#include "game/ui/UILevelItem.h"
#include "game/ui/UITipBase.h"
#include "model/data/Global.h"
#include "model/data/TypeNames.h"

namespace sudoku {

void LevelPanel::Start() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup == nullptr) canvasGroup = &Object().AddComponent<engine::CanvasGroup>();
  if (closeBtn) closeBtn->onClick.AddListener([this] { OnCloseClick(); });
}

void LevelPanel::OnKey(const engine::InputEvent& e) {
  if (e.type == engine::InputEvent::Type::KeyDown && e.key == "Escape" && canvasGroup &&
      canvasGroup->blocksRaycasts)
    OnCloseClick();
}

void LevelPanel::Show() {
  // Show can come before the first frame's Start.
  if (canvasGroup == nullptr) canvasGroup = GetComponent<engine::CanvasGroup>();
  if (canvasGroup) {
    canvasGroup->alpha = 1;
    canvasGroup->blocksRaycasts = true;
  }
  if (animator) animator->Play("open");
  InitView();
  for (UILevelItem* item : items) item->RefreshRecord();  // the records as they are now
}

void LevelPanel::InitView() {
  if (init) return;
  init = true;
  if (!levelItem || !levelParent) return;
  for (GameLevel level : Global::gameLevels) {
    engine::GameObject& row =
        GetScene().Instantiate(*levelItem, *levelParent, "Level_" + std::string(ToName(level)));
    // The template is kept inactive, so its copy has to be switched on.
    row.SetActive(true);
    if (auto* item = row.GetComponent<UILevelItem>()) {
      item->InitView(level, [this] { OnCloseClick(); });
      items.push_back(item);
    }
  }
}

void LevelPanel::Hide() {
  if (canvasGroup) canvasGroup->blocksRaycasts = false;
  if (animator) animator->Play("close");
}

void LevelPanel::OnCloseClick() {
  Hide();
  if (callback) {
    // Moved out and cleared before the call, so a second close cannot run it again and a callback
    // that sets a new one does not lose it.
    auto run = std::move(callback);
    callback = nullptr;
    run();
  }
}

void LevelPanel::OnAnimEnd(const std::string& name) {
  // Alpha drops only here, because the sheet has to stay visible while it slides out.
  if (name == "close" && canvasGroup) canvasGroup->alpha = 0;
}

void LevelPanel::AddSlideStates(engine::Animator& animator, const std::string& sheetPath,
                                float distance) {
  using engine::AnimationTrack;
  using Property = AnimationTrack::Property;
  const float t = theme::PickerSlide;
  // Y grows downwards, so the sheet starts `distance` below its place and returns there.
  UITipBase::AddOpenCloseStates(
      animator, t,
      AnimationTrack::Number(Property::PositionY, distance, 0, t, engine::Ease::OutCubic,
                             sheetPath),
      t,
      AnimationTrack::Number(Property::PositionY, 0, distance, t, engine::Ease::InQuad, sheetPath));
}

}  // namespace sudoku
