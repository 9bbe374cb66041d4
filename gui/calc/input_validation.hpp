#pragma once
// Input validation before a run: every enabled text box of the Geometry, Loads and Material screens
// (checked with the value in the stores), the input tables in use cell by cell, and the stage's own
// rules (at least one variable load type, the residual-stress row count, ascending curve and
// residual-stress tables, at most 20 flaws with FAD output on). Interactively the first error ends the
// run and brings up its screen; in automatic mode every error is collected in AUTOERROR and the run ends
// after the last check when any was collected, while the warnings go to the run's AutoRunWarnings. A
// message about a table cell names its row and column. Warnings and errors are gathered into the run's
// CalculationMessages.
#include "calc/calculation_run.hpp"

namespace corvane {

class InputValidation : public InputChecks {
public:
    bool validateInputs(CalculationRun& run) override;
};

}  // namespace corvane
