/*
 * Prints the month's tide pages from the month view's lines, and the month's sun table.
 * LayOutMonth groups the lines into days and chooses between a week calendar and a plain listing.
 * Through inColumns it cuts them into columns, five to a sheet. PrintMonthTable shrinks the fonts
 * until the tallest sheet fits, then prints each sheet with its heading and notes on its own page.
 * PrintSunTable prints tab-separated rows from the shared sun table on one page. Both take the
 * time basis from MonthTimesLines.
 */
#include "output/monthpages.h"

#include <algorithm>
#include <cmath>

#include "engine/calendar.h"
#include "engine/dates.h"
#include "engine/folders.h"
#include "engine/numtext.h"
#include "engine/state.h"
#include "engine/suntable.h"
#include "output/notes.h"
#include "platform/app.h"
#include "platform/printerpage.h"

using namespace engine;

namespace output {

namespace {

// Each chunk of `size` lines a column, five columns a sheet; the last column as long as its lines.
std::vector<MonthSheet> inColumns(const std::vector<PrintedLine>& lines, size_t size) {
    // 130 lines at 57 a column give chunks of 57, 57 and 16, all on one sheet; a sixth chunk would
    // open a new sheet.
    std::vector<MonthSheet> sheets;
    for (size_t first = 0; first < lines.size(); first += size) {
        if (sheets.empty() || sheets.back().columns.size() == kSheetColumns) sheets.emplace_back();
        const auto begin = lines.begin() + static_cast<std::ptrdiff_t>(first);
        sheets.back().columns.emplace_back(
            begin, begin + static_cast<std::ptrdiff_t>(std::min(size, lines.size() - first)));
    }
    return sheets;
}

std::string yearLine(const SharedState& s, int year) {
    const std::string line = "Year : " + std::to_string(year);
    // The chart-datum wording takes precedence over any user depth.
    if (s.OutputOption == 1.0f) return line + " - Heights to Chart Datum";
    if (s.UserDepth != 0)
        return line + " - Heights include user charted depth of " + CStrSingle(s.UserDepth) + " Metres";
    return line;
}

// Column c starts (c + 1) sevenths across the page. Every column starts at the same top, and
// printing resumes below the longest one.
void printColumns(platform::PrinterPage& page, const MonthSheet& sheet, double pageWidth) {
    const double top = page.CurrentY;
    double bottom = top;
    for (size_t c = 0; c < sheet.columns.size(); ++c) {
        page.CurrentY = top;
        for (const PrintedLine& line : sheet.columns[c]) {
            page.SetFontBold(line.bold);
            page.CurrentX = static_cast<double>(c + 1) * pageWidth / 7;
            page.Print(line.text);
        }
        bottom = std::max(bottom, page.CurrentY);
    }
    page.SetFontBold(false);
    page.CurrentY = bottom;  // the notes under the longest column
}

constexpr const char* kSunNotice = "Sun, twilight and moon times computed for the position above.";

}  // namespace

MonthLayout LayOutMonth(const std::vector<std::string>& lines, int firstWeekday) {
    // Each day from its empty line: its day line and its events.
    std::vector<std::vector<std::string>> days;
    for (const std::string& line : lines) {
        const bool empty = Trim(line).empty();
        // An empty line opens a day, and so does a first non-empty line with no empty line before
        // it. For "", "Mon 1", "HW 0612", "", "Tue 2" the days are {"Mon 1", "HW 0612"} and {"Tue
        // 2"}.
        if (empty || days.empty()) days.emplace_back();
        if (!empty) days.back().push_back(line);
    }
    MonthLayout layout;
    for (size_t k = 0; k < days.size(); ++k) {
        const bool last = k + 1 == days.size();
        // A day before the last also counts its empty line, so a day line with five events (6 + 1
        // = 7) forces a listing. The last day may fill all 8 lines. This way no calendar block
        // ever cuts off a line.
        if (last ? days[k].size() > kBlockLines : days[k].size() + 1 >= 7) layout.listing = true;
    }

    std::vector<PrintedLine> printed;
    if (layout.listing) {
        // Each line that opens the month or follows an empty line, that is each day line, is
        // printed bold.
        for (size_t i = 0; i < lines.size(); ++i)
            printed.push_back({lines[i], i == 0 || Trim(lines[i - 1]).empty()});
        layout.sheets = inColumns(printed, kListingColumnLines);
        return layout;
    }
    // Blocks from Monday: the week's days before the first are empty blocks.
    const int leading = firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday - 1 : 0;
    printed.resize(static_cast<size_t>(leading * kBlockLines));
    for (const auto& day : days)
        for (size_t i = 0; i < kBlockLines; ++i) printed.push_back({i < day.size() ? day[i] : "", false});
    const size_t column = 7 * kBlockLines;
    // Pads to whole columns of seven days (56 lines). Thirty-one days starting on a Sunday need 48
    // + 248 = 296 lines, padded to 336. That makes six columns, so the sixth goes on a second
    // sheet.
    printed.resize((printed.size() + column - 1) / column * column);
    for (size_t i = 0; i < printed.size(); i += kBlockLines) printed[i].bold = true;
    layout.sheets = inColumns(printed, column);
    return layout;
}

std::vector<std::string> MonthTimesLines(int year, int month, bool summerSetting, bool longForm) {
    const MonthBasis basis = MonthTimeBasis(year, month, summerSetting);
    std::vector<std::string> lines = {TimesLine(longForm, basis.FirstDayAdjusted)};
    if (basis.ChangeDay != 0)
        lines.push_back(ChangeDayLead(year, month, basis.ChangeDay) + (basis.FirstDayAdjusted
                                                                           ? "WITHOUT SUMMER TIME CORRECTION"
                                                                           : "ADJUSTED FOR SUMMER TIME"));
    return lines;
}

void PrintMonthTable(platform::PrinterPage& page, const std::vector<std::string>& lines, int year,
                     int month) {
    const SharedState& s = State();
    const int firstWeekday = (Weekday(DateSerial(year, month, 1)) + 5) % 7 + 1;  // Monday 1
    const MonthLayout layout = LayOutMonth(lines, firstWeekday);
    const double pageWidth = std::floor(page.PageWidth());
    const double left = pageWidth / 7;
    const std::string title =
        "Port : " + ShownText(s.PortName) + "  " + platform::kProgramCaption + " Months Predictions";

    std::vector<std::string> notes = {kDerivedNote};
    for (const std::string& line :
         MonthTimesLines(year, month, s.UseSummerTime != 0, s.UseSummerTime != 0 || layout.listing))
        notes.push_back(line);
    notes.push_back("");

    // The sheet's lines at 9 and 7 points, or all a little smaller where the paper is too short
    // for them (Letter): the heading's six lines and the longest column, then the notes.
    size_t longest = 0;
    for (const MonthSheet& sheet : layout.sheets)
        for (const auto& column : sheet.columns) longest = std::max(longest, column.size());
    // The heading is six lines either way: the calendar prints two blanks, the title, the year
    // line and two blanks; a listing prints one blank plus an extra notice line.
    const double bodyLines = 6 + static_cast<double>(longest);
    const double noteLines = static_cast<double>(notes.size() + StandingNotes(2, 0).size());
    auto heightAt = [&](double fit) {
        page.SetFontSize(9 * fit);
        const double body = page.TextHeight();
        page.SetFontSize(7 * fit);
        return bodyLines * body + noteLines * page.TextHeight();
    };
    double fit = 1;
    // At most four rounds run, each scaling by the shortfall with 1% to spare: a sheet 10% too
    // tall gets a fit of 0.99 / 1.1 = 0.9. Another round runs only if text height does not follow
    // the font size exactly.
    for (int i = 0; i < 4 && heightAt(fit) > page.ScaleHeight(); ++i)
        fit *= 0.99 * page.ScaleHeight() / heightAt(fit);

    for (const MonthSheet& sheet : layout.sheets) {
        page.SetFontSize(9 * fit);
        page.SetFontBold(true);
        std::vector<std::string> heading = {title, yearLine(s, year), "", ""};
        if (layout.listing)
            heading.insert(heading.begin() + 1, "(Complex predictions - print is unformatted)");
        PrintLines(page, left, std::vector<std::string>(layout.listing ? 1 : 2, ""));
        PrintLines(page, left, heading);
        page.SetFontBold(false);
        printColumns(page, sheet, pageWidth);

        page.SetFontSize(7 * fit);
        PrintLines(page, left, notes);
        // The gap of 2 matches the StandingNotes(2, 0) counted in noteLines, so the fitted height
        // is what gets printed.
        PrintStandingNotes(page, left, 2, 0);
        page.SetFontSize(9);
        page.NewPage();
    }
}

void PrintSunTable(platform::PrinterPage& page) {
    const SharedState& s = State();
    // The time basis the table was computed on, whatever the setting is now.
    const bool setting = s.SunTableSummer;
    std::vector<std::string> lines = {
        "", "", "\t" + s.SunPlace + "\t" + s.SunLatText + "\t" + s.SunLongText,
        "", "", "\tDate\t\tSunrise\tSunset\t\tCivil Twilights\t\tNautical Twilights",
        ""};
    const int days = SunTableDays();
    for (int d = 1; d <= days; ++d) {
        // Days under 10 get a leading blank. The print order is date, sunrise, sunset, civil dawn
        // and dusk, then nautical dawn and dusk.
        lines.push_back("\t" + std::string(d < 10 ? " " : "") + s.SunTable(1, d) + "\t" + s.SunTable(4, d) +
                        "\t" + s.SunTable(5, d) + "\t\t" + s.SunTable(3, d) + "\t" + s.SunTable(6, d) +
                        "\t\t" + s.SunTable(2, d) + "\t" + s.SunTable(7, d));
    }
    lines.insert(lines.end(), 3, "");
    for (int k = 1; k <= std::min(s.MoonPhaseCount, 10); ++k) lines.push_back(s.MoonPhaseList[k] + "\t");
    lines.insert(lines.end(), {"", "", std::string(kDerivedNote) + "\t"});
    std::vector<std::string> times = MonthTimesLines(s.SunTableYear, s.SunTableMonth, setting, setting);
    // MonthTimesLines always returns its first line, so times[0] exists.
    if (!setting) times[0] += "\t";
    lines.insert(lines.end(), times.begin(), times.end());
    lines.push_back("\t" + std::string(kSunNotice) + "\t" + platform::kProgramCaption +
                    platform::kVersionText);

    page.SetFontSize(9);
    for (const std::string& line : lines) page.Print(line);
    page.NewPage();
}

}  // namespace output
