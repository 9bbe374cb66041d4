#pragma once
// Neighbouring routines that the detailed-J listing, the critical-size search and the option-3
// assessment pass call.
#include "collapse_j/assessment.hpp"
#include "collapse_j/j_estimate.hpp"
#include "collapse_j/layer.hpp"
#include "collapse_j/limit_load.hpp"
#include "collapse_j/material_curve.hpp"
#include "stress_intensity/ksol.hpp"
#include "stress_intensity/sc17.hpp"
