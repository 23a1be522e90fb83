#pragma once
// What the session shows and plays: the form and tip switches of UIManager and
// the sound effects and vibration of SoundManager. This base forwards to those
// managers; tests give the session one that records. Main thread only.

#include <string>

#include "model/data/Types.h"

namespace sudoku {

class SessionEffects {
 public:
  virtual ~SessionEffects() = default;

  virtual void Show(FormType formType);        // UIManager.Show
  virtual void ShowTip(TipType tipType);       // UIManager.ShowTip
  virtual void Play(const std::string& name);  // SoundManager.Play
  virtual void Vibrate();                      // SoundManager.Vibrate
};

}  // namespace sudoku
