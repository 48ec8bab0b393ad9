/*
 * Holds the helpers for a location halfway between two ports. They average the two ports' thirteen
 * constants, taking phases the short way round, and build a port record and zone letter from them.
 * Other helpers step a day across year ends, turn clock text into a table row, and add up each
 * layer's share of the height at a row. SavedDayInputs copies the shared day inputs into saved_
 * when it is made and writes them back when it is destroyed. Both directions go through one field
 * list, each, so they cover the same fields.
 */
#include "engine/adjustment.h"

#include <cmath>

#include "engine/dates.h"
#include "engine/numtext.h"

namespace engine {

float MeanConstant(float a, float b) { return (a + b) / 2.0f; }

// Worked case: a = 300, b = 100 gives d = remainder(-200, 360) = 160, so the mean is 300 + 80 =
// 380, which wraps to 20.
float MeanPhase(float a, float b) {
    // The difference in -180 to 180 (exactly 180 apart it keeps its sign), whatever turns the
    // phases hold.
    const float d = std::remainder(b - a, 360.0f);
    float mean = std::fmod(a + d / 2.0f, 360.0f);
    if (mean < 0.0f) mean += 360.0f;
    // A tiny negative result plus 360 can round to 360.0f in float, so that value is mapped to 0
    // to keep the mean below 360.
    return mean >= 360.0f ? 0.0f : mean;
}

PortRecord LocationRecord(const std::string& name, const std::array<float, 13>& constants,
                          const std::string& zoneLetter) {
    PortRecord r;
    r.PortNo = std::string(5, '\0');
    r.PortName = Trim(name);
    r.ZoneLetter = zoneLetter;
    for (size_t i = 0; i < 13; ++i) r.*kPortConstants[i].field = constants[i];
    // This runs after the constant loop, so every month takes the M2Hm value just set.
    r.MonthM2Hm.fill(r.M2Hm);
    return r;
}

LocationZone LocationZoneOf(const std::string& port1Letter, const std::string& port2Letter) {
    const std::string& first = port1Letter.empty() ? port2Letter : port1Letter;
    const int hours = ZoneHours(first);
    // An empty letter for Port 2 counts as shared. Two different zones give Port 1's zone with
    // Shared false.
    const bool shared = port1Letter.empty() || port2Letter.empty() || ZoneHours(port2Letter) == hours;
    return {ZoneLetterForHours(hours), shared};
}

// A constant counts as a phase when its range's upper end equals kPhaseRange's. Any i of 13 or
// more is never a phase.
bool IsPhaseConstant(size_t i) { return i < 13 && kPortConstants[i].range.hi == kPhaseRange.hi; }

std::array<float, 13> MeanConstants(const PortRecord& a, const PortRecord& b) {
    std::array<float, 13> mean{};
    for (size_t i = 0; i < 13; ++i) {
        const float x = a.*kPortConstants[i].field, y = b.*kPortConstants[i].field;
        mean[i] = IsPhaseConstant(i) ? MeanPhase(x, y) : MeanConstant(x, y);
    }
    return mean;
}

YearDay StepYearDay(YearDay day, int step) {
    auto length = [](int year) { return IsLeapYear(year) ? 366 : 365; };
    day.DayOfYear += step;
    // Worked case: {2024, 1} stepped by -1 becomes {2023, 365}, the last day of a non-leap year.
    if (day.DayOfYear <= 0) {
        day.Year -= 1;
        day.DayOfYear = length(day.Year);
    } else if (day.DayOfYear > length(day.Year)) {
        day.Year += 1;
        day.DayOfYear = 1;
    }
    return day;
}

double ClockTextHours(std::string_view hhmm) {
    const size_t colon = hhmm.find(':');
    // Without a colon the whole text is read as hours. "7:30" gives 7 + 30 / 60 = 7.5.
    const double minutes = colon == std::string_view::npos ? 0 : Val(hhmm.substr(colon + 1));
    return Val(hhmm.substr(0, colon)) + minutes / 60;
}

int ReadoutRow(double hours) { return CInt(hours * 6) + 1; }

Contributions ContributionsAt(const LayerSet& layers, double mean, int row) {
    Contributions c;
    c.Mean = mean;
    c.Total = mean;
    for (size_t i = 0; i < 6; ++i) {
        // Each term is column 2 of layers 0 to 5 at the given row, added onto the mean.
        c.Terms[i] = layers[i](2, row);
        c.Total += c.Terms[i];
    }
    return c;
}

template <typename F>
void SavedDayInputs::each(SharedState& s, Inputs& in, F f) {
    f(s.CurrentPort, in.CurrentPort);
    f(s.PortName, in.PortName);
    f(s.SelectedYear, in.SelectedYear);
    f(s.SelectedMonth, in.SelectedMonth);
    f(s.SelectedDay, in.SelectedDay);
    f(s.SelectedDayOfYear, in.SelectedDayOfYear);
    f(s.TimeNowHours, in.TimeNowHours);
    f(s.DayCurve, in.DayCurve);
    const auto layers = s.DayLayers();
    // DayLayers gives pointers, which are dereferenced so the seven tables themselves are copied.
    for (size_t i = 0; i < 7; ++i) f(*layers[i], in.DayLayers[i]);
    f(s.DayMeanLevel, in.DayMeanLevel);
    f(s.CurvePoints, in.CurvePoints);
    f(s.DayEvents, in.DayEvents);
    f(s.DayEventRepeated, in.DayEventRepeated);
    f(s.DayRowsBefore, in.DayRowsBefore);
    f(s.EarlierDayTurns, in.EarlierDayTurns);
    f(s.DayListClock, in.DayListClock);
    f(s.UserDepth, in.UserDepth);
    f(s.ScaleTop, in.ScaleTop);
    f(s.ScaleBottom, in.ScaleBottom);
    f(s.Draught, in.Draught);
    f(s.KeelClearance, in.KeelClearance);
    f(s.OutputOption, in.OutputOption);
    f(s.AreaFilePath, in.AreaFilePath);
    f(s.DepthFileName, in.DepthFileName);
    f(s.DepthFilePath, in.DepthFilePath);
}

SavedDayInputs::SavedDayInputs() {
    each(State(), saved_, [](auto& state, auto& saved) { saved = state; });
}

SavedDayInputs::~SavedDayInputs() {
    // The destructor restores every listed field, so the main window gets its inputs back even
    // when a computation leaves by an exception.
    each(State(), saved_, [](auto& state, auto& saved) { state = saved; });
}

}  // namespace engine
