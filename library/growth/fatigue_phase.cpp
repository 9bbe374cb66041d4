#include "growth/fatigue_phase.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/profile_cap.hpp"
#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "growth/services.hpp"
#include "growth/stage.hpp"

namespace corvane {

FatigueLaw law_at(const double* prop, CorvanePropertiesElement first, double divisor)
{
    GrowthLaw l = growth_law_at(prop, first);
    l.clow /= divisor;
    l.chigh /= divisor;
    return l;
}

void scale_pairs(int nblock, double smean, double cyclic, const double* max_in, const double* min_in, double* max_out,
                 double* min_out)
{
    for (int i = 0; i < nblock; ++i) {
        const double m = 0.5 * (max_in[i] + min_in[i]), h = 0.5 * (max_in[i] - min_in[i]);
        max_out[i] = smean * m + cyclic * h;
        min_out[i] = smean * m - cyclic * h;
    }
}

void scale_blocks(int nblock, double smean, double cyclic, double cycles_factor, const double* smax_t,
                  const double* smin_t, const double* smax_b, const double* smin_b, const double* ec_at_max,
                  const double* ec_at_min, const double* cycles, PhaseBlocks& out)
{
    scale_pairs(nblock, smean, cyclic, smax_t, smin_t, out.smax_t, out.smin_t);
    scale_pairs(nblock, smean, cyclic, smax_b, smin_b, out.smax_b, out.smin_b);
    scale_pairs(nblock, smean, cyclic, ec_at_max, ec_at_min, out.smax_ec, out.smin_ec);
    for (int i = 0; i < nblock; ++i) out.cycles[i] = cycles_factor * cycles[i];
}

void wall_profiles(double membrane_stress, double pipebend, double hoop, double proof, double e_cap, int nshakedown,
                   int nccode, double p, const double* membrane100, const double* bend100, const double* residual100,
                   const double* curve_s, const double* curve_p, WallProfiles& w)
{
    const ShakedownCap cap{.proof = proof,
                           .modulus = e_cap,
                           .curve_stress = curve_s,
                           .curve_plstrain = curve_p,
                           .neuber = growth_services().curve_stress_at_strain};
    capped_profiles(membrane_stress,
                    pipebend,
                    hoop,
                    p,
                    nccode,
                    nshakedown,
                    cap,
                    membrane100,
                    bend100,
                    residual100,
                    w.primary,
                    w.bend,
                    w.total,
                    w.resid_eff,
                    w.resultant);
    w.primary[100] = w.total[100] = w.bend[100] = w.resid_eff[100] = 0.0;
}

void mirror_profiles(WallProfiles& w)
{
    for (double* a : {w.primary, w.total}) std::reverse(a, a + 100);
}

void add_crack_face_pressure(WallProfiles& w, double p)
{
    for (int i = 0; i < 100; ++i) {
        w.total[i] += p;
        w.primary[i] += p;
    }
    w.resultant += p;
}

void grow_phase_stage(PhaseStage& ps, PhaseStageFrame& f)
{
    const PhaseBlocks& k = *ps.blocks;
    const WallProfiles& w = *ps.profiles;
    f.lstage = 0;
    double a_start = f.acrack;
    for (int i = 0; i < ps.nblock; ++i) f.damage_h[i] = f.damage_l[i] = 0.0;
    double aoc = f.acrack / f.ccrack;
    // The clad layer's values are read by the clad grow step only.
    const GrowthStageArgs in{.p = f.ycrack,
                             .t = f.wall,
                             .ttclad = f.tc,
                             .nyears = ps.nyears,
                             .nccode = f.nccode,
                             .nclad = f.nclad,
                             .rmean = f.rmean,
                             .pois = ps.pois,
                             .elmod = ps.elmod,
                             .curve_stress = ps.curve_s,
                             .curve_plstrain = ps.curve_p,
                             .sigo = ps.sigo,
                             .sy = ps.sy,
                             .kmat = ps.kmat,
                             .jmat = ps.jmat,
                             .pois_clad = ps.pois_clad,
                             .elmod_clad = ps.elmod_clad,
                             .sigo_clad = ps.sigo_clad,
                             .sy_clad = ps.sy_clad,
                             .xkc_clad = ps.kmat_clad,
                             .jmat_clad = ps.jmat_clad,
                             .residual_membrane = ps.resid_uniform,
                             .residual_bending = ps.resid_bending,
                             .smax_tension_blk = k.smax_t,
                             .smin_tension_blk = k.smin_t,
                             .smax_bend_blk = k.smax_b,
                             .smin_bend_blk = k.smin_b,
                             .endcap_force = ps.endcap_force,
                             .residual_profile = ps.residual100,
                             .smax_endcap_blk = k.smax_ec,
                             .smin_endcap_blk = k.smin_ec,
                             .pressure = ps.pressure,
                             .nshakedown = ps.nshakedown,
                             .sworst_tension = ps.sworst_t,
                             .stress_extra = 0.0,
                             .sworst_pipebend = ps.sworst_b,
                             .stress_resultant = w.resultant,
                             .xpos100 = ps.xpos100,
                             .stress_total100 = w.total,
                             .stress_primary100 = w.primary,
                             .membrane_profile100 = ps.membrane100,
                             .factor_profile100 = ps.misalign100,
                             .bend_profile100 = ps.bend100,
                             .nblock = ps.nblock,
                             .cycles_blk = k.cycles,
                             .law = ps.law,
                             .law_clad = ps.clad_law,
                             .phase = ps.phase,
                             .ntransition = f.ntransition,
                             .stage = f.stage};
    GrowthStageFrame out{.aspect_ratio = aoc,
                         .a = a_start,
                         .case_word = f.word,
                         .case_variant = f.variant,
                         .a_stop = f.acrack,
                         .c_stop = f.ccrack,
                         .p_stop = f.ycrack,
                         .scf = ps.scf_od,
                         .nperiod = f.nperiod,
                         .substep = f.substep,
                         .termination = f.lstage,
                         .pct_height = f.damage_h,
                         .pct_length = f.damage_l,
                         .size_history = f.size_history,
                         .offset_history = f.offset_history,
                         .words = f.words};
    if (f.nclad == 0)
        grow_stage_plain(in, out);
    else
        grow_stage_clad(in, out);
}

void history_to_caller_units(SizeHistory& size_history, OffsetHistory& offset_history, int stage, int nccode, int kmax,
                             bool k3_full, double u, double wall, double rmean)
{
    for (int k = 1; k <= kmax; ++k) {
        const bool full =
            k == 2 || (k == 1 && (nccode == 7 || nccode == 8)) || (k == 3 && (nccode == 7 || k3_full));
        const double factor = full ? 2.0 / u : 1.0 / u;
        for (int n = 0; n <= kHistoryLast; ++n) {
            double& v = size_history.at(stage, n, k);
            v *= factor;
            if (nccode == 7) offset_history.at(n, k) /= u;
            if ((k == 1 || k == 3) && v > sp(1e-5)) {
                const double wall_u = wall / u;
                double lim = database_depth_limit(wall_u);
                bool marked = false;
                if (nccode == 8) {
                    lim = database_half_length_limit(rmean) / u;
                } else if (nccode == 7) {
                    double pp = offset_history.at(n, k);
                    const double pmin = database_offset_min(v / 2.0);
                    const double pmax = database_offset_max(v / 2.0, wall_u);
                    if (pp <= pmin) {
                        pp = pmin;
                        marked = true;
                    } else if (pp >= pmax) {
                        pp = pmax;
                    }
                    lim = 2.0 * database_half_height_limit(pp, wall_u);
                }
                if (marked || v > lim) v = sp(0.999) * lim;
            }
        }
    }
}

void stage_life(int* life, int s, int& nperiod)
{
    life[s - 1] = nperiod - 1;
    if (s > 1 && life[s - 1] == life[s - 2] - 1) life[s - 1] = nperiod;
    nperiod = life[s - 1] == 0 ? 1 : life[s - 1];
}

bool stage_damage_written(const int* life, int s)
{
    return (s == 1 && life[0] > 0) || (s > 1 && life[s - 1] - life[s - 2] > 1) || life[s - 1] == 999;
}

}  // namespace corvane
