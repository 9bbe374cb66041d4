/*
 * Prepares the inputs of a single flaw stage and runs an integrator on them directly, without a
 * whole life run around it. The constructor supplies profiles, a stress curve and one load block;
 * a test edits the members, then calls plain() or clad(). Both take the inputs from args() and the
 * storage to write from frame(), so the results appear in the members of the same object.
 * stage_frame() offers that storage with the start size, stop sizes and code held by the caller
 * instead.
 */
#pragma once
// One flaw stage's inputs to the integrators, with plain defaults: a through-wall flaw in a large
// pipe under one tension block, no residual stress, toughness out of reach.
#include <array>
#include <string>
#include <vector>

#include "core/state.hpp"
#include "growth/integrator.hpp"

namespace corvane::testing {

struct StageCall {
    // Lengths are in metres: a 0.01 is the 10 mm half length of a 20 mm flaw, and rmean 5.0 goes
    // with a pipe of about 10 m diameter.
    double aoc = 1.0, a = 0.01, p = 0.0, t = 0.05, ttclad = 0.0, rmean = 5.0;
    int nyears = 100, npoints = 1, nccode = 8, nclad = 1;
    std::string word = "THRU", variant = "THRU  ";
    // run_status is handed to the integrator as an argument of its own; words.run_status is a
    // separate variable that travels in the frame.
    int run_status = 0, stop = 0;
    double a_stop = 0, c_stop = 0, p_stop = 0;
    double pois = 0.3, elmod = 207000.0, sy = 450.0, kmat = 1e9, jmat = 1e9;
    double pois_clad = 0.3, elmod_clad = 200000.0, sy_clad = 300.0, jmat_clad = 1e9;
    double resm = 0.0, resb = 0.0;
    std::vector<double> smax_t = std::vector<double>(1000, 0.0), smin_t = std::vector<double>(1000, 0.0);
    std::vector<double> smax_b = std::vector<double>(1000, 0.0), smin_b = std::vector<double>(1000, 0.0);
    std::vector<double> smax_ec = std::vector<double>(1000, 0.0), smin_ec = std::vector<double>(1000, 0.0);
    std::vector<double> cycles = std::vector<double>(1000, 0.0);
    // sworst_t equals the block maximum smax_t[0] set in the constructor, but nothing ties the two
    // together, so a test that changes one has to decide about the other.
    double endcap = 0.0, pressure = 0.0, sworst_t = 100.0, extra = 5.0, sworst_b = 0.0, resultant = 0.0;
    int nshakedown = 1;
    std::array<double, 101> curve_s{}, curve_p{}, residual{}, xpos{}, total{}, primary{}, membrane{}, factor{}, bend{};
    double scf = 3.0;
    int nblock = 1;
    double law[5] = {0.0, 1e-14, 1e-11, 3.0, 3.0};  // threshold, C low, C high, m low, m high
    double law_clad[5] = {0.0, 1e-14, 1e-11, 3.0, 3.0};
    int nperiod = 1, substep = 1, phase = 0, ntransition = 1, term = 0, stage = 1;
    // Filled with -1, so an entry that was not written can be told from a percentage of 0.
    std::vector<double> pct_h = std::vector<double>(1000, -1.0), pct_l = std::vector<double>(1000, -1.0);
    SizeHistory sh{};
    OffsetHistory oh{};
    // The library words of the stage: the library's own, or with own_words the call's storage here.
    bool own_words = false;
    // In use when own_words is true. The call then starts from these values instead of whatever
    // the library's storage holds, and a test can read them back here afterwards.
    struct Words {
        int run_status = 0, analysis_option = 1, design_life = 0, growth_pct_switch = 1;
        std::vector<double> pmax = std::vector<double>(1000, 0.0), pmin = std::vector<double>(1000, 0.0);
        double fraction = -1.0;
        int index = -1;
        int overflow[2][3] = {};
    } words;

    StageCall()
    {
        // Fills 100 of the 101 entries and leaves the last at 0. The stress curve runs from 400 to
        // 796 over plastic strains of 0 to 0.0099. The residual, total, primary and factor
        // profiles are not touched and stay zero from their declarations.
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * xpos[i];
            curve_s[i] = 400.0 + 4.0 * i;
            curve_p[i] = 0.0001 * i;
        }
        // Loads the first block alone, which is enough while nblock is 1: tension from 0 to 100
        // for 1000 cycles. A test that raises nblock fills the further entries itself, as they are
        // zero.
        smax_t[0] = 100.0;
        cycles[0] = 1000.0;
    }

    // The inputs above as the integrator and the grow step read them (sigo, sigo_clad and xkc_clad 0).
    GrowthStageArgs args() const
    {
        // Curves, profiles and block loads go in as pointers into this object, which has to
        // outlive the returned value. The laws are written out element by element because a
        // built-in array cannot be initialised from another one.
        return GrowthStageArgs{.p = p,
                               .t = t,
                               .ttclad = ttclad,
                               .nyears = nyears,
                               .nccode = nccode,
                               .nclad = nclad,
                               .rmean = rmean,
                               .pois = pois,
                               .elmod = elmod,
                               .curve_stress = curve_s.data(),
                               .curve_plstrain = curve_p.data(),
                               .sigo = 0.0,
                               .sy = sy,
                               .kmat = kmat,
                               .jmat = jmat,
                               .pois_clad = pois_clad,
                               .elmod_clad = elmod_clad,
                               .sigo_clad = 0.0,
                               .sy_clad = sy_clad,
                               .xkc_clad = 0.0,
                               .jmat_clad = jmat_clad,
                               .residual_membrane = resm,
                               .residual_bending = resb,
                               .smax_tension_blk = smax_t.data(),
                               .smin_tension_blk = smin_t.data(),
                               .smax_bend_blk = smax_b.data(),
                               .smin_bend_blk = smin_b.data(),
                               .endcap_force = endcap,
                               .residual_profile = residual.data(),
                               .smax_endcap_blk = smax_ec.data(),
                               .smin_endcap_blk = smin_ec.data(),
                               .pressure = pressure,
                               .nshakedown = nshakedown,
                               .sworst_tension = sworst_t,
                               .stress_extra = extra,
                               .sworst_pipebend = sworst_b,
                               .stress_resultant = resultant,
                               .xpos100 = xpos.data(),
                               .stress_total100 = total.data(),
                               .stress_primary100 = primary.data(),
                               .membrane_profile100 = membrane.data(),
                               .factor_profile100 = factor.data(),
                               .bend_profile100 = bend.data(),
                               .nblock = nblock,
                               .cycles_blk = cycles.data(),
                               .law = {law[0], law[1], law[2], law[3], law[4]},
                               .law_clad = {law_clad[0], law_clad[1], law_clad[2], law_clad[3], law_clad[4]},
                               .phase = phase,
                               .ntransition = ntransition,
                               .stage = stage};
    }
    GrowthStageWords stage_words()
    {
        // The choice is made when the frame is built, so own_words has to be set before that.
        if (!own_words) return library_stage_words();
        return GrowthStageWords{.run_status = words.run_status,
                                .analysis_option = words.analysis_option,
                                .design_life = words.design_life,
                                .growth_pct_switch = words.growth_pct_switch,
                                .block_pmax = words.pmax.data(),
                                .block_pmin = words.pmin.data(),
                                .substep_fraction = words.fraction,
                                .substep_index = words.index,
                                .substep_overflow = words.overflow};
    }
    // The grow step's storage, with the start flaw, the stop sizes and the stage's code in the caller's
    // variables.
    GrowthStageFrame stage_frame(double& a_start, double& a_now, double& c_now, double& y_now, int& lstage)
    {
        // The caller's variables have to stay alive as long as the frame is in use. The aspect
        // ratio, scf, percentages and histories remain those of this object, even when the start
        // size comes from elsewhere.
        return GrowthStageFrame{.aspect_ratio = aoc,
                                .a = a_start,
                                .case_word = word,
                                .case_variant = variant,
                                .a_stop = a_now,
                                .c_stop = c_now,
                                .p_stop = y_now,
                                .scf = scf,
                                .nperiod = nperiod,
                                .substep = substep,
                                .termination = lstage,
                                .pct_height = pct_h.data(),
                                .pct_length = pct_l.data(),
                                .size_history = sh,
                                .offset_history = oh,
                                .words = stage_words()};
    }

    // The storage the integrator writes: the flaw (aoc, a), the stop sizes, the counters and code, the
    // percentages and histories.
    GrowthStageFrame frame() { return stage_frame(a, a_stop, c_stop, p_stop, term); }

    void plain()
    {
        // The frame is local, but what it leads to are members, so the results outlast it. The
        // start size a is part of that storage, so a repeated call begins from whatever it holds
        // by then; a new StageCall brings the defaults back.
        GrowthStageFrame out = frame();
        growth_integrate_plain(args(), 0.825, npoints, run_status, stop, extra, out);
    }
    // Uses the same inputs as plain(). The default ttclad is 0, so a test that wants a clad layer
    // with some thickness sets it before the call.
    void clad()
    {
        GrowthStageFrame out = frame();
        growth_integrate_clad(args(), 0.825, npoints, run_status, stop, extra, out);
    }
};

}  // namespace corvane::testing
