// tidedump sun / moon
#include "engine/moon.h"
#include "engine/sun.h"
#include "tidedump.h"

namespace tidedump {

int cmdSun(const Args& args) {
    const bool summer = flag(args, "--summer");
    // --summer is the only flag, so removing it must leave four arguments; they are read from
    // args[0] to args[3], so the flag has to come last.
    const size_t positional = args.size() - (summer ? 1 : 0);
    if (positional != 4) return usageOf("sun");
    const auto date = dateArg(args[2]);
    const auto lat = numberArg(args[0], -90, 90);
    const auto lon = numberArg(args[1], -180, 180);
    // Zone hours must be whole, which makes the cast to int exact.
    const auto zone = wholeArg(args[3], -12, 12);
    if (!date) return usage("sun: YYYY-MM-DD must be a calendar day of the years " + computedYears());
    if (!lat || !lon) return usage("sun: LAT must be -90 to 90 and LON -180 to 180 degrees");
    if (!zone) return usage("sun: ZONEHOURS must be a whole number from -12 to 12");
    const auto times =
        engine::CalcSunTimes(*lat, *lon, date->day, date->month, date->year, static_cast<int>(*zone), summer);
    // Each name labels the Events() entry at the same index, from astronomical dawn through to
    // astronomical dusk.
    static const char* const names[8] = {"AstroDawn", "NauticalDawn", "CivilDawn",    "Sunrise",
                                         "Sunset",    "CivilDusk",    "NauticalDusk", "AstroDusk"};
    const auto events = times.Events();
    Csv csv;
    csv.line("event", "hours", "occurs");
    // An event that does not happen that day still prints its hours, with 0 in the occurs column.
    for (int i = 0; i < 8; ++i) csv.line(names[i], events[i].Hours, events[i].Occurs ? 1 : 0);
    return csv.print();
}

int cmdMoon(const Args& args) {
    if (args.size() != 2) return usageOf("moon");
    const auto year = yearArg(args[0]);
    const auto month = wholeArg(args[1], 1, 12);
    if (!year) return usage("moon: YYYY must be a year from " + computedYears());
    if (!month) return usage("moon: MM must be a month from 1 to 12");
    Csv csv;
    csv.line("jd", "line");
    // The output has one row per phase returned for the month, giving its Julian day and text
    // line.
    for (const auto& phase : engine::MoonPhasesOfMonth(*year, static_cast<int>(*month)))
        csv.line(phase.JD, phase.Line);
    return csv.print();
}

}  // namespace tidedump
