/*
 * Plays a named sound through SoundManager and turns a game's level, mistake count and play time
 * into the texts of three labels.
 */
#include "game/ui/DialogSummary.h"

#include "game/sound/SoundManager.h"
#include "model/data/Constant.h"
#include "model/text/Texts.h"

namespace sudoku {

void PlaySound(const std::string& sound) {
  SoundManager::GetInstance()->Play(sound);
}

void FillSummary(engine::Text* level, engine::Text* error, engine::Text* time, GameLevel gameLevel,
                 int errorNum, double costTime) {
  // The enum goes in as its integer value, so GetGameLevelName has to follow the order of
  // GameLevel.
  if (level)
    level->SetText(Tr(Txt::SummaryLevel,
                      {{"level", Constant::GetGameLevelName(static_cast<int>(gameLevel))}}));
  if (error)
    error->SetText(Tr(Txt::SummaryErrors, {{"errors", std::to_string(errorNum)},
                                           {"max", std::to_string(Constant::MaxErrorNum)}}));
  if (time) time->SetText(Constant::ConvertTime(costTime));
}

}  // namespace sudoku
