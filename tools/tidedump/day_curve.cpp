// tidedump day / minutes
#include <memory>
#include <optional>

#include "engine/astro.h"
#include "engine/calendar.h"
#include "engine/curve.h"
#include "engine/dates.h"
#include "engine/highlow.h"
#include "engine/recordfile.h"
#include "engine/tideday.h"
#include "tidedump.h"

namespace tidedump {

namespace {

// The arguments that are neither flags nor option values.
size_t positionalCount(const Args& args) {
    size_t n = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--summer") continue;
        // An --option or --depth consumes the next argument as its value, so both are skipped;
        // "FILE 12 2024-03-01 --depth 5 --summer" counts three.
        if (args[i] == "--option" || args[i] == "--depth") {
            ++i;
            continue;
        }
        ++n;
    }
    return n;
}

}  // namespace

int cmdDay(const Args& args) {
    // The three positionals are the record file, the port and the date, but args[0] to args[2] are
    // read directly, so any flags must come after them.
    if (positionalCount(args) != 3) return usageOf("day");
    long port = 0;
    // A nonzero result from portArg is already an exit status and is returned unchanged.
    if (const int refused = portArg(args[0], args[1], "day", port)) return refused;
    const auto date = dateArg(args[2]);
    // All three values are parsed before any is checked, so errors are reported in a fixed order:
    // date first, then option, then depth.
    const auto outputOption = numberArg(option(args, "--option", "1"), 1, 3);
    const auto userDepth =
        numberArg(option(args, "--depth", "0"), engine::kDepthRange.lo, engine::kDepthRange.hi);
    if (!date) return usage("day: YYYY-MM-DD must be a calendar day of the years " + computedYears());
    if (!outputOption) return usage("day: --option must be a number from 1 to 3");
    if (!userDepth)
        return usage("day: --depth must be a number of metres from " + num(engine::kDepthRange.lo) + " to " +
                     num(engine::kDepthRange.hi));
    const bool summer = flag(args, "--summer");
    // The program keeps the depth as a single and adds it under every option but exactly 1.
    const std::optional<double> depth = static_cast<float>(*outputOption) != 1.0f
                                            ? std::optional<double>(static_cast<float>(*userDepth))
                                            : std::nullopt;
    // The year is checked before the record file is opened, so an uncomputable year never touches
    // the file.
    if (!engine::YearIsComputable(date->year)) return failed(engine::YearRefused(date->year));
    engine::PortRecord record;
    if (const auto read = engine::ReadPortRecord(args[0], static_cast<int16_t>(port), record); !read.ok())
        return failed(read);
    const auto day = std::make_unique<engine::TideDay>();
    const double dateValue = engine::DateSerial(date->year, date->month, date->day);
    // ComputeTideDay fills the heap-allocated TideDay in place, and day is read only after it
    // reports success.
    if (const auto result = engine::ComputeTideDay(record, dateValue, summer, depth, *day); !result.ok())
        return failed(result);

    Csv csv;
    csv.line("row", "time", "height", "M2", "S2", "K1", "O1", "F4", "F6", "Z0");
    // Rows are numbered from 1. In each matrix, column 1 holds the time and column 2 the height,
    // and each layer adds its column-2 value for row r after the total height.
    for (int r = 1; r <= day->Rows; ++r) {
        csv.field(r).field(day->Curve(1, r)).field(day->Curve(2, r));
        for (const auto& layer : day->Layers) csv.field(layer(2, r));
        csv.end();
    }
    const engine::HighLowWaters& waters = day->Waters;
    // Times on the wall clock; 1 in the last column for one in the hour it repeats, before it.
    csv.line("event", "time", "height", "repeated");
    // Events are numbered from 1, and InRepeatedHour is indexed by the same k, so its slot 0 is
    // not read.
    for (int k = 1; k <= waters.Count; ++k)
        csv.line(k, waters.Events(1, k), waters.Events(2, k),
                 waters.InRepeatedHour[static_cast<size_t>(k)] ? 1 : 0);
    csv.line("range", waters.Range);
    // The clock row is written only on a day whose clock changes.
    if (day->Clock.Changes()) csv.line("clock", engine::ClockChangeLine(day->Clock));
    return csv.print();
}

int cmdMinutes(const Args& args) {
    // The minutes command takes no flags, so the raw count must be exactly three.
    if (args.size() != 3) return usageOf("minutes");
    long port = 0;
    if (const int refused = portArg(args[0], args[1], "minutes", port)) return refused;
    const auto date = dateArg(args[2]);
    if (!date) return usage("minutes: YYYY-MM-DD must be a calendar day of the years " + computedYears());
    engine::PortRecord record;
    if (const auto read = engine::ReadPortRecord(args[0], static_cast<int16_t>(port), record); !read.ok())
        return failed(read);
    engine::TimeHeightSeries series;
    // The day is passed as a Julian day at midnight of the date. There is no year check here, and
    // no summer or depth setting.
    const auto result = engine::DayTideMinutes(
        record, engine::JulianDay(date->day, date->month, date->year, 0, 0, 0), series);
    if (!result.ok()) return failed(result);
    double range = 0;
    // The day's range is returned through range, and the high waters are returned as the result.
    const auto highs = engine::DayRangeAndHighWaters(series, range);
    Csv csv;
    csv.line("time", "height");
    for (const auto& p : series) csv.line(p.Time, p.Height);
    csv.line("range", range);
    // The high-water times all go on one final row that starts with "hw".
    csv.field("hw");
    for (const auto& h : highs) csv.field(h.Time);
    csv.end();
    return csv.print();
}

}  // namespace tidedump
