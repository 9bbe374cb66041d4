#pragma once
// J-R tearing resistance and the stable ductile tear of a flaw under given loads.
//
// J-R curve of one layer: dai, j1c, aj0, aj1, damax, Npowerlaw, coefJR, expJR (bilinear blunting
// and tearing lines when Npowerlaw is 0, power law coefJR da^expJR otherwise; flat beyond damax).
// Tear status: 0 stable tear found, 3 flaw size limit left or applied J above the resistance.
#include <string>

namespace corvane {

// J-R resistance at tear length da.
double jr_value(double da, double dai, double j1c, double aj0, double aj1, double damax, int npowerlaw, double coefJR,
                double expJR);

// J-R curve of one layer in the order of the resistance routine, lengths in the working unit. j1c is
// Jmat = (1 - nu^2) K^2 / E; the blunting line ends at dai, where the tearing line aj0 + aj1 da meets it.
struct JrCurve {
    double dai = 0.0, j1c = 0.0, aj0 = 0.0, aj1 = 0.0, damax = 0.0;
    int npowerlaw = 0;
    double coefJR = 0.0, expJR = 0.0;
    double at(double da) const;  // resistance at tear da (flat beyond damax)
};

// Tearing material of one layer: modulus, Poisson's ratio, yield strength and the J-R curve as
// aj0, aj1, damax, j1c, Npowerlaw, coefJR, expJR (the blunting line ends at dai = (j1c - aj0) / aj1).
struct TearLayer {
    double E = 0.0, nu = 0.0, sy = 0.0;
    double aj0 = 0.0, aj1 = 0.0, damax = 0.0, j1c = 0.0;
    int npowerlaw = 0;
    double coefJR = 0.0, expJR = 0.0;
};

// A layer's tearing material from its elastic values, yield strength and J-R curve.
inline TearLayer tear_layer(double E, double nu, double sy, const JrCurve& jr)
{
    return {.E = E,
            .nu = nu,
            .sy = sy,
            .aj0 = jr.aj0,
            .aj1 = jr.aj1,
            .damax = jr.damax,
            .j1c = jr.j1c,
            .npowerlaw = jr.npowerlaw,
            .coefJR = jr.coefJR,
            .expJR = jr.expJR};
}

// What stays fixed over the tears of a flaw: the base and clad layers (the clad one read in clad
// pipe only), the J estimation's reserved flag, the working curve, the pipe (mean radius, wall,
// clad thickness) and the crack code.
struct TearCase {
    TearLayer base = {}, clad = {};
    int reserved = 0;
    const double* curve_stress = nullptr;
    const double* curve_plstrain = nullptr;
    double Rm = 0.0, t = 0.0, tc = 0.0;
    int nccode = 0;
};

// Load block of a tear in the J estimation's order: axial, second bending, bending, pressure,
// end-cap factor, membrane resultant, depth fractions, total and primary profiles (100 points).
struct TearLoads {
    double axial = 0.0, bending2 = 0.0, bending = 0.0, p = 0.0, endcap = 0.0, resultant = 0.0;
    const double* xpos = nullptr;
    const double* total = nullptr;
    const double* primary = nullptr;
};

// What the tears of a flaw write: the run status word, the tears at points 1, 2 (surface point)
// and 3 (far tip of an embedded flaw), the crack-case words and the tear status.
struct TearFrame {
    int& run_status;
    double& da1;
    double& da2;
    double& da3;
    std::string& case_word;
    std::string& case_variant;
    int& status;
};

// Stable tear at one crack-front point (point 1, tip 3, surface point 2) of the flaw a0, c, y0 in
// plain pipe, blunting line ending at dai.
double tear_point1_plain(const TearCase& in, double dai, double a0, double c, double y0, const TearLoads& loads,
                         int& run_status, std::string& case_word, std::string& case_variant, int& status);
double tear_tip3_plain(const TearCase& in, double dai, double a0, double c, double y0, const TearLoads& loads,
                       int& run_status, std::string& case_word, std::string& case_variant, int& status);
double tear_surface_point_plain(const TearCase& in, double dai, double a0, double c, double y0, const TearLoads& loads,
                                int& run_status, std::string& case_word, std::string& case_variant, int& status);

// Clad-pipe twin of the point-1 tear: resistance of the point mixed between the base and clad curves by the flaw's
// position in the two layers; J from the clad J estimation.
double tear_point1_clad(const TearCase& in, double dai, double dai_clad, double a0, double c, double y0,
                        const TearLoads& loads, int& run_status, std::string& case_word, std::string& case_variant,
                        int& status);

// Tear at every crack-front point of the flaw a, c, y under the caller's loads.
void tearing_points_plain(const TearCase& in, double a, double c, double y, const TearLoads& loads, TearFrame& fr);
void tearing_points_clad(const TearCase& in, double a, double c, double y, const TearLoads& loads, TearFrame& fr);

// Tear under the bending stress of one reeling strain cycle (profile of 101 values), then the
// flaw is bounded in the caller's variables: a of surface and through-wall flaws, y of embedded.
void tearing_step_plain(const TearCase& in, double& a, double c, double& y, double bending, const double* xpos,
                        const double* profile, TearFrame& fr);
void tearing_step_clad(const TearCase& in, double& a, double c, double& y, double bending, const double* xpos,
                       const double* profile, TearFrame& fr);

}  // namespace corvane
