#pragma once
// Keyboard focus: which control the keys act on. Frame thread only.

namespace engine {

class GameObject;
class Scene;

class FocusManager {
 public:
  explicit FocusManager(Scene& scene) : scene_(scene) {}

  // The object that has the keyboard focus, or null.
  GameObject* Focused() const { return focused_; }
  // Drops the focus of a destroyed object.
  void Forget(const GameObject& object) {
    if (focused_ == &object) focused_ = nullptr;
  }

 private:
  Scene& scene_;
  GameObject* focused_ = nullptr;
};

}  // namespace engine
