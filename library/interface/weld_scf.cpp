/*
 * Builds the through-wall membrane and pipe-bend profiles of a welded joint. The setup reads the
 * analysis vectors, settles the wall thicknesses, weld widths and the two concentration factors,
 * then takes a toe profile for the cap and one for the root from a small store keyed by width over
 * thickness. Both are resampled onto the common 100-point grid in static arrays, and a last loop
 * combines them point by point according to the flaw-growth path.
 */
#include "interface/weld_scf.hpp"

#include <algorithm>
#include <cmath>

#include "core/elements.hpp"
#include "core/kept.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "stress_intensity/interp.hpp"
#include "stress_intensity/weld_toe.hpp"

namespace corvane {

namespace {

// Toe profiles resampled at x = i/99 (static working storage).
double cap_m[100], cap_b[100], root_m[100], root_b[100];

// The toe profiles depend on L/t alone and cost a weight-function inversion each; the last two are
// kept, so that the cases of one calculation (same weld) build them once.
struct ToeKey {
    double l_over_t;
    auto fields() const { return std::tie(l_over_t); }
};
struct ToeProfiles {
    double x[101], m[101], b[101];
};
Kept<ToeKey, ToeProfiles, 2> toe_kept("weld_scf toe profiles");

const ToeProfiles& toe_profiles(double l_over_t)
{
    return toe_kept.get({l_over_t}, [&] {
        ToeProfiles t;
        mk_stress_profile(l_over_t, t.x, t.m, t.b);
        return t;
    });
}

// Passes 99 as the last table index, so the first 100 of the 101 stored points are interpolated.
// The four calls in the setup write the same i/99 values to the grid.
void resample_toe(const double* x, const double* s, double* out, double* grid)
{
    int scratch = 0;
    int hint = 0;
    for (int i = 0; i < 100; ++i) {
        const double xi = i / 99.0;
        double v = 0.0;
        table_interp(xi, scratch, hint, 99, x, s, v);
        out[i] = v;
        grid[i] = xi;
    }
}

}  // namespace

void weld_transition_factors(double weldcap, double weldroot, double pipe_od, double t_min, double t_max, double delta,
                             double& fc, double& fr)
{
    // Written as a negated comparison so that NaN also stops here; the test must precede the next
    // one, which divides by t_min.
    if (!(t_min > 0.0))
        stop_message("[STOP.weld_scf_setup]: wall thickness at the weld must be above 0 for the bend SCF");
    if (!(pipe_od / t_min > 1.0))
        stop_message("[STOP.weld_scf_setup]: pipe OD / minimum wall thickness must be above 1 for the bend SCF");
    // The OD ratio above 1 keeps lambda above 0 for the divisions in beta. Example: OD 400, both
    // walls 20, cap width 20 and delta 1 give q = 2, alpha_c = 0.204 and fc = 1 + 6 * 0.816 / 40 =
    // 1.122.
    const double lambda = std::log10(pipe_od / t_min);
    const double beta = 1.5 - 1.0 / lambda + 3.0 / (lambda * lambda);
    const double q = 1.0 + std::pow(t_max / t_min, beta);
    const double root_dt = std::sqrt(pipe_od * t_min);
    const double alpha_c = sp(1.82) * weldcap / root_dt / q;
    const double alpha_r = sp(1.82) * weldroot / root_dt / q;
    fc = 1.0 + 6.0 * delta * std::exp(-alpha_c) / (t_min * q);
    fr = 1.0 + 6.0 * delta * std::exp(-alpha_r) / (t_min * q);
}

void weld_scf_setup(const int* integers, const double* properties, double* grid, double* membrane, double* pipebend)
{
    const int nccode = el(integers, CORVANE_I11_nccode);
    const int n_embedded = el(integers, CORVANE_I32_Nembedded);
    const int n_clad = el(integers, CORVANE_I34_Nclad);
    const int n_bend = el(integers, CORVANE_I64_Nbend);
    const int weld_geometry = el(integers, CORVANE_I67_NWeld_Geometry);
    const int path = el(integers, CORVANE_I68_NFlaw_Growth);

    const double weldcap = el(properties, CORVANE_P44_weldcap);
    const double weldroot = el(properties, CORVANE_P45_weldroot);
    const double scf_od = el(properties, CORVANE_P46_scf_OD);
    const double www = el(properties, CORVANE_P67_www);
    const double pipe_od = el(properties, CORVANE_P69_pipeOD);
    const double ttclad = el(properties, CORVANE_P101_ttclad);
    const double tthick = el(properties, CORVANE_P270_Tthick);
    const double delta = el(properties, CORVANE_P271_delta);
    const double scf_id = el(properties, CORVANE_P272_SCF_ID);

    const double t = n_clad == 1 ? www + ttclad : www;
    const double big_t = n_clad == 1 ? tthick + ttclad : tthick;
    const double t_min = std::min(t, big_t);
    const double t_max = std::max(t, big_t);
    const double tau = t / pipe_od;

    // The geometry choice zeroes only the widths used for the toe profiles; the transition factors
    // further down still take the weld cap and root widths as given.
    double lc = weldcap;
    double lr = weldroot;
    if (weld_geometry == 2) lr = 0.0;
    if (weld_geometry == 3) lc = 0.0;
    if (weld_geometry == 4) lc = lr = 0.0;

    // The toe magnification is tabulated over the weld width per wall thickness.
    if (!(lc / t >= 0.0 && lr / t >= 0.0 && std::isfinite(lc / t) && std::isfinite(lr / t)))
        stop_message(
            "[STOP.weld_scf_setup]: weld cap and root widths over the wall thickness must be finite and "
            "not below 0!",
            stop_detail("cap %g, root %g, wall %g", lc, lr, t));

    // The factors given in the properties hold unless Nbend is not 0, in which case both are
    // replaced by computed ones.
    double fc = scf_od;
    double fr = scf_id;
    if (n_bend != 0) weld_transition_factors(weldcap, weldroot, pipe_od, t_min, t_max, delta, fc, fr);

    // Both references are in use together until the resampling is done, which is why the store has
    // room for two ratios.
    const ToeProfiles& cap = toe_profiles(lc / t);
    const ToeProfiles& root = toe_profiles(lr / t);
    resample_toe(cap.x, cap.m, cap_m, grid);
    resample_toe(root.x, root.m, root_m, grid);
    resample_toe(cap.x, cap.b, cap_b, grid);
    resample_toe(root.x, root.b, root_b, grid);

    // For a path outside 1 to 8 the grid is already written, but both profiles keep the caller's
    // values.
    if (path < 1 || path > 8) return;

    const bool inner = nccode == 4 || (nccode == 7 && n_embedded == 1);
    const double s_mid = (fc + fr) / 2.0 - 1.0;
    const double d_half = (fc - fr) / 2.0;

    for (int i = 0; i < 100; ++i) {
        // p counts from the cap surface and q from the root. For a flaw on the inner side the
        // order is reversed, so i = 0 gives p = 99, q = 0 and x_depth = 1, the root surface.
        const int p = inner ? 99 - i : i;
        const int q = 99 - p;
        const double x_depth = p / 99.0;
        const double mc = cap_m[p], bc = cap_b[p], mr = root_m[q], br = root_b[q];

        // Without toe magnification mc is 1 and bc is 1 - 2x, so m1 is fc at the cap. With fc = 1
        // the pipe-bend value is 1 - 2 tau x: for tau 0.05 it falls from 1 at the outer surface to
        // 0.9 at the inner.
        const double m1 = mc + (fc - 1.0) * bc, b1 = (1.0 - tau) * m1 + tau * bc;
        const double m4 = mc - (fc - 1.0) * bc, b4 = (1.0 - tau) * m4 + tau * bc;
        // The root's bending profile has the opposite sense to the cap's, hence the minus sign on
        // its tau term.
        const double m2 = mr - (fr - 1.0) * br, b2 = (1.0 - tau) * m2 - tau * br;
        const double m3 = mr + (fr - 1.0) * br, b3 = (1.0 - tau) * m3 - tau * br;
        // Adding cap and root counts the plain stress twice, so one unit of membrane and one
        // linear bending profile are taken off.
        const double mj = mc + mr - 1.0;
        const double bj = bc - br - (1.0 - 2.0 * x_depth);

        double sm = 0.0, sb = 0.0;
        switch (path) {
        case 1:
            sm = m1, sb = b1;
            break;
        case 2:
            sm = m2, sb = b2;
            break;
        case 3:
            sm = m3, sb = b3;
            break;
        case 4:
            sm = m4, sb = b4;
            break;
        case 5:
            // The sum of both toes counts the nominal stress twice; 1 and 1 - 2 tau x are its
            // membrane and pipe-bend parts.
            sm = m1 + m3 - 1.0, sb = b1 + b3 - (1.0 - 2.0 * tau * x_depth);
            break;
        case 6:
            sm = std::max(m1, m3), sb = std::max(b1, b3);
            break;
        case 7:
            // With fc 1.3, fr 1.1 and no toe magnification, s_mid is 0.2 and d_half 0.1: path 7
            // gives 1.3 at the cap and 0.9 at the root, path 8 gives 0.7 and 1.1.
            sm = (1.0 + d_half) * mj + s_mid * bj, sb = (1.0 - tau) * sm + tau * bj;
            break;
        default:
            sm = (1.0 - d_half) * mj - s_mid * bj, sb = (1.0 - tau) * sm + tau * bj;
            break;
        }
        membrane[i] = sm;
        pipebend[i] = sb;
    }
}

}  // namespace corvane
