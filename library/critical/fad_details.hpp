#pragma once
// The assessment sections of the FAD details file "FAD_FM_Parameters.txt" (output channel 709, which
// the analysis entry opens): per flaw stage and load phase, the size lines, heading, caption, column
// header, one row per recorded step (sizes, database size limit, Lr, Kr, K, Kmat, J, Jmat at the
// crack-front points) and the banner that names how the stage ended.

#include "critical/fad_layout.hpp"

namespace corvane {

// What a section reports beside its history set: the critical sizes and offset, the initiation and
// critical load factors, the initiation size and the residual stress range (0 where the option has none).
struct FadSectionValues {
    double a1crit = 0.0, a2crit = 0.0, ycrit = 0.0, xload_init = 0.0, xload_crit = 0.0, init_size = 0.0;
    double residual_max = 0.0, residual_min = 0.0;
};

// integers and properties are the caller's vectors (element e at [e - 1]). Writes the section of `stage`
// in load phase `pass` (1 reeling or the only phase, 2 installation, 3 service) of the history set `set`
// (read only but for the stage's first and last recorded steps, which it writes).
void write_fad_fm_parameters(const int* integers, const double* properties, const FadSectionValues& values,
                             const HistoryArrays& set, const int* lives, int stage, int pass);

// Effective crack type of a section (stage 2 and 3 of a run that started with `nccode`).
int fad_effective_type(int nccode, int nembedded, int stage);

// Outcome code of a stage at its last recorded step: 0 fracture, 1 database limits, 2 no failure,
// 3 integration refinement. h and hlim: size and its limit; j, jmat: the points of the type.
int fad_outcome(int type, int option, int pass, double h, double hlim, const double* j, const double* jmat,
                int refinement);

}  // namespace corvane
