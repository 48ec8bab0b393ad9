// High and low waters, the day's range and the day list.

#include "engine/highlow.h"

#include <limits>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using engine::CurveTable;

// Declared inside the unnamed namespace, yet the last test, written after that namespace closes,
// still uses it: names from an unnamed namespace stay visible for the rest of the translation
// unit.
class HighLowTest : public testing_support::EngineTest {};

// Heights of rows 1, 2, ... with times (r - 1) / 6; rows after them are zero.
void fillCurve(CurveTable& curve, const std::vector<double>& heights) {
    // Clearing first means a shorter height list cannot leave rows from an earlier case behind, so
    // every row past the list reads zero.
    curve.clear();
    for (size_t i = 0; i < heights.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        // Ten-minute steps from midnight: row 1 is 0:00, row 60 is 59/6 h (09:50) and row 145 is
        // 24:00.
        curve(1, r) = (r - 1) / 6.0;
        curve(2, r) = heights[i];
    }
}

// Rising by 1 cm a row over n rows, then shaped by the edits (row, height).
std::vector<double> rising(int n, const std::vector<std::pair<int, double>>& edits = {}) {
    std::vector<double> h(static_cast<size_t>(n));
    // Row r gets 0.01 * r, so neighbouring rows always differ and nothing turns unless an edit
    // makes it.
    for (int i = 0; i < n; ++i) h[static_cast<size_t>(i)] = 0.01 * (i + 1);
    // Edits name 1-based rows like the curve. For example, {60, 5} lifts row 60 above 0.59 and
    // 0.61, which makes a high at 60 and a low at 61 (0.61 is below 5 and below 0.62).
    for (const auto& [row, height] : edits) h[static_cast<size_t>(row - 1)] = height;
    return h;
}

// 149 rows that rise by 1 cm a row to a top at row peak, stay there for width rows and then
// fall by 1 cm a row; with a negative sign, a valley.
std::vector<double> tent(int peak, int width, double sign = 1) {
    std::vector<double> h;
    for (int r = 1; r <= 149; ++r) {
        const int top = peak + width - 1;
        // Up to the peak, level r; flat from peak to top; then one less per row. For example,
        // tent(60, 2) gives rows 60 and 61 both 0.60 and row 62 0.59, a plateau with no strict
        // turn.
        const int level = r < peak ? r : r <= top ? peak : peak - (r - top);
        h.push_back(sign * 0.01 * level);
    }
    return h;
}

// One day-list entry in decimal hours and height, written into DayEvents columns 1 and 2 by
// setDayList.
struct Event {
    double time, height;
};

// ---------------------------------------------------------------------------------------------
// FindHighLowWaters on the day curve

struct TurnCase {
    const char* name;
    std::vector<double> heights;
    std::vector<int> rows;  // rows of the events found
};

// The cases find turns only on rows 2 to 144: row 1 has no row before it here, row 145 sits at
// 24:00 and belongs to the next day, and row 146 is beyond the search. Equal neighbours, as on a
// plateau or flat bottom, never make a turn.
TEST_F(HighLowTest, TurningPointsAreStrictOnBothSides) {
    // 149 rows, as CalcDayTide leaves them.
    const TurnCase cases[] = {
        {"rising all day", rising(149), {}},
        {"a high", tent(60, 1), {60}},
        {"a plateau of two", tent(60, 2), {}},
        {"a low", tent(40, 1, -1), {40}},
        {"a flat bottom", tent(40, 3, -1), {}},
        {"on row 2", tent(2, 1), {2}},
        {"on row 1, with no height before it", tent(1, 1, -1), {}},
        {"on row 144 (23:50)", tent(144, 1), {144}},
        {"on row 145 (24:00), the next day's", tent(145, 1), {}},
        {"on row 146, not searched", tent(146, 1), {}},
        {"a high and the low after it", rising(149, {{60, 5}}), {60, 61}},
    };
    auto& s = engine::State();
    for (const auto& c : cases) {
        fillCurve(s.DayCurve, c.heights);
        int points = 0;
        // Starting at -1 means a call that leaves count unset cannot pass any case, not even one
        // that expects zero.
        int16_t count = -1;
        engine::FindHighLowWaters(points, count);
        ASSERT_EQ(count, static_cast<int16_t>(c.rows.size())) << c.name;
        // The state's EventCount is checked to match the count handed back.
        EXPECT_EQ(s.EventCount, count) << c.name;
        for (size_t k = 0; k < c.rows.size(); ++k) {
            // An event takes its row's own time and height, with no interpolation between rows.
            EXPECT_EQ(s.DayEvents(1, static_cast<int>(k) + 1), (c.rows[k] - 1) / 6.0) << c.name;
            EXPECT_EQ(s.DayEvents(2, static_cast<int>(k) + 1), c.heights[static_cast<size_t>(c.rows[k] - 1)])
                << c.name;
        }
    }
}

TEST_F(HighLowTest, PointsBecome146WhateverTheCallerPassed) {
    fillCurve(engine::State().DayCurve, rising(149));
    // 0, 147, 302 and 7 are all checked: the main search always leaves points at 146, whatever it
    // was passed.
    for (int passed : {0, 147, 302, 7}) {
        int points = passed;
        int16_t count = 0;
        engine::FindHighLowWaters(points, count);
        EXPECT_EQ(points, 146) << passed;
    }
}

TEST_F(HighLowTest, RangeIsTakenFromRows1To145) {
    auto& s = engine::State();
    struct Case {
        const char* name;
        std::vector<double> heights;
        double range;
    };
    // In the first case, row 1 at -2 and row 145 at 3 give 5. The others show row 146 (9) and row
    // 0 (-50) ignored, leaving 1.45 - 0.01.
    const Case cases[] = {
        {"lowest on row 1", rising(149, {{1, -2}, {145, 3}}), 5},
        {"row 146 left out", rising(149, {{146, 9}}), 1.45 - 0.01},
        {"row 0 left out", rising(149), 1.45 - 0.01},
    };
    for (const auto& c : cases) {
        fillCurve(s.DayCurve, c.heights);
        // Set after fillCurve because clear() would wipe it; row 0 lies outside the rows the range
        // covers.
        s.DayCurve(2, 0) = -50;
        int points = 0;
        int16_t count = 0;
        engine::FindHighLowWaters(points, count);
        EXPECT_NEAR(s.DayRange, c.range, 1e-12) << c.name;
    }
}

// A zigzag turns on every row: the table keeps the first 15 and the search stops there.
TEST_F(HighLowTest, AtMostFifteenEventsAreKept) {
    std::vector<double> zigzag;
    // Odd rows 0 and even rows 1, so every row from 2 on is strictly above or below both
    // neighbours.
    for (int r = 1; r <= 149; ++r) zigzag.push_back(r % 2 ? 0.0 : 1.0);
    auto& s = engine::State();
    fillCurve(s.DayCurve, zigzag);
    int points = 0;
    int16_t count = 0;
    engine::FindHighLowWaters(points, count);
    EXPECT_EQ(count, 15);
    EXPECT_EQ(s.DayEvents(1, 1), 1 / 6.0);    // row 2, a high
    // The fifteenth event is row 16, at 15/6 = 2.5 h with height 1, so the search stopped at the
    // fifteenth event rather than at the end of the day.
    EXPECT_EQ(s.DayEvents(1, 15), 15 / 6.0);  // row 16
    EXPECT_EQ(s.DayEvents(2, 15), 1.0);
    EXPECT_DOUBLE_EQ(s.DayRange, 1.0);
}

// The day's own tides are those of its rows' times from 00:00 up to 24:00.
TEST_F(HighLowTest, OwnTidesFromMidnightUpTo24Hours) {
    struct Case {
        const char* name;
        double firstTime, lastTime;
        std::vector<double> times;
    };
    // clang-format off
    const Case cases[] = {
        {"both in the day", 20.0, 23.99, {20.0, 23.99}},
        {"the last at 24:00", 20.0, 24.0, {20.0}},
        {"both at 24:00 and after", 24.0, 24.1, {}},
        {"the first before 00:00", -0.1, 5.0, {5.0}},
    };
    // clang-format on
    auto& s = engine::State();
    // Only the times of rows 30 and 31 change, so the cases show that the kept events are those
    // whose column-1 time is at least 0 and below 24, whatever row they sit on.
    for (const auto& c : cases) {
        // A high on row 30 and a low on row 31; then rising again.
        fillCurve(s.DayCurve, rising(149, {{30, 5}}));
        s.DayCurve(1, 30) = c.firstTime;
        s.DayCurve(1, 31) = c.lastTime;
        int points = 0;
        int16_t count = 0;
        engine::FindHighLowWaters(points, count);
        ASSERT_EQ(count, static_cast<int16_t>(c.times.size())) << c.name;
        for (int k = 1; k <= count; ++k)
            EXPECT_NEAR(s.DayEvents(1, k), c.times[static_cast<size_t>(k - 1)], 1e-9) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// The day's tides at midnight

// Hours and minutes as decimal hours: hm(24, 9) is 24:09.
double hm(int h, int m) { return h + m / 60.0; }

TEST_F(HighLowTest, EachMidnightIsDecidedByTheEarlierDaysCurve) {
    using engine::TurningPoint;
    // Short names for the High flag of a TurningPoint, so the case table stays readable.
    constexpr bool H = true, L = false;
    struct Case {
        const char* name;
        // The earlier day's points run past 24:00 on its own clock, for example 24:10 for ten past
        // midnight of the listed day.
        std::vector<TurningPoint> earlier, own;  // on the earlier day's clock, on the day's table's
        std::vector<TurningPoint> tides;         // on the wall clock
        // Cases that give no clock use SteadyClock(false); only the last four cases pass one of
        // the four clocks below.
        engine::DayClock clock = engine::SteadyClock(false);
    };
    // The clock goes forward (the day before on standard time) and back, at 01:00 UTC: 01:00 of
    // standard time at a UTC port, 02:00 at a UTC+1 port.
    const engine::DayClock forward{false, true, 1}, back{true, false, 1}, forwardPlus1{false, true, 2},
        backPlus1{true, false, 2};
    // clang-format off
    const Case cases[] = {
        {"a low after 24:00 of the day before, 00:00 on the day's own curve",
         {{hm(17, 0), 5.3, H}, {hm(24, 10), 2.15, L}}, {{hm(0, 0), 2.1, L}, {hm(5, 50), 5.2, H}},
         {{hm(0, 10), 2.15, L}, {hm(5, 50), 5.2, H}}},
        {"a high just before 24:00 stays the day before's",
         {{hm(23, 50), 6.8, H}}, {{hm(0, 10), 6.7, H}, {hm(7, 40), 0.8, L}}, {{hm(7, 40), 0.8, L}}},
        {"a day may start at 00:00",
         {{hm(18, 0), 0.6, L}}, {{hm(0, 0), 6.8, H}}, {{hm(0, 0), 6.8, H}}},
        {"a high and a low near midnight are two tides",
         {{hm(24, 5), 2.0, L}}, {{hm(0, 10), 6.0, H}}, {{hm(0, 5), 2.0, L}, {hm(0, 10), 6.0, H}}},
        {"more than 30 minutes apart: two tides",
         {{hm(24, 0), 6.0, H}}, {{hm(0, 35), 6.1, H}}, {{hm(0, 0), 6.0, H}, {hm(0, 35), 6.1, H}}},
        {"30 minutes apart: one tide",
         {{hm(23, 30), 6.0, H}}, {{hm(0, 0), 6.1, H}}, {}},
        {"two high waters either side of midnight, the nearest paired first",
         {{hm(23, 40), 4.0, H}, {hm(24, 35), 4.1, H}}, {{hm(0, 10), 4.0, H}, {hm(0, 55), 4.1, H}},
         {{hm(0, 35), 4.1, H}}},
        {"a second high water of the day's own curve after the first",
         {{hm(24, 20), 4.0, H}}, {{hm(0, 25), 4.0, H}, {hm(1, 15), 4.1, H}},
         {{hm(0, 20), 4.0, H}, {hm(1, 15), 4.1, H}}},
        {"the day before's points from 25:00 and before 23:30 are not used",
         {{hm(23, 20), 6.0, H}, {hm(25, 0), 1.0, L}}, {{hm(0, 0), 6.1, H}, {hm(0, 50), 1.1, L}},
         {{hm(0, 0), 6.1, H}, {hm(0, 50), 1.1, L}}},
        {"no day before: the day's own",
         {}, {{hm(0, 0), 6.1, H}, {hm(6, 10), 1.1, L}}, {{hm(0, 0), 6.1, H}, {hm(6, 10), 1.1, L}}},
        {"forward: the table's first hour is the day before's, the day's first on standard time",
         {{hm(24, 40), 5.0, H}}, {{hm(0, 50), 2.0, L}, {hm(1, 30), 5.1, H}, {hm(1, 50), 4.0, L}, {hm(7, 50), 1.0, L}},
         {{hm(0, 40), 5.0, H}, {hm(0, 50), 4.0, L}, {hm(7, 50), 1.0, L}}, forward},
        {"forward at UTC+1: no time of the hour skipped",
         {}, {{hm(2, 50), 4.8, H}, {hm(3, 0), 4.0, L}}, {{hm(1, 50), 4.8, H}, {hm(3, 0), 4.0, L}}, forwardPlus1},
        {"back: the day starts an hour before its table, the first of the repeated hour marked",
         {{hm(23, 50), 3.0, L}, {hm(24, 50), 6.0, H}},
         {{hm(-1, 0), 3.1, L}, {-1.0 / 6, 6.1, H}, {hm(0, 30), 2.0, L}, {hm(1, 30), 5.0, H}},
         {{hm(0, 50), 6.0, H}, {hm(1, 30), 2.0, L, true}, {hm(1, 30), 5.0, H}}, back},
        {"back at UTC+1: a turn the day before puts at 25:00 is the day's own",
         {{hm(25, 0), 0.6, L}}, {{-1.0 / 6, 0.62, L}, {hm(0, 50), 7.5, H}, {hm(1, 30), 7.4, H}},
         {{hm(0, 50), 0.62, L}, {hm(1, 50), 7.5, H}, {hm(2, 30), 7.4, H, true}}, backPlus1},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The cases show these rules. The earlier day's points from 23:30 up to, but not
        // including, 25:00 are paired with the day's own points of the same kind within 30
        // minutes. A pair is one tide, listed with the earlier curve's time and height when that
        // time is at or after 24:00, and left out when it is before. For example, a high at 23:30
        // paired with one at 00:00 gives nothing, while a high at 24:00 and one at 00:35 give two
        // tides.
        const auto tides = engine::TidesOfDay(c.earlier, c.own, c.clock);
        ASSERT_EQ(tides.size(), c.tides.size()) << c.name;
        for (size_t i = 0; i < tides.size(); ++i) {
            EXPECT_NEAR(tides[i].Time, c.tides[i].Time, 1e-9) << c.name << " " << i;
            EXPECT_EQ(tides[i].Height, c.tides[i].Height) << c.name << " " << i;
            EXPECT_EQ(tides[i].High, c.tides[i].High) << c.name << " " << i;
            // When the clock goes back, a tide in the repeated hour is marked. In the "back" case,
            // the own low at 00:30 becomes 01:30 with the mark, ahead of the unmarked high at
            // 01:30.
            EXPECT_EQ(tides[i].InRepeatedHour, c.tides[i].InRepeatedHour) << c.name << " " << i;
        }
    }
}

// The displayed day's rows with the height before them and the day before's turning points: row
// 1 may turn, and a first tide from the day before is at the row's own time.
TEST_F(HighLowTest, DayListTakesTheRowBeforeAndTheDayBefore) {
    auto& s = engine::State();
    fillCurve(s.DayCurve, rising(149));
    // The height ten minutes before row 1 is 0.05, above row 1's 0.01, which lets row 1 count as a
    // low at 0:00.
    s.DayRowsBefore = {{-1.0 / 6, 0.05}};  // row 1 (0.01) is a low
    int points = 0;
    int16_t count = 0;
    engine::FindHighLowWaters(points, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(s.DayEvents(1, 1), 0.0);
    EXPECT_EQ(s.DayEvents(2, 1), 0.01);

    // The day before's curve puts the same low at 24:10: its time and height are listed.
    s.EarlierDayTurns = {{145 / 6.0, 0.02, false}};
    engine::FindHighLowWaters(points, count);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(s.DayEvents(1, 1), 1.0 / 6, 1e-12);
    EXPECT_NE(engine::ShowDayTides(count).find("   00:10   0.0"), std::string::npos);
    EXPECT_EQ(s.DayEvents(2, 1), 0.02);
    // The range is still the day's rows 1 to 145, from 0.01 up to 1.45; the earlier day's height
    // does not enter it.
    EXPECT_NEAR(s.DayRange, 1.45 - 0.01, 1e-12);  // the range stays the day's own rows'
}

// The sites search the rows up to the caller's count less one.
TEST_F(HighLowTest, AdjustmentSitesSearchUpToTheirOwnPointCount) {
    auto& s = engine::State();
    struct Site {
        const char* name;
        // Each site's search shares the main search's signature but reads its own curve table.
        void (*search)(int&, int16_t&);
        CurveTable* curve;
    };
    const Site sites[] = {
        {"Intermediate", engine::FindHighLowWatersIntermediate, &s.AdjCurveMid},
        {"Port1", engine::FindHighLowWatersPort1, &s.AdjCurvePort1},
        {"Port2", engine::FindHighLowWatersPort2, &s.AdjCurvePort2},
    };
    struct Case {
        int points, peakRow;
        std::vector<int> rows;
    };
    // clang-format off
    const Case cases[] = {
        {100, 98, {98}},   // rows 97, 98, 99 are examined
        {100, 99, {}},     // would need row 100
        {148, 60, {60}},
    };
    // clang-format on
    for (const auto& site : sites) {
        for (const auto& c : cases) {
            // Flat before and after the peak, so that only the peak turns.
            std::vector<double> h(200, 1.0);
            h[static_cast<size_t>(c.peakRow - 1)] = 2.0;
            fillCurve(*site.curve, h);
            // Preset to 7 to show that the site searches leave the day's range and event count
            // untouched.
            s.DayRange = 7;
            s.EventCount = 7;
            int points = c.points;
            int16_t count = 0;
            site.search(points, count);
            // Each site lowers the caller's count by one and searches only where a row and both
            // its neighbours fall within that. With 100 passed, a peak on row 98 (rows 97 to 99)
            // is found, but one on row 99 would need row 100.
            EXPECT_EQ(points, c.points - 1) << site.name;
            ASSERT_EQ(count, static_cast<int16_t>(c.rows.size())) << site.name << " peak " << c.peakRow;
            for (size_t k = 0; k < c.rows.size(); ++k)
                EXPECT_EQ(s.DayEvents(1, static_cast<int>(k) + 1), (c.rows[k] - 1) / 6.0) << site.name;
            EXPECT_EQ(s.DayRange, 7.0) << site.name;
            EXPECT_EQ(s.EventCount, 7) << site.name;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// ShowDayTides

void setDayList(const std::vector<Event>& list, double range) {
    auto& s = engine::State();
    // The embedded NUL and trailing spaces are there for the name test: the day list shows "Port :
    // Dover", cut at the NUL and trimmed.
    s.PortName = std::string("Dover  ") + '\0' + "junk";
    s.SelectedDay = 5;
    s.SelectedMonth = 6;
    s.SelectedYear = 2025;
    s.DayRange = range;
    for (size_t k = 0; k < list.size(); ++k) {
        s.DayEvents(1, static_cast<int>(k) + 1) = list[k].time;
        s.DayEvents(2, static_cast<int>(k) + 1) = list[k].height;
    }
}

TEST_F(HighLowTest, DayListCaptionAndLines) {
    auto& s = engine::State();
    // The inputs show the rounding: 1.3333333 h is 01:20, and 13.999 h is 13:59.94, which prints
    // as 14:00. Heights go to one decimal, so 6.1381 prints 6.1 and -0.25 prints -0.3, and the
    // range 4.8206 prints 4.8.
    setDayList({{1.3333333, 6.1381}, {8.5, 1.4196}, {13.999, -0.25}}, 4.8206);
    // A leftover entry past the new list, which the call is expected to blank.
    s.DayText[10] = "left over";
    const std::string caption = engine::ShowDayTides(3);
    // Header lines end in CR LF, while each tide line ends in a bare CR.
    EXPECT_EQ(caption,
              "  Predictions\r\n"
              "   (Range 4.8M)\r\n\r\n"
              "   Time    Ht.\r\n"
              "   01:20   6.1\r"
              "   08:30   1.4\r"
              "   14:00   -0.3\r");
    EXPECT_EQ(s.DayText[1], "Port : Dover");
    EXPECT_EQ(s.DayText[2], "Date : 5/6/2025");
    EXPECT_EQ(s.DayText[3], "");
    EXPECT_EQ(s.DayText[4], "01:20   6.1");
    EXPECT_EQ(s.DayText[6], "14:00   -0.3");
    EXPECT_EQ(s.DayText[7], "");
    EXPECT_EQ(s.DayText[10], "");
    // Seven lines: port, date, a blank, three tides and a closing blank.
    EXPECT_EQ(s.DayTextCount, 7);
    // DayEventText keeps each tide's time and height as separate strings: column 1 holds the time
    // and column 2 the height.
    EXPECT_EQ(s.DayEventText(1, 2), "08:30");
    EXPECT_EQ(s.DayEventText(2, 2), "1.4");
}

TEST_F(HighLowTest, DayListFollowsTheLocaleSeparators) {
    testing_support::UseDecimalCommaLocale();
    setDayList({{6.0, 1234.56}}, 12.25);
    const std::string caption = engine::ShowDayTides(1);
    // Under the comma locale, 1234.56 gets a grouping point and a decimal comma (1.234,6), and the
    // range 12.25 prints 12,3.
    EXPECT_EQ(caption, "  Predictions\r\n   (Range 12,3M)\r\n\r\n   Time    Ht.\r\n   06:00   1.234,6\r");
    EXPECT_EQ(engine::State().DayText[4], "06:00   1.234,6");
}

TEST_F(HighLowTest, DayListWithoutEventsHasFourLines) {
    auto& s = engine::State();
    setDayList({}, 0.5);
    const std::string caption = engine::ShowDayTides(0);
    // With no events only the four header lines remain, and DayText[4] is left empty.
    EXPECT_EQ(caption, "  Predictions\r\n   (Range 0.5M)\r\n\r\n   Time    Ht.\r\n");
    EXPECT_EQ(s.DayTextCount, 4);
    EXPECT_EQ(s.DayText[1], "Port : Dover");
    EXPECT_EQ(s.DayText[4], "");
}

// ---------------------------------------------------------------------------------------------
// DayRangeAndHighWaters

struct SeriesCase {
    const char* name;
    engine::TimeHeightSeries series;
    // Times are measured from the series' 24 h, so a high at 30 h is listed as 6.0 and one just
    // before 24 h comes out slightly negative.
    std::vector<double> highTimes;
    // The highest high minus the lowest low among turns in the day window. Highs at 48 h or later
    // are listed but left out; lows after 48 h still count.
    double range;
};

// Each series ends at 50 h and with the spare (0, 0) element, as CalcDayTideMinutes leaves it.
TEST_F(HighLowTest, HighWatersOfTheSecondDayAndTheRangeOfItsTurns) {
    // clang-format off
    const SeriesCase cases[] = {
        {"a high at exactly 24 h counts as 00:00",
         {{0, 0}, {23.9, 1}, {24.0, 3}, {24.1, 1}, {30, 2}, {50, 1}, {0, 0}}, {0.0, 6.0}, 3 - 1},
        {"a hair short of 24 h counts too",
         {{0, 0}, {23.9, 1}, {23.9999995, 3}, {24.1, 1}, {30, 2}, {50, 1}, {0, 0}}, {-0.0000005, 6.0}, 3 - 1},
        {"two millionths short does not",
         {{0, 0}, {23.9, 1}, {23.999998, 3}, {24.1, 1}, {30, 2}, {50, 1}, {0, 0}}, {6.0}, 2 - 1},
        {"a high at 48 h is the next day's: listed, out of the range",
         {{0, 0}, {39, 1}, {40, 2}, {47.9, 1}, {48.0, 4}, {48.1, 1}, {50, 0.5}, {0, 0}}, {16.0, 24.0}, 2 - 1},
        {"and so is a hair short of 48 h",
         {{0, 0}, {39, 1}, {40, 2}, {47.9, 1}, {47.9999995, 4}, {48.1, 1}, {50, 0.5}, {0, 0}}, {16.0, 23.9999995}, 2 - 1},
        {"high waters up to 49 h, not at it",
         {{0, 0}, {39, 1}, {40, 2}, {48.9, 1}, {48.99, 4}, {48.995, 1}, {49.0, 5}, {49.1, 1}, {50, 0.5}, {0, 0}}, {16.0, 24.99}, 2 - 1},
        {"lows count after 48 h, not before 24 h",
         {{0, 5}, {23.9, 1}, {23.99, 0.25}, {24.5, 6}, {26, 2}, {49, 0.5}, {49.5, 3}, {50, 2}, {0, 0}}, {0.5}, 6 - 0.5},
        {"two high waters in time order",
         {{0, 0}, {24.5, 2}, {25, 4}, {31, 1}, {37, 5}, {43, 2}, {50, 1}, {0, 0}}, {1.0, 13.0}, 5 - 1},
        {"elements 0 and 1 are never tested",
         {{0, 0}, {24.5, 5}, {25, 1}, {30, 2}, {50, 1}, {0, 0}}, {6.0}, 2 - 1},
        {"a tide still falling below datum at 50 h is no low water",
         {{0, 0}, {24.5, 2}, {25, 4}, {31, 1}, {37, 3}, {49.9, 0.2}, {50, -0.5}, {0, 0}}, {1.0, 13.0}, 4 - 1},
        {"no turning point: range 0",
         {{0, 0}, {24, 1}, {30, 2}, {40, 3}, {49, 4}, {50, 5}, {0, 0}}, {}, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Starting at -1 shows whether the call writes the range, including the 0 for a series
        // with no turns.
        double range = -1;
        // Elements 0 and 1 and the last element before the spare are never tested as turns. That
        // is why a drop to -0.5 at 50 h makes no low, and why the range there is 4 - 1.
        const auto highs = engine::DayRangeAndHighWaters(c.series, range);
        ASSERT_EQ(highs.size(), c.highTimes.size()) << c.name;
        for (size_t i = 0; i < highs.size(); ++i) EXPECT_NEAR(highs[i].Time, c.highTimes[i], 1e-12) << c.name;
        EXPECT_NEAR(range, c.range, 1e-12) << c.name;
    }
}

TEST_F(HighLowTest, SeriesTooShortForATurnHasNoRange) {
    for (size_t n : {0u, 1u, 2u, 3u}) {
        // With at most 3 elements, no element has both neighbours inside the tested span, so there
        // is no turn and the range is reset to 0.
        engine::TimeHeightSeries series(n, {24.5, 1});
        double range = -1;
        EXPECT_TRUE(engine::DayRangeAndHighWaters(series, range).empty()) << n;
        EXPECT_EQ(range, 0.0) << n;
    }
}

}  // namespace

// A day that could not be computed: no events, a range of 0, and a day list that shows no
// number as a result.
TEST_F(HighLowTest, DayWithoutHeightsHasNoEventsAndNoRange) {
    auto& s = engine::State();
    // Every height is NaN except row 40. Comparisons with NaN are false, so not even row 40 can
    // show a strict turn.
    for (int r = 1; r <= 149; ++r) {
        s.DayCurve(1, r) = (r - 1) / 6.0;
        s.DayCurve(2, r) = r == 40 ? 5.0 : std::numeric_limits<double>::quiet_NaN();
    }
    int points = 0;
    // Preset to 7 so the call must write zero.
    int16_t count = 7;
    engine::FindHighLowWaters(points, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(s.DayRange, 0.0);
    EXPECT_EQ(s.EventCount, 0);
    // The range prints as n/a rather than as a number.
    EXPECT_EQ(engine::ShowDayTides(count), "  Predictions\r\n   (Range n/a)\r\n\r\n   Time    Ht.\r\n");

    // 3000 one-minute steps span 0 to about 50 h. Element 1600 (26.67 h) has only NaN neighbours,
    // so it yields neither a high water nor a range.
    engine::TimeHeightSeries series(3000, {0, std::numeric_limits<double>::quiet_NaN()});
    for (size_t i = 0; i < series.size(); ++i) series[i].Time = static_cast<double>(i) / 60;
    series[1600].Height = 3;
    double range = 9;
    EXPECT_TRUE(engine::DayRangeAndHighWaters(series, range).empty());
    EXPECT_EQ(range, 0.0);
}
