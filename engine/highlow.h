#pragma once
// High and low waters of a computed curve, the day's range and the day list.

#include <array>
#include <cstdint>
#include <string>

#include "engine/state.h"

namespace engine {

// The high and low waters of a displayed day.
struct HighLowWaters {
    EventTable Events;            // (1, k) time, (2, k) height of the day's tides, k = 1 to Count
    std::array<bool, 16> High{};  // (k): tide k is a high water
    int16_t Count = 0;            // at most 15
    double Range = 0;             // highest less lowest height of rows 1 to 145
};

// The strict turning points of a series at equal steps (a flat top or bottom of equal heights is
// none) whose times lie from From up to To, with 1e-6 h of slack for summed steps.
TurningPoints SeriesTurningPoints(const TimeHeightSeries& Series, double From, double To);

// A day's tides, one curve deciding each midnight, the earlier day's: first the turning points
// that the day before's curve finds from 24:00 to 25:00 of its clock (Earlier, times on that
// clock), 24 h earlier; then the day's own from 00:00 to 24:00 (Own), leaving out each one that
// is the same tide as one of Earlier before 25:00. The same tide is of the same kind and at most
// 30 minutes away, matched one to one, the nearest pairs first, so that the second of two high
// waters is never taken for the first. Earlier's points before 23:30 and Own's outside the day
// are not used.
TurningPoints TidesOfDay(const TurningPoints& Earlier, const TurningPoints& Own);

// The day's tides of a displayed day's curve: its own turning points on rows 1 to 144 (00:00 to
// 23:50), row 1 against HeightBefore, the height 10 minutes before (not a number: none there),
// by TidesOfDay with Earlier; and the day's range. A curve whose heights are not all finite
// (a day that could not be computed) has no tides and a range of 0.
HighLowWaters DayHighLowWaters(const CurveTable& Curve, double HeightBefore, const TurningPoints& Earlier);

// DayHighLowWaters of DayCurve, DayHeightBefore and EarlierDayTurns into DayEvents, DayRange and
// EventCount. Points is set to 146. A day that could not be computed leaves DayEvents as it was.
void FindHighLowWaters(int& Points, int16_t& Count);
// The same on the adjustment sites' curves; Points is lowered by one. No range is kept.
void FindHighLowWatersIntermediate(int& Points, int16_t& Count);
void FindHighLowWatersPort1(int& Points, int16_t& Count);
void FindHighLowWatersPort2(int& Points, int16_t& Count);

// Writes DayEventText, DayText and DayTextCount from DayEvents, DayRange, PortName and the
// date, and returns the caption of the day list.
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
