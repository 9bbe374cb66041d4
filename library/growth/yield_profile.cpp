#include "growth/yield_profile.hpp"

#include "collapse_j/profile_cap.hpp"
#include "core/numerics.hpp"
#include "growth/services.hpp"

namespace corvane {

namespace {

double g_bend_part[100];  // bending part of the primary profile (working storage of one call)

}  // namespace

void yield_limited_profile(const YieldProfileWall& wall, double tension, double bending, double endcap, double pressure,
                           const double* residual_in, double* total_out, double* primary_out,
                           double& membrane_resultant, double* residual_out, double& residual_resultant)
{
    // The crack faces carry no pressure here: the profile is the wall's, before any flaw.
    const ShakedownCap cap{.proof = proof_stress(wall.curve_stress, wall.curve_plstrain),
                           .modulus = wall.nclad == 0 ? wall.elmod : wall.e_mix,
                           .curve_stress = wall.curve_stress,
                           .curve_plstrain = wall.curve_plstrain,
                           .neuber = growth_services().curve_stress_at_strain};
    capped_profiles(tension + endcap,
                    bending,
                    pressure * wall.ri / wall.t,
                    0.0,
                    0,
                    wall.nshakedown,
                    cap,
                    wall.membrane,
                    wall.bend,
                    residual_in,
                    primary_out,
                    g_bend_part,
                    total_out,
                    residual_out,
                    membrane_resultant);
    double s = 0.5 * (residual_out[0] + residual_out[99]);
    for (int i = 1; i < 99; ++i) s += residual_out[i];
    residual_resultant = s * sp(1.0 / 99.0);
}

}  // namespace corvane
