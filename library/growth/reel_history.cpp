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

// The last evaluation of a crack-front point.
struct PointValues {
    double lr = 0, kr = 0, k = 0, kmat = 0, j = 0, jmat = 0;
};

// Working state of one cycle-history routine: what survives from step to step of a stage (and, for
// the reel routine, from reel to reel of a stage).
struct CycleWork {
    double da[3] = {}, dy = 0;  // increments of the last growth step
    double tau[3] = {}, tau_prev[3] = {};  // tears of the step and running maxima
    int nlast = 0;
    PointValues ev[3];
    double af = 0;  // fatigue flaw of the tearing step
    ReelAccumulators transition_flaw;  // a1f, cf, yg after the last accumulation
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
        const double ro = rc.rmean + rc.t / 2.0, ri = ro - rc.t;
        const ReelLayer &bm = rc.base, &cl = rc.clad;
        e_mix_ = bm.E;
        nu_mix_ = bm.pois;
        eprime_ = bm.E / (1.0 - bm.pois * bm.pois);
        if (rc.nclad == 1) {
            const double rcl = ri + rc.ttclad, wc = rcl * rcl - ri * ri, wb = ro * ro - rcl * rcl, W = ro * ro - ri * ri;
            e_mix_ = (wc * cl.E + wb * bm.E) / W;
            nu_mix_ = (wc * cl.pois + wb * bm.pois) / W;
            eprime_ = e_mix_ / (1.0 - nu_mix_ * nu_mix_);
        }
        dai_ = bm.jmat / (2.0 * bm.yield);
        dai_clad_ = cl.jmat / (2.0 * cl.yield);
        sigma_b_ = b.bend_factor * b.bend_stress;
        npts_ = ncode == 7 ? 3 : (ncode == 8 ? 1 : 2);
        status_ = g::run_status;
    }

    int npts() const { return npts_; }
    int& status_copy() { return status_; }

    // At the history index 1 the loading side switches to the pre-strained material. Clad pipe has no
    // pre-strained bending values and keeps its curve.
    void prestrain_switch()
    {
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
        sigma_b_ = b_.bend_factor * b_.bend_stress;
    }

    // History mode: the reverse-bend values of step k before its growth step.
    void step_values_growth(int k, double& eps)
    {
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
        sigma_b_ = b_.bend_factor * b_.step_bend_stress[j];
        std::copy(b_.step_profile[j], b_.step_profile[j] + 100, b_.profile);
    }

    // Growth part: the reeling cycle step on the reported flaw. Returns the ligament before growth.
    double growth_step(int reel, int istep, double eps, ReelFlaw& flaw, int& lstage, int* stage_repeat)
    {
        const double y_before = flaw.y;
        const ReelLayer &bm = rc_.base, &cl = rc_.clad;
        const ReelFlaw in = flaw;
        if (rc_.nclad == 1)
            reel_cycle_step_clad(rc_.ioption, flag_, reel, istep, code_, status_, in.a, in.c, in.a, in.y, eps, bm.pois,
                                 bm.E, bm.sigo, bm.yield, bm.ult, rc_.rev_s, rc_.rev_p, rc_.rmean, rc_.t, rc_.ttclad,
                                 bm.coef, bm.expo, cl.pois, cl.E, cl.sigo, cl.yield, cl.ult, cl.coef, cl.expo, w_.da[0],
                                 w_.da[1], w_.da[2], w_.dy, b_.bend_stress_rev, rc_.xpos100, b_.profile_rev,
                                 b_.bend_factor_rev, word_, variant_, flaw.a, flaw.c, flaw.y, lstage);
        else
            reel_cycle_step(rc_.ioption, reel, istep, code_, status_, in.a, in.c, in.a, in.y, eps, bm.pois, bm.E,
                            bm.sigo, bm.yield, bm.ult, flag_, rc_.rev_s, rc_.rev_p, rc_.rmean, rc_.t, bm.coef, bm.expo,
                            w_.da[0], w_.da[1], w_.da[2], w_.dy, b_.bend_stress_rev, rc_.xpos100, b_.profile_rev,
                            b_.bend_factor_rev, word_, variant_, flaw.a, flaw.c, flaw.y, lstage);
        g::run_status = status_;
        if (stage_ + 1 <= 4) stage_repeat[stage_] = 0;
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
        w_.af = code_ == 7 ? (acc.a1f + acc.a3f) / 2.0 : acc.a1f;
        acc.a1f = acc.a3f = w_.af;

        const ReelLayer &bm = rc_.base, &cl = rc_.clad;
        double t1 = 0, t2 = 0, t3 = 0;
        int ts = 0;
        if (rc_.nclad == 1)
            svc_.tearing_step_clad(bm.E, bm.pois, bm.yield, bm.ult, bm.sigo, flag_, rc_.curve_s, rc_.curve_p, bm.aj0,
                                   bm.aj1, bm.damax, bm.jmat, bm.npowerlaw, bm.coefJR, bm.expJR, cl.pois, cl.E,
                                   cl.sigo, cl.yield, cl.ult, cl.aj0, cl.aj1, cl.damax, cl.jmat, cl.npowerlaw,
                                   cl.coefJR, cl.expJR, rc_.rmean, rc_.t, rc_.ttclad, w_.af, acc.cf, acc.yg, code_,
                                   status_, t1, t2, t3, sigma_b_, rc_.xpos100, b_.profile, word_, variant_, ts);
        else
            svc_.tearing_step_plain(bm.E, bm.pois, bm.yield, bm.ult, bm.sigo, flag_, rc_.curve_s, rc_.curve_p, bm.aj0,
                                    bm.aj1, bm.damax, bm.jmat, bm.npowerlaw, bm.coefJR, bm.expJR, rc_.rmean, rc_.t,
                                    w_.af, acc.cf, acc.yg, code_, status_, t1, t2, t3, sigma_b_, rc_.xpos100,
                                    b_.profile, word_, variant_, ts);
        if (ts > 0) lstage = ts;
        g::run_status = status_;

        const double tears[3] = {t1, t2, t3};
        for (int p = 0; p < npts_; ++p) w_.tau[p] = std::max(tears[p], w_.tau_prev[p]);
        if (code_ == 7) {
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
            a = sp(0.999) * limit;
            return true;
        }
        return false;
    }

    // Point evaluation of crack-front point p on the flaw of the accumulators and tear maxima.
    // reset_ligament: the phase routine's reset of a non-positive point-1 ligament.
    void evaluate_point(int p, const ReelAccumulators& acc, int slot, bool reset_ligament)
    {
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
        if (slot > 0) fad_curve(p, a, c, y, slot);
    }

    // Step 4 of the point evaluation: J-R resistance, J, K and Lr of point p for the flaw (a, c, y).
    void evaluate_at(int p, double a, double c, double y)
    {
        const ReelLayer &bm = rc_.base, &cl = rc_.clad;
        double kmat = 0, km[3] = {}, jm[3] = {};
        svc_.front_point_jr(p, code_, rc_.nclad, a, c, y, rc_.t, rc_.ttclad, w_.tau, dai_, eprime_, bm.pois, bm.E,
                            bm.jmat, bm.aj0, bm.aj1, bm.damax, bm.npowerlaw, bm.coefJR, bm.expJR, dai_clad_, cl.jmat,
                            cl.aj0, cl.aj1, cl.damax, cl.npowerlaw, cl.coefJR, cl.expJR, kmat, km[0], km[1], km[2],
                            jm[0], jm[1], jm[2]);
        PointValues& v = w_.ev[p - 1];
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
        svc_.sif_by_crack_code(status_, code_, rc_.nclad, as, c, ys, rc_.t, rc_.ttclad, rc_.rmean, 0.0, 1.0, 0.0,
                               sigma_b_, bm.yield, cl.yield, 0.0, rc_.xpos100, b_.profile, word_, variant_, k[0], k[1],
                               k[2], lr);
        v.j = j[p - 1];
        v.k = k[p - 1];
        v.lr = lr;
        v.kr = v.kmat != 0.0 ? v.k / v.kmat : 0.0;
    }

    // The FAD curve of point p in the slot; a slot-1 curve is copied into slot 2.
    void fad_curve(int p, double a, double c, double y, int slot)
    {
        static const double zeros[101] = {};
        const ReelLayer &bm = rc_.base, &cl = rc_.clad;
        double as = a, ys = y;
        FadCurves &kr = *h_.kr_curve, &lr = *h_.lr_curve;
        svc_.assessment_point_reel(status_, as, c, ys, rc_.t, rc_.rmean, rc_.ttclad, 0.0, sigma_b_, 0.0, 1.0,
                                   rc_.curve_s, rc_.curve_p, bm.E, e_mix_, bm.pois, rc_.ioption, code_, slot, stage_, p,
                                   1, rc_.nclad, rc_.xpos100, rc_.membrane100, rc_.bend100, zeros, bm.jmat, cl.jmat,
                                   bm.yield, cl.yield, cl.E, cl.pois, nu_mix_, eprime_, e_mix_, word_, variant_,
                                   kr.data(), lr.data());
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
        size.at(s, n, 1) = (code_ == 7 || code_ == 8) ? 2.0 * flaw.a / f : flaw.a / f;
        size.at(s, n, 2) = 2.0 * flaw.c / f;
        if (code_ == 7) {
            size.at(s, n, 3) = 2.0 * flaw.a / f;
            for (int k = 1; k <= 3; ++k) h_.offset->at(n, k) = flaw.y / f;
        }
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

bool reel_life_growth(ReelHistoryCase& rc, ReelBending& b, int& hist_point, int istage, int first_reel, int last_reel,
                      int reel, int steps_per_reel, int ncode, ReelFlaw& flaw_in, ReelAccumulators& acc, double& eps,
                      std::string& case_word, std::string& case_variant, ReelFlaw& flaw, int& istep, int& lstage,
                      const ReelHistories& h, int* stage_repeat)
{
    CycleWork& w = g_life_work;
    Cycle cy(rc, b, w, 1, istage, ncode, case_word, case_variant, h);
    if (reel == first_reel) {
        cy.status_copy() = 0;
        w.clear_stage();
    }
    const int first_step = rc.nhistory == 0 ? 1 : istep;
    bool grew = false;

    // Stage bounds in history indices.
    const int s = istage;
    const int F = rc.nhistory == 0 ? 2 * first_reel - 1 : first_step;
    const int G = rc.nhistory == 0 ? 2 * last_reel : steps_per_reel;
    int nfirst = (s == 3 && stage_repeat[1] == 1) ? F + 2 : F - 1;
    h.first_point[s - 1] = nfirst;
    if (s == 1 || rc.nhistory != 0) w.nlast = G - 1;
    if (rc.nhistory == 0 && s > 1) nfirst = (hist_point + 1) % 2 == 0 ? F - 1 : F;

    for (istep = first_step; istep <= steps_per_reel; ++istep) {
        const int n = ++hist_point;
        if (n == 1) cy.prestrain_switch();
        if (rc.nhistory != 0) h.last_point[s - 1] = std::min(n, kHistoryLast);
        if (n == 0)
            for (int k = 0; k < 4; ++k) stage_repeat[k] = 0;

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

bool reel_phase_growth(ReelHistoryCase& rc, ReelBending& b, int nsteps, int& ncode, int nccode, int nembedded,
                       int nfad, ReelFlaw& flaw_in, double& eps, double wall_in, std::string& case_word,
                       std::string& case_variant, ReelFlaw& flaw, int& istep, int& lstage, int& lphase,
                       int& ntransition, int& istage, int* stage_code, int* stage_flag, const ReelHistories& h,
                       int* stage_repeat, int& code_at_start)
{
    const GrowthServices& svc = growth_services();
    CycleWork& w = g_phase_work;
    int status = g::run_status;
    auto next_stage_number = [&] {
        ++istage;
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
        acc = ReelAccumulators{flaw.a, flaw.c, flaw.a, flaw.y};
        next_stage_number();
        lstage = 0;
        w.clear_stage();
        const int s = istage;
        Cycle cy(rc, b, w, 0, s, ncode, case_word, case_variant, h);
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
            const int k = rc.nhistory != 0 ? (istep - 1) % std::max(rc.nstrain_steps, 1) + 1 : istep;
            if (n == 1) cy.prestrain_switch();
            h.first_point[s - 1] = (s > 1 && h.last_point[s - 2] > 0) ? h.last_point[s - 2] : 0;
            h.last_point[s - 1] = n;
            const int nfirst = h.first_point[s - 1], nlast = nsteps - 1;
            if (n == 0)
                for (int j = 0; j < 4; ++j) stage_repeat[j] = 0;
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
                        if (ntransition == 0 && rc.ioption != 6) {
                            lphase = lstage;
                            status = cy.status_copy();
                            return true;
                        }
                    }
                }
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
                break;
            }
        }
        status = cy.status_copy();
        if (rc.ioption == 6) break;
        if (lstage > 0) {
            if (ncode == 8 || (ntransition == 2 && (ncode == 3 || ncode == 4)) || s >= kHistoryStages) {
                lphase = lstage;
                stage_flag[s - 1] = lstage;
                stage_code[s - 1] = ncode;
                return true;
            }
            // Transition from the flaw of the last accumulation.
            flaw = ReelFlaw{w.transition_flaw.a1f, w.transition_flaw.cf, w.transition_flaw.yg};
            svc.recharacterise_flaw(ncode, nembedded, rc.t, flaw.a, flaw.c, flaw.y);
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

namespace corvane {

namespace {

// The caller's bending values of a call with full argument lists: gathered into the working set the
// cycle history runs on, and the ones it changes given back.
struct BendingArgs {
    double &bend_stress, &bend_stress_rev, &bend_factor, &bend_factor_rev;
    double bend_factor_mono, bend_stress_mono;
    double *profile, *profile_rev;
    const double* profile_mono;
    double* step_bend_stress;
    const double* step_bend_stress_rev;
    double* step_bend_factor;
    const double *step_bend_factor_rev, *step_bend_stress_mono, *step_bend_factor_mono;
    double* step_profile;
    const double *step_profile_rev, *step_profile_mono;

    ReelBending& load() const
    {
        static ReelBending b;  // working storage: the per-step profiles are too large for the stack
        b.bend_stress = bend_stress;
        b.bend_stress_rev = bend_stress_rev;
        b.bend_factor = bend_factor;
        b.bend_factor_rev = bend_factor_rev;
        b.bend_factor_mono = bend_factor_mono;
        b.bend_stress_mono = bend_stress_mono;
        std::copy_n(profile, 101, b.profile);
        std::copy_n(profile_rev, 101, b.profile_rev);
        std::copy_n(profile_mono, 101, b.profile_mono);
        std::copy_n(step_bend_stress, kReelSteps, b.step_bend_stress);
        std::copy_n(step_bend_stress_rev, kReelSteps, b.step_bend_stress_rev);
        std::copy_n(step_bend_factor, kReelSteps, b.step_bend_factor);
        std::copy_n(step_bend_factor_rev, kReelSteps, b.step_bend_factor_rev);
        std::copy_n(step_bend_stress_mono, kReelSteps, b.step_bend_stress_mono);
        std::copy_n(step_bend_factor_mono, kReelSteps, b.step_bend_factor_mono);
        std::copy_n(step_profile, 101 * kReelSteps, &b.step_profile[0][0]);
        std::copy_n(step_profile_rev, 101 * kReelSteps, &b.step_profile_rev[0][0]);
        std::copy_n(step_profile_mono, 101 * kReelSteps, &b.step_profile_mono[0][0]);
        return b;
    }
    void store(const ReelBending& b) const
    {
        bend_stress = b.bend_stress;
        bend_stress_rev = b.bend_stress_rev;
        bend_factor = b.bend_factor;
        bend_factor_rev = b.bend_factor_rev;
        std::copy_n(b.profile, 101, profile);
        std::copy_n(b.profile_rev, 101, profile_rev);
        std::copy_n(b.step_bend_stress, kReelSteps, step_bend_stress);
        std::copy_n(b.step_bend_factor, kReelSteps, step_bend_factor);
        std::copy_n(&b.step_profile[0][0], 101 * kReelSteps, step_profile);
    }
};

// The fixed values of a run from a call's arguments.
ReelHistoryCase reel_case(int ioption, int nclad, int nhistory, int nreel_mono_curve, double rmean, double t,
                          double ttclad, const ReelLayer& base, const ReelLayer& clad, double mono_sigo,
                          double* curve_s, double* curve_p, const double* rev_s, const double* rev_p,
                          const double* mono_s, const double* mono_p, const double* strains, const double* xpos100,
                          const double* membrane100, const double* bend100)
{
    ReelHistoryCase rc;
    rc.ioption = ioption;
    rc.nclad = nclad;
    rc.nhistory = nhistory;
    rc.nreel_mono_curve = nreel_mono_curve;
    rc.rmean = rmean;
    rc.t = t;
    rc.ttclad = ttclad;
    rc.base = base;
    rc.clad = clad;
    rc.reel_mono_sigo = mono_sigo;
    rc.curve_s = curve_s;
    rc.curve_p = curve_p;
    rc.rev_s = rev_s;
    rc.rev_p = rev_p;
    rc.mono_s = mono_s;
    rc.mono_p = mono_p;
    rc.reel_strain_array = strains;
    rc.xpos100 = xpos100;
    rc.membrane100 = membrane100;
    rc.bend100 = bend100;
    return rc;
}

// The flaw a stage or growth step started from, back into the caller's four flaw arguments.
void give_back_start(bool started, const ReelFlaw& f, double& a, double& c, double& a_again, double& y)
{
    if (!started) return;
    a = a_again = f.a;
    c = f.c;
    y = f.y;
}

ReelHistories histories_of(SizeHistory& size, StageHistory& lr, StageHistory& kr, OffsetHistory& offset,
                           FadCurves& fad_kr, FadCurves& fad_lr, StageHistory& k, StageHistory& kmat, StageHistory& j,
                           StageHistory& jmat, int* first_point, int* last_point)
{
    return ReelHistories{&size, &lr, &kr, &offset, &fad_kr, &fad_lr, &k, &kmat, &j, &jmat, first_point, last_point};
}

}  // namespace

void reel_life_growth(int ioption, int& hist_point, int istage, int nclad, int /*flag*/, int first_reel, int last_reel,
                      int /*reel_count*/, int reel, int steps_per_reel, int ncode, double& a, double& c,
                      double& a_again, double& y, double a1f_in, double cf_in, double a3f_in, double yg_in,
                      double& eps, double E_reel, double pois_reel, double& sigo_reel, double yield_reel,
                      double ult_reel, double* reel_curve_stress, double* reel_curve_plstrain,
                      const double* reel_rev_stress, const double* reel_rev_plstrain,
                      const double* reel_mono_curve_stress, const double* reel_mono_curve_plstrain,
                      double /*reel_mono_yield*/, double reel_mono_sigo, double rmean, double t, double ttclad,
                      double aj0, double aj1, double damax, double jmat, int npowerlaw, double coefJR, double expJR,
                      double ahigh, double exphigh, double pois_reel_clad, double E_reel_clad, double sigo_reel_clad,
                      double yield_reel_clad, double ult_reel_clad, double aj0_clad, double aj1_clad,
                      double damax_clad, double jmat_clad, int npowerlaw_clad, double coefJR_clad, double expJR_clad,
                      double ahigh_clad, double exphigh_clad, double& bend_stress, double& bend_stress_rev,
                      int nhistory, const double* reel_strain_array, double* step_bend_stress,
                      const double* step_bend_stress_rev, double* step_bend_factor,
                      const double* step_bend_factor_rev, double* step_reel_profile,
                      const double* step_reel_profile_rev, int nreel_mono_curve, const double* step_bend_factor_mono,
                      const double* step_reel_profile_mono, const double* reel_profile_mono, double bend_factor_mono,
                      double bend_stress_mono, const double* step_bend_stress_mono, const double* xpos100,
                      const double* membrane_profile100, const double* bend_profile100, double* reel_profile,
                      double* reel_profile_rev, double& bend_factor, double& bend_factor_rev,
                      SizeHistory& size_history, StageHistory& lr_hist, StageHistory& kr_hist,
                      OffsetHistory& offset_history, FadCurves& fad_curve_kr, FadCurves& fad_curve_lr,
                      StageHistory& k_hist, StageHistory& kmat_hist, StageHistory& j_hist, StageHistory& jmat_hist,
                      std::string& case_word, std::string& case_variant, double& a_out, double& c_out, double& y_out,
                      double& a1f_out, double& cf_out, double& a3f_out, double& yg_out, int& istep, int& lstage,
                      int* first_point, int* last_point, int* stage_repeat)
{
    const ReelLayer base{E_reel, pois_reel, sigo_reel, yield_reel, ult_reel, aj0,    aj1,
                         damax,  jmat,      npowerlaw, coefJR,   expJR,      ahigh, exphigh};
    const ReelLayer clad{E_reel_clad, pois_reel_clad, sigo_reel_clad, yield_reel_clad, ult_reel_clad,
                         aj0_clad,    aj1_clad,       damax_clad,     jmat_clad,       npowerlaw_clad,
                         coefJR_clad, expJR_clad,     ahigh_clad,     exphigh_clad};
    ReelHistoryCase rc = reel_case(ioption, nclad, nhistory, nreel_mono_curve, rmean, t, ttclad, base, clad,
                                   reel_mono_sigo, reel_curve_stress, reel_curve_plstrain, reel_rev_stress,
                                   reel_rev_plstrain, reel_mono_curve_stress, reel_mono_curve_plstrain,
                                   reel_strain_array, xpos100, membrane_profile100, bend_profile100);
    const BendingArgs args{bend_stress,          bend_stress_rev,     bend_factor,         bend_factor_rev,
                           bend_factor_mono,     bend_stress_mono,    reel_profile,        reel_profile_rev,
                           reel_profile_mono,    step_bend_stress,    step_bend_stress_rev, step_bend_factor,
                           step_bend_factor_rev, step_bend_stress_mono, step_bend_factor_mono, step_reel_profile,
                           step_reel_profile_rev, step_reel_profile_mono};
    ReelBending& b = args.load();
    ReelFlaw flaw_in{a, c, y}, flaw{a_out, c_out, y_out};
    ReelAccumulators acc{a1f_in, cf_in, a3f_in, yg_in};
    const ReelHistories h = histories_of(size_history, lr_hist, kr_hist, offset_history, fad_curve_kr, fad_curve_lr,
                                         k_hist, kmat_hist, j_hist, jmat_hist, first_point, last_point);
    const bool grew = reel_life_growth(rc, b, hist_point, istage, first_reel, last_reel, reel, steps_per_reel, ncode,
                                       flaw_in, acc, eps, case_word, case_variant, flaw, istep, lstage, h,
                                       stage_repeat);
    args.store(b);
    sigo_reel = rc.base.sigo;
    give_back_start(grew, flaw_in, a, c, a_again, y);
    a_out = flaw.a;
    c_out = flaw.c;
    y_out = flaw.y;
    a1f_out = acc.a1f;
    cf_out = acc.cf;
    a3f_out = acc.a3f;
    yg_out = acc.yg;
}

void reel_phase_growth(int munits, int ioption, int nsteps, int& ncode, int nccode, int nembedded, int nclad,
                       int nfad_control, double& a, double& c, double& a_again, double& y, double& eps,
                       double E_reel, double pois_reel, double& sigo_reel, double yield_reel, double ult_reel,
                       double* reel_curve_stress, double* reel_curve_plstrain, const double* reel_rev_stress,
                       const double* reel_rev_plstrain, const double* reel_mono_curve_stress,
                       const double* reel_mono_curve_plstrain, double /*reel_mono_yield*/, double reel_mono_sigo,
                       double rmean, double& t, double wall_reset, double ttclad, double aj0, double aj1, double damax,
                       double jmat, int npowerlaw, double coefJR, double expJR, double ahigh, double exphigh,
                       double E_reel_clad, double pois_reel_clad, double sigo_reel_clad, double yield_reel_clad,
                       double ult_reel_clad, double aj0_clad, double aj1_clad, double damax_clad, double jmat_clad,
                       int npowerlaw_clad, double coefJR_clad, double expJR_clad, double ahigh_clad,
                       double exphigh_clad, double& bend_stress, double& bend_stress_rev, int nhistory,
                       int nstrain_steps, const double* reel_strain_array, double* step_bend_stress,
                       const double* step_bend_stress_rev, double* step_bend_factor,
                       const double* step_bend_factor_rev, const double* membrane_profile100,
                       const double* bend_profile100, double* step_reel_profile, const double* step_reel_profile_rev,
                       int nreel_mono_curve, const double* step_bend_factor_mono,
                       const double* step_reel_profile_mono, const double* reel_profile_mono, double bend_factor_mono,
                       double bend_stress_mono, const double* step_bend_stress_mono, const double* xpos100,
                       double* reel_profile, double* reel_profile_rev, double& bend_factor, double& bend_factor_rev,
                       SizeHistory& size_history, StageHistory& lr_hist, StageHistory& kr_hist,
                       OffsetHistory& offset_history, FadCurves& fad_curve_kr, FadCurves& fad_curve_lr,
                       StageHistory& k_hist, StageHistory& kmat_hist, StageHistory& j_hist, StageHistory& jmat_hist,
                       std::string& case_word, std::string& case_variant, double& a_out, double& c_out,
                       double& y_out, int& istep, int& lstage, int& lphase, int& ntransition, int& istage,
                       int* stage_code, int* stage_flag, int* first_point, int* last_point, int* stage_repeat,
                       int& code_at_start)
{
    const ReelLayer base{E_reel, pois_reel, sigo_reel, yield_reel, ult_reel, aj0,    aj1,
                         damax,  jmat,      npowerlaw, coefJR,   expJR,      ahigh, exphigh};
    const ReelLayer clad{E_reel_clad, pois_reel_clad, sigo_reel_clad, yield_reel_clad, ult_reel_clad,
                         aj0_clad,    aj1_clad,       damax_clad,     jmat_clad,       npowerlaw_clad,
                         coefJR_clad, expJR_clad,     ahigh_clad,     exphigh_clad};
    ReelHistoryCase rc = reel_case(ioption, nclad, nhistory, nreel_mono_curve, rmean, t, ttclad, base, clad,
                                   reel_mono_sigo, reel_curve_stress, reel_curve_plstrain, reel_rev_stress,
                                   reel_rev_plstrain, reel_mono_curve_stress, reel_mono_curve_plstrain,
                                   reel_strain_array, xpos100, membrane_profile100, bend_profile100);
    rc.munits = munits;
    rc.nstrain_steps = nstrain_steps;
    const BendingArgs args{bend_stress,          bend_stress_rev,     bend_factor,         bend_factor_rev,
                           bend_factor_mono,     bend_stress_mono,    reel_profile,        reel_profile_rev,
                           reel_profile_mono,    step_bend_stress,    step_bend_stress_rev, step_bend_factor,
                           step_bend_factor_rev, step_bend_stress_mono, step_bend_factor_mono, step_reel_profile,
                           step_reel_profile_rev, step_reel_profile_mono};
    ReelBending& b = args.load();
    ReelFlaw flaw_in{a, c, y}, flaw{a_out, c_out, y_out};
    const ReelHistories h = histories_of(size_history, lr_hist, kr_hist, offset_history, fad_curve_kr, fad_curve_lr,
                                         k_hist, kmat_hist, j_hist, jmat_hist, first_point, last_point);
    const bool grew = reel_phase_growth(rc, b, nsteps, ncode, nccode, nembedded, nfad_control, flaw_in, eps,
                                        wall_reset, case_word, case_variant, flaw, istep, lstage, lphase, ntransition,
                                        istage, stage_code, stage_flag, h, stage_repeat, code_at_start);
    args.store(b);
    sigo_reel = rc.base.sigo;
    t = rc.t;
    give_back_start(grew, flaw_in, a, c, a_again, y);
    a_out = flaw.a;
    c_out = flaw.c;
    y_out = flaw.y;
}

}  // namespace corvane
