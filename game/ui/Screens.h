#pragma once
// The list of the game's screens (forms) and dialogs (tips): each one's kind, the name `dump`
// gives it, when it is built and its layout. The scene builds them in the list's order, which
// is the drawing order (later ones over earlier ones). A new screen or dialog is one line of
// the list (Screens.cpp) and its kind in the shared types. Frame thread only.

#include <span>
#include <string_view>
#include <variant>

#include "engine/GameObject.h"
#include "model/data/Types.h"

namespace sudoku {

// Before the first frame: the main screen and what it opens. After it: the game screen and its
// dialogs, hidden until a game starts, so the first frame comes sooner.
enum class BuildTime { FirstFrame, AfterFirstFrame };

struct Screen {
  std::variant<FormType, TipType> kind;
  std::string_view name;  // "UIForm_Main", "UITip_Pause" ...
  BuildTime when;
  void (*build)(engine::GameObject& canvas);  // makes its objects under the canvas
};

std::span<const Screen> ScreenList();  // in drawing order
// Builds the screens of `when` under `canvas`, in the list's order.
void BuildScreens(engine::GameObject& canvas, BuildTime when);

std::string_view ToName(FormType type);  // the list's name of the kind; "" for one not listed
std::string_view ToName(TipType type);   // the list's name of the kind; "" for one not listed

}  // namespace sudoku
