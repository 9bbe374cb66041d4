#pragma once
// The stress-intensity, J, material-curve, flaw-transition and reeling crack-tip routines that the
// growth runs call, gathered in one table of plain function pointers. The table defaults to the
// library's own routines; a test may put its own closed-form solutions in place (ScopedGrowthServices)
// and the runs take them unchanged. One indirect call per evaluation: nothing is allocated or looked
// up on the hot path.
#include <string>

#include "collapse_j/assessment.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/reel_tip.hpp"
#include "collapse_j/tearing.hpp"

namespace corvane {

struct GrowthServices {
    // K at the crack-front points (four values) by the common argument list of the K solutions.
    using KFn = void (*)(int& run_status, int nccode, double a, double c, double p, double t, std::string& case_word,
                         std::string& case_variant, double rmean, double membrane, double bending, int npts,
                         const double* xpos, const double* profile, double* k_out);
    // J at the crack-front points, plain and clad pipe.
    using JFn = decltype(&corvane::j_estimate);
    using JCladFn = decltype(&corvane::j_estimate_clad);
    using CurveFn = double (*)(double x, double elmod, const double* curve_stress, const double* curve_plstrain);
    using LayerFn = void (*)(double a, double c, double p, double t, double ttclad, int nccode, double base1,
                             double base2, double base3, double clad1, double clad2, double clad3, double& v1,
                             double& v2, double& v3);
    using RechTestFn = void (*)(int nccode, double a, double p, double t, double rmean, int& status);
    using RechFlawFn = void (*)(int& nccode, int nembedded, double t, double& a, double& c, double y);
    // Assessment point of a flaw at the applied loads (K, Lr, J; toughness per point in clad pipe). The
    // frame's flaw depth and ligament are read, never written: the collapse solutions move copies.
    using AssessPointFn = void (*)(const AssessCase& in, AssessFrame& fr, AssessPoint& out);
    // Failure assessment curves of a flaw, written at (curve, stage, point, 1..100) of the two
    // double(2, 3, 3, 100) arrays of the slot; the frame's flaw as for the assessment point.
    using FadCurveFn = void (*)(const AssessCase& in, AssessFrame& fr, const FadSlot& slot);
    // Coefficient table sets A and B for a selector and D/t (both builders, in that order).
    using TablesFn = void (*)(int table_selector, double d_over_t);
    // Releases the weight-function tables of the instance of a surface-flaw crack code (3 or 4).
    using ReleaseFn = void (*)(int nccode);
    // Routines of the reeling runs, each with the argument list of the library routine it stands for:
    // crack-tip value of one reeling strain cycle, tear of one reeling cycle, J-R resistance at one
    // crack-front point, FAD curve of one crack-front point.
    using PlasticTipPlainFn = decltype(&corvane::plastic_tip_plain);
    using PlasticTipCladFn = decltype(&corvane::plastic_tip_clad);
    using TearingStepPlainFn = decltype(&corvane::tearing_step_plain);
    using TearingStepCladFn = decltype(&corvane::tearing_step_clad);
    using FrontPointJrFn = decltype(&corvane::front_point_jr);
    using AssessPointReelFn = decltype(&corvane::assessment_point_reel);
    // K at the crack-front points of a flaw for a through-wall profile, and Lr.
    using SifFn = decltype(&corvane::sif_by_crack_code);

    KFn k_outer = nullptr;  // crack code 3
    KFn k_inner = nullptr;  // crack code 4
    KFn k_flaw = nullptr;  // crack codes 7, 8 and any other
    JFn j_estimate = nullptr;
    JCladFn j_estimate_clad = nullptr;
    CurveFn curve_stress_at_strain = nullptr;
    LayerFn layer_properties = nullptr;
    RechTestFn recharacterise_test = nullptr;
    RechFlawFn recharacterise_flaw = nullptr;
    TablesFn build_tables = nullptr;
    ReleaseFn release_sc17 = nullptr;
    AssessPointFn assessment_point = nullptr;
    FadCurveFn fad_curve_build = nullptr;
    PlasticTipPlainFn plastic_tip_plain = nullptr;
    PlasticTipCladFn plastic_tip_clad = nullptr;
    TearingStepPlainFn tearing_step_plain = nullptr;
    TearingStepCladFn tearing_step_clad = nullptr;
    FrontPointJrFn front_point_jr = nullptr;
    AssessPointReelFn assessment_point_reel = nullptr;
    SifFn sif_by_crack_code = nullptr;

    // Ratcheting: load-range ratio of the flawed section and the stable tears at the block's peak.
    using LimitLoadFn = decltype(&corvane::limit_load_plain);
    using LimitLoadCladFn = decltype(&corvane::limit_load_clad);
    using TearPointsFn = decltype(&corvane::tearing_points_plain);
    using TearPointsCladFn = decltype(&corvane::tearing_points_clad);
    LimitLoadFn limit_load_plain = nullptr;
    LimitLoadCladFn limit_load_clad = nullptr;
    TearPointsFn tearing_points_plain = nullptr;
    TearPointsCladFn tearing_points_clad = nullptr;
};

// The table in use (the library's routines unless a test replaced them).
GrowthServices& growth_services();
// The library's own routines.
GrowthServices default_growth_services();

// K routine of a crack code: 3 outer-surface weight functions, 4 inner-surface, else the dispatch.
inline GrowthServices::KFn k_routine(const GrowthServices& s, int nccode)
{
    return nccode == 3 ? s.k_outer : (nccode == 4 ? s.k_inner : s.k_flaw);
}

// Puts a set of routines in place for the life of the object, then restores the previous set.
class ScopedGrowthServices {
public:
    explicit ScopedGrowthServices(const GrowthServices& s) : saved_(growth_services()) { growth_services() = s; }
    ~ScopedGrowthServices() { growth_services() = saved_; }
    ScopedGrowthServices(const ScopedGrowthServices&) = delete;
    ScopedGrowthServices& operator=(const ScopedGrowthServices&) = delete;

private:
    GrowthServices saved_;
};

}  // namespace corvane
