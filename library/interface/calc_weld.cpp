// Weld calculators of the geometry and loads screens: the bend stress concentration factors at the
// weld cap and root, and the weld-toe through-wall stress profiles, through the common calculator
// frame. Both compute what the weld set-up of an analysis computes from the same vectors.
#include <algorithm>

#include "corvane.h"
#include "interface/calc_frame.hpp"
#include "interface/weld_scf.hpp"
#include "stress_intensity/interp.hpp"

namespace corvane {

namespace {

constexpr int kTablePoints = CORVANE_TABLE_SIZE;
constexpr int kProfilePoints = CORVANE_CURVE_POINTS;

// Wall thicknesses on both sides of the weld, the clad layer included when it is part of the wall.
struct WeldWalls {
    double t, big_t, t_min, t_max;
};

WeldWalls weld_walls(const int32_t* integers, const double* properties)
{
    const bool clad = CORVANE_EL(integers, CORVANE_I34_Nclad) == 1;
    const double ttclad = CORVANE_EL(properties, CORVANE_P101_ttclad);
    WeldWalls w{};
    w.t = CORVANE_EL(properties, CORVANE_P67_www) + (clad ? ttclad : 0.0);
    w.big_t = CORVANE_EL(properties, CORVANE_P270_Tthick) + (clad ? ttclad : 0.0);
    w.t_min = std::min(w.t, w.big_t);
    w.t_max = std::max(w.t, w.big_t);
    return w;
}

// The transition factors need a pipe diameter above the thinner wall (log10(OD / tmin) > 0).
bool fails_diameter_over_wall(double pipe_od, double t_min) { return !(t_min > 0.0 && pipe_od / t_min > 1.0); }

// ------------------------------------------------------------------------------------------------
// Bend stress concentration factors
// ------------------------------------------------------------------------------------------------

void bend_scf(int echo, CalcErrors& errors, const int32_t* integers, const double* properties, double& sscf_od,
              double& sscf_id)
{
    const double weldcap = CORVANE_EL(properties, CORVANE_P44_weldcap);
    const double weldroot = CORVANE_EL(properties, CORVANE_P45_weldroot);
    const double www = CORVANE_EL(properties, CORVANE_P67_www);
    const double ttclad = CORVANE_EL(properties, CORVANE_P101_ttclad);
    const double pipe_od = CORVANE_EL(properties, CORVANE_P69_pipeOD);
    const double tthick = CORVANE_EL(properties, CORVANE_P270_Tthick);
    const double delta = CORVANE_EL(properties, CORVANE_P271_delta);
    const int nbend = CORVANE_EL(integers, CORVANE_I64_Nbend);

    // The specified factors stand unless computed ones replace them.
    sscf_od = CORVANE_EL(properties, CORVANE_P46_scf_OD);
    sscf_id = CORVANE_EL(properties, CORVANE_P272_SCF_ID);

    errors.check(fails_non_negative(weldcap), 1);
    errors.check(fails_non_negative(weldroot), 2);
    errors.check(!(weldcap >= weldroot), 3);
    errors.check(fails_positive(www), 4);
    errors.check(fails_non_negative(ttclad), 5);
    errors.check(fails_positive(pipe_od), 6);
    errors.check(fails_at_least(sscf_od, 1.0), 7);
    errors.check(fails_at_least(sscf_id, 1.0), 8);
    errors.check(fails_positive(tthick), 9);
    errors.check(fails_non_negative(delta), 11);

    double t_listed = tthick;
    if (errors.none() && nbend != 0) {
        const WeldWalls walls = weld_walls(integers, properties);
        if (!errors.check(fails_diameter_over_wall(pipe_od, walls.t_min), 12)) {
            weld_transition_factors(weldcap, weldroot, pipe_od, walls.t_min, walls.t_max, delta, sscf_od, sscf_id);
            t_listed = walls.big_t;
        }
    }
    if (errors.none()) {
        require_finite("BEND_SCF", "SSCF_OD", &sscf_od, 1);
        require_finite("BEND_SCF", "SSCF_ID", &sscf_id, 1);
    }

    if (echo != 0) return;
    EchoListing out;
    out.inputs_heading();
    out.heading(kParametersMarker);
    out.value("weldcap=", weldcap);
    out.value("weldroot=", weldroot);
    out.value("www=", www);
    out.value("ttclad=", ttclad);
    out.value("pipeOD=", pipe_od);
    out.value("SSCF_OD=", sscf_od);
    out.value("SSCF_ID=", sscf_id);
    out.value("Tthick=", t_listed);
    out.value("delta=", delta);
    if (errors.none()) {
        out.heading("List of Output Values");
        out.heading(kStars20);
        out.value("SSCF_OD=", sscf_od);
        out.value("SSCF_ID=", sscf_id);
    }
    out.error_sections(
        errors, {"ErrCodes  = 1: weldcap less than 0", "ErrCodes  = 2: weldroot less than 0",
                 "ErrCodes  = 3: weldcap less than weldroot", "ErrCodes  = 4: wall thickness less than or equal to 0",
                 "ErrCodes  = 5: clad thickness less than 0", "ErrCodes  = 6: pipe OD less than or equal to 0",
                 "ErrCodes  = 7: SSCF_OD less than 1", "ErrCodes  = 8: SSCF_ID less than 1",
                 "ErrCodes  = 9: Tthick less than or equal to 0", "ErrCodes  =11: delta less than 0",
                 "ErrCodes  =12: pipe OD less than or equal to the smaller wall thickness"});
    close_echo_channel();
}

// ------------------------------------------------------------------------------------------------
// Weld-toe stress profiles
// ------------------------------------------------------------------------------------------------

// One through-wall distribution as the resampling reads it.
struct WorkTable {
    double x[kTablePoints];
    double s[kTablePoints];
    int count = 0;
};

// Working storage of the calculator: the weld profiles and the two tables resampled.
double weld_grid[kTablePoints], weld_membrane[kTablePoints], weld_pipebend[kTablePoints];
WorkTable work_membrane, work_pipebend;

int table_rows(int count) { return std::clamp(count, 0, kTablePoints); }

// Positions not strictly increasing from -1 (or not finite).
bool fails_order(const double* x, int count)
{
    double prev = -1.0;
    for (int i = 0; i < table_rows(count); ++i) {
        if (!(x[i] > prev)) return true;
        prev = x[i];
    }
    return false;
}

void check_positions(CalcErrors& errors, const double* x, int count, int negative_code, int above_code, int order_code)
{
    bool negative = false, above = false;
    for (int i = 0; i < table_rows(count); ++i) {
        negative = negative || fails_non_negative(x[i]);
        above = above || fails_at_most(x[i], 1.0);
    }
    errors.check(negative, negative_code);
    errors.check(above, above_code);
    errors.check(fails_order(x, count), order_code);
}

// A tabulated distribution in use (switch not 0) needs 2 to 101 points; with switch 1 its positions
// are also tested for range and order.
void check_profile_table(CalcErrors& errors, int table_switch, int count, const double* x, int count_code,
                         int negative_code, int above_code, int order_code)
{
    if (table_switch == 0) return;
    if (errors.check(count < 2 || count > kTablePoints, count_code)) return;
    if (table_switch == 1) check_positions(errors, x, count, negative_code, above_code, order_code);
}

void fill_work_table(WorkTable& w, int table_switch, const double* x, const double* s, int count,
                     const double* weld_profile)
{
    if (table_switch == 0) {
        std::copy_n(weld_grid, kProfilePoints, w.x);
        std::copy_n(weld_profile, kProfilePoints, w.s);
        w.count = kProfilePoints;
    } else {
        std::copy_n(x, count, w.x);
        std::copy_n(s, count, w.s);
        w.count = count;
    }
}

// The table at x = k/99, k = 0..99 (the grid of the analysis profiles).
void resample(const WorkTable& w, double* xt_out, double* s_out)
{
    int scratch = 0;
    int hint = 0;
    for (int k = 0; k < kProfilePoints; ++k) {
        const double x = k / 99.0;
        double v = 0.0;
        table_interp(x, scratch, hint, w.count - 1, w.x, w.s, v);
        xt_out[k] = x;
        s_out[k] = v;
    }
}

struct ProfileTables {
    const double* xot;
    const double* residual;
    const double* xmembrane;
    const double* smembrane;
    const double* xpipebend;
    const double* spipebend;
};

struct ProfileOutputs {
    double* xt;
    double* membrane;
    double* pipebend;
};

void weld_profiles(int echo, CalcErrors& errors, const int32_t* integers, const double* properties,
                   const ProfileTables& in, const ProfileOutputs& out)
{
    const double www = CORVANE_EL(properties, CORVANE_P67_www);
    const double pipe_od = CORVANE_EL(properties, CORVANE_P69_pipeOD);
    const double weldcap = CORVANE_EL(properties, CORVANE_P44_weldcap);
    const double weldroot = CORVANE_EL(properties, CORVANE_P45_weldroot);
    const double scf_od = CORVANE_EL(properties, CORVANE_P46_scf_OD);
    const double scf_id = CORVANE_EL(properties, CORVANE_P272_SCF_ID);
    const int n_membrane = CORVANE_EL(integers, CORVANE_I19_Nmembrane);
    const int pts_membrane = CORVANE_EL(integers, CORVANE_I20_Nptsmembrane);
    const int n_pipebend = CORVANE_EL(integers, CORVANE_I23_Npipebend);
    const int pts_pipebend = CORVANE_EL(integers, CORVANE_I24_Nptspipebend);
    const int n_residual = CORVANE_EL(integers, CORVANE_I55_NResidual);
    const int pts_residual = CORVANE_EL(integers, CORVANE_I56_NResidual_array);
    const int n_bend = CORVANE_EL(integers, CORVANE_I64_Nbend);
    const int path = CORVANE_EL(integers, CORVANE_I68_NFlaw_Growth);

    errors.check(fails_positive(www), 1);
    errors.check(fails_positive(pipe_od), 2);
    errors.check(fails_non_negative(weldcap), 3);
    errors.check(fails_non_negative(weldroot), 4);
    errors.check(fails_at_least(scf_od, 1.0), 5);
    errors.check(fails_at_least(scf_id, 1.0), 15);
    check_profile_table(errors, n_membrane, pts_membrane, in.xmembrane, 19, 9, 12, 6);
    check_profile_table(errors, n_pipebend, pts_pipebend, in.xpipebend, 20, 11, 14, 8);
    if (n_residual == 1 && !errors.check(pts_residual > kTablePoints, 21))
        check_positions(errors, in.xot, pts_residual, 16, 17, 18);

    // Second stage: what the profiles themselves need.
    const bool computed = n_membrane == 0 || n_pipebend == 0;
    if (errors.none()) {
        if (computed && n_bend != 0)
            errors.check(fails_diameter_over_wall(pipe_od, weld_walls(integers, properties).t_min), 22);
        errors.check(computed && (path < 1 || path > 8), 23);
        // Tables used without the range checks still need increasing positions.
        if (n_membrane != 0) errors.check(fails_order(in.xmembrane, pts_membrane), 6);
        if (n_pipebend != 0) errors.check(fails_order(in.xpipebend, pts_pipebend), 8);
    }

    int listed_membrane = pts_membrane;
    int listed_pipebend = pts_pipebend;
    if (errors.none()) {
        if (computed) weld_scf_setup(integers, properties, weld_grid, weld_membrane, weld_pipebend);
        fill_work_table(work_membrane, n_membrane, in.xmembrane, in.smembrane, pts_membrane, weld_membrane);
        fill_work_table(work_pipebend, n_pipebend, in.xpipebend, in.spipebend, pts_pipebend, weld_pipebend);
        listed_membrane = work_membrane.count;
        listed_pipebend = work_pipebend.count;
        resample(work_pipebend, out.xt, out.pipebend);
        resample(work_membrane, out.xt, out.membrane);
        require_finite("weldscfs_v4", "xt_out", out.xt, kProfilePoints);
        require_finite("weldscfs_v4", "smembrane_out", out.membrane, kProfilePoints);
        require_finite("weldscfs_v4", "spipebend_out", out.pipebend, kProfilePoints);
    }

    if (echo != 0) return;
    EchoListing listing;
    listing.inputs_heading();
    listing.heading(kParametersMarker);
    listing.value("www=", www);
    listing.value("yyyshift=", CORVANE_EL(properties, CORVANE_P70_yyyshift));
    listing.value("Tclad=", CORVANE_EL(properties, CORVANE_P101_ttclad));
    listing.value("pipeOD=", pipe_od);
    listing.value("weldcap=", weldcap);
    listing.value("weldroot=", weldroot);
    listing.value("scf_OD=", scf_od);
    listing.value("scf_ID=", scf_id);
    listing.value("Tthick=", CORVANE_EL(properties, CORVANE_P270_Tthick));
    listing.value("delta=", CORVANE_EL(properties, CORVANE_P271_delta));
    listing.heading("+++++ INTEGERS  ++++++++++++++");
    listing.value("Nmembrane=", n_membrane);
    listing.value("Nptsmembrane=", listed_membrane);
    listing.value(" Npipebend=", n_pipebend);
    listing.value("Nptspipebend=", listed_pipebend);
    listing.value("Ncode=", static_cast<int>(CORVANE_EL(integers, CORVANE_I11_nccode)));
    listing.value("NResidual=", n_residual);
    listing.value("NWeld_Geometry=", static_cast<int>(CORVANE_EL(integers, CORVANE_I67_NWeld_Geometry)));
    listing.value("NFlaw_Growth=", path);
    listing.value("Nembed=", static_cast<int>(CORVANE_EL(integers, CORVANE_I32_Nembedded)));
    listing.value("Nbend=", n_bend);
    constexpr std::string_view membrane_header = "       x/t         stress(membrane)";
    constexpr std::string_view pipebend_header = "       x/t         stress(pipebend)";
    const auto table = [&](std::string_view header, const double* x, const double* s, int count) {
        listing.heading(header);
        for (int i = 0; i < table_rows(count); ++i) listing.pair_row(x[i], s[i]);
    };
    if (n_membrane == 1) table(membrane_header, in.xmembrane, in.smembrane, pts_membrane);
    if (n_pipebend == 1) table(pipebend_header, in.xpipebend, in.spipebend, pts_pipebend);
    if (n_residual == 1) table("       x/t         stress(residual)", in.xot, in.residual, pts_residual);
    if (errors.none()) {
        listing.heading("List of Output Values");
        listing.heading("++++++++  MEMBRANE ++++++++++++");
        table(membrane_header, out.xt, out.membrane, kProfilePoints);
        listing.heading("++++++++  PIPEBEND ++++++++++++");
        table(pipebend_header, out.xt, out.pipebend, kProfilePoints);
    }
    listing.error_sections(errors, {"ErrCodes(1)  = 1: www has a value less than or equal to 0",
                                    "ErrCodes(2)  = 2: pipeOD has a value less than or equal to 0",
                                    "ErrCodes(3)  = 3: weldcap has a value less than 0",
                                    "ErrCodes(4)  = 4: weldroot has a value less than 0",
                                    "ErrCodes(5)  = 5: scf_OD has a value less than 1",
                                    "ErrCodes(6)  = 6: xmembrane coords out of order",
                                    "ErrCodes(8)  = 8: xpipebend coords out of order",
                                    "ErrCodes(9)  = 9: xmembrane coord negative",
                                    "ErrCodes(11)  = 11: xpipebend coord negative",
                                    "ErrCodes(12)  = 12: xmembrane > 1",
                                    "ErrCodes(14)  = 14: xpipebend coord >1",
                                    "ErrCodes(15)  = 15: scf_ID has a value less than 1",
                                    "ErrCodes(16)  = 16: xot coord negative",
                                    "ErrCodes(17)  = 17: xot > 1",
                                    "ErrCodes(18)  = 18: xot coords out of order",
                                    "ErrCodes(19)  = 19: membrane table needs 2 to 101 points",
                                    "ErrCodes(20)  = 20: pipebend table needs 2 to 101 points",
                                    "ErrCodes(21)  = 21: residual table has more than 101 points",
                                    "ErrCodes(22)  = 22: pipeOD less than or equal to the smaller wall thickness",
                                    "ErrCodes(23)  = 23: NFlaw_Growth outside 1 to 8"});
    close_echo_channel();
}

}  // namespace

}  // namespace corvane

extern "C" void BEND_SCF(const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes, const int32_t* integers,
                         const double* properties, double* SSCF_OD, double* SSCF_ID)
{
    corvane::calculator_call("BEND_SCF", Numerr, ErrCodes, [&] {
        corvane::CalcErrors errors(Numerr, ErrCodes);
        corvane::bend_scf(*EchoFlag, errors, integers, properties, *SSCF_OD, *SSCF_ID);
    });
}

extern "C" void weldscfs_v4(const int32_t* EchoFlag, int32_t* Numerr, int32_t* ErrCodes, const int32_t* integers,
                            const double* properties, const double* xot, const double* Residual,
                            const double* xmembrane, const double* smembrane, const double* xpipebend,
                            const double* spipebend, double* xt_out, double* smembrane_out, double* spipebend_out)
{
    corvane::calculator_call("weldscfs_v4", Numerr, ErrCodes, [&] {
        corvane::CalcErrors errors(Numerr, ErrCodes);
        corvane::weld_profiles(*EchoFlag, errors, integers, properties,
                               {xot, Residual, xmembrane, smembrane, xpipebend, spipebend},
                               {xt_out, smembrane_out, spipebend_out});
    });
}
