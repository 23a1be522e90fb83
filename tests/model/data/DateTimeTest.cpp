/*
 * Checks the calendar arithmetic, comparison, parsing and clock of DateTime. Most tests compare
 * values built from fixed fields, so they do not depend on the day they run. The last two replace
 * the provider behind Now, which is shared by the whole process, and must reset it before they
 * end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "model/data/DateTime.h"

namespace sudoku {
namespace {

TEST(DateTimeTest, FieldsReadBack) {
  const DateTime t(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(std::make_tuple(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()),
            std::make_tuple(2024, 2, 29, 23, 59, 58));
  EXPECT_EQ(t.ToString(), "2024-02-29T23:59:58");
  // Date drops the time of day, which the shorter constructor sets to midnight.
  EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
}

TEST(DateTimeTest, DaysInMonthKnowsLeapYears) {
  // 1900 divides by 100 but not by 400, so it is no leap year; 2000 is. A month outside 1 to 12
  // has 0 days.
  const std::vector<std::tuple<int, int, int>> cases = {
      {2024, 1, 31}, {2024, 2, 29},  {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29},
      {2024, 4, 30}, {2024, 12, 31}, {2024, 0, 0},  {2024, 13, 0},
  };
  for (const auto& [year, month, days] : cases) {
    EXPECT_EQ(DateTime::DaysInMonth(year, month), days) << year << "-" << month;
  }
}

TEST(DateTimeTest, DayOfWeekStartsOnSunday) {
  EXPECT_EQ(DateTime(2024, 1, 1).DayOfWeek(), 1);  // a Monday
  EXPECT_EQ(DateTime(2024, 3, 31).DayOfWeek(), 0);
  EXPECT_EQ(DateTime(2025, 12, 27, 23, 59, 59).DayOfWeek(), 6);
}

TEST(DateTimeTest, ArithmeticCrossesMonthAndYearEnds) {
  EXPECT_EQ(DateTime(2024, 12, 31, 12).AddDays(1), DateTime(2025, 1, 1, 12));
  EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
  // AddMonths shortens a day the target month lacks: 31 January becomes 29 February. Below, 31 May
  // plus 13 months becomes 30 June of the next year, with the time kept.
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-1), DateTime(2023, 12, 15));
  EXPECT_EQ(DateTime(2024, 5, 31, 8, 30).AddMonths(13), DateTime(2025, 6, 30, 8, 30));
  EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2025, 1, 1));
  EXPECT_EQ(DateTime(2024, 1, 2).SecondsSince(DateTime(2024, 1, 1)), 86400);
}

TEST(DateTimeTest, ComparesByMoment) {
  EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 1));
  EXPECT_LT(DateTime(2023, 12, 31, 23, 59, 59), DateTime(2024, 1, 1));
  EXPECT_GT(DateTime(2024, 2, 1), DateTime(2024, 1, 31));
  EXPECT_EQ(DateTime(2024, 6, 6, 6, 6, 6), DateTime(2024, 6, 6, 6, 6, 6));
}

TEST(DateTimeTest, OutOfRangeFieldsAreClamped) {
  EXPECT_EQ(DateTime(2023, 2, 30), DateTime(2023, 2, 28));
  // Each field moves to its nearest limit instead of carrying over: month 13 to 12, day 0 to 1,
  // hour 25 to 23, minute -1 to 0, second 60 to 59.
  EXPECT_EQ(DateTime(2024, 13, 0, 25, -1, 60), DateTime(2024, 12, 1, 23, 0, 59));
  EXPECT_FALSE(DateTime::IsValid(2023, 2, 29));
  EXPECT_TRUE(DateTime::IsValid(2024, 2, 29, 23, 59, 59));
}

TEST(DateTimeTest, ParseTakesOnlyARealMomentInTheFixedFormat) {
  EXPECT_EQ(DateTime::Parse("2024-02-29T08:05:09"), DateTime(2024, 2, 29, 8, 5, 9));
  EXPECT_EQ(DateTime::Parse("2024-02-29 08:05:09"), DateTime(2024, 2, 29, 8, 5, 9));
  // Covers impossible dates, missing zeros, a trailing zone letter, a missing time and a sign in
  // place of a digit.
  for (const char* bad :
       {"", "2023-02-29T00:00:00", "2024-2-29T08:05:09", "2024-02-29T24:00:00",
        "2024-02-29T08:05:09Z", "2024-02-29", "abcd-ef-ghTij:kl:mn", "2024-02-29T08:05:+9"}) {
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
  }
}

TEST(DateTimeTest, NowComesFromTheInstalledProviderUntilReset) {
  int calls = 0;
  // The lambda refers to the local calls, so it must be removed before the test returns.
  DateTime::SetNowProvider([&calls] {
    ++calls;
    return DateTime(2024, 7, 1).AddSeconds(calls);
  });
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 7, 1, 0, 0, 1));
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 7, 1, 0, 0, 2));
  DateTime::ResetNowProvider();
  // Taken first, so Now may not be earlier; five seconds leave room for a slow machine.
  const DateTime before = DateTime::SystemNow();
  const DateTime now = DateTime::Now();
  EXPECT_LE(before, now);
  EXPECT_LE(now.SecondsSince(before), 5);
  // Still 2, so the removed provider was not asked again.
  EXPECT_EQ(calls, 2);
}

// Run under ThreadSanitizer: a provider installed while another thread asks
// for the time is either the old one or the new one.
TEST(DateTimeTest, NowMayBeAskedWhileTheProviderChanges) {
  DateTime::SetNowProvider([] { return DateTime(2024, 1, 1); });
  std::atomic<bool> stop{false};
  std::thread reader([&stop] {
    while (!stop) {
      const DateTime now = DateTime::Now();
      // Any other value would mean a mix of two providers. A failed assertion leaves just this
      // lambda, not the test.
      ASSERT_TRUE(now == DateTime(2024, 1, 1) || now == DateTime(2025, 1, 1));
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // Alternates between the two years the reader accepts, starting with 2025.
    DateTime::SetNowProvider([i] { return DateTime(i % 2 ? 2024 : 2025, 1, 1); });
  }
  stop = true;
  // Joined before the provider is reset, since the system time would fail the reader's check, and
  // before stop goes out of scope.
  reader.join();
  DateTime::ResetNowProvider();
}

}  // namespace
}  // namespace sudoku
