#pragma once
// Text names of the shared enumerations, as the saved game, the analytics and
// the automation dump write them ("Newbee", "Daily", "Block" ...). The kinds of screens and
// dialogs are named where the screens are listed.

#include <optional>
#include <string_view>

#include "model/data/Types.h"

namespace sudoku {

std::string_view ToName(GameLevel level);  // "Newbee".."Master"; "" for a value out of range
std::string_view ToName(GameType type);    // "Main", "Daily"; "" for a value out of range
std::string_view ToName(DataType type);    // "None", "Block", "Col", "Row"

// A name matched with exact case, or the decimal value of a defined level
// ("3" is Hard); nothing for any other text.
std::optional<GameLevel> ParseGameLevel(std::string_view text);
std::optional<GameType> ParseGameType(std::string_view text);  // same rules as ParseGameLevel

}  // namespace sudoku
