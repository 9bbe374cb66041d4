#pragma once
// Service fatigue run: one circumferential flaw through the service load history, in up to three
// flaw stages (embedded, surface, through-wall), with lives, codes, sizes, histories and damage.
#include <string>

#include "core/elements.hpp"
#include "growth/history.hpp"

namespace corvane {

// The caller's arguments that a service fatigue run reads. Arrays over load blocks hold block i at
// [i-1]; 100-point profiles hold point i at [i]; integers and properties hold element n at [n-1]. The
// run writes the residual profile (the uniform residual stress when NResidual is 0); the searches'
// stand-in runs may also change the profiles in place.
struct ServiceRunArgs {
    int* integers;
    double* properties;
    int npercent;  // growth-percentage switch (the searches' mode)
    const double *curve_stress, *curve_plstrain;
    const double* const* service_columns;  // max/min tension, max/min pipe bend, max/min pressure
    double* residual;
    const double* xgrid;
    double *membrane, *misalign, *pipebend;
    double* cycles;
};

// What the run writes: the period counter, the termination word of the last stage, the sizes (a1ser,
// a2ser, yservi), and by stage s at [s-1] the lives, codes and stop flags; the damage tables and the
// size and offset histories.
struct ServiceRunOut {
    int& nperiod;
    int& lstage;
    double &a1ser, &a2ser, &yservi;
    int* life;
    DamageTable &damage_height, &damage_length;
    int& lstop;
    int *lflag, *lcode;
    SizeHistory& size_history;
    OffsetHistory& offset_history;
};

void service_fatigue_run(const ServiceRunArgs& in, const ServiceRunOut& out);

// Growth law as the runs keep it: threshold, low and high coefficient, low and high exponent.
struct GrowthLaw {
    double dkth, clow, chigh, mlow, mhigh;
};
// The law whose five elements of `properties` start at `first`.
GrowthLaw growth_law_at(const double* properties, CorvanePropertiesElement first);

// Crack-case word and variant of a crack code: SC02/SC02_1 (3, 4), EC02 (7), THRU (8 and others).
void set_case_words(int nccode, std::string& word, std::string& variant);

// Reverses the point order of a 100-point profile (point i takes point 99 - i).
void mirror_profile(double* profile100);

}  // namespace corvane
