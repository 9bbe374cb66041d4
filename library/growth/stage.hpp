#pragma once
// Growth stage: checks J of the flaw at the start of a stage against the toughness and, when it is
// not already critical, grows the stage with the fatigue crack-growth integrator.
#include <string>

#include "growth/integrator.hpp"

namespace corvane {

// A flaw stage from the start flaw out.a (a/c out.aspect_ratio, offset in.p) over periods out.nperiod to
// in.nyears. A flaw critical at the start ends the stage at once with its code in out.termination; a
// positive code on entry does too. The sizes where the stage stopped go to out.a_stop, c_stop, p_stop.
void grow_stage_plain(const GrowthStageArgs& in, GrowthStageFrame& out);

// Clad pipe: J and the toughness of each point from the layer it lies in.
void grow_stage_clad(const GrowthStageArgs& in, GrowthStageFrame& out);

}  // namespace corvane
