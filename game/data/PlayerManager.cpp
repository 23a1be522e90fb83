/*
 * Keeps the player's statistics, settings and counters as text in StorageManager, reading them
 * afresh on each call rather than caching them. Statistics sit under a key with a slot number
 * appended; SlotOf picks the slot from the game's type, origin and level. SaveSudokuRecord reads a
 * slot's old figures, works one game into them, writes everything in one transaction and then
 * reports the event. Counts read through GetInt turn missing or damaged text into 0, so callers
 * have no error path. The first GetInstance call also writes the starting values of a new player,
 * so the store must be usable by then.
 */
#include "game/data/PlayerManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "engine/Platform.h"
#include "game/data/StorageManager.h"
#include "game/services/DBManager.h"
#include "model/data/Constant.h"
#include "model/data/Global.h"
#include "model/game/PuzzleData.h"

namespace sudoku {
namespace {

StorageManager& Storage() {
  return *StorageManager::GetInstance();
}

std::string SlotKey(const std::string& key, int slot) {
  return key + std::to_string(slot);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Decimal with optional sign and surrounding white space, within 32 bits; else 0.
int ParseStoredInt(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so the plus is removed here. Without the second
  // test "+-5" would read as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return 0;
  }
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both an overflow and left-over characters give 0: "12a" stops at the "a" and is refused rather
  // than read as 12.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// Stops at the largest int, where adding one would be undefined behaviour.
int Increment(int value) {
  return value == std::numeric_limits<int>::max() ? value : value + 1;
}

// wins / plays as "33.33%": two decimals, halves rounded away from zero.
std::string WinRateText(int wins, int plays) {
  // Only a damaged count can leave plays at 0 or below; no division by it.
  float rate = plays > 0 ? static_cast<float>(wins) / static_cast<float>(plays) : 0.0f;
  // Rounded before printing because printf may round an exact half to the even digit. One win in
  // 32 plays is 3.125, which becomes 312.5, then 313, and prints as "3.13%".
  double percent = std::round(static_cast<double>(rate * 100.0f) * 100.0) / 100.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", percent);
  return text;
}

int WholeSeconds(double costTime) {
  // Written as a negation so that NaN, which fails every comparison, also gives 0 along with
  // negative times.
  if (!(costTime >= 0.0)) return 0;
  // Converting a double beyond the int range is undefined, so long times are capped before the
  // cast, which drops the fraction: 59.9 gives 59.
  if (costTime >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(costTime);
}

}  // namespace

PlayerManager* PlayerManager::GetInstance() {
  if (!m_Instance) m_Instance.reset(new PlayerManager());
  return m_Instance.get();
}

void PlayerManager::ResetInstance() {
  m_Instance.reset();
}

PlayerManager::PlayerManager() {
  // A stored name marks a player who is already set up, so later starts write nothing.
  if (!Storage().Get(Constant::PlayerName).empty()) return;
  // One transaction, so a run killed here leaves either a complete player or none. A player
  // whose name alone went missing keeps every value still there: only the gaps are filled.
  std::vector<std::pair<std::string, std::string>> values = {
      {Constant::PlayerName, DateTime::Now().ToString()}};
  for (auto& [key, value] : FirstLaunchValues())
    if (Storage().Get(key).empty()) values.emplace_back(std::move(key), std::move(value));
  Storage().SaveAll(values);
}

// The name is left to the constructor. The lists of recent wins, best wins and won days are not
// seeded either: their readers treat a missing list as a case of its own, and GetWonDailyDays then
// rebuilds it from the calendar.
std::vector<std::pair<std::string, std::string>> PlayerManager::FirstLaunchValues() {
  std::vector<std::pair<std::string, std::string>> values = {
      {Constant::HardSudokuIndex, "0"},   {Constant::MasterSudokuIndex, "0"},
      {Constant::Setting_Sounds, "true"}, {Constant::Setting_Vibrate, "true"},
      {Constant::Core_TipCount, "4"},     {Constant::Core_MarkAllCount, "2"},
      {Constant::ContinuousWinTimes, "0"}};
  for (int slot = 0; slot <= DailySlot; ++slot) {
    values.emplace_back(SlotKey(Constant::Record_PlayTimes, slot), "0");
    values.emplace_back(SlotKey(Constant::Record_PlayWinRate, slot), "0%");
    values.emplace_back(SlotKey(Constant::Record_PlayWinTimes, slot), "0");
    values.emplace_back(SlotKey(Constant::Record_PlayPerfectTimes, slot), "0");
    values.emplace_back(SlotKey(Constant::Record_PlayContinuousWin, slot), "0");
    values.emplace_back(SlotKey(Constant::Record_AvgCostTime, slot), "00:00:00");
    values.emplace_back(SlotKey(Constant::Record_LessCostTime, slot), "00:00:00");
  }
  return values;
}

int PlayerManager::GetInt(const std::string& key) {
  return ParseStoredInt(Storage().Get(key));
}

// Takes 64 bits so that callers can add or subtract near the int limits without overflow. A count
// of 2147483647 plus 2 is stored as 2147483647, which ParseStoredInt can still read; a larger
// number would come back as 0.
void PlayerManager::SaveInt(const std::string& key, long long value) {
  value = std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                std::numeric_limits<int>::max());
  Storage().Save(key, std::to_string(value));
}

void PlayerManager::InitData() {
  // Overwrites the stored values, unlike the constructor, which fills only the empty ones. The
  // player's name and the win lists stay as they are.
  Storage().SaveAll(FirstLaunchValues());
}

// Only Hard and Master have a stored index. Other levels read as 0 here, and SetSudokuIndex
// ignores them.
int PlayerManager::GetSudokuIndex(GameLevel gameLevel) {
  if (gameLevel == GameLevel::Hard) return GetInt(Constant::HardSudokuIndex);
  if (gameLevel == GameLevel::Master) return GetInt(Constant::MasterSudokuIndex);
  return 0;
}

void PlayerManager::SetSudokuIndex(GameLevel gameLevel, int num) {
  if (gameLevel == GameLevel::Hard) SaveInt(Constant::HardSudokuIndex, num);
  if (gameLevel == GameLevel::Master) SaveInt(Constant::MasterSudokuIndex, num);
}

// Works one ended game into its slot: plays, wins, perfect games, best streak, average and least
// time. The old figures are read and bounded first, then changed in local variables, and the same
// locals feed both the store and the event, so the two agree. Calling it twice for the same game
// counts that game twice, except for a revived game that was not won, which returns early.
void PlayerManager::SaveSudokuRecord(const PuzzleData& puzzleData) {
  const int slot = SlotOf(puzzleData);
  // SlotOf casts the level without checking it, so a bad level is stopped here before it can
  // create keys for a slot that does not exist.
  if (slot < 0 || slot > OwnSlot) {
    base::LogError("SaveSudokuRecord: a game of unknown level " + std::to_string(slot) +
                   " is not recorded");
    return;
  }

  const bool won = puzzleData.IsPuzzleFinish();
  // A game given a second chance was counted, as lost, when it was lost: it is not played
  // again, and only a win still changes its record, as a win with errors.
  const bool revived = puzzleData.reviveNum > 0;
  if (revived && !won) return;

  // No statistic is ever below zero: a damaged one starts again from zero (a win count of
  // -1 would otherwise divide the average by zero).
  auto count = [this](const std::string& key) { return std::max(0, GetInt(key)); };
  int plays = count(SlotKey(Constant::Record_PlayTimes, slot));
  if (!revived) plays = Increment(plays);
  // Nor are there more wins than plays, nor more perfect games than wins.
  int wins = std::min(count(SlotKey(Constant::Record_PlayWinTimes, slot)), plays);
  // Each count is capped by the one before it, so damaged data cannot give a rate above 100%: with
  // 10 plays, 12 stored wins become 10, and 11 perfect games become 10 as well.
  int perfect = std::min(count(SlotKey(Constant::Record_PlayPerfectTimes, slot)), wins);
  // The running streak has no slot in its key: it goes on across levels and daily games, and a
  // loss in any of them ends it. Only the best streak is kept per slot.
  int streak = count(Constant::ContinuousWinTimes);
  const int best = count(SlotKey(Constant::Record_PlayContinuousWin, slot));
  int avg =
      Constant::ConvertTimeToSecond(Storage().Get(SlotKey(Constant::Record_AvgCostTime, slot)));
  int least =
      Constant::ConvertTimeToSecond(Storage().Get(SlotKey(Constant::Record_LessCostTime, slot)));

  const int t = WholeSeconds(puzzleData.costTime);
  if (won) {
    // 64 bits: the product of a long average and many wins would overflow an int.
    const long long total = static_cast<long long>(avg) * wins;
    // Must run before wins is raised, as it weighs the old average by the old win count. An
    // average of 100 s over 3 wins and a new win of 60 s give (300 + 60) / 4 = 90. The cast drops
    // fractions of a second.
    avg = static_cast<int>((static_cast<double>(total) + t) / (static_cast<double>(wins) + 1));
    // Zero means no time is recorded yet, so it must not take part in the minimum, where it would
    // win against every real time.
    least = least == 0 ? t : std::min(least, t);
    wins = std::min(Increment(wins), plays);
    // For a revived game the earlier loss already set the streak to 0, so its win starts a new one
    // at 1.
    streak = Increment(streak);
    if (puzzleData.errorNum == 0 && !revived) perfect = std::min(Increment(perfect), wins);
  } else {
    streak = 0;
  }
  const int bestStreak = std::max(streak, best);

  // One transaction: a run killed here leaves the slot as it was or fully updated.
  std::vector<std::pair<std::string, std::string>> values = {
      {SlotKey(Constant::Record_PlayTimes, slot), std::to_string(plays)},
      {SlotKey(Constant::Record_PlayWinRate, slot), WinRateText(wins, plays)},
      {SlotKey(Constant::Record_PlayWinTimes, slot), std::to_string(wins)},
      {SlotKey(Constant::Record_PlayPerfectTimes, slot), std::to_string(perfect)},
      {SlotKey(Constant::Record_PlayContinuousWin, slot), std::to_string(bestStreak)},
      {SlotKey(Constant::Record_AvgCostTime, slot), Constant::ConvertSecondToTime(avg)},
      {SlotKey(Constant::Record_LessCostTime, slot), Constant::ConvertSecondToTime(least)},
      {Constant::ContinuousWinTimes, std::to_string(streak)}};
  // The lists are read before SaveAll on purpose. GetBestWins falls back on the stored least time
  // when there is no list, and that must still be the old one: with 90 s stored and a new win of
  // 80 s, AddBest receives the 90 as well as the 80.
  if (won) {
    const Win win{GetDailyTag(DateTime::Now()), t};
    values.emplace_back(SlotKey(Constant::Record_RecentWins, slot),
                        history::WriteWins(history::AddRecent(GetRecentWins(slot), win)));
    values.emplace_back(SlotKey(Constant::Record_BestWins, slot),
                        history::WriteWins(history::AddBest(GetBestWins(slot), win)));
  }
  // Every daily game writes the list, so that a player's first one ends the look back.
  if (slot == DailySlot) {
    // A loss writes the list back without adding a day. The finished game's own day comes from
    // extraInfo, not from today's date, so a past day played now is credited to that day.
    std::vector<std::string> days = GetWonDailyDays();
    if (won) days = history::AddDay(std::move(days), puzzleData.extraInfo);
    values.emplace_back(Constant::DailyWonDays, history::WriteDays(days));
  }
  Storage().SaveAll(values);

  DBManager::GetInstance()->TrackEvent(Constant::OnRecordChange,
                                       {{Constant::Event_GameLevel, slot},
                                        {Constant::Event_IsWin, won},
                                        {Constant::Event_CostTime, t},
                                        {Constant::Event_PlayTimes, plays},
                                        {Constant::Event_WinTimes, wins},
                                        {Constant::Event_PerfectTimes, perfect},
                                        {Constant::Event_ContinuousWinTimes, bestStreak},
                                        {Constant::Event_AvgCostTime, avg},
                                        {Constant::Event_LessCostTimes, least}});
}

std::vector<Win> PlayerManager::GetRecentWins(int slot) {
  std::vector<Win> wins =
      history::ParseWins(Storage().Get(SlotKey(Constant::Record_RecentWins, slot)));
  // Drops entries from the front, so the last RecentCount of a longer stored list remain.
  if (wins.size() > history::RecentCount)
    wins.erase(wins.begin(), wins.end() - static_cast<std::ptrdiff_t>(history::RecentCount));
  return wins;
}

std::vector<Win> PlayerManager::GetBestWins(int slot) {
  std::vector<Win> best = history::SortBest(
      history::ParseWins(Storage().Get(SlotKey(Constant::Record_BestWins, slot))));
  // A slot without a list may still have a least time. It stands in as the only entry, with an
  // empty day because none was stored with it.
  if (best.empty()) {
    const int least =
        Constant::ConvertTimeToSecond(Storage().Get(SlotKey(Constant::Record_LessCostTime, slot)));
    if (least > 0) best.push_back({"", least});
  }
  return best;
}

std::vector<std::string> PlayerManager::GetWonDailyDays() {
  // ParseDays tells a stored list from a missing one, so a player with a list but no won days does
  // not go through the calendar again.
  if (auto days = history::ParseDays(Storage().Get(Constant::DailyWonDays))) return *days;
  // Looked back over the calendar: a won game is stored as no game (an older game kept it,
  // solved), a lost one as it was lost.
  std::vector<std::string> days;
  const DateTime today = DateTime::Now().Date();
  // From the calendar's first day (none is before 2024, also while Global is not set up).
  for (DateTime day = std::max(Global::MinDateTime.Date(), DateTime(2024, 1, 1)); day <= today;
       day = day.AddDays(1)) {
    const std::string tag = GetDailyTag(day);
    // The daily record says only that the day was finished, won or lost; the saved board below
    // decides which.
    if (Storage().Get(Constant::DailyRecord + tag).empty()) continue;
    const std::string saved = Storage().Get(Constant::DailySudoku + tag);
    PuzzleData board;
    // A board that cannot be read counts as not won.
    if (saved.empty() || (board.Deserialize(saved) && board.IsPuzzleFinish())) days.push_back(tag);
  }
  return days;
}

history::Streaks PlayerManager::GetDailyStreaks() {
  const DateTime today = DateTime::Now();
  // The last argument is true while today's game is still unfinished. A lost game today also
  // counts as finished.
  return history::DailyStreaks(GetWonDailyDays(), today, !IsCalendarFinish(today));
}

std::string PlayerManager::GetDailyTag(const DateTime& dateTime) {
  return history::TagOf(dateTime);
}

bool PlayerManager::IsCalendarFinish(const DateTime& dateTime) {
  return !Storage().Get(Constant::DailyRecord + GetDailyTag(dateTime)).empty();
}

// The text passed in must have the form GetDailyTag gives, or IsCalendarFinish will not find the
// day.
void PlayerManager::SetCalendarFinish(const std::string& extra) {
  Storage().Save(Constant::DailyRecord + extra, "true");
}

bool PlayerManager::IsSettingOpen(const std::string& name) {
  std::string value = Storage().Get(name);
  if (value.empty()) return Global::SettingOnByDefault(name);
  // Lower-cased because both spellings are stored: the first-launch values write "true", SetIsOpen
  // writes "True". Any other non-empty text reads as off.
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value == "true";
}

theme::Look PlayerManager::GetLook() {
  const LookChoice choice = GetLookChoice();
  // When the choice is System and the host reports no preference, the look is light.
  const bool dark = choice == LookChoice::System ? engine::HostPrefersDark().value_or(false)
                                                 : choice == LookChoice::Dark;
  return {dark, IsSettingOpen(Constant::Setting_LargeText)};
}

PlayerManager::LookChoice PlayerManager::GetLookChoice() {
  std::string value = Storage().Get(Constant::Setting_DarkMode);
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (value == "true") return LookChoice::Dark;
  if (value == "false") return LookChoice::Light;
  // Reached by the stored word "System", by a missing value and by any text that is neither true
  // nor false.
  return LookChoice::System;
}

void PlayerManager::SetLookChoice(LookChoice choice) {
  Storage().Save(Constant::Setting_DarkMode, choice == LookChoice::System ? "System"
                                             : choice == LookChoice::Dark ? "True"
                                                                          : "False");
}

void PlayerManager::SetIsOpen(const std::string& name, bool state) {
  Storage().Save(name, state ? "True" : "False");
}

std::string PlayerManager::GetLanguage() {
  return Storage().Get(Constant::Setting_Language);
}

void PlayerManager::SetLanguage(const std::string& code) {
  Storage().Save(Constant::Setting_Language, code);
}

int PlayerManager::SlotOf(const PuzzleData& game) {
  // The type is tested first, so a game outside the main mode goes to the daily slot whatever its
  // level or extraInfo. The level is used only for a main game that is not the player's own
  // puzzle.
  if (game.gameType != GameType::Main) return DailySlot;
  if (game.extraInfo == Constant::OwnPuzzle) return OwnSlot;
  return static_cast<int>(game.gameLevel);
}

// Gives 0 for a level outside the known slots, the same value that stands for no recorded time.
int PlayerManager::GetBestSeconds(const PuzzleData& game) {
  const int slot = SlotOf(game);
  if (slot < 0 || slot > OwnSlot) return 0;
  return Constant::ConvertTimeToSecond(Storage().Get(SlotKey(Constant::Record_LessCostTime, slot)));
}

int PlayerManager::WholeSeconds(double costTime) {
  // The namespace prefix is needed: inside this class the bare name means this method, which would
  // call itself without end.
  return sudoku::WholeSeconds(costTime);
}

std::string PlayerManager::GetRecord(const std::string& name) {
  return Storage().Get(name);
}

int PlayerManager::MarkAllCount() {
  return std::max(0, GetInt(Constant::Core_MarkAllCount));
}

bool PlayerManager::CanFreeMarkAll() {
  return GetInt(Constant::Core_MarkAllCount) > 0;
}

void PlayerManager::CostMarkAllCount() {
  // Does not stop at zero. MarkAllCount shows a negative count as 0, and CanFreeMarkAll answers
  // false for it.
  SaveInt(Constant::Core_MarkAllCount, GetInt(Constant::Core_MarkAllCount) - 1LL);
}

void PlayerManager::GetMarkAllReward() {
  SaveInt(Constant::Core_MarkAllCount, GetInt(Constant::Core_MarkAllCount) + 1LL);
}

int PlayerManager::GetTipCount() {
  return GetInt(Constant::Core_TipCount);
}

void PlayerManager::CostTipCount() {
  SaveInt(Constant::Core_TipCount, GetTipCount() - 1LL);
}

void PlayerManager::GetTipAdsReward() {
  // One reward adds two tips, while CostTipCount takes one at a time.
  SaveInt(Constant::Core_TipCount, GetTipCount() + 2LL);
}

// Brings a stored rate to two decimals: "0%" from the first launch shows as "0.00%", and "120%" as
// "100.00%". Text that is not a number followed by a single percent sign is returned unchanged.
std::string PlayerManager::ShownWinRate(const std::string& stored) {
  double percent = 0;
  const char* end = stored.data() + stored.size();
  auto [rest, error] = std::from_chars(stored.data(), end, percent);
  // The length is tested before the character is read, so text ending right after the number is
  // never read past its end. from_chars also accepts "inf" and "nan", hence the finite test.
  if (error != std::errc() || rest + 1 != end || *rest != '%' || !std::isfinite(percent))
    return stored;
  percent = std::clamp(percent, 0.0, 100.0);  // a damaged count reads as no more than every game
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", percent);
  return text;
}

// A fraction from 0 to 1, not a percentage, worked out from the counts rather than the stored rate
// text: 3 wins in 4 plays give 0.75.
float PlayerManager::GetWinRate(GameLevel gameLevel) {
  const int level = static_cast<int>(gameLevel);
  const int plays = GetInt(SlotKey(Constant::Record_PlayTimes, level));
  const int wins = GetInt(SlotKey(Constant::Record_PlayWinTimes, level));
  if (plays <= 0) return 0.0f;
  return std::clamp(static_cast<float>(wins) / static_cast<float>(plays), 0.0f, 1.0f);
}

}  // namespace sudoku
