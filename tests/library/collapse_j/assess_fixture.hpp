#pragma once
// Shared pipe, material curve and profiles of the assessment and tearing tests (SI units: m, MPa,
// J in MPa m).
#include <array>
#include <cmath>
#include <string>

#include "collapse_j/assessment.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/sc17.hpp"

namespace assess_test {

struct Pipe {
    double Rm = 0.2, t = 0.02, tc = 0.003;
    double E = 207000.0, nu = 0.3, sy = 450.0, su = 550.0;
    double E_clad = 195000.0, nu_clad = 0.3, sy_clad = 300.0;
    std::array<double, 101> curve_s{}, curve_ep{};
    std::array<double, 100> xpos{}, membrane{}, bending{}, residual{};

    Pipe()
    {
        // Ramberg-Osgood type curve: eps_p = 0.002 (s / 470)^12, stresses 250 .. 900 MPa.
        for (int i = 0; i < 101; ++i) {
            curve_s[i] = 250.0 + i * (900.0 - 250.0) / 99.0;
            curve_ep[i] = 0.002 * std::pow(curve_s[i] / 470.0, 12.0);
        }
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bending[i] = 1.0 - 0.1 * xpos[i];
            residual[i] = 0.0;
        }
    }
    double Ri() const { return Rm - t / 2.0; }
    double Ro() const { return Ri() + t; }
    double area_mix(double clad, double base) const
    {
        const double Rc = Ri() + tc;
        return ((Rc * Rc - Ri() * Ri()) * clad + (Ro() * Ro() - Rc * Rc) * base) / (Ro() * Ro() - Ri() * Ri());
    }
};

// Assessment case of the fixture pipe (plain base modulus as the area-weighted one, end-cap factor 1,
// no shakedown) for a crack code, half length and the membrane, bending and pressure loads.
inline corvane::AssessCase assess_case(const Pipe& pp, int code, double c, double sm, double sb, double p,
                                       int nclad = 0)
{
    return {.c = c,
            .t = pp.t,
            .Rm = pp.Rm,
            .tc = pp.tc,
            .sigma_m = sm,
            .sigma_b = sb,
            .p = p,
            .endcap = 1.0,
            .curve_stress = pp.curve_s.data(),
            .curve_plstrain = pp.curve_ep.data(),
            .E = pp.E,
            .E_w = pp.E,
            .nu = pp.nu,
            .nccode = code,
            .nshakedown = 0,
            .nclad = nclad,
            .xpos = pp.xpos.data(),
            .membrane = pp.membrane.data(),
            .bending = pp.bending.data(),
            .residual = pp.residual.data(),
            .sy = pp.sy,
            .sy_clad = pp.sy_clad,
            .E_clad = pp.E_clad,
            .nu_clad = pp.nu_clad,
            .nu_w = pp.nu};
}

// Coefficient table sets and interaction blocks of the J factors for one side (1: crack codes 3
// and 7, 2: crack code 4) and D/t, as the analysis set-up and the runs prepare them.
inline void prepare_coefficients(int side, double d_over_t)
{
    using namespace corvane;
    prepare_j_tables(side, d_over_t);
}

// Run status word for a call with this crack code: 0 until the surface-flaw tables of the code's
// instance are held (the tests share one process, so tables prepared by one test stay held).
inline int run_status_for(int code)
{
    if (code == 3) return corvane::sc17_prepared(corvane::Sc17Instance::A) ? 1 : 0;
    if (code == 4) return corvane::sc17_prepared(corvane::Sc17Instance::B) ? 1 : 0;
    return 1;
}

// Case words the callers set from the crack code; also prepares the J-factor tables of the
// code's side for the fixture pipe (D/t = 21).
inline void case_words(int code, std::string& word, std::string& variant)
{
    prepare_coefficients(code == 4 ? 2 : 1, 21.0);
    if (code == 3 || code == 4) {
        word = "SC02";
        variant = "SC02_1";
    } else if (code == 7) {
        word = "EC02";
        variant = "EC02  ";
    } else {
        word = "THRU";
        variant = "THRU  ";
    }
}

}  // namespace assess_test
