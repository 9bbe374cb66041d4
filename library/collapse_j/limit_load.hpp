#pragma once
// Load ratio Lr (reference stress over yield strength) of a circumferential flaw in plain and clad
// pipe by net-section plastic collapse under axial force, global bending and internal pressure
// (Kanninen et al. 1976 net-section collapse, with the part-through weights and wall-ratio corrections
// of the BS 7910:2013 Annex P type solutions; the clad forms weight each layer by its yield strength).
//
// Crack codes: 3 outside surface flaw, 4 inside surface flaw, 7 embedded flaw, 8 through-wall flaw.
// Arguments that the routines change keep the caller's variable (non-const references): see each.
// None is re-entrant in spirit (one analysis at a time); a failed root search ends the analysis with
// a bare stop (LibraryStop), after which the dispatchers have still restored the caller's loads.

namespace corvane {

// ---------------------------------------------------------------- plain pipe

// Lr of one flaw in single-material pipe. Factors pressure and bending by 1/0.99 and the axial
// stress by 1/(0.99 - 0.045 (5/(D/t))^2) in the caller's variables during the call and restores
// them bit for bit (also when the analysis stops). Raises c to the effective depth (2a for code 7)
// when a/c > 1, with the aspect-ratio warning. Code 8: a is the half-length (arc at Rm) and may come
// back reduced to 0.95 pi Rm. Other codes: Lr is left as it was.
void limit_load_plain(int nccode, double& a, double c, double Rm, double t, double not_read, double& p,
                      double endcap_force, double& sigma_ax, double sigma_b2, double& sigma_b, double sy, double& Lr);

// Part-through flaw (code 3 outside, 4 inside) under the factored loads. The ratios of the last 16
// sets of arguments are kept and served again, bit for bit the same.
void limit_load_surface_plain(int nccode, double sigma_ec, double endcap_force, double sigma_m, double sigma_b2,
                              double sigma_b, double sy, double a, double c, double Rm, double t, double& Lr);
// Bending stress at collapse under bending alone, in units of sy. Raises a_c to 1e-6 when below.
double moment_cap_surface_a(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c);
// Axial stress at collapse under axial force alone, in units of sy. Raises a_c to 1e-6 when below.
double axial_cap_surface(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c);
// Factored pressure at collapse under pressure (with its end-cap load) alone. Writes back
// Ro = (Ri + t/2) + t/2 and Ri = Ro - t. A call with the same arguments, bit for bit, as the call
// before it returns that call's results without searching again.
double neutral_angle_surface(int nccode, double sigma_ec, double endcap_force, double sy, double& Ro, double& Ri,
                             double t, double a, double c);

// Through-wall flaw of half-length c (arc at Rm) under the factored loads; c may be reduced to
// 0.95 pi Rm by the capacity functions.
void limit_load_through_plain(double sigma_ec, double endcap_force, double sigma_m, double sigma_b2, double sigma_b,
                              double sy, double& c, double Rm, double t, double& Lr);
// Bending stress at collapse under bending alone, in units of sy (c above pi Rm becomes 0.95 pi Rm).
double moment_cap_through_a(double Ro, double Ri, double Ro_t, double Ri_t, double& c);
// Axial stress at collapse under axial force alone, in units of sy (c above pi Rm becomes 0.95 pi Rm).
double axial_cap_through(double Ro, double Ri, double& c);
// Factored pressure at collapse under pressure alone. Writes back Ro and Ri recomputed from Ri and t.
double neutral_angle_through(double sigma_ec, double endcap_force, double sy, double& Ro, double& Ri, double t,
                             double c);

// ---------------------------------------------------------------- clad pipe
// Clad layer of thickness tclad on the inside surface, base layer outside; sy base, sy_clad clad.

// Lr of one flaw in clad pipe; load factors, restore and aspect rule as limit_load_plain. Code 7:
// the ligament d (measured from the surface named by the embedded side word) is raised to 1e-6 in the
// caller's variable when smaller. Code 8: a may come back reduced to 0.95 pi Rm.
void limit_load_clad(int nccode, double& a, double c, double Rm, double t, double tclad, double& d, double& p,
                     double endcap_force, double& sigma_ax, double sigma_b2, double& sigma_b, double sy, double sy_clad,
                     double& Lr);

// The two surface-flaw forms below keep the ratios of their last 16 sets of arguments and serve them
// again, bit for bit the same.
// Flaw wholly within one layer (code 3: in the base, code 4: in the clad).
void limit_load_clad_a(int nccode, double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2,
                       double sigma_b, double sy_copy, double sy, double sy_clad, double a, double c, double Rm,
                       double t, double tclad, double& Lr);
// Surface flaw reaching or crossing the interface.
void limit_load_clad_b(int nccode, double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2,
                       double sigma_b, double sy_copy, double sy, double sy_clad, double a, double c, double Rm,
                       double t, double tclad, double& Lr);
// Embedded flaw of full height a2 crossing the interface; d: distance of its near edge from the
// outside surface.
void limit_load_clad_c(int nccode, double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2,
                       double sigma_b, double sy_copy, double sy, double sy_clad, double a2, double c, double Rm,
                       double t, double tclad, double d, double& Lr);
// Through-wall flaw of half-length a (arc at Rm); a may be reduced to 0.95 pi Rm.
void limit_load_clad_through(double sigma_ec, double endcap_force, double sigma_ax, double sigma_b2, double sigma_b,
                             double sy_copy, double sy, double sy_clad, double& a, double Rm, double t, double tclad,
                             double& Lr);

// Collapse load factor of the two-layer section under combined loads (rho: mean wall strength,
// alpha: strength-weighted cut, both in units of the reference layer; k = sy / reference strength;
// N net axial stress, M nominal bending stress; sigma_h, sigma_r at lambda = 1; sy_m area-weighted
// yield strength; p pressure; r strength ratio scaling the bounds; U_max, U_sum of the single-load
// ratios).
double clad_collapse_search(double rho, double alpha, double theta_e, double k, double N, double M, double sy,
                            double sigma_h, double sigma_r, double sy_m, double p, double r, double U_max,
                            double U_sum);

// Single-load capacities of the flawed two-layer section (bending: outer-fibre stress, axial: net
// stress, both in units of sy). a_c below 1e-6 is raised to 1e-6; a through-wall c above pi Rm becomes
// 0.95 pi Rm; both in the caller's variable.
double moment_cap_clad_a1(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1);
double axial_cap_clad_a(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1);
double moment_cap_clad_b1(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1);
double axial_cap_clad_b(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1);
double moment_cap_clad_c1(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1,
                          double d_t);
double axial_cap_clad_c(int nccode, double Ro_t, double Ri_t, double a_t, double& a_c, double r, double f1, double d_t);
double moment_cap_clad_through1(double Ro, double Ri, double Ro_t, double Ri_t, double& c, double r, double f1);
double axial_cap_clad_through(double Ro, double Ri, double& c, double r, double f1);

// Collapse pressure of the flawed two-layer section under pressure with its end-cap load alone.
double neutral_angle_clad_a(int nccode, double sigma_ec, double endcap_force, double sy, double sy_clad, double r,
                            double f1, double a, double c, double Rm, double t, double tclad);
double neutral_angle_clad_b(int nccode, double sigma_ec, double endcap_force, double sy_copy, double sy, double sy_clad,
                            double a, double c, double Rm, double t, double tclad);
double neutral_angle_clad_c(int nccode, double sigma_ec, double endcap_force, double sy_copy, double sy, double sy_clad,
                            double a2, double c, double Rm, double t, double tclad, double d);
double neutral_angle_clad_through(double sigma_ec, double endcap_force, double sy_copy, double sy, double sy_clad,
                                  double a, double Rm, double t, double tclad);
// The four keep the collapse pressure of their last search and serve it again to a call that asks for
// the same search, bit for bit.

}  // namespace corvane
