#include "collapse_j/write_detailed_j.hpp"

#include <cmath>
#include <string>

#include "collapse_j/assessment.hpp"
#include "collapse_j/neighbour_services.hpp"
#include "collapse_j/reel_strain_bend_stress.hpp"
#include "core/channels.hpp"
#include "core/elements.hpp"
#include "core/fortran_format.hpp"
#include "core/numerics.hpp"

namespace corvane {

namespace {

constexpr int kSteps = 1001;

// Own run status word of the listing (0: the surface-flaw tables are prepared at the first K).
int listing_run_status = 0;

double rev_s[101], rev_p[101];
double relaxed[101], primary[101], total[101];
// Per load step of the listing: the loads, Lr, and K, Je, J and Kr at the points.
double listing_loads[100][3], listing_lr[100];
double listing_k[100][3], listing_je[100][3], listing_j[100][3], listing_kr[100][3];

constexpr int hist(int stage, int step, int k) { return (stage - 1) + 3 * step + 3 * kSteps * (k - 1); }
constexpr int curve(int flaw, int stage, int k, int i)
{
    return (flaw - 1) + 2 * (stage - 1) + 6 * (k - 1) + 18 * (i - 1);
}

void write(const std::string& record) { channel_write(kFadChannel, record); }

}  // namespace

void write_detailed_j(const DetailedJCall& call)
{
    const double* properties = call.properties;
    int* integers = call.integers;
    const double *curve_stress = call.curve_stress, *curve_plstrain = call.curve_plstrain;
    const double *xpos100 = call.xpos100, *membrane_profile100 = call.membrane_profile100,
                 *bend_profile100 = call.bend_profile100;
    double* residual_profile100 = call.residual_profile100;
    double *lr_hist = call.lr_hist, *kr_hist = call.kr_hist, *kr_curve = call.kr_curve, *lr_curve = call.lr_curve;
    int *first_step = call.first_step, *last_step = call.last_step, *lcode = call.lcode;
    const int munits = el(integers, CORVANE_I01_munits), nyears = el(integers, CORVANE_I07_nyears),
              nreelflag = el(integers, CORVANE_I09_nreelflag);
    const int nccode = el(integers, CORVANE_I11_nccode), nembedded = el(integers, CORVANE_I32_Nembedded),
              nshakedown = el(integers, CORVANE_I57_NShakedown);
    const double pois = el(properties, CORVANE_P01_pois), elmod = el(properties, CORVANE_P02_elmod),
                 sy = el(properties, CORVANE_P06_sy), height = el(properties, CORVANE_P63_height),
                 twob = el(properties, CORVANE_P64_twob), efiber = el(properties, CORVANE_P65_efiber);
    const double www = el(properties, CORVANE_P67_www), pipeOD = el(properties, CORVANE_P69_pipeOD),
                 yyyshift = el(properties, CORVANE_P70_yyyshift), endcap = el(properties, CORVANE_P262_endcap_force);

    // The listing prepares the weight-function tables afresh at every call: they are released at its end.
    listing_run_status = 0;

    // 1. Clear the outputs.
    for (int k = 0; k < 3; ++k) first_step[k] = last_step[k] = 0;
    lcode[0] = nccode;
    for (int n = 0; n < kSteps; ++n)
        for (int k = 1; k <= 3; ++k) lr_hist[hist(1, n, k)] = kr_hist[hist(1, n, k)] = 0.0;
    for (int i = 0; i < 2 * 3 * 3 * 100; ++i) kr_curve[i] = lr_curve[i] = 0.0;
    if (nyears == 0) el(integers, CORVANE_I03_ntransition) = 0;

    // Working geometry and case words.
    const double u = munits == 1 ? sp(0.001) : 1.0;
    double a = nccode == 7 ? u * height / 2.0 : u * height;
    const double c = u * twob / 2.0;
    double offset = u * yyyshift;
    const double t = u * www;
    const double Ro = u * pipeOD / 2.0, Ri = Ro - t, Rm = (Ro + Ri) / 2.0;
    std::string cw = "THRU", cv = "THRU  ";
    if (nccode == 7) {
        cw = "EC02";
        cv = "EC02  ";
    } else if (nccode == 3 || nccode == 4) {
        cw = "SC02";
        cv = "SC02_1";
    }

    // 2-3. Loads; reeling replaces them by the bending stress of the reeled section.
    double T = el(properties, CORVANE_P259_sworst_tension), B = el(properties, CORVANE_P260_sworst_pipebend),
           Pr = el(properties, CORVANE_P261_sworst_pressure);
    const double eps_r = efiber / 100.0;
    if (nreelflag == 1) {
        for (int i = 0; i <= 100; ++i) residual_profile100[i] = 0.0;
        T = 0.0;
        Pr = 0.0;
        for (int i = 0; i <= 100; ++i) {
            rev_s[i] = curve_stress[i] + curve_stress[0];
            rev_p[i] = curve_plstrain[i];
        }
        if (sp(0.05) * sy / elmod <= eps_r) {
            double smax, srev, r_o, r_i, ratio, ratio_rev;
            reel_strain_bend_stress(u * pipeOD, t, elmod, sy, curve_stress, curve_plstrain, rev_s, rev_p, eps_r, smax,
                                    srev, r_o, r_i, ratio, ratio_rev);
            B = ratio * smax;
        } else {
            B = elmod * eps_r;
        }
    }

    // 4. Flaw, reeling, title and caption records, then the headings.
    FormattedRecord r;
    if (nccode == 8)
        r.a(" Through-wall Flaw Length=").f(twob, 10, 4);
    else if (nccode == 3 || nccode == 4)
        r.a(" Flaw Height(Depth)=").f(height, 10, 4).a("  Flaw Length =").f(twob, 10, 4);
    else
        r.a(" Flaw Height=").f(height, 10, 4).a(" Flaw Length=").f(twob, 10, 4).a(" Flaw Offset=").f(yyyshift, 10, 4);
    write(r.str());
    if (nreelflag == 1) {
        r.clear();
        r.a(" Reeling Strain (%)=").f(eps_r * 100.0, 10, 4).a(" Corresponding Reeling Bend Stress=").f(B, 10, 4);
        write(r.str());
    }
    write("  DETAILED J RESULTS");
    const char* caption = nullptr;
    if (nccode == 8) caption = "    THROUGH-WALL FLAW";
    if (nccode == 7 && nembedded == 0) caption = "    EMBEDDED FLAW NEAR OD";
    if (nccode == 7 && nembedded == 1) caption = "    EMBEDDED FLAW NEAR ID";
    if (nccode == 3) caption = "    SURFACE FLAW ON OD";
    if (nccode == 4) caption = "    SURFACE FLAW ON ID";
    if (caption) write(std::string(" ") + caption);
    const int np = nccode == 8 ? 1 : (nccode == 3 || nccode == 4) ? 2 : 3;
    std::string head = " Force Stress  Bend Stress  Pressure    ";
    for (int k = 1; k <= np; ++k) {
        std::string piece = "Lr(1)       Kr(1)      Je(1)      J(1)      ";
        for (char& ch : piece)
            if (ch == '1') ch = static_cast<char>('0' + k);
        head += piece;
    }
    write(head);

    const bool known = nccode == 3 || nccode == 4 || nccode == 7 || nccode == 8;
    if (known) {
        // 5. Load scale to Lr = 1.5. Without any load there is nothing to scale: no data records, and
        // the FAD curves stay empty.
        double L0 = 0.0;
        {
            double p0 = Pr, t0 = T, b0 = B;
            limit_load_plain(nccode, a, c, Rm, t, offset, p0, endcap, t0, 0.0, b0, sy, L0);
        }
        const bool scalable = std::isfinite(L0) && L0 > 0.0;
        const double s = scalable ? 1.5 / L0 : 0.0;

        // 6. The 100 load steps.
        for (int i = 1; scalable && i <= 100; ++i) {
            double Ti = i * s * T / 100.0, Bi = i * s * B / 100.0, Pi = i * s * Pr / 100.0;
            const double sec = endcap * Ri * Ri * Pi / (Ro * Ro - Ri * Ri);
            const double hoop = Ri * Pi / t;
            double resultant = 0.0;
            stress_profile_100({Ti, Bi, Pi, sec, hoop},
                               {.curve_stress = curve_stress,
                                .curve_plstrain = curve_plstrain,
                                .E = elmod,
                                .E_w = elmod,
                                .nccode = nccode,
                                .nshakedown = nshakedown,
                                .nclad = 0,
                                .xpos = xpos100,
                                .membrane = membrane_profile100,
                                .bending = bend_profile100,
                                .residual = residual_profile100},
                               relaxed,
                               primary,
                               total,
                               resultant);

            double Kv[4] = {0.0, 0.0, 0.0, 0.0};
            if (nccode == 3)
                sc17_adapter_od(listing_run_status, nccode, a, c, offset, t, cw, cv, Rm, resultant, Bi, 100, xpos100,
                                total, Kv);
            else if (nccode == 4)
                sc17_adapter_id(listing_run_status, nccode, a, c, offset, t, cw, cv, Rm, resultant, Bi, 100, xpos100,
                                total, Kv);
            else
                ksol_flaw(listing_run_status, nccode, a, c, offset, t, cw, cv, Rm, resultant, Bi, 100, xpos100, total,
                          Kv);
            double K[3] = {Kv[0], Kv[1], 0.0};
            if (nccode == 7) {
                K[0] = Kv[2];
                K[1] = Kv[1];
                K[2] = Kv[0];
            }

            double Li = 0.0;
            limit_load_plain(nccode, a, c, Rm, t, offset, Pi, endcap, Ti, 0.0, Bi, sy, Li);

            double J[3] = {0.0, 0.0, 0.0};
            const JEstimateArgs args{.acrack = a,
                                     .ccrack = c,
                                     .yyyshift = offset,
                                     .wall = t,
                                     .rmean = Rm,
                                     .tension = Ti,
                                     .stress_extra = 0.0,
                                     .bending = Bi,
                                     .pressure = Pi,
                                     .endcap_force = endcap,
                                     .stress_resultant = resultant,
                                     .xpos100 = xpos100,
                                     .stress_total100 = total,
                                     .stress_primary100 = primary,
                                     .pois = pois,
                                     .elmod = elmod,
                                     .curve_stress = curve_stress,
                                     .curve_plstrain = curve_plstrain,
                                     .sy = sy,
                                     .flag = 1,
                                     .nccode = nccode,
                                     .error_word = 0};
            JEstimateFrame out{listing_run_status, cw, cv, J[0], J[1], J[2]};
            j_estimate(args, out);

            listing_loads[i - 1][0] = Ti;
            listing_loads[i - 1][1] = Bi;
            listing_loads[i - 1][2] = Pi;
            listing_lr[i - 1] = Li;
            for (int k = 0; k < np; ++k) {
                const double Je = K[k] * K[k] * (1.0 - pois * pois) / elmod;
                listing_k[i - 1][k] = K[k];
                listing_je[i - 1][k] = Je;
                listing_j[i - 1][k] = J[k];
                listing_kr[i - 1][k] = fad_kr(Je, J[k]);
            }
        }

        // 7. The curve points of a tip closed at some steps, then the records and the curves.
        for (int k = 0; scalable && k < np; ++k) closed_tip_curve(&listing_k[0][k], &listing_kr[0][k], 100, 3);
        for (int i = 1; scalable && i <= 100; ++i) {
            const double Li = listing_lr[i - 1];
            for (int k = 0; k < np; ++k) {
                lr_curve[curve(1, 1, k + 1, i)] = Li;
                kr_curve[curve(1, 1, k + 1, i)] = listing_kr[i - 1][k];
            }
            r.clear();
            r.x(2);
            for (double v : listing_loads[i - 1]) r.x(1).f(v, 10, 5);
            for (int k = 0; k < np; ++k)
                for (double v : {Li, listing_kr[i - 1][k], listing_je[i - 1][k], listing_j[i - 1][k]})
                    r.x(1).f(v, 10, 5);
            write(r.str());
        }
    }

    // 8. Flaw 2 is a copy of flaw 1.
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 100; ++i) {
            kr_curve[curve(2, 1, k, i)] = kr_curve[curve(1, 1, k, i)];
            lr_curve[curve(2, 1, k, i)] = lr_curve[curve(1, 1, k, i)];
        }

    // 9. Weight-function tables of the flaw's side.
    if (nccode == 3) sc17_deallocate(Sc17Instance::A);
    if (nccode == 4) sc17_deallocate(Sc17Instance::B);
}

}  // namespace corvane
