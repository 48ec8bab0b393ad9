#include "engine/dayview.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/calendar.h"
#include "engine/dayclock.h"
#include "engine/numtext.h"

namespace engine {

double LowerToWholeMetre(double lowest) {
    if (lowest >= -1 && lowest <= -0.0000001) return -1;
    if (lowest >= -2 && lowest <= -1.00000001) return -2;
    if (lowest >= -3 && lowest <= -2.0000001) return -3;
    if (lowest >= -4 && lowest <= -3.0000001) return -4;
    if (lowest < -4) return std::floor(lowest);
    return lowest;
}

HeightRange DayHeightRange(const CurveTable& drawn, const CurveTable& day, int curvePoints) {
    HeightRange range;
    for (int r = 1; r <= curvePoints - 1; ++r) {
        if (std::isfinite(drawn(2, r)) && drawn(2, r) > range.Highest) range.Highest = drawn(2, r);
        if (std::isfinite(day(2, r)) && day(2, r) < range.Lowest) range.Lowest = day(2, r);
    }
    return range;
}

void FillOutputCurve(const CurveTable& day, CurveTable& output) {
    for (int r = 1; r <= 500; ++r) {
        output(1, r) = day(1, r);
        output(2, r) = day(2, r);
    }
}

CurveScale TideCurveScale(const CurveTable& drawn, const CurveTable& day, int curvePoints) {
    const HeightRange range = DayHeightRange(drawn, day, curvePoints);
    return {Int(range.Highest) + 1, LowerToWholeMetre(range.Lowest)};
}

CurveScale LayersScale(const CurveTable& day, int curvePoints) {
    return {Int(DayHeightRange(day, day, curvePoints).Highest) + 1, -2};
}

std::vector<double> GridHeights(double top, double bottom, double minSpacing) {
    constexpr double kMostLines = 100;
    const double lowest = std::min(-1.0, std::floor(std::min(bottom, top)) + 1);
    const double span = top - lowest;
    double step = 1;
    for (double decade = 1; step < minSpacing || span / step > kMostLines; decade *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            step = m * decade;
            if (step >= minSpacing && span / step <= kMostLines) break;
        }
    }
    // Whole multiples of the step, counted rather than summed so that each stays exact (and
    // + 0.0 makes a -0 from ceil a plain 0).
    std::vector<double> heights;
    for (double k = std::ceil(lowest / step); k * step <= top; ++k) heights.push_back(k * step + 0.0);
    return heights;
}

namespace {
// Rows before each peak of |contribution|, entries 1 to 10 (0 where none was found).
std::array<int, 12> peakRows(const LayerTable& layer, int curvePoints) {
    std::array<int, 12> list{};
    int count = 0;
    for (int r = 1; r <= curvePoints - 2 && count < 10; ++r) {
        double a = std::fabs(layer(2, r)), b = std::fabs(layer(2, r + 1)), c = std::fabs(layer(2, r + 2));
        if (a <= b && b > c) list[static_cast<size_t>(++count)] = r;
    }
    return list;
}
}  // namespace

std::optional<int> SpringNeapRows(const LayerTable& m2, const LayerTable& s2, int curvePoints) {
    auto sPeaks = peakRows(s2, curvePoints);
    auto mPeaks = peakRows(m2, curvePoints);
    // The reference S2 high: the first listed peak when it is a high, else the second.
    int s = s2(2, sPeaks[1]) > s2(2, sPeaks[2]) ? sPeaks[1] : sPeaks[2];
    for (size_t j = 1; j <= 4; ++j) {
        if (mPeaks[j] > s && m2(2, mPeaks[j]) > m2(2, mPeaks[j + 1])) return mPeaks[j] - s;
    }
    return std::nullopt;
}

namespace {
constexpr long long kMinutesPerDay = 1440;

long long floorDiv(long long a, long long b) { return a / b - (a % b < 0 ? 1 : 0); }

// Whole minutes of the port's standard time since the epoch of date values. Whole
// milliseconds first, so that a time stored as a fraction of a day reads as its minute.
long long standardMinute(double utcInstant, int zoneHours) {
    const double day = std::floor(utcInstant);
    const long long ms = std::llround((utcInstant - day) * 86400000.0);
    return static_cast<long long>(day) * kMinutesPerDay + floorDiv(ms, 60000) - 60LL * zoneHours;
}

struct DayMinute {
    double Date = 0;
    int Minutes = 0;
};

DayMinute dayMinuteOf(long long minute) {
    const long long day = floorDiv(minute, kMinutesPerDay);
    return {static_cast<double>(day), static_cast<int>(minute - day * kMinutesPerDay)};
}

// Minutes from the midnight of a day's table to the standard minute given.
int tableMinutes(long long standard, double date, bool summerTime) {
    return static_cast<int>(standard + (summerTime ? 60 : 0) - static_cast<long long>(date) * kMinutesPerDay);
}
}  // namespace

ClockMoment ClockMomentOf(double utcInstant, int zoneHours, bool applySummerTime) {
    const long long standard = standardMinute(utcInstant, zoneHours);
    // The wall clock is the standard day's own from its change on, the day before's until then.
    const DayMinute own = dayMinuteOf(standard);
    const DayClock ownClock = DayClockOf(own.Date, zoneHours, applySummerTime);
    const bool wallSummer =
        own.Minutes >= ownClock.ChangeHour * 60 ? ownClock.EndsOnSummerTime : ownClock.StartsOnSummerTime;
    const DayMinute wall = dayMinuteOf(standard + (wallSummer ? 60 : 0));

    ClockMoment m;
    m.Date = wall.Date;
    m.WallMinutes = wall.Minutes;
    const DayClock clock = DayClockOf(wall.Date, zoneHours, applySummerTime);
    const int onWallDay = tableMinutes(standard, wall.Date, clock.EndsOnSummerTime);
    m.InRepeatedHour = clock.InRepeatedHour(onWallDay / 60.0);
    m.TableDate = onWallDay < 0 ? wall.Date - 1 : wall.Date;
    m.TableSummerTime = onWallDay < 0 ? clock.StartsOnSummerTime : clock.EndsOnSummerTime;
    m.TableMinutes = tableMinutes(standard, m.TableDate, m.TableSummerTime);
    return m;
}

int TableClockMinutes(double utcInstant, int zoneHours, bool summerTime) {
    return dayMinuteOf(standardMinute(utcInstant, zoneHours) + (summerTime ? 60 : 0)).Minutes;
}

int RowOfTime(double T) { return CInt(T / (1.0 / 6.0)) + 1; }

RiseFall RiseFallAt(const CurveTable& curve, int curvePoints, double T, double lastHour) {
    RiseFall r;
    T = std::clamp(T, 0.0, lastHour);
    r.Row = RowOfTime(T);
    r.Next = r.Row < curvePoints - 2 ? r.Row + 2 : r.Row;
    r.Previous = r.Row > 2 ? r.Row - 1 : r.Row;
    r.Rising = curve(2, r.Row) - curve(2, r.Row + 1) <= 0;
    double timeStep = std::fabs(curve(1, r.Previous) - curve(1, r.Next));
    if (timeStep != 0) {
        r.HasRate = true;
        r.Rate = std::fabs(curve(2, r.Previous) - curve(2, r.Next)) / timeStep;
    }
    return r;
}

}  // namespace engine
