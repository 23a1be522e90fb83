/*
 * Builds the loading dialog under a parent object and hands its panel component pointers to the
 * label, slider and failure text, with the words and the bar showing first.
 */
#include "engine/Slider.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/Widgets.h"
#include "model/text/Texts.h"

namespace sudoku {

using engine::GameObject;
using engine::TextAnchor;
namespace t = theme;

UILoadingPanel& BuildLoadingPanel(GameObject& parent) {
  GameObject* root = nullptr;
  // The shell gives back two objects: the panel component goes on the root, while the widgets
  // below are children of the card.
  GameObject& card = DialogShell(parent, "UILoadingPanel", {t::DialogWidth, 340}, &root);
  auto& panel = root->AddComponent<UILoadingPanel>();
  panel.tipType = TipType::UITip_Loading;
  // Left-aligned in a fixed box, so the dots grow without moving the words.
  GameObject& descBox = widgets::AddAt(card, "desc", {(t::DialogWidth - 330) / 2, 70, 380, 90});
  panel.desc = &widgets::Label(descBox, Tr(Txt::Loading) + ".",
                               {t::DialogValueSize, t::TextColor, true, TextAnchor::MiddleLeft});
  GameObject& track = widgets::AddAt(
      card, "slider",
      {t::DialogPadding, 210, t::DialogWidth - 2 * t::DialogPadding, t::ProgressBarHeight});
  widgets::Paint(track, t::PadGray, t::ProgressBarHeight / 2);
  auto& slider = track.AddComponent<engine::Slider>();
  GameObject& fill = widgets::AddFill(track, "fill");
  widgets::Paint(fill, t::Primary, t::ProgressBarHeight / 2);
  slider.fillRect = &fill;
  panel.slider = &slider;
  // In place of the words and the bar when loading ends without a game.
  GameObject& failure = widgets::AddAt(
      card, "loadFailure", {t::DialogPadding, 60, t::DialogWidth - 2 * t::DialogPadding, 220});
  panel.failure = &widgets::Label(failure, "", {t::BodySize, t::TextColor, false});
  panel.failure->wrap = true;
  // Hidden at first because its box, 60 to 280 down the card, overlaps the words at 70 and the bar
  // at 210.
  failure.SetActive(false);
  return panel;
}

}  // namespace sudoku
