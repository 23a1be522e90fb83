#pragma once
// Group opacity: one alpha multiplying everything drawn under the object, and whether the
// subtree catches pointer input (blocksRaycasts) and its widgets respond (interactable).

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1;             // 0..1, multiplies the alpha of every drawing below
  bool interactable = true;    // false: widgets below ignore input
  bool blocksRaycasts = true;  // false: pointer input passes through the whole subtree

  // Product of the alphas of this object's groups and its ancestors' groups.
  static float EffectiveAlpha(const GameObject& object);
  // False when some group on the object or above is not interactable.
  static bool GroupsAllowInteraction(const GameObject& object);

  bool PassesRaycasts() const override { return !blocksRaycasts; }

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneAs<CanvasGroup>(); }
};

}  // namespace engine
