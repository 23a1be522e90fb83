/*
 * Switches the program between the light and dark look and between normal and larger text. One
 * table pairs each slot's light colour with its dark one, and applying a look walks it to fill or
 * clear those slots in the engine's Style. No copy of the choice is kept here: reading the look
 * back asks the same Style.
 */
#include "game/theme/Theme.h"

#include <array>
#include <utility>

#include "engine/Platform.h"
#include "engine/Style.h"

namespace sudoku::theme {

namespace {

constexpr Color Dark(int r, int g, int b, int a = 255) {
  return Color::FromBytes(r, g, b, a);
}

// Every slot's light colour beside its dark one. Every text keeps 4.5:1 on what is behind it
// (board and pad digits 3:1) and every state a player reads 3:1, in both looks; tests measure
// them on the drawn screens.
constexpr std::pair<Color, Color> kLooks[] = {
    {Background, Dark(18, 19, 22)},
    {Card, Dark(32, 34, 39)},
    {Primary, Dark(110, 168, 255)},
    {TextColor, Dark(232, 233, 236)},
    {SecondaryText, Dark(160, 166, 178)},
    {WrongDigit, Dark(255, 120, 120)},
    {WrongCell, Dark(84, 36, 40)},
    {ErrorText, Dark(255, 170, 170)},
    {Selected, Dark(44, 74, 122)},
    {Related, Dark(40, 44, 54)},
    {ThinLine, Dark(64, 68, 78)},
    {ThickLine, Dark(200, 202, 208)},
    {Dim, Dark(0, 0, 0, 160)},
    {Badge, Dark(255, 140, 50)},  // dark text 8:1
    {ConflictFlash, Dark(120, 44, 52)},
    {OnPrimary, Dark(18, 19, 22)},
    {FutureDay, Dark(140, 140, 140)},
    {SwitchOff, Dark(140, 146, 158)},
    {ControlEdge, Dark(112, 118, 130)},
    {PadLightGray, Dark(44, 47, 54)},
    {PadGray, Dark(56, 60, 68)},
    {PillOff, Dark(160, 166, 178)},
    {Shadow, Dark(0, 0, 0, 90)},
    {MarkHighlight, Dark(110, 168, 255, 40)},
    {MarkText, Dark(210, 213, 220)},
    {AdTag, Dark(255, 255, 255, 60)},
    {ChainOther, Dark(255, 160, 60)},  // 7.8:1 on the dark board
};

// Counts the rows per slot while compiling: a slot added to the enum without a row stays at 0, a
// repeated row gives 2, and either stops the build. Index 0 is Slot::None, so a row whose light
// colour names no slot fails too.
constexpr bool EverySlotOnce() {
  std::array<int, static_cast<std::size_t>(Slot::Count)> seen{};
  for (const auto& [light, dark] : kLooks) ++seen[light.slot];
  for (std::size_t i = 1; i < seen.size(); ++i)
    if (seen[i] != 1) return false;
  return seen[0] == 0;
}
static_assert(EverySlotOnce(), "every slot has one dark value");
static_assert(static_cast<int>(Slot::Count) <= engine::Style::kSlots);

}  // namespace

void Use(const Look& look) {
  engine::Style& style = engine::Style::GetInstance();
  for (const auto& [light, dark] : kLooks) {
    if (look.dark)
      style.SetSlot(light.slot, light, dark);
    else
      style.ClearSlot(light.slot);
  }
  style.SetTextScale(look.largeText ? LargeTextScale : 1.0f);
  engine::HostPageColour(look.dark ? DarkValue(Background) : Background);
}

// Use fills or clears the table's slots together, so Background alone tells the look; a scale of
// 1.25 reads back as large text, 1.0 as normal.
Look Current() {
  const engine::Style& style = engine::Style::GetInstance();
  return {style.HasSlot(Background.slot), style.TextScale() > 1};
}

// Matches by slot, not by channels, so ToggleOff, an alias of Card, gives 32, 34, 39; a colour in
// slot 0 comes back unchanged.
Color DarkValue(const Color& color) {
  for (const auto& [light, dark] : kLooks)
    if (light.slot == color.slot && color.slot != 0) return dark;
  return color;
}

}  // namespace sudoku::theme
