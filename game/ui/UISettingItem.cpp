/*
 * Runs a settings row in one of two modes, picked by whether the setting lists choices: an
 * animated on/off switch, or three buttons for the look. Start wires the presses, Init takes the
 * setting and loads the stored value, and the click handlers store the new one through
 * PlayerManager. Both modes then hand the resulting look to theme::Use. The lasting value is
 * PlayerManager's; state and choice are the row's own copy for drawing.
 */
#include "game/ui/UISettingItem.h"

#include "engine/GameObject.h"
#include "game/data/PlayerManager.h"
#include "game/sound/SoundManager.h"
#include "game/theme/Theme.h"

namespace sudoku {

namespace {

// The choices' order on screen and in their names.
constexpr PlayerManager::LookChoice kLookChoices[] = {PlayerManager::LookChoice::System,
                                                      PlayerManager::LookChoice::Light,
                                                      PlayerManager::LookChoice::Dark};
// Must keep the order of kLookChoices, as one index serves both: choice 2 is Dark and its button's
// name ends in _dark. The literal 1 and 2 in OnBtnClick rely on this order too.
constexpr const char* kChoiceNames[] = {"system", "light", "dark"};

}  // namespace

void UISettingItem::Start() {
  if (clickBtn) clickBtn->onClick.AddListener([this] { OnBtnClick(); });
  if (titleBtn) titleBtn->onClick.AddListener([this] { OnBtnClick(); });
  for (int i = 0; i < kChoices; ++i)
    if (choiceBtns[i]) choiceBtns[i]->onClick.AddListener([this, i] { OnChoiceClick(i); });
}

void UISettingItem::Init(const Setting& shown) {
  setting = shown;
  if (title) title->SetText(setting.name);
  if (choiceRow) choiceRow->SetActive(HasChoices());
  if (track) track->SetActive(!HasChoices());
  if (HasChoices()) {
    // Read before the renaming below, which needs the old name. A row Setting_x passes that name
    // to its caption button, names its choices Setting_x_system, Setting_x_light and
    // Setting_x_dark, and becomes SettingRow_x itself.
    const std::string name = Object().Name();
    if (auto* face = Object().GetComponent<engine::Image>()) face->raycastTarget = false;
    if (titleBtn) {
      titleBtn->Object().SetActive(true);
      titleBtn->Object().SetName(name);
      Object().SetName("SettingRow_" + setting.data);
    }
    const PlayerManager::LookChoice chosen = PlayerManager::GetInstance()->GetLookChoice();
    for (int i = 0; i < kChoices; ++i) {
      if (kLookChoices[i] == chosen) choice = i;
      // With fewer captions than buttons, the remaining buttons keep the text they already had.
      if (choiceTexts[i] && i < static_cast<int>(setting.choices.size()))
        choiceTexts[i]->SetText(setting.choices[i]);
      if (choiceBtns[i]) choiceBtns[i]->Object().SetName(name + "_" + kChoiceNames[i]);
    }
    DrawChoices();
    return;
  }
  state = PlayerManager::GetInstance()->IsSettingOpen(setting.data);
  if (animator) animator->Play(state ? "open" : "close", 0, 0);
}

void UISettingItem::OnChoiceClick(int index) {
  if (index < 0 || index >= kChoices) return;
  SoundManager::GetInstance()->Play("markclick");
  choice = index;
  PlayerManager* player = PlayerManager::GetInstance();
  // The order matters: GetLook must see the choice just stored, and DrawChoices takes its colours
  // from the theme, so it follows theme::Use.
  player->SetLookChoice(kLookChoices[index]);
  theme::Use(player->GetLook());
  DrawChoices();
}

void UISettingItem::DrawChoices() {
  for (int i = 0; i < kChoices; ++i) {
    if (choiceFaces[i]) choiceFaces[i]->color = i == choice ? theme::Primary : theme::Transparent;
    if (choiceTexts[i]) choiceTexts[i]->color = i == choice ? theme::OnPrimary : theme::TextColor;
  }
}

void UISettingItem::OnBtnClick() {
  if (HasChoices()) {  // the other of light and dark, whatever was chosen
    // Goes by the look in effect, not by the stored choice: with System chosen and a dark look
    // showing, a press picks index 1, Light.
    OnChoiceClick(PlayerManager::GetInstance()->GetLook().dark ? 1 : 2);
    return;
  }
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
  // Positions are measured from the middle of the slide: a travel of 40 runs the knob from -20 to
  // 20 on "open" and back on "close". Knob and track share one length, so they finish together.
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

// A new pointer to one of the row's parts needs its line here too; left out, a copied row would
// still refer to the template's part.
void UISettingItem::Relink(const engine::CloneMap& map) {
  map.Remap(title);
  map.Remap(animator);
  map.Remap(clickBtn);
  map.Remap(choiceRow);
  map.Remap(track);
  map.Remap(titleBtn);
  for (int i = 0; i < kChoices; ++i) {
    map.Remap(choiceBtns[i]);
    map.Remap(choiceFaces[i]);
    map.Remap(choiceTexts[i]);
  }
}

}  // namespace sudoku
