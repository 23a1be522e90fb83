/*
 * Builds an App with one scaled canvas and feeds it input one frame at a time. Reference points go
 * through the canvas transform to the screen, and each press or release is delivered in its own
 * Frame call. The constructor throws when Init fails, so a constructed object has a running app.
 */
#include "tests/support/HeadlessApp.h"

#include <stdexcept>

#include "engine/Style.h"

namespace test {

HeadlessApp::HeadlessApp(int width, int height, engine::AppOptions options) {
  options.headless = true;
  engine::Style::GetInstance().Reset();  // the light look as built, text at its own size
  options.width = width;
  options.height = height;
  app_ = std::make_unique<engine::App>(options);
  std::string error;
  if (!app_->Init(error)) throw std::runtime_error("headless app: " + error);
  canvas_ = &Scene().CreateObject("Canvas");
  canvas_->AddComponent<engine::Canvas>();
  canvas_->AddComponent<engine::CanvasScaler>();
}

engine::GameObject& HeadlessApp::Add(const std::string& name, engine::Rect rect,
                                     engine::GameObject* parent) {
  engine::GameObject& o = Scene().CreateObject(name, parent ? parent : canvas_);
  o.Transform().SetTopLeft({rect.x, rect.y}, {rect.w, rect.h});
  return o;
}

void HeadlessApp::Frames(int n) {
  for (int i = 0; i < n; ++i) app_->Frame();
}

void HeadlessApp::PressAt(engine::Vec2 reference) {
  // Lays out first, so that the transform reflects objects added or moved since the last frame.
  Scene().Layout();
  auto e = engine::InputEvent::Down(canvas_->ToScreen().Apply(reference), 1);
  app_->Frame({&e, 1});
}

void HeadlessApp::ReleaseAt(engine::Vec2 reference) {
  Scene().Layout();
  auto e = engine::InputEvent::Up(canvas_->ToScreen().Apply(reference), 1);
  app_->Frame({&e, 1});
}

void HeadlessApp::TapAt(engine::Vec2 reference) {
  PressAt(reference);
  ReleaseAt(reference);
}

void HeadlessApp::Tap(const engine::GameObject& object) {
  // The centre is known in screen pixels, but TapAt takes reference points and converts them
  // itself, hence the inverse.
  Scene().Layout();
  engine::Vec2 screen = object.ScreenRect().Center();
  TapAt(canvas_->ToScreen().Inverse(screen));
}

}  // namespace test
