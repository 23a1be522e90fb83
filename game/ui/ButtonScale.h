#pragma once
// Shrinks a button to a fixed local scale while it is held and restores the scale it had
// before its first frame on release; no animation. Put it on the button's object.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace sudoku {

class ButtonScale : public engine::Component {
 public:
  engine::GameObject* target = nullptr;  // whose transform scales; default: own object
  engine::Vec3 onClickScale{0.8f, 0.8f, 0.8f};
  engine::Vec3 originalScale{1, 1, 1};

  bool HandlesPointer() const override { return true; }

 protected:
  void Start() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<ButtonScale>(); }
  void Relink(const engine::CloneMap& map) override { map.Remap(target); }
};

}  // namespace sudoku
