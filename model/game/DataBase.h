#pragma once
// A group of nine cells (block, row group or column group) and the mask of the
// digits shown in it as of the last PuzzleData::Flush. The cells belong to the
// board; the group only points at them.

#include <array>

#include "model/data/Types.h"
#include "model/game/CellData.h"

namespace sudoku {

class DataBase {
 public:
  explicit DataBase(DataType dataType = DataType::None) : dataType(dataType) {}

  std::array<CellData*, 9> cellDatas{};  // in the group's fixed order
  int mark = 0;                          // bit d-1: digit d shown in the group
  int index = 0;                         // position in the board's array of such groups
  DataType dataType;

  bool HasNumber(int num) const;        // some cell shows num (wrong entries count)
  void SetNumber(int num, bool state);  // num 0 changes nothing
  bool HasOnlyOneSpace() const;         // exactly one digit missing from mark
  int GetOnlyOnePos() const;            // that digit (1..9), 0 when HasOnlyOneSpace fails
};

class BlockData : public DataBase {
 public:
  BlockData() : DataBase(DataType::Block) {}
};

// The nine cells of equal y.
class ColData : public DataBase {
 public:
  ColData() : DataBase(DataType::Col) {}
};

// The nine cells of equal x.
class RowData : public DataBase {
 public:
  RowData() : DataBase(DataType::Row) {}
};

}  // namespace sudoku
