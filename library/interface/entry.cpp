#include "interface/entry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "core/channels.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "core/stop.hpp"
#include "critical/ductile_case.hpp"
#include "critical/fad_details.hpp"
#include "critical/fad_plot_series.hpp"
#include "critical/final_state.hpp"
#include "critical/maifs.hpp"
#include "growth/history.hpp"
#include "growth/integrator.hpp"
#include "growth/ratchet_run.hpp"
#include "growth/reel_life_run.hpp"
#include "growth/reel_service_run.hpp"
#include "growth/service_run.hpp"
#include "interface/analysis_setup.hpp"
#include "interface/case_check.hpp"
#include "interface/debug_dump.hpp"
#include "interface/ductile_options.hpp"
#include "interface/entry_steps.hpp"
#include "interface/fad_output.hpp"
#include "interface/last_stop.hpp"
#include "stress_intensity/sc17.hpp"

namespace corvane {

using detail::run_call_steps::EntryStorage;
using detail::run_call_steps::kArr;

namespace {

// The storage of the entry's calls, one call at a time: the working storage is large and its resets
// are kept to what the previous call wrote.
EntryStorage g_entry_storage;

// The six ratchet load columns of the caller, saved at entry and copied back on every return.
class RatchetColumns {
public:
    RatchetColumns(double* const* columns) : columns_(columns)
    {
        for (int c = 0; c < 6; ++c) std::memcpy(saved_[c], columns_[c], sizeof(double) * kBlocks);
    }
    ~RatchetColumns() { restore(); }
    void restore()
    {
        for (int c = 0; c < 6; ++c) std::memcpy(columns_[c], saved_[c], sizeof(double) * kBlocks);
    }
    RatchetColumns(const RatchetColumns&) = delete;
    RatchetColumns& operator=(const RatchetColumns&) = delete;

private:
    double* const* columns_;
    double saved_[6][kBlocks];
};

// The caller's inputs that the runs and drivers change while they are under way and put back before a
// normal return; when a call ends by an internal stop they are put back here.
class RestoreOnStop {
public:
    RestoreOnStop(int* integers, double* properties, double* cycles)
        : integers_(integers), properties_(properties), cycles_(cycles), uncaught_(std::uncaught_exceptions())
    {
        for (int i = 0; i < kIntCount; ++i) saved_int_[i] = el(integers_, kInts[i]);
        for (int i = 0; i < kPropCount; ++i) saved_prop_[i] = el(properties_, kProps[i]);
        std::memcpy(saved_cycles_, cycles_, sizeof(double) * kBlocks);
    }
    ~RestoreOnStop()
    {
        if (std::uncaught_exceptions() <= uncaught_) return;
        for (int i = 0; i < kIntCount; ++i) el(integers_, kInts[i]) = saved_int_[i];
        for (int i = 0; i < kPropCount; ++i) el(properties_, kProps[i]) = saved_prop_[i];
        std::memcpy(cycles_, saved_cycles_, sizeof(double) * kBlocks);
    }
    RestoreOnStop(const RestoreOnStop&) = delete;
    RestoreOnStop& operator=(const RestoreOnStop&) = delete;

private:
    static constexpr int kIntCount = 6;
    static constexpr int kPropCount = 6;
    static constexpr CorvaneIntegersElement kInts[kIntCount] = {CORVANE_I04_NFAD_control,
                                                                CORVANE_I05_nreels,
                                                                CORVANE_I07_nyears,
                                                                CORVANE_I11_nccode,
                                                                CORVANE_I63_Nblock_ratchet,
                                                                CORVANE_I69_N_Nrepeats};
    static constexpr CorvanePropertiesElement kProps[kPropCount] = {CORVANE_P63_height,
                                                                    CORVANE_P64_twob,
                                                                    CORVANE_P70_yyyshift,
                                                                    CORVANE_P259_sworst_tension,
                                                                    CORVANE_P260_sworst_pipebend,
                                                                    CORVANE_P261_sworst_pressure};
    int* integers_;
    double* properties_;
    double* cycles_;
    int uncaught_;
    int saved_int_[kIntCount];
    double saved_prop_[kPropCount];
    double saved_cycles_[kBlocks];
};

// Saves one caller integer for the span of a run and puts it back afterwards (also when unwinding).
class SavedInt {
public:
    SavedInt(int* integers, CorvaneIntegersElement element) : slot_(el(integers, element)), value_(slot_) {}
    ~SavedInt() { slot_ = value_; }
    int value() const { return value_; }
    SavedInt(const SavedInt&) = delete;
    SavedInt& operator=(const SavedInt&) = delete;

private:
    int& slot_;
    int value_;
};

// A working curve of the entry (stresses, plastic strains), saved before a run that may replace it by
// its pre-strained curve and copied back after it, also when the call is left by a stop.
class SavedCurve {
public:
    SavedCurve(double* stress, double* plstrain) : stress_(stress), plstrain_(plstrain)
    {
        std::memcpy(s_, stress_, sizeof s_);
        std::memcpy(p_, plstrain_, sizeof p_);
    }
    ~SavedCurve() { restore(); }
    void restore()
    {
        std::memcpy(stress_, s_, sizeof s_);
        std::memcpy(plstrain_, p_, sizeof p_);
    }
    SavedCurve(const SavedCurve&) = delete;
    SavedCurve& operator=(const SavedCurve&) = delete;

private:
    double *stress_, *plstrain_;
    double s_[kArr], p_[kArr];
};

void release_weight_function_tables(int nccode_only)
{
    if (nccode_only == 3 || nccode_only == 0) sc17_deallocate(Sc17Instance::A);
    if (nccode_only == 4 || nccode_only == 0) sc17_deallocate(Sc17Instance::B);
}

}  // namespace

void reel_service_stop_sizes(EntryResults& r, int nccode, double wall)
{
    if (r.lflag[0] <= 0) return;
    // A flaw that went through the wall or reached the surface.
    if (nccode < 7 && r.lstop == 2) r.a1ser = wall;
    if (nccode == 7 && r.lstop == 2) r.yservi = 0.0;
    if (r.lstop == 1) {
        if (nccode < 7) r.a1reel = wall;
        if (nccode == 7) r.yreel = 0.0;
        if (nccode <= 7) {
            r.a1ser = r.a1reel;
            if (nccode == 7) r.yservi = r.yreel;
        }
        r.a2ser = r.a2reel;
        r.lstop = 2;
    }
}

double length_unit_factor_of(int munits) { return munits == 0 ? 1.0 : 0.001; }  // double precision, as the runs use

void apply_consistency_rules(int* integers, const double* properties)
{
    const int path = el(integers, CORVANE_I68_NFlaw_Growth);
    if (path == 5 || path == 6) {
        el(integers, CORVANE_I19_Nmembrane) = 0;
        el(integers, CORVANE_I23_Npipebend) = 0;
    }
    if (el(integers, CORVANE_I71_NPrestrain_on_off) == 0) {
        el(integers, CORVANE_I08_nreel_mono_curve) = 0;
        el(integers, CORVANE_I10_nratchet_mono_curve) = 0;
    }
    if (el(properties, CORVANE_P285_Reel_mono_yield) < sp(0.001)) {
        el(integers, CORVANE_I08_nreel_mono_curve) = 0;
        el(integers, CORVANE_I10_nratchet_mono_curve) = 0;
    }
}

int ratchet_blocks_in_use(const int* integers)
{
    const int option = el(integers, CORVANE_I02_ioption);
    int n = el(integers, CORVANE_I63_Nblock_ratchet);
    if (el(integers, CORVANE_I65_Nrepeat) == 0 && (option == 10 || option == 11)) n = kBlocks;
    n = std::clamp(n, 0, kBlocks);
    return n + std::clamp(option == 12 ? 10 : 0, 0, kBlocks - n);
}

void rewrite_ratchet_columns(const int* integers, const double* properties, double* max_tension, double* min_tension,
                             double* max_bend, double* min_bend, double* max_pressure, double* min_pressure)
{
    const int n_block = el(integers, CORVANE_I63_Nblock_ratchet);
    const int n_repeat = el(integers, CORVANE_I65_Nrepeat);

    double* cols[6] = {max_tension, min_tension, max_bend, min_bend, max_pressure, min_pressure};
    // Constants in the column order: max/min tension, max/min bend, max/min pressure.
    const double constants[6] = {el(properties, CORVANE_P276_ssmaxRAT_tension),
                                 el(properties, CORVANE_P273_ssminRAT_tension),
                                 el(properties, CORVANE_P277_ssmaxRAT_bend),
                                 el(properties, CORVANE_P274_ssminRAT_bend),
                                 el(properties, CORVANE_P278_ssmaxRAT_pressure),
                                 el(properties, CORVANE_P275_ssminRAT_pressure)};
    for (int k = 1, blocks = ratchet_blocks_in_use(integers); k <= blocks; ++k) {
        if (n_repeat == 1) {
            if (k > n_block && n_block >= 1 && n_block <= kBlocks)
                for (int c = 0; c < 6; ++c) cols[c][k - 1] = cols[c][n_block - 1];
        } else {
            for (int c = 0; c < 6; ++c) cols[c][k - 1] = constants[c];
        }
    }
}

void pack_outputs(const EntryResults& r, const int* integers, const double* properties, double* outputs)
{
    const double f = length_unit_factor_of(el(integers, CORVANE_I01_munits));
    const double s_t = el(properties, CORVANE_P259_sworst_tension), s_b = el(properties, CORVANE_P260_sworst_pipebend),
                 s_p = el(properties, CORVANE_P261_sworst_pressure);
    const bool v_t = el(integers, CORVANE_I60_Nloadvar_mem) == 1, v_b = el(integers, CORVANE_I61_Nloadvar_bend) == 1,
               v_p = el(integers, CORVANE_I62_Nloadvar_press) == 1;
    auto applied = [](bool varies, double stress, double factor) { return varies ? stress * factor : stress; };

    const double Xinit = r.Xload_init, Xcrit = r.Xload_crit;
    // Each output with its element.
    const struct {
        CorvaneOutputsElement element;
        double value;
    } values[] = {
        {CORVANE_O01_a1reel, r.a1reel},
        {CORVANE_O02_a2reel, r.a2reel},
        {CORVANE_O03_yreel, r.yreel},
        {CORVANE_O04_a1install, r.a1install},
        {CORVANE_O05_a2install, r.a2install},
        {CORVANE_O06_yinstall, r.yinstall},
        {CORVANE_O07_a1ser, r.a1ser},
        {CORVANE_O08_a2ser, r.a2ser},
        {CORVANE_O09_yservi, r.yservi},
        {CORVANE_O10_a1crit, r.a1crit},
        {CORVANE_O11_a2crit, r.a2crit},
        {CORVANE_O12_height, r.height},
        {CORVANE_O13_twob, r.twob},
        {CORVANE_O14_a1ratchet, r.a1ratchet},
        {CORVANE_O15_a2ratchet, r.a2ratchet},
        {CORVANE_O16_yratchet, r.yratchet},
        {CORVANE_O17_a1crit, r.a1crit},
        {CORVANE_O18_a2crit, r.a2crit},
        {CORVANE_O19_ycrit, r.ycrit},
        {CORVANE_O20_a1Inst, r.a1Inst},
        {CORVANE_O21_a2Inst, r.a2Inst},
        {CORVANE_O22_yInst, r.yInst},
        {CORVANE_O23_Xload_init, Xinit},
        {CORVANE_O24_Xload_crit, Xcrit},
        {CORVANE_O25_a1tear, r.a1tear},
        {CORVANE_O26_a2tear, r.a2tear},
        {CORVANE_O27_a3tear, r.a3tear},
        {CORVANE_O28_ytear, r.ytear},
        {CORVANE_O29_dat1, r.dat1 / f},
        {CORVANE_O30_dat2, r.dat2 / f},
        {CORVANE_O31_dat3, r.dat3 / f},
        {CORVANE_O32_Xinit_mem_stress, applied(v_t, s_t, Xinit)},
        {CORVANE_O33_Xinit_bend_stress, applied(v_b, s_b, Xinit)},
        {CORVANE_O34_Xinit_pressure_stress, applied(v_p, s_p, Xinit)},
        {CORVANE_O35_Crit_mem_stress, applied(v_t, s_t, Xcrit)},
        {CORVANE_O36_Crit_bend_stress, applied(v_b, s_b, Xcrit)},
        {CORVANE_O37_Crit_pressure_stress, applied(v_p, s_p, Xcrit)},
        {CORVANE_O38_Acrit, r.Acrit},
        {CORVANE_O39_A2crit, r.a2crit},
        {CORVANE_O40_ycrit, r.ycrit},
        {CORVANE_O41_Ainst, r.Ainst},
        {CORVANE_O42_A2crit, r.a2crit},
        {CORVANE_O43_yinst, r.yInst},
        {CORVANE_O44_residual_max, r.residual_max},
        {CORVANE_O45_residual_min, r.residual_min},
    };
    std::fill(outputs, outputs + CORVANE_OUTPUTS_SIZE, 0.0);
    const int option = el(integers, CORVANE_I02_ioption);
    // No run: the case's flaw sizes, and its worst-case stresses (a component that the load factor would
    // scale reads 0).
    const bool run = option >= 1 && option <= CORVANE_LAST_OPTION;
    for (const auto& v : values) {
        const bool case_value =
            v.element == CORVANE_O12_height || v.element == CORVANE_O13_twob ||
            (v.element >= CORVANE_O32_Xinit_mem_stress && v.element <= CORVANE_O37_Crit_pressure_stress);
        if (run || case_value) el(outputs, v.element) = v.value;
    }
}

void pack_fad_arrays(const FadResultSet* sets, double* fac_curves, double* assess_point, double* vals_max)
{
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 3600; ++i) fac_curves[c + 4 * i] = sets[c].curves[i];
        for (int i = 0; i < 18000; ++i) assess_point[c + 4 * i] = sets[c].points[i];
        for (int i = 0; i < 18; ++i) vals_max[c + 4 * i] = sets[c].limits[i];
    }
}

void pack_iout(const EntryResults& r, int debug_switch, int* iout)
{
    el(iout, CORVANE_IOUT_DEBUG) = debug_switch;
    el(iout, CORVANE_IOUT_lstop) = r.lstop;
    for (int k = 1; k <= 3; ++k) {
        el(iout, CORVANE_IOUT_life, k) = r.life[k - 1];
        el(iout, CORVANE_IOUT_lflag, k) = r.lflag[k - 1];
        el(iout, CORVANE_IOUT_lcode, k) = r.lcode[k - 1];
        el(iout, CORVANE_IOUT_lcodeservice, k) = r.lcodeservice[k - 1];
        el(iout, CORVANE_IOUT_lcodereel, k) = r.lcodereel[k - 1];
        el(iout, CORVANE_IOUT_lcodeinstall, k) = r.lcodeinstall[k - 1];
    }
    for (int c = 1; c <= 4; ++c) {
        el(iout, CORVANE_IOUT_ntrans, c) = r.ntrans[c - 1];
        for (int j = 1; j <= 3; ++j) {
            el(iout, CORVANE_IOUT_nTrans_nCode, c + 4 * (j - 1)) = r.ntrans_ncode[(c - 1) + 4 * (j - 1)];
            el(iout, CORVANE_IOUT_ntrans_points, c + 4 * (j - 1)) = r.ntrans_points[(c - 1) + 4 * (j - 1)];
        }
    }
}

using namespace detail::run_call_steps;

namespace {

CaseArrays case_arrays(const Args& a)
{
    return {{a.stress_service,
             a.plstrain_service,
             a.stress_reel,
             a.plstrain_reel,
             a.stress_service_clad,
             a.plstrain_service_clad,
             a.stress_reel_clad,
             a.plstrain_reel_clad,
             a.stress_ratchet,
             a.plstrain_ratchet,
             a.stress_ratchet_clad,
             a.plstrain_ratchet_clad,
             a.reel_monostress,
             a.reel_monoplstrain,
             a.ratchet_monostress,
             a.ratchet_monoplstrain},
            a.reel_strain_array,
            a.cycles,
            a.cycles_install,
            {a.install[0], a.install[1], a.install[2], a.install[3], a.install[4], a.install[5]},
            {a.service[0], a.service[1], a.service[2], a.service[3], a.service[4], a.service[5]},
            {a.ratchet[0], a.ratchet[1], a.ratchet[2], a.ratchet[3], a.ratchet[4], a.ratchet[5]},
            {a.xmembrane, a.smembrane, a.xpipebend, a.spipebend, a.xot, a.residual}};
}

void entry_resets(const Args& a, EntryStorage& store)
{
    g::aspect_warning = 0;
    g::aspect_warning_guard = 0;
    el(a.integers, CORVANE_I100_aspect_warning) = 0;
    // The kept load profiles serve repeated loads inside one call (a load-factor scan per flaw size).
    stress_profiles_forget();

    std::fill(a.fac_curves, a.fac_curves + 4 * 3600, 0.0);
    std::fill(a.assess_point, a.assess_point + 4 * 18000, 0.0);
    std::fill(a.vals_max, a.vals_max + 4 * 18, 0.0);
    if (store.fad_written) {
        std::memset(static_cast<void*>(store.fad), 0, sizeof store.fad);
        store.fad_written = false;
    }

    std::fill(a.outputs, a.outputs + CORVANE_OUTPUTS_SIZE, 0.0);
    store.results = EntryResults{};
    store.results.height = el(a.properties, CORVANE_P63_height);
    store.results.twob = el(a.properties, CORVANE_P64_twob);
    std::memset(static_cast<void*>(&store.history[0]), 0, sizeof store.history[0]);
    if (store.phase_histories_written) {
        std::memset(static_cast<void*>(&store.history[1]), 0, sizeof store.history - sizeof store.history[0]);
        store.phase_histories_written = false;
    }
    store.termination_word = 0;
    std::memset(store.stage_counts, 0, sizeof store.stage_counts);
    std::memset(store.stage_repeat, 0, sizeof store.stage_repeat);
    std::memset(store.phased_residual, 0, sizeof store.phased_residual);

    const int nblock = std::clamp(el(a.integers, CORVANE_I18_nblock), 1, kBlocks);
    for (int b = 0; b < nblock; ++b)
        for (int s = 0; s < 3; ++s) {
            a.damage_height[s + 3 * b] = 0.0;
            a.damage_length[s + 3 * b] = 0.0;
        }
}

// The service fatigue run's arguments from the case: the service curve, load columns and profiles.
ServiceRunArgs service_run_args(const Args& a, EntryStorage& store)
{
    return {.integers = a.integers,
            .properties = a.properties,
            .npercent = 1,
            .curve_stress = store.service_s,
            .curve_plstrain = store.service_p,
            .service_columns = a.service,
            .residual = store.residual_profile,
            .xgrid = store.profile_grid,
            .membrane = store.membrane_profile,
            .misalign = store.zero_profile,
            .pipebend = store.pipebend_profile,
            .cycles = a.cycles};
}

// The service fatigue run of options 1 and 5 from the case's flaw, into history set 1.
void run_service_fatigue(const Args& a, EntryStorage& store)
{
    EntryResults& r = store.results;
    FadHistorySet& h = store.history[0];
    std::memcpy(store.damage_height.v, a.damage_height, sizeof store.damage_height.v);
    std::memcpy(store.damage_length.v, a.damage_length, sizeof store.damage_length.v);
    service_fatigue_run(service_run_args(a, store),
                        {.nperiod = store.period_counter,
                         .lstage = store.termination_word,
                         .a1ser = r.a1ser,
                         .a2ser = r.a2ser,
                         .yservi = r.yservi,
                         .life = r.life,
                         .damage_height = store.damage_height,
                         .damage_length = store.damage_length,
                         .lstop = r.lstop,
                         .lflag = r.lflag,
                         .lcode = r.lcode,
                         .size_history = h.size,
                         .offset_history = h.offset});
    std::memcpy(a.damage_height, store.damage_height.v, sizeof store.damage_height.v);
    std::memcpy(a.damage_length, store.damage_length.v, sizeof store.damage_length.v);
}

// The reeling life run of options 4 and 7 from the case's flaw, into history set 1 (cleared first). The
// working reeling curve may come back pre-strained: it is put back after the run.
void run_reeling_life(const Args& a, EntryStorage& store)
{
    EntryResults& r = store.results;
    FadHistorySet& h = store.history[0];
    std::memset(static_cast<void*>(h.size.data()), 0, sizeof h.size);
    std::memset(static_cast<void*>(h.offset.data()), 0, sizeof h.offset);
    SavedCurve curve(store.reel_s, store.reel_p);
    int reel_counter = 0;
    reeling_life_run({.integers = a.integers,
                      .properties = a.properties,
                      .reel_strain_array = a.reel_strain_array,
                      .reel_curve_s = store.reel_s,
                      .reel_curve_p = store.reel_p,
                      .reel_rev_s = store.reel_shift_s,
                      .reel_rev_p = store.reel_shift_p,
                      .reel_mono_s = store.reel_pre_s,
                      .reel_mono_p = store.reel_pre_p,
                      .xpos100 = store.profile_grid,
                      .bend_profile100 = store.pipebend_profile,
                      .membrane_profile100 = store.membrane_profile},
                     {.reel_count = reel_counter,
                      .a1reel = r.a1reel,
                      .a2reel = r.a2reel,
                      .yreel = r.yreel,
                      .residual_max = r.residual_max,
                      .residual_min = r.residual_min,
                      .life = r.life,
                      .lstop = r.lstop,
                      .lflag = r.lflag,
                      .lcode = r.lcode},
                     {.size = &h.size,
                      .lr = &h.lr,
                      .kr = &h.kr,
                      .offset = &h.offset,
                      .kr_curve = &h.kr_curve,
                      .lr_curve = &h.lr_curve,
                      .k = &h.k,
                      .kmat = &h.kmat,
                      .j = &h.j,
                      .jmat = &h.jmat,
                      .first_point = h.first_step,
                      .last_point = h.last_step});
}

// The case of the reeling-installation-service run of options 2 and 6, which the option-9 search repeats.
ReelServiceCase reel_service_case(const Args& a, EntryStorage& store)
{
    return {.integers = a.integers,
            .properties = a.properties,
            .reel_strain_array = a.reel_strain_array,
            .npercent = 1,
            .reel_stress = store.reel_s,
            .reel_plstrain = store.reel_p,
            .reel_rev_stress = store.reel_shift_s,
            .reel_rev_plstrain = store.reel_shift_p,
            .service_stress = store.service_s,
            .service_plstrain = store.service_p,
            .mono_stress = store.reel_pre_s,
            .mono_plstrain = store.reel_pre_p,
            .xpos100 = store.profile_grid,
            .membrane100 = store.membrane_profile,
            .misalign100 = store.zero_profile,
            .bend100 = store.pipebend_profile,
            .ssmax_tension = a.service[0],
            .ssmin_tension = a.service[1],
            .ssmax_pipebend = a.service[2],
            .ssmin_pipebend = a.service[3],
            .ssmax_pressure = a.service[4],
            .ssmin_pressure = a.service[5],
            .ssmaxinstall_pressure = a.install[4],
            .ssmininstall_pressure = a.install[5],
            .cycles = a.cycles,
            .cycles_install = a.cycles_install,
            .ssmaxinstall_tension = a.install[0],
            .ssmininstall_tension = a.install[1],
            .ssmaxinstall_pipebend = a.install[2],
            .ssmininstall_pipebend = a.install[3]};
}

// Where that run, and the option-9 search, write the phases' results.
ReelServiceResults reel_service_results(const Args& a, EntryStorage& store)
{
    EntryResults& r = store.results;
    return {.residual100 = store.phased_residual,
            .nperiod = store.period_counter,
            .lstage = store.termination_word,
            .a1reel = r.a1reel,
            .a2reel = r.a2reel,
            .yreel = r.yreel,
            .a1install = r.a1install,
            .a2install = r.a2install,
            .yinstall = r.yinstall,
            .a1ser = r.a1ser,
            .a2ser = r.a2ser,
            .yservi = r.yservi,
            .life = r.life,
            .damage_height = a.damage_height,
            .damage_length = a.damage_length,
            .damage_height_install = a.damage_height_install,
            .damage_length_install = a.damage_length_install,
            .lstop = r.lstop,
            .lflag = r.lflag,
            .lcode = r.lcode};
}

// The option-9 run's targets: the phase histories, stage counts and steps, and the phase codes.
ReelRunTargets reel_run_targets(EntryResults& r, EntryStorage& store)
{
    ReelRunTargets targets;
    FadHistorySet* h = store.history;
    for (int p = 0; p < 3; ++p) {
        FadHistorySet& hs = h[p + 1];
        double* const set[6] = {
            hs.size.data(), hs.lr.data(), hs.kr.data(), hs.offset.data(), hs.kr_curve.data(), hs.lr_curve.data()};
        std::copy_n(set, 6, targets.histories + 6 * p);
        targets.stage_counts[p] = &store.stage_counts[p];
        targets.steps[3 * p] = hs.first_step;
        targets.steps[3 * p + 1] = hs.last_step;
        targets.steps[3 * p + 2] = store.stage_repeat[p];
    }
    double* const stage_values[4] = {h[1].k.data(), h[1].kmat.data(), h[1].j.data(), h[1].jmat.data()};
    std::copy_n(stage_values, 4, targets.histories + 18);
    targets.residual_max = &r.residual_max;
    targets.residual_min = &r.residual_min;
    targets.phase_codes[0] = r.lcodereel;
    targets.phase_codes[1] = r.lcodeinstall;
    targets.phase_codes[2] = r.lcodeservice;
    return targets;
}

// The reeling-installation-service run of options 2 and 6 (and the option-9 forward run) from the case's
// flaw, into history sets 2 (reeling), 3 (installation) and 4 (service).
void run_reel_service(const Args& a, EntryStorage& store)
{
    EntryResults& r = store.results;
    store.phase_histories_written = true;
    SavedCurve curve(store.reel_s, store.reel_p);
    r.yreel = el(a.properties, CORVANE_P70_yyyshift);
    reel_install_service_run(reel_service_case(a, store), reel_service_results(a, store), reel_run_targets(r, store));
}

// FAD output of options 2, 6 and 9: the reeling stages (set 2), then the installation (set 3) and the
// service stages (set 4) each assessed first, a phase only when its history holds a flaw at its start.
void phased_fad_output(const Args& a, int ioption, EntryStorage& store)
{
    EntryResults& r = store.results;
    FadHistorySet* h = store.history;
    store.phase_histories_written = true;
    const double start_install = h[2].size.at(1, 0, 1), start_service = h[3].size.at(1, 0, 1);
    int counts[3] = {store.stage_counts[0], store.stage_counts[1], store.stage_counts[2]};
    if (ioption == 6) counts[0] = counts[1] = counts[2] = 1;
    SavedInt saved_code(a.integers, CORVANE_I11_nccode);
    int& nccode = el(a.integers, CORVANE_I11_nccode);
    fad_open_details_file();
    auto write = [&](FadHistorySet& set, const int* lives, int k, int pass) {
        const FadHistoryView v = set.view();
        write_fad_fm_parameters(a.integers,
                                a.properties,
                                FadSectionValues{.residual_max = r.residual_max, .residual_min = r.residual_min},
                                v,
                                lives,
                                k,
                                pass);
    };
    // Each section takes the crack code of its phase's first stage (0 for a phase that recorded none).
    auto phase_code = [&](const int* codes) { nccode = codes[0]; };
    for (int k = 1; k <= counts[0]; ++k) {
        phase_code(r.lcodereel);
        write(h[1], r.life, k, 1);
    }
    const bool prestrained = el(a.integers, CORVANE_I08_nreel_mono_curve) != 0;
    const struct {
        double start;
        FadHistorySet& set;
        const int* codes;
        int count, material, pass;
    } phases[2] = {{start_install, h[2], r.lcodeinstall, counts[1], 2, 2},
                   {start_service, h[3], r.lcodeservice, counts[2], 1, 3}};
    const int ones[3] = {1, 1, 1};
    for (const auto& ph : phases) {
        if (!(ph.start > sp(1e-5))) continue;
        const bool install = ph.material == 2;
        const double* cs = install ? (prestrained ? store.reel_pre_s : store.reel_s) : store.service_s;
        const double* cp = install ? (prestrained ? store.reel_pre_p : store.reel_p) : store.service_p;
        const int* lives = install ? ones : r.life;
        for (int k = 1; k <= ph.count; ++k) {
            phase_code(ph.codes);
            FadHistorySet& s = ph.set;
            assess_final_state(a.integers,
                               a.properties,
                               CaseProfiles{.cs = cs,
                                            .cp = cp,
                                            .xpos = store.profile_grid,
                                            .membrane = store.membrane_profile,
                                            .bend = store.pipebend_profile,
                                            .misalign = store.zero_profile},
                               store.phased_residual,
                               stage_histories(s),
                               r.lstop,
                               r.lflag,
                               ph.codes,
                               lives,
                               k,
                               ph.material);
            write(s, lives, k, ph.pass);
        }
    }
}

// FAD output of options 1 and 5: per stage the final-state assessment and its section of the file.
void service_fad_output(const Args& a, EntryStorage& store)
{
    EntryResults& r = store.results;
    fad_open_details_file();
    fad_sections_service(a.integers,
                         a.properties,
                         store.service_s,
                         store.service_p,
                         store.profile_grid,
                         store.membrane_profile,
                         store.zero_profile,
                         store.pipebend_profile,
                         store.residual_profile,
                         store.history[0],
                         r.lstop,
                         r.lflag,
                         r.lcode,
                         r.life);
}

// The ratcheting run's arguments from the case: the working curves, profiles and load columns.
RatchetRunArgs ratchet_run_args(const Args& a, EntryStorage& store)
{
    return {.integers = a.integers,
            .properties = a.properties,
            .ratchet_stress = store.ratchet_s,
            .ratchet_plstrain = store.ratchet_p,
            .shifted_stress = store.ratchet_shift_s,
            .shifted_plstrain = store.ratchet_shift_p,
            .prestrain_stress = store.ratchet_pre_s,
            .prestrain_plstrain = store.ratchet_pre_p,
            .xgrid = store.profile_grid,
            .membrane = store.membrane_profile,
            .pipebend = store.pipebend_profile,
            .misalign = store.zero_profile,
            .ssmax_tension = a.ratchet[0],
            .ssmin_tension = a.ratchet[1],
            .ssmax_pipebend = a.ratchet[2],
            .ssmin_pipebend = a.ratchet[3],
            .ssmax_pressure = a.ratchet[4],
            .ssmin_pressure = a.ratchet[5],
            .residual = store.residual_profile};
}

// What the ratcheting run writes: the case's results and history set 1.
RatchetRunOut ratchet_run_out(EntryStorage& store)
{
    EntryResults& r = store.results;
    FadHistorySet& h = store.history[0];
    return {.a1ratchet = r.a1ratchet,
            .a2ratchet = r.a2ratchet,
            .yratchet = r.yratchet,
            .size_history = h.size.data(),
            .lr_history = h.lr.data(),
            .kr_history = h.kr.data(),
            .offset_history = h.offset.data(),
            .fad_kr = h.kr_curve.data(),
            .fad_lr = h.lr_curve.data(),
            .k_history = h.k.data(),
            .kmat_history = h.kmat.data(),
            .j_history = h.j.data(),
            .jmat_history = h.jmat.data(),
            .life = r.life,
            .status = store.termination_word,
            .lstop = r.lstop,
            .lflag = r.lflag,
            .lcode = r.lcode,
            .first_point = h.first_step,
            .last_point = h.last_step,
            .work_flags = store.ratchet_flags};
}

// The ratcheting run of options 10 and 11 from the case's flaw, into history set 1.
void run_ratchet(const Args& a, EntryStorage& store)
{
    SavedCurve curve(store.ratchet_s, store.ratchet_p);
    ratchet_growth_run(ratchet_run_args(a, store), ratchet_run_out(store));
}

// Option 12: the allowable-flaw search on the ratcheting run, which ends with its run at the result.
void run_maifs_ratchet(const Args& a, EntryStorage& store)
{
    SavedCurve curve(store.ratchet_s, store.ratchet_p);
    int entry_word = 0;
    maifs_ratchet(ratchet_run_args(a, store), 1, entry_word, ratchet_run_out(store));
}

// FAD output of the options whose runs fill history set 1 themselves.
void single_phase_fad_output(const Args& a, EntryStorage& store)
{
    EntryResults& r = store.results;
    fad_open_details_file();
    fad_sections_single_phase(
        a.integers, a.properties, r.residual_max, r.residual_min, store.history[0].view(), r.life, r.lcode);
}

// The FAD plot series of the four history sets (closing steps, FAD output on).
void plot_series(const Args& a, EntryStorage& store)
{
    EntryResults& r = store.results;
    FadHistorySet* h = store.history;
    FadResultSet* f = store.fad;
    store.phase_histories_written = true;
    store.fad_written = true;
    FadSeriesSet sets[4];
    for (int k = 0; k < 4; ++k)
        sets[k] = FadSeriesSet{.lr_hist = h[k].lr.data(),
                               .kr_hist = h[k].kr.data(),
                               .kr_curve = h[k].kr_curve.data(),
                               .lr_curve = h[k].lr_curve.data(),
                               .first = h[k].first_step,
                               .last = h[k].last_step,
                               .curves = f[k].curves,
                               .points = f[k].points,
                               .limits = f[k].limits};
    fad_plot_series(a.integers,
                    a.properties,
                    sets,
                    r.life,
                    r.lcode,
                    r.lcodereel,
                    r.lcodeinstall,
                    r.lcodeservice,
                    r.ntrans,
                    r.ntrans_ncode,
                    r.ntrans_points);
}

// A run over 1000 periods or reelings (the count element set for the run and put back after it), then
// its FAD output.
void run_over_1000(const CallFrame& c, CorvaneIntegersElement count, void (*run)(const Args&, EntryStorage&),
                   void (*fad_output)(const CallFrame&))
{
    SavedInt saved_count(c.a.integers, count);
    el(c.a.integers, count) = 1000;
    run(c.a, c.store);
    if (c.nfad == 1) fad_output(c);
}

void service_fad(const CallFrame& c) { service_fad_output(c.a, c.store); }
void single_phase_fad(const CallFrame& c) { single_phase_fad_output(c.a, c.store); }
void phased_fad(const CallFrame& c) { phased_fad_output(c.a, c.ioption, c.store); }

void report_stop(const Args& a, int debug_switch, const std::string& message)
{
    record_last_stop(message);
    channel_close(kFadChannel);
    channel_close(kDebugChannel);
    el(a.iout, CORVANE_IOUT_DEBUG) = debug_switch;
    std::fill(&el(a.iout, CORVANE_IOUT_lstop), &el(a.iout, CORVANE_IOUT_SETUP_ERROR), 0);
    for (auto e : {CORVANE_IOUT_lcodeservice, CORVANE_IOUT_lcodereel, CORVANE_IOUT_lcodeinstall})
        for (int k = 1; k <= 3; ++k) el(a.iout, e, k) = 0;
    el(a.iout, CORVANE_IOUT_STOPPED) = 1;
}

void print_line(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

namespace detail::run_call_steps {

// Closing steps from the release of the weight-function tables to iout.
void closing_steps(const CallFrame& c, int debug_switch)
{
    const Args& a = c.a;
    const int nccode = c.nccode, nfad = c.nfad;
    EntryStorage& store = c.store;
    if (nccode == 3 || nccode == 4) release_weight_function_tables(nccode);
    if (nfad == 1) plot_series(a, store);
    // Unwritten FAD result sets are zero, as the caller's FAD arrays already are since the resets.
    if (store.fad_written) pack_fad_arrays(store.fad, a.fac_curves, a.assess_point, a.vals_max);
    pack_outputs(store.results, a.integers, a.properties, a.outputs);
    check_results(a.integers, a.outputs, a.damage_height, a.damage_length, a.fac_curves, a.assess_point, a.vals_max);
    el(a.integers, CORVANE_I100_aspect_warning) = g::aspect_warning;
    if (debug_switch == -1) {
        const EntryResults& r = store.results;
        debug_dump_outputs(a.outputs, r.lstop, r.life, r.lflag, r.lcode, a.integers);
    }
    pack_iout(store.results, debug_switch, a.iout);
    channel_close(kFadChannel);
    channel_close(kDebugChannel);
}

CallFrame call_frame(const Args& a, EntryStorage& store)
{
    const int nclad = el(a.integers, CORVANE_I34_Nclad);
    const double www = el(a.properties, CORVANE_P67_www);
    const double ttclad = el(a.properties, CORVANE_P101_ttclad);
    return CallFrame{a,
                     el(a.integers, CORVANE_I02_ioption),
                     el(a.integers, CORVANE_I04_NFAD_control),
                     el(a.integers, CORVANE_I11_nccode),
                     nclad == 1 ? www + ttclad : www,
                     store.results,
                     store};
}

// Resets, consistency rules and the input dump of a call, before its entry copies are taken.
void open_call(const Args& a, int debug_switch, EntryStorage& store)
{
    entry_resets(a, store);
    apply_consistency_rules(a.integers, a.properties);
    rewrite_ratchet_columns(
        a.integers, a.properties, a.ratchet[0], a.ratchet[1], a.ratchet[2], a.ratchet[3], a.ratchet[4], a.ratchet[5]);
    if (debug_switch == -1) debug_dump_inputs(a);
}

// Table checks and the analysis set-up (materials, profiles); returns the set-up error (0: none), the
// call's iout then written for it.
int set_up_case(const Args& a, int debug_switch, EntryStorage& store)
{
    const CaseArrays arrays = case_arrays(a);
    check_case_tables(a.integers, a.properties, arrays);
    int error = 0;
    analysis_setup(SetupInputs{.integers = a.integers,
                               .properties = a.properties,
                               .stress_service = a.stress_service,
                               .plstrain_service = a.plstrain_service,
                               .stress_reel = a.stress_reel,
                               .plstrain_reel = a.plstrain_reel,
                               .stress_ratchet = a.stress_ratchet,
                               .plstrain_ratchet = a.plstrain_ratchet,
                               .stress_service_clad = a.stress_service_clad,
                               .plstrain_service_clad = a.plstrain_service_clad,
                               .stress_reel_clad = a.stress_reel_clad,
                               .plstrain_reel_clad = a.plstrain_reel_clad,
                               .stress_ratchet_clad = a.stress_ratchet_clad,
                               .plstrain_ratchet_clad = a.plstrain_ratchet_clad,
                               .xmembrane = a.xmembrane,
                               .smembrane = a.smembrane,
                               .xpipebend = a.xpipebend,
                               .spipebend = a.spipebend,
                               .xot = a.xot,
                               .residual = a.residual,
                               .reel_monostress = a.reel_monostress,
                               .reel_monoplstrain = a.reel_monoplstrain,
                               .ratchet_monostress = a.ratchet_monostress,
                               .ratchet_monoplstrain = a.ratchet_monoplstrain},
                   SetupOutputs{.residual_grid = store.residual_grid,
                                .residual_profile = store.residual_profile,
                                .reel_stress = store.reel_s,
                                .reel_plstrain = store.reel_p,
                                .reel_shift_stress = store.reel_shift_s,
                                .reel_shift_plstrain = store.reel_shift_p,
                                .service_stress = store.service_s,
                                .service_plstrain = store.service_p,
                                .ratchet_stress = store.ratchet_s,
                                .ratchet_plstrain = store.ratchet_p,
                                .ratchet_shift_stress = store.ratchet_shift_s,
                                .ratchet_shift_plstrain = store.ratchet_shift_p,
                                .reel_pre_stress = store.reel_pre_s,
                                .reel_pre_plstrain = store.reel_pre_p,
                                .ratchet_pre_stress = store.ratchet_pre_s,
                                .ratchet_pre_plstrain = store.ratchet_pre_p,
                                .profile_grid = store.profile_grid,
                                .membrane_profile = store.membrane_profile,
                                .pipebend_profile = store.pipebend_profile},
                   error);
    if (error > 0) {
        el(a.iout, CORVANE_IOUT_DEBUG) = debug_switch;
        std::fill(&el(a.iout, CORVANE_IOUT_lstop), &el(a.iout, CORVANE_IOUT_SETUP_ERROR), 0);
        el(a.iout, CORVANE_IOUT_SETUP_ERROR) = error;
        channel_close(kFadChannel);
        channel_close(kDebugChannel);
        return error;
    }
    check_case_inputs(a.integers, a.properties, arrays);
    return 0;
}

std::optional<CallFrame> open_case(const Args& a, int debug_switch, EntryStorage& store)
{
    open_call(a, debug_switch, store);
    const CallFrame c = call_frame(a, store);
    g::length_unit_factor = length_unit_factor_of(el(a.integers, CORVANE_I01_munits));
    g::embedded_side = el(a.integers, CORVANE_I32_Nembedded);
    if (set_up_case(a, debug_switch, store) != 0) return std::nullopt;
    return c;
}

// ---------------------------------------------------------------- one step per analysis option

// Option 1: service fatigue over 1000 periods.
void option_1(const CallFrame& c) { run_over_1000(c, CORVANE_I07_nyears, run_service_fatigue, service_fad); }

// Option 5: service fatigue over the case's periods; a flaw stopped by a limit ends at the wall.
void option_5(const CallFrame& c)
{
    EntryResults& r = c.r;
    run_service_fatigue(c.a, c.store);
    if (c.nfad == 1) service_fad_output(c.a, c.store);
    if (r.lflag[0] > 0 && r.lflag[0] != kWorkLimitCode) {
        if (c.nccode < 7) r.a1ser = c.wall;
        if (c.nccode == 7) r.yservi = 0.0;
    }
}

// Option 8: the allowable-flaw search on the service run.
void option_8(const CallFrame& c)
{
    const Args& a = c.a;
    EntryStorage& store = c.store;
    EntryResults& r = c.r;
    SavedInt saved_nyears(a.integers, CORVANE_I07_nyears);
    // The search ends with its run at the allowable flaw over 1000 periods, into history set 1: the
    // case's results and the histories its FAD output assesses.
    FadHistorySet& h = store.history[0];
    const ServiceSearch search{.in = service_run_args(a, store),
                               .out = {.period_counter = store.period_counter,
                                       .termination = store.termination_word,
                                       .a1ser = r.a1ser,
                                       .a2ser = r.a2ser,
                                       .yservi = r.yservi,
                                       .life = r.life,
                                       .damage_height = a.damage_height,
                                       .damage_length = a.damage_length,
                                       .lstop = r.lstop,
                                       .lflag = r.lflag,
                                       .lcode = r.lcode},
                               .run = nullptr,
                               .final_size_history = h.size.data(),
                               .final_offset_history = h.offset.data()};
    maifs_option8(search, r.height, r.twob);
    if (c.nfad == 1) {
        el(a.integers, CORVANE_I07_nyears) = 1000;
        service_fad_output(a, store);
        if (maifs_last_outcome().exit_code != 0) r.lflag[0] = maifs_last_outcome().exit_code;
    }
}

// Option 4: reeling life over 1000 reelings.
void option_4(const CallFrame& c) { run_over_1000(c, CORVANE_I05_nreels, run_reeling_life, single_phase_fad); }

// Option 7: reeling life over the case's reelings; a flaw stopped by a limit ends at the wall.
void option_7(const CallFrame& c)
{
    EntryResults& r = c.r;
    run_reeling_life(c.a, c.store);
    if (c.nfad == 1) single_phase_fad_output(c.a, c.store);
    if (r.lflag[0] > 0) {
        if (c.nccode < 7) r.a1reel = c.wall;
        if (c.nccode == 7) r.yreel = 0.0;
    }
}

// Option 2: reeling, installation and service over 1000 periods.
void option_2(const CallFrame& c) { run_over_1000(c, CORVANE_I07_nyears, run_reel_service, phased_fad); }

// Option 6: reeling, installation and service over the case's periods.
void option_6(const CallFrame& c)
{
    run_reel_service(c.a, c.store);
    if (c.nfad == 1) phased_fad_output(c.a, c.ioption, c.store);
    reel_service_stop_sizes(c.r, c.nccode, c.wall);
}

// Option 9: the allowable-flaw search on the reeling-installation-service run.
void option_9(const CallFrame& c)
{
    const Args& a = c.a;
    EntryStorage& store = c.store;
    EntryResults& r = c.r;
    SavedInt saved_nyears(a.integers, CORVANE_I07_nyears);
    // The search ends with its run at the allowable flaw over 1000 periods; with FAD output on, that
    // run writes the phase histories its FAD output assesses.
    ReelRunTargets targets = reel_run_targets(r, store);
    if (c.nfad == 1) store.phase_histories_written = true;
    {
        SavedCurve curve(store.reel_s, store.reel_p);
        maifs_reel_service(
            reel_service_case(a, store), reel_service_results(a, store), nullptr, c.nfad == 1 ? &targets : nullptr);
    }
    const bool through_wall = c.nccode == 8;
    r.height = el(a.properties, CORVANE_P200_allowable_size);
    if (through_wall) r.twob = r.height;
    el(a.properties, CORVANE_P63_height) = r.height;
    if (through_wall) el(a.properties, CORVANE_P64_twob) = r.height;
    if (c.nfad == 1) {
        phased_fad_output(a, c.ioption, store);
        if (maifs_last_outcome().exit_code != 0) r.lflag[0] = maifs_last_outcome().exit_code;
    }
}

// Option 10: ratcheting over 1000 repeats unless the case sets its own.
void option_10(const CallFrame& c)
{
    EntryResults& r = c.r;
    SavedInt saved_repeats(c.a.integers, CORVANE_I69_N_Nrepeats);
    if (el(c.a.integers, CORVANE_I65_Nrepeat) == 0) el(c.a.integers, CORVANE_I69_N_Nrepeats) = 1000;
    run_ratchet(c.a, c.store);
    if (c.nfad == 1) single_phase_fad_output(c.a, c.store);
    r.a1ratchet = r.a2ratchet = r.yratchet = 0.0;
}

// Option 11: ratcheting over the case's repeats.
void option_11(const CallFrame& c)
{
    EntryResults& r = c.r;
    run_ratchet(c.a, c.store);
    if (c.nfad == 1) single_phase_fad_output(c.a, c.store);
    if (r.lflag[0] > 0) {
        // The flaw went through the wall (the clad layer included) or out of its ligament.
        if (c.nccode < 7) r.a1ratchet = c.wall;
        if (c.nccode == 7)
            r.a1ratchet = el(c.a.properties, CORVANE_P63_height) + el(c.a.properties, CORVANE_P70_yyyshift);
    }
}

// Option 12: the allowable-flaw search on the ratcheting run.
void option_12(const CallFrame& c)
{
    EntryResults& r = c.r;
    SavedInt saved_fad(c.a.integers, CORVANE_I04_NFAD_control);
    SavedInt saved_repeats(c.a.integers, CORVANE_I69_N_Nrepeats);
    run_maifs_ratchet(c.a, c.store);
    if (c.nfad == 1) single_phase_fad_output(c.a, c.store);
    r.height = el(c.a.properties, CORVANE_P200_allowable_size);
    if (c.nccode == 8) r.twob = r.height;
}

// Option 3: the critical flaw of the reeled and service states, with its FAD output.
void option_3(const CallFrame& c)
{
    const Args& a = c.a;
    EntryStorage& store = c.store;
    EntryResults& r = c.r;
    const FadHistoryView set1 = store.history[0].view();
    const Option3Call call{.integers = a.integers,
                           .properties = a.properties,
                           .reel_s = store.reel_s,
                           .reel_p = store.reel_p,
                           .reel_rev_s = store.reel_shift_s,
                           .reel_rev_p = store.reel_shift_p,
                           .service_s = store.service_s,
                           .service_p = store.service_p,
                           .reel_strain_array = a.reel_strain_array,
                           .xpos = store.profile_grid,
                           .membrane = store.membrane_profile,
                           .misalign = store.zero_profile,
                           .bend = store.pipebend_profile,
                           .residual = store.residual_profile,
                           .set1 = set1,
                           .lives = r.life};
    option3_with_fad(call, r.a1crit, r.a2crit, r.ycrit, r.lstop, r.lflag, r.lcode);
}

// Options 13, 14 and 15: the ductile-tearing assessments.
void option_ductile(const CallFrame& c)
{
    EntryStorage& store = c.store;
    run_ductile_option(c.ioption,
                       DuctileCall{c.a.integers,
                                   c.a.properties,
                                   store.ratchet_s,
                                   store.ratchet_p,
                                   store.profile_grid,
                                   store.membrane_profile,
                                   store.pipebend_profile,
                                   store.zero_profile,
                                   store.residual_profile,
                                   store.history[0],
                                   c.r});
}

// The step of each analysis option (index: the option); an option without a step runs nothing.
constexpr OptionStep kOptionSteps[] = {nullptr,
                                       option_1,
                                       option_2,
                                       option_3,
                                       option_4,
                                       option_5,
                                       option_6,
                                       option_7,
                                       option_8,
                                       option_9,
                                       option_10,
                                       option_11,
                                       option_12,
                                       option_ductile,
                                       option_ductile,
                                       option_ductile};
constexpr int kOptionCount = static_cast<int>(sizeof kOptionSteps / sizeof kOptionSteps[0]);
static_assert(kOptionCount == CORVANE_LAST_OPTION + 1, "one step per analysis option");

// The step of an option, or null.
OptionStep option_step(int ioption)
{
    if (ioption < 0 || ioption >= kOptionCount) return nullptr;
    return kOptionSteps[ioption];
}

}  // namespace detail::run_call_steps

namespace {

// One analysis call; returns normally on a set-up error or at the end of the closing steps. The caller's
// ratchet columns go back with `columns` on every return.
void run_call(const Args& a, int debug_switch)
{
    RatchetColumns columns(a.ratchet);
    const std::optional<CallFrame> c = open_case(a, debug_switch, g_entry_storage);
    if (!c) return;

    const GrowthWorkScope work_limit;
    if (const OptionStep step = option_step(c->ioption)) step(*c);
    closing_steps(*c, debug_switch);
}

}  // namespace

}  // namespace corvane

extern "C" void CORVANE_V4(
    int32_t* integers, double* properties, const double* stress_service, const double* plstrain_service,
    const double* stress_reel, const double* plstrain_reel, const double* stress_service_clad,
    const double* plstrain_service_clad, const double* stress_reel_clad, const double* plstrain_reel_clad,
    const double* stress_ratchet, const double* plstrain_ratchet, const double* stress_ratchet_clad,
    const double* plstrain_ratchet_clad, const double* reel_monostress, const double* reel_monoplstrain,
    const double* ratchet_monostress, const double* ratchet_monoplstrain, const double* reel_strain_array,
    double* cycles, const double* cycles_install, const double* ssmaxinstall_tension,
    const double* ssmininstall_tension, const double* ssmaxinstall_pipebend, const double* ssmininstall_pipebend,
    const double* ssmaxinstall_pressure, const double* ssmininstall_pressure, const double* ssmax_tension,
    const double* ssmin_tension, const double* ssmax_pipebend, const double* ssmin_pipebend,
    const double* ssmax_pressure, const double* ssmin_pressure, double* ssmaxratchet_tension,
    double* ssminratchet_tension, double* ssmaxratchet_pipebend, double* ssminratchet_pipebend,
    double* ssmaxratchet_pressure, double* ssminratchet_pressure, double* xmembrane, double* smembrane,
    double* xpipebend, double* spipebend, const double* xot, const double* Residual, double* outputs,
    double* DamageHeight, double* DamageLength, double* DamageHeightInstall, double* DamageLengthInstall,
    double* FacCurves, double* AssessPoint, double* ValsMax, int32_t* iout)
{
    using namespace corvane;
    const Args a{integers,
                 properties,
                 stress_service,
                 plstrain_service,
                 stress_reel,
                 plstrain_reel,
                 stress_service_clad,
                 plstrain_service_clad,
                 stress_reel_clad,
                 plstrain_reel_clad,
                 stress_ratchet,
                 plstrain_ratchet,
                 stress_ratchet_clad,
                 plstrain_ratchet_clad,
                 reel_monostress,
                 reel_monoplstrain,
                 ratchet_monostress,
                 ratchet_monoplstrain,
                 reel_strain_array,
                 cycles,
                 cycles_install,
                 {ssmaxinstall_tension,
                  ssmininstall_tension,
                  ssmaxinstall_pipebend,
                  ssmininstall_pipebend,
                  ssmaxinstall_pressure,
                  ssmininstall_pressure},
                 {ssmax_tension, ssmin_tension, ssmax_pipebend, ssmin_pipebend, ssmax_pressure, ssmin_pressure},
                 {ssmaxratchet_tension,
                  ssminratchet_tension,
                  ssmaxratchet_pipebend,
                  ssminratchet_pipebend,
                  ssmaxratchet_pressure,
                  ssminratchet_pressure},
                 xmembrane,
                 smembrane,
                 xpipebend,
                 spipebend,
                 xot,
                 Residual,
                 outputs,
                 DamageHeight,
                 DamageLength,
                 DamageHeightInstall,
                 DamageLengthInstall,
                 FacCurves,
                 AssessPoint,
                 ValsMax,
                 iout};
    const int debug_switch = el(iout, CORVANE_IOUT_DEBUG);
    std::string message;
    // A stale stop flag from an earlier call must not mark this one as failed.
    el(iout, CORVANE_IOUT_STOPPED) = 0;
    try {
        clear_last_stop();
        RestoreOnStop restore(integers, properties, cycles);
        run_call(a, debug_switch);
        return;
    } catch (const LibraryStop& stop) {
        message = stop.message();  // already on standard output
    } catch (const std::bad_alloc&) {
        message = "[ERROR.CORVANE_V4]: out of memory";
        print_line(message);
    } catch (const std::exception& e) {
        message = std::string("[ERROR.CORVANE_V4]: ") + e.what();
        print_line(message);
    } catch (...) {
        message = "[ERROR.CORVANE_V4]: internal failure";
        print_line(message);
    }
    // Ended by an internal stop: release what the analysis prepared and report it.
    try {
        release_weight_function_tables(0);
        report_stop(a, debug_switch, message);
    } catch (...) {
        el(iout, CORVANE_IOUT_STOPPED) = 1;
    }
}
