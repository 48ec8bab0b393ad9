/*
 * Builds the standing lines printed under the pages, and prints lists of lines at a left margin.
 * StandingNotes returns the same lines that PrintStandingNotes prints, so a caller can count them
 * before printing.
 */
#include "output/notes.h"

#include "platform/app.h"
#include "platform/printerpage.h"

namespace output {

// When adjusted is set, longForm has no effect.
std::string TimesLine(bool longForm, bool adjusted) {
    if (adjusted) return "Times are from midnight local time - ADJUSTED FOR SUMMER TIME";
    return longForm ? "Times are from midnight local time - WITHOUT SUMMER TIME CORRECTION"
                    : "Times from midnight local time - WITHOUT SUMMER TIME CORRECTION";
}

std::string PublisherLine() {
    return std::string(platform::kProgramCaption) + platform::kVersionText +
           "\tCopies of this page must keep the attribution of the tidal constants above.";
}

void PrintLines(platform::PrinterPage& page, double left, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        page.CurrentX = left;
        page.Print(line);
    }
}

// With a gap of 2 and a publisherGap of 0, the list holds 3 + 2 + 2 + 1 = 8 lines.
std::vector<std::string> StandingNotes(int gap, int publisherGap) {
    std::vector<std::string> lines(kAttribution.begin(), kAttribution.end());
    lines.insert(lines.end(), gap, "");
    lines.insert(lines.end(), kReproduction.begin(), kReproduction.end());
    lines.insert(lines.end(), publisherGap, "");
    lines.push_back(PublisherLine());
    return lines;
}

void PrintStandingNotes(platform::PrinterPage& page, double left, int gap, int publisherGap) {
    PrintLines(page, left, StandingNotes(gap, publisherGap));
}

}  // namespace output
