// Allowable-flaw searches against stand-in runs whose life is a known function of the flaw size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "corvane.h"
#include "critical/maifs.hpp"
#include "critical/maifs_steps.hpp"
#include "growth/integrator.hpp"
#include "growth/services.hpp"
#include "library/growth/stage_fixture.hpp"
#include "support/growth_doubles.hpp"

using corvane::el;

namespace corvane {
namespace {

// ---- stand-in run ---------------------------------------------------------------------------------

// Life model: total life T(a) in periods (or blocks) of a flaw of size a; the run covers `span`
// periods and reports floor(T) (at most span) as the stage-1 life. Sub-steps of width d make
// L + n d follow T to within d.
struct Model {
    std::function<double(double)> life = [](double) { return 1e9; };
    std::function<int(double, int)> stage1;  // optional: stage-1 life by size and span
    double d = 1.0;
    // Optional: sets the stage lives and the sub-step words itself.
    std::function<void(double, int*)> raw;
};

struct Call {
    double height = 0, twob = 0, size = 0;
    int nyears = 0, nblock_ratchet = 0, n_nrepeats = 0, nfad = 0;
    double cycles1 = 0, cycles_last = 0;
    int design_life = 0, option_word = 0;
    int warning = 0, termination = 0;
    double membrane0 = 0, curve0 = 0, yword = 0;
    const double* size_reel = nullptr;  // option 9: where the run writes its reeling size history
    bool sets_clear = false;  // option 9: that history and the reeling stage count were zero on entry
    std::vector<double> col_at;  // ratchet: ssmax_tension at blocks 1, span, span + 10 (when inside)
};

Model g_model;
std::vector<Call> g_calls;

// Common behaviour: record, answer with the model, scribble on what the run may change in place.
void answer(int* integers, double* properties, int span, int* life, int* lflag, int* lcode, double* membrane,
            double* misalign, double* pipebend, Call c)
{
    const int nccode = el(integers, CORVANE_I11_nccode);
    c.height = el(properties, CORVANE_P63_height);
    c.twob = el(properties, CORVANE_P64_twob);
    c.size = nccode == 8 ? c.twob : c.height;
    c.design_life = g::design_life;
    c.option_word = g::analysis_option;
    c.warning = g::aspect_warning + g::aspect_warning_guard;
    c.membrane0 = membrane[0];
    g_calls.push_back(c);

    const double t = g_model.life(c.size);
    const int l = static_cast<int>(std::min<double>(std::floor(t), span));
    life[0] = g_model.stage1 ? g_model.stage1(c.size, span) : l;
    life[1] = g_model.stage1 ? l : 0;
    life[2] = 0;
    lflag[0] = l < span ? 44 : 0;
    lcode[0] = nccode;
    const double d = g_model.d;
    g::substep_fraction = d;
    g::substep_index = std::max(1, static_cast<int>(std::floor((std::min<double>(t, span) - l) / d)));
    if (d == 1.0) g::substep_index = 1;
    if (g_model.raw) g_model.raw(c.size, life);
    // What a run may leave changed: profiles reversed through the wall, the warning raised.
    for (int i = 0; i < 101; ++i) {
        membrane[i] = -7.0;
        misalign[i] = -8.0;
        pipebend[i] = -9.0;
    }
    g::aspect_warning = 1;
    g::aspect_warning_guard = 1;
    el(properties, CORVANE_P63_height) = -1.0;  // the run works on its own copies; a stray write must not survive
}

void service_double(const ServiceRunArgs& in, const ServiceRunArrays& out, double* size_history, double*)
{
    Call c;
    c.nyears = el(in.integers, CORVANE_I07_nyears);
    c.cycles1 = in.cycles[0];
    c.cycles_last = in.cycles[999];
    c.termination = out.termination;
    answer(in.integers,
           in.properties,
           el(in.integers, CORVANE_I07_nyears),
           out.life,
           out.lflag,
           out.lcode,
           in.membrane,
           in.misalign,
           in.pipebend,
           c);
    out.a1ser = g_calls.back().size * 2;
    out.lstop = out.lflag[0];
    size_history[0] = 1.0;
}

void reel_double(const ReelServiceCase& rc, const ReelServiceResults& out, const ReelRunTargets& to)
{
    int* integers = rc.integers;
    Call c;
    c.nyears = el(integers, CORVANE_I07_nyears);
    c.cycles1 = rc.cycles[0];
    c.cycles_last = rc.cycles_install[0];
    c.termination = out.lstage;
    c.curve0 = rc.reel_stress[0];
    c.yword = out.yreel;
    c.nfad = el(integers, CORVANE_I04_NFAD_control);
    double* size_reel = to.histories[0];
    int& stages_reel = *to.stage_counts[0];
    c.size_reel = size_reel;
    c.sets_clear = size_reel[0] == 0.0 && stages_reel == 0;
    answer(integers,
           rc.properties,
           el(integers, CORVANE_I07_nyears),
           out.life,
           out.lflag,
           out.lcode,
           rc.membrane100,
           rc.misalign100,
           rc.bend100,
           c);
    rc.reel_stress[0] = -5.0;  // the reeling phase may leave the reel curve changed
    out.yreel = -3.0;
    size_reel[0] = 1.0;
    stages_reel = 2;
}

void ratchet_double(const RatchetRunArgs& in, const RatchetRunOut& out)
{
    int* integers = in.integers;
    Call c;
    const int span = el(integers, CORVANE_I65_Nrepeat) == 0 ? el(integers, CORVANE_I69_N_Nrepeats)
                                                            : el(integers, CORVANE_I63_Nblock_ratchet);
    c.nblock_ratchet = el(integers, CORVANE_I63_Nblock_ratchet);
    c.n_nrepeats = el(integers, CORVANE_I69_N_Nrepeats);
    c.nfad = el(integers, CORVANE_I04_NFAD_control);
    c.termination = out.status;
    c.curve0 = in.ratchet_stress[0];
    c.yword = out.yratchet;
    for (int k : {1, span, span + 10})
        if (k >= 1 && k <= 1000) c.col_at.push_back(in.ssmax_tension[k - 1]);
    c.cycles1 = out.size_history[0];  // size history, cleared before the final run
    answer(integers, in.properties, span, out.life, out.lflag, out.lcode, in.membrane, in.misalign, in.pipebend, c);
    in.ratchet_stress[0] = -5.0;  // one branch copies the pre-strain curve over the ratchet curve
    out.size_history[0] = 1.0;
}

// ---- case -----------------------------------------------------------------------------------------

struct Case {
    std::array<int, 100> integers{};
    std::array<double, 300> properties{};
    std::array<double, 101> curve_s{}, curve_e{}, curve2_s{}, curve2_e{}, curve3_s{}, curve3_e{}, curve4_s{},
        curve4_e{};
    std::array<double, 101> grid{}, membrane{}, misalign{}, pipebend{}, residual{};
    std::array<double, 100> reel_strain{};
    std::array<std::array<double, 1000>, 6> cols{}, install{};
    std::array<const double*, 6> service_columns{};  // the six columns of cols (set by service_search)
    std::array<double, 1000> cycles{}, cycles_install{};
    std::array<double, 3000> dh{}, dl{}, dhi{}, dli{};
    std::array<std::array<double, 3 * 1001 * 3>, 10> hist{};
    int period = 0, termination = 7, lstop = 0, entry_word = 0;
    double a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0, a7 = 0, a8 = 0, a9 = 0;
    std::array<int, 3> life{}, lflag{}, lcode{}, first{}, last{};
    std::array<int, 4> extra{};

    Case()
    {
        el(integers, CORVANE_I02_ioption) = 8;  // ioption
        el(integers, CORVANE_I07_nyears) = 25;  // nyears
        el(integers, CORVANE_I11_nccode) = 3;  // nccode
        el(integers, CORVANE_I04_NFAD_control) = 1;  // NFAD_control
        el(properties, CORVANE_P63_height) = 0.1;  // height
        el(properties, CORVANE_P64_twob) = 0.5;  // twob
        el(properties, CORVANE_P67_www) = 1.0;  // www
        el(properties, CORVANE_P69_pipeOD) = 12.0;  // pipeOD
        el(properties, CORVANE_P70_yyyshift) = 0.2;  // yyyshift
        el(properties, CORVANE_P101_ttclad) = 0.25;  // ttclad (used only with Nclad 1)
        for (int i = 0; i < 101; ++i) {
            grid[i] = i / 100.0;
            membrane[i] = 1.0 + i;
            misalign[i] = 0.0;
            pipebend[i] = 1.0 - 2.0 * i / 100.0;
            curve_s[i] = curve2_s[i] = 50.0 + i;
            curve_e[i] = 0.001 * i;
        }
        for (int i = 0; i < 1000; ++i) {
            cycles[i] = 1000.0 + i;
            cycles_install[i] = 3.0 + i;
            for (int c = 0; c < 6; ++c) cols[c][i] = 10.0 * c + i * 0.01;
        }
        for (int i = 0; i < 3; ++i) last[i] = 5;
        for (int i = 0; i < 4; ++i) extra[i] = 6;
    }

    // The search's arguments on this case, with the stand-in run `run`.
    ServiceSearch service_search(ServiceRunFn run = &service_double)
    {
        for (int c = 0; c < 6; ++c) service_columns[c] = cols[c].data();
        return {.in = {.integers = integers.data(),
                       .properties = properties.data(),
                       .npercent = 1,
                       .curve_stress = curve_s.data(),
                       .curve_plstrain = curve_e.data(),
                       .service_columns = service_columns.data(),
                       .residual = residual.data(),
                       .xgrid = grid.data(),
                       .membrane = membrane.data(),
                       .misalign = misalign.data(),
                       .pipebend = pipebend.data(),
                       .cycles = cycles.data()},
                .out = {.period_counter = period,
                        .termination = termination,
                        .a1ser = a1,
                        .a2ser = a2,
                        .yservi = a3,
                        .life = life.data(),
                        .damage_height = dh.data(),
                        .damage_length = dl.data(),
                        .lstop = lstop,
                        .lflag = lflag.data(),
                        .lcode = lcode.data()},
                .run = run};
    }

    void service(ServiceRunFn run = &service_double) { maifs_service(service_search(run)); }

    // The six load columns (max/min tension, pipe bend, pressure) in the fields of those names of a
    // run's arguments.
    template <class RunArgs>
    void point_columns(RunArgs& args)
    {
        args.ssmax_tension = cols[0].data();
        args.ssmin_tension = cols[1].data();
        args.ssmax_pipebend = cols[2].data();
        args.ssmin_pipebend = cols[3].data();
        args.ssmax_pressure = cols[4].data();
        args.ssmin_pressure = cols[5].data();
    }

    void reel_service(const ReelRunTargets* targets = nullptr)
    {
        ReelServiceCase rc{};
        rc.integers = integers.data();
        rc.properties = properties.data();
        rc.reel_strain_array = reel_strain.data();
        rc.npercent = 1;
        rc.reel_stress = curve_s.data();
        rc.reel_plstrain = curve_e.data();
        rc.reel_rev_stress = curve2_s.data();
        rc.reel_rev_plstrain = curve2_e.data();
        rc.service_stress = curve3_s.data();
        rc.service_plstrain = curve3_e.data();
        rc.mono_stress = curve4_s.data();
        rc.mono_plstrain = curve4_e.data();
        rc.xpos100 = grid.data();
        rc.membrane100 = membrane.data();
        rc.misalign100 = misalign.data();
        rc.bend100 = pipebend.data();
        point_columns(rc);
        rc.ssmaxinstall_pressure = install[4].data();
        rc.ssmininstall_pressure = install[5].data();
        rc.cycles = cycles.data();
        rc.cycles_install = cycles_install.data();
        rc.ssmaxinstall_tension = install[0].data();
        rc.ssmininstall_tension = install[1].data();
        rc.ssmaxinstall_pipebend = install[2].data();
        rc.ssmininstall_pipebend = install[3].data();
        const ReelServiceResults out{.residual100 = residual.data(),
                                     .nperiod = period,
                                     .lstage = termination,
                                     .a1reel = a1,
                                     .a2reel = a2,
                                     .yreel = a3,
                                     .a1install = a4,
                                     .a2install = a5,
                                     .yinstall = a6,
                                     .a1ser = a7,
                                     .a2ser = a8,
                                     .yservi = a9,
                                     .life = life.data(),
                                     .damage_height = dh.data(),
                                     .damage_length = dl.data(),
                                     .damage_height_install = dhi.data(),
                                     .damage_length_install = dli.data(),
                                     .lstop = lstop,
                                     .lflag = lflag.data(),
                                     .lcode = lcode.data()};
        maifs_reel_service(rc, out, &reel_double, targets);
    }

    void ratchet()
    {
        RatchetRunArgs in{};
        in.integers = integers.data();
        in.properties = properties.data();
        in.ratchet_stress = curve_s.data();
        in.ratchet_plstrain = curve_e.data();
        in.shifted_stress = curve2_s.data();
        in.shifted_plstrain = curve2_e.data();
        in.prestrain_stress = curve3_s.data();
        in.prestrain_plstrain = curve3_e.data();
        in.xgrid = grid.data();
        in.membrane = membrane.data();
        in.pipebend = pipebend.data();
        in.misalign = misalign.data();
        point_columns(in);
        in.residual = residual.data();
        maifs_ratchet(in,
                      1,
                      entry_word,
                      {.a1ratchet = a1,
                       .a2ratchet = a2,
                       .yratchet = a3,
                       .size_history = hist[0].data(),
                       .lr_history = hist[1].data(),
                       .kr_history = hist[2].data(),
                       .offset_history = hist[3].data(),
                       .fad_kr = hist[4].data(),
                       .fad_lr = hist[5].data(),
                       .k_history = hist[6].data(),
                       .kmat_history = hist[7].data(),
                       .j_history = hist[8].data(),
                       .jmat_history = hist[9].data(),
                       .life = life.data(),
                       .status = termination,
                       .lstop = lstop,
                       .lflag = lflag.data(),
                       .lcode = lcode.data(),
                       .first_point = first.data(),
                       .last_point = last.data(),
                       .work_flags = extra.data()},
                      &ratchet_double);
    }
};

class MaifsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_model = Model{};
        g_calls.clear();
    }
    Case k;
    // Life T(a) = K / a: the allowable size for a design life Nd is where the shortfall changes sign.
    void life_k_over_a(double kk)
    {
        g_model.life = [kk](double a) { return kk / a; };
    }
};

// Inputs that every search must hand back unchanged (element 200 excepted).
void expect_restored(const Case& before, const Case& after)
{
    EXPECT_EQ(before.integers, after.integers);
    for (int i = 0; i < 300; ++i) {
        if (i != 199) {
            EXPECT_EQ(before.properties[i], after.properties[i]) << "properties element " << i + 1;
        }
    }
    EXPECT_EQ(before.cycles, after.cycles);
    EXPECT_EQ(before.cols, after.cols);
    EXPECT_EQ(before.membrane, after.membrane);
    EXPECT_EQ(before.misalign, after.misalign);
    EXPECT_EQ(before.pipebend, after.pipebend);
    EXPECT_EQ(before.curve_s, after.curve_s);
    EXPECT_EQ(before.cycles_install, after.cycles_install);
}

// ---- search: root, bounds --------------------------------------------------------------------------

TEST_F(MaifsTest, FloorLifeConvergesOnTheSignChangeOfTheShortfall)
{
    // L(a) = floor(K/a) with whole periods (d = 1, n = 1): f = Nd - floor(K/a) is negative while
    // the flaw lasts beyond Nd periods and reaches 0 at a = K/(Nd + 1); a zero counts as a sign change
    // in the lower half, so the search settles on that edge.
    for (int nd : {12, 25, 60}) {
        SetUp();
        Case c;
        el(c.integers, CORVANE_I07_nyears) = nd;
        const double kk = 10.0;
        life_k_over_a(kk);
        c.service();
        const double root = kk / (nd + 1);
        EXPECT_NEAR(el(c.properties, CORVANE_P200_allowable_size), root, 1e-4 * root) << nd;
        EXPECT_EQ(maifs_last_outcome().exit_code, 0);
    }
}

TEST_F(MaifsTest, SubStepLifeConvergesOnTheAnalyticRoot)
{
    // L + n d follows T(a) = K/a to within one sub-step: f = (Nd + d) - (L + n d) vanishes at
    // K/a = Nd + d.
    const double kk = 7.3;
    const int nd = 25;
    g_model.d = 1.0 / 8192;
    life_k_over_a(kk);
    k.service();
    const double root = kk / (nd + g_model.d);
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), root, 1e-4 * root);
    const auto& o = maifs_last_outcome();
    EXPECT_GE(o.trial_runs, 3 + 10);
    EXPECT_LE(o.trial_runs, 3 + 40);
}

TEST_F(MaifsTest, BoundExitsAndTheirCodes)
{
    struct Row {
        int nccode;
        double yyyshift;
        int nclad;
        double lasts;  // life of every flaw
        double expected;  // in units of t (clad included) or, for the through-wall flaw, absolute
        int code;
    };
    const double t = 1.0, tc = 1.25, od = 12.0;
    const Row rows[] = {
        {3, 0.2, 0, 1e9, sp(0.825) * t, CORVANE_LFLAG_MAIFS_UPPER_BOUND},
        {4, 0.2, 1, 1e9, sp(0.825) * tc, CORVANE_LFLAG_MAIFS_UPPER_BOUND},
        {3, 0.2, 0, 0.5, sp(0.001) * t, CORVANE_LFLAG_MAIFS_LOWER_BOUND},
        {8, 0.2, 1, 0.5, sp(0.001) * tc, CORVANE_LFLAG_MAIFS_LOWER_BOUND},
        {7, 0.01, 0, 1e9, 0.3798 * t, CORVANE_LFLAG_MAIFS_UPPER_BOUND},
        {7, 0.6, 0, 1e9, 0.389333 * t, CORVANE_LFLAG_MAIFS_UPPER_BOUND},
        {8, 0.2, 0, 1e9, 0.825 * 3.1415925 * (od - t), CORVANE_LFLAG_MAIFS_UPPER_BOUND},
    };
    for (const Row& r : rows) {
        SetUp();
        Case c;
        el(c.integers, CORVANE_I11_nccode) = r.nccode;
        el(c.integers, CORVANE_I34_Nclad) = r.nclad;
        el(c.properties, CORVANE_P70_yyyshift) = r.yyyshift;
        const double lasts = r.lasts;
        g_model.life = [lasts](double) { return lasts; };
        const Case before = c;
        c.service();
        EXPECT_NEAR(el(c.properties, CORVANE_P200_allowable_size), r.expected, 1e-6 * r.expected)
            << r.nccode << " " << r.yyyshift;
        EXPECT_EQ(c.lflag[0], r.code);
        EXPECT_EQ(maifs_last_outcome().exit_code, r.code);
        // The first halving step finds no sign change: three opening runs, then the run at the result.
        EXPECT_EQ(maifs_last_outcome().trial_runs, 3);
        ASSERT_EQ(g_calls.size(), 4u);
        EXPECT_DOUBLE_EQ(g_calls.back().size, el(c.properties, CORVANE_P200_allowable_size));
        expect_restored(before, c);
    }
    EXPECT_DOUBLE_EQ(maifs_upper_bound(7, 1.0, 0.0, 0.01), 2.0 * sp(18.99) * 0.01);
    EXPECT_DOUBLE_EQ(maifs_upper_bound(7, 1.0, 0.0, 0.6), 2.0 * sp(0.949) * 0.4 / sp(1.95));
}

TEST_F(MaifsTest, TrialSizesAndOpeningSequence)
{
    life_k_over_a(10.0);
    k.service();
    ASSERT_GE(g_calls.size(), 4u);
    const double lo = sp(0.001), hi = sp(0.825);
    EXPECT_DOUBLE_EQ(g_calls[0].size, lo);
    EXPECT_DOUBLE_EQ(g_calls[1].size, (lo + hi) / 2);
    EXPECT_DOUBLE_EQ(g_calls[2].size, hi);
    for (size_t i = 0; i + 1 < g_calls.size(); ++i) {
        const Call& c = g_calls[i];
        EXPECT_EQ(c.twob, 0.5) << "a surface flaw keeps its length";
        EXPECT_EQ(c.nyears, 35) << "trial runs cover the design life and 10 periods";
        EXPECT_EQ(c.design_life, 25);
        EXPECT_EQ(c.option_word, 8);
        EXPECT_EQ(c.warning, 0) << "aspect warning cleared before every run";
        EXPECT_EQ(c.membrane0, 1.0) << "profiles put back after every run";
        EXPECT_EQ(c.termination, 0);
    }
}

TEST_F(MaifsTest, ThroughWallTrialsWriteHeightAndLength)
{
    el(k.integers, CORVANE_I11_nccode) = 8;
    life_k_over_a(40.0);
    const Case before = k;
    k.service();
    for (const Call& c : g_calls) EXPECT_EQ(c.height, c.twob);
    expect_restored(before, k);
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), 40.0 / 26, 1e-4 * 40.0 / 26);
}

// ---- life and cycles ------------------------------------------------------------------------------

TEST_F(MaifsTest, ShortDesignLifeIsStretchedToTenPeriods)
{
    el(k.integers, CORVANE_I07_nyears) = 5;
    life_k_over_a(5.0);
    const Case before = k;
    k.service();
    ASSERT_GE(g_calls.size(), 4u);
    for (size_t i = 0; i + 1 < g_calls.size(); ++i) {
        EXPECT_EQ(g_calls[i].nyears, 20);
        EXPECT_EQ(g_calls[i].design_life, 10);
        EXPECT_DOUBLE_EQ(g_calls[i].cycles1, 1000.0 * 5 / 10);
        EXPECT_DOUBLE_EQ(g_calls[i].cycles_last, 1999.0 * 5 / 10);
    }
    // The run at the result sees the entered cycles over 1000 periods.
    EXPECT_EQ(g_calls.back().nyears, 1000);
    EXPECT_DOUBLE_EQ(g_calls.back().cycles1, 1000.0);
    EXPECT_EQ(el(k.integers, CORVANE_I07_nyears), 5);
    expect_restored(before, k);
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), 5.0 / 11, 1e-4 * 5.0 / 11);
}

TEST_F(MaifsTest, LongDesignLifeRunLengthIsCappedAt1000)
{
    el(k.integers, CORVANE_I07_nyears) = 995;
    life_k_over_a(500.0);
    k.service();
    EXPECT_EQ(g_calls.front().nyears, 1000);
    EXPECT_EQ(g_calls.front().design_life, 995);
    EXPECT_EQ(g::design_life, 995) << "the design life word outlasts the search";
    EXPECT_EQ(el(k.integers, CORVANE_I07_nyears), 995);
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), 500.0 / 996, 1e-4 * 500.0 / 996);
}

TEST_F(MaifsTest, ResultsLeftBehindAreThoseOfTheRunAtTheResult)
{
    life_k_over_a(10.0);
    k.service();
    const double a = el(k.properties, CORVANE_P200_allowable_size);
    EXPECT_DOUBLE_EQ(g_calls.back().size, a);
    EXPECT_DOUBLE_EQ(k.a1, 2 * a);
    EXPECT_EQ(k.life[0], static_cast<int>(std::floor(10.0 / a)));
    EXPECT_GE(k.life[0], 25) << "the allowable flaw lasts the design life";
    EXPECT_EQ(k.lflag[0], 44);
    EXPECT_EQ(el(k.properties, CORVANE_P63_height), 0.1) << "height back to its entered value";
}

// Runs a search makes: three opening runs, one per halving, and the run at the result; with a closing
// step on scaled cycles (a design life below 10 periods) also a trial at the closing size.
TEST_F(MaifsTest, OneRunPerSizeAndTheRunAtTheResult)
{
    life_k_over_a(10.0);  // whole periods: the search ends on a zero shortfall, without a closing step
    k.service();
    const MaifsOutcome o = maifs_last_outcome();
    EXPECT_EQ(static_cast<int>(g_calls.size()), 3 + o.halvings + 1);
    EXPECT_EQ(g_calls.back().nyears, 1000);
}

// A life that falls off a cliff (the flaw no longer survives an earlier phase, say): the search closes
// on the cliff, and a closing-step size beyond it gives way to the largest size that lasted. With the
// entered cycles the run at the result over 1000 periods tells it (made again at the fallback size);
// on scaled cycles a trial at the closing size does.
TEST_F(MaifsTest, ClosingSizeBeyondACliffFallsBackToTheLargestSizeThatLasted)
{
    const double cliff = 0.3;
    for (int nd : {25, 5}) {
        SetUp();
        Case c;
        el(c.integers, CORVANE_I07_nyears) = nd;
        // Beyond the cliff the flaw falls two periods short of the design life (at least 10 periods).
        const double short_life = std::max(nd, 10) - 2.0;
        g_model.life = [cliff, short_life](double a) { return a <= cliff ? 60.0 : short_life; };
        c.service();
        const double a = el(c.properties, CORVANE_P200_allowable_size);
        EXPECT_LE(a, cliff) << nd;
        EXPECT_GT(a, cliff * (1.0 - 1e-3)) << nd;
        EXPECT_DOUBLE_EQ(g_calls.back().size, a) << nd;
        EXPECT_EQ(g_calls.back().nyears, 1000) << nd;
        EXPECT_GE(c.life[0], 25) << "the stage results are those of a flaw that lasts";
        int finals = 0;
        for (const Call& call : g_calls) finals += call.nyears == 1000;
        const MaifsOutcome o = maifs_last_outcome();
        const int closing_trial = nd < 10 ? 1 : 0;
        EXPECT_EQ(static_cast<int>(g_calls.size()), 3 + o.halvings + closing_trial + finals) << nd;
        // The closing size lies beyond the cliff here: made once (as the run at the result with the entered
        // cycles, as a trial on scaled ones), then the run at the fallback size.
        EXPECT_EQ(finals, nd < 10 ? 1 : 2) << nd;
        EXPECT_GT(g_calls[g_calls.size() - 2].size, cliff) << nd;
    }
}

// A trial that the growth's work limit ended counts as failing, whatever life it reached.
TEST_F(MaifsTest, TrialEndedByTheWorkLimitCountsAsFailing)
{
    life_k_over_a(10.0);  // every size up to 10/26 lasts the design life
    const double limit_size = 0.2;  // trials above it end at the work limit (after lasting the design life)
    ServiceRunFn run = [](const ServiceRunArgs& in, const ServiceRunArrays& out, double* sh, double* oh) {
        service_double(in, out, sh, oh);
        if (g_calls.back().size > 0.2) out.lstop = out.lflag[0] = 203;
    };
    k.service(run);
    const double a = el(k.properties, CORVANE_P200_allowable_size);
    EXPECT_LE(a, limit_size);
    EXPECT_GT(a, limit_size * (1.0 - 1e-3));
}

// Once the analysis call has used up its growth work, the search makes no further trial: every size
// counts as failing, and only the run at the result is made (where the stages end with the work code).
TEST_F(MaifsTest, NoTrialOnceTheCallsGrowthWorkIsUsedUp)
{
    life_k_over_a(10.0);
    const GrowthWorkScope call;
    {
        const ScopedGrowthServices closed_form(corvane::testing::closed_form_services());
        while (!growth_work_used_up()) {  // flaws of next to no size growing a constant rate
            corvane::testing::StageCall s;
            s.a = 5e-13;
            s.law[1] = s.law[2] = 1e-7;
            s.law[3] = s.law[4] = 0.0;
            s.plain();
            ASSERT_EQ(s.term, kWorkLimitCode);
        }
    }
    k.service();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].nyears, 1000);
    EXPECT_EQ(el(k.properties, CORVANE_P200_allowable_size), sp(0.001) * 1.0);
    EXPECT_EQ(k.lflag[0], CORVANE_LFLAG_MAIFS_LOWER_BOUND);
}

// ---- shrinking of the bracket -----------------------------------------------------------------------

TEST_F(MaifsTest, ShrinkingWhileTheFirstStageEndsAtOnce)
{
    // Stage-1 life 0 above a = 0.1 (the surface flaw turns through-wall at once), else long; the
    // full life K/a decides the shortfall.
    el(k.integers, CORVANE_I03_ntransition) = 1;  // ntransition
    life_k_over_a(1.0);
    g_model.stage1 = [](double a, int span) { return a > 0.1 ? 0 : span; };
    k.service();
    const double lo = sp(0.001);
    double mid = (lo + sp(0.825)) / 2, hi = sp(0.825);
    ASSERT_GE(g_calls.size(), 9u);
    EXPECT_DOUBLE_EQ(g_calls[0].size, lo);
    size_t i = 1;
    int passes = 0;
    while (mid > 0.1) {  // each pass re-runs the middle and the upper size
        EXPECT_DOUBLE_EQ(g_calls[i].size, mid);
        EXPECT_DOUBLE_EQ(g_calls[i + 1].size, hi);
        i += 2;
        hi = mid;
        mid = (lo + mid) / 2;
        ++passes;
    }
    // The pair (long, 0) ends the shrinking.
    EXPECT_DOUBLE_EQ(g_calls[i].size, mid);
    EXPECT_DOUBLE_EQ(g_calls[i + 1].size, hi);
    EXPECT_EQ(maifs_last_outcome().shrink_passes, passes);
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), 1.0 / 26, 1e-4 / 26);
}

TEST_F(MaifsTest, NoShrinkingWithoutTransitionsOrForOtherCodes)
{
    for (int row = 0; row < 3; ++row) {
        SetUp();
        Case c;
        el(c.integers, CORVANE_I03_ntransition) = row;  // ntransition 0, 1, 2
        el(c.integers, CORVANE_I11_nccode) = row == 0 ? 3 : (row == 1 ? 8 : 7);
        life_k_over_a(1.0);
        g_model.stage1 = [](double, int) { return 0; };
        c.service();
        EXPECT_EQ(maifs_last_outcome().shrink_passes, 0) << row;
    }
}

TEST_F(MaifsTest, ShrinkingThatCannotSettleStopsWithAMessage)
{
    el(k.integers, CORVANE_I03_ntransition) = 2;
    life_k_over_a(1.0);
    g_model.stage1 = [](double, int) { return 1; };  // even the smallest flaw: stage 1 ends in period 1
    const Case before = k;
    ::testing::internal::CaptureStdout();
    try {
        k.service();
        ADD_FAILURE() << "no stop";
    } catch (const LibraryStop& s) {
        EXPECT_NE(s.message().find("[STOP.maifs_service]"), std::string::npos);
        EXPECT_NE(s.message().find("bracketed"), std::string::npos);
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[STOP.maifs_service]"), std::string::npos);
    EXPECT_LE(g_calls.size(), 1u + 2 * 40);
    expect_restored(before, k);
}

// ---- refused inputs -------------------------------------------------------------------------------

TEST_F(MaifsTest, NonPositiveWallAndUnknownCrackCodeAreRefusedBeforeAnyRun)
{
    struct Row {
        double www;
        int nclad;
        double ttclad;
        int nccode;
    };
    for (const Row& r :
         {Row{0.0, 0, 0.0, 3}, Row{-1.0, 0, 0.0, 8}, Row{0.5, 1, -0.5, 7}, Row{NAN, 0, 0.0, 3}, Row{1.0, 0, 0.0, 5}}) {
        SetUp();
        Case c;
        el(c.properties, CORVANE_P67_www) = r.www;
        el(c.integers, CORVANE_I34_Nclad) = r.nclad;
        el(c.properties, CORVANE_P101_ttclad) = r.ttclad;
        el(c.integers, CORVANE_I11_nccode) = r.nccode;
        const auto ints = c.integers;
        const auto cycles = c.cycles;
        ::testing::internal::CaptureStdout();
        EXPECT_THROW(c.service(), LibraryStop);
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("[STOP.maifs_service]"), std::string::npos);
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(c.integers, ints);
        EXPECT_EQ(c.cycles, cycles);
    }
}

TEST_F(MaifsTest, EmptyBracketAndUnreachableDesignLifeAreRefusedBeforeAnyRun)
{
    // Every flaw lasts: without the refusals these would end on a bound and report it as an answer.
    struct Row {
        int option, nccode;
        double yyyshift, pipe_od;
        int nyears, n_nrepeats;
    };
    const Row rows[] = {
        {8, 7, 0.0, 12.0, 25, 0},  // embedded flaw offset 0: upper bound 0
        {8, 7, 1.2, 12.0, 25, 0},  // offset beyond the wall: negative upper bound
        {8, 8, 0.2, 1.0, 25, 0},  // pipe no wider than its wall
        {8, 3, 0.2, 12.0, 1001, 0},  // a run covers at most 1000 periods
        {9, 3, 0.2, 12.0, 1500, 0}, {12, 3, 0.2, 12.0, 25, 1001},  // nor more than 1000 ratchet blocks
        // A trial shows that a flaw lasts only by running past the design life.
        {8, 3, 0.2, 12.0, 999, 0}, {9, 3, 0.2, 12.0, 1000, 0},
    };
    for (const Row& r : rows) {
        SetUp();
        Case c;
        el(c.integers, CORVANE_I02_ioption) = r.option;
        el(c.integers, CORVANE_I11_nccode) = r.nccode;
        el(c.integers, CORVANE_I07_nyears) = r.nyears;
        el(c.integers, CORVANE_I65_Nrepeat) = 0;
        el(c.integers, CORVANE_I69_N_Nrepeats) = r.n_nrepeats;
        el(c.properties, CORVANE_P70_yyyshift) = r.yyyshift;
        el(c.properties, CORVANE_P69_pipeOD) = r.pipe_od;
        const Case before = c;
        ::testing::internal::CaptureStdout();
        if (r.option == 8) {
            EXPECT_THROW(c.service(), LibraryStop);
        } else if (r.option == 9) {
            EXPECT_THROW(c.reel_service(), LibraryStop);
        } else {
            EXPECT_THROW(c.ratchet(), LibraryStop);
        }
        EXPECT_NE(::testing::internal::GetCapturedStdout().find("[STOP.maifs_"), std::string::npos);
        EXPECT_TRUE(g_calls.empty()) << r.option << " " << r.nccode;
        expect_restored(before, c);
    }
}

TEST_F(MaifsTest, ARunThatStopsLeavesTheInputsRestored)
{
    el(k.integers, CORVANE_I07_nyears) = 4;
    int n = 0;
    g_model.life = [&n](double a) {
        if (++n == 5) bare_stop("service_fatigue_run");
        return 1.0 / a;
    };
    const Case before = k;
    EXPECT_THROW(k.service(), LibraryStop);
    expect_restored(before, k);
}

// ---- option 9 ---------------------------------------------------------------------------------------

TEST_F(MaifsTest, ReelServiceWiring)
{
    el(k.integers, CORVANE_I02_ioption) = 9;
    el(k.integers, CORVANE_I07_nyears) = 5;
    el(k.properties, CORVANE_P70_yyyshift) = 0.3;
    life_k_over_a(5.0);
    const Case before = k;
    k.reel_service();
    ASSERT_GE(g_calls.size(), 4u);
    for (size_t i = 0; i < g_calls.size(); ++i) {
        const Call& c = g_calls[i];
        EXPECT_EQ(c.yword, 0.3) << "yreel set to the offset before every run";
        EXPECT_EQ(c.curve0, 50.0) << "reel curve put back after every run";
        EXPECT_EQ(c.cycles_last, 3.0) << "installation cycles never scaled";
        EXPECT_EQ(c.option_word, 9);
        if (i + 1 < g_calls.size()) {
            EXPECT_EQ(c.nyears, 20);
            EXPECT_DOUBLE_EQ(c.cycles1, 500.0);
        }
    }
    EXPECT_EQ(g_calls.back().nyears, 1000);
    expect_restored(before, k);
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), 5.0 / 11, 1e-4 * 5.0 / 11);
    EXPECT_EQ(maifs_last_outcome().option, 9);
}

// With the caller's FAD sets as targets: the trials run without FAD output into the search's own
// arrays, the run at the result (also when it is made again at a fallback size) with the caller's switch
// into the caller's sets, cleared first; no further run.
TEST_F(MaifsTest, ReelServiceRunAtTheResultWritesTheCallersSets)
{
    el(k.integers, CORVANE_I02_ioption) = 9;
    el(k.integers, CORVANE_I04_NFAD_control) = 1;
    const double cliff = 0.3;
    g_model.life = [cliff](double a) { return a <= cliff ? 60.0 : 23.0; };  // two periods short beyond the cliff
    std::array<StageHistory, 13> stage_sets;  // per phase size, Lr, Kr; K, Kmat, J, Jmat
    std::array<OffsetHistory, 3> offsets;
    std::array<FadCurves, 6> curves;
    std::array<int, 3> counts{};
    std::array<std::array<int, 3>, 3> codes{};
    std::array<std::array<int, 4>, 9> steps{};
    double rmax = 0, rmin = 0;
    ReelRunTargets t;
    for (int p = 0; p < 3; ++p) {
        double* const set[6] = {stage_sets[3 * p].v,
                                stage_sets[3 * p + 1].v,
                                stage_sets[3 * p + 2].v,
                                offsets[p].v,
                                curves[2 * p].v,
                                curves[2 * p + 1].v};
        std::copy_n(set, 6, t.histories + 6 * p);
        t.stage_counts[p] = &counts[p];
        t.phase_codes[p] = codes[p].data();
    }
    for (int j = 0; j < 4; ++j) t.histories[18 + j] = stage_sets[9 + j].v;
    for (int j = 0; j < 9; ++j) t.steps[j] = steps[j].data();
    t.residual_max = &rmax, t.residual_min = &rmin;
    stage_sets[0].v[0] = 9.0;  // left by an earlier call
    counts[0] = 9;

    k.reel_service(&t);
    const double a = el(k.properties, CORVANE_P200_allowable_size);
    EXPECT_LE(a, cliff);
    int finals = 0;
    for (const Call& c : g_calls) {
        const bool at_result = c.nyears == 1000;
        finals += at_result;
        EXPECT_EQ(c.nfad, at_result ? 1 : 0) << c.size;
        EXPECT_EQ(c.size_reel == t.histories[0], at_result) << c.size;
        EXPECT_TRUE(!at_result || c.sets_clear) << c.size;
    }
    EXPECT_EQ(finals, 2) << "the closing size beyond the cliff, then the fallback size";
    EXPECT_DOUBLE_EQ(g_calls.back().size, a);
    EXPECT_EQ(static_cast<int>(g_calls.size()), 3 + maifs_last_outcome().halvings + finals);
    EXPECT_EQ(stage_sets[0].v[0], 1.0);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(el(k.integers, CORVANE_I04_NFAD_control), 1);
}

// ---- option 12 --------------------------------------------------------------------------------------

TEST_F(MaifsTest, RatchetRepeatedCycleWiring)
{
    el(k.integers, CORVANE_I02_ioption) = 12;
    el(k.integers, CORVANE_I65_Nrepeat) = 0;  // Nrepeat: one repeated cycle
    el(k.integers, CORVANE_I69_N_Nrepeats) = 50;  // N_Nrepeats
    el(k.integers, CORVANE_I63_Nblock_ratchet) = 3;  // Nblock_ratchet
    el(k.properties, CORVANE_P276_ssmaxRAT_tension) = 77.0;  // ssmaxRAT_tension
    el(k.properties, CORVANE_P70_yyyshift) = 0.15;
    life_k_over_a(20.0);
    const Case before = k;
    k.ratchet();
    ASSERT_GE(g_calls.size(), 4u);
    for (size_t i = 0; i < g_calls.size(); ++i) {
        const Call& c = g_calls[i];
        EXPECT_EQ(c.n_nrepeats, 60);
        EXPECT_EQ(c.nblock_ratchet, 60);
        ASSERT_EQ(c.col_at.size(), 3u);
        EXPECT_EQ(c.col_at[0], 77.0);
        EXPECT_EQ(c.col_at[1], 77.0);
        EXPECT_EQ(c.col_at[2], 77.0) << "blocks 1 to 70 hold the constant cycle";
        EXPECT_EQ(c.yword, 0.15);
        EXPECT_EQ(c.curve0, 50.0);
        EXPECT_EQ(c.nfad, i + 1 < g_calls.size() ? 0 : 1) << "FAD output only for the final run";
    }
    // Histories cleared before the final run; the final run's results stay.
    EXPECT_EQ(g_calls.back().cycles1, 0.0);
    EXPECT_EQ(k.extra[0], 0);
    EXPECT_EQ(k.last[0], 0);
    EXPECT_EQ(k.first[0], 0);
    // Block shortfall Nd - L with L = floor(20/a): zero plateau begins at a = 20/51.
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), 20.0 / 51, 1e-4 * 20.0 / 51);
    EXPECT_DOUBLE_EQ(g_calls.back().size, el(k.properties, CORVANE_P200_allowable_size));
    // The three profiles stay as the final run leaves them; everything else is back.
    EXPECT_EQ(k.membrane[0], -7.0);
    k.membrane = before.membrane;
    k.misalign = before.misalign;
    k.pipebend = before.pipebend;
    expect_restored(before, k);
}

TEST_F(MaifsTest, RatchetDetailedTableKeepsEnteredBlocks)
{
    el(k.integers, CORVANE_I02_ioption) = 12;
    el(k.integers, CORVANE_I65_Nrepeat) = 1;
    el(k.integers, CORVANE_I63_Nblock_ratchet) = 5;
    life_k_over_a(2.0);
    for (int c = 0; c < 6; ++c) k.cols[c][4] = 555.0 + c;
    const Case before = k;
    k.ratchet();
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ(g_calls.front().nblock_ratchet, 15);
    EXPECT_EQ(g_calls.front().n_nrepeats, 0) << "N_Nrepeats untouched with a detailed table";
    EXPECT_EQ(g_calls.front().col_at[0], before.cols[0][0]) << "entered blocks keep their stresses";
    EXPECT_EQ(g_calls.front().col_at[1], 555.0);  // block 15 repeats block 5
    EXPECT_EQ(g_calls.front().col_at[2], 555.0);  // block 25
    k.membrane = before.membrane;
    k.misalign = before.misalign;
    k.pipebend = before.pipebend;
    expect_restored(before, k);
}

TEST_F(MaifsTest, RatchetDesignLifeBeyond990BlocksIsRefusedAndTheLongestRunsTo1000)
{
    // Each trial runs Nd + 10 blocks of the 1000 the columns hold: 990 is the longest design life.
    el(k.integers, CORVANE_I02_ioption) = 12;
    el(k.integers, CORVANE_I65_Nrepeat) = 0;
    el(k.integers, CORVANE_I69_N_Nrepeats) = 990;
    el(k.properties, CORVANE_P276_ssmaxRAT_tension) = 9.0;
    life_k_over_a(500.0);
    const Case before = k;
    k.ratchet();
    EXPECT_EQ(g_calls.front().n_nrepeats, 1000);
    EXPECT_EQ(g_calls.front().nblock_ratchet, 1000);
    EXPECT_EQ(g_calls.front().col_at.back(), 9.0);
    EXPECT_EQ(el(k.integers, CORVANE_I69_N_Nrepeats), 990);
    EXPECT_EQ(k.cols, before.cols);

    for (int nrepeat : {0, 1}) {
        SetUp();
        Case c;
        el(c.integers, CORVANE_I02_ioption) = 12;
        el(c.integers, CORVANE_I65_Nrepeat) = nrepeat;
        el(c.integers, CORVANE_I69_N_Nrepeats) = 995;
        el(c.integers, CORVANE_I63_Nblock_ratchet) = 995;
        const Case entered = c;
        try {
            ::testing::internal::CaptureStdout();
            c.ratchet();
            ::testing::internal::GetCapturedStdout();
            ADD_FAILURE() << "a design life of 995 blocks ran";
        } catch (const LibraryStop& s) {
            ::testing::internal::GetCapturedStdout();
            EXPECT_NE(s.message().find("[STOP.maifs_ratchet]: a design life of 995 blocks"), std::string::npos)
                << s.message();
        }
        EXPECT_TRUE(g_calls.empty());
        expect_restored(entered, c);
    }
}

TEST_F(MaifsTest, RatchetBoundExitStillMakesTheFinalRun)
{
    el(k.integers, CORVANE_I02_ioption) = 12;
    el(k.integers, CORVANE_I65_Nrepeat) = 0;
    el(k.integers, CORVANE_I69_N_Nrepeats) = 20;
    g_model.life = [](double) { return 1e9; };
    k.ratchet();
    EXPECT_NEAR(el(k.properties, CORVANE_P200_allowable_size), sp(0.825), 1e-12);
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_DOUBLE_EQ(g_calls.back().size, sp(0.825));
    EXPECT_EQ(k.lflag[0], CORVANE_LFLAG_MAIFS_UPPER_BOUND);
}

TEST_F(MaifsTest, SmallPositiveProductCountsAsASignChangeInTheLowerHalf)
{
    // Both shortfalls positive (every size fails early), but f_lo x f_mid = 5e-6 lies below the
    // threshold 1e-5: the bracket moves down instead of ending on the lower bound.
    for (double scale : {1.0, 10.0}) {
        SetUp();
        Case c;
        const double edge = 1.5 * sp(0.001);
        g_model.raw = [scale, edge](double a, int* life) {
            life[0] = 24;  // f = (Nd - L) + d (1 - n) = 1 - d with n = 2
            life[1] = 0;
            g::substep_index = 2;
            g::substep_fraction = 1.0 - scale * (a <= edge ? 0.001 : 0.005);
        };
        c.service();
        if (scale == 1.0) {
            EXPECT_EQ(maifs_last_outcome().exit_code, 0);
            EXPECT_GT(maifs_last_outcome().halvings, 5);
            EXPECT_LT(el(c.properties, CORVANE_P200_allowable_size), 2 * edge);
        } else {
            EXPECT_EQ(maifs_last_outcome().exit_code, CORVANE_LFLAG_MAIFS_LOWER_BOUND);
            EXPECT_DOUBLE_EQ(el(c.properties, CORVANE_P200_allowable_size), sp(0.001));
        }
    }
}

// ---- frames ---------------------------------------------------------------------------------------

// Two searches' frames with their steps interleaved: each frame keeps the copies of its own case and
// counts in its own outcome, and each case is put back from its own copies, by the close of its search
// or by the guard when the search is left by a stop.
TEST_F(MaifsTest, InterleavedFramesKeepTheirOwnCopies)
{
    using namespace detail::maifs_steps;
    Case b;
    el(k.integers, CORVANE_I07_nyears) = 5;  // cycles scaled to 10 periods
    el(b.integers, CORVANE_I02_ioption) = 9;
    el(b.integers, CORVANE_I07_nyears) = 40;
    el(b.properties, CORVANE_P63_height) = 0.3;
    b.membrane.fill(3.0);
    b.cycles.fill(7.0);
    const Case a0 = k, b0 = b;
    const MaifsOutcome last = maifs_last_outcome();
    const auto wa = std::make_unique_for_overwrite<SearchCopies>();
    const auto wb = std::make_unique_for_overwrite<SearchCopies>();
    MaifsOutcome oa, ob;
    Search fa{.who = "a", .w = *wa, .outcome = oa};
    Search fb{.who = "b", .w = *wb, .outcome = ob};
    auto scribble = [](Case& c) {
        el(c.properties, CORVANE_P63_height) = -1.0;
        el(c.properties, CORVANE_P64_twob) = -1.0;
        el(c.integers, CORVANE_I07_nyears) = -1;
        c.cycles.fill(-1.0);
        c.membrane.fill(-1.0);
        c.misalign.fill(-1.0);
        c.pipebend.fill(-1.0);
    };
    try {
        const RestoreOnStop guard_a(fa.w);
        start_outcome(fa, 8);
        fa.w.saved.integers = k.integers.data();
        fa.w.saved.properties = k.properties.data();
        int length_a = 0, length_b = 0;
        EXPECT_EQ(prepare_service_life(fa, k.integers.data(), k.cycles.data(), length_a), 10);
        EXPECT_EQ(k.cycles[0], 500.0);
        {
            const RestoreOnStop guard_b(fb.w);
            start_outcome(fb, 9);
            fb.w.saved.integers = b.integers.data();
            fb.w.saved.properties = b.properties.data();
            EXPECT_EQ(prepare_service_life(fb, b.integers.data(), b.cycles.data(), length_b), 40);
            save_sizes_and_profiles(fb, b.properties.data(), b.membrane.data(), b.misalign.data(), b.pipebend.data());
            save_sizes_and_profiles(fa, k.properties.data(), k.membrane.data(), k.misalign.data(), k.pipebend.data());
            EXPECT_EQ(length_a, 20);
            EXPECT_EQ(length_b, 50);
            scribble(k);
            scribble(b);
            ++fa.outcome.trial_runs;
            fb.w.profiles.restore();
            EXPECT_EQ(b.membrane, b0.membrane);
            close_search(fb, b.properties.data(), {.result = 0.2, .exit_code = 7}, b.lflag.data());
        }
        expect_restored(b0, b);
        EXPECT_EQ(el(b.properties, CORVANE_P200_allowable_size), 0.2);
        EXPECT_EQ(b.lflag[0], 7);
        EXPECT_EQ(el(k.integers, CORVANE_I07_nyears), -1) << "the other search's case is still its own";
        scribble(k);
        throw std::runtime_error("a stop inside a trial run");
    } catch (const std::runtime_error&) {}
    expect_restored(a0, k);
    EXPECT_EQ(el(k.properties, CORVANE_P200_allowable_size), 0.0);
    EXPECT_EQ(oa.option, 8);
    EXPECT_EQ(oa.trial_runs, 1);
    EXPECT_EQ(oa.exit_code, 0);
    EXPECT_EQ(ob.option, 9);
    EXPECT_EQ(ob.trial_runs, 0);
    EXPECT_EQ(ob.result, 0.2);
    EXPECT_EQ(ob.exit_code, 7);
    EXPECT_EQ(maifs_last_outcome().option, last.option) << "frames of their own leave the library's record alone";
    EXPECT_EQ(maifs_last_outcome().trial_runs, last.trial_runs);
}

// The run at the result of a frame: made once when the result lasts, again at the fallback size when a
// pending closing size does not; the case is put back but for the flaw size of the result.
TEST_F(MaifsTest, RunAtTheResultFromItsFrame)
{
    using namespace detail::maifs_steps;
    for (const double shortfall : {0.0, 2.0}) {
        Case c;
        const Case entered = c;
        const auto w = std::make_unique_for_overwrite<SearchCopies>();
        MaifsOutcome o;
        int design_life = -1, option = -1, warning = 1, guard = 1;
        const double fraction = 1.0;
        const int index = 1;
        Search f{.who = "f",
                 .w = *w,
                 .outcome = o,
                 .words = {.analysis_option = option,
                           .design_life = design_life,
                           .aspect_warning = warning,
                           .aspect_warning_guard = guard,
                           .substep_fraction = fraction,
                           .substep_index = index}};
        const RestoreOnStop on_stop(f.w);
        f.w.saved.integers = c.integers.data();
        f.w.saved.properties = c.properties.data();
        int length = 0;
        prepare_service_life(f, c.integers.data(), c.cycles.data(), length);
        EXPECT_EQ(design_life, 25);
        EXPECT_EQ(option, 8);
        save_sizes_and_profiles(f, c.properties.data(), c.membrane.data(), c.misalign.data(), c.pipebend.data());
        std::vector<std::array<double, 2>> runs;  // size and periods of each run at the result
        auto call_run = [&] {
            runs.push_back({el(c.properties, CORVANE_P63_height), 1.0 * el(c.integers, CORVANE_I07_nyears)});
            EXPECT_EQ(warning + guard, 0);
            c.pipebend.fill(-9.0);  // left changed by the run
            warning = guard = 1;
        };
        finish_service_search(f,
                              c.integers.data(),
                              c.properties.data(),
                              c.cycles.data(),
                              3,
                              {.result = 0.4, .check_pending = true, .fallback = 0.3},
                              c.lflag.data(),
                              call_run,
                              [&] { return shortfall; });
        const double a = shortfall > 1.0 ? 0.3 : 0.4;
        ASSERT_EQ(runs.size(), shortfall > 1.0 ? 2u : 1u);
        EXPECT_EQ(runs.front()[0], 0.4);
        EXPECT_EQ(runs.back()[0], a);
        EXPECT_EQ(runs.back()[1], 1000.0);
        EXPECT_EQ(el(c.properties, CORVANE_P200_allowable_size), a);
        EXPECT_EQ(o.result, a);
        EXPECT_EQ(c.pipebend[0], -9.0) << "the profiles stay as the run at the result leaves them";
        c.pipebend = entered.pipebend;
        expect_restored(entered, c);
    }
}

// A search made inside a trial run of another: each search's working storage is its own, so the
// outer search still puts its case back and finds the size it finds alone.
TEST_F(MaifsTest, ASearchInsideAnotherSearchsRunLeavesTheOuterSearchAlone)
{
    static Case* inner = nullptr;
    static bool nested = false;
    Case other;
    el(other.integers, CORVANE_I07_nyears) = 5;
    el(other.properties, CORVANE_P63_height) = 0.05;
    other.membrane.fill(2.0);
    const Case entered = k, other_entered = other;
    life_k_over_a(5.0);
    Case alone = entered, other_alone = other_entered;
    alone.service();
    other_alone.service();

    SetUp();
    life_k_over_a(5.0);
    inner = &other;
    nested = false;
    k.service([](const ServiceRunArgs& in, const ServiceRunArrays& out, double* sh, double* oh) {
        service_double(in, out, sh, oh);
        if (nested) return;
        nested = true;
        inner->service();
    });
    ASSERT_TRUE(nested);
    EXPECT_EQ(el(k.properties, CORVANE_P200_allowable_size), el(alone.properties, CORVANE_P200_allowable_size));
    EXPECT_EQ(el(other.properties, CORVANE_P200_allowable_size),
              el(other_alone.properties, CORVANE_P200_allowable_size));
    EXPECT_NEAR(el(other.properties, CORVANE_P200_allowable_size), 5.0 / 11, 1e-4);
    expect_restored(entered, k);
    expect_restored(other_entered, other);
}

// ---- option-8 branch of the entry -------------------------------------------------------------------

TEST_F(MaifsTest, Option8BranchWritesTheAllowableSizeIntoTheFlaw)
{
    for (int nccode : {3, 8}) {
        SetUp();
        Case c;
        el(c.integers, CORVANE_I11_nccode) = nccode;
        el(c.integers, CORVANE_I07_nyears) = 7;
        life_k_over_a(5.0);
        double height = -1, twob = -2;
        maifs_option8(c.service_search(), height, twob);
        const double a = el(c.properties, CORVANE_P200_allowable_size);
        EXPECT_NEAR(a, 5.0 / 11, 1e-4);
        EXPECT_EQ(height, a);
        EXPECT_EQ(el(c.properties, CORVANE_P63_height), a);
        EXPECT_EQ(twob, nccode == 8 ? a : -2.0);
        EXPECT_EQ(el(c.properties, CORVANE_P64_twob), nccode == 8 ? a : 0.5);
        EXPECT_EQ(el(c.integers, CORVANE_I07_nyears), 7);
    }
}

}  // namespace
}  // namespace corvane
