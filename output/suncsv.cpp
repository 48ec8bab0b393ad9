/*
 * Turns the shared month sun table in State into text: a CSV file, a TAB-separated text save and
 * the name the CSV is saved under. SunCsvFile builds one heading line from SunHeadingFields, one
 * line of column names, and one line per day from SunDayFields. Each day's times are formatted
 * from the numeric SunValues, while SunTextFile copies the table's text cells as they stand. The
 * year, month and day count all come from the shared state, so the table must already hold the
 * month before any of these is called.
 */
#include "output/suncsv.h"

#include "engine/calendar.h"
#include "engine/numtext.h"
#include "engine/state.h"
#include "engine/suntable.h"
#include "engine/timetext.h"

using namespace engine;

namespace output {

namespace {
// Column col of the value grid for that day as hh:mm:ss; kNoSunEvent stands in for it when
// SunEventOccurs says the event does not happen that day.
std::string timeField(int col, int day) {
    return SunEventOccurs(col, day) ? HoursToHHMMSS(State().SunValues(col, day)) : kNoSunEvent;
}
}  // namespace

std::vector<std::string> SunHeadingFields(const std::string& place, const std::string& latitude,
                                          const std::string& longitude, bool ApplySummer) {
    const SharedState& s = State();
    const int year = s.SunTableYear, month = s.SunTableMonth;
    // With no days in the table, no month basis is worked out, and the heading is only the place
    // and position, without a time-zone field.
    if (SunTableDays() == 0) return {place, latitude, longitude};
    const MonthBasis basis = MonthTimeBasis(year, month, ApplySummer);
    std::vector<std::string> heading = {
        place, basis.FirstDayAdjusted ? "Time Zone = Summer Time" : "Time Zone = Standard Time", latitude,
        longitude};
    // After the position, so that a spreadsheet finds it in the same columns every month.
    if (basis.ChangeDay != 0)
        heading.push_back(ChangeDayLead(year, month, basis.ChangeDay) +
                          (basis.FirstDayAdjusted ? "Standard Time" : "Summer Time"));
    return heading;
}

std::vector<std::string> SunColumnNames() {
    return {"Date", "Sunrise", "Sunset", "Civil Dawn", "Civil Dusk", "Nautical Dawn", "Nautical Dusk"};
}

// The table keeps the events in order of the day (2 nautical dawn, 3 civil dawn, 4 sunrise, 5
// sunset, 6 civil dusk, 7 nautical dusk); this picks them in the order of SunColumnNames.
std::vector<std::string> SunDayFields(int day) {
    const SharedState& s = State();
    return {NumericDate(s.SunTableYear, s.SunTableMonth, day),
            timeField(4, day),
            timeField(5, day),
            timeField(3, day),
            timeField(6, day),
            timeField(2, day),
            timeField(7, day)};
}

TextFile SunCsvFile(bool ApplySummer) {
    const SharedState& s = State();
    TextFile file;
    file.AddFields(SunHeadingFields(s.SunPlace, s.SunLatText, s.SunLongText, ApplySummer), ',');
    file.AddFields(SunColumnNames(), ',');
    // Days run from 1 to SunTableDays; a table of zero days gives only the heading and the column
    // names.
    for (int d = 1; d <= SunTableDays(); ++d) file.AddFields(SunDayFields(d), ',');
    file.AddLine("");
    return file;
}

std::string SunCsvPath(const std::string& chosen) {
    const size_t slash = chosen.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A blank name after the last "/" gives "", e.g. "maps/  ". The dot search starts at the name,
    // so a dot in a folder is ignored: "a.b/c" gives "a.b/c.csv" and "x/y.tar.gz" gives "x/y.csv".
    if (Trim(std::string_view(chosen).substr(nameStart)).empty()) return "";
    const size_t dot = chosen.find('.', nameStart);
    return (dot == std::string::npos ? chosen : chosen.substr(0, dot)) + ".csv";
}

TextFile SunTextFile() {
    const SharedState& s = State();
    TextFile file;
    file.AddLine("\t" + s.SunPlace + "\t" + s.SunLatText + "\t" + s.SunLongText);
    // Six blanks after the 22 characters before them, as a 14-character print zone would pad.
    file.AddLine("\tDate\t\tSunrise\tSunset\t      Civil Twilights\tNautical Twilights");
    for (int d = 1; d <= SunTableDays(); ++d) {
        std::string line;
        // Column 1 holds the day's date text; the rest follow the CSV's order, taken as the
        // table's stored text.
        for (int col : {1, 4, 5, 3, 6, 2, 7}) line += "\t" + s.SunTable(col, d);
        file.AddLine(line);
    }
    return file;
}

}  // namespace output
