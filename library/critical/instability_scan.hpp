#pragma once
// Ductile instability scan: for a flaw of fixed size, the tear at one crack-front point at which the
// J-R resistance has risen to the applied J of that flaw (the first root of J - J_R(x) on a 101-point
// scan of [0, damax], refined by halving and a closing chord). Point 1 of an embedded flaw tears
// towards the near surface, so its ligament shrinks with the tear; at point 3 the geometry is fixed.
// Lengths in the working unit. Status: 0 found, 3 a database size limit met or no crossing within
// damax (the tear returned is then where it happened, or damax).
#include <string>

#include "critical/ductile_case.hpp"

namespace corvane {

// What a scan writes besides its tear and status: the run status word and the crack-case words handed
// to the J routines (the caller's storage).
struct InstabilityFrame {
    int& run_status;
    std::string& case_word;
    std::string& case_variant;
};

// The flaw case is the J estimate's arguments (flaw, pipe, loads, profiles, materials, crack code); the
// scans set the offset of each estimate.
// Plain pipe: one J-R curve (its dai the blunting tear); J from j_estimate.
double instability_scan_plain(const JEstimateArgs& s, const JrCurve& jr, InstabilityFrame& fr, int& status);
double instability_scan_plain_tip3(const JEstimateArgs& s, const JrCurve& jr, InstabilityFrame& fr, int& status);

// Clad pipe: base and clad J-R curves mixed at the point by the flaw's position in the layers; J
// from j_estimate_clad; the scan runs to the larger damax.
double instability_scan_clad(const JEstimateArgs& s, const JrCurve& base, const JrCurve& clad, InstabilityFrame& fr,
                             int& status);
double instability_scan_clad_tip3(const JEstimateArgs& s, const JrCurve& base, const JrCurve& clad,
                                  InstabilityFrame& fr, int& status);

// The scan of a crack-front point (1 or 3: point 3 only for an embedded flaw; any other code scans
// point 1) with the J-R curve given as aj0, aj1, damax, j1c (its dai is not read: the blunting tear is
// (j1c - aj0) / aj1). Tears at points 1 and 3 go to tear1 and tear3 (tear2 is not written).
void instability_size_plain(const JEstimateArgs& s, const JrCurve& jr, InstabilityFrame& fr, double& tear1,
                            double& tear2, double& tear3, int point, int& status);
void instability_size_clad(const JEstimateArgs& s, const JrCurve& base, const JrCurve& clad, InstabilityFrame& fr,
                           double& tear1, double& tear2, double& tear3, int point, int& status);

}  // namespace corvane
