#pragma once
// Services of the other subsystems that the analysis interface calls. A service whose subsystem is not
// part of this build is reported as missing, and the caller ends the analysis with a stop naming it.
#include "stress_intensity/interp.hpp"
#define CORVANE_HAVE_TABLE_INTERP 1

#include "stress_intensity/weld_toe.hpp"
#define CORVANE_HAVE_WELD_TOE 1

#include "stress_intensity/coef_tables.hpp"
#define CORVANE_HAVE_COEF_TABLES 1

#include "collapse_j/material_curve.hpp"
#define CORVANE_HAVE_CURVE_EVAL 1


#if __has_include("growth/service_run.hpp")
#include "growth/service_run.hpp"
#define CORVANE_HAVE_SERVICE_RUN 1
#else
#define CORVANE_HAVE_SERVICE_RUN 0
#endif
