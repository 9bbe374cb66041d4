#pragma once
// Crack-front values of the reeling and ratcheting runs: J-R resistance per point, K and Lr for a
// given profile, the FAD curve of one crack-front point, and the plastic-zone corrected crack-tip
// value of one reeling strain cycle.
//
// A J-R curve is passed as a JrCurve (collapse_j/tearing.hpp).
#include <string>

#include "collapse_j/assessment.hpp"
#include "collapse_j/tearing.hpp"

namespace corvane {

// Flaw, pipe and materials of the J-R resistance at a crack-front point: crack code, clad switch,
// depth, half length, ligament, wall and clad thickness, the area-weighted plane-strain modulus
// Ep_w, the base Poisson's ratio and modulus, the base and clad J-R curves.
struct FrontJrCase {
    int nccode = 0, nclad = 0;
    double a = 0.0, c = 0.0, ligament = 0.0, t = 0.0, tc = 0.0;
    double Ep_w = 0.0, nu = 0.0, E = 0.0;
    JrCurve base = {}, clad = {};
};

// Toughness of the crack-front points: Kmat of plain pipe, Kmat and Jmat per point.
struct FrontToughness {
    double kmat = 0.0;
    double kmat_p[3] = {0.0, 0.0, 0.0};
    double jmat_p[3] = {0.0, 0.0, 0.0};
};

// J-R resistance at crack-front point q (1, 2, 3) for that point's tear length tear[q-1]:
// Jmat at all three points and Kmat (plain pipe: kmat; clad pipe: the entry of point q only).
void front_point_jr(int q, const FrontJrCase& in, const double* tear, FrontToughness& out);

// Flaw, pipe and loads of the K and Lr of a crack-front profile: crack code, clad switch, half
// length, wall, clad thickness, mean radius; pressure, end-cap factor, axial and bending stress;
// base and clad yield strengths; membrane resultant, depth fractions and the 100-point profile.
struct SifCase {
    int nccode = 0, nclad = 0;
    double c = 0.0, t = 0.0, tc = 0.0, Rm = 0.0;
    double p = 0.0, endcap = 0.0, axial = 0.0, bending = 0.0;
    double sy = 0.0, sy_clad = 0.0, resultant = 0.0;
    const double* xpos = nullptr;
    const double* profile = nullptr;
};

// K at the crack-front points (k[0..1], k[2] of an embedded flaw) for a 100-point stress profile,
// and Lr at the given loads. a and the ligament may be changed by the collapse solutions.
void sif_by_crack_code(const SifCase& in, int& run_status, double& a, double& ligament, std::string& case_word,
                       std::string& case_variant, double* k, double& lr);

// FAD curve (Lr, Kr) of crack-front point q of the case, stored at (k, m, q, step) of the slot's
// lr_out / kr_out. a (code 8) and the ligament (code 7, clad) may be changed by the collapse solutions.
void assessment_point_reel(int& run_status, double& a, double& ligament, const AssessCase& in, int q,
                           std::string& case_word, std::string& case_variant, const FadSlot& slot);

// Crack-opening ratio U of a fully reversed cycle (Newman's crack-opening stress equations, 1984)
// for L = (K/2)/K0 and constraint factor alpha.
double crack_opening_ratio(double L, double alpha);
// Crack-opening ratio U = (1 - f)/(1 - R) of a cycle of stress ratio R below 1 at S = Kmax/K0
// (Newman's crack-opening stress equations, 1984); S above 1 takes the fully yielded constants.
double newman_opening_ratio(double S, double alpha, double R);

// Flow-stress K (K0) and constraint factor alpha of each crack-front point of a flaw: surface flaws
// alpha 3 at the deepest point and 1 at the surface point, embedded and through-wall flaws 3; the
// entries a crack code lacks are left as they are.
void crack_front_flow_k(int nccode, double a, double c, double sigma_flow, double* alpha, double* k_flow);
// Effective over elastic range of a point with J factor f (J = Je/f^2): sqrt((1/f^2 - 1) U + U^2),
// 0 where the radicand is not positive.
double plastic_range_ratio(double U, double f);
// The same for a through-wall flaw from the reference stress Lr sy2 on the material curve:
// sqrt(U X + U^2 (1 + Lr^2 / (2 (X + 1)))), X the plastic over elastic strain at the reference stress
// (0 without a reference stress).
double through_wall_range_ratio(double U, double lr, double sy2, double E, const double* curve_stress,
                                const double* curve_plstrain);

// Material of one layer for the crack-tip value: Poisson's ratio, modulus, reeling flow stress sigma_o,
// yield and ultimate strengths.
struct TipLayer {
    double nu = 0.0, E = 0.0, sigma_o = 0.0, sy = 0.0, su = 0.0;
};

// One reeling strain cycle at a flaw: crack code, the base layer, the working curve, the pipe (mean
// radius, wall, clad thickness), half length, strain, bending stress, depth fractions and the
// 101-value profile, the bending factor beta, the clad layer (clad pipe only).
struct TipCase {
    int nccode = 0;
    TipLayer base = {};
    const double* curve_stress = nullptr;
    const double* curve_plstrain = nullptr;
    double Rm = 0.0, t = 0.0, tc = 0.0, c = 0.0;
    double eps = 0.0, sigma_b = 0.0;
    const double* xpos = nullptr;
    const double* profile = nullptr;
    double beta = 0.0;
    TipLayer clad = {};
};

// What a crack-tip value writes: the run status word, the flaw depth and ligament d (the collapse
// solutions may move a; d only in clad pipe), the crack-case words and K_eff at the three points.
struct TipFrame {
    int& run_status;
    double& a;
    double& d;
    std::string& case_word;
    std::string& case_variant;
    double (&keff)[3];
};

// Effective crack-tip value K_eff at the crack-front points for one reeling strain cycle
// (wrapper: flow stress (sy + su)/2 and twice the yield strength of each layer; the reeling flow
// stress sigma_o is not read).
void plastic_tip_plain(const TipCase& in, TipFrame& fr);
void plastic_tip_clad(const TipCase& in, TipFrame& fr);

// Strengths of one layer as the calculation cores read them: twice the yield strength and the flow
// stress sigma_0.
struct TipStrengths {
    double sy2 = 0.0, sigma_0 = 0.0;
};

// Calculation cores of the two wrappers (the base layer's, then the clad layer's strengths).
void plastic_tip_plain_calc(const TipCase& in, const TipStrengths& base, TipFrame& fr);
void plastic_tip_clad_calc(const TipCase& in, const TipStrengths& base, const TipStrengths& clad, TipFrame& fr);

}  // namespace corvane
