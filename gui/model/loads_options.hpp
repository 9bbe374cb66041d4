#pragma once
// The option handlers of the Loads screen as rules over its controls: each handler records its switch
// in the integers store, shows the recalculation notice, enables or shows the inputs that the choice
// uses (and disables or hides the others) and marks the grids in use in LoadGridEnabled.
//
// Switches: 19 unit axial force variation, 21 local variation, 23 unit pipe-bend variation (0 weld
// details, 1 table); 33 reeling strain given as strain (0) or spool OD (1); 35 reeling load type; 55
// residual stress uniform (0) or through the wall (1); 57 shakedown allowed (0) or not (1); 58 constant
// (0) or arbitrary (1) reeling history; 60..62 axial force, pipe bend, pressure static (0) or variable
// (1); 65 ratchet spectrum repeated single cycle (0) or detailed (1); 66 elastic (0) or elastic-plastic
// (1) cycling.
#include "model/control_names.hpp"
#include "model/option_controls.hpp"

#include <array>

namespace corvane {

class AppState;

// The grid set of a Loads grid k (ServiceSpec_DBG index): the grid and its add, delete, delete-all,
// import and export buttons. Its copy and paste buttons are CopyToFromClipCmd(k) and (k + 100).
struct GridSetMember {
    QLatin1String array;
    int offset;  // index = k + offset
};
inline constexpr std::array<GridSetMember, 6> kGridSet{{{ctl::kServiceSpecDBG, 0},
                                                        {ctl::kAddRowBtn, 0},
                                                        {ctl::kDelRowBtn, 0},
                                                        {ctl::kDelRowBtn, 100},
                                                        {ctl::kImportCmd, 0},
                                                        {ctl::kExportCmd, 0}}};

// The residual-stress frames: their grid and their "Residual Stress:" box.
struct ResidualFrame {
    int grid;
    int box;
};
inline constexpr std::array<ResidualFrame, 4> kResidualFrames{{{5, 11}, {7, 27}, {9, 28}, {10, 42}}};

// Back colour of the load-capacity note while no load is variable (yellow, RGB 192, 192, 0).
inline constexpr quint32 kNoVariableLoadColour = 0x0000C0C0;

class LoadsOptionRules {
public:
    LoadsOptionRules(AppState& app, OptionControls& controls) : app_(app), controls_(controls) {}

    // LoadTypeOpt(0..5): the load-capacity page's static or variable load types.
    void loadType(int index);
    // RatchetOption(0..3): the ratchet spectrum type and the cyclic analysis type.
    void ratchet(int index);
    // ReelingTypeOpt: constant or arbitrary reeling strain history.
    void reelingType();
    // RLT_Opt(0..1): the reeling load type.
    void reelingLoadType(int index);
    // RS_Opt(0..1, or -1 for none chosen): reeling strain given as strain or as spool outside diameter.
    void reelingStrain(int index);
    // StressOpt(0..17, 20..23): stress variations, shakedown and residual stress.
    void stress(int index);

private:
    void gridSet(int grid, bool enabled);
    // A table in use or not: its grid set, its note MsgLbl(grid) and its LoadGridEnabled flag.
    void tableInUse(int grid, bool inUse);
    void stressVariations(int index);
    void shakedown(int index);
    void residualStress(int index);

    AppState& app_;
    OptionControls& controls_;
};

}  // namespace corvane
