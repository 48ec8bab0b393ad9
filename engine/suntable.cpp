/*
 * Fills and reads the month sun table held in the shared state. ComputeSunTable clears the table,
 * then for each day of the month computes the sun times with that day's own summer-time setting
 * and writes the date and six events into columns 1 to 7, as text and as hours side by side. It
 * then records the month it holds and fills the moon phases of the same month. SunEventOccurs and
 * SunTableDays read what it left.
 */
#include "engine/suntable.h"

#include "engine/calendar.h"
#include "engine/dates.h"
#include "engine/moon.h"
#include "engine/numtext.h"
#include "engine/state.h"
#include "engine/sun.h"
#include "engine/timetext.h"

namespace engine {

void ClearSunTable() {
    SharedState& s = State();
    for (int d = 1; d <= 31; ++d)
        for (int col = 1; col <= 8; ++col) {
            s.SunTable(col, d).clear();
            s.SunValues(col, d) = 0;
        }
    // With the month zeroed, SunTableDays reports 0 until the table is filled again.
    s.SunTableYear = s.SunTableMonth = 0;
    s.SunTableSummer = false;
}

std::string SunDateText(int Year, int Month, int Day) { return DayMonthYearText(Year, Month, Day); }

void ComputeSunTable(double Latitude, double Longitude, int Year, int Month, int ZoneHours,
                     bool ApplySummer) {
    SharedState& s = State();
    ClearSunTable();
    const int days = DaysInMonth(Year, Month);
    for (int d = 1; d <= days; ++d) {
        // Summer time is judged day by day, so in a month where the clock changes only the days
        // from the change onward get the summer hour.
        const bool summer = ApplySummer && IsSummerTime(DateSerial(Year, Month, d));
        const SunTimes t = CalcSunTimes(Latitude, Longitude, d, Month, Year, ZoneHours, summer);
        const SunEvent kept[6] = {t.NauticalDawn, t.CivilDawn, t.Sunrise,
                                  t.Sunset,       t.CivilDusk, t.NauticalDusk};
        s.SunTable(1, d) = SunDateText(Year, Month, d);
        s.SunValues(1, d) = d;
        for (int i = 0; i < 6; ++i) {
            // An event that does not happen gets 0 in SunValues and the kNoSunEvent text, which
            // SunEventOccurs compares against.
            s.SunValues(i + 2, d) = kept[i].Occurs ? kept[i].Hours : 0;
            s.SunTable(i + 2, d) = kept[i].Occurs ? HoursToHHMM(kept[i].Hours) : kNoSunEvent;
        }
    }
    s.SunTableYear = Year;
    s.SunTableMonth = Month;
    s.SunTableSummer = ApplySummer;
    FillMoonPhases(Year, Month);
}

bool SunEventOccurs(int Col, int Day) { return State().SunTable(Col, Day) != kNoSunEvent; }

int SunTableDays() {
    const SharedState& s = State();
    if (s.SunTableMonth < 1 || s.SunTableMonth > 12 || s.SunTable(1, 1).empty()) return 0;
    return DaysInMonth(s.SunTableYear, s.SunTableMonth);
}

}  // namespace engine
