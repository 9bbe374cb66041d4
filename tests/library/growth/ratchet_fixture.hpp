/*
 * Lets a test drive a whole ratcheting run while choosing what tearing and limit load return. The
 * test writes its values into the one shared TearModel, and the double functions read them from
 * there and record how they were called. ratchet_services builds a service table holding those
 * doubles, but run() does not pass it on, so it has to be put in force separately. RatchetCall
 * owns the input and output arrays: a test adjusts its members, calls run() and reads the results
 * from the same object.
 */
#pragma once
// Stand-ins for the tearing and limit-load routines of the ratcheting run (tears and Lr set by the test;
// the FAD output's resistance and curves are the library's)
// and the arguments of one ratcheting run: Metric units, a through-wall flaw of 20 mm (a0 10 mm) in
// a large pipe, one repeated cycle 0 -> 50 MPa tension, yield 450, ultimate 550, a two-segment law
// C_high 1e-9 m/cycle (m 3), C_low 1e-10 (m 5) as the run works, threshold 0.
#include <array>
#include <string>
#include <vector>

#include "core/elements.hpp"
#include "growth/ratchet_run.hpp"
#include "support/growth_doubles.hpp"

namespace corvane::testing {

// The defaults mean no tearing: zero increments, Lr 0 and a status left alone. Nothing here resets
// the object, so a test that depends on the count or on these defaults assigns a fresh TearModel
// to tear_model() first.
struct TearModel {
    double tear[3] = {0.0, 0.0, 0.0};  // tears returned at points 1, 2, 3
    int status = -1;  // status written (-1: none)
    double lr = 0.0;  // Lr of the limit-load stand-in
    int tear_calls = 0;
    double last_a = 0.0, last_c = 0.0, last_y = 0.0;  // flaw handed to the tearing routine
};
// The static local of an inline function is one object for the whole program, so tests and doubles
// in different translation units share it, and its values carry over from one test to the next.
inline TearModel& tear_model()
{
    static TearModel m;
    return m;
}

// Does no calculation: with tear {0.5, 0, 0} each call reports da1 0.5 and two zeros, whatever
// flaw comes in. The recorded flaw is that of the latest call, while tear_calls adds up plain and
// clad calls alike.
inline void tear_double(const TearCase&, double a, double c, double y, const TearLoads&, TearFrame& fr)
{
    TearModel& m = tear_model();
    ++m.tear_calls;
    m.last_a = a, m.last_c = c, m.last_y = y;
    fr.da1 = m.tear[0], fr.da2 = m.tear[1], fr.da3 = m.tear[2];
    // A negative value leaves fr.status as the caller had it, so 0 can still be set on purpose.
    if (m.status >= 0) fr.status = m.status;
}

// Writes lr alone; the other reference arguments keep the caller's values. The unnamed parameters
// stay because the signature has to fit the service slot.
inline void lr_double(int, double&, double, double, double, double, double&, double, double&, double, double&, double,
                      double& lr)
{
    lr = tear_model().lr;
}

inline void lr_clad_double(int, double&, double, double, double, double, double&, double&, double, double&, double,
                           double&, double, double, double& lr)
{
    lr = tear_model().lr;
}

inline GrowthServices ratchet_services()
{
    GrowthServices s = closed_form_services();
    // The FAD output's resistance and curves: the library's own.
    const GrowthServices lib = default_growth_services();
    s.front_point_jr = lib.front_point_jr;
    s.assessment_point_reel = lib.assessment_point_reel;
    s.tearing_points_plain = tear_double;
    s.tearing_points_clad = tear_double;
    s.limit_load_plain = lr_double;
    s.limit_load_clad = lr_clad_double;
    return s;
}

struct RatchetCall {
    std::array<int, 100> ints{};
    std::array<double, 300> props{};
    std::array<double, 101> curve_s{}, curve_p{}, cyclic_s{}, cyclic_p{}, pre_s{}, pre_p{};
    std::array<double, 101> xpos{}, membrane{}, bend{}, further{}, residual{};
    std::vector<std::vector<double>> cols = std::vector<std::vector<double>>(6, std::vector<double>(1000, 0.0));
    double a1 = -1, a2 = -1, y = -1;
    // Members are initialised in declaration order, so size has to come before the arrays that
    // copy its 9009 zeros.
    std::vector<double> size = std::vector<double>(9009, 0.0), lr = size, kr = size, kh = size, kmat = size,
                        jh = size, jmat = size;
    std::vector<double> offset = std::vector<double>(3003, 0.0);
    std::vector<double> fad_kr = std::vector<double>(1800, 0.0), fad_lr = fad_kr;
    int life[3] = {-1, -1, -1}, lflag[3] = {-1, -1, -1}, lcode[3] = {-1, -1, -1};
    int status = -1, lstop = -1;
    int first[3] = {-1, -1, -1}, last[3] = {-1, -1, -1}, flags[4] = {-1, -1, -1, -1};

    RatchetCall()
    {
        el(ints, CORVANE_I01_munits) = 1;
        el(ints, CORVANE_I02_ioption) = 11;
        el(ints, CORVANE_I03_ntransition) = 1;
        el(ints, CORVANE_I11_nccode) = 8;
        el(ints, CORVANE_I57_NShakedown) = 1;
        el(ints, CORVANE_I65_Nrepeat) = 0;
        el(ints, CORVANE_I69_N_Nrepeats) = 1000;
        el(props, CORVANE_P63_height) = 20.0;
        el(props, CORVANE_P64_twob) = 20.0;
        el(props, CORVANE_P67_www) = 20.0;
        el(props, CORVANE_P69_pipeOD) = 10000.0;
        el(props, CORVANE_P203_pois_ratchet) = 0.3;
        el(props, CORVANE_P204_E_ratchet) = 207000.0;
        el(props, CORVANE_P205_yield_ratchet) = 450.0;
        el(props, CORVANE_P206_ult_ratchet) = 550.0;
        el(props, CORVANE_P207_tough_ratchet) = 1000.0;
        el(props, CORVANE_P202_damax_ratchet) = 1.0;
        // Every place gets the same law, so growth does not depend on which one is read. A
        // constant entered as 1e-6 per mm is the 1e-9 m/cycle of the run, a factor of 1000.
        for (auto law : {CORVANE_P225_dkth_ratchet, CORVANE_P230_dkth_ratchet_outer, CORVANE_P235_dkth_ratchet_inner,
                           CORVANE_P240_dkth_ratchet_clad, CORVANE_P245_dkth_ratchet_outer_clad,
                           CORVANE_P250_dkth_ratchet_inner_clad}) {
            el(props, law) = 0.0;
            el(props, law, 2) = 1e-7;  // C low (Metric input, per mm)
            el(props, law, 3) = 1e-6;  // C high
            el(props, law, 4) = 5.0;
            el(props, law, 5) = 3.0;
        }
        el(props, CORVANE_P267_cyclic_factor_ratchet) = 1.0;
        el(props, CORVANE_P268_smean_factor_ratchet) = 1.0;
        // Fills 100 points; the last entry of the 101-entry arrays stays 0. Dividing by 99.0 takes
        // xpos from 0 to exactly 1, so bend runs from 1 to -1, while the stress curves rise from
        // 400 to 796 over plastic strains of 0 to 0.0099.
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * xpos[i];
            further[i] = 0.25 * i;
            curve_s[i] = cyclic_s[i] = pre_s[i] = 400.0 + 4.0 * i;
            curve_p[i] = cyclic_p[i] = pre_p[i] = 0.0001 * i;
        }
        // The minimum column keeps its zeros, which makes the cycle 0 -> 50. There are as many
        // entries as the repeat count of 1000 set above.
        for (int j = 0; j < 1000; ++j) cols[0][j] = 50.0;  // max tension
    }

    // Outputs are not reset here, so a second run on the same object starts with the first run's
    // results in place.
    void run()
    {
        ratchet_growth_run({.integers = ints.data(),
                            .properties = props.data(),
                            .ratchet_stress = curve_s.data(),
                            .ratchet_plstrain = curve_p.data(),
                            .shifted_stress = cyclic_s.data(),
                            .shifted_plstrain = cyclic_p.data(),
                            .prestrain_stress = pre_s.data(),
                            .prestrain_plstrain = pre_p.data(),
                            .xgrid = xpos.data(),
                            .membrane = membrane.data(),
                            .pipebend = bend.data(),
                            .misalign = further.data(),
                            .ssmax_tension = cols[0].data(),
                            .ssmin_tension = cols[1].data(),
                            .ssmax_pipebend = cols[2].data(),
                            .ssmin_pipebend = cols[3].data(),
                            .ssmax_pressure = cols[4].data(),
                            .ssmin_pressure = cols[5].data(),
                            .residual = residual.data()},
                           {.a1ratchet = a1,
                            .a2ratchet = a2,
                            .yratchet = y,
                            .size_history = size.data(),
                            .lr_history = lr.data(),
                            .kr_history = kr.data(),
                            .offset_history = offset.data(),
                            .fad_kr = fad_kr.data(),
                            .fad_lr = fad_lr.data(),
                            .k_history = kh.data(),
                            .kmat_history = kmat.data(),
                            .j_history = jh.data(),
                            .jmat_history = jmat.data(),
                            .life = life,
                            .status = status,
                            .lstop = lstop,
                            .lflag = lflag,
                            .lcode = lcode,
                            .first_point = first,
                            .last_point = last,
                            .work_flags = flags});
    }
};

}  // namespace corvane::testing
