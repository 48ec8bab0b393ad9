#include "engine/moon.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/state.h"
#include "test_support.h"

using namespace engine;
using testing_support::EngineTest;

class MoonPhasesTest : public EngineTest {
protected:
    // The month displayed, and its phases.
    void run(int year, int month) {
        State().SelectedYear = year;
        State().SelectedMonth = month;
        FillMoonPhases(year, month);
    }
    std::string line(int i) { return State().MoonPhaseList[i]; }
};

// Phase dates checked against astronomy-engine's SearchMoonQuarter (UT).

TEST_F(MoonPhasesTest, MonthWithAllFourPhasesInside) {
    // August 2024: new 4th 11:13, first quarter 12th 15:19, full 19th 18:26, last 26th 09:26.
    run(2024, 8);
    EXPECT_EQ(State().MoonPhaseCount, 4);
    EXPECT_EQ(State().MoonPhaseText,
              "    \r"
              "    4 Aug 2024       NEW MOON     \r"
              "   12 Aug 2024       FIRST QUARTER\r"
              "   19 Aug 2024       FULL MOON    \r"
              "   26 Aug 2024       LAST QUARTER \r");
    EXPECT_EQ(line(1), "    4 Aug 2024       NEW MOON     ");
    EXPECT_EQ(line(4), "   26 Aug 2024       LAST QUARTER ");
}

// A month lists the phases that fall within it, three to five of them, and no other month's.
TEST_F(MoonPhasesTest, AMonthListsItsOwnPhases) {
    struct Case {
        int year, month;
        std::vector<std::string> lines;
    } cases[] = {
        // The last quarter of 7 July, and nothing of August.
        {2026,
         7,
         {"    7 Jul 2026       LAST QUARTER ", "   14 Jul 2026       NEW MOON     ",
          "   21 Jul 2026       FIRST QUARTER", "   29 Jul 2026       FULL MOON    "}},
        // Springs in mid-March: 4, 11 and 17 March, not April's phases.
        {2028,
         3,
         {"    4 Mar 2028       FIRST QUARTER", "   11 Mar 2028       FULL MOON    ",
          "   17 Mar 2028       LAST QUARTER ", "   26 Mar 2028       NEW MOON     "}},
        // Five phases, two of them new moons.
        {2027,
         8,
         {"    2 Aug 2027       NEW MOON     ", "    9 Aug 2027       FIRST QUARTER",
          "   17 Aug 2027       FULL MOON    ", "   25 Aug 2027       LAST QUARTER ",
          "   31 Aug 2027       NEW MOON     "}},
        // A short month with only three.
        {2031,
         2,
         {"    7 Feb 2031       FULL MOON    ", "   14 Feb 2031       LAST QUARTER ",
          "   21 Feb 2031       NEW MOON     "}},
        // Two full moons.
        {2026,
         5,
         {"    1 May 2026       FULL MOON    ", "    9 May 2026       LAST QUARTER ",
          "   16 May 2026       NEW MOON     ", "   23 May 2026       FIRST QUARTER",
          "   31 May 2026       FULL MOON    "}},
        // Full moon and last quarter of the month before the year's end.
        {2025,
         12,
         {"    4 Dec 2025       FULL MOON    ", "   11 Dec 2025       LAST QUARTER ",
          "   20 Dec 2025       NEW MOON     ", "   27 Dec 2025       FIRST QUARTER"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        run(c.year, c.month);
        ASSERT_EQ(State().MoonPhaseCount, static_cast<int>(c.lines.size()));
        std::string text = "    \r";
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(line(static_cast<int>(i) + 1), c.lines[i]) << "line " << i + 1;
            text += c.lines[i] + "\r";
        }
        EXPECT_EQ(State().MoonPhaseText, text);
        EXPECT_EQ(line(static_cast<int>(c.lines.size()) + 1), "");
    }
}

// Every phase of the series, before 1900 (negative lunation numbers) and after, is listed in the
// month of its own date, once, in date order; no month lists fewer than three or more than five.
TEST_F(MoonPhasesTest, EachPhaseOfTheSeriesIsInItsOwnMonthOnce) {
    std::map<std::pair<int, int>, std::vector<MoonPhase>> byMonth;
    for (double k = -140; k <= 1720; k += 0.25) {
        MoonPhase p = MoonPhaseOfLunation(k);
        byMonth[{p.Year, p.Month}].push_back(p);
    }
    int checked = 0;
    for (int year = 1890; year <= 2030; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const std::vector<MoonPhase>& series = byMonth[{year, month}];
            const std::vector<MoonPhase> listed = MoonPhasesOfMonth(year, month);
            ASSERT_EQ(listed.size(), series.size()) << year << "-" << month;
            EXPECT_GE(listed.size(), 3u);
            EXPECT_LE(listed.size(), 5u);
            for (size_t i = 0; i < listed.size(); ++i) {
                EXPECT_EQ(listed[i].k, series[i].k) << year << "-" << month;
                EXPECT_EQ(listed[i].Line, series[i].Line);
                if (i > 0) {
                    EXPECT_LT(listed[i - 1].JD, listed[i].JD);
                }
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 141 * 12);
    EXPECT_TRUE(MoonPhasesOfMonth(2024, 0).empty());
    EXPECT_TRUE(MoonPhasesOfMonth(2024, 13).empty());
}

// The month's three letters as the month view and the sun table write them.
TEST_F(MoonPhasesTest, MonthNamesAreTheLocalesFirstThreeLetters) {
    testing_support::UseDecimalCommaLocale();
    run(2024, 3);
    EXPECT_EQ(line(1), "    3 Mär 2024       LAST QUARTER ");
    EXPECT_EQ(line(2), "   10 Mär 2024       NEW MOON     ");
    run(2024, 10);
    EXPECT_EQ(line(1), "    2 Okt 2024       NEW MOON     ");
}

TEST_F(MoonPhasesTest, YearsBefore1900UseTheNegativeLunationNames) {
    // January 1850: last quarter 5th, new 13th 11:20, first quarter 21st 09:40, full 28th
    // 00:52. New and full moon names carry one more trailing blank.
    run(1850, 1);
    EXPECT_EQ(line(1), "    5 Jan 1850       LAST QUARTER ");
    EXPECT_EQ(line(2), "   13 Jan 1850       NEW MOON      ");
    EXPECT_EQ(line(3), "   21 Jan 1850       FIRST QUARTER");
    EXPECT_EQ(line(4), "   28 Jan 1850       FULL MOON     ");
}

TEST_F(MoonPhasesTest, JulianDayIsNearTheReference) {
    // 9 February 2024 22:59 UT is JD 2460350.458; the series is good to a few minutes.
    auto phases = MoonPhasesOfMonth(2024, 2);
    ASSERT_EQ(phases.size(), 4u);
    EXPECT_NEAR(phases[1].JD, 2460350.458, 5.0 / 1440);
    EXPECT_EQ(phases[1].Day * 100 + phases[1].Month, 902);
    EXPECT_EQ(phases[1].Year, 2024);
}

// The month sun table keeps the phases of its own month, whatever month is displayed.
TEST_F(MoonPhasesTest, AnyMonthsPhasesFillTheSameLines) {
    run(2024, 2);
    const std::string february = State().MoonPhaseText;
    run(2024, 3);
    FillMoonPhases(2024, 2);
    EXPECT_EQ(State().MoonPhaseText, february);
    EXPECT_EQ(State().SelectedMonth, 3);
}

TEST_F(MoonPhasesTest, EachCallClearsTheOldLines) {
    State().MoonPhaseList[7] = "stale";
    State().MoonPhaseText = "stale";
    run(2024, 8);
    run(2024, 8);
    EXPECT_EQ(State().MoonPhaseCount, 4);
    EXPECT_EQ(line(7), "");
    EXPECT_EQ(line(5), "");
    EXPECT_EQ(State().MoonPhaseText.substr(0, 5), "    \r");
    EXPECT_EQ(State().MoonPhaseText.size(), 5 + 4 * (34 + 1));
}

TEST_F(MoonPhasesTest, SwapStringsExchanges) {
    std::string a = "a", b = "bb";
    SwapStrings(a, b);
    EXPECT_EQ(a, "bb");
    EXPECT_EQ(b, "a");
}
