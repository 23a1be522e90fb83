#pragma once
// A headless App with a 1080x1920 reference canvas, for tests that drive real widgets:
// frames are stepped by hand and pointers pressed by object or by reference point.

#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace test {

class HeadlessApp {
 public:
  // A window of width x height pixels (the canvas scales 1080x1920 onto it).
  explicit HeadlessApp(int width = 540, int height = 960, engine::AppOptions options = {});

  engine::App& App() { return *m_App; }
  engine::Scene& Scene() { return m_App->GetScene(); }
  engine::GameObject& Canvas() { return *m_Canvas; }
  engine::Renderer& Renderer() { return m_App->GetRenderer(); }

  // A child of `parent` (the canvas when null) at a reference-space rectangle.
  engine::GameObject& Add(const std::string& name, engine::Rect rect,
                          engine::GameObject* parent = nullptr);

  void Frames(int n = 1);
  void PressAt(engine::Vec2 reference);    // pointer down in a frame of its own
  void ReleaseAt(engine::Vec2 reference);  // pointer up in a frame of its own
  void TapAt(engine::Vec2 reference);
  void Tap(const engine::GameObject& object);  // at the centre of its rectangle on screen

 private:
  std::unique_ptr<engine::App> m_App;
  engine::GameObject* m_Canvas = nullptr;
};

}  // namespace test
