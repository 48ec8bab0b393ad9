/*
 * Answers calendar questions: month lengths and names, day-of-year conversions, Julian Day numbers
 * both ways, short-date orderings and a summer-time rule. Several functions read the selected
 * year, month and day of year from the shared state rather than taking them as arguments. Month
 * names come from the environment's locale; the summer-time helpers build on lastSunday and
 * IsSummerTime to find where a month changes basis.
 */
#include "engine/calendar.h"

#include <algorithm>
#include <cmath>

#include "engine/dates.h"
#include "engine/environment.h"
#include "engine/numtext.h"
#include "engine/state.h"

namespace engine {

namespace {

constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Expects month 1 to 12; a leap year's February gives 29.
int monthLength(int year, int month) { return month == 2 && IsLeapYear(year) ? 29 : kMonthLength[month - 1]; }

const std::string& monthName(int month) { return Env().locale.monthNames[static_cast<size_t>(month - 1)]; }

// The month's last day less the days since its Sunday (Weekday gives 1 for a Sunday).
double lastSunday(int year, int month) {
    const double last = DateSerial(year, month, monthLength(year, month));
    return last - (Weekday(last) - 1);
}

}  // namespace

MonthFacts MonthInfo(int year, int month) {
    MonthFacts f;
    if (month >= 1 && month <= 12) {
        f.Days = monthLength(year, month);
        f.MonthName = monthName(month);
    }
    // Month 13 or more sums the whole year; month 1 or below gives 0. For March 2024, 31 + 29 =
    // 60.
    for (int i = 1; i < month && i <= 12; ++i) f.DaysBefore += monthLength(year, i);
    return f;
}

bool DayOfYearToDate(std::string& name, int& dayOfMonth) {
    const SharedState& s = State();
    int d = s.SelectedDayOfYear;
    int first = 1;
    for (int m = 1; m <= 12; ++m) {
        int len = monthLength(s.SelectedYear, m);
        // first is the day of the year on which month m begins. For day 60 of 2024, January moves
        // first to 32, and February (32 to 60) gives day 60 - 31 = 29.
        if (d >= first && d < first + len) {
            dayOfMonth = d - (first - 1);
            name = monthName(m);
            return true;
        }
        first += len;
    }
    // A day outside the year leaves name and dayOfMonth untouched.
    return false;
}

int DaysInCurrentMonth() {
    const SharedState& s = State();
    return s.SelectedMonth >= 1 && s.SelectedMonth <= 12 ? monthLength(s.SelectedYear, s.SelectedMonth) : 0;
}

// The day before the first of the next month; month 12 relies on DateSerial rolling month 13 into
// January. For February 2024, 1 March less one day is the 29th.
int DaysInMonth(int year, int month) { return DateDay(DateSerial(year, month + 1, 1) - 1); }

namespace {
// Whole days to add to the short formula below for a date outside March 1801 to February 2100,
// where it misses the century rule: the calendar's own day count (Gregorian from 15 October
// 1582, Julian before, as JulianDayToDate reads it) less the formula's. 0 inside that span.
double centuryDays(int day, int month, double y, double formula) {
    double yy = y, mm = month;
    // January and February count as months 13 and 14 of the year before, so the leap day falls at
    // the end of the counted year.
    if (mm <= 2) {
        yy -= 1;
        mm += 12;
    }
    // Compares the date as a yyyymmdd number against 15 October 1582.
    const bool gregorian = y * 10000 + month * 100 + day >= 15821015;
    // Gregorian correction: for yy = 2024, 2 - 20 + 5 = -13.
    const double b = gregorian ? 2 - Int(yy / 100) + Int(Int(yy / 100) / 4) : 0;
    return Int(365.25 * (yy + 4716)) + Int(30.6001 * (mm + 1)) + day + b - 1524.5 - formula;
}
}  // namespace

double JulianDay(int day, int month, int year, int hour, int minute, int second) {
    double y = year < 1000 ? year + 1900 : year;
    double ut = hour + minute / 60.0 + second / 3600.0;
    // Positive for dates after February 1900.
    double sign = 100.0 * y + month - 190002.5 > 0 ? 1.0 : -1.0;
    const double midnight =
        367.0 * y - Int(7.0 * (y + Int((month + 9) / 12.0)) / 4.0) + Int(275.0 * month / 9.0) + day;
    const double jd = midnight + ut / 24.0 + 1721013.5 - 0.5 * sign + 0.5;
    // The correction is measured against the midnight value without the time of day, so the hours
    // never change it.
    return jd + centuryDays(day, month, y, midnight + 1721013.5 - 0.5 * sign + 0.5);
}

JulianDate JulianDayToDate(double jd) {
    // A Julian Day starts at noon, so adding 0.5 puts the day boundary at midnight.
    double z = Int(jd + 0.5);
    double f = jd + 0.5 - z;
    // The time of day to the nearest second, carried into the date.
    double secs = std::round(f * 86400.0);
    // A fraction that rounds to a full 86400 seconds becomes 00:00:00 of the next day.
    if (secs >= 86400.0) {
        secs -= 86400.0;
        z += 1;
    }
    double a = z;
    // From this day number on, the Gregorian calendar applies.
    if (z >= 2299161) {
        double alpha = Int((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - Int(alpha / 4);
    }
    double b = a + 1524;
    double c = Int((b - 122.1) / 365.25);
    double d = Int(365.25 * c);
    double e = Int((b - d) / 30.6001);
    JulianDate r;
    r.Day = static_cast<int>(b - d - Int(30.6001 * e));
    // An e of 14 or 15 means January or February, which belong to the following year.
    r.Month = static_cast<int>(e < 13.5 ? e - 1 : e - 13);
    r.Year = static_cast<int>(r.Month > 2 ? c - 4716 : c - 4715);
    long s = static_cast<long>(secs);
    r.Hour = static_cast<int>(s / 3600);
    r.Minute = static_cast<int>(s / 60 % 60);
    r.Second = static_cast<int>(s % 60);
    return r;
}

std::optional<std::string> InShortDateOrder(const std::string& pattern, const std::string& year,
                                            const std::string& month, const std::string& day) {
    // Patterns must match exactly, including case.
    auto is = [&](const char* a, const char* b, const char* c) {
        return pattern == a || pattern == b || pattern == c;
    };
    if (is("MM/DD/YYYY", "MM-DD-YYYY", "MM.DD.YYYY")) return month + " " + day + " " + year;
    if (is("DD/MM/YYYY", "DD-MM-YYYY", "DD.MM.YYYY")) return day + " " + month + " " + year;
    if (is("YYYY/DD/MM", "YYYY-DD-MM", "YYYY.DD.MM")) return year + " " + day + " " + month;
    if (is("YYYY/MM/DD", "YYYY-MM-DD", "YYYY.MM.DD")) return year + " " + month + " " + day;
    return std::nullopt;
}

std::string DateLine(const std::string& dateText, double date) {
    return "Date   : " + dateText + " (" + FormatDate(date, "dddd") + ")";
}

std::optional<std::string> LongDateText(const std::string& ShortDateFormat, double date) {
    // The year is written in four digits, the month by its full name and the day without padding.
    return InShortDateOrder(ShortDateFormat, FormatDate(date, "YYYY"), FormatDate(date, "MMMM"),
                            std::to_string(DateDay(date)));
}

// Starts on the Saturday, so that IsSummerTime's strict comparison makes the last Sunday of March
// the first summer day.
double SummerTimeStart(int year) { return lastSunday(year, 3) - 1; }

double SummerTimeEnd(int year) { return lastSunday(year, 10); }

bool IsSummerTime(double date) {
    // Drops the time of day; the ending Sunday itself counts as winter.
    double day = Int(date);
    int year = DateYear(day);
    return SummerTimeStart(year) < day && day < SummerTimeEnd(year);
}

int DayOfYear(double date) {
    double day = Int(date);
    // For 1 February, 31 days after 1 January gives 32.
    return static_cast<int>(day - DateSerial(DateYear(day), 1, 1)) + 1;
}

MonthBasis MonthTimeBasis(int year, int month, bool summerSetting) {
    MonthBasis basis;
    // With the setting off or a month out of range, the basis stays false with no change day.
    if (!summerSetting || month < 1 || month > 12) return basis;
    const double first = DateSerial(year, month, 1);
    basis.FirstDayAdjusted = IsSummerTime(first);
    for (int d = 2; d <= monthLength(year, month); ++d) {
        // Only the first day whose state differs from the first day's is recorded. In March 2024,
        // the 31st gives ChangeDay 31.
        if (IsSummerTime(first + d - 1) != basis.FirstDayAdjusted) {
            basis.ChangeDay = d;
            break;
        }
    }
    return basis;
}

std::string EnglishMonthAbbrev(int month) {
    static constexpr const char* kNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // A month outside 1 to 12 is clamped to January or December.
    return kNames[std::clamp(month, 1, 12) - 1];
}

// A month outside 1 to 12 has no name, so the result is empty.
std::string MonthAbbrev(int year, int month) { return LeftChars(MonthInfo(year, month).MonthName, 3); }

std::string DayMonthYearText(int year, int month, int day) {
    return std::to_string(day) + " " + MonthAbbrev(year, month) + " " + std::to_string(year);
}

std::string ChangeDayText(int year, int month, int changeDay) {
    return "From " + std::to_string(changeDay) + " " + MonthAbbrev(year, month);
}

std::string ChangeDayLead(int year, int month, int changeDay) {
    return ChangeDayText(year, month, changeDay) + ": ";
}

std::string NumericDate(int year, int month, int day) {
    // Day and month are not zero-padded.
    return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

}  // namespace engine
