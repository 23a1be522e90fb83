/*
 * Builds the finish dialog's widgets from top to bottom of a card of fixed height and stores them
 * in the form's fields. The labels that depend on the game start empty or hidden, and
 * UIFinishForm::Show fills them at each opening. The rows are placed by hand, so a taller one
 * means moving those below it and the card's height.
 */
#include "engine/Focus.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/UIBuild.h"
#include "game/ui/UIFinishForm.h"
#include "game/ui/Widgets.h"
#include "model/text/Texts.h"

namespace sudoku {

using engine::GameObject;
using engine::TextAnchor;
namespace t = theme;

UIFinishForm& BuildFinishForm(GameObject& parent) {
  GameObject* root = nullptr;
  GameObject& card = DialogShell(parent, "UIFinishForm", {t::DialogWidth, 940}, &root);
  DialogTitle(card, Tr(Txt::FinishTitle), 50);
  widgets::Label(widgets::AddAt(card, "subtitle", {0, 150, t::DialogWidth, 60}),
                 Tr(Txt::FinishSubtitle), {t::BodySize, t::SecondaryText});
  Summary s = SummaryRow(card, 250);
  auto& form = root->AddComponent<UIFinishForm>();
  form.tipType = TipType::UITip_Finish;
  form.Level = s.level;
  form.Error = s.error;
  form.Time = s.time;
  // The level's best time, with the note when this game beat it.
  constexpr float kInner = t::DialogWidth - 2 * t::DialogPadding;
  // The summary row above ends at 250 + 150 = 400, which leaves 30 before this row.
  GameObject& best = widgets::AddAt(card, "best", {t::DialogPadding, 430, kInner, 70});
  form.Best = &widgets::Label(widgets::AddAt(best, "Best", {0, 0, kInner - 200, 70}), "",
                              {t::BodySize, t::TextColor, true, TextAnchor::MiddleLeft});
  // The time label ends at kInner - 200 and the note starts at kInner - 180, so they stay 20
  // apart. A radius of 30 on a height of 60 gives round ends.
  GameObject& note = widgets::AddAt(best, "NewRecord", {kInner - 180, 5, 180, 60});
  widgets::Paint(note, t::Badge, 30);
  widgets::Label(widgets::AddFill(note, "text"), Tr(Txt::FinishNewRecord),
                 {t::CaptionSize, t::OnPrimary, true});
  form.NewRecord = &note;
  // Hidden until Show finds a record.
  note.SetActive(false);
  // The puzzle's rating beside the techniques it took; a long one (a long technique's name)
  // takes two lines.
  form.Rating = &widgets::Label(widgets::AddAt(card, "Rating", {t::DialogPadding, 502, kInner, 72}),
                                "", {t::CaptionSize, t::TextColor, true, TextAnchor::MiddleLeft});
  form.Rating->wrap = true;
  // Ends at 582 + 120 = 702, so 28 remain above the buttons at 730; a longer list wraps within
  // this box.
  GameObject& used = widgets::AddAt(card, "Techniques", {t::DialogPadding, 582, kInner, 120});
  form.Techniques =
      &widgets::Label(used, "", {t::CaptionSize, t::SecondaryText, false, TextAnchor::UpperLeft});
  form.Techniques->wrap = true;
  // The next game first, then home.
  const float half = (kInner - 30) / 2;
  // Two halves and the gap of 30 fill the inner width exactly.
  form.nextGameBtn = &build::LargeButton(card, "nextGameBtn", Tr(Txt::FinishNextGame),
                                         {t::DialogPadding, 730, half, t::LargeButtonHeight}, true);
  // The caption is looked up inside the button because Show rewrites it after a daily puzzle.
  form.nextGameText = form.nextGameBtn->Object().GetComponentInChildren<engine::Text>();
  form.homeBtn =
      &build::LargeButton(card, "homeBtn", Tr(Txt::FinishHome),
                          {t::DialogPadding + half + 30, 730, half, t::LargeButtonHeight}, false);
  form.nextGameBtn->Object().AddComponent<engine::Focusable>().preferred = true;
  form.homeBtn->Object().AddComponent<engine::Focusable>().cancel = true;  // Escape: home
  return form;
}

}  // namespace sudoku
