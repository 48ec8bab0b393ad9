// The main window as the user sees it: load, day and port steps, the picture, read-outs and
// the layers view.
#include <QTest>
#include <algorithm>
#include <bit>
#include <fstream>
#include <limits>

#include "engine/calendar.h"
#include "engine/numtext.h"
#include "engine/recordfile.h"
#include "engine/settingsfile.h"
#include "engine/sun.h"
#include "mainwindow/frmcopyright.h"
#include "mainwindow/frmtidewyn.h"
#include "window_support.h"

using namespace engine;
using testing_support::ReadAll;
using namespace platform;

namespace {
// Counts the commands of one kind in a draw list, for example the Point commands that make up the
// dotted curve. The result is narrowed to int so it compares directly with int expectations such
// as CurvePoints - 2.
int count(const std::vector<DrawCommand>& list, DrawKind kind) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [&](const DrawCommand& c) { return c.kind == kind; }));
}
}  // namespace

// Adds nothing to the shared window fixture. Every test here opens the window through it at the
// fixture's clock time.
class MainWindow : public testing_support::WindowTest {
protected:
};

TEST_F(MainWindow, OpensOnPort77TodayWithCurveListAndTitle) {
    frmtidewyn& w = open();
    SharedState& s = State();
    // At the fixture's clock the window opens on port 77, and the caption checks that follow rely
    // on that port being Dover.
    EXPECT_EQ(s.CurrentPort, 77);
    EXPECT_EQ(w.portbox->Caption(), "Port    : Dover");
    EXPECT_EQ(w.tidedatebox->Caption(), "Date   : 5 March 2024 (Tuesday)");
    // 5 March in a leap year is day 31 + 29 + 5 = 65 of the year.
    EXPECT_EQ(s.SelectedDayOfYear, 65);
    // 13:47 as decimal hours is 13 + 47/60 ≈ 13.783. The tolerance only absorbs floating-point
    // rounding.
    EXPECT_NEAR(s.TimeNowHours, 13 + 47 / 60.0, 1e-12);
    EXPECT_EQ(w.daystide1->Caption().substr(0, 25), "  Predictions\r\n   (Range ");
    EXPECT_GE(s.EventCount, 3);
    EXPECT_EQ(w.lblmousestatus->Caption(), "(Click mouse to freeze)");

    // The title at the clock time: the program caption, then the read-out.
    std::string title = w.Caption();
    // rfind with a start of 0 succeeds only at position 0, so this is a prefix test on the title.
    // The height and rate that follow vary with the tide, so only their fixed pieces are checked.
    EXPECT_EQ(title.rfind("Tidewyn Vizoz   (v" TIDEWYN_VERSION ")     [Time Now 13:47 : Height = ", 0), 0u)
        << title;
    EXPECT_NE(title.find("M. : "), std::string::npos);
    // The last nine characters must close the rate read-out, so nothing may be appended after it.
    EXPECT_EQ(title.substr(title.size() - 9), " Mtrs/Hr]");

    // The picture: 146 curve segments, 147 dots of the option-3 curve, the sun marks.
    const auto& pic = w.Picture1->PersistentCommands();
    EXPECT_EQ(s.OutputOption, 3.0f);
    EXPECT_EQ(count(pic, DrawKind::Point), 147);
    // Each sun mark is expected as 25 dashes at its hour, at sunrise and at sunset alike.
    EXPECT_EQ(testing_support::DashesAt(pic, s.SunriseTime), 25);
    EXPECT_EQ(testing_support::DashesAt(pic, s.SunsetTime), 25);
    // For this port in early March, sunrise must fall between 06:00 and 07:00.
    EXPECT_GT(s.SunriseTime, 6);
    EXPECT_LT(s.SunriseTime, 7);
    EXPECT_EQ(w.Picture1->ScaleLeft(), 0);
    EXPECT_EQ(w.Picture1->ScaleTop(), s.ScaleTop);
    EXPECT_EQ(w.Picture1->ScaleHeight(), s.ScaleBottom - s.ScaleTop);
    // The maximum starts from 0 and covers rows 1 to CurvePoints - 1. A day whose heights all lie
    // below zero therefore expects a top of Int(0) + 1 = 1.
    double highest = 0;
    for (int r = 1; r <= s.CurvePoints - 1; ++r) highest = std::max(highest, s.DayCurve(2, r));
    EXPECT_EQ(s.ScaleTop, Int(highest) + 1);
    // With no depth settings stored, the note carries a draft of 0.5 m and a clearance of 0.5 m.
    EXPECT_NE(s.DepthNote.find(" : Draft=0.5M : Clearance=0.5M"), std::string::npos);
    // The clock time's red line is temporary.
    ASSERT_FALSE(w.Picture1->TemporaryCommands().empty());
    EXPECT_EQ(w.Picture1->TemporaryCommands()[0].color, kRed);
    // The "Neaps " label keeps its trailing space, so the comparison must match it exactly.
    EXPECT_TRUE(w.lblSprings->Caption() == "Springs" || w.lblSprings->Caption() == "Neaps ");
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(MainWindow, DaySteps) {
    // The clock is set to the last day of a leap year, so a single step forward has to cross into
    // a new year.
    now = DateSerial(2024, 12, 31) + TimeSerial(9, 5, 0);
    frmtidewyn& w = open();
    SharedState& s = State();
    w.Nextday->click();
    // Day, month, year and day of year must all roll over together, not only the caption.
    EXPECT_EQ(w.tidedatebox->Caption(), "Date   : 01 January 2025 (Wednesday)");
    EXPECT_EQ(s.SelectedYear, 2025);
    EXPECT_EQ(s.SelectedDayOfYear, 1);
    EXPECT_EQ(s.SelectedMonth, 1);
    EXPECT_EQ(s.SelectedDay, 1);

    // After a day step and a mouse move the sun marks are those of the new day.
    SunTimes jan1 = CalcSunTimes(s.PortLatitude, s.PortLongitude, 1, 1, 2025, s.PortZoneHours, false);
    w.Picture1_MouseMove(0, 0, 12, 0);
    EXPECT_EQ(testing_support::DashesAt(w.Picture1->PersistentCommands(), jan1.Sunrise.Hours), 25);
    // The mouse move must not add the sun marks again as temporary commands. They stay in the
    // persistent list only.
    EXPECT_EQ(testing_support::DashesAt(w.Picture1->TemporaryCommands(), jan1.Sunrise.Hours), 0);

    // Two steps back from 1 January 2025 reach 30 December 2024. 2024 is a leap year, so that day
    // is 366 - 1 = 365 of the year, as checked below.
    w.Previousday->click();
    w.Previousday->click();
    EXPECT_EQ(w.tidedatebox->Caption(), "Date   : 30 December 2024 (Monday)");
    // The hour labels under the picture are drawn afresh, not piled up day after day.
    EXPECT_EQ(w.Surface().PersistentCommands().size(), 7u);
    EXPECT_EQ(s.SelectedDayOfYear, 365);
}

TEST_F(MainWindow, PortStepsWriteOnlyThePortIndex) {
    frmtidewyn& w = open();
    SharedState& s = State();
    // The whole settings file is read before the step so it can be compared byte by byte
    // afterwards.
    std::string before = ReadAll(settingsPath());
    w.mnuNextPort.Click();
    EXPECT_EQ(s.CurrentPort, 78);
    std::string after = ReadAll(settingsPath());
    for (size_t i = 0; i < after.size(); ++i) {
        // Every byte outside the four bytes from 1275 to 1278 must be unchanged. Only those four
        // may differ after a port step.
        if (i < 1275 || i >= 1279) {
            ASSERT_EQ(before[i], after[i]) << "byte " << i;
        }
    }
    SettingsRecord r;
    ASSERT_TRUE(ReadSettingsFile(r).ok());
    EXPECT_EQ(r.PortIndex, 78.0f);
    EXPECT_EQ(w.portbox->Caption().substr(0, 10), "Port    : ");

    // Clicking Next once per port, starting from 78, would run past the end. The expectation of n
    // shows that stepping stops at the last port instead of wrapping.
    long n = PortCount(s.AreaFilePath);
    for (long i = 0; i < n; ++i) w.mnuNextPort.Click();
    EXPECT_EQ(s.CurrentPort, n);
    // The port is forced to 1 in memory. Stepping back from it must stay on 1, and 1 must still be
    // written to the settings file.
    s.CurrentPort = 1;
    w.mnuPrevPort.Click();
    EXPECT_EQ(s.CurrentPort, 1);
    ASSERT_TRUE(ReadSettingsFile(r).ok());
    EXPECT_EQ(r.PortIndex, 1.0f);
}

TEST_F(MainWindow, PortOutsideTheAreaFileIsBroughtIntoRange) {
    // The settings folder is pointed under the fixture's home and created first, so the record
    // with port 500 is written where the window will read it.
    State().AppDataFolder = home.file(".local/share");
    std::filesystem::create_directories(home.file(".local/share/TidewynTides"));
    SettingsRecord r = DefaultSettingsRecord();
    r.PortIndex = 500;
    ASSERT_TRUE(WriteSettingsFile(r).ok());
    frmtidewyn& w = open();
    // A stored port past the end of the area file must be lowered to the file's last port, and
    // that port must still have a name in the caption.
    EXPECT_EQ(State().CurrentPort, PortCount(State().AreaFilePath));
    EXPECT_NE(w.portbox->Caption(), "Port    : ");
}

// A stored port past the end of the area file (a UK.hc cut short), past the ports the program
// can number, or no port number at all (not a number, 0, negative): the window opens on the port
// that stands in and says which, once; the settings keep the stored port.
TEST_F(MainWindow, StoredPortOutsideTheAreaFileIsToldWithThePortShown) {
    const std::string uk = programFolder() + "/UK.hc";
    const std::string cut = home.file("Cut/UK.hc");
    std::filesystem::create_directories(home.file("Cut"));
    // This area file is cut to the first 76 port records of UK.hc, so port 77 lies just past its
    // end.
    testing_support::WriteBytes(cut, ReadAll(uk).substr(0, 76 * PortRecord::kSize));
    PortRecord first;
    ASSERT_TRUE(ReadPortRecord(uk, 1, first).ok());
    const std::string big = home.file("Big.hc");
    // This file holds 70000 records. Only the first is a real port copied from UK.hc; the rest are
    // zero bytes. Stored port 40001 therefore lies inside this file but above 32,767.
    std::string bytes(70000 * PortRecord::kSize, '\0');
    bytes.replace(0, PortRecord::kSize, AsString(EncodePortRecord(first)));
    testing_support::WriteBytes(big, bytes);
    const std::string firstName = Trim(first.PortName);

    // Each case gives an area file, a stored port value, the port expected on screen (an int16_t,
    // like the 32,767 limit), its name, and the one message expected. An empty message means none.
    struct Case {
        std::string area;
        float stored;
        int16_t shown;
        std::string name, told;
    } cases[] = {
        {cut, 77, 76, "Deal",
         "The stored port 77 is past the end of " + cut +
             ", which holds 76 ports: port 76, Deal, is shown instead."},
        {uk, 77, 77, "Dover", ""},
        {uk, 40001, 1, firstName,
         "The stored port 40001 is past the end of " + uk + ", which holds " + std::to_string(PortCount(uk)) +
             " ports: port 1, " + firstName + ", is shown instead."},
        {big, 40001, 1, firstName,
         "The stored port 40001 of " + big + " is past the 32,767 ports the program can use: port 1, " +
             firstName + ", is shown instead."},
        {uk, std::numeric_limits<float>::quiet_NaN(), 1, firstName,
         "The stored port of " + uk + " is not a number: port 1, " + firstName + ", is shown instead."},
        {uk, std::numeric_limits<float>::infinity(), 1, firstName,
         "The stored port of " + uk + " is not a finite number: port 1, " + firstName +
             ", is shown instead."},
        {uk, -5, 1, firstName,
         "The stored port -5 of " + uk + " is no port number, as ports start at 1: port 1, " + firstName +
             ", is shown instead."},
        {uk, 0, 1, firstName,
         "The stored port 0 of " + uk + " is no port number, as ports start at 1: port 1, " + firstName +
             ", is shown instead."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area + " " + std::to_string(c.stored));
        // Messages are cleared for every case, so the size check below counts only this opening.
        dialogs->messages.clear();
        storeSettings([&](SettingsRecord& r) {
            r.AreaPath = c.area;
            r.PortIndex = c.stored;
        });
        frmtidewyn& w = open();
        EXPECT_EQ(State().CurrentPort, c.shown);
        EXPECT_EQ(w.portbox->Caption(), "Port    : " + c.name);
        if (c.told.empty()) {
            EXPECT_TRUE(dialogs->messages.empty());
        } else {
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].prompt, c.told);
        }
        SettingsRecord r;
        ASSERT_TRUE(ReadSettingsFile(r).ok());
        // The stored float is compared bit for bit because NaN never equals itself. The window
        // must leave the stored value untouched even when it shows another port.
        EXPECT_EQ(std::bit_cast<uint32_t>(r.PortIndex), std::bit_cast<uint32_t>(c.stored));
        // Each case restarts and deletes the settings and depth files, so the next case starts
        // only from what storeSettings writes.
        restart();
        std::filesystem::remove(settingsPath());
        std::filesystem::remove(depthPath());
        std::filesystem::remove(depthPath("Big.DEP"));
    }
}

TEST_F(MainWindow, MouseReadOutFollowsThePointerAndAClickFreezesIt) {
    frmtidewyn& w = open();
    SharedState& s = State();
    w.Picture1_MouseMove(0, 0, 12.0, 0);
    EXPECT_EQ(w.timeval->Caption(), "12:00");
    // 12:00 reads row 73. Rows are 10 minutes apart starting at row 1 for 00:00, so 720 / 10 + 1 =
    // 73.
    EXPECT_EQ(w.hiteval->Caption(), Format(s.DayCurve(2, 73), "#,#0.0;;;"));
    const std::string& rate = w.lblrate->Caption();
    EXPECT_TRUE(rate.rfind("(Rising @ ", 0) == 0 || rate.rfind("(Falling @ ", 0) == 0) << rate;
    // Moving the mouse draws only the cursor line as a temporary command, at the x of the pointer
    // in hours.
    ASSERT_EQ(w.Picture1->TemporaryCommands().size(), 1u);  // only the cursor line
    EXPECT_EQ(w.Picture1->TemporaryCommands()[0].x1, 12.0);

    // The first click freezes the read-out, so the move to 3.0 that follows must leave it showing
    // 12:00.
    w.Picture1_MouseDown(1, 0, 12, 0);
    EXPECT_EQ(w.lblmousestatus->Caption(), "(Click mouse to unfreeze)");
    w.Picture1_MouseMove(0, 0, 3.0, 0);
    EXPECT_EQ(w.timeval->Caption(), "12:00");
    // The second click unfreezes it. Only the status text is checked here, not the time.
    w.Picture1_MouseDown(1, 0, 3, 0);
    EXPECT_EQ(w.lblmousestatus->Caption(), "(Click mouse to freeze)");

    // An x of 30 hours is clamped to 24, and 24:00 is shown as "00:00".
    w.Picture1_MouseMove(1, 0, 30.0, 0);  // beyond the picture: clamped to 24 h
    EXPECT_EQ(w.timeval->Caption(), "00:00");
}

TEST_F(MainWindow, RateAcrossChartDatumUsesSignedHeights) {
    frmtidewyn& w = open();
    SharedState& s = State();
    // Rows 72 to 75 around 12:00: -0.2 m at 11:50 to +0.3 m at 12:20 is 1.0 m/h.
    s.DayCurve(2, 72) = -0.2;
    s.DayCurve(2, 73) = 0.0;
    s.DayCurve(2, 74) = 0.1;
    s.DayCurve(2, 75) = 0.3;
    w.Picture1_MouseMove(0, 0, 12.0, 0);
    EXPECT_EQ(w.lblrate->Caption().substr(0, 20), "(Rising @ 1.00 Mtrs/");
}

TEST_F(MainWindow, LayersViewDrawsTheTickedConstituents) {
    frmtidewyn& w = open();
    SharedState& s = State();
    w.mnuLayersShow.Click();
    EXPECT_TRUE(w.mnuLayersShow.Checked());
    EXPECT_TRUE(w.chkM2->isVisibleTo(&w));
    EXPECT_EQ(w.Picture1->BackColor(), Rgb(192, 192, 192));
    // In the layers view the picture's bottom is set to -2.
    EXPECT_EQ(s.ScaleBottom, -2);
    // Counts the persistent commands drawn in one colour. Blue is counted for the M2 layer.
    auto lines = [&](OleColor c) {
        const auto& l = w.Picture1->PersistentCommands();
        return std::count_if(l.begin(), l.end(), [&](const DrawCommand& d) { return d.color == c; });
    };
    EXPECT_EQ(lines(kBlue), 0);
    w.chkM2->SetValue(1);
    // Ticking M2 draws CurvePoints - 2 blue lines.
    EXPECT_EQ(lines(kBlue), s.CurvePoints - 2);
    w.chkZ0->SetValue(1);
    // The Z0 layer is drawn as CurvePoints - 2 dots, not as lines.
    EXPECT_EQ(count(w.Picture1->PersistentCommands(), DrawKind::Point), s.CurvePoints - 2);
    // Tick value 2 (grey) must remove the Z0 dots just as 0 would.
    w.chkZ0->SetValue(2);  // grey counts as not ticked
    EXPECT_EQ(count(w.Picture1->PersistentCommands(), DrawKind::Point), 0);

    w.Picture1_MouseMove(0, 0, 6.0, 0);
    // At 6.0 h the layer read-out uses row 37, because 360 / 10 + 1 = 37.
    EXPECT_EQ(w.lblHtM2->Caption(), Format(s.LayerM2(2, 37), "0.00"));
    // The sum of the layers shown must equal the ordinary height read-out.
    EXPECT_EQ(w.lblSumHt->Caption(), w.hiteval->Caption());

    w.mnuLayersShow.Click();
    EXPECT_FALSE(w.chkM2->isVisibleTo(&w));
    EXPECT_EQ(w.Picture1->BackColor(), kWhite);
    // Once the layers view is off, the date reads "5 3 2024" with the month as a number, no longer
    // the "5 March 2024" shown at opening.
    EXPECT_EQ(w.tidedatebox->Caption(), "Date   : 5 3 2024 (Tuesday)");
}

// The switch writes the date again from the year and day of the year, in the short-date order.
TEST_F(MainWindow, LayersSwitchKeepsTheYearsLastDayInEveryDateOrder) {
    // The cases pair a common year, where 31 December is day 365, with a leap year, where it is
    // day 366, across all four short-date orders.
    struct Case {
        int year;
        const char* format;
        const char* caption;
    } cases[] = {
        {2023, "MM/DD/YYYY", "Date   : 12 31 2023 (Sunday)"},
        {2024, "DD/MM/YYYY", "Date   : 31 12 2024 (Tuesday)"},
        {2024, "YYYY/MM/DD", "Date   : 2024 12 31 (Tuesday)"},
        {2023, "YYYY/DD/MM", "Date   : 2023 31 12 (Sunday)"},
    };
    for (const Case& c : cases) {
        now = DateSerial(c.year, 12, 31) + TimeSerial(13, 47, 0);
        frmtidewyn& w = open();
        SharedState& s = State();
        // The date order is changed only after opening, so only the layers switch writes it.
        s.ShortDateFormat = c.format;
        // The first click turns the layers view on and the second turns it off. The date must come
        // out the same both times.
        for (bool layers : {true, false}) {
            w.mnuLayersShow.Click();
            EXPECT_EQ(s.LayersMode, layers ? 1 : 0);
            EXPECT_EQ(s.SelectedYear, c.year) << c.format;
            EXPECT_EQ(s.SelectedMonth, 12) << c.format;
            EXPECT_EQ(s.SelectedDay, 31) << c.format;
            EXPECT_EQ(s.SelectedDayOfYear, IsLeapYear(c.year) ? 366 : 365) << c.format;
            EXPECT_EQ(w.tidedatebox->Caption(), c.caption);
        }
        restart();
    }
}

TEST_F(MainWindow, DoubleClickOnTheHeadingShowsConstantsAndTheAdjustmentMenu) {
    frmtidewyn& w = open();
    EXPECT_FALSE(w.mnuAdjustLoad.Visible());
    // Double-clicking the heading makes the adjustment menu visible.
    w.Label1_DblClick();
    EXPECT_TRUE(w.mnuAdjustLoad.Visible());
    // The constant labels are checked after a day step, so they must be filled in whenever the day
    // is recomputed.
    w.Nextday->click();
    EXPECT_EQ(w.lblm2Harm->Caption().substr(0, 4), " (g ");
    EXPECT_EQ(w.lblZ0harm->Caption(), " (Z0 3.76)");
}

TEST_F(MainWindow, SummerTimeNoteFollowsTheDay) {
    frmtidewyn& w = open();
    SharedState& s = State();
    EXPECT_EQ(w.disclaimer->Caption(),
              "Heights in Metres, all data are derived and should therefore be considered as approximate\r\n"
              "Times from midnight local time - WITHOUT SUMMER TIME CORRECTION");
    s.ApplySummerTime = true;
    // 30 March 2024 plus 0.9 of a day. The step forward lands on 31 March, the day the note must
    // switch to summer time.
    s.SelectedDate = DateSerial(2024, 3, 30) + 0.9;  // Saturday before the last Sunday of March
    w.Nextday->click();
    EXPECT_NE(w.disclaimer->Caption().find("ADJUSTED FOR SUMMER TIME"), std::string::npos);
    // The first curve point still starts at hour 0 once the summer hour applies.
    EXPECT_EQ(State().DayCurve(1, 1), 0.0);
    // Stepping back to 30 March must bring back the uncorrected note.
    w.Previousday->click();
    EXPECT_NE(w.disclaimer->Caption().find("WITHOUT SUMMER TIME CORRECTION"), std::string::npos);
}

TEST_F(MainWindow, FirstTimerDrawHappensOnceAtTheSecondTick) {
    frmtidewyn& w = open();
    w.Picture1_MouseMove(0, 0, 5, 0);
    // The first timer tick changes nothing, and the cursor line from the move is still there.
    w.Timer1->Fire();
    EXPECT_EQ(w.Picture1->TemporaryCommands().size(), 1u);  // not yet redrawn
    // The second tick redraws. The checks below show that the redraw replaces the sun marks and
    // labels rather than drawing them a second time.
    w.Timer1->Fire();
    // Redrawn: the cursor line is gone, and the sun marks and labels stand once in the picture,
    // not a second time over themselves.
    auto labels = [](const std::vector<DrawCommand>& list, const std::string& text) {
        return std::count_if(list.begin(), list.end(), [&](const DrawCommand& c) {
            return c.kind == DrawKind::Text && c.text == text;
        });
    };
    const auto& kept = w.Picture1->PersistentCommands();
    const auto& temporary = w.Picture1->TemporaryCommands();
    EXPECT_EQ(labels(kept, "Sunrise"), 1);
    EXPECT_EQ(labels(kept, "Sunset"), 1);
    EXPECT_EQ(testing_support::DashesAt(kept, State().SunriseTime), 25);
    EXPECT_EQ(labels(temporary, "Sunrise") + labels(temporary, "Sunset"), 0);
    EXPECT_EQ(testing_support::DashesAt(temporary, State().SunriseTime), 0);
    // After Cls, a long run of ticks must add no temporary commands.
    w.Picture1->Cls();
    for (int i = 0; i < 10010; ++i) w.Timer1->Fire();
    EXPECT_TRUE(w.Picture1->TemporaryCommands().empty());
}

TEST_F(MainWindow, OutputOptionsAndTheDottedCurve) {
    frmtidewyn& w = open();
    SharedState& s = State();
    struct Case {
        float option;
        int dots;
        const char* note;
    } cases[] = {
        {1.0f, 0, "Depths to Chart Datum"},
        {2.0f, 0, ""},
        {3.0f, 147, " : Draft=1.5M : Clearance=0.5M"},
        {7.0f, 0, ""},
    };
    s.Draught = 1.5f;
    for (auto c : cases) {
        s.OutputOption = c.option;
        w.DrawTideCurve();
        EXPECT_EQ(count(w.Picture1->PersistentCommands(), DrawKind::Point), c.dots) << c.option;
        EXPECT_EQ(s.DepthNote, c.note) << c.option;
        if (c.dots) {
            const auto& cmds = w.Picture1->PersistentCommands();
            auto dot = std::find_if(cmds.begin(), cmds.end(),
                                    [](const DrawCommand& d) { return d.kind == DrawKind::Point; });
            // With a draft of 1.5 m and a clearance of 0.5 m, the first dot stands 1.5 + 0.5 = 2.0
            // m below the first curve height.
            EXPECT_NEAR(dot->y1, s.DayCurve(2, 1) - 2.0, 1e-6);
        }
        // The curve itself is drawn for every option.
        EXPECT_NEAR(w.Picture1->PersistentCommands()[0].y1, s.DayCurve(2, 1), 1e-12);
    }
}

// The grid of the day picture at every charted depth, from a drying bank far below chart datum
// to a deep berth; the bottom on a whole metre below the lowest height, and no label cut by it.
TEST_F(MainWindow, TheDayPictureHasALineAtEveryMetreOfItsRange) {
    frmtidewyn& w = open();
    const SharedState& s = State();
    // At -25 m the lowest line within the picture stands too near its foot for its label.
    const std::pair<float, size_t> cases[] = {{0.0f, 0}, {-2.0f, 0}, {-6.0f, 0}, {-25.0f, 1}, {25.0f, 0}};
    for (const auto& [depth, unlabelled] : cases) {
        SCOPED_TRACE(depth);
        setDepth(w, depth);
        // The grid helper returns how many lines it found without a label, given the picture's
        // range and its text height.
        EXPECT_EQ(testing_support::ExpectEvenMetreGrid(w.Picture1->PersistentCommands(), s.ScaleBottom,
                                                       s.ScaleTop, "M", std::fabs(w.Picture1->TextHeight())),
                  unlabelled);
        // The bottom of the picture must be a whole number, and every curve height must lie on or
        // above it.
        EXPECT_EQ(s.ScaleBottom, std::floor(s.ScaleBottom));
        for (int r = 1; r < s.CurvePoints; ++r) EXPECT_GE(s.DayCurve(2, r), s.ScaleBottom);
    }
}
