#pragma once
// What the session shows and plays. The session sits below the screens, so
// this base only plays sounds and vibrates (SoundManager) and shows nothing;
// the screens install ScreenEffects, which also switches forms and tips, and
// tests install one that records. Main thread only.

#include <string>

#include "model/data/Types.h"

namespace sudoku {

class SessionEffects {
 public:
  virtual ~SessionEffects() = default;

  virtual void Show(FormType) {}               // UIManager.Show, where screens exist
  virtual void ShowTip(TipType) {}             // UIManager.ShowTip, where screens exist
  virtual void Play(const std::string& name);  // SoundManager.Play
  virtual void Vibrate();                      // SoundManager.Vibrate
};

}  // namespace sudoku
