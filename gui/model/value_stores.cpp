#include "model/value_stores.hpp"

#include "corvane.h"
#include "model/numbers.hpp"

namespace corvane {

QString textByTag(const ValueStores& stores, int tag)
{
    if (tag > 0 && tag <= kPropertiesUpper) {
        return stores.properties[static_cast<std::size_t>(tag)];
    }
    if (tag < 0 && -tag <= kIntegersUpper) {
        return QString::number(stores.integers[static_cast<std::size_t>(-tag)]);
    }
    return stores.properties[0];
}

TagStore storeByTag(ValueStores& stores, int tag, const QString& text)
{
    if (tag > 0 && tag <= kPropertiesUpper) {
        stores.properties[static_cast<std::size_t>(tag)] = text;
        return TagStore::Stored;
    }
    if (tag < 0 && -tag <= kIntegersUpper) {
        const auto value = toInt16(leadingNumber(text));
        if (!value) {
            return TagStore::OutOfRange;
        }
        stores.integers[static_cast<std::size_t>(-tag)] = *value;
        return TagStore::Stored;
    }
    return TagStore::NoElement;
}

std::int16_t crackLocationIndex(std::int16_t code)
{
    for (std::int16_t i = 0; i < 4; ++i) {
        if (CrackLocationCodes[static_cast<std::size_t>(i)] == code) {
            return i;
        }
    }
    return 0;
}

void clearSecondaryValues(ValueStores& stores)
{
    for (auto& slot : stores.SECONDARYVAL) {
        slot.fill(QString());
    }
    stores.NUM2NDVALS = 0;
}

void resetForScenarioRead(ValueStores& stores)
{
    stores.integers[CORVANE_I03_ntransition] = 0;
    stores.integers[CORVANE_I09_nreelflag] = 0;
    stores.integers[CORVANE_I32_Nembedded] = 0;
    stores.integers[CORVANE_I35_NFAD_control] = 1;
    stores.PIVSTEPS = 25;
    stores.NUM2NDVALS = 0;
    stores.UnitsBeforeUnset = -1;
    stores.UnitSwitchTexts.clear();
}

}  // namespace corvane
