/*
 * Computes a month of high and low waters day by day and turns them into the month list's texts
 * and lines. ComputeMonthTides reuses one TideDay and hands each day the day before's Late turning
 * points, so only day 1 computes its day before itself. MonthTideTexts formats each day, and
 * MonthTideLines flattens those texts into the list's lines.
 */
#include "engine/tidemonth.h"

#include <memory>

#include "engine/astro.h"
#include "engine/calendar.h"
#include "engine/curve.h"
#include "engine/dates.h"
#include "engine/numtext.h"
#include "engine/tideday.h"
#include "engine/timetext.h"

namespace engine {

FileResult ComputeMonthTides(const PortRecord& Record, int Year, int Month, bool ApplySummerTime,
                             std::optional<double> ChartedDepth, MonthTides& Tides) {
    // Resetting first means a refused year or a failed day leaves the year and month set but no
    // days.
    Tides = {Year, Month, {}};
    if (!YearIsComputable(Year)) return YearRefused(Year);
    const double first = DateSerial(Year, Month, 1);
    const int days = DaysInMonth(Year, Month);
    Tides.Days.reserve(static_cast<size_t>(days));
    // Allocated once and overwritten each day; only its Clock, Waters and Late are kept.
    const auto day = std::make_unique<TideDay>();
    TurningPoints before;
    for (int n = 1; n <= days; ++n) {
        const double date = first + (n - 1);
        // The day before's late turning points, on the clock it ends on, the one this day starts on.
        if (FileResult r =
                ComputeTideDay(Record, date, ApplySummerTime, ChartedDepth, *day, n > 1 ? &before : nullptr);
            !r.ok()) {
            Tides.Days.clear();
            return r;
        }
        Tides.Days.push_back({date, day->Clock.EndsOnSummerTime, day->Waters});
        before = day->Late;
    }
    return {};
}

std::vector<MonthDayTexts> MonthTideTexts(const MonthTides& Tides) {
    const std::string abbrev = MonthAbbrev(Tides.Year, Tides.Month);
    std::vector<MonthDayTexts> texts;
    for (size_t i = 0; i < Tides.Days.size(); ++i) {
        const MonthDayTides& d = Tides.Days[i];
        MonthDayTexts t;
        // The day number comes from the position in Days, so index 4 gives "5 Jul".
        t.Day = std::to_string(i + 1) + " " + abbrev;
        t.Weekday = "(" + FormatDate(d.Date, "ddd") + ")";
        for (int k = 1; k <= d.Waters.Count; ++k)
            t.Tides.emplace_back(
                LTrim(TideTimeText(d.Waters.Events(1, k), d.Waters.InRepeatedHour[static_cast<size_t>(k)])),
                Format(d.Waters.Events(2, k), "0.00"));
        texts.push_back(std::move(t));
    }
    return texts;
}

std::vector<std::string> MonthTideLines(const std::vector<MonthDayTexts>& Days) {
    std::vector<std::string> lines;
    for (const MonthDayTexts& day : Days) {
        lines.push_back("  ");
        lines.push_back(day.Day + " " + day.Weekday);
        for (const auto& [time, height] : day.Tides) lines.push_back(time + "   " + height);
    }
    return lines;
}

}  // namespace engine
