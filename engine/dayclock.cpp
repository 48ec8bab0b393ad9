#include "engine/dayclock.h"

#include <algorithm>

#include "engine/calendar.h"

namespace engine {

namespace {
int hours(bool summer) { return summer ? 1 : 0; }
// Table times are sums of 10-minute steps, a hair off the whole hour they mean.
constexpr double kSlack = 0.000001;
}  // namespace

double DayClock::FirstHour() const { return hours(EndsOnSummerTime) - hours(StartsOnSummerTime); }

double DayClock::WallTime(double T) const {
    // Up to the change the clock is the day before's: the table time less the table's hour,
    // plus the day before's.
    const bool beforeChange = T + kSlack < ChangeHour + hours(EndsOnSummerTime);
    return beforeChange ? T - FirstHour() : T;
}

bool DayClock::InRepeatedHour(double T) const {
    return StartsOnSummerTime && !EndsOnSummerTime && T + kSlack >= ChangeHour - 1 && T + kSlack < ChangeHour;
}

double DayClock::ChangeWallTime() const { return ChangeHour + hours(StartsOnSummerTime); }

DayClock DayClockOf(double Date, int zoneHours, bool applySummerTime) {
    DayClock c;
    c.StartsOnSummerTime = applySummerTime && IsSummerTime(Date - 1);
    c.EndsOnSummerTime = applySummerTime && IsSummerTime(Date);
    c.ChangeHour = std::clamp(1 - zoneHours, 0, 23);
    return c;
}

DayClock SteadyClock(bool summerTime) { return {summerTime, summerTime, 1}; }

}  // namespace engine
