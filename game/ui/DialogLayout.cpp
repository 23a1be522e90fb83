#include "game/ui/DialogLayout.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Image.h"
#include "engine/Style.h"
#include "game/ui/UITipBase.h"
#include "game/ui/Widgets.h"
#include "model/data/Constant.h"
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

namespace {

// The summary's three columns: thirds where their texts fit, else each as wide as its text
// (the longest level's line, the mistakes, the time) asks, a little apart, in the caption size
// (three columns of a longer language hold no more).
struct SummaryColumns {
  std::array<engine::Rect, 3> rects;
  float fontSize;
};
SummaryColumns PlaceSummary(float width, float height) {
  float level = 0;
  for (Txt name : Constant::GameLevelNames)
    level = std::max(level, widgets::LongestEmWidth(Tr(Txt::SummaryLevel, {{"level", Tr(name)}})));
  const float errors = widgets::LongestEmWidth(
      Tr(Txt::SummaryErrors, {{"errors", "3"}, {"max", std::to_string(Constant::MaxErrorNum)}}));
  const float time = std::max(widgets::EmWidth(Tr(Txt::SummaryTime)), widgets::EmWidth("00:00:00"));
  const float em = t::BodySize * engine::Style::GetInstance().TextScale();
  const float third = width / 3;
  if (std::max({level, errors, time}) * em <= third)
    return {{engine::Rect{0, 0, third, height},
             {third, 0, third, height},
             {2 * third, 0, third, height}},
            t::BodySize};
  constexpr float kApart = 12;
  const float sum = level + errors + time;
  const float a = width * level / sum, b = width * errors / sum;
  return {{engine::Rect{0, 0, a - kApart, height},
           {a + kApart, 0, b - 2 * kApart, height},
           {a + b + kApart, 0, width - a - b - kApart, height}},
          t::CaptionSize};
}

}  // namespace

Summary SummaryRow(GameObject& card, float top) {
  constexpr float kHeight = 150;
  const float width = t::DialogWidth - 2 * t::DialogPadding;
  GameObject& row = widgets::AddAt(card, "summary", {t::DialogPadding, top, width, kHeight});
  widgets::Paint(row, t::Background, t::ButtonRadius);
  const SummaryColumns placed = PlaceSummary(width, kHeight);
  const auto& columns = placed.rects;
  const float size = placed.fontSize;
  Summary s{};
  s.level = &widgets::Label(widgets::AddAt(row, "Level", columns[0]), "", {size, t::TextColor});
  s.error = &widgets::Label(widgets::AddAt(row, "Error", columns[1]), "", {size, t::TextColor});
  s.level->wrap = true;
  s.error->wrap = true;
  const float column = columns[2].w;
  GameObject& timeColumn = widgets::AddAt(row, "TimeColumn", columns[2]);
  // Two lines of the body size, like the other two labels: the caption just over the middle,
  // the value just under it, so that their lines fall where the others' two lines do.
  widgets::Label(widgets::AddAt(timeColumn, "caption", {0, 0, column, kHeight / 2}),
                 Tr(Txt::SummaryTime),
                 {size, t::TextColor, false, engine::TextAnchor::LowerCenter});
  s.time =
      &widgets::Label(widgets::AddAt(timeColumn, "Time", {0, kHeight / 2, column, kHeight / 2}), "",
                      {size, t::TextColor, false, engine::TextAnchor::UpperCenter});
  return s;
}

float ButtonLeft() {
  return (t::DialogWidth - t::LargeButtonMinWidth - 120) / 2;
}

}  // namespace sudoku
