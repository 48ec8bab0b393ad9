/*
 * Computes one day of a port's tides into a TideDay. The day's clock comes first, because whether
 * the day ends on summer time sets both the row count and the table's summer offset. DayTideTable
 * then fills the curve, the layers and the mean level. The high and low waters come from those
 * rows together with the day before's late turning points, which the caller gives or this code
 * computes.
 */
#include "engine/tideday.h"

#include <limits>

#include "engine/calendar.h"
#include "engine/curve.h"
#include "engine/dates.h"

namespace engine {

namespace {

constexpr int kRows = 149, kSummerRows = 152;
constexpr double kNoHeight = std::numeric_limits<double>::quiet_NaN();

}  // namespace

FileResult ComputeTideDay(const PortRecord& Record, double Date, bool ApplySummerTime,
                          std::optional<double> ChartedDepth, TideDay& Day, const TurningPoints* Earlier) {
    Day.Clock = DayClockOf(Date, ZoneHours(Record.ZoneLetter), ApplySummerTime);
    const bool SummerTime = Day.Clock.EndsOnSummerTime;
    Day.Curve.clear();
    for (auto& l : Day.Layers) l.clear();
    Day.Waters = {};
    Day.Late.clear();
    auto& L = Day.Layers;
    const std::array<LayerTable*, 7> layers = {&L[0], &L[1], &L[2], &L[3], &L[4], &L[5], &L[6]};
    TimeHeightSeries rows;
    const FileResult r = DayTideTable(Record, DateYear(Date), DateMonth(Date), DayOfYear(Date), SummerTime,
                                      ChartedDepth.value_or(0), ChartedDepth.has_value(), Day.Curve, layers,
                                      Day.MeanLevel, &rows);
    // On failure the day is marked uncomputable over 149 rows, with its clock reset and its mean
    // level NaN, and the error is returned.
    if (!r.ok()) {
        FillUncomputable(Day.Curve, layers, kRows);
        Day.Clock = {};
        Day.Rows = kRows;
        Day.MeanLevel = kNoHeight;
        return r;
    }
    // A summer-time table holds three more rows, 152 instead of 149.
    Day.Rows = SummerTime ? kSummerRows : kRows;
    TurningPoints before;
    // A day before in a year the engine does not compute has no tides for this day.
    if (!Earlier)
        (void)LateTurningPoints(Record, Date - 1, Day.Clock.StartsOnSummerTime, ChartedDepth, before);
    Day.Waters = DayHighLowWaters(Day.Curve, RowsBeforeDay(rows), Earlier ? *Earlier : before, Day.Clock);
    Day.Late = LateTurnsOf(rows);
    return {};
}

}  // namespace engine
