#pragma once
// Input as the scene sees it, independent of SDL so tests can make events by hand.
// Pointer positions are in screen pixels (the scene maps them to layout space).

#include <string>

#include "engine/Math.h"

namespace engine {

struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };
  Type type = Type::PointerDown;
  Vec2 position;           // pointer events: screen pixels
  int pointerId = 0;       // 0 for the mouse, finger index + 1 for touches
  std::string key;         // key events: the SDL key name ("5", "Backspace", "Escape"); text: UTF-8
  int modifiers = 0;       // key events: SDL key modifier bits
  bool secondary = false;  // pointer events: the mouse's right button

  static InputEvent Down(Vec2 p, int id = 0) { return {Type::PointerDown, p, id, {}, 0, false}; }
  static InputEvent Up(Vec2 p, int id = 0) { return {Type::PointerUp, p, id, {}, 0, false}; }
  static InputEvent Move(Vec2 p, int id = 0) { return {Type::PointerMove, p, id, {}, 0, false}; }
  static InputEvent Key(std::string name, int mods = 0) {
    return {Type::KeyDown, {}, 0, std::move(name), mods, false};
  }
};

}  // namespace engine
