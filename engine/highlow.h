#pragma once
// High and low waters of a computed curve, the day's range and the day list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/state.h"

namespace engine {

// The high and low waters of a displayed day, at the times the wall clock shows.
struct HighLowWaters {
    EventTable Events;            // (1, k) time, (2, k) height of the day's tides, k = 1 to Count
    std::array<bool, 16> High{};  // (k): tide k is a high water
    // (k): tide k is before the clock goes back, in the hour it repeats
    std::array<bool, 16> InRepeatedHour{};
    int16_t Count = 0;  // at most 15
    double Range = 0;   // highest less lowest height of rows 1 to 145
};

// The strict turning points of a series at equal steps (a flat top or bottom of equal heights is
// none) whose times lie from From up to To, with 1e-6 h of slack for summed steps.
TurningPoints SeriesTurningPoints(const TimeHeightSeries& Series, double From, double To);

// A day's tides, one curve deciding each midnight, the earlier day's: first the turning points
// that the day before's curve finds from 24:00 to 25:00 of its clock (Earlier, times on that
// clock); then the day's own (Own, times on its table's clock) over the whole day the wall clock
// shows, leaving out each one that is the same tide as one of Earlier before 25:00. The same tide
// is of the same kind and at most 30 minutes away in real time, matched one to one, the nearest
// pairs first, so that the second of two high waters is never taken for the first. The tides
// come in time order at the times the wall clock shows (Clock), those in the hour it repeats
// marked. Earlier's points before 23:30 and Own's outside the day are not used.
TurningPoints TidesOfDay(const TurningPoints& Earlier, const TurningPoints& Own,
                         const DayClock& Clock = SteadyClock(false));

// The day's tides of a displayed day's curve: its own turning points on the rows of its wall
// day, those before its 00:00 from RowsBefore (the rows 70 to 10 minutes before it; without them
// none is found before 00:10), by TidesOfDay with Earlier and Clock; and the day's range. A curve
// whose heights are not all finite (a day that could not be computed) has no tides and a range
// of 0.
HighLowWaters DayHighLowWaters(const CurveTable& Curve, const TimeHeightSeries& RowsBefore,
                               const TurningPoints& Earlier, const DayClock& Clock);

// "03:10", and "01:30 S" for a time before the clock goes back in the hour it repeats.
std::string TideTimeText(double Hours, bool InRepeatedHour);
// "Clocks go forward 1 hour at 01:00", "Clocks go back 1 hour at 02:00" on the wall clock's
// time, in its three parts ("Clocks go", "back 1 hour", "at 02:00") for a narrow column; none on
// a day the clock does not change.
std::vector<std::string> ClockChangeParts(const DayClock& Clock);
// The parts as one line; "" on a day the clock does not change.
std::string ClockChangeLine(const DayClock& Clock);

// DayHighLowWaters of DayCurve, DayRowsBefore, EarlierDayTurns and DayListClock into DayEvents,
// DayEventRepeated, DayRange and EventCount. Points is set to 146. A day that could not be
// computed leaves DayEvents as it was.
void FindHighLowWaters(int& Points, int16_t& Count);
// The same on the adjustment sites' curves; Points is lowered by one. No range is kept.
void FindHighLowWatersIntermediate(int& Points, int16_t& Count);
void FindHighLowWatersPort1(int& Points, int16_t& Count);
void FindHighLowWatersPort2(int& Points, int16_t& Count);

// Writes DayEventText, DayText and DayTextCount from DayEvents, DayEventRepeated, DayRange,
// PortName and the date, and returns the caption of the day list; on a day the clock changes
// both end with the line that says when (ClockChangeLine of DayListClock).
std::string ShowDayTides(int Count);

// The high waters of the second day of a one-minute series from its 00:00 to 25:00 (times less
// 24), those HighWatersOfDay takes, and the range of its turning points from 24 h on, high
// waters before 48 h; a range of 0 and no high waters when the series has no turning point or a
// height that is not finite. The series ends with a spare pair, which is never a neighbour.
TimeHeightSeries DayRangeAndHighWaters(const TimeHeightSeries& Series, double& Range);

// The high waters a day lists of those DayRangeAndHighWaters gives for it (Own) and for the day
// before (Earlier), by TidesOfDay.
TimeHeightSeries HighWatersOfDay(const TimeHeightSeries& Earlier, const TimeHeightSeries& Own);

}  // namespace engine
