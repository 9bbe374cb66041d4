#include "validation/tables.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "collapse_j/assessment.hpp"
#include "collapse_j/j_factors.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "interface/material_builders.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/ksol.hpp"
#include "stress_intensity/sc17.hpp"
#include "stress_intensity/thru_circ.hpp"
#include "validation/fatigue.hpp"
#include "validation/references.hpp"

namespace validation {

namespace {

using corvane::Sc17Instance;

std::string fmt(const char* f, double a, double b = 0.0, double c = 0.0)
{
    char text[600];
    std::snprintf(text, sizeof text, f, a, b, c);
    return text;
}

// Deepest-point and surface-point factors F = K / (S sqrt(pi a / Q)) of a surface flaw under uniform
// stress, as the library evaluates them (a/c is held at 0.01 by the solution).
struct SurfaceF {
    double deepest, surface;
};
SurfaceF surface_factors(Sc17Instance inst, double a_t, double a_c, double r_over_t)
{
    const double t = 1.0, a = a_t, c = a / a_c, lambda = 1.0 / (r_over_t - 0.5);
    std::vector<double> sigma(100, 1.0);
    double ka = 0.0, kb = 0.0, kb2 = 0.0;
    int status = 0;
    corvane::sc17_deallocate(inst);
    corvane::sc17_entry(inst,
                        2,
                        corvane::Sc17Flaw{.a = a, .c = c, .t = t, .lambda1 = lambda, .lambda = lambda},
                        corvane::Sc17K{.KA = ka, .KB = kb, .KB2 = kb2},
                        corvane::Sc17Profile{.sigma = sigma.data(), .delta = t / 99, .n = 100},
                        status,
                        0);
    corvane::sc17_deallocate(inst);
    const double root = std::sqrt(kPi * a / newman_raju_q(std::max(a_c, 0.01)));
    return {ka / root, kb / root};
}

// K of an embedded flaw (half-height a, half-length c, ligament p from the reference surface) in a
// wall t under the through-wall stress s(depth from the reference surface): tips {far, length, near}.
template <class Stress>
std::vector<double> embedded_k(double a, double c, double p, double t, Stress s)
{
    std::vector<double> x(100), sigma(100);
    for (int i = 0; i < 100; ++i) {
        x[i] = i / 99.0;
        sigma[i] = s(x[i] * t);
    }
    std::string word = "EC02", variant = "EC02  ";
    int status = 0;
    double K[4] = {};
    corvane::ksol_flaw(status, 7, a, c, p, t, word, variant, t / 2, 0.0, 0.0, 100, x.data(), sigma.data(), K);
    return {K[0], K[1], K[2]};
}

constexpr double kE = 207000.0, kSy = 450.0;

// Lr of one load alone (0 tension, 1 bending) on a flaw of the library's crack code.
double lr_of(int code, double a, double c, double Rm, double t, int load, double stress)
{
    double aa = a, p = 0.0, ax = load == 0 ? stress : 0.0, b = load == 1 ? stress : 0.0, lr = 0.0;
    corvane::limit_load_plain(code, aa, c, Rm, t, 0.0, p, 0.0, ax, 0.0, b, kSy, lr);
    return lr;
}

}  // namespace

Table surface_long_flaw_zahoor()
{
    Table tb{"Surface flaw, long-flaw limit: inside flaw against the axisymmetric crack",
             "Zahoor, Ductile Fracture Handbook (1989): 360-degree internal circumferential crack in tension",
             "deepest-point F = K / (S sqrt(pi a)), uniform stress, a/c held at 0.01 by the solution",
             true,
             {},
             ""};
    for (double rt : {5.5, 10.5, 15.0, 20.5}) {
        for (double at : {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8}) {
            Row r{fmt("R/t %.1f, a/t %.1f", rt, at),
                  surface_factors(Sc17Instance::B, at, 0.001, rt).deepest,
                  zahoor_axisymmetric_f(at, rt),
                  -kOpen,
                  kOpen,
                  ""};
            if (rt == 5.5) {
                r.lo = -0.05, r.hi = 0.05, r.note = "bound lambda = 0.2 row";
            } else if (rt == 15.0) {
                r.lo = -0.04, r.hi = 0.05, r.note = "between calibrated rows";
            } else {
                r.lo = -0.02, r.hi = 0.05, r.note = "calibrated";
            }
            tb.rows.push_back(r);
        }
    }
    tb.limits =
        "R/t 5.5 is the thick-cylinder row the solution is built on; it sits 2.6-4.7 % below Zahoor. "
        "Between R/t 20.5 and the flat plate no axisymmetric solution is published: the factors fade "
        "as sqrt(t/R) toward the flat plate and stay above Zahoor's fit extrapolated. Between the "
        "calibrated rows (R/t 10.5 to 20.5) the factors are interpolated in ln(t/R) and deep flaws sit up "
        "to 3 % below Zahoor (R/t 15, a/t 0.8). Finite flaws and "
        "the outside flaw take the same cylinder law; the next table sets finite inside flaws against "
        "Zahoor's closed-form fit.";
    return tb;
}

Table surface_finite_flaw_zahoor()
{
    Table tb{"Surface flaw, finite inside flaw in tension: deepest point against Zahoor's closed-form fit",
             "Zahoor (1985; Ductile Fracture Handbook, 1990): semi-elliptical internal circumferential crack in "
             "tension",
             "deepest-point F = K / (S sqrt(pi a / Q)), uniform stress",
             true,
             {},
             ""};
    for (double rt : {5.5, 10.5, 20.5}) {
        for (double ac : {0.25, 0.5}) {
            for (double at : {0.2, 0.4, 0.6, 0.8}) {
                tb.rows.push_back({fmt("R/t %.1f, a/c %.2f, a/t %.1f", rt, ac, at),
                                   surface_factors(Sc17Instance::B, at, ac, rt).deepest,
                                   zahoor_semi_elliptical_f(at, ac, rt), -kOpen, kOpen, "fit shown, not held"});
            }
        }
    }
    tb.limits =
        "Zahoor's fit depends on a/t only through 2c/t and falls to 1.03-1.06 for shallow short flaws "
        "(a/c 0.25) where the plate value is 1.11, so it is shown for information and the tables are not "
        "calibrated to it (that would lower K by up to 14 % at mid-depth). The library lies below the fit "
        "for deep flaws (a/t 0.8, up to 4 %) and for a/c 0.5 at R/t 20.5 (up to 8 %, at the edge of the "
        "fit's R/t 5 to 20). No open tabulated finite-flaw cylinder factors (Raju and Newman 1986, the "
        "fitness-for-service annex tables, Chapuliot 2000) were available to settle these cases.";
    return tb;
}

Table surface_flat_newman_raju()
{
    Table tb{"Surface flaw, flat end of the solution (R/t 1000): deepest and surface points",
             "Newman and Raju (1981): semi-elliptical surface crack in a plate under tension, infinite width",
             "F = K / (S sqrt(pi a / Q)), uniform stress",
             true,
             {},
             ""};
    for (double ac : {0.2, 0.4, 0.6, 1.0}) {
        for (double at : {0.2, 0.4, 0.6}) {
            const SurfaceF f = surface_factors(Sc17Instance::A, at, ac, 1000.5);
            tb.rows.push_back({fmt("deepest, a/c %.1f, a/t %.1f", ac, at), f.deepest,
                               newman_raju_surface_f(at, ac, kPi / 2), -0.04, 0.03, "a/t = 0 reference row"});
            tb.rows.push_back({fmt("surface, a/c %.1f, a/t %.1f", ac, at), f.surface,
                               newman_raju_surface_f(at, ac, 0.0), -0.06, 0.04,
                               "a/t = 0 reference row; linear-term fit"});
        }
    }
    tb.limits =
        "The tabulated a/t = 0 rows of the solution lie 0.4-1.5 % below Newman-Raju at the deepest point, so "
        "deepest-point K of shallow flaws in thin pipe is 1-2 % below it and fatigue lives (m = 3) "
        "about 4-5 % longer than a Newman-Raju integration.";
    return tb;
}

Table through_wall_zahoor()
{
    Table tb{"Through-wall flaw: tension and bending",
             "Zahoor, Ductile Fracture Handbook (1989): circumferential through-wall crack, tension and bending",
             "F = K / (S sqrt(pi R theta))",
             true,
             {},
             ""};
    for (double rt : {5.5, 10.5, 20.5}) {
        for (double x : {0.1, 0.2, 0.3, 0.4, 0.5}) {
            const double R = rt, t = 1.0, theta = x * kPi, c = theta * R, root = std::sqrt(kPi * c);
            double km = 0.0, kb = 0.0;
            corvane::thru_circ_k(1.0, 0.0, c, R, t, km);
            corvane::thru_circ_k(0.0, 1.0, c, R, t, kb);
            tb.rows.push_back({fmt("tension, R/t %.1f, theta/pi %.1f", rt, x), km / root,
                               zahoor_through_wall_tension_f(theta, rt), -0.12, 0.12, "prescribed closed form"});
            tb.rows.push_back({fmt("bending, R/t %.1f, theta/pi %.1f", rt, x), kb / root,
                               zahoor_through_wall_bending_f(theta, rt), -0.12, 0.12, "prescribed closed form"});
        }
    }
    tb.limits =
        "The through-wall solution is a prescribed closed form (shell bulging fit), not a table of this "
        "library; it is shown against Zahoor for the engineer's information. Zahoor's factors are per unit "
        "P / (2 pi R t) in tension and M / (pi R^2 t) in bending; the solution is compared per unit of the "
        "stress it is given.";
    return tb;
}

Table embedded_newman_raju()
{
    Table tb{"Embedded flaw, centred, uniform tension",
             "Newman and Raju (1981): embedded elliptical crack in a plate under tension, infinite width",
             "F = K / (S sqrt(pi a / Q)) at the height tip and the length tip",
             true,
             {},
             ""};
    const double t = 100.0;
    for (double lambda : {0.05, 0.2, 0.4, 0.6}) {
        for (double ac : {0.25, 0.5, 1.0}) {
            const double a = lambda * t / 2, c = a / ac, root = std::sqrt(kPi * a / newman_raju_q(ac));
            const std::vector<double> k = embedded_k(a, c, t / 2 - a, t, [](double) { return 1.0; });
            tb.rows.push_back({fmt("height tip, a/h %.2f, a/c %.2f", lambda, ac), k[2] / root,
                               newman_raju_embedded_f(lambda, ac, kPi / 2), -0.012, 0.012, "fitted tables"});
            tb.rows.push_back({fmt("length tip, a/h %.2f, a/c %.2f", lambda, ac), k[1] / root,
                               newman_raju_embedded_f(lambda, ac, 0.0), -0.03, 0.03, "fitted tables"});
        }
    }
    tb.limits = "";
    return tb;
}

Table embedded_shah_kobayashi()
{
    Table tb{"Embedded flaw, centred, stress varying linearly through the height",
             "Shah and Kobayashi (1971): elliptical crack under linearly varying pressure",
             "K / sqrt(pi a) at the height tip under S = x/a (x from the flaw centre toward the tip)",
             true,
             {},
             ""};
    const double t = 100.0;
    for (double lambda : {0.02, 0.05}) {
        for (double ac : {0.25, 0.5, 0.75, 1.0}) {
            const double a = lambda * t / 2, c = a / ac, centre = t / 2;
            const std::vector<double> k = embedded_k(a, c, centre - a, t, [&](double d) { return (centre - d) / a; });
            tb.rows.push_back({fmt("a/h %.2f, a/c %.2f", lambda, ac), k[2] / std::sqrt(kPi * a),
                               shah_kobayashi_k(a, ac, 0.0, 1.0) / std::sqrt(kPi * a), -0.01, 0.01,
                               "height-tip weights"});
        }
    }
    tb.limits = "";
    return tb;
}

Table collapse_through_wall_kanninen()
{
    Table tb{"Plastic collapse, through-wall flaw under bending and tension",
             "Kanninen et al. (1976): net-section collapse of a circumferentially through-wall cracked pipe",
             "Lr = applied load / collapse load, flow stress = yield strength",
             true,
             {},
             ""};
    const double Rm = 150.0, t = 15.0, Ro = Rm + t / 2, Ri = Rm - t / 2;
    for (double x : {0.1, 0.2, 0.3, 0.4}) {
        for (double sm : {0.0, 0.2}) {
            const double theta = x * kPi, c = theta * Rm, sb = 100.0;
            double a = c, p = 0.0, ax = sm * kSy, b = sb, lr = 0.0;
            corvane::limit_load_plain(8, a, 0.0, Rm, t, 0.0, p, 0.0, ax, 0.0, b, kSy, lr);
            // The library factors bending by 1/0.99 and the axial stress by 1/(0.99 - 0.045 (5/(D/t))^2).
            const double dt = 2.0 * Ro / t, sm_f = sm / (0.99 - 0.045 * std::pow(5.0 / dt, 2));
            const double moment = sb / 0.99 * kPi * (std::pow(Ro, 4) - std::pow(Ri, 4)) / (4 * Ro);
            // Lr scales both loads together: the factor F with (sm / F, moment / F) on the collapse locus.
            double lo = 0.01, hi = 100.0;
            for (int k = 0; k < 200; ++k) {
                const double F = std::sqrt(lo * hi);
                (moment / F > kanninen_through_wall_moment(theta, sm_f * kSy / F, kSy, Rm, t) ? lo : hi) = F;
            }
            const double ref = std::sqrt(lo * hi);
            tb.rows.push_back({fmt("theta/pi %.1f, axial %.1f sy, bending 100 MPa", x, sm), lr, ref, -0.01, 0.01,
                               "same idealisation"});
        }
    }
    tb.limits = "";
    return tb;
}

Table collapse_part_through_ellipse()
{
    Table tb{"Plastic collapse, part-through flaw under bending and under tension",
             "Net-section collapse of the semi-elliptical flaw integrated numerically (Kanninen 1976 idealisation, "
             "as Rahman 1998)",
             "Lr = applied load / collapse load (moment under bending, axial force under tension, no end moment), "
             "flow stress = yield strength",
             true,
             {},
             ""};
    const double Rm = 150.0, t = 15.0, Ro = Rm + t / 2, Ri = Rm - t / 2, sb = 100.0, sm = 100.0;
    // The library factors bending by 1/0.99 and the axial stress by 1/(0.99 - 0.045 (5/(D/t))^2).
    const double moment = sb / 0.99 * kPi * (std::pow(Ro, 4) - std::pow(Ri, 4)) / (4 * Ro);
    const double force = sm / (0.99 - 0.045 * std::pow(5.0 / (2.0 * Ro / t), 2)) * kPi * (Ro * Ro - Ri * Ri);
    double deep[2] = {0.0, 0.0};  // a/t 0.8, 2c = 30 %: bending, tension
    for (int load : {1, 0}) {
        for (double share : {0.1, 0.3}) {
            for (double at : {0.2, 0.5, 0.8}) {
                const double a = at * t, c = share * kPi * Rm, theta = c / Rm;
                const double lr = lr_of(3, a, c, Rm, t, load, load == 1 ? sb : sm);
                auto depth = [&](double phi) {
                    return std::fabs(phi) < theta ? a * std::sqrt(1.0 - std::pow(phi / theta, 2)) : 0.0;
                };
                const double ref = load == 1 ? moment / net_section_moment(depth, kSy, Rm, t)
                                             : force / net_section_force(depth, kSy, Rm, t);
                Row r{std::string(load == 1 ? "bending" : "tension") +
                          fmt(", 2c = %.0f %% of the circumference, a/t %.1f", 100 * share, at),
                      lr,
                      ref,
                      -0.20,
                      0.10,
                      "prescribed angle weights"};
                if (share == 0.3 && at == 0.8) deep[load == 1 ? 0 : 1] = r.deviation();
                tb.rows.push_back(r);
            }
        }
    }
    tb.limits =
        fmt("Part-through Lr follows the prescribed angle weights of its flaw, not the true semi-ellipse: for "
            "deep long flaws (a/t 0.8, 2c = 30 %% of the circumference) it is %.1f %% below the net-section "
            "collapse of the semi-ellipse under bending and %.1f %% below it under tension (non-conservative; ",
            -100.0 * deep[0], -100.0 * deep[1]) +
        "the shortfall is larger under bending than under tension); shallow and short flaws agree within about "
        "1 %.";
    return tb;
}

Table j_option2()
{
    Table tb{"J of surface flaws: Kr against the Option 2 curve of the same material",
             "BS 7910 (2019) Option 2: Kr = (E eps_ref / (Lr sy) + Lr^3 sy / (2 E eps_ref))^-1/2",
             "the highest Kr = sqrt(Je / J) of the library over Lr 0.5, 0.6, ..., 1.0, and Option 2 there; "
             "axial tension alone, Ramberg-Osgood curve with 0.2 % plastic strain at sy",
             false,
             {},
             ""};
    const double Rm = 150.0, t = 10.0;  // D/t 31
    std::vector<double> cs(101, 0.0), cp(101, 0.0), none(101, 0.0);
    auto case_rows = [&](int code, int load, double dt_rm, double at, double ac, double n, double lo, double hi,
                         const std::string& note) {
        int sf = 0, pf = 0;
        corvane::build_material_curve(0, kE, 0.002 * kE / kSy, n, kSy, 0, none.data(), none.data(), cs.data(),
                                      cp.data(), sf, pf);
        const double rm = dt_rm, a = at * t, c = a / ac;
        corvane::prepare_j_tables(code == 4 ? 2 : 1, 2.0 * (rm + t / 2) / t);
        const double unit = lr_of(code, a, c, rm, t, load, 100.0) / 100.0;
        double worst_lib[2] = {0.0, 0.0}, worst_ref[2] = {1.0, 1.0};
        for (int k = 5; k <= 10; ++k) {
            const double lr = 0.1 * k, s = lr / unit;
            double f1 = 0.0, f2 = 0.0;
            corvane::surface_flaw_j(
                code,
                a,
                c,
                rm,
                t,
                0.0,
                corvane::JFactorLoads{.tension = load == 0 ? s : 0.0, .bending = load == 1 ? s : 0.0},
                corvane::JFactorMaterial{.E = kE, .sy = kSy, .curve_stress = cs.data(), .curve_plstrain = cp.data()},
                lr,
                f1,
                f2);
            const double eps_ref = ramberg_osgood_strain(lr * kSy, kE, kSy, n, 0.002);
            const double ref = option2_kr(lr, kSy, kE, eps_ref);
            const double f[2] = {f2, f1};
            for (int p = 0; p < 2; ++p) {
                if (f[p] / ref > worst_lib[p] / worst_ref[p]) worst_lib[p] = f[p], worst_ref[p] = ref;
            }
        }
        const char* side = code == 3 ? "outside" : "inside";
        const char* kind = load == 0 ? "tension" : "bending";
        for (int p = 0; p < 2; ++p) {
            char label[160];
            std::snprintf(label, sizeof label, "%s point, %s, %s, D/t %.0f, n %.0f, a/t %.2f, a/c %.1f",
                          p == 0 ? "surface" : "deepest", side, kind, 2.0 * (rm + t / 2) / t, n, at, ac);
            tb.rows.push_back({label, worst_lib[p], worst_ref[p], lo, hi, note});
        }
    };
    for (int code : {3, 4}) {
        for (double n : {5.0, 10.0, 20.0}) {
            for (double at : {0.2, 0.5}) {
                for (double ac : {0.2, 0.5}) case_rows(code, 0, Rm, at, ac, n, -kOpen, 0.0, "derived from Option 2");
            }
        }
    }
    for (double at : {0.2, 0.5}) case_rows(3, 1, Rm, at, 0.2, 10.0, -kOpen, 0.0, "derived from Option 2");
    for (double at : {0.2, 0.5}) case_rows(3, 1, 5 * t - t / 2, at, 0.2, 10.0, -kOpen, kOpen, "fitted slice (D/t 10)");
    tb.limits =
        "Every slice of the J-ratio tables for which no fitted values are held is derived so that J is never "
        "below Option 2 for a single load (Ramberg-Osgood n 5 to 20, Lr up to 1.05); for n 10 to 20 it "
        "lies up to 40-80 % above it near Lr 1 (conservative). The fitted slice (outside flaw, bending, "
        "D/t 10; at D/t below 22.4 it enters the interpolation) and the fitted a/t = 0 node (a/t below "
        "0.1) keep their fitted values, which give J up to about 40 % below Option 2 at the surface "
        "point. Under combined loads the fitted load-interaction terms apply.";
    return tb;
}

Table fatigue_paris_newman_raju()
{
    Table tb{"Fatigue growth of a shallow surface flaw in a thin-walled pipe (Paris law, m = 3)",
             "Paris law integrated (Runge-Kutta, 2e4-2e5 steps) with the Newman and Raju (1981) plate factors",
             "growth of depth and length (mm) over 20 periods; periods to 0.825 of the wall",
             true,
             {},
             ""};
    Case final_size = surface_flaw_case(5, kFinalSizePeriods, kFinalSizeCycles / kFinalSizePeriods);
    Case life = surface_flaw_case(1, 25, kLifeCyclesPerPeriod);
    final_size.call();
    life.call();
    const Flaw ref = grow_rk4({kA0 * 1e-3, kTwoC0 / 2 * 1e-3}, kWall * 1e-3, kRange, kParisC * 1e-3, kParisM,
                              kFinalSizeCycles, 20000);
    tb.rows.push_back({"depth growth, option 5", el(final_size.outputs, CORVANE_O07_a1ser) - kA0, ref.a * 1e3 - kA0,
                       -0.07, 0.05, "a/t = 0 reference row"});
    tb.rows.push_back({"length growth, option 5", el(final_size.outputs, CORVANE_O08_a2ser) - kTwoC0,
                       2 * ref.c * 1e3 - kTwoC0, -0.05, 0.05, "a/t = 0 reference row"});
    double n_ref = 0.0;
    grow_rk4({kA0 * 1e-3, kTwoC0 / 2 * 1e-3}, kWall * 1e-3, kRange, kParisC * 1e-3, kParisM, 1e8, 200000,
             0.825 * kWall * 1e-3, &n_ref);
    Row r{"periods to the depth limit, option 1",
          static_cast<double>(el(life.iout, CORVANE_IOUT_life)),
          n_ref / kLifeCyclesPerPeriod,
          -0.05,
          0.07,
          "a/t = 0 reference row; whole periods"};
    tb.rows.push_back(r);
    tb.limits = "";
    return tb;
}

// Option 13 on an outside surface flaw 3 x 50 mm in a 323.9 x 20 mm pipe (yield 450 MPa, Ramberg-Osgood
// alpha 0.92 n 15, E 207 GPa, Kmat 150 MPa m^0.5, a bilinear J-R curve, pressure 15 MPa) under the worst-case
// tension and bending given, in Metric units.
namespace {
Case option13_surface_case(double tension, double bending)
{
    Case m = corvane_test::ductile_case(13, 3);
    el(m.properties, CORVANE_P69_pipeOD) = 323.9, el(m.properties, CORVANE_P67_www) = 20.0;
    el(m.properties, CORVANE_P270_Tthick) = 20.0;
    el(m.properties, CORVANE_P63_height) = 3.0, el(m.properties, CORVANE_P64_twob) = 50.0;
    el(m.properties, CORVANE_P205_yield_ratchet) = 450.0, el(m.properties, CORVANE_P210_alpha_ratchet) = 0.92;
    el(m.properties, CORVANE_P211_beta_ratchet) = 15.0, el(m.properties, CORVANE_P204_E_ratchet) = 207000.0;
    el(m.properties, CORVANE_P207_tough_ratchet) = 150.0;
    el(m.properties, CORVANE_P259_sworst_tension) = tension;
    el(m.properties, CORVANE_P260_sworst_pipebend) = bending;
    el(m.properties, CORVANE_P261_sworst_pressure) = 15.0;
    return m;
}
}  // namespace

// The option-13 surface flaw above, entered in Metric units and in English units; the English sizes
// converted to mm.
Table ductile_units_option13()
{
    Table tb{"Critical size with ductile instability (option 13): English against Metric input",
             "the same case entered in Metric units (MPa, mm, MPa m^0.5) through the library",
             "critical depth and depth at instability (mm) of an outside surface flaw 3 x 50 mm in a 323.9 x 20 mm "
             "pipe, the English results converted",
             false,
             {},
             ""};
    auto case_at = [](double tension, double bending) {
        Case m = option13_surface_case(tension, bending);
        Case e = corvane_test::to_english(m);
        m.call();
        e.call();
        return std::pair{m, e};
    };
    for (const auto& [tension, bending, where] :
         {std::tuple{140.0, 50.0, "both systems just inside the depth limit 0.825 t"},
          std::tuple{200.0, 150.0, "the systems on either side of the depth limit"}}) {
        const auto [m, e] = case_at(tension, bending);
        const bool at_limit = tension == 200.0;
        const std::string loads = fmt("tension %.0f, bending %.0f MPa (", tension, bending) + where + ")";
        const double lo = at_limit ? -kOpen : -1e-6, hi = at_limit ? kOpen : 1e-6;
        const std::string note = at_limit ? "codes 3 and 0: shown only" : "same flaw";
        tb.rows.push_back({"critical depth, " + loads, el(e.outputs, CORVANE_O10_a1crit) * corvane_test::kMmPerIn,
                           el(m.outputs, CORVANE_O10_a1crit), lo, hi, note});
        tb.rows.push_back({"depth at instability, " + loads,
                           el(e.outputs, CORVANE_O20_a1Inst) * corvane_test::kMmPerIn, el(m.outputs, CORVANE_O20_a1Inst),
                           lo, hi, note});
    }
    tb.limits =
        "The option-13 searches end on a relative tolerance of 0.001 (J against the toughness), not on an exact size, "
        "and the two unit systems take slightly different steps to it. Where the flaw at instability lies at the "
        "depth limit of the solutions (0.825 t, 16.5 mm here), the last step of one unit system can end just beyond "
        "the limit and that of the other just inside it: the case then reports "
        "`lstop` 1 and termination code 3 in one system and 0 and 0 in the other, and its sizes differ by up to "
        "0.16 % (0.02 mm of 16.5 mm; 0.023 mm with a power-law J-R curve). No unit conversion is involved: away from "
        "the limit the two systems agree to 1e-8.";
    return tb;
}

// Deepest point of outside surface flaws in pipe (the solution's calibrated cylinder rows and the
// 323.9 x 20 mm pipe) against the Newman-Raju plate.
Table surface_deepest_in_pipe_newman_raju()
{
    Table tb{"Surface flaw in pipe: deepest point against the Newman-Raju plate",
             "Newman and Raju (1981): semi-elliptical surface crack in a plate under tension, infinite width",
             "deepest-point F = K / (S sqrt(pi a / Q)), uniform stress, outside flaw",
             true,
             {},
             ""};
    double low = 0.0, high = -1.0, deep_low = 0.0, surface_low = 0.0, fit_off = 0.0;
    for (double rt : {7.6, 10.5, 20.5}) {
        for (double ac : {0.2, 0.5, 1.0}) {
            for (double at : {0.2, 0.4, 0.6, 0.7, 0.8}) {
                const SurfaceF f = surface_factors(Sc17Instance::A, at, ac, rt);
                const bool deep = at > 0.65;
                Row r{fmt("R/t %.1f, a/c %.1f, a/t %.1f", rt, ac, at), f.deepest,
                      newman_raju_surface_f(at, ac, kPi / 2), deep ? -0.20 : -0.06, 0.06,
                      deep ? "deep flaw: plate against shell" : "plate reference for a cylinder"};
                if (deep) {
                    deep_low = std::min(deep_low, r.deviation());
                    surface_low = std::min(surface_low, f.surface / newman_raju_surface_f(at, ac, 0.0) - 1.0);
                    // Zahoor's cylinder fit covers a/c 1/6 to 2/3 and R/t 5 to 20.
                    if (ac < 0.7 && rt < 20.1)
                        fit_off = std::max(fit_off, std::fabs(f.deepest / zahoor_semi_elliptical_f(at, ac, rt) - 1.0));
                } else {
                    low = std::min(low, r.deviation());
                    high = std::max(high, r.deviation());
                }
                tb.rows.push_back(r);
            }
        }
    }
    // Fatigue life goes as K^-m: m = 3 for the Paris law of the examples.
    const double longer = std::pow(1.0 + low, -3.0) - 1.0;
    tb.limits = fmt("Up to a/t 0.6, deepest-point K of outside flaws in pipe lies from %.1f %% to %+.1f %% of the "
                    "Newman-Raju plate value, most often below it (non-conservative where it is below): 1-3 %% for "
                    "a/c 0.5 to 1 and up to 4.5 %% for deep long flaws (a/c 0.2, a/t 0.6).",
                    100.0 * low, 100.0 * high) +
                fmt(" A fatigue life driven by the deepest point (Paris law, m = 3) is then up to %.0f %% longer "
                    "than with Newman-Raju K, and a critical or allowable depth found from K correspondingly larger "
                    "(its driving force up to %.1f %% low).",
                    100.0 * longer, -100.0 * low) +
                fmt(" Flaws reach 0.825 t: at a/t 0.7 and 0.8 the deepest point lies up to %.1f %% below the plate "
                    "value (long flaws, a/c 0.2, in the thicker pipe) and the surface point up to %.1f %% below it "
                    "(non-conservative against the plate). The plate is not the reference there: in a flat plate the ligament behind a deep "
                    "long flaw is free to bend, while the pipe wall around the flaw holds it. Zahoor's fit for deep "
                    "flaws in cylinders (fitted to inside flaws; a/c 0.2 and 0.5, R/t up to 20) lies within %.1f %% "
                    "of these deepest points, on either side.",
                    -100.0 * deep_low, -100.0 * surface_low, 100.0 * fit_off);
    return tb;
}

namespace {

// A FAD curve stepped as the library steps it (all primary loads scaled together up to Lr 1.5, the
// residual stress held), with J at each step: Kr = sqrt(Je / J) of crack-front point `point`.
// Assessment case of a plain pipe at end-cap factor 1 without shakedown: modulus kE, Poisson's ratio
// nu and yield strength sy for base, clad and mixed values, the curve and the 100-point profiles; the
// caller sets the flaw and the loads.
corvane::AssessCase plain_case(double t, double Rm, double nu, double sy, const std::vector<double>& cs,
                               const std::vector<double>& cp, const std::vector<double>& x,
                               const std::vector<double>& m, const std::vector<double>& b,
                               const std::vector<double>& res)
{
    return {.t = t,
            .Rm = Rm,
            .endcap = 1.0,
            .curve_stress = cs.data(),
            .curve_plstrain = cp.data(),
            .E = kE,
            .E_w = kE,
            .nu = nu,
            .xpos = x.data(),
            .membrane = m.data(),
            .bending = b.data(),
            .residual = res.data(),
            .sy = sy,
            .sy_clad = sy,
            .E_clad = kE,
            .nu_clad = nu,
            .nu_w = nu};
}

struct SteppedCurve {
    std::vector<double> lr, kr, j;
};
SteppedCurve stepped_curve(const std::vector<double>& cs, const std::vector<double>& cp, double residual, int point,
                           double sm, double sb)
{
    const double t = 0.02, Rm = (0.3239 - t) / 2.0, a = 0.005, c = 0.025, p = 0.0, nu = 0.3;
    std::vector<double> x(101, 0.0), m(101, 1.0), b(101, 0.0), res(101, residual);
    for (int i = 0; i < 100; ++i) {
        x[i] = i / 99.0;
        b[i] = 1.0 - 2.0 * x[i];
    }
    corvane::prepare_j_tables(1, 0.3239 / t);
    std::vector<double> relaxed(101), primary(101), total(101);
    std::string word = "SC02", variant = "SC02_1";
    int status = 0;
    double aa = a, lig = 0.0, lr0 = 0.0, pw = p, smw = sm, sbw = sb;
    corvane::limit_load_plain(3, aa, c, Rm, t, lig, pw, 1.0, smw, 0.0, sbw, kSy, lr0);
    SteppedCurve out;
    corvane::sc17_deallocate(Sc17Instance::A);
    for (int j = 1; j <= 100; ++j) {
        const double f = j * (1.5 / lr0) / 100.0;
        double resultant = 0.0;
        corvane::AssessCase in = plain_case(t, Rm, nu, kSy, cs, cp, x, m, b, res);
        in.c = c;
        in.sigma_m = f * sm;
        in.sigma_b = f * sb;
        in.p = f * p;
        in.nccode = 3;
        in.Ep_w = kE / (1 - nu * nu);
        in.jmat_base = in.jmat_clad = 0.1;
        corvane::AssessFrame fr{
            status, aa, lig, relaxed.data(), primary.data(), total.data(), resultant, word, variant};
        corvane::AssessPoint pt;
        corvane::assessment_point(in, fr, pt);
        const double *K = pt.k, *J = pt.j, lr = pt.lr;
        out.lr.push_back(lr);
        out.j.push_back(J[point - 1]);
        out.kr.push_back(corvane::fad_kr((1 - nu * nu) * K[point - 1] * K[point - 1] / kE, J[point - 1]));
    }
    corvane::sc17_deallocate(Sc17Instance::A);
    return out;
}

// The curve of every point of an embedded flaw (half-height a, half-length c, ligament lig to the outside
// surface; metres) in a 273.1 x 8 mm pipe, as the library steps it, under a through-wall
// residual table (x/t 0, 0.25, ..., 1, linear between) on a Ramberg-Osgood curve (sy 395 MPa, n 20.3).
std::vector<std::vector<double>> embedded_curves(double a, double c, double lig, double sm, double sb, double p,
                                                 std::vector<double>& lr_steps)
{
    const double t = 0.008, Rm = (0.2731 - t) / 2.0, nu = 0.3, sy = 395.0;
    const double table[5] = {284.0, 56.8, -85.2, 56.8, 284.0};
    std::vector<double> x(101, 0.0), m(101, 1.0), b(101, 0.0), res(101, 0.0), cs(101, 0.0), cp(101, 0.0),
        none(101, 0.0);
    for (int i = 0; i < 100; ++i) {
        x[i] = i / 99.0;
        b[i] = 1.0 - 2.0 * x[i];
        const int k = std::min(3, static_cast<int>(4.0 * x[i]));
        res[i] = table[k] + (table[k + 1] - table[k]) * (4.0 * x[i] - k);
    }
    int sf = 0, pf = 0;
    corvane::build_material_curve(0, kE, 0.002 * kE / sy, 20.3, sy, 0, none.data(), none.data(), cs.data(), cp.data(),
                                  sf, pf);
    std::vector<double> relaxed(101), primary(101), total(101);
    std::string word = "EC02", variant = "EC02  ";
    int status = 1;
    double aa = a, ll = lig, resultant = 0.0, steps_kr[100][3] = {}, steps_lr[100] = {};
    corvane::AssessCase in = plain_case(t, Rm, nu, sy, cs, cp, x, m, b, res);
    in.c = c;
    in.sigma_m = sm;
    in.sigma_b = sb;
    in.p = p;
    in.nccode = 7;
    corvane::AssessFrame fr{status, aa, ll, relaxed.data(), primary.data(), total.data(), resultant, word, variant};
    corvane::fad_curve_steps(in, fr, steps_kr, steps_lr);
    std::vector<std::vector<double>> kr(3);
    lr_steps.assign(steps_lr, steps_lr + 100);
    for (int q = 0; q < 3; ++q)
        for (int j = 0; j < 100; ++j) kr[q].push_back(steps_kr[j][q]);
    return kr;
}

}  // namespace

// Through-wall flaw (half-angle 0.1 pi, mean radius 150 mm, wall 10 mm: D/t 31) under tension alone:
// Kr = sqrt(Je / J) of the library against Option 2 of the same Ramberg-Osgood curve, Lr 0.05 to 1.0 in
// steps of 0.005.
Table j_through_wall_option2()
{
    Table tb{"J of through-wall flaws: Kr against the Option 2 curve of the same material",
             "BS 7910 (2019) Option 2: Kr = (E eps_ref / (Lr sy) + Lr^3 sy / (2 E eps_ref))^-1/2",
             "the highest Kr = sqrt(Je / J) of the library against Option 2 over Lr 0.05 to 1.0; axial tension "
             "alone, Ramberg-Osgood curve with 0.2 % plastic strain at sy",
             false,
             {},
             ""};
    const double t = 10.0, Rm = 150.0, c = 0.1 * kPi * Rm, nu = 0.3;
    std::vector<double> x(101, 0.0), m(101, 1.0), b(101, 0.0), res(101, 0.0), cs(101, 0.0), cp(101, 0.0),
        none(101, 0.0);
    for (int i = 0; i < 100; ++i) {
        x[i] = i / 99.0;
        b[i] = 1.0 - 2.0 * x[i];
    }
    const double unit = lr_of(8, c, 0.0, Rm, t, 0, 100.0) / 100.0;
    struct Worst {
        double excess = 0.0, lr_from = 9.0, lr_to = 0.0, j_low = 0.0, drop = 0.0, first = 0.0;
    } n15;
    for (double n : {5.0, 10.0, 15.0, 20.0}) {
        int sf = 0, pf = 0;
        corvane::build_material_curve(0, kE, 0.002 * kE / kSy, n, kSy, 0, none.data(), none.data(), cs.data(),
                                      cp.data(), sf, pf);
        auto kr_at = [&](double target) {
            std::vector<double> relaxed(101), primary(101), total(101);
            std::string word = "THRU", variant = "THRU  ";
            int status = 0;
            double a = c, lig = 0.0, resultant = 0.0;
            corvane::AssessCase in = plain_case(t, Rm, nu, kSy, cs, cp, x, m, b, res);
            in.sigma_m = target / unit;
            in.nccode = 8;
            in.jmat_base = in.jmat_clad = 0.1;
            corvane::AssessFrame fr{status, a, lig, relaxed.data(), primary.data(), total.data(), resultant, word,
                                    variant};
            corvane::AssessPoint pt;
            corvane::assessment_point(in, fr, pt);
            return std::pair{pt.lr, corvane::fad_kr((1 - nu * nu) * pt.k[0] * pt.k[0] / kE, pt.j[0])};
        };
        Worst w;
        double lib = 0.0, ref = 1.0;
        for (int k = 10; k <= 200; ++k) {
            const auto [lr, kr] = kr_at(0.005 * k);
            const double option2 = option2_kr(lr, kSy, kE, ramberg_osgood_strain(lr * kSy, kE, kSy, n, 0.002));
            if (kr / option2 > lib / ref) lib = kr, ref = option2;
            if (kr - option2 > 0.001) w.lr_from = std::min(w.lr_from, lr), w.lr_to = std::max(w.lr_to, lr);
            w.excess = std::max(w.excess, kr - option2);
            w.j_low = std::max(w.j_low, 1.0 - option2 * option2 / (kr * kr));  // J / J_option2 = (Kr2 / Kr)^2
        }
        // The step where the reference stress reaches the curve's first point.
        w.first = cs[0] / kSy;
        w.drop = kr_at(w.first * (1 - 1e-9)).second - kr_at(w.first * (1 + 1e-9)).second;
        if (n == 15.0) n15 = w;
        tb.rows.push_back({fmt("tension, D/t 31, theta/pi 0.1, n %.0f", n), lib, ref, -kOpen, 0.03,
                           fmt("elastic below %.2f sy", w.first)});
    }
    tb.limits =
        fmt("J of a through-wall flaw takes the reference strain from the 100-point material curve, which has no "
            "plastic strain below its first point (%.2f sy for n 15): the curve is elastic there and lies above "
            "Option 2, by up to %.3f in Kr ",
            n15.first, n15.excess) +
        fmt("(more than 0.001 at Lr %.2f to %.2f for n 15; J up to %.1f %% low, non-conservative), ", n15.lr_from,
            n15.lr_to, 100.0 * n15.j_low) +
        fmt("and drops by %.3f at once where the reference stress reaches that point. A critical size or load "
            "found from J there is correspondingly on the large side.",
            n15.drop);
    return tb;
}

// Embedded flaws under a weld residual stress: where the primary load at a point in compressive
// residual stress reaches the cap, the cap (never below the primary stress) releases that residual
// stress at once, and the curve steps up after a fall.
Table fad_release_of_compressive_residual()
{
    Table tb{"FAD curves of embedded flaws: release of a compressive residual stress by the cap",
             "the curve itself: the lower of the two curve points either side of a fall of at most three steps",
             "the lowest Kr = sqrt(Je / J) in the fall; embedded flaws in a 273.1 x 8 mm pipe, residual stress 284 / "
             "56.8 / -85.2 / 56.8 / 284 MPa at x/t 0 / 0.25 / 0.5 / 0.75 / 1, Ramberg-Osgood sy 395 MPa n 20.3, "
             "all primary loads scaled together up to Lr 1.5",
             false,
             {},
             ""};
    struct EmbeddedCase {
        double h, L, offset, axial, bending, pressure;
    };
    double deepest = 0.0, lr_low = 9.0, lr_high = 0.0, j_excess = 0.0;
    for (const EmbeddedCase& f :
         {EmbeddedCase{6.53, 4.0, 1.29, 32.0, 0.0, 5.1}, EmbeddedCase{6.0, 30.0, 1.0, 20.0, 0.0, 10.0},
          EmbeddedCase{3.43, 5.2, 2.17, 22.3, 22.4, 11.5}, EmbeddedCase{2.29, 30.0, 2.2, 14.3, 18.6, 8.6},
          EmbeddedCase{4.79, 8.1, 2.9, 3.9, 4.0, 11.8}}) {
        std::vector<double> lr;
        const auto kr = embedded_curves(f.h / 2000.0, f.L / 2000.0, f.offset / 1000.0, f.axial, f.bending, f.pressure,
                                        lr);
        for (int q = 0; q < 3; ++q) {
            double worst = 0.0, low = 0.0, ends = 0.0, at = 0.0;
            for (int i = 1; i < 100; ++i)
                for (int j = i + 1; j <= std::min(99, i + 3); ++j) {
                    double lo = 9.0;
                    int where = i;
                    for (int k = i; k < j; ++k)
                        if (kr[q][k] < lo) lo = kr[q][k], where = k;
                    const double e = std::min(kr[q][i - 1], kr[q][j]);
                    if (e - lo > worst) worst = e - lo, low = lo, ends = e, at = lr[where];
                }
            if (worst < 0.005) continue;
            tb.rows.push_back({fmt("h %.2f, 2c %.1f, offset %.2f mm, ", f.h, f.L, f.offset) +
                                   fmt("axial %.1f, bending %.1f, pressure %.1f MPa, ", f.axial, f.bending, f.pressure) +
                                   fmt("point %.0f", q + 1.0),
                               low, ends, -0.2, 0.0, fmt("at Lr %.3f", at)});
            deepest = std::max(deepest, worst);
            j_excess = std::max(j_excess, ends * ends / (low * low) - 1.0);  // J / Je goes as Kr^-2
            lr_low = std::min(lr_low, at);
            lr_high = std::max(lr_high, at);
        }
    }
    tb.limits =
        fmt("Near Lr %.2f to %.2f a point of an embedded flaw whose tip sits in compressive residual stress falls on "
            "its curve by up to %.3f in Kr within three steps and steps back up, ",
            lr_low, lr_high, deepest) +
        "where the primary stress there reaches the cap and the cap, never below the primary stress, releases the "
        "compressive residual stress in one step. " +
        fmt("J follows the curve: for its elastic J it is up to %.0f %% higher there than at the steps either "
            "side, so a critical size or load found at such loads is on the low (conservative) side; Lr near 1 is "
            "beyond service loads, so fatigue lives are not touched.",
            100.0 * j_excess);
    return tb;
}

// A residual stress held by the capped band at the proof stress: the curve must not rise (a hump) where
// the primary load takes the place of the secondary stress.
Table fad_humps_capped_band()
{
    Table tb{"FAD curves under a weld residual stress: humps of the capped band",
             "the curve itself: the lowest Kr before the hump against the highest Kr after it",
             "the higher hump of the deepest and surface points' Kr = sqrt(Je / J) of an outside surface flaw 5 x 50 mm "
             "in a 323.9 x 20 mm pipe (yield strength 450 MPa), uniform residual stress, the primary loads scaled "
             "together up to Lr 1.5",
             false,
             {},
             ""};
    std::vector<double> ro_s(101, 0.0), ro_p(101, 0.0), lu_s(101, 0.0), lu_p(101, 0.0), none(101, 0.0);
    int sf = 0, pf = 0;
    corvane::build_material_curve(0, kE, 0.002 * kE / kSy, 15.0, kSy, 0, none.data(), none.data(), ro_s.data(),
                                  ro_p.data(), sf, pf);
    // Lueders plateau of 1.5 % plastic strain at the yield strength, then hardening to 600 MPa at 20 %.
    const double table_s[5] = {450.0, 451.0, 480.0, 535.0, 600.0}, table_p[5] = {0.0, 0.015, 0.03, 0.1, 0.2};
    corvane::build_material_curve(1, kE, 0, 0, 0, 5, table_s, table_p, lu_s.data(), lu_p.data(), sf, pf);
    double worst_step = 0.0, worst_j_fall = 0.0, hump[2] = {0.0, 0.0};
    for (int curve = 0; curve < 2; ++curve) {
        const auto& cs = curve == 0 ? ro_s : lu_s;
        const auto& cp = curve == 0 ? ro_p : lu_p;
        for (const auto& [sm, sb] : {std::pair{100.0, 0.0}, std::pair{0.0, 100.0}, std::pair{100.0, 50.0}}) {
            for (double residual : {kSy, 300.0}) {
                double row_low = 0.0, row_high = 0.0;
                for (int point : {1, 2}) {
                    const SteppedCurve sc = stepped_curve(cs, cp, residual, point, sm, sb);
                    // The hump: the largest rise of Kr above the lowest Kr before it.
                    double low = sc.kr[0], best_low = 0.0, best_high = 0.0;
                    for (std::size_t j = 1; j < sc.kr.size(); ++j) {
                        if (sc.kr[j] - low > best_high - best_low) best_low = low, best_high = sc.kr[j];
                        low = std::min(low, sc.kr[j]);
                        worst_step = std::max(worst_step, sc.kr[j] - sc.kr[j - 1]);
                        if (sc.lr[j] > sc.lr[j - 1] && sc.j[j] < sc.j[j - 1])
                            worst_j_fall = std::max(worst_j_fall, 1.0 - sc.j[j] / sc.j[j - 1]);
                    }
                    if (best_high <= best_low) best_low = best_high = sc.kr.back();
                    if (best_high - best_low >= row_high - row_low) row_low = best_low, row_high = best_high;
                }
                hump[curve] = std::max(hump[curve], row_high - row_low);
                tb.rows.push_back({std::string(curve == 0 ? "Ramberg-Osgood n 15, " : "Lueders plateau 1.5 %, ") +
                                       fmt("tension %.0f, bending %.0f, residual %.0f MPa", sm, sb, residual),
                                   row_high, row_low, -kOpen, 0.05, "capped band at the proof stress"});
            }
        }
    }
    // J grows with the primary load also where the cap holds the total stress, so the curves have no hump:
    // where no step rises, a row's two values are the Kr of the curve's last step.
    tb.limits =
        fmt("Where the capped band holds the total stress at the proof stress, a rising primary load takes the place "
            "of the secondary stress; J still grows with it, so the curves rise by at most %.3f in Kr above their "
            "lowest point before (a row without a rise shows the Kr of the curve's last step twice). ",
            std::max(hump[0], hump[1])) +
        fmt("J falls by at most %.2f %% from one step to the next as the primary load rises (the surface point on "
            "the Lueders curve under bending, near Lr 0.5): a load-factor search on J (option 14) can pass over a "
            "load at which J is up to that fall higher than at the next step.",
            100.0 * worst_j_fall);
    return tb;
}

// The ductile options take their critical size from J against the J-R curve alone: no plastic-collapse
// cut-off. The option-13 critical depth against the depth at which Lr reaches Lr,max of the same
// material (BS 7910: (sy + su) / (2 sy)).
Table ductile_no_collapse_cutoff()
{
    Table tb{"Critical size with ductile instability (option 13): no plastic-collapse cut-off",
             "the depth at which Lr of the same flaw reaches Lr,max = (sy + su) / (2 sy) (BS 7910 (2019) cut-off)",
             "critical depth (mm) of an outside surface flaw of length 50 mm in a 323.9 x 20 mm pipe, pressure 15 MPa",
             false,
             {},
             ""};
    double worst = -1.0;
    for (const auto& [tension, bending] : {std::pair{300.0, 100.0}, std::pair{350.0, 100.0}, std::pair{400.0, 100.0}}) {
        Case m = option13_surface_case(tension, bending);
        m.call();
        const double su = el(m.properties, CORVANE_P206_ult_ratchet), lr_max = (kSy + su) / (2.0 * kSy);
        const double t = 20.0, Rm = (323.9 - t) / 2.0, c = 25.0;
        auto lr_at = [&](double a) {
            double aa = a, p = 15.0, ax = tension, b = bending, lr = 0.0;
            corvane::limit_load_plain(3, aa, c, Rm, t, 0.0, p, 1.0, ax, 0.0, b, kSy, lr);
            return lr;
        };
        double lo = 0.01, hi = 0.825 * t;
        if (lr_at(hi) <= lr_max) lo = hi;
        for (int i = 0; i < 60 && lo < hi; ++i) (lr_at(0.5 * (lo + hi)) > lr_max ? hi : lo) = 0.5 * (lo + hi);
        const double crit = el(m.outputs, CORVANE_O10_a1crit);
        tb.rows.push_back({fmt("tension %.0f, bending %.0f MPa, Lr,max %.2f", tension, bending, lr_max), crit, lo,
                           -kOpen, kOpen, fmt("Lr %.2f at the critical depth", lr_at(crit))});
        worst = std::max(worst, crit / lo - 1.0);
    }
    tb.limits = fmt("Options 13 to 15 stop on J against the J-R curve alone and apply no plastic-collapse cut-off: "
                    "where the flaw reaches Lr,max before instability (tension 400 MPa here), the critical depth is "
                    "up to %.0f %% larger than the depth at Lr,max (non-conservative by that much); a final size "
                    "after tearing (option 15) and a critical load factor (option 14) are likewise not limited by "
                    "Lr,max. Check Lr of the reported critical flaw against Lr,max.",
                    100.0 * worst);
    return tb;
}

namespace {

// Option 3 on an outside surface flaw 2 x 50 mm in a 323.9 x 20 mm pipe (Ramberg-Osgood sy 450 MPa,
// n 15, su 535 MPa, Kmat 80 MPa m^0.5), 15 MPa pressure with its end cap, a uniform residual stress of
// 450 MPa capped at the proof stress (NShakedown 0) or not (1), the given worst axial stress.
double option3_residual_depth(double axial, int shakedown)
{
    Case m;
    el(m.integers, CORVANE_I02_ioption) = 3, el(m.integers, CORVANE_I07_nyears) = 10;
    el(m.integers, CORVANE_I19_Nmembrane) = 0, el(m.integers, CORVANE_I23_Npipebend) = 0;
    el(m.integers, CORVANE_I55_NResidual) = 0, el(m.integers, CORVANE_I57_NShakedown) = shakedown;
    el(m.properties, CORVANE_P47_Residual_stress) = kSy;
    el(m.properties, CORVANE_P04_gamma) = 15.0;
    el(m.properties, CORVANE_P69_pipeOD) = 323.9, el(m.properties, CORVANE_P67_www) = 20.0;
    el(m.properties, CORVANE_P270_Tthick) = 20.0;
    el(m.properties, CORVANE_P08_xkc) = 80.0;
    el(m.properties, CORVANE_P63_height) = 2.0, el(m.properties, CORVANE_P64_twob) = 50.0;
    el(m.properties, CORVANE_P259_sworst_tension) = axial, el(m.properties, CORVANE_P260_sworst_pipebend) = 0.0;
    el(m.properties, CORVANE_P261_sworst_pressure) = 15.0, el(m.properties, CORVANE_P262_endcap_force) = 1.0;
    m.call();
    return el(m.outputs, CORVANE_O10_a1crit);
}

// The same flaw by an Option 1 FAD with the published interaction of the (uncapped) residual stress:
// Newman-Raju plate K at the deepest point, Lr of the library's limit load.
double option1_residual_depth(double axial)
{
    const double t = 20.0, Ro = 323.9 / 2.0, Ri = Ro - t, Rm = (Ro + Ri) / 2.0, c = 25.0, p = 15.0, su = 535.0;
    const double sigma_ec = p * Ri * Ri / (Ro * Ro - Ri * Ri), lr_max = (kSy + su) / (2.0 * kSy);
    auto fails = [&](double a) {
        double aa = a, pp = p, ax = axial, b = 0.0, lr = 0.0;
        corvane::limit_load_plain(3, aa, c, Rm, t, 0.0, pp, 1.0, ax, 0.0, b, kSy, lr);
        const double k_unit =
            std::sqrt(kPi * a / 1000.0 / newman_raju_q(a / c)) * newman_raju_surface_f(a / t, a / c, kPi / 2);
        const double kp = (axial + sigma_ec) * k_unit, ks = kSy * k_unit;
        return (kp + ks) / 80.0 + secondary_interaction_rho(ks, kp, lr) > option1_kr(lr, lr_max);
    };
    double lo = 0.1, hi = 0.825 * t;
    for (int i = 0; i < 60; ++i) (fails(0.5 * (lo + hi)) ? hi : lo) = 0.5 * (lo + hi);
    return lo;
}

}  // namespace

// J under a secondary stress rises with the primary load: the critical depth of option 3 falls as the
// axial stress rises, as an Option 1 FAD with the published secondary-stress interaction has it.
Table secondary_stress_critical_depth()
{
    Table tb{"Secondary stress: critical depth (option 3) as the axial stress rises",
             "BS 7910 (2005) Option 1 FAD with the plasticity interaction rho of the secondary stress, Newman-Raju "
             "(1981) plate K at the deepest point, Lr of the library's limit load",
             "critical depth (mm) of an outside surface flaw 2 x 50 mm in a 323.9 x 20 mm pipe, Ramberg-Osgood sy 450 "
             "MPa n 15, Kmat 80 MPa m^0.5, pressure 15 MPa with its end cap, uniform residual stress 450 MPa",
             false,
             {},
             ""};
    double low = kOpen, high = -kOpen, capped_high = -kOpen;
    for (int shakedown : {1, 0})
        for (double axial : {0.0, 25.0, 50.0, 75.0, 100.0}) {
            const double lib = option3_residual_depth(axial, shakedown), ref = option1_residual_depth(axial);
            const bool capped = shakedown == 0;
            tb.rows.push_back({fmt("axial %.0f MPa, ", axial) +
                                   (capped ? "residual capped at the proof stress" : "residual not capped"),
                               lib, ref, capped ? -kOpen : -0.5, capped ? kOpen : 0.02,
                               capped ? "the reference keeps the whole residual stress" : "same residual stress"});
            if (capped) {
                capped_high = std::max(capped_high, lib / ref - 1.0);
            } else {
                low = std::min(low, lib / ref - 1.0);
                high = std::max(high, lib / ref - 1.0);
            }
        }
    tb.limits =
        fmt("J under a secondary stress grows with every primary load, so the critical depth falls as the axial stress "
            "rises. With the residual stress not capped the library lies %.0f %% to %.0f %% below the Option 1 "
            "reference (conservative), mainly as its secondary part, the total K with the plastic-zone term at the "
            "ratio of the loads that the primary K measures, weighs more than the reference's rho at these low Lr. ",
            -100.0 * high, -100.0 * low) +
        fmt("With the cap (NShakedown 0) the growing primary stress takes the place of the residual stress within "
            "the capped band, the total K hardly grows and the depth falls slowly: up to %.0f %% above the "
            "reference, which keeps the whole residual stress at every load. ",
            100.0 * capped_high) +
        "Before this change the plastic-zone term took the load ratio with the hoop stress against the K of the "
        "axial stresses alone: J fell as the axial stress rose and this depth rose from 2.5 to 4.4 mm (capped) "
        "over the same loads.";
    return tb;
}

std::vector<Table> all_tables()
{
    return {surface_long_flaw_zahoor(),
            surface_finite_flaw_zahoor(),
            surface_flat_newman_raju(),
            through_wall_zahoor(),
            embedded_newman_raju(),
            embedded_shah_kobayashi(),
            collapse_through_wall_kanninen(),
            collapse_part_through_ellipse(),
            j_option2(),
            fatigue_paris_newman_raju(),
            ductile_units_option13(),
            surface_deepest_in_pipe_newman_raju(),
            fad_humps_capped_band(),
            j_through_wall_option2(),
            fad_release_of_compressive_residual(),
            ductile_no_collapse_cutoff(),
            secondary_stress_critical_depth()};
}

std::string render_report(const std::vector<Table>& tables)
{
    std::string out;
    out += "# Validation\n\n";
    out += "Each row compares the library with a solution from the open literature, computed by an independent\n";
    out += "implementation in the tests; a row whose deviation (library / reference - 1) leaves its band fails the\n";
    out += "build's checks. Deviations are conservative when they overstate the driving force (K, Lr, J, growth) or\n";
    out += "understate life and Kr.\n";
    for (const Table& tb : tables) {
        double lo = kOpen, hi = -kOpen;
        for (const Row& r : tb.rows) {
            lo = std::min(lo, r.deviation());
            hi = std::max(hi, r.deviation());
        }
        auto pct = [](double v) { return fmt("%+.1f %%", 100.0 * v); };
        auto sense = [&](double v) {
            const bool conservative = tb.higher_is_conservative ? v >= 0.0 : v <= 0.0;
            return std::string(conservative ? "conservative" : "non-conservative");
        };
        out += "\n## " + tb.title + "\n\n";
        out += "Reference: " + tb.reference + ".  \n";
        out += "Compared: " + tb.quantity + ".  \n";
        out += "Deviation from " + pct(lo) + " (" + sense(lo) + ") to " + pct(hi) + " (" + sense(hi) + ").\n\n";
        out += "| case | library | reference | deviation | band | band reason |\n";
        out += "|---|---|---|---|---|---|\n";
        for (const Row& r : tb.rows) {
            std::string band = "shown only";
            if (r.held()) {
                band = (r.lo > -kOpen ? pct(r.lo) : std::string("any")) + " to " +
                       (r.hi < kOpen ? pct(r.hi) : std::string("any"));
            }
            out += "| " + r.label + " | " + fmt("%.4g", r.library) + " | " + fmt("%.4g", r.reference) + " | " +
                   pct(r.deviation()) + " | " + band + " | " + r.note + " |\n";
        }
        if (!tb.limits.empty()) out += "\nKnown limits: " + tb.limits + "\n";
    }
    // The note is kept out of the printed user manual, which prints this chapter.
    out += "\n<!-- not in the manual -->\n## Note for developers\n\n";
    out += "This chapter is generated by the validation tests (tests/validation, `ctest -L validation`): do not edit\n";
    out += "it by hand. To regenerate it after a deliberate change, run\n";
    out += "`CORVANE_WRITE_VALIDATION_REPORT=1 build/dev/tests/test_validation` from the top of the tree.\n";
    out += "<!-- /not in the manual -->\n";
    return out;
}

}  // namespace validation
