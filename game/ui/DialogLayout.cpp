#include "game/ui/DialogLayout.h"

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "game/ui/UITipBase.h"
#include "game/ui/Widgets.h"
#include "model/text/Texts.h"

namespace sudoku {

using engine::GameObject;
namespace t = theme;

GameObject& DialogShell(GameObject& parent, const std::string& name, engine::Vec2 cardSize,
                        GameObject** root) {
  GameObject& o = widgets::AddFill(parent, name);
  o.AddComponent<engine::Image>(t::Dim);
  auto& group = o.AddComponent<engine::CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  auto& animator = o.AddComponent<engine::Animator>();
  UITipBase::AddDefaultStates(animator, "Card");
  GameObject& card = widgets::AddAnchored(o, "Card", {0.5f, 0.5f}, cardSize);
  card.AddComponent<engine::Image>(t::Card, t::CardRadius);  // catches touches on the card
  *root = &o;
  return card;
}

engine::Text& DialogTitle(GameObject& card, const std::string& text, float top) {
  GameObject& o = widgets::AddAt(card, "heading", {0, top, t::DialogWidth, 90});
  return widgets::Label(o, text, {t::DialogTitleSize, t::TextColor, true});
}

Summary SummaryRow(GameObject& card, float top) {
  constexpr float kHeight = 150;
  float column = (t::DialogWidth - 2 * t::DialogPadding) / 3;
  GameObject& row = widgets::AddAt(
      card, "summary", {t::DialogPadding, top, t::DialogWidth - 2 * t::DialogPadding, kHeight});
  widgets::Paint(row, t::Background, t::ButtonRadius);
  Summary s{};
  s.level = &widgets::Label(widgets::AddAt(row, "Level", {0, 0, column, kHeight}), "",
                            {t::BodySize, t::TextColor});
  s.error = &widgets::Label(widgets::AddAt(row, "Error", {column, 0, column, kHeight}), "",
                            {t::BodySize, t::TextColor});
  s.level->wrap = true;
  s.error->wrap = true;
  GameObject& timeColumn = widgets::AddAt(row, "TimeColumn", {2 * column, 0, column, kHeight});
  // Two lines of the body size, like the other two labels: the caption just over the middle,
  // the value just under it, so that their lines fall where the others' two lines do.
  widgets::Label(widgets::AddAt(timeColumn, "caption", {0, 0, column, kHeight / 2}),
                 Tr(Txt::SummaryTime),
                 {t::BodySize, t::TextColor, false, engine::TextAnchor::LowerCenter});
  s.time =
      &widgets::Label(widgets::AddAt(timeColumn, "Time", {0, kHeight / 2, column, kHeight / 2}), "",
                      {t::BodySize, t::TextColor, false, engine::TextAnchor::UpperCenter});
  return s;
}

float ButtonLeft() {
  return (t::DialogWidth - t::LargeButtonMinWidth - 120) / 2;
}

}  // namespace sudoku
