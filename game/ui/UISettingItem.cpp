#include "game/ui/UISettingItem.h"

#include "engine/GameObject.h"
#include "game/data/PlayerManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"

namespace sudoku {

void UISettingItem::Start() {
  if (clickBtn) clickBtn->onClick.AddListener([this] { OnBtnClick(); });
}

void UISettingItem::Init(const Setting& shown) {
  setting = shown;
  if (title) title->SetText(setting.name);
  state = PlayerManager::GetInstance()->IsSettingOpen(setting.data);
  if (animator) animator->Play(state ? "open" : "close", 0, 0);
}

void UISettingItem::OnBtnClick() {
  state = !state;
  if (animator) animator->Play(state ? "open" : "close", 0, 1);
  // Before the new state is stored: switching sounds off still clicks, switching on does not.
  SoundManager::GetInstance()->Play("markclick");
  PlayerManager::GetInstance()->SetIsOpen(setting.data, state);
  // Whatever the row was, the look follows what is stored now.
  theme::Use(PlayerManager::GetInstance()->GetLook());
}

void UISettingItem::AddSwitchStates(engine::Animator& animator, const std::string& knobPath,
                                    const std::string& trackPath, float travel,
                                    engine::Color offColor, engine::Color onColor) {
  using engine::AnimationClip;
  using engine::AnimationTrack;
  using Property = AnimationTrack::Property;
  const float t = theme::SwitchSlide;
  auto clip = [&](float fromX, float toX, engine::Color from, engine::Color to) {
    AnimationClip c;
    c.length = t;
    c.tracks = {
        AnimationTrack::Number(Property::PositionX, fromX, toX, t, engine::Ease::OutQuad, knobPath),
        AnimationTrack::Colour(from, to, t, engine::Ease::OutQuad, trackPath)};
    return c;
  };
  animator.AddState("open", clip(-travel / 2, travel / 2, offColor, onColor));
  animator.AddState("close", clip(travel / 2, -travel / 2, onColor, offColor));
}

void UISettingItem::Relink(const engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(animator);
  map.Remap(clickBtn);
}

}  // namespace sudoku
