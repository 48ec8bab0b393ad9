// The date dialog "Date Entry": its lists and picker, both accept buttons, both cancels, and
// the main window's day after each.
#include <QApplication>
#include <algorithm>
#include <functional>

#include "engine/calendar.h"
#include "engine/sun.h"
#include "mainwindow/frmcopyright.h"
#include "mainwindow/frmtidewyn.h"
#include "mainwindow/frmtimdat.h"
#include "window_support.h"

using namespace engine;
using namespace platform;

namespace {

// The three notes are compared with the second line of the main window's disclaimer. Only
// kAdjusted counts as adjusted: SummerNoteByTheOneRule expects the summer flag and the summer hour
// in the sun times exactly when the note equals it. kWithout is the wording the list group gives,
// and the wording the picker gives while summer time is off.
const char* const kAdjusted = "Times are from midnight local time - ADJUSTED FOR SUMMER TIME";
const char* const kWithout = "Times from midnight local time - WITHOUT SUMMER TIME CORRECTION";
// The picker's OK words the note by the setting: the long form while summer time is on.
const char* const kWithoutLong = "Times are from midnight local time - WITHOUT SUMMER TIME CORRECTION";

// Takes the text after the first "\r\n" of the caption, which is the note line of the disclaimer;
// the caption is expected to hold that line break.
std::string secondLine(const Label& l) { return l.Caption().substr(l.Caption().find("\r\n") + 2); }

// A date chosen in the lists, by the indexes a user clicks: year 0 is the current year.
struct ListChoice {
    // All three are zero-based list indexes. Month 0 is January and day 0 is the 1st; year 0 is
    // the current year, so with today in 2024, year 4 is 2028.
    int year, month, day;
};
// Year and month go first and the day last, because changing the month or year rebuilds the day
// list and can move its index. DayListFollowsTheMonthAndYear shows the 31st moving to the 29th on
// February 2024. Setting the day first could end on another day.
void choose(Frmtimdat& d, ListChoice c) {
    d.yearlist->SetListIndex(c.year);
    d.monthlist->SetListIndex(c.month);
    d.daylist->SetListIndex(c.day);
}

// The choice and the date are captured by value, because these acts are kept in case tables and
// run after the call that built them has returned.
std::function<void(Frmtimdat&)> listOk(ListChoice c) {
    return [c](Frmtimdat& d) {
        choose(d, c);
        d.date1ok->click();
    };
}

// The picker group has its own OK, cmdOk. date1ok belongs to the list group, so each helper
// presses the OK of the group it filled.
std::function<void(Frmtimdat&)> pickerOk(double date) {
    return [date](Frmtimdat& d) {
        d.DTPicker->Pick(date);
        d.cmdOk->click();
    };
}
}  // namespace

// Today is Tuesday 5 March 2024, 13:47.
class DateDialog : public testing_support::WindowTest {
protected:
    // Opens the dialog from the Date menu and acts in it as the user; the act closes it.
    void runDialog(frmtidewyn& w, std::function<void(Frmtimdat&)> act) {
        // The runner is called with the form the Date menu shows modally, and the act runs inside
        // that modal show. The static_cast takes the form to be the date dialog. An ASSERT failure
        // here returns only from this lambda.
        SetModalRunner([act](Form& f) {
            auto& d = static_cast<Frmtimdat&>(f);
            ASSERT_TRUE(d.isVisible());
            act(d);
        });
        // The click returns after the act has closed the dialog. The runner is reset afterwards so
        // that a later modal form in the same test is not driven by this act.
        w.mnutidedate.Click();
        SetModalRunner({});
    }
};

TEST_F(DateDialog, OpensOnTodayWhateverDateIsShown) {
    frmtidewyn& w = open();
    // Forty days on from 5 March is 14 April, yet the dialog must open on today: day index 4,
    // month index 2, year index 0.
    for (int i = 0; i < 40; ++i) w.Nextday->click();
    runDialog(w, [](Frmtimdat& d) {
        EXPECT_EQ(d.Caption(), "Date Entry");
        EXPECT_EQ(d.daylist->ListCount(), 31);
        EXPECT_EQ(d.daylist->ListIndex(), 4);
        EXPECT_EQ(d.daylist->Text(), " 5  ");
        ASSERT_EQ(d.monthlist->ListCount(), 12);
        EXPECT_EQ(d.monthlist->List(0), "January");
        EXPECT_EQ(d.monthlist->List(11), "December");
        EXPECT_EQ(d.monthlist->ListIndex(), 2);
        // The year list holds 51 years, the current year and the 50 after it, so index 50 is 2074.
        ASSERT_EQ(d.yearlist->ListCount(), 51);
        EXPECT_EQ(d.yearlist->List(0), " 2024  ");
        EXPECT_EQ(d.yearlist->List(50), " 2074  ");
        EXPECT_EQ(d.yearlist->ListIndex(), 0);

        EXPECT_EQ(d.selectedday->Text(), "5");
        EXPECT_EQ(d.selectedmonth->Text(), "March");
        EXPECT_EQ(d.selectedyear->Text(), "2024");
        EXPECT_EQ(d.PredictedDay->Text(), "(Tuesday)");
        EXPECT_EQ(d.Text3->Text(), "Day         Month               Year");
        EXPECT_EQ(d.DTPicker->Value(), DateSerial(2024, 3, 5));
        EXPECT_EQ(d.txtDayName->Text(), "(Tuesday)");
        EXPECT_EQ(d.Label1->Caption(),
                  "Select a date by selecting the down arrow.\r\n"
                  "then clicking on a date.\r\nChange months ");
        for (TextBox* box :
             {d.selectedday, d.selectedmonth, d.selectedyear, d.PredictedDay, d.txtDayName, d.Text3})
            EXPECT_TRUE(box->isReadOnly());
        EXPECT_TRUE(d.DTPicker->isVisibleTo(&d));
        // The dialog is expected to be at least as tall as the bottom edge of the picker's OK
        // button.
        EXPECT_GE(d.Height(), TopOf(d.cmdOk) + HeightOf(d.cmdOk));
        d.datecancel->click();
    });
}

// Each step changes one list, chosen through a pointer to member, and then checks the rebuilt day
// list. From the 31st, February 2024 has 29 days and the index moves back to 28. In 2025 there are
// 28 days, index 27. In 2028 there are again 29 days, but the index stays at 27 and does not move
// back up. After the 29th is picked, April keeps index 28. A day clicked directly shows without
// the padding ("31"), while a day moved by the rebuild shows the list's padded text (" 29  ").
TEST_F(DateDialog, DayListFollowsTheMonthAndYear) {
    struct Step {
        const char* what;
        ListBox* Frmtimdat::*list;
        int index;
        int days, dayIndex;
        const char *selectedday, *selectedyear, *weekday;
    } steps[] = {
        {"31 March", &Frmtimdat::daylist, 30, 31, 30, "31", "2024", "(Sunday)"},
        {"February 2024", &Frmtimdat::monthlist, 1, 29, 28, " 29  ", "2024", "(Thursday)"},
        {"2025", &Frmtimdat::yearlist, 1, 28, 27, " 28  ", " 2025  ", "(Friday)"},
        {"2028", &Frmtimdat::yearlist, 4, 29, 27, " 28  ", " 2028  ", "(Monday)"},
        {"day 29", &Frmtimdat::daylist, 28, 29, 28, "29", " 2028  ", "(Tuesday)"},
        {"April", &Frmtimdat::monthlist, 3, 30, 28, " 29  ", " 2028  ", "(Saturday)"},
    };
    frmtidewyn& w = open();
    runDialog(w, [&](Frmtimdat& d) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            (d.*s.list)->SetListIndex(s.index);
            EXPECT_EQ(d.daylist->ListCount(), s.days);
            EXPECT_EQ(d.daylist->ListIndex(), s.dayIndex);
            EXPECT_EQ(d.selectedday->Text(), s.selectedday);
            EXPECT_EQ(d.selectedyear->Text(), s.selectedyear);
            EXPECT_EQ(d.PredictedDay->Text(), s.weekday);
        }
        // Command1 is the list group's Cancel. It ends the dialog without touching the main
        // window's date.
        d.Command1->click();
    });
}

// Worked cases: {1,0,0} is 1 January 2025, day 1 of the year. {4,11,30} is 31 December 2028, day
// 366, since 2028 is a leap year. {0,1,28} is 29 February 2024, day 31 + 29 = 60.
TEST_F(DateDialog, ListOkMakesTheDateTheMainWindowsDay) {
    struct Case {
        ListChoice choice;
        double date;
        int dayOfYear;
        const char* caption;
    } cases[] = {
        {{1, 0, 0}, DateSerial(2025, 1, 1), 1, "Date   : 01 January 2025 (Wednesday)"},
        {{4, 11, 30}, DateSerial(2028, 12, 31), 366, "Date   : 31 December 2028 (Sunday)"},
        {{0, 1, 28}, DateSerial(2024, 2, 29), 60, "Date   : 29 February 2024 (Thursday)"},
    };
    frmtidewyn& w = open();
    SharedState& s = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        runDialog(w, [&](Frmtimdat& d) {
            choose(d, c.choice);
            d.selectedyear->SetText("1999");  // the year comes from the list, not the box
            d.date1ok->click();
        });
        // OK unloads the dialog, not just hides it.
        EXPECT_FALSE(IsLoaded<Frmtimdat>());
        EXPECT_EQ(s.SelectedDate, c.date);
        EXPECT_EQ(s.SelectedDayOfYear, c.dayOfYear);
        const DateParts p = SplitDate(c.date);
        EXPECT_EQ(s.SelectedYear, p.year);
        EXPECT_EQ(s.SelectedMonth, p.month);
        EXPECT_EQ(s.SelectedDay, p.day);
        EXPECT_EQ(w.tidedatebox->Caption(), c.caption);
        // DayText[2] holds the date as day/month/year with no zero padding, e.g. "Date :
        // 1/1/2025".
        EXPECT_EQ(s.DayText[2], "Date : " + std::to_string(p.day) + "/" + std::to_string(p.month) + "/" +
                                    std::to_string(p.year));
        EXPECT_EQ(w.daystide1->Caption().substr(0, 13), "  Predictions");
        // The sun marks drawn are the new date's.
        SunTimes sun =
            CalcSunTimes(s.PortLatitude, s.PortLongitude, p.day, p.month, p.year, s.PortZoneHours, false);
        // The expected sunrise is computed without the summer hour. The stored SunriseTime and the
        // 25 dashes at sunrise and sunset in the persistent drawing show that the picture was
        // redrawn for the new date.
        EXPECT_EQ(s.SunriseTime, sun.Sunrise.Hours);
        EXPECT_EQ(testing_support::DashesAt(w.Picture1->PersistentCommands(), sun.Sunrise.Hours), 25);
        EXPECT_EQ(testing_support::DashesAt(w.Picture1->PersistentCommands(), sun.Sunset.Hours), 25);
    }
}

// Both OKs empty the month's sun tables (rows and columns from 1) and the month view.
TEST_F(DateDialog, BothOksClearTheSunTablesAndTheMonthView) {
    // Both acts choose the same date, 1 August 2024: list indexes {0,7,0} in one group, the picker
    // in the other.
    const std::function<void(Frmtimdat&)> oks[] = {listOk({0, 7, 0}), pickerOk(DateSerial(2024, 8, 1))};
    frmtidewyn& w = open();
    SharedState& s = State();
    for (const auto& ok : oks) {
        // Row 0 and column 0 are filled as well, so the check afterwards can show that only rows
        // and columns from 1 are emptied.
        for (int day = 0; day <= 31; ++day)
            for (int col = 0; col <= 8; ++col) {
                s.SunTable(col, day) = "x";
                s.SunValues(col, day) = 1;
            }
        s.SunTableYear = 2024;
        s.SunTableMonth = 3;
        // The month view is opened first so that there is a filled month list for the OK to empty.
        w.mnumonth.Click();
        ASSERT_GT(w.monthspredictions->ListCount(), 10);
        runDialog(w, ok);
        EXPECT_FALSE(w.monthspredictions->isVisibleTo(&w));
        EXPECT_EQ(w.monthspredictions->ListCount(), 0);
        for (int day = 0; day <= 31; ++day)
            for (int col = 0; col <= 8; ++col) {
                // A cell is left alone when it lies in row 0 or column 0. Every other cell must go
                // back to "" and 0.
                const bool kept = day == 0 || col == 0;
                EXPECT_EQ(s.SunTable(col, day), kept ? "x" : "") << col << "," << day;
                EXPECT_EQ(s.SunValues(col, day), kept ? 1 : 0) << col << "," << day;
            }
        EXPECT_EQ(s.SunTableYear, 0);
        EXPECT_EQ(s.SunTableMonth, 0);
    }
}

// The summer-time note says what the recompute did, in both groups alike; only the wording of
// the unadjusted line differs between them.
TEST_F(DateDialog, SummerNoteByTheOneRule) {
    // Worked cases, with summer time on: 15 June is adjusted and 15 January is not, in either
    // group. 31 March is adjusted but 30 March is not, and 27 October is not, so the first day in
    // the table counts as summer and the last day does not. With summer time off, the picker falls
    // back to the short kWithout wording.
    struct Case {
        const char* what;
        bool summer;
        std::function<void(Frmtimdat&)> act;
        const char* note;
    } cases[] = {
        {"list, 15 June", true, listOk({0, 5, 14}), kAdjusted},
        {"list, 15 January 2025", true, listOk({1, 0, 14}), kWithout},
        {"picker, 31 March", true, pickerOk(DateSerial(2024, 3, 31)), kAdjusted},
        {"picker, 30 March", true, pickerOk(DateSerial(2024, 3, 30)), kWithoutLong},
        {"picker, 27 October", true, pickerOk(DateSerial(2024, 10, 27)), kWithoutLong},
        {"picker, 15 June, summer time off", false, pickerOk(DateSerial(2024, 6, 15)), kWithout},
    };
    frmtidewyn& w = open();
    SharedState& s = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both summer settings are set together for each case; the test does not check them one at
        // a time.
        s.UseSummerTime = c.summer;
        s.ApplySummerTime = c.summer;
        runDialog(w, c.act);
        EXPECT_EQ(secondLine(*w.disclaimer), c.note);
        EXPECT_EQ(w.SummerFlag(), std::string(c.note) == kAdjusted);
        // The sun times carry the summer hour exactly when the note says so.
        const DateParts p = SplitDate(s.SelectedDate);
        // The expected sunrise takes the summer hour exactly when the note is the adjusted one,
        // tying the sun times to the same rule as the note.
        const bool adjusted = std::string(c.note) == kAdjusted;
        SunTimes sun =
            CalcSunTimes(s.PortLatitude, s.PortLongitude, p.day, p.month, p.year, s.PortZoneHours, adjusted);
        EXPECT_EQ(s.SunriseTime, sun.Sunrise.Hours);
    }
}

// Three ways of closing the dialog, each after dates have been chosen in both groups: 10 July 2026
// in the lists and 1 January 2030 in the picker. Neither date may be taken.
TEST_F(DateDialog, CancelKeepsTheDateAndStillRedraws) {
    struct Case {
        const char* what;
        std::function<void(Frmtimdat&)> close;
    } cases[] = {
        {"list group's Cancel", [](Frmtimdat& d) { d.Command1->click(); }},
        {"picker group's Cancel", [](Frmtimdat& d) { d.datecancel->click(); }},
        {"close box", [](Frmtimdat& d) { d.close(); }},
    };
    frmtidewyn& w = open();
    SharedState& s = State();
    w.Nextday->click();
    const double shown = s.SelectedDate;
    const std::string caption = w.tidedatebox->Caption();
    // Nextday has moved the shown date from 5 to 6 March 2024. That is the date the redraw must
    // use, computed here without the summer hour.
    const SunTimes sun = CalcSunTimes(s.PortLatitude, s.PortLongitude, 6, 3, 2024, s.PortZoneHours, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sunrise is zeroed and the picture cleared before each close, so that the checks
        // afterwards can only pass if closing recomputed and redrew the day.
        s.SunriseTime = 0;
        w.Picture1->Cls();
        runDialog(w, [&](Frmtimdat& d) {
            choose(d, {2, 6, 9});
            d.DTPicker->Pick(DateSerial(2030, 1, 1));
            c.close(d);
        });
        EXPECT_FALSE(IsLoaded<Frmtimdat>());
        EXPECT_EQ(s.SelectedDate, shown);
        EXPECT_EQ(s.SelectedDay, 6);
        EXPECT_EQ(w.tidedatebox->Caption(), caption);
        EXPECT_EQ(s.SunriseTime, sun.Sunrise.Hours);
        EXPECT_EQ(testing_support::DashesAt(w.Picture1->PersistentCommands(), sun.Sunrise.Hours), 25);
    }
}

// Pick and a typed SetValue both update the day name. Pick also sets DialogDate and
// DialogYearStart, the 1st of January of the picked year. cmdReset goes back to today, 5 March
// 2024. The final OK takes 29 February: day 31 + 29 = 60.
TEST_F(DateDialog, PickerTracksItsDateAndResetsToToday) {
    frmtidewyn& w = open();
    SharedState& s = State();
    runDialog(w, [](Frmtimdat& d) {
        d.DTPicker->Pick(DateSerial(2024, 6, 15));
        EXPECT_EQ(d.txtDayName->Text(), "(Saturday)");
        EXPECT_EQ(d.DialogDate, DateSerial(2024, 6, 15));
        EXPECT_EQ(d.DialogYearStart, DateSerial(2024, 1, 1));
        d.DTPicker->SetValue(DateSerial(2025, 12, 25));  // typed
        EXPECT_EQ(d.txtDayName->Text(), "(Thursday)");
        d.cmdReset->click();
        EXPECT_EQ(d.DTPicker->Value(), DateSerial(2024, 3, 5));
        EXPECT_EQ(d.txtDayName->Text(), "(Tuesday)");
        d.DTPicker->Pick(DateSerial(2024, 2, 29));
        d.cmdOk->click();
    });
    EXPECT_EQ(s.SelectedDate, DateSerial(2024, 2, 29));
    EXPECT_EQ(s.SelectedDayOfYear, 60);
    EXPECT_EQ(s.SelectedDay, 29);
    EXPECT_EQ(s.SelectedMonth, 2);
    EXPECT_EQ(w.tidedatebox->Caption(), "Date   : 29 February 2024 (Thursday)");
}

// The picker is limited to 1901 to 2099. A pick of 2150 is clamped to 31 December 2099, which is
// day 365 because 2099 is not a leap year. No message is shown.
TEST_F(DateDialog, PickerOffersTheYearsTheEngineHandles) {
    frmtidewyn& w = open();
    SharedState& s = State();
    runDialog(w, [](Frmtimdat& d) {
        EXPECT_EQ(d.DTPicker->MinDate(), DateSerial(1901, 1, 1));
        EXPECT_EQ(d.DTPicker->MaxDate(), DateSerial(2099, 12, 31));
        d.DTPicker->Pick(DateSerial(2150, 7, 1));
        EXPECT_EQ(d.DTPicker->Value(), DateSerial(2099, 12, 31));
        d.cmdOk->click();
    });
    EXPECT_EQ(s.SelectedYear, 2099);
    EXPECT_EQ(s.SelectedDayOfYear, 365);
    EXPECT_TRUE(dialogs->messages.empty());
}
