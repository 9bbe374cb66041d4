#pragma once
// Reeling, installation and service run (options 2 and 6, and every run of the option-9 search): a
// flaw through pre-service reeling, one period of installation fatigue and the service fatigue, in that
// order. The reeling residual stress enters the installation profiles and the installation's effective
// residual the service profiles; each fatigue phase has up to three flaw stages with transitions.
//
// The run takes its case, its results and the targets of its histories as three structs, each in the
// order of the run's arguments: history arrays as the caller's fixed-bound blocks (double(3, 0:1000, 3),
// double(0:1000, 3), double(2, 3, 3, 100)), damage tables double(3, 1000), stage arrays int(3) (the
// repeat flags int(4)). Beyond the plain run: a reeling phase whose histories would not fit the 1001
// history points is refused (internal stop) before anything is changed; the installation damage rows of
// the stages are cleared; the service lives follow the service run's rule; clad pipe makes no pre-strain
// switch; every end releases the weight-function tables of both surface-flaw instances.

namespace corvane {

// What the run reads: the case's arrays, curves, profiles and load blocks (curves and profiles point i
// at [i], load blocks block i at [i - 1]). The distributions come back unchanged.
struct ReelServiceCase {
    int* integers;
    double* properties;
    const double* reel_strain_array;
    int npercent;  // growth-percentage switch
    double *reel_stress, *reel_plstrain;  // the working reeling curve
    const double *reel_rev_stress, *reel_rev_plstrain;  // the reverse-loading (shifted) reeling curve
    const double *service_stress, *service_plstrain;
    const double *mono_stress, *mono_plstrain;  // the pre-strained reeling curve
    const double* xpos100;
    double *membrane100, *misalign100, *bend100;
    const double *ssmax_tension, *ssmin_tension, *ssmax_pipebend, *ssmin_pipebend, *ssmax_pressure, *ssmin_pressure;
    const double *ssmaxinstall_pressure, *ssmininstall_pressure;
    double* cycles;
    const double* cycles_install;
    const double *ssmaxinstall_tension, *ssmininstall_tension, *ssmaxinstall_pipebend, *ssmininstall_pipebend;
};

// What the run writes back besides the targets: the service residual profile, the period counter and
// termination word, the flaw after each phase, lives, damage tables and the stage words ([s - 1]).
struct ReelServiceResults {
    double* residual100;
    int& nperiod;
    int& lstage;
    double &a1reel, &a2reel, &yreel;
    double &a1install, &a2install, &yinstall;
    double &a1ser, &a2ser, &yservi;
    int* life;
    double *damage_height, *damage_length, *damage_height_install, *damage_length_install;
    int& lstop;
    int* lflag;
    int* lcode;
};

// Where the run writes the residual extremes of the reeling, its 22 history arrays (per phase reeling,
// installation, service: size, Lr, Kr, offset and the two FAD curve sets; then the reeling K, Kmat, J
// and Jmat), the stage count and the crack code of each stage of every phase, and the first and last
// history points and the repeat flags of the stages of every phase.
struct ReelRunTargets {
    double* residual_max = nullptr;
    double* residual_min = nullptr;
    double* histories[22] = {};
    int* stage_counts[3] = {};
    int* phase_codes[3] = {};
    int* steps[9] = {};
};

void reel_install_service_run(const ReelServiceCase& c, const ReelServiceResults& out, const ReelRunTargets& to);

}  // namespace corvane
