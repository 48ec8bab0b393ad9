#pragma once
// What the day picture and its read-outs compute from the day's tables: the vertical scale,
// the springs/neaps lag, the row of a time and the rate of rise or fall.

#include <optional>
#include <vector>

#include "engine/tables.h"

namespace engine {

// Lowest heights lowered to a whole metre: four bands from -1 to -4 m, then the whole metre
// below; 0 and any height above it pass through unchanged (and so, from the bands' gaps, do
// heights a hair below 0 or a whole metre).
double LowerToWholeMetre(double lowest);

// The highest height of `drawn` and the lowest of `day` over rows 1 to curvePoints - 1, both
// starting from 0; heights that are not finite are passed over.
struct HeightRange {
    double Highest = 0, Lowest = 0;
};
HeightRange DayHeightRange(const CurveTable& drawn, const CurveTable& day, int curvePoints);

// Columns 1 and 2 of rows 1 to 500 of the day copied into the output curve.
void FillOutputCurve(const CurveTable& day, CurveTable& output);

struct CurveScale {
    double Top = 0;     // Int(highest) + 1
    double Bottom = 0;  // the lowest height after the bands
};
// The curve view's scale: highest of `drawn` and lowest of `day` over rows 1 to
// curvePoints - 1, both starting from 0; heights that are not finite are passed over.
CurveScale TideCurveScale(const CurveTable& drawn, const CurveTable& day, int curvePoints);
// The layers view's scale: the top from the day's highest height, the bottom fixed at -2 m.
CurveScale LayersScale(const CurveTable& day, int curvePoints);

// The heights of the grid's lines, lowest first: every whole metre from -1 m, or from the first
// metre above a lower bottom, up to `top`. When lines a metre apart would stand closer than
// `minSpacing` metres (or more than 100 would be drawn), only the multiples of 2, 5, 10, 20,
// 50 ... metres, so that 0 is always among them.
std::vector<double> GridHeights(double top, double bottom, double minSpacing);

// Rows from the reference S2 high to the first M2 high after it (among the first four M2
// peaks), or nothing when no M2 high qualifies. Peaks are those of the absolute
// contributions over rows 1 to curvePoints - 2.
std::optional<int> SpringNeapRows(const LayerTable& m2, const LayerTable& s2, int curvePoints);

// The clock's moment at a port as its day lists tell it: the wall clock's day and time (the
// port's standard time, an hour later while summer time applies, changing as DayClockOf says),
// and the table the list takes it from. That table is the wall day's own, except in the first
// hour of the day the clock goes back, which starts before its table: the day before's, at
// 24:00 to 25:00 of its clock.
struct ClockMoment {
    double Date = 0;               // the wall clock's date, a whole date value
    int WallMinutes = 0;           // the wall clock's time, whole minutes from 00:00, 0 to 1439
    bool InRepeatedHour = false;   // in the hour the clock shows twice, before it goes back
    double TableDate = 0;          // the day whose table holds the moment
    int TableMinutes = 0;          // the time on that table from its midnight, 0 to 1499
    bool TableSummerTime = false;  // that table's times are adjusted for summer time
    bool operator==(const ClockMoment&) const = default;
};

// The clock's moment of a UTC instant at a port whose standard time is UTC less zoneHours, with
// summer time when applySummerTime is set. Seconds are dropped, as a clock's "hh:mm" drops them.
ClockMoment ClockMomentOf(double utcInstant, int zoneHours, bool applySummerTime);

// The time of day of a UTC instant on the table of a day whose times are (summerTime) or are
// not adjusted for summer time, in whole minutes from midnight: the port's standard time, an
// hour later when summerTime is set, whatever the day.
int TableClockMinutes(double utcInstant, int zoneHours, bool summerTime);

// The row of a 10-minute table that holds time T: CInt(T / (1/6)) + 1.
int RowOfTime(double T);

struct RiseFall {
    int Row = 1, Next = 1, Previous = 1;  // the rows read
    bool Rising = true;                   // a level step counts as rising
    bool HasRate = false;                 // false when the two rows have the same time
    double Rate = 0;                      // metres per hour, not signed
};
// Direction and rate at time T (clamped to 0..lastHour): the direction from rows Row and Row + 1,
// the rate from the heights of rows Row - 1 and Row + 2 (fewer rows at the ends of the day). A
// table of summer time holds rows to 25:10, so that its hour after 24:00 can be read.
RiseFall RiseFallAt(const CurveTable& curve, int curvePoints, double T, double lastHour = 24);

}  // namespace engine
