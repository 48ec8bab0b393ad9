#include "engine/highlow.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/calendar.h"
#include "engine/folders.h"
#include "engine/numtext.h"
#include "engine/timetext.h"

namespace engine {

namespace {

constexpr int kMaxEvents = 15;               // rows of the event table
constexpr double kLateEventHours = 24.0844;  // a site's last event after this is the next day's
constexpr int kMainCurvePoints = 147;
constexpr int kMidnightRow = 145;  // 24:00 of the displayed day's rows

// Summed steps fall a hair short of whole hours: a turning point on the 24 h step of a
// one-minute series is at 24 h.
constexpr double kSlack = 0.000001;
constexpr double kDay = 24;
// The day before's turning points that may be the same tide as one of the day's own, and those
// it lists for the day, on its clock.
constexpr double kEarlierFrom = 23.5, kEarlierLast = 25;
constexpr double kSameTide = 0.5;  // hours

enum class Turn { None, Low, High };

// Strict on both sides, so a flat top or bottom of equal heights is no turning point.
Turn turnAt(double before, double at, double after) {
    if (before > at && at < after) return Turn::Low;
    if (before < at && at > after) return Turn::High;
    return Turn::None;
}

// Whether rows 1 to Points of a curve all hold heights: a day that could not be computed holds
// NaN, and has no events and no range.
bool allFinite(const CurveTable& curve, int Points) {
    for (int r = 1; r <= Points; ++r)
        if (!std::isfinite(curve(2, r))) return false;
    return true;
}

// Turning points of rows 2 to Points - 1 of curve into rows 1.. of ev, at most 15; returns
// how many. Rows after them are left alone.
int16_t findTurns(const CurveTable& curve, int Points, EventTable& ev) {
    int16_t found = 0;
    for (int r = 1; r <= Points - 2 && found < kMaxEvents; ++r) {
        if (turnAt(curve(2, r), curve(2, r + 1), curve(2, r + 2)) == Turn::None) continue;
        ++found;
        ev(1, found) = curve(1, r + 1);
        ev(2, found) = curve(2, r + 1);
    }
    return found;
}

// The events counted of those found: a last one after 24.0844 h is dropped (only the last one
// is looked at).
int16_t keptOf(const EventTable& ev, int16_t found) {
    return found > 0 && ev(1, found) > kLateEventHours ? static_cast<int16_t>(found - 1) : found;
}

// Turning points of rows 2 to Points - 1 of curve into DayEvents, as the day's are counted.
int16_t searchCurve(const CurveTable& curve, int Points) {
    auto& ev = State().DayEvents;
    return keptOf(ev, findTurns(curve, Points, ev));
}

void searchSite(const CurveTable& curve, int& Points, int16_t& Count) {
    Points = Points - 1;
    Count = allFinite(curve, Points) ? searchCurve(curve, Points) : 0;
}

}  // namespace

TurningPoints SeriesTurningPoints(const TimeHeightSeries& Series, double From, double To) {
    TurningPoints turns;
    for (size_t i = 1; i + 1 < Series.size(); ++i) {
        const double t = Series[i].Time + kSlack;
        if (t < From || t >= To) continue;
        const Turn turn = turnAt(Series[i - 1].Height, Series[i].Height, Series[i + 1].Height);
        if (turn != Turn::None) turns.push_back({Series[i].Time, Series[i].Height, turn == Turn::High});
    }
    return turns;
}

TurningPoints TidesOfDay(const TurningPoints& Earlier, const TurningPoints& Own, const DayClock& Clock) {
    auto within = [](double t, double from, double to) { return t + kSlack >= from && t + kSlack < to; };
    // Both on the day's table clock, which runs on in real time from the day before's 24:00
    // (FirstHour) to its own 24:00.
    const double first = Clock.FirstHour();
    TurningPoints before, own;
    for (const TurningPoint& p : Earlier)
        if (within(p.Time, kEarlierFrom, kEarlierLast))
            before.push_back({p.Time - kDay + first, p.Height, p.High});
    for (const TurningPoint& q : Own)
        if (within(q.Time, first, kDay)) own.push_back(q);

    // Same-kind pairs at most 30 minutes apart, the nearest first; each point in one pair at most.
    std::vector<bool> beforePaired(before.size()), ownPaired(own.size());
    for (;;) {
        size_t bestBefore = before.size(), bestOwn = own.size();
        double nearest = kSameTide + kSlack;
        for (size_t i = 0; i < before.size(); ++i) {
            if (beforePaired[i]) continue;
            for (size_t j = 0; j < own.size() && own[j].Time <= before[i].Time + nearest; ++j) {
                const double apart = std::fabs(own[j].Time - before[i].Time);
                if (ownPaired[j] || own[j].High != before[i].High || apart > nearest) continue;
                nearest = apart;
                bestBefore = i;
                bestOwn = j;
            }
        }
        if (bestBefore == before.size()) break;
        beforePaired[bestBefore] = true;
        ownPaired[bestOwn] = true;
    }

    TurningPoints tides;
    for (const TurningPoint& p : before)
        if (p.Time + kSlack >= first) tides.push_back(p);
    for (size_t j = 0; j < own.size(); ++j)
        if (!ownPaired[j]) tides.push_back(own[j]);
    // In time order; the few from the day before come first, the day's own are in order.
    for (size_t i = 1; i < tides.size(); ++i)
        for (size_t j = i; j > 0 && tides[j].Time < tides[j - 1].Time; --j) std::swap(tides[j], tides[j - 1]);
    for (TurningPoint& t : tides) {
        t.InRepeatedHour = Clock.InRepeatedHour(t.Time);
        t.Time = Clock.WallTime(t.Time);
    }
    return tides;
}

HighLowWaters DayHighLowWaters(const CurveTable& Curve, const TimeHeightSeries& RowsBefore,
                               const TurningPoints& Earlier, const DayClock& Clock) {
    constexpr int points = kMainCurvePoints - 1;
    HighLowWaters w;
    if (!allFinite(Curve, points)) return w;
    TimeHeightSeries rows = RowsBefore;
    rows.reserve(RowsBefore.size() + kMidnightRow);
    for (int r = 1; r <= kMidnightRow; ++r) rows.push_back({Curve(1, r), Curve(2, r)});
    const TurningPoints tides =
        TidesOfDay(Earlier, SeriesTurningPoints(rows, Clock.FirstHour(), kDay), Clock);
    for (const TurningPoint& t : tides) {
        if (w.Count == kMaxEvents) break;
        ++w.Count;
        const auto k = static_cast<size_t>(w.Count);
        w.Events(1, w.Count) = t.Time;
        w.Events(2, w.Count) = t.Height;
        w.High[k] = t.High;
        w.InRepeatedHour[k] = t.InRepeatedHour;
    }
    double highest = -9999, lowest = 9999;
    for (int j = 1; j <= kMidnightRow; ++j) {
        const double h = Curve(2, j);
        if (h > highest) highest = h;
        if (h < lowest) lowest = h;
    }
    w.Range = highest - lowest;
    return w;
}

std::string TideTimeText(double Hours, bool InRepeatedHour) {
    return HoursToHHMM(Hours) + (InRepeatedHour ? " S" : "");
}

std::vector<std::string> ClockChangeParts(const DayClock& Clock) {
    if (!Clock.Changes()) return {};
    return {"Clocks go", std::string(Clock.StartsOnSummerTime ? "back" : "forward") + " 1 hour",
            "at " + HoursToHHMM(Clock.ChangeWallTime())};
}

std::string ClockChangeLine(const DayClock& Clock) {
    std::string line;
    for (const std::string& part : ClockChangeParts(Clock)) line += (line.empty() ? "" : " ") + part;
    return line;
}

void FindHighLowWaters(int& Points, int16_t& Count) {
    auto& s = State();
    Points = kMainCurvePoints - 1;
    const HighLowWaters w = DayHighLowWaters(s.DayCurve, s.DayRowsBefore, s.EarlierDayTurns, s.DayListClock);
    for (int k = 1; k <= w.Count; ++k) {
        s.DayEvents(1, k) = w.Events(1, k);
        s.DayEvents(2, k) = w.Events(2, k);
        s.DayEventRepeated[static_cast<size_t>(k)] = w.InRepeatedHour[static_cast<size_t>(k)];
    }
    Count = w.Count;
    s.EventCount = Count;
    s.DayRange = w.Range;
}

void FindHighLowWatersIntermediate(int& Points, int16_t& Count) {
    searchSite(State().AdjCurveMid, Points, Count);
}
void FindHighLowWatersPort1(int& Points, int16_t& Count) { searchSite(State().AdjCurvePort1, Points, Count); }
void FindHighLowWatersPort2(int& Points, int16_t& Count) { searchSite(State().AdjCurvePort2, Points, Count); }

std::string ShowDayTides(int Count) {
    auto& s = State();
    for (int i = 1; i <= 200; ++i) s.DayText[i].clear();
    s.DayText[1] = "Port : " + LineText(s.PortName);
    s.DayText[2] = "Date : " + NumericDate(s.SelectedYear, s.SelectedMonth, s.SelectedDay);
    s.DayText[3] = "";
    for (int k = 1; k <= Count; ++k) {
        s.DayEventText(1, k) = TideTimeText(s.DayEvents(1, k), s.DayEventRepeated[static_cast<size_t>(k)]);
        s.DayEventText(2, k) = Format(s.DayEvents(2, k), "#,#0.0;;;");
    }
    std::string caption = "  Predictions\r\n";
    // A day without heights has no range to show, though DayRange holds 0.
    const bool computed = allFinite(s.DayCurve, kMainCurvePoints - 1);
    caption += "   (Range " + (computed ? Format(s.DayRange, "0.0") + "M" : std::string("n/a")) + ")\r\n\r\n";
    caption += "   Time    Ht.\r\n";
    for (int k = 1; k <= Count; ++k) {
        const std::string& time = s.DayEventText(1, k);
        const std::string& height = s.DayEventText(2, k);
        caption += "   " + time + "   " + height + "\r";
        s.DayText[k + 3] = time + "   " + height;
    }
    int last = Count + 3;
    if (s.DayListClock.Changes()) {
        s.DayText[++last] = ClockChangeLine(s.DayListClock);
        // The list's column is narrow: the line in its three parts.
        for (const std::string& part : ClockChangeParts(s.DayListClock)) caption += "   " + part + "\r";
    }
    s.DayText[last + 1] = "";
    s.DayTextCount = last + 1;
    return caption;
}

TimeHeightSeries DayRangeAndHighWaters(const TimeHeightSeries& Series, double& Range) {
    TimeHeightSeries highs;
    double highest = -9999.0, lowest = 9999.0;
    bool anyTurn = false;
    for (const auto& p : Series)
        if (!std::isfinite(p.Height)) {
            Range = 0;
            return highs;
        }
    auto take = [&](double h) {
        anyTurn = true;
        if (h > highest) highest = h;
        if (h < lowest) lowest = h;
    };
    // The last element is the spare pair, no minute of the tide: the 50-hour point has no
    // neighbour after it and is never a turning point.
    const long upper = static_cast<long>(Series.size()) - 1;
    for (long i = 1; i <= upper - 3; ++i) {
        const auto& mid = Series[static_cast<size_t>(i + 1)];
        const Turn turn = turnAt(Series[static_cast<size_t>(i)].Height, mid.Height,
                                 Series[static_cast<size_t>(i + 2)].Height);
        const double t = mid.Time + kSlack;
        if (turn == Turn::Low && t > kDay) {
            take(mid.Height);
        } else if (turn == Turn::High && t > kDay && t < kDay + kEarlierLast) {
            if (t < 2 * kDay) take(mid.Height);
            highs.push_back({mid.Time - kDay, mid.Height});
        }
    }
    Range = anyTurn ? highest - lowest : 0;
    return highs;
}

TimeHeightSeries HighWatersOfDay(const TimeHeightSeries& Earlier, const TimeHeightSeries& Own) {
    auto turns = [](const TimeHeightSeries& highs) {
        TurningPoints t;
        for (const auto& h : highs) t.push_back({h.Time, h.Height, true});
        return t;
    };
    TimeHeightSeries highs;
    for (const TurningPoint& t : TidesOfDay(turns(Earlier), turns(Own))) highs.push_back({t.Time, t.Height});
    return highs;
}

}  // namespace engine
