#include "game/services/ads/RewardVideoOverlay.h"

#include <algorithm>
#include <array>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/theme/Theme.h"
#include "model/text/Texts.h"

namespace sudoku::ads {

namespace {

constexpr float kCardWidth = theme::DialogWidth;
constexpr float kCardHeight = 1180;
constexpr int kSecondsSize = 120;
// The card's parts, by their centres from the card's top; on a short screen the video gives up
// height down to kVideoLeast before the whole card is scaled.
constexpr float kTitleY = 110, kVideoY = 420, kStatusY = 760, kCloseY = 1010;
// At full height the video spans 200 to 640, the status text 700 to 820 and the close button 935
// to 1085 of the card's 1180.
constexpr float kVideoHeight = 440, kVideoLeast = 200;

engine::Text& AddText(engine::GameObject& parent, const char* name, engine::Vec2 size,
                      engine::Vec2 position, std::string text, int fontSize, engine::Color color,
                      bool bold = false) {
  engine::GameObject& o = parent.AddChild(name);
  o.Transform().Place({0.5f, 0}, size, position);
  auto& label = o.AddComponent<engine::Text>(std::move(text), static_cast<float>(fontSize), color);
  label.bold = bold;
  label.wrap = true;
  return label;
}

}  // namespace

RewardVideoOverlay& RewardVideoOverlay::Open(engine::Scene& scene) {
  // Scaled as the screens are, so the automation's reference points land on it too.
  const engine::CanvasScaler* screens = scene.FindObjectOfType<engine::CanvasScaler>();
  // The search above runs before this root has a CanvasScaler of its own, which it could otherwise
  // find. Without one in the scene, the new scaler keeps its defaults.
  engine::GameObject& root = scene.CreateObject(kObjectName);
  root.Transform().Stretch();
  root.AddComponent<engine::Canvas>();
  auto& scaler = root.AddComponent<engine::CanvasScaler>();
  if (screens) {
    scaler.referenceResolution = screens->referenceResolution;
    scaler.matchWidthOrHeight = screens->matchWidthOrHeight;
    scaler.screenMatchMode = screens->screenMatchMode;
    scaler.maxScale = screens->maxScale;
  }
  auto& overlay = root.AddComponent<RewardVideoOverlay>();
  overlay.Build();
  return overlay;
}

void RewardVideoOverlay::Build() {
  engine::GameObject& root = Object();
  engine::GameObject& dim = root.AddChild("Dim");
  dim.Transform().Stretch();
  dim.AddComponent<engine::Image>(theme::Dim);  // catches every touch meant for the game

  engine::GameObject& card = root.AddChild("Card");
  card.Transform().Place({0.5f, 0.5f}, {kCardWidth, kCardHeight});
  m_Card = &card;
  card.AddComponent<engine::Image>(theme::Card, theme::CardRadius);

  constexpr float inner = kCardWidth - 2 * theme::DialogPadding;
  AddText(card, "Title", {inner, 90}, {0, kTitleY}, Tr(Txt::AdTitle), theme::DialogTitleSize,
          theme::TextColor, true);

  engine::GameObject& video = card.AddChild("Video");
  video.Transform().Place({0.5f, 0}, {inner, kVideoHeight}, {0, kVideoY});
  m_Video = &video;
  video.AddComponent<engine::Image>(theme::TextColor, theme::ButtonRadius);
  engine::GameObject& tag = video.AddChild("Tag");
  // The position is the tag's centre: 79 - 55 and 52 - 28 leave 24 units to the picture's left and
  // top edges.
  tag.Transform().Place({0, 0}, {110, 56}, {79, 52});
  tag.AddComponent<engine::Image>(theme::AdTag, 12);
  tag.AddChild("Label").Transform().Stretch();
  tag.Find("Label")->AddComponent<engine::Text>(Tr(Txt::AdTag), 32.0f, theme::Card);
  engine::GameObject& seconds = video.AddChild("Seconds");
  seconds.Transform().Stretch();
  m_Seconds =
      &seconds.AddComponent<engine::Text>("", static_cast<float>(kSecondsSize), theme::Card);
  m_Seconds->bold = true;

  m_Status = &AddText(card, "Status", {inner, 120}, {0, kStatusY}, "", theme::BodySize,
                      theme::SecondaryText);

  engine::GameObject& close = card.AddChild(kCloseButtonName);
  close.Transform().Place({0.5f, 0}, {kCloseButtonWidth, kCloseButtonHeight}, {0, kCloseY});
  close.AddComponent<engine::Image>(theme::Primary, theme::ButtonRadius);
  auto& button = close.AddComponent<engine::Button>();
  // Reads onClosePressed at the time of the press, so it can be set after Open, and a press after
  // OnDestroy has cleared it does nothing.
  button.onClick.AddListener([this] {
    if (onClosePressed) onClosePressed();
  });
  engine::GameObject& label = close.AddChild("Label");
  label.Transform().Stretch();
  label
      .AddComponent<engine::Text>(Tr(Txt::AdClose), static_cast<float>(theme::BodySize),
                                  theme::Card)
      .bold = true;
  close.SetActive(false);
  m_CloseButton = &close;
  // Comes last because it places the card, video, status text and close button through the
  // pointers set above.
  FitSafeArea();
}

void RewardVideoOverlay::Update(float /*dt*/) {
  FitSafeArea();
}

void RewardVideoOverlay::OnKey(const engine::InputEvent& e) {
  if (e.type == engine::InputEvent::Type::KeyDown && e.key == "Escape" && onClosePressed)
    onClosePressed();
}

void RewardVideoOverlay::FitSafeArea() {
  // The card and its close button stay clear of a notch and a home bar, and shrink to the room
  // between them on short screens.
  const auto& screen = GetScene().Screen();
  const auto* scaler = Object().GetComponent<engine::CanvasScaler>();
  const float scale = scaler ? scaler->ScaleFactor(screen) : 1.0f;
  // This form rejects NaN as well as zero and negative scales, before the divisions below.
  // m_Fitted is not yet updated, so the next Update tries again.
  if (!(scale > 0)) return;
  const engine::Rect safe = screen.SafeArea();
  // The safe area's side insets are left out because nothing below depends on them.
  const std::array<float, 4> fitted{static_cast<float>(screen.Width()),
                                    static_cast<float>(screen.Height()), safe.y, safe.h};
  if (fitted == m_Fitted) return;
  m_Fitted = fitted;
  const float top = safe.y / scale;
  const float bottom = (static_cast<float>(screen.Height()) - safe.Bottom()) / scale;
  // One padding in all, which leaves half of it above and half below the centred card.
  const float room = safe.h / scale - theme::DialogPadding;
  // The height the video gives up, at most 240. A room of 1000 gives 180: the card becomes 1000
  // high and the video 260. A room of 800 would need 380 and gets 240, so the card stops at 940
  // and is scaled below.
  const float shortage = std::clamp(kCardHeight - room, 0.0f, kVideoHeight - kVideoLeast);
  constexpr float inner = kCardWidth - 2 * theme::DialogPadding;
  // With insets of 100 above and 40 below, the card moves down by 30, to the middle of the safe
  // area.
  m_Card->Transform().Place({0.5f, 0.5f}, {kCardWidth, kCardHeight - shortage},
                            {0, (top - bottom) / 2});  // centred between the insets
  // Raising the centre by half the lost height keeps the video's top edge at 200; the parts below
  // it move up by the whole amount.
  m_Video->Transform().Place({0.5f, 0}, {inner, kVideoHeight - shortage},
                             {0, kVideoY - shortage / 2});
  m_Status->Object().Transform().Place({0.5f, 0}, {inner, 120}, {0, kStatusY - shortage});
  m_CloseButton->Transform().Place({0.5f, 0}, {kCloseButtonWidth, kCloseButtonHeight},
                                   {0, kCloseY - shortage});
  // A room of 800 for a card of 940 gives about 0.85. The upper bound stops the card from growing
  // on tall screens, and the lower one keeps the scale positive when there is no room at all.
  const float fit = std::clamp(room / (kCardHeight - shortage), 0.1f, 1.0f);
  m_Card->Transform().localScale = {fit, fit, 1};
}

void RewardVideoOverlay::SetSecondsLeft(int seconds) {
  // The countdown is hidden by emptying its text, not by deactivating the object, so a later
  // positive value shows again.
  m_Seconds->SetText(seconds > 0 ? Tr(Txt::AdSeconds, {{"seconds", std::to_string(seconds)}})
                                 : std::string());
}

void RewardVideoOverlay::SetStatus(const std::string& text) {
  m_Status->SetText(text);
}

void RewardVideoOverlay::ShowCloseButton() {
  // One-way: the button starts inactive in Build, and no method here hides it again.
  m_CloseButton->SetActive(true);
}

bool RewardVideoOverlay::CloseButtonShown() const {
  return m_CloseButton->ActiveSelf();
}

const std::string& RewardVideoOverlay::SecondsText() const {
  return m_Seconds->GetText();
}

const std::string& RewardVideoOverlay::StatusText() const {
  return m_Status->GetText();
}

void RewardVideoOverlay::OnDestroy() {
  onClosePressed = nullptr;
  // The callback is moved to a local and the member cleared before the call, so it runs at most
  // once. The explicit null is needed because a moved-from std::function is not guaranteed to be
  // empty.
  if (auto gone = std::move(onGone)) {
    onGone = nullptr;
    gone();
  }
}

}  // namespace sudoku::ads
