#pragma once
// One row of the level picker: the level's name, its wins and its average winning time; pressing it
// starts a new game of that level and then runs the picker's action (which closes the picker).
// Copied from a template; frame thread.

#include <functional>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Text.h"
#include "model/data/Types.h"

namespace sudoku {

class UILevelItem : public engine::Component {
 public:
  engine::Text* title = nullptr;
  engine::Text* playTimes = nullptr;
  engine::Text* useTime = nullptr;
  engine::Button* clickBtn = nullptr;
  GameLevel gameLevel = GameLevel::Newbee;
  std::function<void()> action;

  void InitView(GameLevel level, std::function<void()> onChosen);
  void RefreshRecord();  // the level's wins and average time of won games, as recorded
  void OnClickBtn();

 protected:
  void Start() override;
  std::unique_ptr<engine::Component> Clone() const override { return CloneAs<UILevelItem>(); }
  void Relink(const engine::CloneMap& map) override;
};

}  // namespace sudoku
