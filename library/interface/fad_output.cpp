#include "interface/fad_output.hpp"

#include <string>

#include "core/channels.hpp"
#include "core/elements.hpp"
#include "critical/assess_fm_params.hpp"
#include "critical/crit_size_no_tearing.hpp"
#include "critical/fad_details.hpp"
#include "critical/final_state.hpp"

namespace corvane {

int fad_stage_count(int ioption, int ntransition, const int* lcode)
{
    int n = 1;
    if (lcode[1] > 0) n = 2;
    if (lcode[2] > 0) n = 3;
    if (ioption == 5 || ioption == 7 || ioption == 11) n = 1;
    if (ntransition == 0 && (ioption == 1 || ioption == 4 || ioption == 8 || ioption == 10 || ioption == 12)) n = 1;
    return n;
}

void fad_open_details_file() { channel_open(kFadChannel, std::string(kFadFileName)); }

void option3_with_fad(const Option3Call& call, double& a1crit, double& a2crit, double& ycrit, int& lstop, int* lflag,
                      int* lcode)
{
    int* integers = call.integers;
    const double* properties = call.properties;
    const double *reel_s = call.reel_s, *reel_p = call.reel_p, *reel_rev_s = call.reel_rev_s,
                 *reel_rev_p = call.reel_rev_p, *service_s = call.service_s, *service_p = call.service_p;
    const double* reel_strain_array = call.reel_strain_array;
    const double *xpos100 = call.xpos, *membrane_profile100 = call.membrane, *misalign_profile100 = call.misalign,
                 *bend_profile100 = call.bend;
    double* residual_profile100 = call.residual;
    const FadHistoryView& set1 = call.set1;
    const int* lives = call.lives;
    const CaseProfiles profiles{.cs = service_s,
                                .cp = service_p,
                                .xpos = xpos100,
                                .membrane = membrane_profile100,
                                .bend = bend_profile100,
                                .misalign = misalign_profile100};
    const int nyears = el(integers, CORVANE_I07_nyears), nccode = el(integers, CORVANE_I11_nccode),
              nfad = el(integers, CORVANE_I04_NFAD_control);
    const double height = el(properties, CORVANE_P63_height), twob = el(properties, CORVANE_P64_twob);

    if (nyears > 0) {
        double acrack = 0.0, ccrack = 0.0;
        crit_size_no_tearing(integers,
                             properties,
                             ReelingCurves{.reel_s = reel_s,
                                           .reel_p = reel_p,
                                           .rev_s = reel_rev_s,
                                           .rev_p = reel_rev_p,
                                           .strain_array = reel_strain_array},
                             profiles,
                             residual_profile100,
                             acrack,
                             ccrack,
                             a1crit,
                             a2crit,
                             lstop,
                             lflag,
                             lcode);
        if (nccode == 8) a2crit = a1crit;
    } else {
        // No service history: the given flaw is the critical one.
        a1crit = height;
        a2crit = twob;
    }
    ycrit = el(properties, CORVANE_P70_yyyshift);

    if (nfad != 1) return;
    fad_open_details_file();
    assess_fm_params(integers, properties, profiles, residual_profile100, set1, a1crit, a2crit, lstop, lflag, lcode);
    if (nyears == 0) {
        a1crit = height;
        a2crit = twob;
    }
    write_fad_fm_parameters(
        integers, properties, FadSectionValues{.a1crit = a1crit, .a2crit = a2crit, .ycrit = ycrit}, set1, lives, 1, 1);
}

void fad_sections_single_phase(const int* integers, const double* properties, double residual_max, double residual_min,
                               const FadHistoryView& set1, const int* lives, const int* lcode)
{
    const int n = fad_stage_count(el(integers, CORVANE_I02_ioption), el(integers, CORVANE_I03_ntransition), lcode);
    for (int k = 1; k <= n; ++k)
        write_fad_fm_parameters(integers,
                                properties,
                                FadSectionValues{.residual_max = residual_max, .residual_min = residual_min},
                                set1,
                                lives,
                                k,
                                1);
}

void fad_sections_service(const int* integers, const double* properties, const double* service_s,
                          const double* service_p, const double* xpos100, const double* membrane_profile100,
                          const double* misalign_profile100, const double* bend_profile100,
                          const double* residual_profile100, FadHistorySet& set1, int lstop, const int* lflag,
                          const int* lcode, const int* life)
{
    const int n = fad_stage_count(el(integers, CORVANE_I02_ioption), el(integers, CORVANE_I03_ntransition), lcode);
    const FadHistoryView v = set1.view();
    for (int k = 1; k <= n; ++k) {
        assess_final_state(integers,
                           properties,
                           CaseProfiles{.cs = service_s,
                                        .cp = service_p,
                                        .xpos = xpos100,
                                        .membrane = membrane_profile100,
                                        .bend = bend_profile100,
                                        .misalign = misalign_profile100},
                           residual_profile100,
                           stage_histories(set1),
                           lstop,
                           lflag,
                           lcode,
                           life,
                           k,
                           1);
        write_fad_fm_parameters(integers, properties, FadSectionValues{}, v, life, k, 1);
    }
}

}  // namespace corvane
