#include "growth/reel_life_run.hpp"

#include <algorithm>
#include <string>

#include "core/elements.hpp"
#include "core/state.hpp"
#include "growth/reel_bending.hpp"
#include "growth/reel_history.hpp"
#include "growth/reel_inputs.hpp"
#include "growth/run_common.hpp"
#include "growth/service_run.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

constexpr int kMaxReels = 500;

// Static working storage of the run.
struct LifeRunWork {
    ReelInputs in;
    ReelBending bending;
};
LifeRunWork g_life_run;

void release_both(const GrowthServices& svc)
{
    svc.release_sc17(3);
    svc.release_sc17(4);
}

}  // namespace

void reeling_life_run(const ReelLifeCase& c, const ReelLifeResults& out, const ReelHistories& h)
{
    const int* integers = c.integers;
    double* bend_profile100 = c.bend_profile100;
    int* life = out.life;
    int* lflag = out.lflag;
    int* lcode = out.lcode;
    int& lstop = out.lstop;
    const GrowthServices& svc = growth_services();
    g::run_status = 0;
    g::ec03_flag = 0;
    lstop = 0;
    for (int s = 0; s < 3; ++s) life[s] = lflag[s] = lcode[s] = 0;

    ReelInputs& in = g_life_run.in;
    in = ReelInputs{};
    read_reel_inputs(integers,
                     c.properties,
                     c.reel_curve_s,
                     c.reel_curve_p,
                     c.reel_rev_s,
                     c.reel_rev_p,
                     c.reel_mono_s,
                     c.reel_mono_p,
                     c.reel_strain_array,
                     c.xpos100,
                     c.membrane_profile100,
                     bend_profile100,
                     in);
    ReelHistoryCase& hc = in.hc;
    g::analysis_option = hc.ioption;
    const int ioption = hc.ioption;
    int ntransition = ioption == 7 ? 0 : el(integers, CORVANE_I03_ntransition);
    const int ntransition0 = ntransition;
    int code = in.nccode;
    if (code != 8) svc.build_tables(table_selector(code), in.d_over_t);
    std::string word, variant;
    set_case_words(code, word, variant);

    const bool history_mode = hc.nhistory != 0;
    const int steps_per_reel = history_mode ? hc.nstrain_steps : 2;
    int nreels = history_mode ? 1 : (ioption == 4 ? kMaxReels : in.nreels);
    nreels = std::min(nreels, kMaxReels);

    ReelBending& b = g_life_run.bending;
    b = ReelBending{};
    ReelFlaw flaw = in.initial_flaw(), kept, start;
    ReelAccumulators acc;
    int stage = 0, hist_point = 0, istep = 1, lstage = 0, first_reel = 1, last_reel = nreels, reel = 0;
    int stage_repeat[4] = {};
    double eps = in.eps;

    auto outputs = [&](const ReelFlaw& f) {
        ReelFlaw r = f;
        r.y = std::max(r.y, 0.0);
        if (life[stage - 1] < 0) life[stage - 1] = 0;
        reel_report_sizes(code, r, out.a1reel, out.a2reel, out.yreel);
    };

    for (;;) {
        // A flaw stage.
        --hist_point;
        start = flaw;
        acc = ReelAccumulators{flaw.a, flaw.c, flaw.a, flaw.y};
        ++stage;
        lstage = 0;
        if (ntransition == 2 && stage == 2 && in.nccode == 7) ntransition = 0;
        eps = in.eps;
        reel_bending_all(in.section, hc.nhistory, hc.nstrain_steps, c.reel_strain_array, eps, bend_profile100, b);
        out.residual_max = b.residual_max;
        out.residual_min = b.residual_min;

        for (reel = first_reel; reel <= last_reel; ++reel) {
            ++out.reel_count;
            kept = start;
            if (in.section.plastic(eps)) {
                ReelFlaw after = flaw;
                reel_life_growth(hc,
                                 b,
                                 hist_point,
                                 {.istage = stage,
                                  .first_reel = first_reel,
                                  .last_reel = last_reel,
                                  .reel = reel,
                                  .steps_per_reel = steps_per_reel,
                                  .ncode = code},
                                 acc,
                                 {.flaw_in = start,
                                  .eps = eps,
                                  .case_word = word,
                                  .case_variant = variant,
                                  .flaw = after,
                                  .istep = istep,
                                  .lstage = lstage},
                                 h,
                                 stage_repeat);
                kept = start;
                flaw = after;
                start = flaw;
            } else {
                acc = ReelAccumulators{flaw.a, flaw.c, flaw.a, flaw.y};
                istep = reel + 1;
            }
            if (lstage > 0) break;
        }
        const int done = history_mode ? istep - 1 : reel - 1;

        if (lstage == 0) {
            // Every reel run: the flaw survived.
            lflag[stage - 1] = 0;
            lcode[stage - 1] = code;
            life[stage - 1] = history_mode ? istep - 1 : last_reel;
            lstop = 0;
            if (ioption == 7 || ntransition0 == 0) outputs(flaw);
            break;
        }
        if (ioption == 7) {
            svc.recharacterise_flaw(code, in.nembedded, hc.t, flaw.a, flaw.c, flaw.y);
            lcode[stage - 1] = code;
            life[stage - 1] = done;
            lflag[stage - 1] = lstage;
            lstop = lstage;
            outputs(flaw);
            break;
        }
        // Option 4: the stage ended.
        lflag[stage - 1] = lstage;
        lcode[stage - 1] = code;
        life[stage - 1] = std::max(done, 0);
        lstop = lstage;
        if (code == 8 || (ntransition == 2 && (code == 3 || code == 4)) || ntransition == 0 ||
            stage >= kHistoryStages)
            break;
        // Flaw transition: the next stage starts in the reel of the stage end (the reel before it when
        // the stage ended in a growth step).
        if (history_mode) {
            first_reel = last_reel = 1;
        } else {
            first_reel = reel;
            if (stage_repeat[stage - 1] == 1) {
                first_reel = std::max(reel - 1, 1);  // never before the first reel
                --hist_point;
            }
            last_reel = kMaxReels;
        }
        flaw = kept;
        const int old_code = code;
        svc.recharacterise_flaw(code, in.nembedded, hc.t, flaw.a, flaw.c, flaw.y);
        if (code != 8) svc.build_tables(table_selector(code), in.d_over_t);
        if (old_code == 7 && in.nccode == 7 &&
            ((code == 4 && in.nembedded == 0) || (code == 3 && in.nembedded == 1)))
            mirror_profile(bend_profile100);
        set_case_words(code, word, variant);
    }
    release_both(svc);
}

}  // namespace corvane
