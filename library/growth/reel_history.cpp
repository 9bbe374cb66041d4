/*
 * Grows a crack-like flaw through reeling cycles by alternating fatigue growth under the reverse
 * bend with stable tearing under the loading bend. Two drivers share the steps of the Cycle class:
 * reel_life_growth advances one reel per call, while reel_phase_growth loops over a whole phase
 * and recharacterises the flaw itself between stages. In a step the growth increments go into the
 * accumulators, the tear is added on top to give the reported flaw, and the crack-front points are
 * then evaluated and recorded. Increments, tear maxima and point values live in file-level work
 * objects, so the reels of a stage must be run in order, beginning with first_reel, which clears
 * the increments and maxima. A positive lstage ends a stage and is how both drivers report a
 * transition.
 */
#include "growth/reel_history.hpp"

#include <algorithm>
#include <cmath>

#include "core/flaw_limits.hpp"
#include "core/numerics.hpp"
#include "core/state.hpp"
#include "growth/integrator.hpp"
#include "growth/reel_step.hpp"
#include "growth/run_common.hpp"
#include "growth/service_run.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

// A layer's J-R curve from its reeling values, the blunting line ending at dai.
JrCurve jr_curve(const ReelLayer& l, double dai)
{
    return {.dai = dai,
            .j1c = l.jmat,
            .aj0 = l.aj0,
            .aj1 = l.aj1,
            .damax = l.damax,
            .npowerlaw = l.npowerlaw,
            .coefJR = l.coefJR,
            .expJR = l.expJR};
}

// The last evaluation of a crack-front point.
struct PointValues {
    double lr = 0, kr = 0, k = 0, kmat = 0, j = 0, jmat = 0;
};

// Working state of one cycle-history routine: what survives from step to step of a stage (and, for
// the reel routine, from reel to reel of a stage).
struct CycleWork {
    double da[3] = {}, dy = 0;  // increments of the last growth step
    // The maxima are taken over the stage: a later, smaller tear does not shrink the reported
    // flaw.
    double tau[3] = {}, tau_prev[3] = {};  // tears of the step and running maxima
    // Survives between calls because the life routine sets it in stage 1 and reads it again in
    // later constant-strain stages.
    int nlast = 0;
    PointValues ev[3];
    double af = 0;  // fatigue flaw of the tearing step
    // Taken before the tearing part averages a1f and a3f and before any tear is added; the phase
    // routine starts a transition from it.
    ReelAccumulators transition_flaw;  // a1f, cf, yg after the last accumulation
    // The zeroed increments matter as much as the tears: the first step of a stage skips growth
    // but may still accumulate, and would otherwise add the last increments of the stage before.
    // The point values, nlast, af and transition_flaw are left as they are.
    void clear_stage()
    {
        for (int p = 0; p < 3; ++p) da[p] = tau[p] = tau_prev[p] = 0.0;
        dy = 0.0;
    }
};

// One call of a cycle-history routine on a stage: the common values and the steps' parts.
class Cycle {
public:
    Cycle(ReelHistoryCase& rc, ReelBending& b, CycleWork& w, int flag, int istage, int ncode, std::string& word,
          std::string& variant, const ReelHistories& h)
        : rc_(rc), b_(b), w_(w), flag_(flag), stage_(istage), code_(ncode), word_(word), variant_(variant), h_(h),
          svc_(growth_services())
    {
        // The constructor reads the wall, the layer properties and the current bending set once,
        // so a Cycle must be built after any change to these. The phase routine builds a new one
        // per stage for that reason, since a transition can change rc.t.
        const double ro = rc.rmean + rc.t / 2.0, ri = ro - rc.t;
        const ReelLayer &bm = rc.base, &cl = rc.clad;
        e_mix_ = bm.E;
        nu_mix_ = bm.pois;
        // Plane-strain modulus: E 200000 with a Poisson's ratio of 0.3 gives 200000/0.91, about
        // 219780.
        eprime_ = bm.E / (1.0 - bm.pois * bm.pois);
        if (rc.nclad == 1) {
            // Clad and base rings weigh the modulus and Poisson's ratio by area; pi cancels in the
            // quotients. eprime_ is then formed from the two mixed values, not mixed itself.
            const double rcl = ri + rc.ttclad, wc = rcl * rcl - ri * ri, wb = ro * ro - rcl * rcl, W = ro * ro - ri * ri;
            e_mix_ = (wc * cl.E + wb * bm.E) / W;
            nu_mix_ = (wc * cl.pois + wb * bm.pois) / W;
            eprime_ = e_mix_ / (1.0 - nu_mix_ * nu_mix_);
        }
        // Blunting length J/(2 Y): a jmat of 100 with a yield of 500 ends the blunting line at
        // 0.1. A zero yield in either layer would divide by zero here, for the clad as well,
        // whatever nclad says.
        dai_ = bm.jmat / (2.0 * bm.yield);
        dai_clad_ = cl.jmat / (2.0 * cl.yield);
        sigma_b_ = b.bend_factor * b.bend_stress;
        // Number of crack-front points tracked: three for code 7, one for code 8 and two for the
        // other codes. Tears beyond this count are not taken over.
        npts_ = ncode == 7 ? 3 : (ncode == 8 ? 1 : 2);
        status_ = g::run_status;
    }

    int npts() const { return npts_; }
    int& status_copy() { return status_; }

    // At the history index 1 the loading side switches to the pre-strained material. Clad pipe has no
    // pre-strained bending values and keeps its curve.
    void prestrain_switch()
    {
        // The switch overwrites the curves and sigo of the caller's case and the loading values of
        // b, so it outlasts this Cycle. All step slots are replaced as well, because later steps
        // reload their loading values from them. The reverse values are not touched.
        if (rc_.nreel_mono_curve <= 0 || rc_.nclad == 1) return;
        std::copy(rc_.mono_s, rc_.mono_s + 101, rc_.curve_s);
        std::copy(rc_.mono_p, rc_.mono_p + 101, rc_.curve_p);
        rc_.base.sigo = rc_.reel_mono_sigo;
        for (int k = 0; k < kReelSteps; ++k) {
            b_.step_bend_factor[k] = b_.step_bend_factor_mono[k];
            b_.step_bend_stress[k] = b_.step_bend_stress_mono[k];
            std::copy(b_.step_profile_mono[k], b_.step_profile_mono[k] + 101, b_.step_profile[k]);
        }
        std::copy(b_.profile_mono, b_.profile_mono + 101, b_.profile);
        b_.bend_factor = b_.bend_factor_mono;
        b_.bend_stress = b_.bend_stress_mono;
        // sigma_b_ was formed in the constructor from the old factor and stress; without this line
        // the tearing step would combine the pre-strained profile with the old bending stress.
        sigma_b_ = b_.bend_factor * b_.bend_stress;
    }

    // History mode: the reverse-bend values of step k before its growth step.
    void step_values_growth(int k, double& eps)
    {
        // In constant-strain mode the current set already holds for all steps, and the step arrays
        // are not read.
        if (rc_.nhistory == 0) return;
        const int j = k - 1;
        b_.bend_factor = b_.step_bend_factor[j];
        b_.bend_factor_rev = b_.step_bend_factor_rev[j];
        eps = reel_step_strain(rc_.reel_strain_array, k);
        b_.bend_stress_rev = b_.step_bend_stress_rev[j];
        std::copy(b_.step_profile_rev[j], b_.step_profile_rev[j] + 100, b_.profile_rev);
    }
    // History mode: the loading-bend values of step k before its tearing step.
    void step_values_tearing(int k)
    {
        if (rc_.nhistory == 0) return;
        const int j = k - 1;
        b_.bend_factor = b_.step_bend_factor[j];
        b_.bend_factor_rev = b_.step_bend_factor_rev[j];
        // The loading stress goes straight into sigma_b_; b_.bend_stress itself is not reloaded,
        // so later code has to use sigma_b_ for the step's bending stress.
        sigma_b_ = b_.bend_factor * b_.step_bend_stress[j];
        std::copy(b_.step_profile[j], b_.step_profile[j] + 100, b_.profile);
    }

    // Growth part: the reeling cycle step on the reported flaw. Returns the ligament before growth.
    double growth_step(int reel, int istep, double eps, ReelFlaw& flaw, int& lstage, int* stage_repeat)
    {
        // Read before the step because flaw is also its output. Both drivers store the returned
        // ligament in acc.yg, and accumulate then adds dy for code 7, so the ligament continues
        // from the reported flaw while the depths continue from the accumulators.
        const double y_before = flaw.y;
        const ReelStepCase step{.ioption = rc_.ioption,
                                .flag = flag_,
                                .reel = reel,
                                .istep = istep,
                                .nccode = code_,
                                .a = flaw.a,
                                .c = flaw.c,
                                .a_again = flaw.a,
                                .y = flaw.y,
                                .eps = eps,
                                .rev_stress = rc_.rev_s,
                                .rev_plstrain = rc_.rev_p,
                                .rmean = rc_.rmean,
                                .t = rc_.t,
                                .ttclad = rc_.ttclad,
                                .bend_stress_rev = b_.bend_stress_rev,
                                .xpos100 = rc_.xpos100,
                                .profile_rev = b_.profile_rev,
                                .bend_factor_rev = b_.bend_factor_rev};
        const ReelStepResults out{.da1 = w_.da[0],
                                  .da2 = w_.da[1],
                                  .da3 = w_.da[2],
                                  .dy = w_.dy,
                                  .case_word = word_,
                                  .case_variant = variant_,
                                  .a_after = flaw.a,
                                  .c_after = flaw.c,
                                  .y_after = flaw.y,
                                  .status = lstage};
        if (rc_.nclad == 1)
            reel_cycle_step_clad(step, status_, rc_.base, rc_.clad, out);
        else
            reel_cycle_step(step, status_, rc_.base, out);
        g::run_status = status_;
        // stage_ counts from 1, so index stage_ is the next stage: its repeat mark is cleared
        // while this one grows. The bound keeps the write inside the four entries.
        if (stage_ + 1 <= 4) stage_repeat[stage_] = 0;
        // The grown flaw has broken through its ligament; this code replaces whatever the step
        // returned.
        if (code_ == 7 && flaw.y < 0.0) lstage = 200;
        return y_before;
    }

    // Accumulation of the increments, then the tearing part: the stable tear of the step under the
    // loading bend, the running maxima and the reported flaw. A status of the tearing step replaces
    // lstage only when it is positive, so a growth step's transition code stands.
    void accumulate_and_tear(ReelAccumulators& acc, ReelFlaw& flaw, int& lstage)
    {
        accumulate(acc);
        tear(acc, flaw, lstage);
    }

    // Accumulation of the increments of the last growth step (the transition flaw of the step).
    void accumulate(ReelAccumulators& acc)
    {
        acc.a1f += w_.da[0];
        // Code 8 has no length to grow, and its cf stays at the starting value; the other codes
        // outside this list also leave cf alone.
        if (code_ == 3 || code_ == 4 || code_ == 7) acc.cf += w_.da[1];
        if (code_ == 7) {
            acc.a3f += w_.da[2];
            acc.yg += w_.dy;
        }
        w_.transition_flaw = acc;
    }

    // The tearing part on the accumulators.
    void tear(ReelAccumulators& acc, ReelFlaw& flaw, int& lstage)
    {
        // An embedded flaw carries one half-height, so its two tips are averaged and both
        // accumulators reset to the mean: 2.0 and 2.2 become 2.1 and 2.1. The next increments then
        // start from equal tips.
        w_.af = code_ == 7 ? (acc.a1f + acc.a3f) / 2.0 : acc.a1f;
        acc.a1f = acc.a3f = w_.af;

        double t1 = 0, t2 = 0, t3 = 0;
        int ts = 0;
        const TearCase tear_case{
            .base = tear_layer(rc_.base.E, rc_.base.pois, rc_.base.yield, jr_curve(rc_.base, dai_)),
            .clad = tear_layer(rc_.clad.E, rc_.clad.pois, rc_.clad.yield, jr_curve(rc_.clad, dai_clad_)),
            .reserved = flag_,
            .curve_stress = rc_.curve_s,
            .curve_plstrain = rc_.curve_p,
            .Rm = rc_.rmean,
            .t = rc_.t,
            .tc = rc_.ttclad,
            .nccode = code_};
        TearFrame tf{status_, t1, t2, t3, word_, variant_, ts};
        if (rc_.nclad == 1)
            svc_.tearing_step_clad(tear_case, w_.af, acc.cf, acc.yg, sigma_b_, rc_.xpos100, b_.profile, tf);
        else
            svc_.tearing_step_plain(tear_case, w_.af, acc.cf, acc.yg, sigma_b_, rc_.xpos100, b_.profile, tf);
        if (ts > 0) lstage = ts;
        g::run_status = status_;

        const double tears[3] = {t1, t2, t3};
        // A tear of 0.10 after a running maximum of 0.15 leaves 0.15. Tears are not added to the
        // accumulators, so the reported flaw is the fatigue flaw plus the largest tear so far, not
        // plus the sum of the tears.
        for (int p = 0; p < npts_; ++p) w_.tau[p] = std::max(tears[p], w_.tau_prev[p]);
        if (code_ == 7) {
            // Each tip's tear adds half its length to the half-height, and point 1 also eats into
            // the ligament. With af 2, tears 0.2 and 0.1 at points 1 and 3, and yg 3, the flaw
            // becomes a = 2.15 and y = 2.8.
            flaw.a = w_.af + (w_.tau[0] + w_.tau[2]) / 2.0;
            flaw.c = acc.cf + w_.tau[1];
            flaw.y = acc.yg - w_.tau[0];
        } else if (code_ == 8) {
            flaw.a = w_.af + w_.tau[0];
        } else {
            flaw.a = w_.af + w_.tau[0];
            flaw.c = acc.cf + w_.tau[1];
        }
        for (int p = 0; p < 3; ++p) w_.tau_prev[p] = w_.tau[p];
    }

    // The flaw-size limit clamp of a flaw (a, y); true when it set a flag or lowered a.
    bool clamp(double& a, double& y) const
    {
        double limit = code_ == 8 ? database_half_length_limit(rc_.rmean) : database_depth_limit(rc_.t);
        bool flagged = false;
        if (code_ == 7) {
            // For code 7 the ligament is bounded first, with the incoming a, because the
            // half-height limit is then taken at the bounded y. Swapping the two would test a
            // against a limit for a position the flaw does not keep.
            const double ymin = database_offset_min(a), ymax = database_offset_max(a, rc_.t);
            if (y <= ymin) {
                y = ymin;
                flagged = true;
            } else if (y >= ymax) {
                y = ymax;
                flagged = true;
            }
            limit = database_half_height_limit(y, rc_.t);
        }
        if (flagged || a > limit) {
            // Placed just inside the limit: for a limit of 10, an a of 10.5 becomes 9.99. When the
            // ligament was moved, a is set this way whatever its size was.
            a = sp(0.999) * limit;
            return true;
        }
        return false;
    }

    // Point evaluation of crack-front point p on the flaw of the accumulators and tear maxima.
    // reset_ligament: the phase routine's reset of a non-positive point-1 ligament.
    void evaluate_point(int p, const ReelAccumulators& acc, int slot, bool reset_ligament)
    {
        // Starts from the fatigue flaw and adds just the tear belonging to point p, so the points
        // are evaluated on different flaws, none of which need equal the reported one. For code 7
        // a tip tear counts half towards a, as in the reported flaw.
        double a = w_.af, c = acc.cf, y = acc.yg;
        if (p == 1) {
            a = w_.af + (code_ == 7 ? w_.tau[0] / 2.0 : w_.tau[0]);
            if (code_ == 7) y = acc.yg - w_.tau[0];
        } else if (p == 2) {
            c = acc.cf + w_.tau[1];
        } else {
            a = w_.af + w_.tau[2] / 2.0;
        }
        if (reset_ligament && p == 1 && code_ == 7 && y <= 0.0)
            y = std::min(sp(0.05) * a / sp(0.95), (sp(0.95) * rc_.t - sp(1.95) * a) / sp(0.95));
        clamp(a, y);
        evaluate_at(p, a, c, y);
        // Slot 0 means that no FAD curve is wanted, as for points inside a stage.
        if (slot > 0) fad_curve(p, a, c, y, slot);
    }

    // Step 4 of the point evaluation: J-R resistance, J, K and Lr of point p for the flaw (a, c, y).
    void evaluate_at(int p, double a, double c, double y)
    {
        const ReelLayer &bm = rc_.base, &cl = rc_.clad;
        const FrontJrCase jr_case{.nccode = code_,
                                  .nclad = rc_.nclad,
                                  .a = a,
                                  .c = c,
                                  .ligament = y,
                                  .t = rc_.t,
                                  .tc = rc_.ttclad,
                                  .Ep_w = eprime_,
                                  .nu = bm.pois,
                                  .E = bm.E,
                                  .base = jr_curve(bm, dai_),
                                  .clad = jr_curve(cl, dai_clad_)};
        FrontToughness tough;
        // Uses the tears left by the tearing part, so tear has to run before a point is evaluated.
        svc_.front_point_jr(p, jr_case, w_.tau, tough);
        const double kmat = tough.kmat, *km = tough.kmat_p, *jm = tough.jmat_p;
        PointValues& v = w_.ev[p - 1];
        // Clad pipe takes the toughness of the point itself; plain pipe uses the single value for
        // the whole front. jmat is read per point in both cases.
        v.kmat = rc_.nclad == 1 ? km[p - 1] : kmat;
        v.jmat = jm[p - 1];
        double j[3] = {}, k[3] = {}, lr = 0;
        const JEstimateArgs args{.acrack = a,
                                 .ccrack = c,
                                 .yyyshift = y,
                                 .wall = rc_.t,
                                 .ttclad = rc_.ttclad,
                                 .rmean = rc_.rmean,
                                 .tension = 0.0,
                                 .stress_extra = 0.0,
                                 .bending = sigma_b_,
                                 .pressure = 0.0,
                                 .endcap_force = 1.0,
                                 .stress_resultant = 0.0,
                                 .xpos100 = rc_.xpos100,
                                 .stress_total100 = b_.profile,
                                 .stress_primary100 = b_.profile,
                                 .pois = bm.pois,
                                 .elmod = bm.E,
                                 .pois_clad = cl.pois,
                                 .elmod_clad = cl.E,
                                 .curve_stress = rc_.curve_s,
                                 .curve_plstrain = rc_.curve_p,
                                 .sy = bm.yield,
                                 .sy_clad = cl.yield,
                                 .flag = flag_,
                                 .nccode = code_,
                                 .error_word = 0};
        JEstimateFrame out{status_, word_, variant_, j[0], j[1], j[2]};
        if (rc_.nclad == 1)
            svc_.j_estimate_clad(args, out);
        else
            svc_.j_estimate(args, out);
        double as = a, ys = y;
        const SifCase sif_case{.nccode = code_,
                               .nclad = rc_.nclad,
                               .c = c,
                               .t = rc_.t,
                               .tc = rc_.ttclad,
                               .Rm = rc_.rmean,
                               .p = 0.0,
                               .endcap = 1.0,
                               .axial = 0.0,
                               .bending = sigma_b_,
                               .sy = bm.yield,
                               .sy_clad = cl.yield,
                               .resultant = 0.0,
                               .xpos = rc_.xpos100,
                               .profile = b_.profile};
        svc_.sif_by_crack_code(sif_case, status_, as, ys, word_, variant_, k, lr);
        // The calls have room for all three points, but just the entry of p is kept, since a, c
        // and y were set up for that point.
        v.j = j[p - 1];
        v.k = k[p - 1];
        v.lr = lr;
        // A zero toughness gives kr = 0 instead of a division by zero, so kr = 0 in the history
        // does not by itself mean an unloaded crack.
        v.kr = v.kmat != 0.0 ? v.k / v.kmat : 0.0;
    }

    // The FAD curve of point p in the slot; a slot-1 curve is copied into slot 2.
    void fad_curve(int p, double a, double c, double y, int slot)
    {
        static const double zeros[101] = {};
        const ReelLayer &bm = rc_.base, &cl = rc_.clad;
        double as = a, ys = y;
        FadCurves &kr = *h_.kr_curve, &lr = *h_.lr_curve;
        const AssessCase in{.c = c,
                            .t = rc_.t,
                            .Rm = rc_.rmean,
                            .tc = rc_.ttclad,
                            .sigma_m = 0.0,
                            .sigma_b = sigma_b_,
                            .p = 0.0,
                            .endcap = 1.0,
                            .curve_stress = rc_.curve_s,
                            .curve_plstrain = rc_.curve_p,
                            .E = bm.E,
                            .E_w = e_mix_,
                            .nu = bm.pois,
                            .nccode = code_,
                            .nshakedown = 1,
                            .nclad = rc_.nclad,
                            .xpos = rc_.xpos100,
                            .membrane = rc_.membrane100,
                            .bending = rc_.bend100,
                            .residual = zeros,
                            .sy = bm.yield,
                            .sy_clad = cl.yield,
                            .E_clad = cl.E,
                            .nu_clad = cl.pois,
                            .nu_w = nu_mix_};
        svc_.assessment_point_reel(status_, as, ys, in, p, word_, variant_, {kr.data(), lr.data(), slot, stage_});
        // Slot 1 holds the curve at the start of a stage and slot 2 the one at its end. The copy
        // gives a stage that ends on its first point a valid end curve; a later slot-2 evaluation
        // replaces it.
        if (slot != 1) return;
        for (int i = 1; i <= kFadCurvePoints; ++i) {
            kr.at(2, stage_, p, i) = kr.at(1, stage_, p, i);
            lr.at(2, stage_, p, i) = lr.at(1, stage_, p, i);
        }
    }

    // The evaluation blocks after the tearing part of a step with history index n. life: the reel
    // routine's bookkeeping of the stage's last point.
    void blocks(int n, int nfirst, int nlast, int lstage, const ReelAccumulators& acc, int* stage_repeat, bool life,
                bool reset_ligament)
    {
        int* first_point = h_.first_point;
        int* last_point = h_.last_point;
        const int s = stage_;
        auto all = [&](int slot) {
            for (int p = 1; p <= npts_; ++p) evaluate_point(p, acc, slot, reset_ligament);
        };
        if (lstage > 0 && n == nfirst) {
            if (life) last_point[s - 1] = n;
            for (int p = 1; p <= npts_; ++p) evaluate_point(p, acc, 1, false);
        }
        if (lstage == 0 && n == nfirst) all(1);
        if (lstage == 0 && nfirst < n && n < nlast) all(0);
        if (lstage > 0 && n > nfirst) {
            // A stage marked as ended by its growth step has its first point moved on by one when
            // it closes here.
            if (stage_repeat[s - 1] == 1) first_point[s - 1] += 1;
            if (life) last_point[s - 1] = n;
            all(2);
        }
        if (lstage == 0 && n == nlast) {
            if (life) {
                last_point[s - 1] = n;
                if (stage_repeat[s - 1] == 1) first_point[s - 1] += 1;
            }
            all(2);
        }
    }

    // History record at index n from the reported flaw and the last evaluation of each point.
    void record(int n, const ReelFlaw& flaw)
    {
        const double f = g::length_unit_factor;
        const int s = stage_;
        SizeHistory& size = *h_.size;
        // Codes 7 and 8 hold a half size in a and are reported in full: a = 2.5 gives 5 at a unit
        // factor of 1. Dividing by the factor returns working lengths to the user's unit.
        size.at(s, n, 1) = (code_ == 7 || code_ == 8) ? 2.0 * flaw.a / f : flaw.a / f;
        size.at(s, n, 2) = 2.0 * flaw.c / f;
        if (code_ == 7) {
            size.at(s, n, 3) = 2.0 * flaw.a / f;
            for (int k = 1; k <= 3; ++k) h_.offset->at(n, k) = flaw.y / f;
        }
        // All three points are written, also for codes that track fewer; the untracked ones carry
        // whatever their last evaluation left.
        for (int p = 1; p <= 3; ++p) {
            const PointValues& v = w_.ev[p - 1];
            h_.lr->at(s, n, p) = v.lr;
            h_.kr->at(s, n, p) = v.kr;
            h_.k->at(s, n, p) = v.k;
            h_.kmat->at(s, n, p) = v.kmat;
            h_.j->at(s, n, p) = v.j;
            h_.jmat->at(s, n, p) = v.jmat;
        }
    }

    // Slot-2 curves of a flaw that a growth step ended, each on the flaw held within the limits.
    void growth_end_curves(const ReelFlaw& flaw)
    {
        for (int p = 1; p <= npts_; ++p) {
            // Fresh copies per point keep the reported flaw as it grew, unlike the life routine,
            // which writes a clamped size back.
            double a = flaw.a, y = flaw.y;
            clamp(a, y);
            fad_curve(p, a, flaw.c, y, 2);
        }
    }

    // The end test of a reel or phase: 14 (32 for an embedded flaw beyond mid-wall) when the flaw
    // meets a transition rule.
    void end_test(const ReelFlaw& flaw, int& lstage) const
    {
        int st = 0;
        svc_.recharacterise_test(code_, flaw.a, flaw.y, rc_.t, rc_.rmean, st);
        // For t 20 and a 4, a ligament of 7 puts the centre at 11, beyond mid-wall at 10, and
        // gives 32; a ligament of 5 puts it at 9 and gives 14. With no rule met lstage is left
        // alone.
        if (st > 0) lstage = (code_ == 7 && flaw.y + flaw.a > rc_.t / 2.0) ? 32 : 14;
    }

private:
    ReelHistoryCase& rc_;
    ReelBending& b_;
    CycleWork& w_;
    int flag_, stage_, code_;
    std::string &word_, &variant_;
    const ReelHistories& h_;
    const GrowthServices& svc_;
    double e_mix_ = 0, nu_mix_ = 0, eprime_ = 0, dai_ = 0, dai_clad_ = 0, sigma_b_ = 0;
    int npts_ = 0, status_ = 0;
};

CycleWork g_life_work;
CycleWork g_phase_work;

}  // namespace

// Runs the steps of one reel and returns whether this call ran a growth step. On a transition it
// returns early with lstage set and istep left at that step, from which history mode resumes; a
// reel finished without one goes through the end test. hist_point carries the history index across
// calls and is raised before use, so it must start at -1 for the first record to be at 0.
bool reel_life_growth(ReelHistoryCase& rc, ReelBending& b, int& hist_point, const ReelOfStage& at,
                      ReelAccumulators& acc, const ReelProgress& progress, const ReelHistories& h, int* stage_repeat)
{
    const int istage = at.istage, first_reel = at.first_reel, last_reel = at.last_reel, reel = at.reel;
    const int steps_per_reel = at.steps_per_reel, ncode = at.ncode;
    ReelFlaw &flaw_in = progress.flaw_in, &flaw = progress.flaw;
    double& eps = progress.eps;
    int &istep = progress.istep, &lstage = progress.lstage;
    CycleWork& w = g_life_work;
    Cycle cy(rc, b, w, 1, istage, ncode, progress.case_word, progress.case_variant, h);
    if (reel == first_reel) {
        cy.status_copy() = 0;
        w.clear_stage();
    }
    const int first_step = rc.nhistory == 0 ? 1 : istep;
    bool grew = false;

    // Stage bounds in history indices.
    const int s = istage;
    // Constant strain has two history indices per reel: reels 1 to 3 give F = 1 and G = 6, so the
    // stage runs from index 0 to 5. History mode counts its strain steps instead.
    const int F = rc.nhistory == 0 ? 2 * first_reel - 1 : first_step;
    const int G = rc.nhistory == 0 ? 2 * last_reel : steps_per_reel;
    int nfirst = (s == 3 && stage_repeat[1] == 1) ? F + 2 : F - 1;
    h.first_point[s - 1] = nfirst;
    if (s == 1 || rc.nhistory != 0) w.nlast = G - 1;
    // Later constant-strain stages can start on either half of a reel. With first_reel 3, F is 5:
    // a next index of 4 is even and gives nfirst 4, while 5 gives 5. first_point keeps the value
    // stored above.
    if (rc.nhistory == 0 && s > 1) nfirst = (hist_point + 1) % 2 == 0 ? F - 1 : F;

    for (istep = first_step; istep <= steps_per_reel; ++istep) {
        const int n = ++hist_point;
        if (n == 1) cy.prestrain_switch();
        if (rc.nhistory != 0) h.last_point[s - 1] = std::min(n, kHistoryLast);
        if (n == 0)
            for (int k = 0; k < 4; ++k) stage_repeat[k] = 0;

        // The opening step of a stage has no growth, only the tearing part on the flaw it starts
        // from; the increments were cleared above, so accumulating adds nothing.
        if (!(istep == first_step && reel == first_reel)) {
            cy.step_values_growth(istep, eps);
            flaw_in = flaw;
            grew = true;
            acc.yg = cy.growth_step(reel, istep, eps, flaw, lstage, stage_repeat);
            if (lstage > 0) {
                // Growth-step end: the grown flaw held within the flaw-size limits, its curves, and return.
                h.last_point[s - 1] = std::min((s >= 2 && n == F - 1) ? n : n - 1, kHistoryLast);
                stage_repeat[s - 1] = 1;
                for (int p = 1; p <= cy.npts(); ++p) {
                    double a = flaw.a, y = flaw.y;
                    if (cy.clamp(a, y) || a < flaw.a) {
                        // Written back so that the caller and the points still to come start from
                        // the held size; the point is then evaluated again and the record at n
                        // rewritten to match.
                        flaw.a = a;
                        cy.evaluate_at(p, a, flaw.c, y);
                        if (n <= kHistoryLast) cy.record(n, flaw);
                    }
                    cy.fad_curve(p, a, flaw.c, y, 2);
                }
                return true;
            }
        }
        cy.step_values_tearing(istep);
        cy.accumulate_and_tear(acc, flaw, lstage);
        // Tearing can use up the ligament of an embedded flaw even when growth did not; a code
        // already set takes precedence.
        if (lstage == 0 && ncode == 7 && flaw.y < 0.0) lstage = 200;
        // A stage restarted one step back and run to the last reel goes one step past the history
        // arrays: that step is run but not recorded.
        if (n <= kHistoryLast) {
            cy.blocks(n, nfirst, w.nlast, lstage, acc, stage_repeat, true, false);
            cy.record(n, flaw);
        }
        if (lstage > 0) return grew;
    }
    cy.end_test(flaw, lstage);
    return grew;
}

}  // namespace corvane

namespace corvane {

// Runs stages until the steps are used up, the work limit is reached or a transition may not be
// followed. A transition restarts the same step as a new stage with the recharacterised flaw.
// Returns false just for elastic reeling, where the flaw stays as given; lstage tells how the last
// stage ended.
bool reel_phase_growth(ReelHistoryCase& rc, ReelBending& b, const ReelPhaseCase& pc, int& ncode,
                       const ReelProgress& progress, const ReelPhaseStages& stages, const ReelHistories& h,
                       int* stage_repeat)
{
    const int nsteps = pc.nsteps, nccode = pc.nccode, nembedded = pc.nembedded, nfad = pc.nfad;
    const double wall_in = pc.wall_in;
    ReelFlaw &flaw_in = progress.flaw_in, &flaw = progress.flaw;
    double& eps = progress.eps;
    std::string &case_word = progress.case_word, &case_variant = progress.case_variant;
    int &istep = progress.istep, &lstage = progress.lstage;
    int &lphase = stages.lphase, &ntransition = stages.ntransition, &istage = stages.istage;
    int& code_at_start = stages.code_at_start;
    int *stage_code = stages.stage_code, *stage_flag = stages.stage_flag;
    const GrowthServices& svc = growth_services();
    CycleWork& w = g_phase_work;
    int status = g::run_status;
    auto next_stage_number = [&] {
        ++istage;
        // A phase that began with code 7 is allowed one transition in this mode: clearing
        // ntransition at stage 2 makes the next transition end the phase.
        if (ntransition == 2 && istage == 2 && code_at_start == 7) ntransition = 0;
    };
    if (sp(0.05) * rc.base.yield / rc.base.E > eps) {
        // Elastic reeling: nothing grows.
        flaw = flaw_in;
        istep = nsteps + 1;
        next_stage_number();
        return false;
    }
    lphase = 0;
    flaw = flaw_in;
    int first_step = 1;
    code_at_start = ncode;
    bool restart = false;
    ReelAccumulators acc;
    for (;;) {
        // Stage start.
        flaw_in = flaw;
        // The accumulators restart from the flaw of this stage, so tears from the stage before are
        // not carried in unless they are part of that flaw.
        acc = ReelAccumulators{flaw.a, flaw.c, flaw.a, flaw.y};
        next_stage_number();
        lstage = 0;
        w.clear_stage();
        const int s = istage;
        Cycle cy(rc, b, w, 0, s, ncode, case_word, case_variant, h);
        // Replaces the copy of the global status taken by the constructor with the one carried
        // over from the stage before.
        cy.status_copy() = status;
        bool left = false;
        StageWorkLimit work;
        for (istep = first_step; istep <= nsteps; ++istep) {
            if (!work.charge_reel_half_cycle()) {
                // More half-cycles than the work limit covers: the phase ends on the flaw reached.
                lstage = kWorkLimitCode;
                stage_code[s - 1] = ncode;
                stage_flag[s - 1] = lstage;
                lphase = lstage;
                return true;
            }
            const int n = istep - 1;
            // Strain steps are reused in turn: with 4 of them, istep 6 gives k = (5 mod 4) + 1 =
            // 2. The lower bound of 1 avoids a remainder by zero.
            const int k = rc.nhistory != 0 ? (istep - 1) % std::max(rc.nstrain_steps, 1) + 1 : istep;
            if (n == 1) cy.prestrain_switch();
            h.first_point[s - 1] = (s > 1 && h.last_point[s - 2] > 0) ? h.last_point[s - 2] : 0;
            h.last_point[s - 1] = n;
            const int nfirst = h.first_point[s - 1], nlast = nsteps - 1;
            if (n == 0)
                for (int j = 0; j < 4; ++j) stage_repeat[j] = 0;
            // After a transition this step's growth has already been spent in the stage before, so
            // the new stage starts with its tearing part alone.
            if (restart) {
                restart = false;
            } else {
                if (istep != first_step) {
                    stage_code[s - 1] = ncode;
                    cy.step_values_growth(k, eps);
                    acc.yg = cy.growth_step(1, istep, eps, flaw, lstage, stage_repeat);
                    stage_code[s - 1] = ncode;
                    stage_flag[s - 1] = lstage;
                    if (lstage > 0) {
                        h.last_point[s - 1] = n;
                        stage_repeat[s - 1] = 1;
                        cy.growth_end_curves(flaw);
                        // When transitions may be followed, the step carries on to accumulate and
                        // tear even though growth set a code; the tear changes that code only with
                        // a positive one, and the stage is left below.
                        if (ntransition == 0 && rc.ioption != 6) {
                            lphase = lstage;
                            status = cy.status_copy();
                            return true;
                        }
                    }
                }
                // Also run on the opening step, where it adds zeros but stores the flaw a
                // transition would start from.
                cy.accumulate(acc);
            }
            cy.step_values_tearing(k);
            cy.tear(acc, flaw, lstage);
            if (nfad == 1 && n <= kHistoryLast) {
                cy.blocks(n, nfirst, nlast, lstage, acc, stage_repeat, false, true);
                cy.record(n, flaw);
            }
            stage_code[s - 1] = ncode;
            stage_flag[s - 1] = lstage;
            if (lstage > 0) {
                if (ntransition == 0 && rc.ioption != 6) {
                    lphase = lstage;
                    return true;
                }
                restart = true;
                left = true;
                // Leaves istep where it is, so the next stage picks up at the same step and
                // history index.
                break;
            }
        }
        status = cy.status_copy();
        if (rc.ioption == 6) break;
        if (lstage > 0) {
            // No further stage is possible: code 8 has no transition here, codes 3 and 4 are final
            // when ntransition is 2, and the history arrays have no room beyond kHistoryStages.
            if (ncode == 8 || (ntransition == 2 && (ncode == 3 || ncode == 4)) || s >= kHistoryStages) {
                lphase = lstage;
                stage_flag[s - 1] = lstage;
                stage_code[s - 1] = ncode;
                return true;
            }
            // Transition from the flaw of the last accumulation.
            flaw = ReelFlaw{w.transition_flaw.a1f, w.transition_flaw.cf, w.transition_flaw.yg};
            svc.recharacterise_flaw(ncode, nembedded, rc.t, flaw.a, flaw.c, flaw.y);
            // The wall has to be restored before the tables are built and before the next Cycle
            // reads it. The ratio then follows from the mean radius: rmean 150 and t 20 give
            // 300/20 + 1 = 16, which is the outside diameter 320 over 20.
            if (ncode == 3 || ncode == 4) rc.t = rc.munits == 1 ? wall_in * g::length_unit_factor : wall_in;
            if (ncode != 8) svc.build_tables(table_selector(ncode), clamp_d_over_t(2.0 * rc.rmean / rc.t + 1.0));
        }
        if (lphase != 0 || lstage < 1 || (ntransition != 1 && ntransition != 2) || !left) break;
        if (nccode == 7 && ((ncode == 4 && nembedded == 0) || (ncode == 3 && nembedded == 1))) {
            mirror_profile(b.profile);
            mirror_profile(b.profile_rev);
        }
        set_case_words(ncode, case_word, case_variant);
        first_step = istep;
    }
    // End test.
    if (lstage == 0) {
        int st = 0;
        svc.recharacterise_test(ncode, flaw.a, flaw.y, rc.t, rc.rmean, st);
        if (st > 0) {
            lstage = (ncode == 7 && flaw.y + flaw.a > rc.t / 2.0) ? 32 : 14;
            if (rc.ioption != 6) return true;
        }
    }
    lphase = lstage;
    return true;
}

}  // namespace corvane
