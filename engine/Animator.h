#pragma once
// Named animation states. A state's clip moves properties of the animator's object or of its
// descendants (alpha of a CanvasGroup, uniform scale, anchored position, colour of an Image or
// Text) over a duration through keyframes with easing. Play(state, layer, normalizedTime)
// starts a state on a layer; each layer plays one state. When a clip reaches its end it holds
// its last values and, if it has an end event, every component of the animator's object gets
// OnAnimationEvent(label). Properties are written only while a clip plays, so code may change
// them freely afterwards. Advances in LateUpdate, so what a frame's Update starts is drawn in
// that frame already.

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };
float ApplyEase(Ease ease, float t);

struct AnimationTrack {
  enum class Property { Alpha, Scale, PositionX, PositionY, Color };
  struct Key {
    float time = 0;  // seconds from the clip's start
    Color value;     // Alpha, Scale, Position*: value.r carries the number
  };
  Property property = Property::Alpha;
  std::string target;  // path below the animator's object; empty: the object itself
  std::vector<Key> keys;
  Ease ease = Ease::Linear;  // applied on every segment between two keys

  static AnimationTrack Number(Property p, float from, float to, float duration,
                               Ease e = Ease::Linear, std::string target = {});
  static AnimationTrack Colour(Color from, Color to, float duration, Ease e = Ease::Linear,
                               std::string target = {});
  // Adds a key; keys must come in time order.
  AnimationTrack& Then(float time, float value);
  AnimationTrack& Then(float time, Color value);
};

struct AnimationClip {
  float length = 0;  // seconds; 0 applies the last keys at once
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::string endEvent;  // label sent at the end; empty: no event
  // Motion, left out when the system asks for reduced motion (the clip starts at its end);
  // false for a clip that carries information of its own (a flash that points at a cell).
  bool motion = true;
};

class Animator : public Component {
 public:
  void AddState(const std::string& name, AnimationClip clip);
  // Starts `state` on `layer` at normalizedTime (0 the beginning, 1 the end); an unknown state
  // is logged and ignored.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
  bool IsPlaying(int layer = 0) const;
  std::string CurrentState(int layer = 0) const;  // the last state played on the layer
  float NormalizedTime(int layer = 0) const;
  float speed = 1;

 protected:
  void LateUpdate(float dt) override;
  std::unique_ptr<Component> Clone() const override { return CloneAs<Animator>(); }

 public:
  Animator() = default;
  Animator(const Animator& other)
      : Component(other), speed(other.speed), m_States(other.m_States) {}

 private:
  struct Layer {
    std::string state;
    float time = 0;
    bool playing = false;
  };
  void Apply(const AnimationClip& clip, float time);
  std::map<std::string, AnimationClip> m_States;
  std::map<int, Layer> m_Layers;
};

}  // namespace engine
