#pragma once
// Flaw re-characterisation as a flaw grows through the wall: a surface flaw that breaks through
// becomes a through-wall flaw; an embedded flaw whose ligament closes becomes a surface flaw on the
// nearer surface (BS 7910 re-characterisation rules, area-preserving).

namespace corvane {

// status 0: no transition; 1: toward the reference surface (or break-through of a surface or
// through-wall flaw); 2: an embedded flaw toward the other surface.
void recharacterise_test(int crack_code, double a, double p, double t, double R, int& status);

// Replaces the flaw by its re-characterised form (crack code, a, c). side: 0 when the ligament of
// an embedded flaw is measured from the outer surface, otherwise from the inner surface.
void recharacterise_flaw(int& crack_code, int side, double t, double& a, double& c, double p);

}  // namespace corvane
