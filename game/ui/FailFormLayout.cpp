/*
 * Builds the fail dialog and a difficulty picker of its own, and links them through the form's
 * `levelPanel` function. The form's new game handler calls that function with what should happen
 * once a level is chosen, so the form needs to know nothing of LevelPanel.
 */
#include <functional>
#include <string>
#include <utility>

#include "game/ui/DialogLayout.h"
#include "game/ui/LevelPanel.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UIFailForm.h"
#include "game/ui/Widgets.h"
#include "model/data/Constant.h"
#include "model/text/Texts.h"

namespace sudoku {

using engine::GameObject;
namespace t = theme;

UIFailForm& BuildFailForm(GameObject& parent) {
  GameObject* root = nullptr;
  // DialogShell returns the card and sets `root` to the dim layer around it; widgets go on the
  // card, the form component on the root.
  GameObject& card = DialogShell(parent, "UIFailForm", {t::DialogWidth, 660}, &root);
  DialogTitle(card, Tr(Txt::FailTitle), 50);
  widgets::Label(widgets::AddAt(card, "subtitle", {0, 140, t::DialogWidth, 60}),
                 Tr(Txt::FailErrors, {{"errors", std::to_string(Constant::MaxErrorNum)},
                                      {"max", std::to_string(Constant::MaxErrorNum)}}),
                 {t::BodySize, t::ErrorText});
  auto& form = root->AddComponent<UIFailForm>();
  form.tipType = TipType::UITip_Failed;
  form.continueBtn =
      &build::LargeButton(card, "continueBtn", Tr(Txt::FailRevive),
                          {ButtonLeft(), 250, kButtonWidth, t::LargeButtonHeight}, true);
  build::Badge(form.continueBtn->Object(), "ads", Tr(Txt::BadgeAd), t::Badge, t::BadgeWidth);
  form.newGameBtn =
      &build::LargeButton(card, "newGameBtn", Tr(Txt::FailNewGame),
                          {ButtonLeft(), 440, kButtonWidth, t::LargeButtonHeight}, false);
  // Its own difficulty picker, over it: the main screen's is hidden with the main screen.
  LevelPanel& picker = BuildLevelPanel(parent);
  picker.Object().SetName("FailLevelPanel");  // the main screen's is "LevelPanel"
  // Holds the picker by reference, so the picker must live as long as the form. The callback is
  // stored before Show, and each opening replaces the previous one.
  form.levelPanel = [&picker](std::function<void()> callback) {
    picker.callback = std::move(callback);
    picker.Show();
  };
  return form;
}

}  // namespace sudoku
