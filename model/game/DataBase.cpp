/*
 * Answers digit questions about a group from two sources: HasNumber reads the cells directly,
 * while the missing-digit queries read mark and are only as fresh as its last update.
 */
#include "model/game/DataBase.h"

#include <bit>

namespace sudoku {
namespace {

constexpr unsigned kAllDigits = 511;

unsigned MissingDigits(int mark) {
  return kAllDigits & ~static_cast<unsigned>(mark);
}

}  // namespace

bool DataBase::HasNumber(int num) const {
  for (const CellData* cell : cellDatas) {
    if (cell != nullptr && cell->GetShowNum() == num) return true;
  }
  return false;
}

void DataBase::SetNumber(int num, bool state) {
  if (num == 0) return;
  if (state) {
    mark |= CellData::Bit(num);
  } else {
    mark &= ~CellData::Bit(num);
  }
}

bool DataBase::HasOnlyOneSpace() const {
  return std::has_single_bit(MissingDigits(mark));
}

// A mark of 0b111101111 leaves bit value 16 missing; its four trailing zeros give digit 5.
int DataBase::GetOnlyOnePos() const {
  return HasOnlyOneSpace() ? std::countr_zero(MissingDigits(mark)) + 1 : 0;
}

}  // namespace sudoku
