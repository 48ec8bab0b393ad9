/*
 * Date entry dialog with two ways to choose a date: three lists of day, month and year, with
 * read-outs of the choice and its weekday, and below them a date picker with its own weekday box.
 * Form_Load sets both groups to today, the year list running from this year for kYearsListed
 * years. Either group's OK hands its date to accept, which sets the selected date, has the main
 * window recompute its day and forget its month view, and unloads the dialog. Either Cancel puts
 * back the selected date read at load.
 */
#include "mainwindow/frmtimdat.h"

#include <QFrame>

#include "engine/calendar.h"
#include "engine/currentport.h"
#include "engine/dates.h"
#include "engine/environment.h"
#include "engine/numtext.h"
#include "engine/state.h"
#include "engine/suntable.h"
#include "mainwindow/frmtidewyn.h"
#include "platform/app.h"

using namespace engine;
using namespace platform;

namespace {
// The number an entry begins with, blanks skipped: " 5  " is 5.
int entryNumber(const std::string& entry) { return static_cast<int>(Val(entry)); }

// FormatDate's "dddd" gives the weekday's full name, so a Monday reads "(Monday)".
std::string weekdayText(double date) { return "(" + FormatDate(date, "dddd") + ")"; }

// A read-out is locked against typing, and with click focus alone the Tab key passes it by.
TextBox* readOut(QWidget* parent, int left, int top, int width, int height, const std::string& text = "") {
    auto* t = new TextBox(parent, text);
    Place(t, left, top, width, height);
    t->SetLocked(true);
    t->setFocusPolicy(Qt::ClickFocus);  // the keyboard starts in the lists
    return t;
}

// One of the three lists, under the column heading.
ListBox* list(QWidget* parent, int left, int width) {
    // Every list has the same top and height, so the three line up under the heading box Text3;
    // only left and width differ, and long entries are not scrolled sideways.
    auto* l = new ListBox(parent);
    Place(l, left, 1080, width, 2370);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

CommandButton* button(QWidget* parent, const std::string& caption, int left, int top, int width, int height) {
    auto* b = new CommandButton(parent, caption);
    Place(b, left, top, width, height);
    return b;
}
}  // namespace

Frmtimdat::Frmtimdat() : Form("Date Entry") {
    // The list group, then the picker group below it; the window is tall enough for both.
    SetBorderStyle(BorderStyle::Fixed);
    // 4800 by 7140: the list group's buttons end at 4215, a sunken rule at 4410 parts it from the
    // picker group, and the picker group's buttons end at 6855.
    SetWidth(4800);
    SetHeight(7140);
    QWidget* c = Client();
    selectedday = readOut(c, 360, 240, 420, 285);
    selectedmonth = readOut(c, 840, 240, 1320, 285);
    selectedyear = readOut(c, 2220, 240, 780, 285);
    PredictedDay = readOut(c, 3060, 240, 1380, 285);
    Text3 = readOut(c, 360, 720, 4080, 285, "Day         Month               Year");
    daylist = list(c, 360, 840);
    monthlist = list(c, 1320, 1620);
    yearlist = list(c, 3060, 1380);
    Command1 = button(c, "Cancel", 360, 3840, 1440, 375);
    date1ok = button(c, " O.K.", 3000, 3840, 1440, 375);

    auto* rule = new QFrame(c);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    Place(rule, 240, 4410, 4320, 30);

    Label1 = new Label(c, "Select a date by clicking on the down arrow.");
    Place(Label1, 360, 4560, 4080, 720);
    DTPicker = new DatePicker(c);
    Place(DTPicker, 360, 5340, 2520, 375);
    // The picker cannot leave 1 January of kFirstYear to 31 December of kLastYear.
    DTPicker->SetRange(DateSerial(kFirstYear, 1, 1), DateSerial(kLastYear, 12, 31));
    txtDayName = readOut(c, 3060, 5340, 1380, 375);
    cmdReset = button(c, "Reset to Today", 1620, 5880, 1575, 375);
    datecancel = button(c, "Cancel", 360, 6480, 1440, 375);
    cmdOk = button(c, "OK", 3000, 6480, 1440, 375);

    // Esc cancels; Enter takes the list date, or in the picker the picker's date.
    SetCancelButton(datecancel);
    SetDefaultButton(date1ok);
    // Enter in the picker presses cmdOk; anywhere else the default button date1ok takes it.
    SetEnterButton(DTPicker, cmdOk);

    connect(daylist, &ListBox::Click, this, Handler([this] { daylist_Click(); }));
    connect(monthlist, &ListBox::Click, this, Handler([this] { monthlist_Click(); }));
    connect(yearlist, &ListBox::Click, this, Handler([this] { yearlist_Click(); }));
    connect(date1ok, &QPushButton::clicked, this, Handler([this] { date1ok_Click(); }));
    connect(Command1, &QPushButton::clicked, this, Handler([this] { Command1_Click(); }));
    connect(DTPicker, &DatePicker::CloseUp, this, Handler([this] { DTPicker_CloseUp(); }));
    connect(DTPicker, &DatePicker::Change, this, Handler([this] { DTPicker_Change(); }));
    connect(cmdReset, &QPushButton::clicked, this, Handler([this] { cmdReset_Click(); }));
    connect(cmdOk, &QPushButton::clicked, this, Handler([this] { cmdOk_Click(); }));
    connect(datecancel, &QPushButton::clicked, this, Handler([this] { datecancel_Click(); }));
}

void Frmtimdat::Form_Load() {
    // Centred on the main window only when that window is loaded.
    if (IsLoaded<frmtidewyn>()) CentreOn(Get<frmtidewyn>());
    Label1->SetCaption(
        "Select a date by selecting the down arrow.\r\nthen clicking on a date.\r\nChange months ");
    setPickerToToday();
    // The picker's year, month and day make a whole date, with no time of day from Now.
    DialogDate = DateSerial(DTPicker->Year(), DTPicker->Month(), DTPicker->Day());
    txtDayName->SetText(weekdayText(DialogDate));
    // Kept so that Cancel can put the selected date back.
    DateAtLoad = State().SelectedDate;

    // Int keeps the whole days of Now and drops the time of day.
    const double today = Int(Now());
    const DateParts t = SplitDate(today);
    // The day list is sized for today's month before the month list is filled.
    fillDayList(DaysInMonth(t.year, t.month));
    selectedday->SetText(std::to_string(t.day));
    selectedmonth->SetText(FormatDate(today, "mmmm"));
    selectedyear->SetText(std::to_string(t.year));
    PredictedDay->SetText(weekdayText(today));
    // Year entries are padded, as " 2025  "; entryNumber reads the number back.
    for (int y = t.year; y < t.year + kYearsListed; ++y) yearlist->AddItem(" " + std::to_string(y) + "  ");
    for (int m = 1; m <= 12; ++m) monthlist->AddItem(FormatDate(DateSerial(t.year, m, 1), "mmmm"));

    // Selecting runs each list's click, as the user's click would.
    daylist->SetListIndex(t.day - 1);
    monthlist->SetListIndex(t.month - 1);
    yearlist->SetListIndex(0);

    // Read back from the lists after their clicks, so the read-outs and DialogDate show the lists'
    // own date, which is today.
    const int d = entryNumber(daylist->Text()), y = entryNumber(yearlist->Text());
    const int m = monthlist->ListIndex() + 1;
    selectedday->SetText(std::to_string(d));
    selectedyear->SetText(std::to_string(y));
    selectedmonth->SetText(monthlist->Text());
    DialogDate = DateSerial(y, m, d);
    PredictedDay->SetText(weekdayText(DialogDate));
}

// Entries for 1 to days, padded as " 7  ", so a day's list index is the day less one.
void Frmtimdat::fillDayList(int days) {
    daylist->Clear();
    for (int d = 1; d <= days; ++d) daylist->AddItem(" " + std::to_string(d) + "  ");
}

// Only the day read-out and the weekday change; the month comes from the month list's index, and
// the day and year from their entries.
void Frmtimdat::daylist_Click() {
    const int d = entryNumber(daylist->Text()), y = entryNumber(yearlist->Text());
    const int m = monthlist->ListIndex() + 1;
    selectedday->SetText(std::to_string(d));
    PredictedDay->SetText(weekdayText(DateSerial(y, m, d)));
}

void Frmtimdat::monthlist_Click() { monthOrYearClick(false); }

void Frmtimdat::yearlist_Click() { monthOrYearClick(true); }

// The day list again for the chosen month; a day past the month's end moves to its last day.
void Frmtimdat::monthOrYearClick(bool year) {
    // The year read-out takes the entry as it stands, padding included.
    if (year) selectedyear->SetText(yearlist->Text());
    const int y = entryNumber(yearlist->Text());
    const int m = monthlist->ListIndex() + 1;
    // For example, the 31st (index 30) with February of a common year chosen: n is 28, so index
    // 27, the 28th, is selected.
    const int old = daylist->ListIndex();
    const int n = DaysInMonth(y, m);
    selectedmonth->SetText(monthlist->Text());
    fillDayList(n);
    daylist->SetListIndex(old >= n ? n - 1 : old);
    selectedday->SetText(daylist->Text());
    PredictedDay->SetText(weekdayText(DateSerial(y, m, daylist->ListIndex() + 1)));
}

// The list group's OK: the main window's summer-time note is written in its Short wording.
void Frmtimdat::date1ok_Click() {
    // The year from the year list: the read-out boxes only show the choice.
    accept(entryNumber(yearlist->Text()), monthlist->ListIndex() + 1, entryNumber(daylist->Text()),
           frmtidewyn::NoteWording::Short);
}

// The picker group's OK: the note is worded by the setting.
void Frmtimdat::cmdOk_Click() {
    accept(DTPicker->Year(), DTPicker->Month(), DTPicker->Day(), frmtidewyn::NoteWording::BySetting);
}

// The selected date is set first, then the main window recomputes its day, drops its month view
// and writes its date line and note; the dialog unloads last.
void Frmtimdat::accept(int year, int month, int day, frmtidewyn::NoteWording wording) {
    // The month's sun tables are computed again for the new date when asked for.
    ClearSunTable();
    DialogDate = DateSerial(year, month, day);
    // 1 January of the accepted year.
    DialogYearStart = DateSerial(year, 1, 1);
    SetSelectedDate(DialogDate);

    frmtidewyn& main = Get<frmtidewyn>();
    main.daystide1->SetCaption("");
    main.RecomputeDay();
    main.ForgetMonthView();
    main.tidedatebox->SetCaption("Date   : " + FormatDate(DialogDate, "dd mmmm yyyy (dddd)"));
    main.WriteSummerTimeNote(wording);
    Unload();
}

void Frmtimdat::setPickerToToday() { DTPicker->SetValue(Now()); }

// The picker's date and its weekday box follow the picker; the list group is left as it is.
void Frmtimdat::trackPicker() {
    DialogDate = DateSerial(DTPicker->Year(), DTPicker->Month(), DTPicker->Day());
    txtDayName->SetText(weekdayText(DialogDate));
}

void Frmtimdat::DTPicker_CloseUp() {
    trackPicker();
    // Only the close-up and the typed change set the year start; Reset leaves it, and accept sets
    // it again from the date taken.
    DialogYearStart = DateSerial(DTPicker->Year(), 1, 1);
}

// A date typed into the picker shows its weekday as a picked one does.
void Frmtimdat::DTPicker_Change() { DTPicker_CloseUp(); }

// The picker goes back to today, with its weekday; the list group keeps its choice.
void Frmtimdat::cmdReset_Click() {
    setPickerToToday();
    trackPicker();
}

void Frmtimdat::datecancel_Click() {
    // Nothing is recomputed, because the date taken at load is put back unchanged.
    State().SelectedDate = DateAtLoad;
    Unload();
}

// Cancel of the list group does what the picker group's Cancel does.
void Frmtimdat::Command1_Click() { datecancel_Click(); }
