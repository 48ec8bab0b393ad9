/*
 * Prints the selected day's pages from the shared day curve: a curve page, whose height scale
 * CurvePageScaleFor chooses, and a table of 144 times and heights in four columns of 36. Each page
 * also fills the output curve from the day curve, prints captions, a depth note, the times line
 * and the standing notes below its body, and ends with a new page. Under output option 3 the curve
 * page also plots the curve lowered by draught and keel clearance as dots.
 */
#include "output/daypages.h"

#include <cmath>

#include "engine/dayview.h"
#include "engine/numtext.h"
#include "engine/state.h"
#include "engine/timetext.h"
#include "output/notes.h"
#include "platform/printerpage.h"

using namespace engine;

namespace output {

namespace {
// Rows of the day from 00:00 to 24:00.
constexpr int kDayRows = 145;

// The curve page's pens in points, the same at any printer resolution: a fine grid, a firm
// frame, a heavy curve and its dots.
constexpr double kGridPoints = 0.25, kFramePoints = 0.5, kCurvePoints = 1.25, kDotPoints = 1.25;
// A width in points divided by the page's pen unit and rounded to the nearest whole pen, so a
// width under half a pen comes out as 0.
int pen(double points) { return static_cast<int>(std::lround(points / platform::PrinterPage::kPenPoints)); }

// The depth note of the curve page, by the output option; any other option as option 2.
std::vector<std::string> depthLines(const SharedState& s) {
    if (s.OutputOption == 1.0f) return {"Heights shown in Metres to Chart Datum"};
    std::string depth = "User charted depth = " + CStrSingle(s.UserDepth);
    // Option 3 adds draught and under-keel clearance to the depth line.
    if (s.OutputOption == 3.0f)
        depth += "   Draught = " + CStrSingle(s.Draught) + "   Under keel = " + CStrSingle(s.KeelClearance);
    return {"Heights shown in Metres and include:", depth + " (Metres)"};
}
}  // namespace

// shift lifts the lowest height to zero or above, top is the first whole metre above the shifted
// highest, and step spaces the labels by 1, 2 or 5 times a power of ten.
CurvePageScale CurvePageScaleFor(double highest, double lowest, double boxHeight, double labelHeight,
                                 double tenthSpacing) {
    // Heights beyond any sea's are held to a bound that the scale's whole numbers can hold.
    constexpr double kBound = 1e6;
    highest = std::min(highest, kBound);
    lowest = std::max(lowest, -kBound);
    CurvePageScale scale;
    // For example, highest 5.3 and lowest -0.4 give shift 1 and top Int(6.3) + 1 = 7.
    scale.shift = lowest < 0 ? static_cast<int>(std::ceil(-lowest)) : 0;
    scale.top = static_cast<int>(Int(highest + scale.shift)) + 1;
    const double perMetre = boxHeight / scale.top;
    // With no room the loop below could never reach the pitch and would not end.
    if (!(perMetre > 0)) return scale;  // no room on the page: nothing to thin
    const double pitch = 1.25 * labelHeight;
    // With 200 units a metre and a pitch of 300, step 1 gives 200 and step 2 gives 400, so the
    // step is 2; with 20 a metre, 1, 2 and 5 fall short, then 10 gives 200 and 20 gives 400, so
    // the step is 20.
    for (double decade = 1; perMetre * scale.step < pitch; decade *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            scale.step = static_cast<int>(m * decade);
            if (perMetre * scale.step >= pitch) break;
        }
    }
    // Tenth marks only when a tenth of a metre spans at least tenthSpacing.
    scale.tenths = perMetre / 10 >= tenthSpacing;
    return scale;
}

void PrintTideCurve(platform::PrinterPage& page, const DayCaptions& captions) {
    SharedState& s = State();
    const int points = s.CurvePoints;
    const bool dotted = s.OutputOption == 3.0f;
    // Draught and keel clearance are each widened to double before they are added.
    const double lower = static_cast<double>(s.Draught) + static_cast<double>(s.KeelClearance);

    page.Print("");
    const double pw = page.ScaleWidth(), ph = page.ScaleHeight();
    // The origin moves so that the frame has margins of a twentieth of the width and a fifteenth
    // of the height; the frame takes half the height and nine tenths of the width.
    page.SetScaleLeft(-pw / 20);
    page.SetScaleTop(-ph / 15);
    const double h = ph / 2, w = 0.9 * pw;

    const HeightRange range = DayHeightRange(s.DayCurve, s.DayCurve, points);
    // 1440 units to the inch and 25.4 millimetres to the inch: half a millimetre is about 28.3
    // units.
    constexpr double kHalfMillimetre = 1440 / 25.4 / 2;
    const CurvePageScale scale =
        CurvePageScaleFor(range.Highest, range.Lowest, h, page.TextHeight(), kHalfMillimetre);
    const double t = scale.top, vs = h / t, hs = w / 24;
    auto x = [&](double time) { return hs * time; };
    // Heights are lifted by the shift, and a shifted zero sits 2 units above the base line.
    auto y = [&](double height) { return h - 2 - vs * (height + scale.shift); };

    // The day from 00:00 to 24:00; heights that are not numbers draw nothing.
    const int last = std::min(points - 1, kDayRows);
    page.DrawWidth = pen(kCurvePoints);
    for (int r = 1; r < last; ++r) {
        const double t1 = s.DayCurve(1, r), h1 = s.DayCurve(2, r), t2 = s.DayCurve(1, r + 1),
                     h2 = s.DayCurve(2, r + 1);
        if (std::isfinite(h1) && std::isfinite(h2)) page.Line(x(t1), y(h1), x(t2), y(h2));
    }
    if (dotted) {
        page.DrawWidth = pen(kDotPoints);
        for (int r = 1; r <= last; ++r) {
            const double v = s.DayCurve(2, r) - lower;
            // y grows downward, so only dots on or above the frame's base line are drawn.
            if (std::isfinite(v) && y(v) <= h) page.PSet(x(s.DayCurve(1, r)), y(v));
        }
    }
    page.DrawWidth = pen(kGridPoints);

    // w / 8 is three hours, since an hour is w / 24: seven inner lines mark 03:00 to 21:00.
    for (int k = 1; k <= 7; ++k) page.Line(k * w / 8, 0, k * w / 8, h);
    for (int i = 1; i <= 24; ++i) {
        page.Line(i * w / 24, h, i * w / 24, h - h / 128);
        page.Line(i * w / 24, 0, i * w / 24, h / 128);
    }
    for (int k = 1; k <= 7; ++k) {
        page.CurrentX = k * w / 8 - 220;
        page.CurrentY = h + 50;
        page.Print(FormatHourLabel(3 * k));
    }
    // Metre lines every step of true height, the base line always; tenths of a metre on both
    // sides when they lie apart.
    auto labelled = [&](int r) { return (r - scale.shift) % scale.step == 0; };
    for (int r = 0; r <= scale.top - 1; ++r) {
        if (r == 0 || labelled(r)) page.Line(0, h - r * vs, w, h - r * vs);
        if (!scale.tenths) continue;
        // Ticks w / 256 long at both side edges; the tenth tick at m = 10 falls on the next metre.
        for (int m = 1; m <= 10; ++m) {
            const double ym = h - (r + m / 10.0) * vs;
            page.Line(0, ym, w / 256, ym);
            page.Line(w - w / 256, ym, w, ym);
        }
    }
    page.DrawWidth = pen(kFramePoints);
    page.Line(0, 0, w, 0);
    page.Line(w, 0, w, h);
    page.Line(0, h, w, h);
    page.Line(0, 0, 0, h);
    page.DrawWidth = 1;
    // Labels a little above their lines, clear of the base and top labels.
    const double clearance = 1.25 * page.TextHeight();
    for (int r = scale.top - 1; r >= 1; --r) {
        // The top label hangs 50 below the top line, the others stand 200 above theirs.
        if (!labelled(r) || r * vs < clearance || (scale.top - r) * vs - 250 < clearance) continue;
        page.CurrentX = w / 100;
        page.CurrentY = h - r * vs - 200;
        page.Print(Str(r - scale.shift) + " ");
    }
    page.CurrentX = w / 100;
    page.CurrentY = h - 200;
    // The base line's true height is minus the shift: shift 1 prints "-1".
    page.Print(scale.shift == 0 ? "0" : std::to_string(-scale.shift));
    page.CurrentX = Int(w / 100);
    page.CurrentY = 50;
    // The frame top's true height: top 7 with shift 1 prints "6 Metres".
    page.Print(Str(scale.top - scale.shift) + " Metres");

    FillOutputCurve(s.DayCurve, s.OutputCurve);

    page.SetFontSize(9);
    page.CurrentY = h + 400;
    const double left = page.ScaleLeft();
    // A port caption longer than five characters loses its sixth: "ABCDEFG" prints as "ABCDEG".
    std::string port =
        captions.port.size() > 5 ? captions.port.substr(0, 5) + captions.port.substr(6) : captions.port;
    PrintLines(page, left, {port, captions.date});
    PrintLines(page, left, depthLines(s));
    PrintLines(page, left, {"", captions.dayList});
    page.SetFontSize(7);
    PrintLines(page, left, {kDerivedNote, TimesLine(s.UseSummerTime != 0, captions.adjusted), ""});
    PrintStandingNotes(page, left, 1, 1);
    page.SetFontSize(9);
    page.NewPage();
}

void PrintHourlyTable(platform::PrinterPage& page, const DayCaptions& captions) {
    SharedState& s = State();
    FillOutputCurve(s.DayCurve, s.OutputCurve);
    // 145 slots so that a row's index matches its table row; slot 0 stays empty.
    std::vector<std::string> rows(145);
    for (int i = 1; i <= 144; ++i)
        rows[i] = LTrim(HoursToHHMM(s.OutputCurve(1, i))) + "    " + Format(s.OutputCurve(2, i), "#,#0.0;;;");

    page.SetFontSize(9);
    page.SetFontBold(true);
    const double pageWidth = std::floor(page.PageWidth());
    const double tableLeft = pageWidth / 7, columnStep = pageWidth / 5;
    PrintLines(page, tableLeft, {"\r\n", captions.port, captions.date});
    page.Print("");
    page.SetFontBold(false);

    double columnOffset = 0, footerTop = 0;
    auto head = [&](int emptyLines, const char* text) {
        for (int k = 0; k < emptyLines; ++k) page.Print("");
        page.SetFontBold(true);
        PrintLines(page, tableLeft + columnOffset, {text});
        page.SetFontBold(false);
        page.Print("");
    };
    for (int i = 1; i <= 144; ++i) {
        if (i == 1) {
            page.CurrentY = tableLeft / 1.5;
            columnOffset = page.CurrentX;
            head(1, "Time Height");
        } else if (i == 37 || i == 73 || i == 109) {
            // The footer later starts where the first column ended.
            if (i == 37) footerTop = page.CurrentY;
            page.CurrentY = tableLeft / 2;
            // (i - 1) / 36 is whole: 37, 73 and 109 start columns one, two and three steps of a
            // fifth of the page width across.
            columnOffset = (i - 1) / 36 * columnStep;
            head(2, "Time  Height");
        }
        PrintLines(page, tableLeft + columnOffset, {rows[i]});
        // A blank line after every sixth row.
        if (i % 6 == 0) page.Print("");
    }

    page.CurrentY = footerTop;
    page.Print("");
    page.Print("");
    page.SetFontSize(7);
    // Option 1 speaks of chart datum; any other option names a non-zero user depth, and a zero
    // user depth again reads as chart datum.
    std::string depth = s.OutputOption == 1.0f ? "Heights shown in Metres to Chart Datum"
                        : s.UserDepth != 0 ? "Heights shown in Metres and include : User entered depth = " +
                                                 CStrSingle(s.UserDepth) + " (Metres)"
                                           : "Heights shown in Metres to Chart Datum.";
    PrintLines(page, tableLeft,
               {depth, "", kDerivedNote, TimesLine(s.UseSummerTime != 0, captions.adjusted), ""});
    PrintStandingNotes(page, tableLeft, 2, 0);
    page.SetFontSize(9);
    page.NewPage();
}

}  // namespace output
