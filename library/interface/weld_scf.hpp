#pragma once
// Through-wall stress distributions at a girth weld per unit nominal stress: the weld membrane profile
// (unit axial stress) and the weld pipe-bend profile (unit bending stress at the outer surface), at
// x = i/99 (i = 0..99) measured from the flaw's own surface. They combine the weld-toe magnification
// profiles of the cap and the root with the stress concentration factors of misalignment and thickness
// transition (circumferential butt weld, DNV-RP-C203), chosen by the weld flaw-growth path 1 to 8.

namespace corvane {

// Stress concentration factors at the weld cap (fc) and root (fr) for Nbend not 0. Ends the analysis
// when the pipe OD over the smaller wall is not above 1 or the smaller wall is not above 0.
void weld_transition_factors(double weldcap, double weldroot, double pipe_od, double t_min, double t_max, double delta,
                             double& fc, double& fr);

// integers / properties: the analysis vectors (1-based element numbers mapped to index - 1).
// Writes elements 0..99 of the grid and, for paths 1 to 8, of both profiles.
void weld_scf_setup(const int* integers, const double* properties, double* grid, double* membrane, double* pipebend);

}  // namespace corvane
