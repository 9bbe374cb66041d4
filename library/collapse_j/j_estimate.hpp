#pragma once
// J at the crack-front points of a circumferential flaw by the reference-stress route (BS 7910 Option 3
// style J estimate with flaw-specific plasticity factors for surface and embedded flaws).
#include <string>

namespace corvane {

// Inputs of a J estimate, in the routines' argument order: the flaw (depth or half height, half length,
// offset), the pipe, the loads, the through-wall profiles (100 points, the caller's storage), the base
// and clad materials, and the flag, crack code and error words (flag and error word are not read). The
// clad fields are read by the clad form only.
struct JEstimateArgs {
    double acrack = 0.0, ccrack = 0.0, yyyshift = 0.0;
    double wall = 0.0, ttclad = 0.0, rmean = 0.0;
    double tension = 0.0, stress_extra = 0.0, bending = 0.0, pressure = 0.0, endcap_force = 0.0;
    double stress_resultant = 0.0;
    const double* xpos100 = nullptr;
    const double* stress_total100 = nullptr;
    const double* stress_primary100 = nullptr;
    double pois = 0.0, elmod = 0.0, pois_clad = 0.0, elmod_clad = 0.0;
    const double* curve_stress = nullptr;
    const double* curve_plstrain = nullptr;
    double sy = 0.0, sy_clad = 0.0;
    int flag = 0;
    int nccode = 0;
    int error_word = 0;
};

// What a J estimate writes: the run status word and crack-case words handed to the K solutions (the
// caller's storage), and J at crack-front points 1 to 3.
struct JEstimateFrame {
    int& run_status;
    std::string& case_word;
    std::string& case_variant;
    double& j1;
    double& j2;
    double& j3;
};

// Plain pipe. Crack-front points: surface flaw (3, 4) points 1, 2; embedded flaw (7) points 1, 2, 3;
// through-wall flaw (8) point 1. The arguments are only read; j1..j3 are always written.
// A through-wall flaw's primary K takes the internal pressure on its crack faces and its total K also the
// through-wall mean of the secondary stress (total less primary profile), as the K of its assessment does.
void j_estimate(const JEstimateArgs& args, JEstimateFrame& out);

// Clad pipe (clad layer at the bore): area-weighted E and sy, Poisson's ratio 0.3.
void j_estimate_clad(const JEstimateArgs& args, JEstimateFrame& out);

}  // namespace corvane
