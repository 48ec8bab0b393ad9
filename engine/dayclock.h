#pragma once
// The clock a day's tides are told in when summer time applies. A day's table is on one clock
// all day, that of its date; the clock on the wall changes at 01:00 UTC on the last Sundays of
// March and October, so that those two days have 23 and 25 hours.

namespace engine {

// At a day's 00:00 the wall clock is the one the day before's table ends on, at its 24:00 the
// day's own table's. Times are hours on the day's table clock: the port's standard time from
// the day's midnight, one hour later when the table is on summer time.
struct DayClock {
    bool StartsOnSummerTime = false;
    bool EndsOnSummerTime = false;  // the day's table is on summer time
    int ChangeHour = 1;             // the change in the port's standard time, hours from midnight

    bool Changes() const { return StartsOnSummerTime != EndsOnSummerTime; }
    // The table time of the wall's 00:00: 1 when the clock goes forward (the table's first hour
    // is the day before's), -1 when it goes back (the day starts an hour before its table), 0 on
    // other days.
    double FirstHour() const;
    // The time the wall clock shows at table time T.
    double WallTime(double T) const;
    // Whether table time T lies in the hour the clock shows twice, before it goes back.
    bool InRepeatedHour(double T) const;
    // The wall clock's time when it changes, before the change: 01:00 forward and 02:00 back at a
    // UTC port, an hour later at UTC+1.
    double ChangeWallTime() const;
    bool operator==(const DayClock&) const = default;
};

// The clock of the day of Date (a date value) at a port whose standard time is UTC less
// zoneHours: each end on summer time when applySummerTime is set and IsSummerTime holds for
// the day it belongs to. The change at 01:00 UTC is kept within the day (00:00 to 23:00 of
// standard time), so that a port far west of Greenwich changes at its Sunday's first moment.
DayClock DayClockOf(double Date, int zoneHours, bool applySummerTime);

// A clock that does not change within the day.
DayClock SteadyClock(bool summerTime);

}  // namespace engine
