#pragma once
// The small enumerations every subsystem shares.

namespace sudoku {

enum class GameLevel { Newbee = 0, Easy = 1, Middle = 2, Hard = 3, Master = 4 };

// Main: a game of a chosen level; Daily: a daily challenge.
enum class GameType { Main = 0, Daily = 1 };

// The kind of a group of nine cells.
enum class DataType { None = 0, Block = 1, Col = 2, Row = 3 };

// Full screens.
enum class FormType { UIForm_Main = 0, UIForm_Core = 1, UIForm_Setting = 2, UIForm_Help = 3 };

// Dialogs.
enum class TipType { UITip_Pause = 0, UITip_Finish = 1, UITip_Failed = 2, UITip_Loading = 3 };

}  // namespace sudoku
