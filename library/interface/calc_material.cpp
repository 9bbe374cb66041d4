// Material calculators of the input screens: the stress-strain curve, the two fatigue crack-growth
// rate curves and the J-R tearing resistance curve, each through the common calculator frame.
#include <algorithm>
#include <cmath>

#include "collapse_j/tearing.hpp"
#include "core/channels.hpp"
#include "core/numerics.hpp"
#include "corvane.h"
#include "interface/calc_frame.hpp"
#include "interface/material_builders.hpp"

namespace corvane {

namespace {

// Row limit of the input table. The meaning line of code 11 states it as a number and must follow
// any change.
constexpr int kTablePoints = CORVANE_TABLE_SIZE;
// Length of the curves: the loops below write this many values whatever the input, so the caller's
// output arrays must hold at least as many.
constexpr int kCurvePoints = CORVANE_CURVE_POINTS;

// ------------------------------------------------------------------------------------------------
// Stress-strain curve
// ------------------------------------------------------------------------------------------------

// The calculator's own copy of the user's table.
double table_stress[kTablePoints];
// Both copies have static storage and are refilled by each call, so two calls must not overlap.
// Only the rows in use are refreshed; those above keep the values of an earlier call.
double table_plstrain[kTablePoints];

// First offending row of a table column: a value below 0 (or not finite) gives the sign code, else a
// value not above the row before it the order code.
void check_table_column(CalcErrors& errors, const double* v, int rows, int sign_code, int order_code)
{
    // The sign test covers the whole column first and returns on failure, so a column adds at most
    // one code. The order test therefore sees only finite values.
    bool sign_bad = false;
    for (int i = 0; i < rows && !sign_bad; ++i) sign_bad = fails_non_negative(v[i]);
    if (errors.check(sign_bad, sign_code)) return;
    bool order_bad = false;
    // Equal neighbours count as out of order: 0, 10, 10 gives the order code, while a first row of
    // 0 is accepted.
    for (int i = 1; i < rows && !order_bad; ++i) order_bad = !(v[i] > v[i - 1]);
    errors.check(order_bad, order_code);
}

// Checks the constants or the table, has build_stress_strain_curve fill the two output curves, and
// turns its flags into error codes. npts is both input and output: it is replaced only after a
// successful build.
void stress_strain(int echo, CalcErrors& errors, int flag, double elmod, double alpha, double beta, double sigo,
                   int32_t& npts, const double* stress_in, const double* plstrain_in, double* stress_out,
                   double* plstrain_out)
{
    // Rows that exist in the caller's arrays, whatever the count says.
    const int rows = std::clamp<int>(npts, 0, kTablePoints);
    // The copy is made for either kind of input, so the caller's arrays must hold the counted rows
    // even when constants are used; a count of 0 or less reads nothing.
    std::copy_n(stress_in, rows, table_stress);
    std::copy_n(plstrain_in, rows, table_plstrain);

    // Only flag 1 means a table here; any other value takes the checks for constants.
    const bool tabulated = flag == 1;
    // The modulus and the three constants are tested for a table as well, with only the stricter
    // limits on beta and sigo left out.
    errors.check(fails_positive(elmod), 1);
    errors.check(fails_positive(alpha), 2);
    // A Ramberg-Osgood curve also needs an exponent above 1 and a reference stress above 0.
    if (!errors.check(fails_positive(beta), 3) && !tabulated) errors.check(!(beta > 1.0), 9);
    // check returns whether the test failed, so a constant gets one code at most: a sigo of -1
    // gives code 4 alone, and a sigo of 0 gives code 10 unless a table is used.
    if (!errors.check(fails_non_negative(sigo), 4) && !tabulated) errors.check(sigo == 0.0, 10);
    // The columns are examined only when the count is accepted. Otherwise rows is a clamped
    // figure, and order errors in it would say nothing about the table the caller meant.
    if (tabulated && !errors.check(npts < 2 || npts > kTablePoints, 11)) {
        check_table_column(errors, table_stress, rows, 5, 6);
        check_table_column(errors, table_plstrain, rows, 7, 8);
    }

    if (errors.none()) {
        // The builder works on a copy of the count, so npts keeps the caller's value if the curve
        // is refused.
        int m = npts;
        int stress_flag = 0;
        int plastic_flag = 0;
        build_stress_strain_curve(flag, elmod, alpha, beta, sigo, m, table_stress, table_plstrain, stress_out,
                                  plstrain_out, stress_flag, plastic_flag);
        // Stresses beyond the range of numbers: the yield stress or modulus of the constants, or the table's
        // largest stress, is out of range.
        if (!errors.check(stress_flag == 2, tabulated ? 14 : 13)) {
            // Constants whose 5 %-of-elastic point already lies beyond a plastic strain of 0.2 give no curve.
            if (!errors.check(stress_flag != 0 || plastic_flag != 0, 12)) npts = m;
        }
    }
    // Asked again because the build itself may have added a code; the curves are tested only when
    // it succeeded.
    if (errors.none()) {
        require_finite("stress_strain_v3", "stress_curve", stress_out, kCurvePoints);
        require_finite("stress_strain_v3", "plstrain_curve", plstrain_out, kCurvePoints);
    }

    if (echo != 0) return;
    EchoListing out;
    out.inputs_heading();
    out.value("elmod=", elmod);
    out.value("alpha=", alpha);
    out.value("beta=", beta);
    out.value("sigo=", sigo);
    if (tabulated) {
        out.heading("       stress        plastic strain");
        // Lists the caller's own arrays but only up to the clamped row count, so a refused npts
        // does not run past them.
        for (int i = 0; i < rows; ++i) out.pair_row(stress_in[i], plstrain_in[i]);
    }
    if (errors.none()) {
        out.outputs_heading();
        out.heading("      stress        plastic strain (TRUE)");
        for (int i = 0; i < kCurvePoints; ++i) out.pair_row(stress_out[i], plstrain_out[i]);
        out.heading(kStars21);
    }
    out.error_sections(
        errors,
        {"ErrCodes(1)  = 1: elmod has a negative or zero value", "ErrCodes(2)  = 2: alpha has a negative or zero value",
         "ErrCodes(3)  = 3: beta has a negative or zero value", "ErrCodes(4)  = 4: sigo has a negative value",
         "ErrCodes(5)  = 5: stress value negative", "ErrCodes(6)  = 6: stress value out of order",
         "ErrCodes(7)  = 7: strain value negative", "ErrCodes(8)  = 8: strain value out of order",
         "ErrCodes(9)  = 9: beta has a value above 0 but not above 1", "ErrCodes(10)  = 10: sigo has a zero value",
         "ErrCodes(11)  = 11: stress-strain table needs 2 to 101 points",
         "ErrCodes(12)  = 12: constants give no curve below a plastic strain of 0.2"});
    close_echo_channel();
}

// ------------------------------------------------------------------------------------------------
// Fatigue crack-growth rate curves
// ------------------------------------------------------------------------------------------------

void growth_table_listing(EchoListing& out, const double* delta_k, const double* dadn)
{
    out.text("Element No.  DeltaK        dadn");
    for (int i = 0; i < kCurvePoints; ++i) out.numbered_row(i + 1, {delta_k[i], dadn[i]});
}

// Two-segment law with a threshold: da/dN = 0 at or below DKthresh, Alow dK^explow up to the
// transition range, Ahigh dK^exphigh above it (Paris-law segments).
void fatigue_growth(int echo, CalcErrors& errors, double dk_thresh, double a_low, double exp_low, double a_high,
                    double exp_high, double& dk_trans_out, double* delta_k, double* dadn)
{
    // Low- and high-segment coefficients share code 3, the exponents code 4.
    errors.check(fails_positive(a_low), 3);
    errors.check(fails_positive(exp_low), 4);
    errors.check(fails_positive(a_high), 3);
    errors.check(fails_positive(exp_high), 4);
    // Equal exponents would make the exponent 1 / (exphigh - explow) below a division by zero.
    errors.check(exp_high == exp_low, 5);
    errors.check(fails_non_negative(dk_thresh), 6);

    if (errors.none()) {
        // The range at which both segments give the same rate; the caller sees it even when the
        // threshold check below fails.
        const double dk_trans = std::pow(a_low / a_high, 1.0 / (exp_high - exp_low));
        // Setting Alow K^explow equal to Ahigh K^exphigh gives K^(exphigh - explow) = Alow /
        // Ahigh. Example: Alow 16, explow 3, Ahigh 1 and exphigh 5 give the square root of 16,
        // which is 4, where both rates are 1024. When an input check failed, the caller's value is
        // left alone.
        dk_trans_out = dk_trans;
        // The threshold must lie strictly below the transition, or the low segment would be empty;
        // equality is refused too. The finite test catches a coefficient ratio whose power
        // overflows.
        errors.check(!(std::isfinite(dk_trans) && dk_thresh < dk_trans), 9);
        if (errors.none()) {
            for (int i = 1; i <= kCurvePoints; ++i) {
                // The grid is the whole numbers from 1. Example: with a threshold of 5.5, point 5
                // moves to 5.445 and point 6 to 5.555, so the step from zero rate is drawn close
                // to the threshold. With a threshold of exactly 5, the margins 1.0001 and 0.9999
                // take in points 4 (to 4.95) and 5 (to 5.05) but leave 6 in place.
                const double g = i;
                double v = g;
                // The grid points next to the threshold move onto 0.99 and 1.01 times it.
                if (g < dk_thresh && g > dk_thresh - sp(1.0001))
                    v = sp(0.99) * dk_thresh;
                else if (g >= dk_thresh && g < dk_thresh + sp(0.9999))
                    v = sp(1.01) * dk_thresh;
                // The rate must be computed from the moved value v, not from g. Example: with
                // threshold 5 and transition 5.02, point 5 becomes 5.05 and so belongs to the high
                // segment, although 5 itself lies below the transition.
                delta_k[i - 1] = v;
                // The segment follows the range written beside the rate.
                if (v <= dk_thresh)
                    dadn[i - 1] = 0.0;
                else if (v <= dk_trans)
                    dadn[i - 1] = a_low * std::pow(v, exp_low);
                else
                    dadn[i - 1] = a_high * std::pow(v, exp_high);
            }
            require_finite("fatigue_growth_v3", "DeltaK", delta_k, kCurvePoints);
            require_finite("fatigue_growth_v3", "dadn", dadn, kCurvePoints);
        }
    }

    if (echo != 0) return;
    EchoListing out;
    out.inputs_heading();
    out.value("DKthresh=", dk_thresh);
    out.value("Alow=", a_low);
    out.value("explow=", exp_low);
    out.value("Ahigh=", a_high);
    out.value("exphigh=", exp_high);
    // A threshold refused with code 9 also lands here, so its transition range reaches the caller
    // but not the listing.
    if (errors.none()) {
        out.outputs_heading();
        out.value("DKtrans=", dk_trans_out);
        growth_table_listing(out, delta_k, dadn);
    }
    out.error_sections(
        errors, {"ErrCodes  = 1: low fatigue growth coefficient less than or equal to 0",
                 "ErrCodes  = 2: low fatigue growth exponent less than or equal to 0",
                 "ErrCodes  = 3: high fatigue growth coefficient less than or equal to 0",
                 "ErrCodes  = 4: high fatigue growth exponent less than or equal to 0",
                 "ErrCodes  = 5: high fcg exponent equals low fcg exponent", "ErrCodes  = 6: DKthresh less than 0",
                 "ErrCodes  = 7: DKthresh greater than or equal to DKtrans"});
    // Left open: a listing that follows is appended to this one.
}

// One-segment (Paris) law of the reeling curves: da/dN = Ahigh dK^exphigh.
void fatigue_growth_reel(int echo, CalcErrors& errors, double a_high, double exp_high, double* delta_k, double* dadn)
{
    // This law has no threshold or transition, so its codes are numbered separately from those of
    // fatigue_growth.
    errors.check(fails_positive(a_high), 1);
    errors.check(fails_positive(exp_high), 2);
    if (errors.none()) {
        for (int i = 1; i <= kCurvePoints; ++i) {
            delta_k[i - 1] = i;
            dadn[i - 1] = a_high * std::pow(static_cast<double>(i), exp_high);
        }
        // Only the rates are tested, since the ranges are plain whole numbers.
        require_finite("fatigue_growth_reel_v3", "dadn", dadn, kCurvePoints);
    }

    if (echo != 0) return;
    EchoListing out;
    out.inputs_heading();
    out.value("Ahigh=", a_high);
    out.value("exphigh=", exp_high);
    if (errors.none()) {
        out.outputs_heading();
        growth_table_listing(out, delta_k, dadn);
    }
    out.error_sections(errors, {"ErrCodes  = 1: high fatigue growth coefficient less than or equal to 0",
                                "ErrCodes  = 2: high fatigue growth exponent less than or equal to 0"});
}

// ------------------------------------------------------------------------------------------------
// J-R curve
// ------------------------------------------------------------------------------------------------

struct JrInputs {
    // Filled by position in JR_curve_v3, so the member order must match the braces there; most
    // neighbours share a type and a swap would compile.
    int munits, npowerlaw;
    double pois, elmod, yield, toughness, aj1, damax, coef, expo;
};

// Derives the initiation point (dai, j1c) from the toughness, then steps the tear length a through
// the curve and asks jr_value for J at each step. Lengths stay in the working unit inside the loop
// and are converted back only when stored in tear.
void jr_curve(int echo, CalcErrors& errors, const JrInputs& in, double* tear, double* jr)
{
    // Tear lengths in millimetres are worked in metres.
    const double f = in.munits == 1 ? sp(0.001) : 1.0;

    errors.check(fails_non_negative(in.pois), 1);
    // A Poisson ratio that is not a number fails this check and the one before, so it adds both
    // codes 1 and 2.
    errors.check(fails_at_most(in.pois, 0.5), 2);
    errors.check(fails_positive(in.elmod), 3);
    errors.check(fails_positive(in.yield), 4);
    errors.check(fails_positive(in.toughness), 5);
    errors.check(fails_positive(in.aj1), 6);
    errors.check(fails_positive(in.damax), 7);
    // The power-law constants are required even when the straight line is chosen, and likewise aj1
    // when the power law is chosen.
    errors.check(fails_positive(in.coef), 8);
    errors.check(fails_positive(in.expo), 9);
    errors.check(in.npowerlaw != 0 && in.npowerlaw != 1, 10);

    // Declared outside the branch because the listing prints them. aj0 is set only for the
    // straight line, so a power-law call lists it as 0.
    double j1c = 0.0, dai = 0.0, aj0 = 0.0;
    if (errors.none()) {
        // Plane-strain conversion of a toughness K into J = (1 - pois^2) K^2 / E. Example: pois
        // 0.3, toughness 100 and elmod 200000 give 0.91 * 10000 / 200000 = 0.0455.
        j1c = (1.0 - in.pois * in.pois) * in.toughness * in.toughness / in.elmod;
        if (in.npowerlaw == 0) {
            dai = j1c / in.yield / 2.0;  // blunting line J = 2 yield da
            // Intercept of the line with slope aj1 that passes through (dai, j1c): aj0 + aj1 * dai
            // gives j1c again, so the tearing line meets the blunting line without a jump.
            aj0 = j1c - dai * in.aj1;
        } else {
            // Solves coef * dai^expo = j1c. Example: j1c / coef = 0.25 with expo 0.5 gives dai =
            // 0.25^2 = 0.0625.
            dai = std::pow(j1c / in.coef, 1.0 / in.expo);  // where the power law reaches j1c
        }
        const double d = in.damax * f;
        const double s = d / 90.0;
        // The first step is cut to dai when dai is shorter than the regular step, so that the
        // third point falls exactly on the initiation point.
        const double s1 = std::min(s, dai);
        double a = 0.0;
        // The points start at 0, s1 / 2 and s1, then go on by s. Example: d 0.009 gives s 0.0001;
        // with dai 0.0000455 the lengths are 0, 0.00002275, 0.0000455, 0.0001455 and so on. Point
        // i lies at s1 + (i - 3) s, which exceeds d from i = 93 on.
        for (int i = 1; i <= kCurvePoints; ++i) {
            if (i == 2)
                a = s1 / 2.0;
            else if (i == 3)
                a = s1;
            else if (i > 3)
                a += s;
            // Dividing by f returns the length to the caller's unit, while jr_value gets a, dai
            // and d all in the working unit.
            tear[i - 1] = a / f;
            jr[i - 1] = jr_value(a, dai, j1c, aj0, in.aj1, d, in.npowerlaw, in.coef, in.expo);
        }
        // Tested after the loop, so a stop leaves both arrays written and no listing.
        require_finite("JR_curve_v3", "Deltatear", tear, kCurvePoints);
        require_finite("JR_curve_v3", "JR", jr, kCurvePoints);
    }

    if (echo != 0) return;
    EchoListing out;
    out.inputs_heading();
    out.value("Npowerlaw=", in.npowerlaw);
    out.value("pois=", in.pois);
    out.value("elmod=", in.elmod);
    out.value("yield=", in.yield);
    out.value("toughness=", in.toughness);
    out.value("aj1=", in.aj1);
    out.value("damax=", in.damax);
    out.value("coefJR=", in.coef);
    out.value("expJR=", in.expo);
    if (errors.none()) {
        out.outputs_heading();
        out.value("j1c=", j1c);
        out.value("dai=", dai);
        out.value("aj0=", aj0);
        out.text("Element No. Deltatear      JR");
        // The third column is the square root of E times J, a stress-intensity form of J without
        // the (1 - pois^2) factor used for j1c.
        for (int i = 0; i < kCurvePoints; ++i) out.numbered_row(i + 1, {tear[i], jr[i], std::sqrt(in.elmod * jr[i])});
    }
    out.error_sections(
        errors,
        {"ErrCodes  = 1: Poisson ratio less than 0", "ErrCodes  = 2: Poisson ratio greater than 0.5",
         "ErrCodes  = 3: Youngs modulus less than or equal to zero",
         "ErrCodes  = 4: yield stress less than or equal to 0", "ErrCodes  = 5: toughness less than or equal to 0",
         "ErrCodes  = 6: Slope of JR-curve less than or equal to 0",
         "ErrCodes  = 7: saturation tear length less than or equal to 0",
         "ErrCodes  = 8: powerlaw coefficient less than or equal to 0",
         "ErrCodes  = 9: powerlaw exponent less than or equal to 0", "ErrCodes  =10: Npowerlaw other than 0 or 1"});
    close_echo_channel();
}

}  // namespace

}  // namespace corvane

extern "C" void stress_strain_v3(const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes, const int32_t* nramos,
                                 const double* elmod, const double* alpha, const double* beta, const double* sigo,
                                 int32_t* npts, const double* stress_table, const double* plstrain_table,
                                 double* stress_curve, double* plstrain_curve)
{
    corvane::calculator_call("stress_strain_v3", Numerr, ErrCodes, [&] {
        corvane::CalcErrors errors(Numerr, ErrCodes);
        // npts is passed on by reference, so the new count goes straight to the caller's variable.
        corvane::stress_strain(*EchoFlag, errors, *nramos, *elmod, *alpha, *beta, *sigo, *npts, stress_table,
                               plstrain_table, stress_curve, plstrain_curve);
    });
}

extern "C" void fatigue_growth_v3(const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes, const double* DKthresh,
                                  const double* Alow, const double* explow, const double* Ahigh, const double* exphigh,
                                  double* DKtrans, double* DeltaK, double* dadn)
{
    corvane::calculator_call("fatigue_growth_v3", Numerr, ErrCodes, [&] {
        corvane::CalcErrors errors(Numerr, ErrCodes);
        // DKtrans is bound by reference and can be written even in a call that ends with an error.
        corvane::fatigue_growth(*EchoFlag, errors, *DKthresh, *Alow, *explow, *Ahigh, *exphigh, *DKtrans, DeltaK, dadn);
    });
}

extern "C" void fatigue_growth_reel_v3(const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes, const double* Ahigh,
                                       const double* exphigh, double* DeltaK, double* dadn)
{
    corvane::calculator_call("fatigue_growth_reel_v3", Numerr, ErrCodes, [&] {
        corvane::CalcErrors errors(Numerr, ErrCodes);
        corvane::fatigue_growth_reel(*EchoFlag, errors, *Ahigh, *exphigh, DeltaK, dadn);
    });
}

extern "C" void JR_curve_v3(const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes, const int32_t* munits,
                            const int32_t* Npowerlaw, const double* pois, const double* elmod, const double* yield,
                            const double* toughness, const double* aj1, const double* damax, const double* coefJR,
                            const double* expJR, double* Deltatear, double* JR)
{
    corvane::calculator_call("JR_curve_v3", Numerr, ErrCodes, [&] {
        corvane::CalcErrors errors(Numerr, ErrCodes);
        // The inputs are copied by position in the order of JrInputs, the two integers first.
        const corvane::JrInputs in{*munits,    *Npowerlaw, *pois,  *elmod,  *yield,
                                   *toughness, *aj1,       *damax, *coefJR, *expJR};
        corvane::jr_curve(*EchoFlag, errors, in, Deltatear, JR);
    });
}
