#pragma once
// Moon phases: the new moons, first quarters, full moons and last quarters that fall within a
// month, by the classical mean-phase series with periodic corrections (lunation number k counted
// from 1900). Dates are those of the Julian Ephemeris Day of each phase; no time-zone correction
// is applied.

#include <string>
#include <vector>

namespace engine {

struct MoonPhase {
    double k = 0;   // lunation number; its fraction tells the phase
    double JD = 0;  // Julian Ephemeris Day of the phase
    int Day = 0, Month = 0, Year = 0;
    std::string Line;  // "    5 Mar 2024       NAME", the month's name in the locale
};

// The phase of lunation number k: a whole k is a new moon, k + 0.25 the first quarter after it,
// k + 0.5 the full moon and k + 0.75 the last quarter.
MoonPhase MoonPhaseOfLunation(double k);

// The phases whose calendar date lies in a year and month, in date order: three to five of them.
// None for a month outside 1 to 12.
std::vector<MoonPhase> MoonPhasesOfMonth(int year, int month);

// Fills MoonPhaseList (places 1 to MoonPhaseCount, the rest of 1 to 10 cleared), MoonPhaseCount
// and MoonPhaseText ("    " CR, then each line and CR) with the month's phases in date order.
void FillMoonPhases(int year, int month);

void SwapStrings(std::string& A, std::string& B);

}  // namespace engine
