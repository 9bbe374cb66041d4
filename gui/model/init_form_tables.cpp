#include "model/init_form_tables.hpp"

#include "model/numbers.hpp"

#include <QString>

namespace corvane {
namespace {

constexpr OptionRefire kGeometryRefires[] = {
    {ctl::kOffsetOpt, 32, 0},
    {ctl::kCladOpt, 34, 0},
    {ctl::kStressOpt, 64, 0},
};

// The reeling-strain and load-type choices first (RLT_Opt after integers(35) is set to 1), then the
// stress pairs, load types and ratchet choices.
constexpr OptionRefire kLoadsRefiresFirst[] = {
    {ctl::kReelingTypeOpt, 58, 0},
    {ctl::kRSOpt, 33, 0},
    {ctl::kRLTOpt, 35, 0},
};
constexpr OptionRefire kLoadsRefiresSecond[] = {
    {ctl::kStressOpt, 19, 0},   {ctl::kStressOpt, 23, 2},     {ctl::kStressOpt, 21, 4},     {ctl::kStressOpt, 55, 6},
    {ctl::kStressOpt, 57, 8},   {ctl::kStressOpt, 55, 12},    {ctl::kStressOpt, 57, 10},    {ctl::kStressOpt, 55, 14},
    {ctl::kStressOpt, 57, 16},  {ctl::kStressOpt, 57, 20},    {ctl::kLoadTypeOpt, 60, 0},   {ctl::kLoadTypeOpt, 61, 2},
    {ctl::kLoadTypeOpt, 62, 4}, {ctl::kRatchetOption, 65, 0}, {ctl::kRatchetOption, 66, 2},
};

constexpr OptionRefire kMaterialRefires[] = {
    {ctl::kJRCurveOpt, 14, 0},
    {ctl::kStressDefReelOpt, 15, 0},
    {ctl::kStressDefServiceOpt, 12, 0},
    {ctl::kJRCurveOpt, 14, 2},
    {ctl::kStressDefReelOpt, 15, 2},
    {ctl::kStressDefServiceOpt, 12, 2},
    {ctl::kJRCurveCladOpt, 38, 0},
    {ctl::kStressDefReelCladOpt, 39, 0},
    {ctl::kStressDefServiceCladOpt, 36, 0},
    {ctl::kStressDefServiceCladOpt, 36, 2},
    {ctl::kJRCurveCladOpt, 38, 2},
    {ctl::kStressDefReelCladOpt, 39, 2},
    {ctl::kJRCurveOpt, 45, 10},
    {ctl::kStressDefReelOpt, 46, 10},
    {ctl::kJRCurveOpt, 45, 14},
    {ctl::kStressDefReelOpt, 46, 14},
    {ctl::kJRCurveCladOpt, 50, 4},
    {ctl::kStressDefReelCladOpt, 51, 4},
    {ctl::kJRCurveCladOpt, 50, 6},
    {ctl::kStressDefReelCladOpt, 51, 6},
    {ctl::kStressDefReelOpt, 25, 4},
    {ctl::kStressDefReelOpt, 8, 6},
    {ctl::kStressDefReelOpt, 25, 34},
    {ctl::kStressDefReelOpt, 8, 36},
    {ctl::kStressDefReelOpt, 26, 44},
    {ctl::kStressDefReelOpt, 10, 46},
};

constexpr GridBinding kGeometryGrids[] = {{ctl::kInitCrackDBG, 0, GridId::InitCrackGrid}};

constexpr GridBinding kLoadsGrids[] = {
    {ctl::kServiceSpecDBG, 0, GridId::LoadServiceGrid},
    {ctl::kServiceSpecDBG, 1, GridId::LoadMembraneGrid},
    {ctl::kServiceSpecDBG, 2, GridId::LoadPipeGrid},
    {ctl::kServiceSpecDBG, 3, GridId::LoadThruBendGrid},
    {ctl::kServiceSpecDBG, 4, GridId::LoadInstallGrid},
    {ctl::kServiceSpecDBG, 5, GridId::LoadResidualStressGrid},
    {ctl::kServiceSpecDBG, 7, GridId::LoadResidualStressGrid},
    {ctl::kServiceSpecDBG, 9, GridId::LoadResidualStressGrid},
    {ctl::kServiceSpecDBG, 10, GridId::LoadResidualStressGrid},
    {ctl::kServiceSpecDBG, 6, GridId::LoadReelStrainGrid},
    {ctl::kServiceSpecDBG, 8, GridId::LoadRatchetStressGrid},
};

constexpr GridBinding kMaterialGrids[] = {
    {ctl::kStressStrainCrvDBG, 0, GridId::MaterialInstallGrid},
    {ctl::kStressStrainCrvDBG, 4, GridId::MaterialInstallGrid},
    {ctl::kStressStrainCrvDBG, 1, GridId::MaterialServiceGrid},
    {ctl::kStressStrainCrvDBG, 8, GridId::MaterialServiceGrid},
    {ctl::kStressStrainCrvDBG, 2, GridId::MaterialInstallGridClad},
    {ctl::kStressStrainCrvDBG, 6, GridId::MaterialInstallGridClad},
    {ctl::kStressStrainCrvDBG, 3, GridId::MaterialServiceGridClad},
    {ctl::kStressStrainCrvDBG, 10, GridId::MaterialServiceGridClad},
    {ctl::kStressStrainCrvDBG, 5, GridId::RatchetingGrid},
    {ctl::kStressStrainCrvDBG, 9, GridId::RatchetingGrid},
    {ctl::kStressStrainCrvDBG, 7, GridId::RatchetingGridClad},
    {ctl::kStressStrainCrvDBG, 11, GridId::RatchetingGridClad},
    {ctl::kStressStrainCrvDBG, 12, GridId::ReelingPreStrainGrid},
    {ctl::kStressStrainCrvDBG, 13, GridId::ReelingPreStrainGrid},
    {ctl::kStressStrainCrvDBG, 14, GridId::RatchetPreStrainGrid},
};

constexpr OptionDependentControl kLoadsOptionControls[] = {
    {ctl::kDisplayOpt, 3, "Critical Crack", "Final Crack", 789, 740},
    {ctl::kLoadingFrame, 3, "Critical Crack Assessments", "Final Crack Size", -1, -1},
    {ctl::kLable10, 2, nullptr, nullptr, 790, 716},
    {ctl::kDimLabel, 23, nullptr, nullptr, 791, 743},
    {ctl::kDimText, 23, nullptr, nullptr, 791, 743},
    {ctl::kDimLabel, 24, nullptr, nullptr, 792, 743},
    {ctl::kDimText, 24, nullptr, nullptr, 792, 743},
    {ctl::kDimLabel, 25, nullptr, nullptr, 793, 743},
    {ctl::kDimText, 25, nullptr, nullptr, 793, 743},
    {ctl::kDimLabel, 26, nullptr, nullptr, 781, 744},
    {ctl::kDimText, 26, nullptr, nullptr, 781, 744},
    {ctl::kFrame, 19, nullptr, nullptr, 780, 0},
    {ctl::kLabel7, 0, nullptr, nullptr, 780, 0},
    {ctl::kStressOpt, 10, nullptr, nullptr, 780, 747},
    {ctl::kStressOpt, 11, nullptr, nullptr, 780, 747},
    {ctl::kPlotStressBtn, 107, nullptr, nullptr, 780, 748},
    {ctl::kFrame, 18, nullptr, nullptr, 0, 0},
    {ctl::kStressOpt, 12, nullptr, nullptr, 776, 747},
    {ctl::kStressOpt, 13, nullptr, nullptr, 752, 752},
    {ctl::kServiceSpecDBG, 7, nullptr, nullptr, 754, 754},
};

}  // namespace

std::span<const OptionRefire> optionRefires(int screen)
{
    switch (screen) {
    case 1:
        return kGeometryRefires;
    case 3:
        return kMaterialRefires;
    default:
        return {};
    }
}

std::span<const OptionRefire> loadsRefiresBeforeCrackMarker() { return kLoadsRefiresFirst; }
std::span<const OptionRefire> loadsRefiresAfterCrackMarker() { return kLoadsRefiresSecond; }

std::span<const GridBinding> gridBindings(int screen)
{
    switch (screen) {
    case 1:
        return kGeometryGrids;
    case 2:
        return kLoadsGrids;
    case 3:
        return kMaterialGrids;
    default:
        return {};
    }
}

std::span<const OptionDependentControl> loadsOptionControls() { return kLoadsOptionControls; }

int maxCrackRows(int primaryVarCode, int secondaryVarCode)
{
    if (primaryVarCode == 6) {
        return 100;
    }
    return secondaryVarCode == 6 ? 8 : 1;
}

QString crackRowsCutMessage(int limit)
{
    return QStringLiteral("Analysis requires no more than") + signedNumberText(limit) + QStringLiteral(" values.");
}

}  // namespace corvane
