#pragma once
// One day of a port's tides from its inputs: the 10-minute curve with its layers and mean level,
// and the day's high and low waters, as the main window's day view shows them.

#include <optional>

#include "engine/highlow.h"
#include "engine/recordfile.h"
#include "engine/state.h"

namespace engine {

struct TideDay {
    DayClock Clock;        // its table on summer time when Clock.EndsOnSummerTime, its list on Clock
    int Rows = 0;          // 149, or 152 in summer time
    CurveTable Curve;      // rows 1 to Rows: (1, r) (r - 1) / 6 h on the day's clock, (2, r) height
    LayerSet Layers;       // M2, S2, K1, O1, F4, F6, Z0 over the same rows
    double MeanLevel = 0;  // Z0 with the month's correction
    HighLowWaters Waters;
    TurningPoints Late;  // from 23:30 to 25:00, for the next day's tides (LateTurnsOf)
};

// The day of Date (a date value) of a port record as the day view shows it: with
// ApplySummerTime its table on summer time when IsSummerTime holds for the day, the rows from
// 23:00 of the day before (00:00 on the summer clock), and its list on the wall clock of the port's
// zone (DayClockOf), so that on the days the clock changes it runs from the day before's clock
// to its own; ChartedDepth, when given, is added to every height. Rows and layers past Rows are
// 0. The day's tides take Earlier as the day before's late turning points on its own clock (the
// Late of that day), computed here when not given. A year outside 1000 to 3000 is refused: the
// day then holds 149 rows with their times and heights that are not a number, and no high or
// low waters. CalcDayTide with FindHighLowWaters give the same for the displayed day, in the
// shared state.
FileResult ComputeTideDay(const PortRecord& Record, double Date, bool ApplySummerTime,
                          std::optional<double> ChartedDepth, TideDay& Day,
                          const TurningPoints* Earlier = nullptr);

}  // namespace engine
