#include "model/loads_options.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/input_screen_rules.hpp"

#include <algorithm>
#include <initializer_list>

namespace corvane {
namespace {

// System colours: a box that takes input, a greyed box, a button's face.
constexpr quint32 kWindowBackground = 0x80000005;
constexpr quint32 kMenuColour = 0x80000004;
constexpr quint32 kButtonFace = 0x8000000F;

bool oneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::int16_t& integer(AppState& app, int element) { return app.stores.integers[static_cast<std::size_t>(element)]; }

}  // namespace

void LoadsOptionRules::gridSet(int grid, bool enabled)
{
    for (const GridSetMember& member : kGridSet) {
        controls_.setEnabled(member.array, grid + member.offset, enabled);
    }
}

void LoadsOptionRules::tableInUse(int grid, bool inUse)
{
    gridSet(grid, inUse);
    controls_.setEnabled(ctl::kMsgLbl, grid, inUse);
    app_.stores.LoadGridEnabled[static_cast<std::size_t>(grid)] = inUse;
}

void LoadsOptionRules::loadType(int index)
{
    recordOptionChange(app_, CORVANE_I60_Nloadvar_mem + index / 2, index % 2);
    recalculationNotice(app_);
    const bool noneVariable = integer(app_, CORVANE_I60_Nloadvar_mem) + integer(app_, CORVANE_I61_Nloadvar_bend) +
                                  integer(app_, CORVANE_I62_Nloadvar_press) ==
                              0;
    const QString note = ctl::kLable10;
    controls_.setBackColour(note, 6, noneVariable ? kNoVariableLoadColour : kButtonFace);
    controls_.setBold(note, 6, noneVariable);
}

void LoadsOptionRules::ratchet(int index)
{
    if (index == 0 || index == 1) {
        recordOptionChange(app_, CORVANE_I65_Nrepeat, index == 1 ? 1 : 0);
        const bool single = index != 1;
        controls_.setVisible(ctl::kRFSFrame, 0, single);
        for (const GridSetMember& member : kGridSet) {
            controls_.setVisible(member.array, 8 + member.offset, !single);
        }
        for (int copy : {8, 108}) {
            controls_.setVisible(ctl::kCopyToFromClipCmd, copy, !single);
        }
        app_.stores.LoadGridEnabled[8] = !single;
        controls_.setVisible(ctl::kFrame, 25, !single);
        for (const QLatin1String array : {ctl::kDimText, ctl::kDimLabel}) {
            controls_.setVisible(array, 33, true);
            controls_.setEnabled(array, 33, single && integer(app_, CORVANE_I02_ioption) != 10);
        }
    } else if (index == 2 || index == 3) {
        recordOptionChange(app_, CORVANE_I66_Nelastic, index == 3 ? 1 : 0);
    }
    recalculationNotice(app_);
}

void LoadsOptionRules::reelingType()
{
    const bool arbitrary = !controls_.selected(ctl::kReelingTypeOpt, 0);
    recordOptionChange(app_, CORVANE_I58_Nhistory, arbitrary ? 1 : 0);
    recalculationNotice(app_);
    gridSet(6, arbitrary);
    app_.stores.LoadGridEnabled[6] = arbitrary;
    const QString strainOption = ctl::kRSOpt;
    controls_.setEnabled(strainOption, 1, !arbitrary);
    controls_.setEnabled(ctl::kDimText, 6, !arbitrary);
    controls_.setEnabled(strainOption, 0, !arbitrary);
    controls_.setEnabled(ctl::kDimText, 7, !arbitrary);
    controls_.setEnabled(ctl::kFrame, 5, !arbitrary);
}

void LoadsOptionRules::reelingLoadType(int index)
{
    recordOptionChange(app_, CORVANE_I35_NFAD_control, index);
    recalculationNotice(app_);
}

void LoadsOptionRules::reelingStrain(int index)
{
    if (index != integer(app_, CORVANE_I33_Nspool) && !app_.ChangesUnstamped.active()) {
        app_.DataChanged = app_.now();
    }
    recalculationNotice(app_);
    if (controls_.enabled(ctl::kFrame, 5) && controls_.enabled(ctl::kRSOpt, 1)) {
        const bool spool = index == 1;
        if (spool) {
            integer(app_, CORVANE_I33_Nspool) = 1;
        } else if (index == 0) {
            integer(app_, CORVANE_I33_Nspool) = 0;
        }
        for (const QLatin1String array : {ctl::kDimText, ctl::kDimUnit}) {
            controls_.setEnabled(array, 6, spool);
            controls_.setEnabled(array, 7, !spool);
        }
        controls_.setBackColour(ctl::kDimText, 6, spool ? kWindowBackground : kMenuColour);
        controls_.setBackColour(ctl::kDimText, 7, spool ? kMenuColour : kWindowBackground);
        return;
    }
    for (const QLatin1String array : {ctl::kDimText, ctl::kDimUnit}) {
        controls_.setEnabled(array, 6, false);
        controls_.setEnabled(array, 7, false);
    }
    controls_.setBackColour(ctl::kDimText, 6, kMenuColour);
    controls_.setBackColour(ctl::kDimText, 7, kMenuColour);
}

void LoadsOptionRules::stress(int index)
{
    if (index >= 0 && index <= 5) {
        stressVariations(index);
    } else if (oneOf(index, {8, 9, 10, 11, 16, 17, 20, 21})) {
        shakedown(index);
    } else if (oneOf(index, {6, 7, 12, 13, 14, 15, 22, 23})) {
        residualStress(index);
    }
    recalculationNotice(app_);
}

void LoadsOptionRules::stressVariations(int index)
{
    // Unit axial force variation.
    bool table = !controls_.selected(ctl::kStressOpt, 0);
    if (integer(app_, CORVANE_I19_Nmembrane) != (table ? 1 : 0) && !app_.ChangesUnstamped.active()) {
        app_.DataChanged = app_.now();
    }
    if ((index == 0 || index == 1) && controls_.selected(ctl::kStressOpt, index)) {
        integer(app_, CORVANE_I19_Nmembrane) = table ? 1 : 0;
    }
    tableInUse(1, table);

    // Unit pipe-bend variation.
    table = !controls_.selected(ctl::kStressOpt, 2);
    if (index == 2 || index == 3) {
        recordOptionChange(app_, CORVANE_I23_Npipebend, index - 2);
    }
    tableInUse(2, table);

    // The local variation is always given as a table, whatever its hidden pair shows: the pair shows the
    // stored switch and changes it only when one of its own buttons is chosen.
    if (index == 4 || index == 5) {
        recordOptionChange(app_, CORVANE_I21_Nmisalign, index - 4);
    }
    tableInUse(3, true);
}

void LoadsOptionRules::shakedown(int index)
{
    const bool yes = oneOf(index, {8, 10, 16, 20}) && controls_.selected(ctl::kStressOpt, index);
    recordOptionChange(app_, CORVANE_I57_NShakedown, yes ? 0 : 1);
}

void LoadsOptionRules::residualStress(int index)
{
    // One store element and one table for the four residual-stress frames.
    const bool uniform = oneOf(index, {6, 12, 14, 22}) && controls_.selected(ctl::kStressOpt, index);
    recordOptionChange(app_, CORVANE_I55_NResidual, uniform ? 0 : 1);
    for (const ResidualFrame& frame : kResidualFrames) {
        tableInUse(frame.grid, !uniform);
        controls_.setEnabled(ctl::kPlotStressBtn, frame.grid, !uniform);
        for (const QLatin1String array : {ctl::kDimLabel, ctl::kDimText, ctl::kDimUnit}) {
            controls_.setEnabled(array, frame.box, uniform);
        }
    }
}

}  // namespace corvane
