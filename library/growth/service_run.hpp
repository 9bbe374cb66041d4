#pragma once
// Service fatigue run: one circumferential flaw through the service load history, in up to three
// flaw stages (embedded, surface, through-wall), with lives, codes, sizes, histories and damage.
#include <string>

#include "core/elements.hpp"
#include "growth/history.hpp"

namespace corvane {

// Arrays over load blocks hold block i at [i-1]; 100-point profiles hold point i at [i]. integers
// and properties hold element n at [n-1]. life, lflag and lcode hold stage s at [s-1].
void service_fatigue_run(const int* integers, const double* properties, int npercent,
                         const double* service_curve_stress, const double* service_curve_plstrain,
                         const double* ssmax_tension, const double* ssmin_tension, const double* ssmax_pipebend,
                         const double* ssmin_pipebend, const double* ssmax_pressure, const double* ssmin_pressure,
                         double* residual_profile100, const double* xpos100, const double* membrane_profile100,
                         const double* misalign_profile100, const double* bend_profile100, const double* cycles,
                         int& nperiod, int& lstage, double& a1ser, double& a2ser, double& yservi, int* life,
                         DamageTable& damage_height, DamageTable& damage_length, int& lstop, int* lflag, int* lcode,
                         SizeHistory& size_history, OffsetHistory& offset_history);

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
