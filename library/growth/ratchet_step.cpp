/*
 * Advances a crack by one load block: fatigue growth first, then ductile tearing at the block's
 * peak loads. Both growth steps share one path: K from unit-load profiles gives a range and an
 * opening ratio per front point, these give an effective range, and the growth laws turn that into
 * increments. The plastic step differs only in how it forms the effective range. The cycle driver
 * adds the increments to a flaw that carries no tears, computes the tear on that flaw, and
 * rebuilds the full flaw as fatigue size plus the largest tear so far. The state object carries
 * those tear maxima between blocks, so a stage's blocks must run in order, starting with the one
 * that resets it.
 */
#include "growth/ratchet_step.hpp"

#include <algorithm>
#include <cmath>

#include "collapse_j/crack_front.hpp"
#include "collapse_j/j_factors.hpp"
#include "collapse_j/reel_tip.hpp"
#include "growth/integrator.hpp"
#include "growth/services.hpp"

namespace corvane {

// Peak and trough may arrive swapped: (30, 10) and (10, 30) both give dk 20 and R 1/3. If neither
// K is positive the crack is not opened and dk is 0.
void ratchet_range_ratio(double kmax, double kmin, double& dk, double& r)
{
    dk = 0.0;
    if (kmin >= 0.0 && kmax >= kmin) dk = kmax - kmin;
    if (kmax <= 0.0 && kmin <= 0.0) dk = 0.0;
    if (kmax >= 0.0 && kmin > kmax) dk = kmin - kmax;
    if (kmax > 0.0 && kmin < 0.0) dk = kmax - kmin;
    if (kmin > 0.0 && kmax < 0.0) dk = kmin - kmax;

    r = 0.0;
    if (kmax > 0.0) r = kmin / kmax;
    // Must follow the plain ratio: for kmax 10 and kmin 30 that line gives R = 3, and this one
    // replaces it with 1/3.
    if (kmin > 0.0 && kmin > kmax) r = kmax / kmin;
    // A trough in compression below the peak is pinned at -1 whatever its depth: kmax 20 with kmin
    // -10 gives -0.5 above and leaves here as -1, while dk keeps the full 30.
    if (kmin < 0.0 && kmin < kmax) r = -1.0;
}

namespace {

// Radii of the wall and of the clad/base interface, and the area weight of a clad and a base value.
struct Section {
    // The clad lies at the bore. With rm 100, t 20 and tc 3 the radii are ro 110, ri 90 and rc 93,
    // so the clad weighs (8649 - 8100) / 4000 = 0.137 and the base 0.863.
    double ro, ri, rc;
    Section(double rm, double t, double tc) : ro(rm + t / 2.0), ri(rm + t / 2.0 - t), rc(rm + t / 2.0 - t + tc) {}
    double mix(double clad, double base) const
    {
        return ((rc * rc - ri * ri) * clad + (ro * ro - rc * rc) * base) / (ro * ro - ri * ri);
    }
};

// K of point p (1..3) from a dispatcher's four values: an embedded flaw lists point 1 last.
double k_at(const double* k, int nccode, int p) { return nccode == 7 ? k[3 - p] : k[p - 1]; }

// The smaller of the caller's count and the front's own count, so a caller can hold points back
// but cannot ask for more than the crack code has.
int points_of(const RatchetWall& w) { return std::min(w.npoints, crack_front_point_count(w.nccode)); }

// The elastic ranges and crack-opening ratios of the points. Returns false (no growth, a status in
// `out.status`) when the incoming flaw already meets the recharacterisation criterion.
bool elastic_ranges(const RatchetStepArgs& in, const RatchetStepOut& out, double dk[3], double U[3])
{
    const GrowthServices& svc = growth_services();
    const RatchetFlaw& f = in.flaw;
    const RatchetWall& w = f.wall;
    const RatchetLoads& l = in.loads;
    // Cleared before the test, so a refused flaw leaves zero ranges behind.
    for (int k = 0; k < 3; ++k) dk[k] = U[k] = 0.0;
    // The offset has meaning only for an embedded flaw; the other codes pass 0 to the test and the
    // K routines.
    const double yk = w.nccode == 7 ? f.y : 0.0;
    out.status = 0;
    svc.recharacterise_test(w.nccode, f.a, yk, w.t, w.rmean, out.status);
    if (out.status > 0) return false;

    double ones[101];
    std::fill(ones, ones + 101, 1.0);
    const GrowthServices::KFn kfn = k_routine(svc, w.nccode);
    const double* xpos = in.profiles.xpos;
    std::string &word = out.case_word, &variant = out.case_variant;
    int& rs = out.run_status;
    double ku[4] = {}, km[4] = {}, kb[4] = {}, kr[4] = {};
    // The uniform, membrane and bend calls use a unit load, so their K values are factors to be
    // multiplied by the block's stresses below. The residual call takes the actual profile and
    // resultant, so its K is added unscaled.
    kfn(rs, w.nccode, f.a, f.c, yk, w.t, word, variant, w.rmean, 1.0, 0.0, 100, xpos, ones, ku);
    kfn(rs, w.nccode, f.a, f.c, yk, w.t, word, variant, w.rmean, 1.0, 0.0, 100, xpos, in.profiles.membrane, km);
    kfn(rs, w.nccode, f.a, f.c, yk, w.t, word, variant, w.rmean, 0.0, 1.0, 100, xpos, in.profiles.bend, kb);
    kfn(rs, w.nccode, f.a, f.c, yk, w.t, word, variant, w.rmean, l.residual_resultant, 0.0, 100, xpos, l.residual, kr);

    const double pmax = l.pmax, pmin = l.pmin;
    // Flow stress as the mean of yield and ultimate, 450 and 550 giving 500; for clad pipe the two
    // layers' means are weighted by area.
    double sf = (in.base.sy + in.base.su) / 2.0;
    if (w.nclad == 1) sf = Section(w.rmean, w.t, w.ttclad).mix((in.clad.sy + in.clad.su) / 2.0, sf);
    double alpha[3] = {0.0, 0.0, 0.0}, kflow[3] = {0.0, 0.0, 0.0};
    crack_front_flow_k(w.nccode, f.a, f.c, sf, alpha, kflow);

    for (int p = 1; p <= points_of(w); ++p) {
        const double m = k_at(km, w.nccode, p), b = k_at(kb, w.nccode, p);
        double kmax, kmin;
        if (w.nccode == 8) {
            // A through-wall flaw puts tension, end cap, residual resultant and pressure all on
            // the membrane factor; the separate residual K is not used here.
            kmax = (l.tmax + l.ecmax + l.residual_resultant + pmax) * m + l.bmax * b;
            kmin = (l.tmin + l.ecmin + l.residual_resultant + pmin) * m + l.bmin * b;
        } else {
            const double r = k_at(kr, w.nccode, p);
            // The residual K enters peak and trough alike, so it moves R but not the range: 40 and
            // 10 with a residual of 5 become 45 and 15, the range stays 30 and R rises from 0.25
            // to 0.33.
            kmax = l.bmax * b + (l.tmax + l.ecmax) * m + r;
            kmin = l.bmin * b + (l.tmin + l.ecmin) * m + r;
            // Only crack code 4 has the pressure acting on its faces, as a uniform stress, hence
            // the factor from the profile of ones.
            if (w.nccode == 4) {
                kmax += pmax * k_at(ku, w.nccode, p);
                kmin += pmin * k_at(ku, w.nccode, p);
            }
        }
        double r = 0.0;
        ratchet_range_ratio(kmax, kmin, dk[p - 1], r);
        // A cycle without range opens nothing (R would be 1 or undefined there).
        if (dk[p - 1] > 0.0) U[p - 1] = newman_opening_ratio(kmax / kflow[p - 1], alpha[p - 1], r);
    }
    return true;
}

// Growth of each point per cycle from its effective range (clad pipe: the two layers' rates mixed by
// the point's position), then the recharacterisation test on the grown flaw.
void grow_points(const RatchetStepArgs& in, const double dkeff[3], const RatchetStepOut& out)
{
    const GrowthServices& svc = growth_services();
    const RatchetFlaw& f = in.flaw;
    const RatchetWall& w = f.wall;
    double rate[2][3] = {};
    const int nlaws = w.nclad == 1 ? 2 : 1;
    for (int l = 0; l < nlaws; ++l) {
        const GrowthLaw& law = l == 0 ? in.law : in.law_clad;
        // The range at which the two power laws give the same rate, from clow * dk^mlow = chigh *
        // dk^mhigh. With clow / chigh = 400 and exponents 3 and 5 it is 400^(1/2) = 20. The
        // exponents must differ.
        const double dktr = std::pow(law.clow / law.chigh, 1.0 / (law.mhigh - law.mlow));
        for (int p = 0; p < points_of(w); ++p)
            rate[l][p] = growth_rate(dkeff[p], law.dkth, dktr, law.clow, law.chigh, law.mlow, law.mhigh);
    }
    // Base rates stand as the increments of a plain pipe; for clad pipe they are replaced by the
    // mix of both rows.
    double d[3] = {rate[0][0], rate[0][1], rate[0][2]};
    if (w.nclad == 1)
        svc.layer_properties(f.a,
                             f.c,
                             f.y,
                             w.t,
                             w.ttclad,
                             w.nccode,
                             rate[0][0],
                             rate[0][1],
                             rate[0][2],
                             rate[1][0],
                             rate[1][1],
                             rate[1][2],
                             d[0],
                             d[1],
                             d[2]);
    // The layer call is handed all three slots, so points that are not grown are zeroed after it.
    for (int p = points_of(w); p < 3; ++p) d[p] = 0.0;
    out.da1 = d[0];
    out.da2 = d[1];
    out.da3 = d[2];
    // An embedded flaw grows at both depth tips, so the half-height gains their mean and the
    // offset loses the near tip's growth. With a 5, y 8 and growth 0.2 near and 0.1 far, a is 5.15
    // and y 7.8; the far tip sits at 7.8 + 10.3 = 18.1, which is 8 + 10 + 0.1.
    const double ag = w.nccode == 7 ? ((f.a + d[0]) + (f.a + d[2])) / 2.0 : f.a + d[0];
    const double yg = w.nccode == 7 ? f.y - d[0] : 0.0;
    // Tests the grown sizes without storing them; the increments stay written when the status
    // turns positive, and applying them is left to the caller.
    svc.recharacterise_test(w.nccode, ag, yg, w.t, w.rmean, out.status);
}

void write_ranges(const double dkeff[3], const RatchetStepOut& out)
{
    out.dkeff1 = dkeff[0];
    out.dkeff2 = dkeff[1];
    out.dkeff3 = dkeff[2];
}

}  // namespace

// When the incoming flaw is refused, the increments and effective ranges come out as zeros and the
// positive status tells the caller why.
void ratchet_step_elastic(const RatchetStepArgs& in, const RatchetStepOut& out)
{
    out.zero_word = 0;
    out.da1 = out.da2 = out.da3 = 0.0;
    double dk[3], U[3], dkeff[3] = {0.0, 0.0, 0.0};
    if (elastic_ranges(in, out, dk, U)) {
        for (int p = 0; p < 3; ++p) dkeff[p] = U[p] * dk[p];
        grow_points(in, dkeff, out);
    }
    write_ranges(dkeff, out);
}

// Uses load ranges rather than peaks, with a doubled yield stress because a cycle can swing from
// yield in one direction to yield in the other: a yield of 450 allows a range of 900.
void ratchet_step_plastic(const RatchetStepArgs& in, const RatchetStepOut& out)
{
    out.zero_word = 0;
    out.da1 = out.da2 = out.da3 = 0.0;
    double dk[3], U[3], dkeff[3] = {0.0, 0.0, 0.0};
    if (!elastic_ranges(in, out, dk, U)) {
        write_ranges(dkeff, out);
        return;
    }

    // Load-range ratio of the flawed section against twice the yield stress (the routines may move
    // their copies of the flaw and the loads).
    const GrowthServices& svc = growth_services();
    const RatchetFlaw& f = in.flaw;
    const RatchetWall& w = f.wall;
    const RatchetLoads& l = in.loads;
    const int nccode = w.nccode, nclad = w.nclad;
    const double a = f.a, c = f.c, y = f.y, t = w.t, ttclad = w.ttclad, rmean = w.rmean;
    const double endcap_force = l.endcap_force, E = in.base.E, sy = in.base.sy;
    const double E_clad = in.clad.E, sy_clad = in.clad.sy;
    const double *cyclic_stress = in.cyclic_stress, *cyclic_plstrain = in.cyclic_plstrain;
    double dt = l.tmax - l.tmin, db = l.bmax - l.bmin, dp = l.pmax - l.pmin, lr = 0.0;
    double aa = a, yy = y;
    if (nclad == 0)
        svc.limit_load_plain(nccode, aa, c, rmean, t, yy, dp, endcap_force, dt, 0.0, db, 2.0 * sy, lr);
    else
        svc.limit_load_clad(nccode, aa, c, rmean, t, ttclad, yy, dp, endcap_force, dt, 0.0, db, 2.0 * sy,
                            2.0 * sy_clad, lr);
    // Formed again so that the flaw factors below work on the cycle's own ranges, not on values
    // the limit-load call may have left.
    dt = l.tmax - l.tmin, db = l.bmax - l.bmin, dp = l.pmax - l.pmin;

    const Section sec(rmean, t, ttclad);
    if (nccode == 8) {
        // The reference-strain correction takes one yield stress and one modulus, so a clad wall
        // is reduced to area-weighted values first.
        const double sy_w = nclad == 1 ? sec.mix(sy_clad, sy) : sy;
        const double e_w = nclad == 1 ? sec.mix(E_clad, E) : E;
        dkeff[0] = dk[0] * through_wall_range_ratio(U[0], lr, 2.0 * sy_w, e_w, cyclic_stress, cyclic_plstrain);
    } else {
        // Factors start at 1; the surface routines fill only the first two slots.
        double fct[3] = {1.0, 1.0, 1.0};
        double off = y;
        const JFactorLoads ranges{
            .tension = dt, .bending = db, .stress_extra = 0.0, .pressure = dp, .endcap_force = endcap_force};
        const JFactorMaterial cyclic{.E = E,
                                     .E_clad = E_clad,
                                     .sy = 2.0 * sy,
                                     .sy_clad = 2.0 * sy_clad,
                                     .curve_stress = cyclic_stress,
                                     .curve_plstrain = cyclic_plstrain};
        if (nccode == 7) {
            // The embedded routines take the full height 2a and return the factors in the order
            // near tip, far tip, length tip. Passing slot 2 before slot 1 puts them back in this
            // code's point order.
            if (nclad == 0)
                embedded_flaw_j(2.0 * a, c, sec.ro, sec.ri, t, off, ranges, cyclic, lr, fct[0], fct[2], fct[1]);
            else
                embedded_flaw_j_clad(
                    2.0 * a, c, sec.ro, sec.ri, t, ttclad, off, ranges, cyclic, lr, fct[0], fct[2], fct[1]);
        } else if (nclad == 0) {
            surface_flaw_j(nccode, a, c, rmean, t, off, ranges, cyclic, lr, fct[0], fct[1]);
        } else {
            surface_flaw_j_clad(nccode, a, c, rmean, t, ttclad, off, ranges, cyclic, lr, fct[0], fct[1]);
        }
        // The opening ratio goes into the correction itself, so dk is not multiplied by U a second
        // time.
        for (int p = 0; p < points_of(w); ++p) dkeff[p] = dk[p] * plastic_range_ratio(U[p], fct[p]);
    }
    grow_points(in, dkeff, out);
    write_ranges(dkeff, out);
}

// Two flaws are kept side by side: the `fa`, `fc`, `fy` sizes hold fatigue growth alone, while
// `a`, `c`, `y` include the tears. Growth rates are taken from the torn flaw, but the increments
// are added to the fatigue one, so a tear is not counted again in each block.
void ratchet_cycle_check(const RatchetCycleArgs& in, const RatchetCycleOut& out, RatchetCycleState& s)
{
    const GrowthServices& svc = growth_services();
    const RatchetWall& w = in.wall;
    const RatchetLoads& l = in.loads;
    const int nccode = w.nccode;
    s.run_status_copy = out.run_status;
    // A new stage starts without increments or tears; without this reset the previous stage's tear
    // maxima would be added to the new flaw.
    if (in.loop_index == in.first_block) {
        s.inc[0] = s.inc[1] = s.inc[2] = s.dy = 0.0;
        out.tear1 = out.tear2 = out.tear3 = 0.0;
        s.tear_max[0] = s.tear_max[1] = s.tear_max[2] = 0.0;
    }
    out.fa_out = in.fa_in;
    out.fc_out = in.fc_in;
    out.fa2_out = in.fa2_in;
    out.fy_out = in.fy_in;

    // Block 0 is the load block without fatigue growth: it goes straight to the tearing, and the
    // start sizes are not written.
    if (in.block > 0) {
        out.a_start = out.a;
        out.c_start = out.c;
        out.a2_start = out.a;
        out.y_start = out.y;
        int zero_word = 0;
        double dkeff[3];
        const RatchetStepArgs step{.flaw = {.a = out.a_start, .c = out.c_start, .y = out.y_start, .wall = w},
                                   .flawed_section = in.flawed_section,
                                   .loads = l,
                                   .profiles = in.profiles,
                                   .base = in.base,
                                   .clad = in.clad,
                                   .cyclic_stress = in.cyclic_stress,
                                   .cyclic_plstrain = in.cyclic_plstrain,
                                   .law = in.law,
                                   .law_clad = in.law_clad,
                                   .not_read = 0};
        const RatchetStepOut step_out{.case_word = out.case_word,
                                      .case_variant = out.case_variant,
                                      .run_status = s.run_status_copy,
                                      .zero_word = zero_word,
                                      .status = out.status,
                                      .da1 = s.inc[0],
                                      .da2 = s.inc[1],
                                      .da3 = s.inc[2],
                                      .dkeff1 = dkeff[0],
                                      .dkeff2 = dkeff[1],
                                      .dkeff3 = dkeff[2]};
        if (in.nelastic == 0)
            ratchet_step_elastic(step, step_out);
        else
            ratchet_step_plastic(step, step_out);
        // Provisional sizes with fatigue growth only. They stand if the step ends the stage just
        // below; otherwise the tearing part overwrites them.
        out.a = nccode == 7 ? out.a_start + (s.inc[0] + s.inc[2]) / 2.0 : out.a_start + s.inc[0];
        out.c = out.c_start + s.inc[1];
        if (nccode == 7) {
            s.dy = -s.inc[0];
            out.y = out.y_start - s.inc[0];
        }
        // Handed back before the possible return, so the caller sees the word as the growth step
        // left it.
        out.run_status = s.run_status_copy;
        if (out.status > 0) {
            // Whatever positive code the test gave becomes 200. The return leaves the fatigue-only
            // sizes as they came in and the tears at their last values.
            out.status = 200;
            return;
        }
    }

    // The fatigue-only flaw takes the increments; the tear acts on its mean depth.
    out.fa_out += s.inc[0];
    if (nccode < 8) out.fc_out += s.inc[1];
    if (nccode == 7) {
        out.fa2_out += s.inc[2];
        out.fy_out += s.dy;
    }
    const double a_t = nccode == 7 ? (out.fa_out + out.fa2_out) / 2.0 : out.fa_out;
    const double c_t = out.fc_out;
    // Both half-heights leave as the mean, since the tearing works with a single depth.
    out.fa_out = out.fa2_out = a_t;

    // Tearing at the block's peak: the bore's crack faces carry the pressure.
    double resultant = in.membrane_resultant;
    // Working copies, because the pressure is added to them and the caller's profiles must stay as
    // they are for the next block.
    for (int i = 0; i < 101; ++i) {
        s.total[i] = in.total[i];
        s.primary[i] = in.primary[i];
    }
    if (nccode == 4)
        for (int i = 0; i < 100; ++i) {
            s.total[i] += l.pmax;
            s.primary[i] += l.pmax;
        }
    // For a through-wall flaw the pressure goes in through the membrane resultant instead of the
    // profiles.
    if (nccode == 8) resultant += l.pmax;
    double d[3] = {0.0, 0.0, 0.0};
    // Tearing is judged on the monotonic curve and the peak loads, unlike the growth step, which
    // uses the cyclic curve and ranges.
    const TearCase tear_case{.base = tear_layer(in.base.E, in.base.pois, in.base.sy, in.tear),
                             .clad = tear_layer(in.clad.E, in.clad.pois, in.clad.sy, in.tear_clad),
                             .reserved = in.flawed_section,
                             .curve_stress = in.curve_stress,
                             .curve_plstrain = in.curve_plstrain,
                             .Rm = w.rmean,
                             .t = w.t,
                             .tc = w.ttclad,
                             .nccode = nccode};
    const TearLoads loads{.axial = l.tmax,
                          .bending2 = 0.0,
                          .bending = l.bmax,
                          .p = l.pmax,
                          .endcap = l.endcap_force,
                          .resultant = resultant,
                          .xpos = in.profiles.xpos,
                          .total = s.total,
                          .primary = s.primary};
    TearFrame tf{s.run_status_copy, d[0], d[1], d[2], out.case_word, out.case_variant, out.status};
    if (w.nclad == 0)
        svc.tearing_points_plain(tear_case, a_t, c_t, out.fy_out, loads, tf);
    else
        svc.tearing_points_clad(tear_case, a_t, c_t, out.fy_out, loads, tf);
    out.run_status = s.run_status_copy;

    // Tears never close within a stage.
    const int points = crack_front_point_count(nccode);
    // A block that tears less than an earlier one keeps the earlier value: after 0.5, a tear of
    // 0.3 still counts as 0.5.
    for (int p = 0; p < points; ++p) d[p] = std::max(d[p], s.tear_max[p]);
    out.tear1 = d[0];
    if (points >= 2) out.tear2 = d[1];
    if (points >= 3) out.tear3 = d[2];
    // Built from the fatigue-only depth plus the largest tear, not from the previous depth. With a
    // fatigue depth of 5.0 and a tear of 0.5, a block that grows 0.1 and tears 0.3 ends at 5.1 +
    // 0.5 = 5.6.
    out.a = nccode == 7 ? a_t + (out.tear1 + out.tear3) / 2.0 : a_t + out.tear1;
    if (nccode != 8) out.c = c_t + out.tear2;
    if (nccode == 7) out.y = out.fy_out - out.tear1;
    for (int p = 0; p < points; ++p) s.tear_max[p] = d[p];

    // A positive status from the tearing takes precedence, so the geometric test runs only when
    // there is none.
    if (out.status <= 0) {
        int result = 0;
        svc.recharacterise_test(nccode, out.a, out.y, w.t, w.rmean, result);
        // The sum y + a is the embedded flaw's centre. In a wall of 20, y 8 with a 3 gives 11,
        // past mid-wall, hence 32; y 4 with a 3 gives 7, hence 14.
        if (result > 0) out.status = (nccode == 7 && out.y + out.a > w.t / 2.0) ? 32 : 14;
    }
}

}  // namespace corvane
