#pragma once
// The stand-in video's full-screen view: a dimmed layer that catches every touch, a white
// card titled "视频广告" with a picture area tagged "广告", the seconds left, a line of status
// text, and the close button `adCloseBtn`, hidden until the SDK shows it. The view only draws and
// reports the close press, or the platform's back (Escape) at any time, as a phone's video
// takes it; the stand-in SDK decides what happens.
//
// Open builds it as the last object of the scene with its own canvas (scaled like the
// scene's first canvas), so it is drawn over every screen and hit first. Frame thread.

#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Scene;
class Text;
class GameObject;
}  // namespace engine

namespace sudoku::ads {

class RewardVideoOverlay : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AdOverlay";
  static constexpr const char* kCloseButtonName = "adCloseBtn";
  static constexpr float kCloseButtonWidth = 600;
  static constexpr float kCloseButtonHeight = 150;

  static RewardVideoOverlay& Open(engine::Scene& scene);

  void SetSecondsLeft(int seconds);  // the countdown; 0 or less hides it
  void SetStatus(const std::string& text);
  void ShowCloseButton();
  bool CloseButtonShown() const;
  const std::string& SecondsText() const;
  const std::string& StatusText() const;

  std::function<void()> onClosePressed;  // the close button was clicked, or back pressed
  std::function<void()> onGone;          // the view is being destroyed

 protected:
  void Update(float dt) override;
  void OnKey(const engine::InputEvent& e) override;
  void OnDestroy() override;

 private:
  void Build();
  void FitSafeArea();
  engine::GameObject* m_Card = nullptr;
  engine::GameObject* m_Video = nullptr;
  std::array<float, 4> m_Fitted{};  // the screen's size and safe area the card was fitted to
  engine::Text* m_Seconds = nullptr;
  engine::Text* m_Status = nullptr;
  engine::GameObject* m_CloseButton = nullptr;
};

}  // namespace sudoku::ads
