/*
 * Turns the local date into a day count, unless a test has fixed the day.
 */
#include "engine/core/LocalDate.h"

#include <ctime>

namespace zk {
namespace {

std::optional<int64_t> fixedDay;

// Days from 1970-01-01 to y-m-d of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here, so a leap day falls last: 1970-01-01 becomes year 1969 with era 4,
  // yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int64_t LocalDayNumber() {
  if (fixedDay) return *fixedDay;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday));
}

void SetLocalDayForTests(std::optional<int64_t> day) { fixedDay = day; }

}  // namespace zk
