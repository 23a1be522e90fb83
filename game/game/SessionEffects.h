#pragma once
// What the session shows and plays: the form and tip switches of the UI
// registry and the sound effects and vibration of the sound manager.
// SessionEffects forwards to the game's managers; tests give the session a
// recording one. Main thread only.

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
