#pragma once
// The input listing that begins a calculation's analysis details: the scenario, program and time, the
// first element of every array handed to the library, every argument element that the lookup table
// IntegersParameters names, and the primary and secondary variables with the analysis option. It is
// assembled in the results table (grid table 19) and turned into RESULTSINFO.
#include "calc/corvane_library.hpp"
#include "model/grid_table.hpp"

#include <QString>

#include <optional>

namespace corvane {

class AppState;

// What the listing decides for the rest of the run.
struct InputListing {
    QString PrimaryVariableName;  // name and units, "Initial Crack Height (mm)"
    QString SecondaryVariableName;  // "No Secondary Variable" when there is none
    QString primaryUnits;  // the primary control's unit caption in the current unit system
};

// The title of the "Analysis Option:" row; empty outside 1..kLastAnalysisOption.
QString listingOptionTitle(int option);

// Builds the listing from `arguments` as built (before any case value is placed), sets RESULTSINFO,
// RESULTSANALYSISTYPE and RESULTSGEOMETRY, and leaves row 0 in grid table 19. Lookup data that the
// listing cannot hold (more than 345 IntegersParameters rows, an idx of 0 or outside -100..300, a
// variable without its Variables and ControlsInfo rows) ends it: the message is returned instead.
std::optional<QString> buildInputListing(AppState& app, const LibraryArguments& arguments, InputListing& out);

}  // namespace corvane
