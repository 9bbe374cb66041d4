/*
 * Combines a service run's inputs with a reeling call's material to drive one run through reeling,
 * installation and service. The base class is set up first, then the reel member, and the
 * constructor lays selected reeling properties and the installation data over the base's arrays.
 * run_case(), results() and targets() point the run at the storage of this object, and run_reel()
 * joins them. Afterwards size() looks up one value in the size history of a phase.
 */
#pragma once
// The arguments of one reeling-installation-service run (ReelServiceCall): the service run's example
// (RunCall: Metric, through-wall flaw of 20 mm in a large pipe, one block 0 -> 100 MPa of 1000 cycles a
// period, Paris law 1e-8 mm/cycle, exponent 3) with elastic reeling (0.001 % strain), one installation
// block of zero stress and no residual stress.
#include <array>
#include <vector>

#include "core/elements.hpp"
#include "growth/reel_service_run.hpp"
#include "reel_fixture.hpp"
#include "support/run_fixture.hpp"

namespace corvane::testing {

struct ReelServiceCall : RunCall {
    // Its curves and strains are handed to the run directly, but its properties are copied into
    // props once, in the constructor, so a later change to reel.props does not reach the run.
    ReelLifeCall reel;  // reeling material, curves and strains
    std::vector<double> imax_t = std::vector<double>(1000, 0.0), imin_t = std::vector<double>(1000, 0.0);
    std::vector<double> imax_b = std::vector<double>(1000, 0.0), imin_b = std::vector<double>(1000, 0.0);
    std::vector<double> imax_p = std::vector<double>(1000, 0.0), imin_p = std::vector<double>(1000, 0.0);
    std::vector<double> icycles = std::vector<double>(1000, 0.0);
    double residual_max = -1, residual_min = -1;
    std::vector<std::vector<double>> hist = std::vector<std::vector<double>>(22, std::vector<double>(9009, 0.0));
    double a1reel = -1, a2reel = -1, yreel = -1, a1install = -1, a2install = -1, yinstall = -1;
    std::vector<double> dhi = std::vector<double>(3000, 0.0), dli = std::vector<double>(3000, 0.0);
    int nstage_reel = -1, nstage_install = -1, nstage_service = -1;
    int lcodereel[3] = {}, lcodeinstall[3] = {}, lcodeservice[3] = {};
    int steps[9][4] = {};

    ReelServiceCall()
    {
        el(ints, CORVANE_I02_ioption) = 2;
        el(ints, CORVANE_I05_nreels) = 10;
        el(ints, CORVANE_I17_nblock_install) = 1;
        // Copies the reeling entries, base and clad, and skips those in between. Copying the whole
        // range would overwrite entries of the base's setup, such as the flaw size (P63, P64) and
        // the service law that starts at P23. The enumerators count from 1, hence the - 1.
        for (int e = CORVANE_P09_aj1; e <= CORVANE_P115_sigo_reel_clad; ++e)
            if (e == CORVANE_P09_aj1 || e == CORVANE_P10_damax || (e >= CORVANE_P21_Ahigh && e <= CORVANE_P22_exphigh) ||
                (e >= CORVANE_P30_pois_reel && e <= CORVANE_P39_sigo_reel) || e >= CORVANE_P102_aj1_clad)
                props[static_cast<size_t>(e - 1)] = reel.props[static_cast<size_t>(e - 1)];
        // These two lie beyond the range of the loop above, so they are set again here.
        el(props, CORVANE_P285_Reel_mono_yield) = 500.0;
        el(props, CORVANE_P281_Reel_mono_sigo) = 500.0;
        // A strain of 0.00001 times the modulus of 207000 is about 2 MPa, far below the 400 at
        // which the reeling curve starts.
        el(props, CORVANE_P65_efiber) = 0.001;  // elastic reeling
        el(props, CORVANE_P81_smean_factor_install) = 1.0;
        el(props, CORVANE_P82_cyclic_factor_install) = 1.0;
        el(props, CORVANE_P83_CYCLES_factor_install) = 1.0;
        // Installation takes over the service law: P48 reads P23, and so on in step up to P52,
        // which reads the fifth entry. The service entries must already be filled at this point.
        for (int e = CORVANE_P48_dkth_install; e <= CORVANE_P52_exp_high_install; ++e)
            props[static_cast<size_t>(e - 1)] = props[static_cast<size_t>(CORVANE_P23_dkth_service + e - CORVANE_P48_dkth_install - 1)];
        law(CORVANE_P71_dkth_install_outer, 0.0, 1e-11, 1e-8, 3.0, 3.0);
        law(CORVANE_P76_dkth_install_inner, 0.0, 1e-11, 1e-8, 3.0, 3.0);
        law(CORVANE_P116_dkth_install_clad, 0.0, 1e-11, 1e-8, 3.0, 3.0);
        law(CORVANE_P121_dkth_install_outer_clad, 0.0, 1e-11, 1e-8, 3.0, 3.0);
        law(CORVANE_P126_dkth_install_inner_clad, 0.0, 1e-11, 1e-8, 3.0, 3.0);
        // The block has cycles, but its stress arrays stay 0, so its stress range is zero.
        icycles[0] = 1000.0;
    }

    // The run's case, results and history targets on this call's arrays.
    ReelServiceCase run_case()
    {
        // The service curve is this call's own curve_s and curve_p; the reeling, reversed and
        // monotonic curves come from reel, whose members have similar names.
        return {.integers = ints.data(),
                .properties = props.data(),
                .reel_strain_array = reel.strains.data(),
                .npercent = 1,
                .reel_stress = reel.curve_s.data(),
                .reel_plstrain = reel.curve_p.data(),
                .reel_rev_stress = reel.rev_s.data(),
                .reel_rev_plstrain = reel.rev_p.data(),
                .service_stress = curve_s.data(),
                .service_plstrain = curve_p.data(),
                .mono_stress = reel.mono_s.data(),
                .mono_plstrain = reel.mono_p.data(),
                .xpos100 = xpos.data(),
                .membrane100 = membrane.data(),
                .misalign100 = misalign.data(),
                .bend100 = bend.data(),
                .ssmax_tension = tmax.data(),
                .ssmin_tension = tmin.data(),
                .ssmax_pipebend = bmax.data(),
                .ssmin_pipebend = bmin.data(),
                .ssmax_pressure = pmax.data(),
                .ssmin_pressure = pmin.data(),
                .ssmaxinstall_pressure = imax_p.data(),
                .ssmininstall_pressure = imin_p.data(),
                .cycles = cycles.data(),
                .cycles_install = icycles.data(),
                .ssmaxinstall_tension = imax_t.data(),
                .ssmininstall_tension = imin_t.data(),
                .ssmaxinstall_pipebend = imax_b.data(),
                .ssmininstall_pipebend = imin_b.data()};
    }
    ReelServiceResults results()
    {
        return {.residual100 = residual.data(),
                .nperiod = nperiod,
                .lstage = lstage,
                .a1reel = a1reel,
                .a2reel = a2reel,
                .yreel = yreel,
                .a1install = a1install,
                .a2install = a2install,
                .yinstall = yinstall,
                .a1ser = a1ser,
                .a2ser = a2ser,
                .yservi = yservi,
                .life = life,
                .damage_height = dh.data(),
                .damage_length = dl.data(),
                .damage_height_install = dhi.data(),
                .damage_length_install = dli.data(),
                .lstop = lstop,
                .lflag = lflag,
                .lcode = lcode};
    }
    ReelRunTargets targets()
    {
        ReelRunTargets t;
        t.residual_max = &residual_max, t.residual_min = &residual_min;
        // The bound equals the number of vectors in hist, so the two change together.
        for (size_t k = 0; k < 22; ++k) t.histories[k] = hist[k].data();
        // Both tables run in the order reeling, installation, service, so one index p picks the
        // count and the code of the same phase.
        int* const counts[3] = {&nstage_reel, &nstage_install, &nstage_service};
        int* const codes[3] = {lcodereel, lcodeinstall, lcodeservice};
        for (int p = 0; p < 3; ++p) t.stage_counts[p] = counts[p], t.phase_codes[p] = codes[p];
        for (int k = 0; k < 9; ++k) t.steps[k] = steps[k];
        return t;
    }

    void run_reel() { reel_install_service_run(run_case(), results(), targets()); }
    // Size history of a phase: 2 reeling, 3 installation, 4 service.
    double size(int set, int stage, int n, int k) const
    {
        // The phases' size histories sit at 0, 6 and 12 in hist, so set 3 reads hist[6]. Sets 0
        // and 1 also lead to 0, and nothing checks the range: set must lie between 0 and 4.
        const int index[5] = {0, 0, 0, 6, 12};
        return hist[static_cast<size_t>(index[set])][StageHistory::offset(stage, n, k)];
    }
};

}  // namespace corvane::testing
