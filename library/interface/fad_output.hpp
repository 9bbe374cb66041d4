#pragma once
// FAD output passes of the analysis entry: the option-3 branch (critical size and its assessment pass)
// and the sections of the FAD details file for the options whose runs fill their own histories.

#include "critical/fad_layout.hpp"
#include "growth/history.hpp"

namespace corvane {

// One history set of the entry: its arrays, laid out as in critical/fad_layout.hpp.
using FadHistoryView = HistoryArrays;

// A history set with its own storage (the entry owns four: set 1 for the single-phase options, 2 to 4
// for the reeling, installation and service phases).
struct FadHistorySet {
    SizeHistory size;
    StageHistory lr, kr, k, kmat, j, jmat;
    OffsetHistory offset;
    FadCurves kr_curve, lr_curve;
    int first_step[3] = {}, last_step[3] = {};
    FadHistoryView view()
    {
        return FadHistoryView{size.data(),
                              lr.data(),
                              kr.data(),
                              offset.data(),
                              kr_curve.data(),
                              lr_curve.data(),
                              k.data(),
                              kmat.data(),
                              j.data(),
                              jmat.data(),
                              first_step,
                              last_step};
    }
};

// Number of FAD stages of a single-phase option: 1, raised by lcode(2) and lcode(3); 1 for options 5,
// 7 and 11, and for options 1, 4, 8, 10 and 12 when ntransition is 0.
int fad_stage_count(int ioption, int ntransition, const int* lcode);

// Opens "FAD_FM_Parameters.txt" in the current folder on channel 709, written from its beginning.
void fad_open_details_file();

// Option 3. With nyears above 0 the critical-size search runs (a through-wall flaw's length goes to
// both results); otherwise the given flaw (height, twob) is the result, whatever the FAD switch says.
// ycrit is the offset. With NFAD_control 1 the details file is opened, the option-3 assessment pass
// fills history set 1 (the caller's ntransition is kept) and its section is written.
struct Option3Call {
    int* integers;
    const double* properties;
    const double *reel_s, *reel_p, *reel_rev_s, *reel_rev_p, *service_s, *service_p;  // working curves
    const double* reel_strain_array;
    const double *xpos, *membrane, *misalign, *bend;  // through-wall profiles (100 points)
    double* residual;
    const FadHistoryView& set1;
    const int* lives;  // of the FAD section
};
void option3_with_fad(const Option3Call& call, double& a1crit, double& a2crit, double& ycrit, int& lstop, int* lflag,
                      int* lcode);

// Options 4, 7, 10, 11 and 12: the run filled history set 1; one section per FAD stage (pass 1).
void fad_sections_single_phase(const int* integers, const double* properties, double residual_max, double residual_min,
                               const FadHistoryView& set1, const int* lives, const int* lcode);

// Options 1 and 5 (and 8 after its forward run): per FAD stage the final-state assessment with the
// service curve and the service loads, then the stage's section (pass 1).
void fad_sections_service(const int* integers, const double* properties, const double* service_s,
                          const double* service_p, const double* xpos100, const double* membrane_profile100,
                          const double* misalign_profile100, const double* bend_profile100,
                          const double* residual_profile100, FadHistorySet& set1, int lstop, const int* lflag,
                          const int* lcode, const int* life);

}  // namespace corvane
