#pragma once
// Semi-elliptical circumferential surface flaw in a pipe wall under an arbitrary through-wall stress
// profile: Glinka-Shen point-load weight functions (Glinka and Shen 1991) calibrated on reference
// geometry factors for uniform and linear stress, at the deepest and the surface points.
//
// The solution exists twice with separate state: instance A for a flaw on the outside surface
// (crack code 3) and instance B for a flaw on the inside surface (crack code 4). Each routine takes
// the instance first, then its own arguments. Reference tables of an instance are prepared once per
// run (prep_sc17, via sc17_entry) and held until sc17_deallocate. Their numbers depend on the built-in
// data alone and are worked out on the first preparation of the process; later preparations take them
// as they are.

namespace corvane {

enum class Sc17Instance : int {
    A = 0,  // outside-surface flaw, crack code 3
    B = 1,  // inside-surface flaw, crack code 4
};

// Prepares the 21 x 21 x 21 reference tables of the instance from its built-in data (worked out on
// the first preparation of the process, then kept).
// Stops with "[ERROR.prep_sc17(3)]: can not allocate memory for arrays!" when they are still held.
void prep_sc17(Sc17Instance inst);

// Locates the flaw's cell on the three grid axes (a/t, a/c, z = -ln(min(lambda, 0.2))/10 as
// the evaluation forms them) in the instance's working storage; used before getv_sc17.
void sc17_locate(Sc17Instance inst, double aot, double aoc, double z);

// Geometry factors of stress term j (1 uniform, 2 linear x/a) in the located cell, trilinear:
// F at the deepest point, G = sqrt(a/c) * F_B at the surface points.
// The tables must be prepared (stops with an "[ERROR.getv_sc17]" message otherwise).
void getv_sc17(Sc17Instance inst, int j, double& F, double& G);

// Releases the instance's tables if held; a call with nothing held does nothing.
void sc17_deallocate(Sc17Instance inst);

// True while the instance's reference tables are held.
bool sc17_prepared(Sc17Instance inst);

// Passes of the quadrature that keep their nodes' factors for later calls: 8, or fewer when lowered
// (tests compare the kept passes with nodes worked out afresh; the results are the same bit for bit).
void sc17_set_kept_passes(int passes);
// Passes the last quadrature took (1..20).
int sc17_last_passes();
// The flaw in its pipe: depth a, half-length c (a/c <= 1), wall t, lambda (first copy, not read) and
// lambda = t/Ri.
struct Sc17Flaw {
    double a, c, t, lambda1, lambda;
};

// K written by the evaluation: at the deepest point, at the surface points, and the surface points again.
struct Sc17K {
    double& KA;
    double& KB;
    double& KB2;
};

// Stress profile sigma[0..99] (value k at depth k * delta below the flawed surface) of n (<= 100)
// points, and three values not read (callers leave them 0).
struct Sc17Profile {
    const double* sigma;
    double delta;
    int n;
    double unused13 = 0.0, unused14 = 0.0, unused15 = 0.0;
};

// K of a surface flaw for a stress profile. Arguments in order: selector (callers pass 2), the flaw,
// out K, the profile, run status word (in/out), and a last argument not read. A status of 0 prepares
// the tables and becomes 1; a non-zero status is left as it is (the tables are then prepared on demand
// if this instance does not hold them).
void sc17_entry(Sc17Instance inst, int selector, const Sc17Flaw& flaw, const Sc17K& K, const Sc17Profile& profile,
                int& status, int unused17);

// The evaluation itself (the arguments of sc17_entry but the last), on prepared tables. Writes K.
// Writes "[WARNING.sc17rev_1]: not a converged solution within 20 iterations!" when the
// quadrature does not settle to 1 % in 20 passes and returns the values of pass 20.
void sc17rev_1(Sc17Instance inst, int selector, const Sc17Flaw& flaw, const Sc17K& K, const Sc17Profile& profile,
               int& status);

// Stress at depth x, linear in the profile sigma (spacing delta, n points; straight line of the
// last segment beyond it), rounded to single precision. Stops with "[ERR.stress_func]: coding
// error!" for x/delta <= -1 or a non-finite x/delta. Stateless: serves both instances.
double stress_func(double x, double delta, int n, const double* sigma);

}  // namespace corvane
