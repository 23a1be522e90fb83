/*
 * Turns named clips into property writes on scene objects, frame by frame. Play only notes the
 * state and start time on a layer and asks for a frame; LateUpdate then advances the playing
 * layers, lets Apply write the tracks' values, and reports a clip's end to the components. Layers
 * hold a state's name, not its clip, so the clip is looked up again on each update.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Style.h"
#include "engine/Text.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Passes 1 before settling: t = 0.5 gives 1 - 0.338 + 0.425, about 1.088, and t = 1 gives
      // exactly 1.
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
  }
  return t;
}

AnimationTrack AnimationTrack::Number(Property p, float from, float to, float duration, Ease e,
                                      std::string target) {
  AnimationTrack track;
  track.property = p;
  track.target = std::move(target);
  track.ease = e;
  track.keys = {{0, {from, 0, 0, 0}}, {duration, {to, 0, 0, 0}}};
  return track;
}

AnimationTrack AnimationTrack::Colour(Color from, Color to, float duration, Ease e,
                                      std::string target) {
  AnimationTrack track;
  track.property = Property::Color;
  track.target = std::move(target);
  track.ease = e;
  track.keys = {{0, from}, {duration, to}};
  return track;
}

AnimationTrack& AnimationTrack::Then(float time, float value) {
  keys.push_back({time, {value, 0, 0, 0}});
  return *this;
}

AnimationTrack& AnimationTrack::Then(float time, Color value) {
  keys.push_back({time, value});
  return *this;
}

void Animator::AddState(const std::string& name, AnimationClip clip) {
  // Replaces a clip of the same name; a layer already playing that state goes on with the new clip
  // from its current time.
  m_States[name] = std::move(clip);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  auto it = m_States.find(state);
  if (it == m_States.end()) {
    base::LogError("Animator on '" + Object().Path() + "' has no state '" + state + "'");
    return;
  }
  Layer& l = m_Layers[layer];
  l.state = state;
  const AnimationClip& clip = it->second;
  // Starting at the end, rather than skipping the clip, still lets the next LateUpdate write the
  // final values and send the end event. Loops are exempt, having no end to start at.
  if (clip.motion && !clip.loop && HostPrefersReducedMotion()) normalizedTime = 1;
  l.time = std::clamp(normalizedTime, 0.0f, 1.0f) * clip.length;
  l.playing = true;
  GetScene().RequestFrameIn(0);  // also when this frame's LateUpdate has passed
}

bool Animator::IsPlaying(int layer) const {
  auto it = m_Layers.find(layer);
  return it != m_Layers.end() && it->second.playing;
}

std::string Animator::CurrentState(int layer) const {
  auto it = m_Layers.find(layer);
  return it == m_Layers.end() ? std::string() : it->second.state;
}

float Animator::NormalizedTime(int layer) const {
  auto it = m_Layers.find(layer);
  if (it == m_Layers.end()) return 0;
  auto st = m_States.find(it->second.state);
  // A missing state or a clip without length counts as finished, which also avoids dividing by
  // zero.
  if (st == m_States.end() || st->second.length <= 0) return 1;
  return it->second.time / st->second.length;
}

void Animator::LateUpdate(float dt) {
  bool moving = false;
  // The map runs in ascending layer index, so where two layers drive the same property the higher
  // one writes last and wins.
  for (auto& [index, layer] : m_Layers) {
    if (!layer.playing) continue;
    auto it = m_States.find(layer.state);
    if (it == m_States.end()) {
      layer.playing = false;
      continue;
    }
    const AnimationClip& clip = it->second;
    layer.time += dt * speed;
    bool ended = false;
    if (clip.loop && clip.length > 0) {
      layer.time = std::fmod(layer.time, clip.length);
    } else if (layer.time >= clip.length - 1e-5f) {  // float steps of 1/60 s may fall short
      layer.time = clip.length;
      ended = true;
    }
    Apply(clip, layer.time);
    // At speed 0 a layer stays marked as playing but asks for no further frames.
    moving = moving || (!ended && speed != 0);
    if (ended) {
      // Cleared before the handlers run, so that a handler calling Play on this same layer is not
      // stopped again afterwards. A new layer may be added too, since inserting into a std::map
      // keeps the loop's iterator valid.
      layer.playing = false;
      if (!clip.endEvent.empty()) {
        std::string label = clip.endEvent;  // a handler may replace the states
        GameObject& o = Object();
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
          o.ComponentAt(i).OnAnimationEvent(label);
      }
    }
  }
  // A playing clip needs every frame; an idle loop would otherwise sleep through it.
  if (moving) GetScene().RequestFrameIn(0);
}

void Animator::Apply(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks) {
    if (track.keys.empty()) continue;
    // Resolved on every call, so a descendant may appear or vanish while the clip plays; its track
    // is skipped while it is not found.
    GameObject* target = track.target.empty() ? &Object() : Object().Find(track.target);
    if (target == nullptr) continue;
    // The value at `time`: between the keys around it, eased.
    const auto& keys = track.keys;
    // Stands when `time` is past the last key, so a track shorter than its clip holds its final
    // value.
    Color value = keys.back().value;
    if (time <= keys.front().time) {
      value = keys.front().value;
    } else {
      for (std::size_t i = 1; i < keys.size(); ++i)
        if (time <= keys[i].time) {
          float span = keys[i].time - keys[i - 1].time;
          // With keys at 0 and 0.2 s, time 0.05 gives t = 0.25, which OutQuad eases to 0.4375 of
          // the way.
          float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
          // Colours in slots are mixed as drawn now; the last key keeps its slot.
          const Style& style = Style::GetInstance();
          value = t >= 1 ? keys[i].value
                         : Lerp(style.Resolve(keys[i - 1].value), style.Resolve(keys[i].value),
                                ApplyEase(track.ease, t));
          break;
        }
    }
    RectTransform& rt = target->Transform();
    switch (track.property) {
      case AnimationTrack::Property::Alpha: {
        auto* group = target->GetComponent<CanvasGroup>();
        if (group == nullptr) group = &target->AddComponent<CanvasGroup>();
        // The clamp cuts off OutBack's overshoot here; scale and position let it through.
        group->alpha = std::clamp(value.r, 0.0f, 1.0f);
        break;
      }
      case AnimationTrack::Property::Scale:
        rt.localScale = {value.r, value.r, 1};
        break;
      case AnimationTrack::Property::PositionX:
        // Only x changes and y is read back, so PositionX and PositionY tracks can run together on
        // one object.
        rt.SetAnchoredPosition({value.r, rt.AnchoredPosition().y});
        break;
      case AnimationTrack::Property::PositionY:
        rt.SetAnchoredPosition({rt.AnchoredPosition().x, value.r});
        break;
      case AnimationTrack::Property::Color:
        // An object with both an Image and a Text has only its Image coloured.
        if (auto* image = target->GetComponent<Image>())
          image->color = value;
        else if (auto* text = target->GetComponent<Text>())
          text->color = value;
        break;
    }
  }
}

}  // namespace engine
