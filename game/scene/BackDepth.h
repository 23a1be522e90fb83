#pragma once
// How many levels the player has opened over the main screen, for the platform's back
// gesture (engine::App::SetBackDepth): the game or settings screen (or the main screen's daily
// challenge or records tab), each open dialog, an open level picker, the teaching card and the
// stand-in video each count one. Frame thread.

namespace engine {
class Scene;
}

namespace sudoku {

int OpenLevels(engine::Scene& scene);

}  // namespace sudoku
