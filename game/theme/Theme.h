#pragma once
// The one look of every screen: colours, sizes and motion in the 1080x1920
// reference space. Screens take their values from here so they stay alike.

#include <cstdint>

#include "engine/Math.h"

namespace sudoku::theme {

using engine::Color;

// What the player chose to see: the dark look, larger text. Applied to the engine's Style at
// once, so every screen, dialog and overlay shows it from the next frame.
struct Look {
  bool dark = false;
  bool largeText = false;
  friend bool operator==(const Look&, const Look&) = default;
};
void Use(const Look& look);
Look Current();  // as the engine's Style shows it
// Board digits, pencil marks and labels under the larger text.
inline constexpr float LargeTextScale = 1.25f;
// The value a slot takes in the dark look (its colour itself for the light look).
Color DarkValue(const Color& color);

// Palette. Every colour a player sees names a slot of the engine's Style and holds its light
// value: the light look draws these as they are, the dark look fills the slots (Theme.cpp), so
// objects never need telling when the look changes.
enum class Slot : std::uint8_t {
  None,
  Background,
  Card,
  Primary,
  Text,
  SecondaryText,
  WrongDigit,
  WrongCell,
  ErrorText,
  Selected,
  Related,
  ThinLine,
  ThickLine,
  Dim,
  Badge,
  ConflictFlash,
  OnPrimary,
  FutureDay,
  SwitchOff,
  ControlEdge,
  PadLightGray,
  PadGray,
  PillOff,
  Shadow,
  MarkHighlight,
  MarkText,
  AdTag,
  ChainOther,
  Count
};
constexpr Color Themed(Slot slot, int r, int g, int b, int a = 255) {
  return Color::InSlot(static_cast<std::uint8_t>(slot), Color::FromBytes(r, g, b, a));
}

inline constexpr Color Background = Themed(Slot::Background, 247, 248, 250);
inline constexpr Color Card = Themed(Slot::Card, 255, 255, 255);
inline constexpr Color Primary = Themed(Slot::Primary, 14, 99, 199);
inline constexpr Color TextColor = Themed(Slot::Text, 50, 50, 50);
inline constexpr Color SecondaryText = Themed(Slot::SecondaryText, 100, 106, 118);
inline constexpr Color WrongDigit = Themed(Slot::WrongDigit, 255, 0, 0);
// Words and small digits that tell of an error: darker than the wrong digit, 4.5:1 on a tint.
inline constexpr Color ErrorText = Themed(Slot::ErrorText, 160, 0, 0);
inline constexpr Color WrongCell = Themed(Slot::WrongCell, 255, 232, 232);  // behind a wrong digit
inline constexpr Color Selected = Themed(Slot::Selected, 208, 226, 252);
inline constexpr Color Related = Themed(Slot::Related, 238, 242, 248);
inline constexpr Color ThinLine = Themed(Slot::ThinLine, 206, 212, 222);
inline constexpr Color ThickLine = Themed(Slot::ThickLine, 50, 50, 50);
inline constexpr Color Dim = Themed(Slot::Dim, 0, 0, 0, 110);
inline constexpr Color Badge = Themed(Slot::Badge, 196, 74, 0);  // white text 4.8:1
inline constexpr Color ConflictFlash = Themed(Slot::ConflictFlash, 255, 205, 205);
inline constexpr Color OnPrimary = Themed(Slot::OnPrimary, 255, 255, 255);  // text on fills
inline constexpr Color Transparent = Color::FromBytes(0, 0, 0, 0);          // hit areas
inline constexpr Color FutureDay = Themed(Slot::FutureDay, 117, 117, 117);  // not yet playable
inline constexpr Color FinishedDay = Selected;                              // behind a finished day
inline constexpr Color UnfinishedDot = Badge;  // a saved, unfinished day
inline constexpr Color SwitchOff = Themed(Slot::SwitchOff, 120, 126, 138);  // track, 3:1 on cards
// The edge of a control that is not chosen (a records tab), 3:1 on the page.
inline constexpr Color ControlEdge = Themed(Slot::ControlEdge, 118, 124, 136);
inline constexpr Color ToggleOff = Card;  // slot toggle when off, inside its edge
inline constexpr Color MarkText = Themed(Slot::MarkText, 70, 76, 88);  // pencil marks
// The second colour of a colouring or chain on the board (the first is Primary), 3.7:1 on white.
inline constexpr Color ChainOther = Themed(Slot::ChainOther, 200, 110, 0);

// Sizes.
inline constexpr float MinTouch = 144;
inline constexpr float SelectedOutline = 6;
inline constexpr float BoardSize = 1020;
inline constexpr float BoardMargin = 30;
inline constexpr float ThinLineWidth = 2;
inline constexpr float ThickLineWidth = 6;
inline constexpr float CardRadius = 36;
inline constexpr float ButtonRadius = 28;
inline constexpr float LargeButtonHeight = 150;
inline constexpr float LargeButtonMinWidth = 600;
inline constexpr float LargeButtonWidth = 720;
inline constexpr float ReferenceWidth = 1080;  // the layout's width, every screen
inline constexpr float ScreenMargin = 30;      // cards from the screen's sides
inline constexpr float CardWidth = ReferenceWidth - 2 * ScreenMargin;
inline constexpr float HeaderHeight = 160;  // title row of a screen
inline constexpr float TabBarHeight = 180;
inline constexpr float TabIndicator = 8;  // bar over the chosen tab
inline constexpr float RowHeight = 130;   // records and settings rows
inline constexpr float HeadingRowHeight = 100;
inline constexpr float LevelRowHeight = 170;
inline constexpr float SheetHeight = 1260;  // the level picker, with room under the last row
inline constexpr float DayCellWidth = 137;  // seven across a card
inline constexpr float DayCellHeight = 124;
inline constexpr float DayMark = 104;  // the circles behind a day number
inline constexpr float DayDot = 16;
inline constexpr float SwitchWidth = 150;
inline constexpr float SwitchHeight = 84;
inline constexpr float SwitchKnob = 68;

// Text sizes.
inline constexpr int TitleSize = 54;
inline constexpr int StatusSize = 40;
inline constexpr int BoardDigitSize = 76;
inline constexpr int MarkSize = 30;
inline constexpr int PadDigitSize = 84;
inline constexpr int PadCountSize = 32;
inline constexpr int DialogTitleSize = 60;
inline constexpr int BodySize = 44;
inline constexpr int HeroTitleSize = 132;  // the game's name on the home tab
inline constexpr int ButtonTextSize = 52;  // large buttons
inline constexpr int TabTextSize = 38;
inline constexpr int CaptionSize = 34;  // small captions, week days
inline constexpr int DayNumberSize = 46;
inline constexpr int ChevronSize = 84;

// Motion, in seconds.
inline constexpr float DialogOpen = 0.2f;
inline constexpr float DialogClose = 0.15f;
inline constexpr float PickerSlide = 0.25f;
inline constexpr float ConflictFlashTime = 0.4f;
inline constexpr float PressedScale = 0.8f;
inline constexpr float SwitchSlide = 0.15f;
// A completed row, column, block or digit, and the solved board: each of its cells glows once
// in the primary tint, later the further it lies from the digit that completed it, so the glow
// runs outwards from there; the completed digit's cells also pulse. At most eight cells away,
// all of it is over within 0.3 s.
inline constexpr Color CompletionTint = Themed(Slot::Primary, 14, 99, 199, 90);
inline constexpr float CompletionGlow = 0.16f;   // one cell's glow
inline constexpr float CompletionStep = 0.015f;  // its delay per cell of distance
inline constexpr int CompletionReach = 8;        // the farthest distance on the board
inline constexpr float CompletionPulse = 1.2f;   // a completed digit's size at its peak
inline constexpr float DigitDoneFade = 0.25f;    // the pad key of a completed digit goes

// Game screen: bars, board, tool buttons and number pad.
inline constexpr Color PadLightGray = Themed(Slot::PadLightGray, 240, 240, 240);
inline constexpr Color PadGray = Themed(Slot::PadGray, 230, 230, 230);
inline constexpr Color PillOff = Themed(Slot::PillOff, 100, 106, 118);  // an off pill, white text
inline constexpr Color Shadow = Themed(Slot::Shadow, 20, 30, 60, 18);
inline constexpr Color MarkHighlight = Themed(Slot::MarkHighlight, 14, 99, 199, 70);
// The stand-in ad's "ad" tag: a light veil on the video's dark picture.
inline constexpr Color AdTag = Themed(Slot::AdTag, 255, 255, 255, 60);
inline constexpr float TopBarHeight = 150;
inline constexpr float IconButtonSize = 144;
inline constexpr float TopIconSize = 66;
inline constexpr float StatusRowHeight = 130;
inline constexpr float ToolButtonWidth = 180;
inline constexpr float ToolButtonHeight = 170;
inline constexpr float ToolIconSize = 72;
inline constexpr int ToolLabelSize = 34;
inline constexpr float PadKeyWidth = 106;
inline constexpr float PadKeyHeight = 170;
inline constexpr float BadgeHeight = 48;
inline constexpr float PillWidth = 64;   // one character: a switch's on or off
inline constexpr float BadgeWidth = 84;  // two characters: the ad badge
inline constexpr int BadgeTextSize = 28;
inline constexpr float BadgeRing = 4;
inline constexpr float MarkHighlightRadius = 10;
inline constexpr float SectionGap = 36;

// Dialogs.
inline constexpr float DialogWidth = 860;
inline constexpr float DialogPadding = 60;
inline constexpr int DialogValueSize = 52;
inline constexpr float ProgressBarHeight = 24;

}  // namespace sudoku::theme
