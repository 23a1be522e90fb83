/*
 * Both queries climb from the object to the root and heed enabled groups only: alphas multiply, so
 * 0.5 inside 0.5 gives 0.25, while a single non-interactable group decides for everything below
 * it.
 */
#include "engine/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent())
    if (o->HasCanvasGroup())
      for (auto* g : o->GetComponents<CanvasGroup>())
        if (g->Enabled()) alpha *= g->alpha;
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent())
    if (o->HasCanvasGroup())
      for (auto* g : o->GetComponents<CanvasGroup>())
        if (g->Enabled() && !g->interactable) return false;
  return true;
}

}  // namespace engine
