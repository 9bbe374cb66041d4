#pragma once
// The "DETAILED J RESULTS" block of the FAD details file (output channel 709, opened by the analysis
// entry): J, elastic J, Lr and Kr at the crack-front points of the given flaw while the applied loads
// rise in 100 equal steps up to the load at which Lr would reach 1.5, and the FAD curve of the flaw.

namespace corvane {

// What the listing reads and writes, as the option-3 assessment pass hands it: properties, integers
// (element 3 is set to 0 when nyears is 0), the material curve, xpos100, the membrane, pipe-bend and
// residual profiles (the residual is zeroed when reeling is on), the size, Lr, Kr and offset histories (Lr
// and Kr of stage 1 are cleared), the Kr and Lr FAD curve arrays (flaws 1 and 2 of stage 1 written), the K
// and J histories (not read), the first- and last-step arrays (cleared) and the code vector (element 1 =
// nccode).
struct DetailedJCall {
    const double* properties = nullptr;
    int* integers = nullptr;
    const double* curve_stress = nullptr;
    const double* curve_plstrain = nullptr;
    const double* xpos100 = nullptr;
    const double* membrane_profile100 = nullptr;
    const double* bend_profile100 = nullptr;
    double* residual_profile100 = nullptr;
    const double* size_hist = nullptr;
    double* lr_hist = nullptr;
    double* kr_hist = nullptr;
    const double* offset_hist = nullptr;
    double* kr_curve = nullptr;
    double* lr_curve = nullptr;
    const double* k_hist = nullptr;
    const double* j_hist = nullptr;
    int* first_step = nullptr;
    int* last_step = nullptr;
    int* lcode = nullptr;
};
void write_detailed_j(const DetailedJCall& call);

}  // namespace corvane
