/*
 * Holds one board cell's digits, selection and pencil marks, and converts them to and from a line
 * of separated fields. Init starts a cell afresh, SetPlayerAnswer changes it during play, and
 * Serialize and Deserialize must agree on the field order. The position is set by the constructor
 * and is not part of the text.
 */
#include "model/game/CellData.h"

#include <algorithm>
#include <array>
#include <bit>

#include "model/game/TextFields.h"

namespace sudoku {
namespace {

bool InRange(int value, int lowest, int highest) {
  return value >= lowest && value <= highest;
}

// Nine low bits set, 2^9 - 1: the largest mask with one bit for each digit.
constexpr int kAllDigits = 511;

}  // namespace

using text_fields::IsTrueText;
using text_fields::ParseInt;

// Integer division numbers the 3x3 blocks row by row: x = 7, y = 4 gives 3 * 1 + 2 = 5.
CellData::CellData(int x, int y) : x(x), y(y), b(3 * (y / 3) + x / 3) {}

void CellData::Init(int question, int answer) {
  playerAnswer = 0;
  this->question = question;
  this->answer = answer;
  isSelect = false;
  newMarks = 0;
  newSolverMarks = 0;
}

// A non-zero question marks a given, whose digit the player cannot change; such a call is silently
// ignored.
void CellData::SetPlayerAnswer(int num) {
  if (question == 0) playerAnswer = num;
}

void CellData::SetSelect(bool state) {
  isSelect = state;
}

std::string CellData::ToString() const {
  return "Cell " + std::to_string(x) + " " + std::to_string(y);
}

// Deserialize takes the first six fields and ignores whatever follows them.
std::string CellData::Serialize() const {
  std::string text;
  text.reserve(32);
  text += std::to_string(question);
  text += serChar;
  text += std::to_string(answer);
  text += serChar;
  text += std::to_string(playerAnswer);
  text += serChar;
  text += isSelect ? "True" : "False";
  text += serChar;
  text += std::to_string(newMarks);
  text += serChar;
  text += std::to_string(newSolverMarks);
  text += serChar;
  text += std::to_string(newSolverMarks);
  return text;
}

bool CellData::Deserialize(std::string_view str) {
  std::array<std::string_view, 6> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (start > str.size()) return false;  // fewer than six fields
    const std::size_t end = std::min(str.find(serChar, start), str.size());
    fields[i] = str.substr(start, end - start);
    // After the last field this lies beyond the text, which the check above detects. A trailing
    // separator gives exactly size() and so one more, empty field.
    start = end + 1;
  }
  int readQuestion = 0, readAnswer = 0, readPlayerAnswer = 0, readMarks = 0, readSolverMarks = 0;
  if (!ParseInt(fields[0], readQuestion) || !ParseInt(fields[1], readAnswer) ||
      !ParseInt(fields[2], readPlayerAnswer) || !ParseInt(fields[4], readMarks) ||
      !ParseInt(fields[5], readSolverMarks)) {
    return false;
  }
  // Only what the board itself can hold: digits, no player digit on a given, nine-digit masks.
  if (!InRange(readQuestion, 0, 9) || !InRange(readAnswer, 1, 9) ||
      !InRange(readPlayerAnswer, 0, 9) || (readQuestion != 0 && readPlayerAnswer != 0) ||
      !InRange(readMarks, 0, kAllDigits) || !InRange(readSolverMarks, 0, kAllDigits)) {
    return false;
  }
  // Assigned only after every check has passed, so a refused text leaves the cell as it was.
  question = readQuestion;
  answer = readAnswer;
  playerAnswer = readPlayerAnswer;
  isSelect = IsTrueText(fields[3]);
  newMarks = readMarks;
  newSolverMarks = readSolverMarks;
  return true;
}

}  // namespace sudoku
