/*
 * Each builder hangs a new object under the given parent, then paints it and adds fill children
 * for outline and caption. What it returns is the part a caller goes on working with: the image,
 * the button, the toggle, or the whole badge object. Colours, radii and text sizes come mostly
 * from the theme.
 */
#include "game/ui/UIBuild.h"

#include <algorithm>

#include "game/theme/Theme.h"
#include "game/ui/Widgets.h"

namespace sudoku::build {

engine::Image& Icon(engine::GameObject& parent, const std::string& sprite, float size,
                    engine::Color color, engine::Vec2 offset) {
  engine::GameObject& o = widgets::AddAnchored(parent, "icon", {0.5f, 0.5f}, {size, size}, offset);
  engine::Image& image = widgets::Paint(o, color);
  image.sprite = sprite;
  return image;
}

engine::Button& LargeButton(engine::GameObject& parent, const std::string& name,
                            const std::string& text, engine::Rect r, bool filled) {
  engine::GameObject& o = widgets::AddAt(parent, name, r);
  engine::Button& button =
      widgets::MakeButton(o, filled ? theme::Primary : theme::Card, theme::ButtonRadius);
  if (!filled)
    widgets::Paint(widgets::AddFill(o, "outline"), theme::Primary, theme::ButtonRadius)
        .outlineWidth = 4;
  widgets::Label(widgets::AddFill(o, "label"), text,
                 {theme::BodySize, filled ? theme::OnPrimary : theme::Primary, true});
  return button;
}

// `width` is only a minimum: a word of 2 em needs 2 * BadgeTextSize + 0.7 * BadgeHeight, and the
// larger of the two wins. It is worked out once from `text`, so a longer word set later does not
// widen the pill.
engine::GameObject& Badge(engine::GameObject& parent, const std::string& name,
                          const std::string& text, engine::Color color, float width) {
  // As wide as its word needs, in any language.
  width =
      std::max(width, widgets::EmWidth(text) * theme::BadgeTextSize + theme::BadgeHeight * 0.7f);
  engine::GameObject& o =
      widgets::AddAnchored(parent, name, {1, 0}, {width, theme::BadgeHeight}, {-6, 6});
  // Half the height as radius makes the ends full half circles; the ring below uses the same
  // radius to follow them.
  widgets::Paint(o, color, theme::BadgeHeight / 2);
  // A ring of the card's colour parts the pill from a button of a like lightness under it.
  widgets::Paint(widgets::AddFill(o, "ring"), theme::Card, theme::BadgeHeight / 2).outlineWidth =
      theme::BadgeRing;
  widgets::Label(widgets::AddFill(o, "text"), text, {theme::BadgeTextSize, theme::OnPrimary, true});
  return o;
}

engine::Toggle& Tab(engine::GameObject& parent, const std::string& name, engine::Rect r,
                    const std::string& caption, engine::ToggleGroup& group) {
  engine::GameObject& o = widgets::AddAt(parent, name, r);
  widgets::Paint(o, theme::ToggleOff, theme::ButtonRadius, true);
  // The edge tells a tab that is not chosen from the page.
  widgets::Paint(widgets::AddFill(o, "Edge"), theme::ControlEdge, theme::ButtonRadius)
      .outlineWidth = 3;
  widgets::Label(widgets::AddFill(o, "Label"), caption, {theme::TabTextSize, theme::SecondaryText});
  // The chosen look is a complete second face with its own fill and caption. As the toggle's
  // graphic it switches as one piece, and the plain caption beneath needs no recolouring.
  engine::GameObject& on = widgets::AddFill(o, "On");
  widgets::Paint(on, theme::Primary, theme::ButtonRadius);
  widgets::Label(widgets::AddFill(on, "Label"), caption,
                 {theme::TabTextSize, theme::OnPrimary, true});
  auto& toggle = o.AddComponent<engine::Toggle>();
  toggle.graphic = &on;
  toggle.SetGroup(&group);
  return toggle;
}

}  // namespace sudoku::build
