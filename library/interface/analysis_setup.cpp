/*
 * Turns the integer and property arrays and the caller's tables into the curves, profiles and
 * coefficient tables of one analysis. The steps run in a fixed order: base stress/plastic-strain
 * curves, clad composites that replace some of them, weld and tabulated profiles resampled on a
 * common grid, then the J tables for the clamped D/t. The first refused input stops the run with a
 * non-zero error code, leaving whatever earlier steps had already written. Clad curves, weld
 * profiles and the recorded choices live in file-level storage that the next call overwrites, so
 * calls must not overlap.
 */
#include "interface/analysis_setup.hpp"

#include <algorithm>
#include <cstring>

#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "core/stop.hpp"
#include "interface/clad_partition.hpp"
#include "interface/material_builders.hpp"
#include "interface/weld_scf.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/interp.hpp"

namespace corvane {

namespace {

// Length of every curve array here and the largest count accepted for a tabulated profile.
// Resampled profiles fill just the first 100 entries.
constexpr int kArr = 101;

// Clad layer curves (only to form the composites) and the weld profiles of the last set-up.
double clad_service_s[kArr], clad_service_p[kArr];
double clad_reel_s[kArr], clad_reel_p[kArr];
double clad_reel_shift_s[kArr], clad_reel_shift_p[kArr];
double clad_ratchet_s[kArr], clad_ratchet_p[kArr];
double clad_ratchet_shift_s[kArr], clad_ratchet_shift_p[kArr];
// Filled on every set-up that gets past the curves, but read only when the membrane or pipe-bend
// switch is 0.
double weld_membrane[kArr], weld_pipebend[kArr];

// Reset at the start of each set-up, so after an early return it holds default values and not
// those of an earlier run.
SetupChoices choices;

// Raises every stress by the curve's own first stress and keeps the plastic strains. With s[0] =
// 300, stresses 300 and 400 become 600 and 700.
void shift_curve(const double* s, const double* p, double* shifted_s, double* shifted_p)
{
    // Read before the loop, so the offset stays the original first stress even if the output array
    // were the input array.
    const double s0 = s[0];
    for (int i = 0; i < kArr; ++i) {
        shifted_s[i] = s[i] + s0;
        shifted_p[i] = p[i];
    }
}

// Copies all 101 points. Source and target must be separate arrays, because memcpy does not allow
// overlap.
void copy_curve(const double* s, const double* p, double* to_s, double* to_p)
{
    std::memcpy(to_s, s, sizeof(double) * kArr);
    std::memcpy(to_p, p, sizeof(double) * kArr);
}

// One curve build k (1..8): returns the set-up code 2k-1 / 2k of a refused definition, else 0.
int build(int k, int flag, double E, double alpha, double n, double sigo, int m, const double* ts, const double* tp,
          double* rs, double* rp)
{
    int stress_flag = 0;
    int plastic_flag = 0;
    build_material_curve(flag, E, alpha, n, sigo, m, ts, tp, rs, rp, stress_flag, plastic_flag);
    // The stress flag is tested first, so a definition that raises both flags reports the odd
    // code. For k = 3 the codes are 5 (stress) and 6 (plastic strain).
    if (stress_flag != 0) return 2 * k - 1;
    if (plastic_flag != 0) return 2 * k;
    return 0;
}

// Positions of a tabulated profile: count 1..101 and strictly increasing from above -1.
bool positions_ordered(const double* x, int count)
{
    // The count is checked before any element is read, which keeps the loop inside the array.
    if (count < 1 || count > kArr) return false;
    double prev = -1.0;
    for (int i = 0; i < count; ++i) {
        // Written as a negated "greater than" so that a NaN position is refused too, as are
        // repeated positions. Positions 0, 0.5, 0.5 fail at the third entry.
        if (!(x[i] > prev)) return false;
        prev = x[i];
    }
    return true;
}

// Interpolates a table of count points at 100 evenly spaced positions from 0 to 1, and writes both
// the positions and the values. The caller has to validate the table first, as nothing is checked
// here.
void resample_profile(const double* x, const double* s, int count, double* grid, double* profile)
{
    int scratch = 0;
    // Starts at 0 for each profile, so no search position carries over from another table.
    int hint = 0;
    for (int i = 0; i < 100; ++i) {
        // Division by 99.0 puts the first point exactly at 0 and the last (i = 99) exactly at 1.
        // An integer divisor would give 0 for every point but the last.
        const double xi = i / 99.0;
        double v = 0.0;
        table_interp(xi, scratch, hint, count - 1, x, s, v);
        grid[i] = xi;
        profile[i] = v;
    }
}

}  // namespace

// Returns a reference to the shared record, so its contents change with the next set-up. Copy it
// if the values must outlast that.
const SetupChoices& last_setup_choices() { return choices; }

// Error codes 1 to 16 come from the curve builds and 17 to 19 from the profile tables; a completed
// run leaves 0, set by the last build. Although passed as input, the membrane and pipe-bend tables
// are overwritten when their switch is 0, so they must be writable and hold at least 100 values.
void analysis_setup(const SetupInputs& in, const SetupOutputs& out, int& error)
{
    const int* integers = in.integers;
    const double* properties = in.properties;

    // The side selector and the D/t belong to this call alone.
    choices = SetupChoices{};

    const int nreel_mono_curve = el(integers, CORVANE_I08_nreel_mono_curve);
    const int nratchet_mono_curve = el(integers, CORVANE_I10_nratchet_mono_curve);
    const int nclad = el(integers, CORVANE_I34_Nclad);
    // One non-zero curve selector is enough to enable both pre-strain steps. Each step then tests
    // its own selector to decide between its built curve and a copy.
    const bool prestrain =
        el(integers, CORVANE_I71_NPrestrain_on_off) == 1 && (nreel_mono_curve != 0 || nratchet_mono_curve != 0);

    // 1. service curve
    if ((error = build(1,
                       el(integers, CORVANE_I12_Nramos_service),
                       el(properties, CORVANE_P02_elmod),
                       el(properties, CORVANE_P03_beta),
                       el(properties, CORVANE_P04_gamma),
                       el(properties, CORVANE_P05_sigo),
                       el(integers, CORVANE_I13_Npts_tensileservice),
                       in.stress_service,
                       in.plstrain_service,
                       out.service_stress,
                       out.service_plstrain)) != 0)
        return;
    // 2. reel curve and its shifted curve
    if ((error = build(2,
                       el(integers, CORVANE_I15_Nramos_reel),
                       el(properties, CORVANE_P31_E_reel),
                       el(properties, CORVANE_P37_alpha_reel),
                       el(properties, CORVANE_P38_beta_reel),
                       el(properties, CORVANE_P39_sigo_reel),
                       el(integers, CORVANE_I16_Npts_tensilereel),
                       in.stress_reel,
                       in.plstrain_reel,
                       out.reel_stress,
                       out.reel_plstrain)) != 0)
        return;
    // This shifted curve stands unless step 3 replaces it with one formed from the pre-strain
    // curve.
    shift_curve(out.reel_stress, out.reel_plstrain, out.reel_shift_stress, out.reel_shift_plstrain);
    // 3. reel pre-strain curve (without pre-strain: the reel curve itself)
    if (prestrain) {
        // Uses the same modulus as the reel curve. The build runs even when only the ratchet
        // selector is set, so a refused definition still stops the set-up with code 5 or 6.
        if ((error = build(3,
                           el(integers, CORVANE_I25_NRO_Reel_mono),
                           el(properties, CORVANE_P31_E_reel),
                           el(properties, CORVANE_P279_Reel_mono_coefficient),
                           el(properties, CORVANE_P280_Reel_mono_exponent),
                           el(properties, CORVANE_P281_Reel_mono_sigo),
                           el(integers, CORVANE_I27_Npts_monoreel),
                           in.reel_monostress,
                           in.reel_monoplstrain,
                           out.reel_pre_stress,
                           out.reel_pre_plstrain)) != 0)
            return;
        // With a zero selector the curve just built is replaced by the reel curve, and the shifted
        // curve of step 2 remains. Otherwise the built curve is kept and also supplies the shifted
        // curve.
        if (nreel_mono_curve == 0)
            copy_curve(out.reel_stress, out.reel_plstrain, out.reel_pre_stress, out.reel_pre_plstrain);
        else
            shift_curve(out.reel_pre_stress, out.reel_pre_plstrain, out.reel_shift_stress, out.reel_shift_plstrain);
    } else {
        // The copy has to be taken before the clad step, which changes the reel curve in place;
        // taken later, it would hold the composite and not the base metal.
        copy_curve(out.reel_stress, out.reel_plstrain, out.reel_pre_stress, out.reel_pre_plstrain);
    }
    // 4. ratchet curve and its shifted curve
    if ((error = build(4,
                       el(integers, CORVANE_I46_Nramos_ratchet),
                       el(properties, CORVANE_P204_E_ratchet),
                       el(properties, CORVANE_P210_alpha_ratchet),
                       el(properties, CORVANE_P211_beta_ratchet),
                       el(properties, CORVANE_P212_sigo_ratchet),
                       el(integers, CORVANE_I47_Npts_tensile_ratchet),
                       in.stress_ratchet,
                       in.plstrain_ratchet,
                       out.ratchet_stress,
                       out.ratchet_plstrain)) != 0)
        return;
    shift_curve(out.ratchet_stress, out.ratchet_plstrain, out.ratchet_shift_stress, out.ratchet_shift_plstrain);
    // 5. ratchet pre-strain curve
    if (prestrain) {
        if ((error = build(5,
                           el(integers, CORVANE_I26_NRO_Ratchet_mono),
                           el(properties, CORVANE_P204_E_ratchet),
                           el(properties, CORVANE_P282_Ratchet_mono_coefficient),
                           el(properties, CORVANE_P283_Ratchet_mono_exponent),
                           el(properties, CORVANE_P284_Ratchet_mono_sigo),
                           el(integers, CORVANE_I28_Npts_monoratchet),
                           in.ratchet_monostress,
                           in.ratchet_monoplstrain,
                           out.ratchet_pre_stress,
                           out.ratchet_pre_plstrain)) != 0)
            return;
        // Same choice as for the reel: selector 0 falls back to the ratchet curve, any other value
        // also rebuilds the shifted curve from the pre-strain one.
        if (nratchet_mono_curve == 0)
            copy_curve(out.ratchet_stress, out.ratchet_plstrain, out.ratchet_pre_stress, out.ratchet_pre_plstrain);
        else
            shift_curve(
                out.ratchet_pre_stress, out.ratchet_pre_plstrain, out.ratchet_shift_stress, out.ratchet_shift_plstrain);
    } else {
        copy_curve(out.ratchet_stress, out.ratchet_plstrain, out.ratchet_pre_stress, out.ratchet_pre_plstrain);
    }
    // 6.-8. clad layer curves
    if (nclad == 1) {
        // All three clad curves are built before any composite is formed, so a refused clad
        // definition (codes 11 to 16) returns with the base curves still unmixed.
        if ((error = build(6,
                           el(integers, CORVANE_I36_Nramos_service_clad),
                           el(properties, CORVANE_P132_elmod_clad),
                           el(properties, CORVANE_P133_beta_clad),
                           el(properties, CORVANE_P134_gamma_clad),
                           el(properties, CORVANE_P135_sigo_clad),
                           el(integers, CORVANE_I37_Npts_tensileservice_clad),
                           in.stress_service_clad,
                           in.plstrain_service_clad,
                           clad_service_s,
                           clad_service_p)) != 0)
            return;
        if ((error = build(7,
                           el(integers, CORVANE_I39_Nramos_reel_clad),
                           el(properties, CORVANE_P107_E_reel_clad),
                           el(properties, CORVANE_P113_alpha_reel_clad),
                           el(properties, CORVANE_P114_beta_reel_clad),
                           el(properties, CORVANE_P115_sigo_reel_clad),
                           el(integers, CORVANE_I40_Npts_tensilereel_clad),
                           in.stress_reel_clad,
                           in.plstrain_reel_clad,
                           clad_reel_s,
                           clad_reel_p)) != 0)
            return;
        shift_curve(clad_reel_s, clad_reel_p, clad_reel_shift_s, clad_reel_shift_p);
        if ((error = build(8,
                           el(integers, CORVANE_I51_Nramos_ratchet_clad),
                           el(properties, CORVANE_P216_E_ratchet_clad),
                           el(properties, CORVANE_P222_alpha_ratchet_clad),
                           el(properties, CORVANE_P223_beta_ratchet_clad),
                           el(properties, CORVANE_P224_sigo_ratchet_clad),
                           el(integers, CORVANE_I52_Npts_tensile_ratchet_clad),
                           in.stress_ratchet_clad,
                           in.plstrain_ratchet_clad,
                           clad_ratchet_s,
                           clad_ratchet_p)) != 0)
            return;
        shift_curve(clad_ratchet_s, clad_ratchet_p, clad_ratchet_shift_s, clad_ratchet_shift_p);

        // Composite clad/base curves in place of the base curves (pre-strain curves stay base metal).
        const double t = el(properties, CORVANE_P67_www) + el(properties, CORVANE_P101_ttclad);
        // Clad share of the total wall. A base wall of 20 with a clad layer of 5 gives t = 25 and
        // f = 0.2.
        double f = el(properties, CORVANE_P101_ttclad) / t;
        // Radii are measured in wall thicknesses, so they always differ by 1. With t = 25 and an
        // outside diameter of 500, r_o = 10 and r_i = 9.
        const double r_o = (el(properties, CORVANE_P69_pipeOD) / 2.0) / t;
        const double r_i = r_o - 1.0;
        clad_composite_curve(f,
                             r_o,
                             r_i,
                             out.service_stress,
                             out.service_plstrain,
                             el(properties, CORVANE_P02_elmod),
                             clad_service_s,
                             clad_service_p,
                             el(properties, CORVANE_P132_elmod_clad));
        clad_composite_curve(f,
                             r_o,
                             r_i,
                             out.reel_stress,
                             out.reel_plstrain,
                             el(properties, CORVANE_P31_E_reel),
                             clad_reel_s,
                             clad_reel_p,
                             el(properties, CORVANE_P107_E_reel_clad));
        // Formed from two curves that were already shifted, so each metal is offset by its own
        // first stress. Shifting the finished composite would instead offset it by the composite's
        // first stress. The base side may be the shifted pre-strain curve from step 3.
        clad_composite_curve(f,
                             r_o,
                             r_i,
                             out.reel_shift_stress,
                             out.reel_shift_plstrain,
                             el(properties, CORVANE_P31_E_reel),
                             clad_reel_shift_s,
                             clad_reel_shift_p,
                             el(properties, CORVANE_P107_E_reel_clad));
        clad_composite_curve(f,
                             r_o,
                             r_i,
                             out.ratchet_stress,
                             out.ratchet_plstrain,
                             el(properties, CORVANE_P204_E_ratchet),
                             clad_ratchet_s,
                             clad_ratchet_p,
                             el(properties, CORVANE_P216_E_ratchet_clad));
        clad_composite_curve(f,
                             r_o,
                             r_i,
                             out.ratchet_shift_stress,
                             out.ratchet_shift_plstrain,
                             el(properties, CORVANE_P204_E_ratchet),
                             clad_ratchet_shift_s,
                             clad_ratchet_shift_p,
                             el(properties, CORVANE_P216_E_ratchet_clad));
    }

    // Weld profiles of the weld geometry and flaw-growth path.
    weld_scf_setup(integers, properties, out.profile_grid, weld_membrane, weld_pipebend);

    // Membrane and pipe-bend sources: the weld profiles (written into the caller's tables) or the tables.
    int n_membrane = el(integers, CORVANE_I20_Nptsmembrane);
    // Selector 0 takes the weld profile and ignores the caller's count; any other value uses the
    // caller's table, which must then pass the order check.
    if (el(integers, CORVANE_I19_Nmembrane) == 0) {
        n_membrane = 100;
        // Copying into the caller's table lets the resampling below read one source in both cases.
        // The weld grid must be copied before that resampling, which writes to the same grid
        // array.
        std::memcpy(in.xmembrane, out.profile_grid, sizeof(double) * 100);
        std::memcpy(in.smembrane, weld_membrane, sizeof(double) * 100);
    } else if (!positions_ordered(in.xmembrane, n_membrane)) {
        error = 17;
        return;
    }
    int n_pipebend = el(integers, CORVANE_I24_Nptspipebend);
    if (el(integers, CORVANE_I23_Npipebend) == 0) {
        n_pipebend = 100;
        std::memcpy(in.xpipebend, out.profile_grid, sizeof(double) * 100);
        std::memcpy(in.spipebend, weld_pipebend, sizeof(double) * 100);
    } else if (!positions_ordered(in.xpipebend, n_pipebend)) {
        // By now the membrane table may already hold the weld profile, but no profile has been
        // resampled.
        error = 18;
        return;
    }
    // Only the value 1 selects the table; anything else gives a uniform residual stress, and the
    // table is neither checked nor read.
    const bool residual_table = el(integers, CORVANE_I55_NResidual) == 1;
    if (residual_table && !positions_ordered(in.xot, el(integers, CORVANE_I56_NResidual_array))) {
        error = 19;
        return;
    }

    // Profiles on the grid x = i/99.
    resample_profile(in.xmembrane, in.smembrane, n_membrane, out.profile_grid, out.membrane_profile);
    // Writes the same grid array as the membrane call, with identical positions, so one grid
    // serves both profiles.
    resample_profile(in.xpipebend, in.spipebend, n_pipebend, out.profile_grid, out.pipebend_profile);
    if (residual_table) {
        resample_profile(
            in.xot, in.residual, el(integers, CORVANE_I56_NResidual_array), out.residual_grid, out.residual_profile);
    } else {
        // The uniform case uses the same 100 positions as the table case, so both forms have the
        // same layout.
        for (int i = 0; i < 100; ++i) {
            out.residual_grid[i] = i / 99.0;
            out.residual_profile[i] = el(properties, CORVANE_P47_Residual_stress);
        }
    }

    // Coefficient tables of the J solutions for this D/t and side.
    const double t = nclad == 1 ? el(properties, CORVANE_P67_www) + el(properties, CORVANE_P101_ttclad)
                                : el(properties, CORVANE_P67_www);
    // The wall includes the clad layer only when nclad is 1. The ratio is held to 10 through 200:
    // a diameter of 500 on a wall of 25 gives 20, while 1000 on 4 gives 250 and is cut to 200.
    const double d_over_t = std::clamp(el(properties, CORVANE_P69_pipeOD) / t, 10.0, 200.0);
    const int nccode = el(integers, CORVANE_I11_nccode);
    // For this code the set-up ends successfully without preparing J tables, and the recorded
    // choices keep their defaults.
    if (nccode == 8) return;
    if (nccode == 4) choices.side_selector = 2;
    choices.d_over_t = d_over_t;
    // Receives the same selector and clamped ratio that were just recorded, so last_setup_choices
    // describes the tables requested here.
    prepare_j_tables(choices.side_selector, d_over_t);
}

}  // namespace corvane
