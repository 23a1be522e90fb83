/*
 * Builds the settings list by copying a template row per setting and letting the copy's
 * UISettingItem fill itself in, then steps through the languages on presses of the language row.
 * ChosenLanguage supplies both the label at the start and the point from which a press moves on. A
 * new choice goes to PlayerManager first and then to the applyLanguage callback.
 */
#include "game/ui/UISettingForm.h"

#include "engine/Scene.h"
#include "game/data/PlayerManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingItem.h"
#include "model/data/Global.h"
#include "model/text/Texts.h"

namespace sudoku {

void UISettingForm::OnStart() {
  if (backBtn) backBtn->onClick.AddListener([this] { OnBackBtnClick(); });
  if (!settingItem || !listTrans) return;
  for (const Setting& setting : Global::settings) {
    engine::GameObject& row =
        GetScene().Instantiate(*settingItem, *listTrans, "Setting_" + setting.data);
    row.SetActive(true);
    if (auto* item = row.GetComponent<UISettingItem>()) item->Init(setting);
  }
  if (languageBtn) languageBtn->onClick.AddListener([this] { OnLanguageBtnClick(); });
  if (languageValue) languageValue->SetText(LanguageDisplayName(ChosenLanguage()));
}

std::string UISettingForm::ChosenLanguage() {
  std::string chosen = PlayerManager::GetInstance()->GetLanguage();
  TextCatalog& catalog = TextCatalog::GetInstance();
  // A stored code that the catalogue lacks counts as no choice.
  return catalog.Has(chosen) ? chosen : catalog.Language();
}

void UISettingForm::OnLanguageBtnClick() {
  SoundManager::GetInstance()->Play("commonclick");
  const std::vector<std::string> languages = TextCatalog::GetInstance().Languages();
  if (languages.empty()) return;
  const std::string current = ChosenLanguage();
  // Stays 0, the first language, if the current one is not in the list. With three languages,
  // index 2 gives (2 + 1) % 3 = 0, back to the first.
  std::size_t next = 0;
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == current) next = (i + 1) % languages.size();
  const std::string& code = languages[next];
  PlayerManager::GetInstance()->SetLanguage(code);
  if (languageValue) languageValue->SetText(LanguageDisplayName(code));
  // Comes last because the callback may rebuild the screens, this form included; code refers to
  // the local list, not to a member.
  if (applyLanguage) applyLanguage(code);
}

void UISettingForm::OnBackBtnClick() {
  SoundManager::GetInstance()->Play("commonclick");
  UIManager::GetInstance()->Show(FormType::UIForm_Main);
}

void UISettingForm::OnKey(const engine::InputEvent& e) {
  if (e.type == engine::InputEvent::Type::KeyDown && e.key == "Escape" && canvasGroup &&
      canvasGroup->blocksRaycasts)
    OnBackBtnClick();
}

}  // namespace sudoku
