#pragma once
// Base of the full-screen forms. Registers with UIManager when its object wakes and unregisters
// when destroyed. Shown: alpha 1 and catching input; hidden: alpha 0 and letting input through.
// Its object stays active either way, so OnUpdate runs every frame. Frame thread only.

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "model/data/Types.h"

namespace sudoku {

class UIFormBase : public engine::Component {
 public:
  FormType formType = FormType::UIForm_Main;  // set where the screen layout is built
  engine::CanvasGroup* canvasGroup = nullptr;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void InitView() {}  // every time UIManager makes this form the visible one
  virtual void OnHide() {}    // every time the form is hidden

  void Show();
  void Hide();

 protected:
  void Awake() override;
  void Start() override { OnStart(); }
  void Update(float /*dt*/) override { OnUpdate(); }
  void OnDestroy() override;
};

}  // namespace sudoku
