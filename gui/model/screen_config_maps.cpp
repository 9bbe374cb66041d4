#include "model/screen_config_maps.hpp"

#include "corvane.h"
#include "model/control_names.hpp"

#include <algorithm>

namespace corvane {
namespace {

struct CodeRange {
    int first;
    int last;
    ControlKind kind;
    QLatin1String array;
    int base;
    std::array<int, 4> grids;  // -1 after the last
};

constexpr std::array<int, 4> kNoGrids{-1, -1, -1, -1};

// Screen 1, Geometry.
constexpr CodeRange kGeometryMap[] = {
    {0, 49, ControlKind::TextBox, ctl::kDimText, 0, kNoGrids},
    {50, 69, ControlKind::GridColumn, ctl::kInitCrackDBG, 50, {0, -1, -1, -1}},
    {70, 79, ControlKind::OptionFirstKind, ctl::kCLOpt, 70, kNoGrids},
    {80, 89, ControlKind::OptionFirstKind, ctl::kOffsetOpt, 80, kNoGrids},
    {90, 94, ControlKind::OptionFirstKind, ctl::kCladOpt, 90, kNoGrids},
    {95, 99, ControlKind::OptionFirstKind, ctl::kStressOpt, 95, kNoGrids},
    {100, 199, ControlKind::Frame, ctl::kFrame, 100, kNoGrids},
    {200, 299, ControlKind::CommandButton, ctl::kCmdBtn, 200, kNoGrids},
};

// Screen 2, Loads. Only 90 and 91 of the reeling-strain range name buttons; codes below 1040 of the
// installation spectrum's range address no column.
constexpr CodeRange kLoadsMap[] = {
    {0, 79, ControlKind::TextBox, ctl::kDimText, 0, kNoGrids},
    {80, 91, ControlKind::OptionFirstKind, ctl::kRSOpt, 90, kNoGrids},
    {92, 97, ControlKind::OptionFirstKind, ctl::kLoadTypeOpt, 92, kNoGrids},
    {100, 149, ControlKind::Frame, ctl::kFrame, 100, kNoGrids},
    {150, 189, ControlKind::OptionFirstKind, ctl::kStressOpt, 150, kNoGrids},
    {190, 199, ControlKind::OptionFirstKind, ctl::kRatchetOption, 190, kNoGrids},
    {200, 299, ControlKind::CommandButton, ctl::kPlotStressBtn, 200, kNoGrids},
    {300, 399, ControlKind::Page, ctl::kDisplayOpt, 300, kNoGrids},
    {1040, 1049, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1040, {4, -1, -1, -1}},
    {1050, 1059, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1050, {0, -1, -1, -1}},
    {1060, 1064, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1060, {1, -1, -1, -1}},
    {1065, 1069, ControlKind::DatabaseError, QLatin1String(""), 0, kNoGrids},
    {1070, 1074, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1070, {2, -1, -1, -1}},
    {1075, 1079, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1075, {6, -1, -1, -1}},
    {1080, 1084, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1080, {3, -1, -1, -1}},
    {1085, 1089, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1085, {5, 7, 9, 10}},
    {1150, 1159, ControlKind::GridColumn, ctl::kServiceSpecDBG, 1150, {8, -1, -1, -1}},
};

// Screen 3, Material. The option buttons of 1200..1239 come from their own table.
constexpr CodeRange kMaterialMap[] = {
    {0, 999, ControlKind::TextBox, ctl::kDimText, 0, kNoGrids},
    {1000, 1019, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1000, {0, 4, -1, -1}},
    {1020, 1029, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1020, {1, 8, -1, -1}},
    {1030, 1039, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1030, {2, 6, -1, -1}},
    {1040, 1049, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1040, {3, 10, -1, -1}},
    {1050, 1059, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1050, {5, 9, -1, -1}},
    {1060, 1069, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1060, {7, 11, -1, -1}},
    {1070, 1079, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1070, {12, 13, -1, -1}},
    {1080, 1089, ControlKind::GridColumn, ctl::kStressStrainCrvDBG, 1080, {14, -1, -1, -1}},
    {1090, 1099, ControlKind::DatabaseError, QLatin1String(""), 0, kNoGrids},
    {1100, 1199, ControlKind::Frame, ctl::kFrame, 1100, kNoGrids},
    {1300, 1399, ControlKind::CommandButton, ctl::kCmdBtn, 1300, kNoGrids},
    {1400, 1499, ControlKind::Page, ctl::kDisplayOpt, 1400, kNoGrids},
};

// The Material option buttons of codes 1200..1239 in pairs: code 1200 + 2k is button `first` of the
// array, the next code the button after it.
struct OptionPair {
    QLatin1String array;
    int first;
};
constexpr OptionPair kMaterialOptionPairs[20] = {
    {ctl::kStressDefReelOpt, 0},     {ctl::kJRCurveOpt, 0},
    {ctl::kStressDefServiceOpt, 0},  {ctl::kStressDefServiceCladOpt, 0},
    {ctl::kStressDefReelCladOpt, 0}, {ctl::kJRCurveCladOpt, 0},
    {ctl::kStressDefReelOpt, 2},     {ctl::kJRCurveOpt, 2},
    {ctl::kStressDefReelCladOpt, 2}, {ctl::kJRCurveCladOpt, 2},
    {ctl::kStressDefServiceOpt, 2},  {ctl::kStressDefReelOpt, 10},
    {ctl::kJRCurveOpt, 10},          {ctl::kStressDefReelCladOpt, 6},
    {ctl::kJRCurveCladOpt, 6},       {ctl::kStressDefReelOpt, 14},
    {ctl::kJRCurveOpt, 14},          {ctl::kStressDefServiceCladOpt, 2},
    {ctl::kStressDefReelCladOpt, 4}, {ctl::kJRCurveCladOpt, 4},
};

template <std::size_t N>
ControlAddress lookUp(const CodeRange (&map)[N], int code)
{
    for (const CodeRange& range : map) {
        if (code >= range.first && code <= range.last) {
            ControlAddress address{range.kind, QString(range.array), code - range.base, {}};
            for (int grid : range.grids) {
                if (grid >= 0) {
                    address.grids.push_back(grid);
                }
            }
            return address;
        }
    }
    return {};
}

}  // namespace

ControlAddress addressOfCode(int screen, int code)
{
    if (code < 0) {
        return {};
    }
    switch (screen) {
    case 1:
        return lookUp(kGeometryMap, code);
    case 2:
        return lookUp(kLoadsMap, code);
    case 3:
        if (code >= 1200 && code <= 1239) {
            const OptionPair& pair = kMaterialOptionPairs[(code - 1200) / 2];
            return {ControlKind::OptionSecondKind, QString(pair.array), pair.first + (code - 1200) % 2, {}};
        }
        return lookUp(kMaterialMap, code);
    default:
        return {};
    }
}

QString databaseErrorText(const RowProblem& problem)
{
    return QStringLiteral("ControlsInfo idx %1, code %2: %3").arg(problem.idx).arg(problem.code).arg(problem.why);
}

QString databaseErrorReport(int screen, const std::vector<RowProblem>& problems)
{
    static const char* const kScreens[] = {"", "Geometry", "Loads", "Material"};
    const QString name = screen >= 1 && screen <= 3 ? QString::fromLatin1(kScreens[screen]) : QString::number(screen);
    QString text = QStringLiteral("Lookup database error: these rows of the %1 screen cannot be used and were skipped.")
                       .arg(name);
    for (const RowProblem& problem : problems) {
        text += QStringLiteral("\r\n") + databaseErrorText(problem);
    }
    return text;
}

void applyLoadPageInUse(std::array<bool, 11>& inUse, int page, bool on)
{
    const auto off = [&inUse](std::initializer_list<int> grids) {
        for (int g : grids) {
            inUse[static_cast<std::size_t>(g)] = false;
        }
    };
    switch (page) {
    case 0:
        if (!on) off({6});
        break;
    case 1:
        inUse[4] = on;
        break;
    case 2:
        if (!on) off({8, 9});
        break;
    case 3:
        if (!on) off({7});
        break;
    case 4:
        if (!on) off({10});
        break;
    case 5:
        inUse[0] = on;
        if (!on) off({5});
        break;
    case 6:
        if (!on) off({1, 2, 3});
        break;
    default:
        break;
    }
}

std::optional<int> selectedCrackCode(const ValueStores& stores)
{
    if (stores.CLOPT < 0 || stores.CLOPT > 3) {
        return std::nullopt;
    }
    return CrackLocationCodes[static_cast<std::size_t>(stores.CLOPT)];
}

std::optional<int> originNote(std::optional<int> crackCode, int offsetSide)
{
    if (!crackCode) {
        return std::nullopt;
    }
    if (*crackCode == 3 || (*crackCode == 7 && offsetSide == 0)) {
        return 0;
    }
    if (*crackCode == 4 || (*crackCode == 7 && offsetSide == 1)) {
        return 1;
    }
    return std::nullopt;
}

const std::array<TransitionBlock, 4> kTransitionBlocks{{
    {{2, 9, 0, 0}, 3, 20, {6, 7}},
    {{2, 9, 0, 0}, 4, 25, {8, 9}},
    {{1, 2, 8, 9}, 7, 44, {13, 14}},
    {{1, 2, 8, 9}, 8, 49, {15, 16}},
}};

bool transitionBlockEnabled(const TransitionBlock& block, const ValueStores& stores)
{
    const int option = stores.integers[CORVANE_I02_ioption];
    const bool listed =
        option != 0 && std::find(block.options.begin(), block.options.end(), option) != block.options.end();
    const int transitioning = stores.integers[CORVANE_I03_ntransition];
    return listed && selectedCrackCode(stores) == 7 && (transitioning == 1 || transitioning == 2);
}

PageListLayout compactPageList(const std::vector<bool>& enabled, int frameTop)
{
    PageListLayout layout;
    int top = 225;
    for (std::size_t i = 0; i < enabled.size(); ++i) {
        if (!enabled[i]) {
            layout.optionTops.push_back(-1);
            continue;
        }
        layout.optionTops.push_back(top);
        top += 255;
        if (layout.firstEnabled < 0) {
            layout.firstEnabled = static_cast<int>(i);
        }
    }
    layout.frameHeight = top + 30;
    layout.pagesTop = frameTop + layout.frameHeight + 45;
    return layout;
}

}  // namespace corvane
