#include "engine/Focus.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/PausePanel.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UICoreForm.h"
#include "game/ui/UIManager.h"
#include "game/ui/Widgets.h"
#include "model/text/Texts.h"

namespace sudoku {

using engine::GameObject;
namespace t = theme;

PausePanel& BuildPausePanel(GameObject& parent) {
  GameObject* root = nullptr;
  GameObject& card = DialogShell(parent, "PausePanel", {t::DialogWidth, 780}, &root);
  DialogTitle(card, Tr(Txt::PauseTitle), 50);
  Summary s = SummaryRow(card, 170);
  auto& panel = root->AddComponent<PausePanel>();
  panel.tipType = TipType::UITip_Pause;
  panel.Level = s.level;
  panel.Error = s.error;
  panel.Time = s.time;
  panel.ResumeBtn =
      &build::LargeButton(card, "ResumeBtn", Tr(Txt::PauseResume),
                          {ButtonLeft(), 380, kButtonWidth, t::LargeButtonHeight}, true);
  panel.RestartBtn =
      &build::LargeButton(card, "RestartBtn", Tr(Txt::PauseRestart),
                          {ButtonLeft(), 570, kButtonWidth, t::LargeButtonHeight}, false);
  // In the buttons' place once RestartBtn is pressed; the safe answer first and filled.
  constexpr float kInner = t::DialogWidth - 2 * t::DialogPadding;
  GameObject& confirm = widgets::AddAt(card, "RestartConfirm", {0, 350, t::DialogWidth, 430});
  // The detail hangs from the question's box, so that a larger text pushes it no closer.
  widgets::Label(widgets::AddAt(confirm, "question", {t::DialogPadding, 0, kInner, 90}),
                 Tr(Txt::RestartQuestion), {t::DialogValueSize, t::TextColor, true});
  widgets::Label(widgets::AddAt(confirm, "detail", {t::DialogPadding, 90, kInner, 140}),
                 Tr(Txt::RestartWarning),
                 {t::BodySize, t::SecondaryText, false, engine::TextAnchor::UpperCenter})
      .wrap = true;
  const float half = (kInner - 30) / 2;
  panel.RestartCancelBtn =
      &build::LargeButton(confirm, "RestartCancelBtn", Tr(Txt::RestartCancel),
                          {t::DialogPadding, 240, half, t::LargeButtonHeight}, true);
  panel.RestartConfirmBtn =
      &build::LargeButton(confirm, "RestartConfirmBtn", Tr(Txt::RestartConfirm),
                          {t::DialogPadding + half + 30, 240, half, t::LargeButtonHeight}, false);
  // The keys land on the safe answer; Return says yes, as the question's keys have it.
  panel.RestartCancelBtn->Object().AddComponent<engine::Focusable>().preferred = true;
  panel.RestartConfirmBtn->Object().AddComponent<engine::Focusable>().isDefault = true;
  panel.RestartConfirm = &confirm;
  confirm.SetActive(false);
  // The game screen opens it directly (it is never asked for by kind): the screens built before
  // it are told it is theirs.
  for (UIFormBase* form : UIManager::GetInstance()->formList)
    if (auto* core = dynamic_cast<UICoreForm*>(form)) core->pausePanel = &panel;
  return panel;
}

}  // namespace sudoku
