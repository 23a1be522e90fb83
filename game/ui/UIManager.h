#pragma once
// The registry of forms (full screens) and tips (dialogs). Forms and tips register themselves
// when their objects wake and unregister when destroyed; the rest of the game switches forms
// by FormType and opens tips by TipType without holding them. The lists only link: the scene
// owns the screens. A plain manager, created on first use. Frame thread only.

#include <memory>
#include <optional>
#include <vector>

#include "model/data/Types.h"

namespace sudoku {

class UIFormBase;
class UITipBase;

class UIManager {
 public:
  static UIManager* GetInstance();  // creates the instance and runs Init on first use
  static void ResetInstance();      // for test fixtures

  void Init();

  // A form that comes after a form was shown starts hidden, unless it is of the shown type.
  void RegisterUI(UIFormBase* formBase);
  void UnRegisterUI(UIFormBase* formBase);
  void RegisterTip(UITipBase* tipBase);
  void UnRegisterTip(UITipBase* tipBase);

  // Shows every form of that type (and calls its InitView), hides all others, then refits
  // every active safe-area panel of the scene.
  void Show(FormType formType);
  std::optional<FormType> Shown() const { return m_Shown; }  // the last Show's type, if any
  // Opens every registered tip of that type; never closes one.
  void ShowTip(TipType tipType);

  std::vector<UIFormBase*> formList;
  std::vector<UITipBase*> tipList;

 private:
  static std::unique_ptr<UIManager> m_Instance;
  std::optional<FormType> m_Shown;  // the type of the last Show
};

}  // namespace sudoku
