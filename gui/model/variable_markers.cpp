#include "model/variable_markers.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/value_checks.hpp"

namespace corvane {

const std::array<SlotLayout, 8> kSlotLayouts{{
    {81, {81, 79, 82, 83, 79, 81}, 14},
    {187, {187, 185, 188, 189, 185, 187}, 38},
    {567, {567, 560, 568, 569, 560, 567}, 45},
    {584, {584, 582, 585, 586, 582, 584}, 50},
    {761, {761, 759, 762, 763, 759, 761}, 14},
    {782, {782, 780, 783, 784, 780, 782}, 38},
    {814, {814, 812, 815, 816, 812, 814}, 45},
    {843, {843, 841, 844, 845, 841, 843}, 50},
}};

const SlotLayout* slotLayoutOf(int controlIdx)
{
    for (const SlotLayout& layout : kSlotLayouts) {
        if (layout.idx == controlIdx) {
            return &layout;
        }
    }
    return nullptr;
}

void assignSecondarySlots(ValueStores& stores, int controlIdx, int screen, bool secondary)
{
    const SlotLayout* layout = screen == 3 && secondary ? slotLayoutOf(controlIdx) : nullptr;
    if (layout) {
        stores.SivControlIDX = layout->controls;
        stores.SivSlotRange = stores.integers[static_cast<std::size_t>(layout->element)] > 0
                                  ? std::array<std::int16_t, 2>{1, 3}
                                  : std::array<std::int16_t, 2>{4, 5};
        return;
    }
    stores.SivControlIDX[0] = static_cast<std::int16_t>(controlIdx);
    stores.SivSlotRange = {0, 0};
}

int variableControlIdx(const AppState& app, int i)
{
    const int variable = app.stores.VARIDX[static_cast<std::size_t>(i)];
    if (variable < 0 || variable > kVariableIdxUpper) {
        return 0;
    }
    const auto v = static_cast<std::size_t>(variable);
    return app.stores.integers[CORVANE_I34_Nclad] == 1 ? app.CladControlIDXByIdx[v] : app.ControlIDXByIdx[v];
}

bool primaryRangeValid(AppState& app, const LookupRecord* row)
{
    for (int k = 0; k < 2; ++k) {
        const QString text = app.stores.PIMINMAX[static_cast<std::size_t>(k)].trimmed();
        if (text.isEmpty()) {
            return false;
        }
        QString message;
        std::int16_t level = kLevelNone;
        ValidateNum(app, text, row, message, level);
        if (level == kLevelError) {
            return false;
        }
    }
    return true;
}

bool recountSecondaryValues(AppState& app)
{
    ValueStores& stores = app.stores;
    stores.NUM2NDVALS = kSecondaryValues;
    bool bad = false;
    for (int slot = stores.SivSlotRange[0]; slot <= stores.SivSlotRange[1]; ++slot) {
        if (slot < 0 || slot >= kSecondarySlots) {
            continue;
        }
        const auto s = static_cast<std::size_t>(slot);
        const LookupRecord* row = app.lookup ? app.lookup->queryControlByIdx(stores.SivControlIDX[s]) : nullptr;
        for (int v = 0; v < stores.NUM2NDVALS; ++v) {
            const QString text = stores.SECONDARYVAL[s][static_cast<std::size_t>(v)].trimmed();
            if (text.isEmpty()) {
                stores.NUM2NDVALS = static_cast<std::int16_t>(v);
                break;
            }
            QString message;
            std::int16_t level = kLevelNone;
            ValidateNum(app, text, row, message, level);
            bad = bad || level == kLevelError;
        }
    }
    return !bad;
}

QString variableStatusText(const AppState& app)
{
    const auto name = [&app](int idx) {
        return idx >= 0 && idx <= kVariableIdxUpper ? app.VariableNameByIdx[static_cast<std::size_t>(idx)] : QString();
    };
    const auto& v = app.stores.VARIDX;
    QString text = QStringLiteral("PIV:") + name(v[0]) + QStringLiteral(", ");
    text += v[1] < 999 ? QStringLiteral("SIV:") + name(v[1]) + QStringLiteral(", ") : QStringLiteral("SIV:None, ");
    text += QStringLiteral("DV:") + name(v[2]);
    return app.optionTitle(app.stores.integers[CORVANE_I02_ioption]) + QStringLiteral(" - ") + text;
}

}  // namespace corvane
