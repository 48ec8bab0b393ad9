// Every high and low water once, on its own day: the day lists of a year against the turning
// points of both neighbouring days' curves at one-minute steps in real time, on the days the
// clock changes too, and the yearly high-water export.

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calendar.h"
#include "engine/curve.h"
#include "engine/dates.h"
#include "engine/devtables.h"
#include "engine/highlow.h"
#include "engine/tideday.h"
#include "engine/tidemonth.h"
#include "port_fixture.h"

namespace {

using namespace engine;

constexpr double kTenMinutes = 1.0 / 6;

// A port whose high waters have two tops, in 2026 some of them 40 to 60 minutes apart either side
// of a midnight: M2 with a little diurnal tide, its top dipped by the quarter-diurnal term. The
// values are chosen so that no top of 2026 nearly merges with the next into a pair of turning
// points that a one-minute search sees and a ten-minute one does not.
PortRecord doubleHighWaters() {
    PortRecord r = testing_support::MadeUpPort();
    r.S2Hm = 0;
    r.K1Hm = 0.03f;
    r.O1Hm = 0.015f;
    r.sf4 = 180;
    r.LF4 = 0.116f;
    return r;
}

// A tide on a line of real time: hours of the port's standard time from 00:00 of a year's first
// day.
struct Tide {
    double at = 0, height = 0;
    bool high = false;
};

std::string when(double at, int year) {
    const double day = std::floor(at / 24);
    std::ostringstream out;
    out << FormatDate(DateSerial(year, 1, 1) + day, "yyyy-mm-dd") << " " << at - 24 * day << " h standard";
    return out.str();
}

// The wall clock of a port with summer time on, told from the changes themselves: 01:00 UTC on
// the last Sundays of March and October, changeHour of the port's standard time.
struct WallClock {
    int year = 0;
    bool summerTime = false;
    int changeHour = 1;            // 1 for UTC, 2 for UTC+1
    double forward = 0, back = 0;  // the changes on the line of hours

    WallClock(int y, bool summer, int hour) : year(y), summerTime(summer), changeHour(hour) {
        // The last Sundays, written out so that the calendar routines are not their own reference.
        const int march = y == 2026 ? 29 : 28, october = y == 2026 ? 25 : 31;
        EXPECT_TRUE(y == 2026 || y == 2027);
        const double jan1 = DateSerial(y, 1, 1);
        forward = 24 * (DateSerial(y, 3, march) - jan1) + hour;
        back = 24 * (DateSerial(y, 10, october) - jan1) + hour;
    }
    bool summerAt(double at) const { return summerTime && at >= forward && at < back; }
    double wallOf(double at) const { return at + (summerAt(at) ? 1 : 0); }
    // The moment the wall clock shows 00:00 of the day that starts at `dayStart` standard time.
    double midnight(double dayStart) const { return summerAt(dayStart - 1) ? dayStart - 1 : dayStart; }
};

// Turning points of the day of Date's curve at one-minute steps, in real time, from 1.5 h before
// its standard midnight to 25.5 h after it, without pairs less than 10 minutes apart (wiggles no
// 10-minute search sees).
std::vector<Tide> minuteTurns(const PortRecord& port, double date, double dayStart) {
    TimeHeightSeries series;
    EXPECT_TRUE(
        DayTideMinutes(port, JulianDay(DateDay(date), DateMonth(date), DateYear(date), 0, 0, 0), series)
            .ok());
    std::vector<Tide> turns;
    for (size_t i = 1; i + 2 < series.size(); ++i) {
        const double before = series[i - 1].Height, h = series[i].Height, after = series[i + 1].Height;
        const bool high = before < h && h > after, low = before > h && h < after;
        const double t = series[i].Time - 24;  // the series starts at the midnight of the day before
        if ((high || low) && t > -1.5 && t < 25.5) turns.push_back({dayStart + t, h, high});
    }
    for (bool removed = true; removed;) {
        removed = false;
        for (size_t i = 0; i + 1 < turns.size(); ++i)
            if (turns[i + 1].at - turns[i].at < kTenMinutes) {
                turns.erase(turns.begin() + static_cast<long>(i), turns.begin() + static_cast<long>(i) + 2);
                removed = true;
                break;
            }
    }
    return turns;
}

// The reference tides of the days Dates[1] to Dates[n - 2], day i starting at 24 (i - 1) h of
// standard time: within an hour of each midnight of the wall clock the turning points of both
// neighbouring days' curves, those of the same kind at most 30 minutes apart matched one to one as
// one tide, at the earlier curve's time; elsewhere each day's own. A pair with a point more than
// an hour from midnight is still matched, so that a tide the curves put either side of that hour
// is one tide.
std::vector<Tide> referenceTides(const PortRecord& port, const std::vector<double>& dates,
                                 const WallClock& clock) {
    std::vector<std::vector<Tide>> turns;
    std::vector<double> midnights;  // of each day's start, on the line of hours
    for (size_t i = 0; i < dates.size(); ++i) {
        const double dayStart = 24.0 * (static_cast<double>(i) - 1);
        turns.push_back(minuteTurns(port, dates[i], dayStart));
        midnights.push_back(clock.midnight(dayStart));
    }
    std::vector<Tide> tides;
    std::vector<std::vector<bool>> taken;  // the later day's turning points a midnight took
    for (const auto& t : turns) taken.emplace_back(t.size(), false);
    for (size_t i = 1; i < dates.size(); ++i) {
        const double midnight = midnights[i];
        auto near = [&](const Tide& t, double hours) { return std::fabs(t.at - midnight) < hours; };
        const std::vector<Tide>& a = turns[i - 1];
        const std::vector<Tide>& b = turns[i];
        std::vector<bool> aUsed(a.size()), bUsed(b.size());
        for (;;) {
            double nearest = 0.5 + 1e-9;
            size_t x = a.size(), y = b.size();
            for (size_t j = 0; j < a.size(); ++j)
                for (size_t k = 0; k < b.size(); ++k)
                    if (!aUsed[j] && !bUsed[k] && near(a[j], 1.5) && near(b[k], 1.5) &&
                        a[j].high == b[k].high && std::fabs(a[j].at - b[k].at) < nearest) {
                        nearest = std::fabs(a[j].at - b[k].at);
                        x = j;
                        y = k;
                    }
            if (x == a.size()) break;
            aUsed[x] = bUsed[y] = true;
            // Beyond the hour before, the pair is the earlier day's own tide; beyond the hour
            // after, the later day's.
            if (near(a[x], 1)) tides.push_back(a[x]);
            else if (a[x].at > midnight && near(b[y], 1)) tides.push_back(b[y]);
            if (near(a[x], 1) || a[x].at < midnight) taken[i][y] = true;
        }
        for (size_t j = 0; j < a.size(); ++j)
            if (!aUsed[j] && near(a[j], 1) && a[j].at >= midnight - 1) tides.push_back(a[j]);
        for (size_t k = 0; k < b.size(); ++k)
            if (!bUsed[k] && near(b[k], 1)) tides.push_back(b[k]);
    }
    // Each day's own, more than an hour from both its midnights.
    for (size_t i = 1; i + 1 < dates.size(); ++i)
        for (size_t k = 0; k < turns[i].size(); ++k)
            if (!taken[i][k] && turns[i][k].at >= midnights[i] + 1 && turns[i][k].at < midnights[i + 1] - 1)
                tides.push_back(turns[i][k]);
    return tides;
}

// Each tide of one list has exactly one of the same kind in the other within 10 minutes. Returns
// what does not.
std::vector<std::string> unmatched(const std::vector<Tide>& from, const std::vector<Tide>& in,
                                   const char* what, int year, double first, double last) {
    std::vector<std::string> faults;
    for (const Tide& t : from) {
        if (t.at < first || t.at >= last) continue;
        const auto n = std::count_if(in.begin(), in.end(), [&](const Tide& u) {
            return u.high == t.high && std::fabs(u.at - t.at) <= kTenMinutes + 1e-6;
        });
        if (n != 1)
            faults.push_back(std::string(what) + (t.high ? " high " : " low ") + when(t.at, year) +
                             " found " + std::to_string(n) + " times");
    }
    return faults;
}

struct YearCase {
    const char* name;
    PortRecord port;
    int changeHour;          // of the port's standard time: 1 at UTC, 2 at UTC+1
    bool twoTopsAtMidnight;  // the case is there for high waters 40 to 60 minutes apart at midnight
};

std::vector<YearCase> yearCases() {
    return {{"two tops at high water", doubleHighWaters(), 1, true},
            {"Dover", testing_support::ShippedPort("UK.hc", 77), 1, false},
            {"Calais", testing_support::ShippedPort("France.hc", 2), 2, false},
            {"Avonmouth", testing_support::ShippedPort("UK.hc", 43), 1, false},
            {"Leith", testing_support::ShippedPort("UK.hc", 66), 1, false},
            {"Paimboeuf", testing_support::ShippedPort("France.hc", 20), 2, false},
            {"Herbaudiere", testing_support::ShippedPort("France.hc", 26), 2, false},
            {"St Helier", testing_support::ShippedPort("UK.hc", 26), 1, false},
            {"Southampton", testing_support::ShippedPort("UK.hc", 29), 1, false},
            {"Saint-Malo", testing_support::ShippedPort("France.hc", 9), 2, false}};
}

// How often two high waters 40 to 60 minutes apart with a low between lie either side of a
// midnight.
int twoTopsAtMidnight(std::vector<Tide> tides) {
    std::sort(tides.begin(), tides.end(), [](const Tide& a, const Tide& b) { return a.at < b.at; });
    int n = 0;
    for (size_t k = 0; k + 2 < tides.size(); ++k) {
        const double apart = tides[k + 2].at - tides[k].at;
        n += tides[k].high && !tides[k + 1].high && tides[k + 2].high && apart >= 40 / 60.0 && apart <= 1 &&
             std::floor(tides[k].at / 24) != std::floor(tides[k + 2].at / 24);
    }
    return n;
}

// A year of day lists, as the month view computes them, with the days either side of it, put
// back on the line of real time from the times the lists show. Each listed time must be one the
// wall clock shows at that moment on that day: a time the clock skipped, or a time in the hour it
// repeats with the wrong mark, is a fault.
std::vector<Tide> listedTides(const PortRecord& port, const WallClock& clock,
                              std::vector<std::string>& faults) {
    std::vector<Tide> tides;
    double dayStart = -24;
    auto month = std::make_unique<MonthTides>();
    for (int m = 0; m <= 13; ++m) {
        const double first = DateSerial(clock.year, m, 1);
        EXPECT_TRUE(
            ComputeMonthTides(port, DateYear(first), DateMonth(first), clock.summerTime, std::nullopt, *month)
                .ok());
        for (const MonthDayTides& d : month->Days) {
            // Of the months either side, only the days next to the year.
            if ((m == 0 && DateDay(d.Date) != 31) || (m == 13 && DateDay(d.Date) != 1)) continue;
            for (int k = 1; k <= d.Waters.Count; ++k) {
                const double hours = d.Waters.Events(1, k);
                if (!(hours >= 0 && hours < 24))
                    faults.push_back("a time outside the day: " + std::to_string(hours));
                const double shown = dayStart + hours;
                const bool marked = d.Waters.InRepeatedHour[static_cast<size_t>(k)];
                // The moments the wall clock shows that time: on summer time, on standard time.
                std::vector<double> moments;
                for (double at : {shown - 1, shown})
                    if (std::fabs(clock.wallOf(at) - shown) < 1e-6) moments.push_back(at);
                if (moments.empty()) {
                    faults.push_back("a time the clock skipped: " + when(shown, clock.year));
                    continue;
                }
                // In the hour the clock repeats the mark tells the first from the second.
                if (marked && moments.size() == 1)
                    faults.push_back("marked outside the repeated hour: " +
                                     when(moments.front(), clock.year));
                const double at = moments.size() == 2 && !marked ? moments.back() : moments.front();
                tides.push_back({at, d.Waters.Events(2, k), d.Waters.High[static_cast<size_t>(k)]});
            }
            dayStart += 24;
        }
    }
    return tides;
}

#ifdef TIDEWYN_SANITIZED
constexpr int kPortsTried = 3;  // the sanitizer build tries the made-up port, Dover and Calais
#else
constexpr int kPortsTried = 10;
#endif

// Over two years, with summer time on and off: the clock-change days run from the wall clock's
// 00:00 to its 24:00, 23 or 25 hours, and lose or repeat no hour of tides.
TEST(MidnightTides, EveryTideOfAYearIsOnExactlyOneDaysList) {
    std::vector<YearCase> cases = yearCases();
    cases.resize(kPortsTried);
    for (int year : {2026, 2027}) {
        const int days = IsLeapYear(year) ? 366 : 365;
        std::vector<double> dates;
        for (int i = -1; i <= days; ++i) dates.push_back(DateSerial(year, 1, 1) + i);
        for (const YearCase& c : cases)
            for (bool applySummer : {false, true}) {
                // The made-up port's values are chosen for 2026 (see doubleHighWaters).
                if (c.twoTopsAtMidnight && year != 2026) continue;
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(year) +
                             (applySummer ? ", summer time" : ""));
                const WallClock clock(year, applySummer, c.changeHour);
                const std::vector<Tide> reference = referenceTides(c.port, dates, clock);
                std::vector<std::string> faults;
                const std::vector<Tide> listed = listedTides(c.port, clock, faults);
                ASSERT_GT(reference.size(), 600u);
                if (c.twoTopsAtMidnight) {
                    EXPECT_GT(twoTopsAtMidnight(reference), 0);
                }
                // The year from its wall clock's first midnight to its last.
                const double first = clock.midnight(0), last = clock.midnight(days * 24.0);
                for (const std::string& f : unmatched(reference, listed, "reference", year, first, last))
                    faults.push_back(f);
                for (const std::string& f : unmatched(listed, reference, "listed", year, first, last))
                    faults.push_back(f);
                for (const std::string& f : faults) ADD_FAILURE() << f;
            }
    }
}

// Days a sailor reads, as the month view shows them: the first tide of a day taken from the day
// before's curve, the day before ending with its own last tide, and the days the clock changes
// (summer time on) at the wall clock's times.
TEST(MidnightTides, NamedDaysAsTheMonthViewShowsThem) {
    struct Case {
        const char* name;
        PortRecord port;
        int year, month, day;
        bool summer;
        std::optional<double> depth;
        const char *lastBefore, *firstTime, *firstHeight;
    };
    const PortRecord dover = testing_support::ShippedPort("UK.hc", 77),
                     avonmouth = testing_support::ShippedPort("UK.hc", 43),
                     calais = testing_support::ShippedPort("France.hc", 2),
                     leith = testing_support::ShippedPort("UK.hc", 66),
                     paimboeuf = testing_support::ShippedPort("France.hc", 20),
                     herbaudiere = testing_support::ShippedPort("France.hc", 26);
    // clang-format off
    const Case cases[] = {
        {"Dover's low water after midnight", dover, 2026, 3, 27, false, std::nullopt, "17:00", "00:10", "2.15"},
        {"Dover's high water at 00:00 opens the day", dover, 2026, 7, 15, true, std::nullopt, "19:10", "00:00",
         "6.80"},
        {"the same with a charted depth", dover, 2026, 7, 15, true, 2.5, "19:10", "00:00", "9.30"},
        {"Avonmouth's high water after midnight", avonmouth, 2026, 2, 10, false, std::nullopt, "18:20", "00:10",
         "10.24"},
        // The clock goes back: the day starts at 00:00 summer time, an hour before its table.
        {"Calais' high water of 00:10 summer time", calais, 2026, 10, 25, true, std::nullopt, "19:00", "00:10",
         "6.99"},
        {"Avonmouth's low water of 01:30 summer time, marked", avonmouth, 2026, 10, 25, true, std::nullopt, "18:50",
         "01:30 S", "2.08"},
        {"Calais' high water of 01:50 summer time", calais, 2027, 10, 31, true, std::nullopt, "21:00", "01:50",
         "7.51"},
        {"Paimboeuf's low water the day before puts at 25:00", paimboeuf, 2027, 10, 31, true, std::nullopt,
         "17:40", "00:50", "0.62"},
        // The clock goes forward: 00:00 to 01:00 (02:00 at UTC+1) on standard time, then summer time.
        {"Leith's high water once, at 00:00", leith, 2026, 3, 29, true, std::nullopt, "17:10", "00:00", "4.71"},
        {"Herbaudiere's high water before the hour skipped", herbaudiere, 2026, 3, 29, true, std::nullopt,
         "20:00", "01:50", "4.76"},
    };
    // clang-format on
    for (const Case& c : cases) {
        MonthTides month;
        ASSERT_TRUE(ComputeMonthTides(c.port, c.year, c.month, c.summer, c.depth, month).ok()) << c.name;
        const std::vector<MonthDayTexts> texts = MonthTideTexts(month);
        const MonthDayTexts& before = texts[static_cast<size_t>(c.day - 2)];
        const MonthDayTexts& day = texts[static_cast<size_t>(c.day - 1)];
        ASSERT_FALSE(before.Tides.empty()) << c.name;
        ASSERT_FALSE(day.Tides.empty()) << c.name;
        EXPECT_EQ(before.Tides.back().first, c.lastBefore) << c.name;
        EXPECT_EQ(day.Tides.front().first, c.firstTime) << c.name;
        EXPECT_EQ(day.Tides.front().second, c.firstHeight) << c.name;

        // The displayed day alone, the day before computed for it, lists the same.
        auto one = std::make_unique<TideDay>();
        ASSERT_TRUE(ComputeTideDay(c.port, DateSerial(c.year, c.month, c.day), c.summer, c.depth, *one).ok());
        const HighLowWaters& w = month.Days[static_cast<size_t>(c.day - 1)].Waters;
        ASSERT_EQ(one->Waters.Count, w.Count) << c.name;
        for (int k = 1; k <= w.Count; ++k) {
            EXPECT_EQ(one->Waters.Events(1, k), w.Events(1, k)) << c.name;
            EXPECT_EQ(one->Waters.InRepeatedHour[static_cast<size_t>(k)],
                      w.InRepeatedHour[static_cast<size_t>(k)])
                << c.name;
        }
    }
}

// The yearly export's high waters against the reference's at one-minute steps: Dover's of 3 April
// 2026 just before midnight is listed once, on the 3rd; over the year none is lost or doubled.
TEST(MidnightTides, YearlyExportListsEachHighWaterOnce) {
    constexpr int kYear = 2026;
    const std::string area = testing_support::SourceDir() + "/data/UK.hc";
    const double jan1 = JulianDay(1, 1, kYear, 0, 0, 0);
    struct Case {
        const char* name;
        int16_t port;
    } cases[] = {{"Dover", 77}, {"Avonmouth", 43}};
    for (const Case& c : cases) {
        std::vector<HWYearRow> rows;
        ASSERT_TRUE(YearHighWaters(area, c.port, kYear, rows).ok()) << c.name;
        std::vector<Tide> exported;
        for (const HWYearRow& r : rows)
            for (double hw : {r.FirstHW, r.SecondHW})
                if (hw >= 0) exported.push_back({(hw - jan1) * 24, 0, true});
        if (c.port == 77) {
            const double midnight = (JulianDay(4, 4, kYear, 0, 0, 0) - jan1) * 24;
            EXPECT_NEAR((rows[92].SecondHW - jan1) * 24, midnight, 0.1);  // 23:59 on 3 April
            EXPECT_GT((rows[93].FirstHW - jan1) * 24, midnight + 6);      // not again on the 4th
        }
        std::vector<double> dates;
        const int days = IsLeapYear(kYear) ? 366 : 365;
        for (int i = -1; i <= days; ++i) dates.push_back(DateSerial(kYear, 1, 1) + i);
        std::vector<Tide> reference =
            referenceTides(testing_support::ShippedPort("UK.hc", c.port), dates, WallClock(kYear, false, 1));
        std::erase_if(reference, [](const Tide& t) { return !t.high; });
        for (const auto& f : unmatched(reference, exported, "reference", kYear, 0, days * 24.0))
            ADD_FAILURE() << c.name << ": " << f;
        for (const auto& f : unmatched(exported, reference, "exported", kYear, 0, days * 24.0))
            ADD_FAILURE() << c.name << ": " << f;
    }
}

}  // namespace
