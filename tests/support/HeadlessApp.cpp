/*
 * Builds a headless app with one scaled canvas and steps it by hand. Tests give points in the
 * canvas's reference space; PressAt and ReleaseAt bring the layout up to date, map the point to
 * the screen and run one frame with that single event. TapAt does both in turn, so a tap takes two
 * frames.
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
  m_App = std::make_unique<engine::App>(options);
  std::string error;
  // Throwing here means no test ever holds an app that failed to start.
  if (!m_App->Init(error)) throw std::runtime_error("headless app: " + error);
  m_Canvas = &Scene().CreateObject("Canvas");
  m_Canvas->AddComponent<engine::Canvas>();
  m_Canvas->AddComponent<engine::CanvasScaler>();
}

engine::GameObject& HeadlessApp::Add(const std::string& name, engine::Rect rect,
                                     engine::GameObject* parent) {
  engine::GameObject& o = Scene().CreateObject(name, parent ? parent : m_Canvas);
  o.Transform().SetTopLeft({rect.x, rect.y}, {rect.w, rect.h});
  return o;
}

void HeadlessApp::Frames(int n) {
  for (int i = 0; i < n; ++i) m_App->Frame();
}

void HeadlessApp::PressAt(engine::Vec2 reference) {
  Scene().Layout();
  auto e = engine::InputEvent::Down(m_Canvas->ToScreen().Apply(reference), 1);
  m_App->Frame({&e, 1});
}

void HeadlessApp::ReleaseAt(engine::Vec2 reference) {
  Scene().Layout();
  auto e = engine::InputEvent::Up(m_Canvas->ToScreen().Apply(reference), 1);
  m_App->Frame({&e, 1});
}

void HeadlessApp::TapAt(engine::Vec2 reference) {
  PressAt(reference);
  ReleaseAt(reference);
}

void HeadlessApp::Tap(const engine::GameObject& object) {
  Scene().Layout();
  engine::Vec2 screen = object.ScreenRect().Center();
  // TapAt expects a reference point, so the screen centre is mapped back first.
  TapAt(m_Canvas->ToScreen().Inverse(screen));
}

}  // namespace test
