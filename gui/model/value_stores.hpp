#pragma once
// The value stores behind every input screen: the integer and text stores addressed by the Tags of the
// input boxes, the sensitivity-variable settings, the secondary-variable slots and the small state the
// screen configuration shares with the calculation.
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>

namespace corvane {

inline constexpr int kIntegersUpper = 100;    // integers(0..100)
inline constexpr int kPropertiesUpper = 300;  // properties(0..300)
inline constexpr int kSecondarySlots = 6;     // SECONDARYVAL slots 0..5
inline constexpr int kSecondaryValues = 9;    // values 0..8 of a slot (the dialog offers 8)

// Crack-type code of each crack-location button CL_Opt(0..3): inside surface, outside surface,
// embedded, through-wall.
inline constexpr std::array<std::int16_t, 5> CrackLocationCodes{4, 3, 7, 8, 0};

// Per screen number: ControlsInfo codes below it are text boxes Dim_text(Code), codes from it grid
// columns (code base + column). 50 on Geometry, 1000 on Loads and Material.
inline constexpr std::array<std::int16_t, 12> FirstGridCode{0, 50, 1000, 1000, 0, 0, 0, 0, 0, 0, 0, 0};

struct ValueStores {
    std::array<std::int16_t, kIntegersUpper + 1> integers{};
    std::array<QString, kPropertiesUpper + 1> properties;
    std::array<std::int16_t, 3> VARIDX{};  // Variables idx of primary, secondary, dependent; 0 none
    std::array<QString, 3> PIMINMAX;       // primary minimum, maximum; element 2 unused
    std::int16_t PIVSTEPS = 0;
    QString PIVMASK;
    std::array<std::array<QString, kSecondaryValues>, kSecondarySlots> SECONDARYVAL;
    std::int16_t NUM2NDVALS = 0;
    QString ANALYSISTITLE;
    std::int16_t NUMTOBARPLOT = 0;
    std::int16_t CLOPT = 0;  // selected crack-location button 0..3
    // The unit system the values are held in while the unit list stands on "Please select..." (-1: none,
    // as after a scenario read): leaving it for the other system converts from this one.
    std::int16_t UnitsBeforeUnset = -1;
    // The values the unit switches converted, by place ("P24", "I5", "G3:0:2", "PIMINMAX0", "SIV1:0"):
    // the text before the last conversion and the text it gave. Switching back while the place still
    // holds that text restores the text before, as entered, so a round trip changes no text.
    QHash<QString, std::pair<QString, QString>> UnitSwitchTexts;

    std::int16_t CurrentGridRow = 0;  // grid row that formula names without a row suffix read
    bool CrackGridEnabled = false;
    std::int16_t MinCrackRows = 0;
    std::int16_t MaxCrackRows = 0;

    // Secondary-variable slots of the last variable placed by the markers.
    std::array<std::int16_t, kSecondarySlots> SivControlIDX{};
    std::array<std::int16_t, kSecondarySlots> SivControlVarNum{};
    std::array<std::int16_t, 2> SivSlotRange{};
    std::array<QString, kSecondarySlots> SivDescriptions;
    std::array<QString, kSecondarySlots> SivUnits;
    std::int16_t SivControlCount = 0;

    // Current curve-point values of the material grids, read by formulas.
    double stressvreel = 0, plstrainvreel = 0;
    double stressvservice = 0, plstrainvservice = 0;
    double stressvreelvclad = 0, plstrainvreelvclad = 0;
    double stressvservicevclad = 0, plstrainvservicevclad = 0;

    // Loads grids in use (by ServiceSpec_DBG index) and the tops of the visible page frames, in twips.
    std::array<bool, 11> LoadGridEnabled{};
    std::int16_t LoadingFramesTop = 0;
    std::int16_t MaterialFramesTop = 0;
};

// Tag addressing of an input box: Tag n (1..300) is properties(n), Tag -n (1..100) integers(n).
// The text a box with this Tag shows: the stored text, an integers element in decimal; Tag 0 and a Tag
// outside the stores show properties(0).
QString textByTag(const ValueStores& stores, int tag);

enum class TagStore {
    Stored,      // the text (or its rounded leading number) is in the element
    OutOfRange,  // an integers edit whose number does not fit 16 bits: the element keeps its value
    NoElement    // Tag 0 or outside the stores: nothing stored
};

// Stores an edited box text by the box's Tag: a properties element takes the text as typed, an integers
// element the leading number rounded to the nearest integer (halves to even).
TagStore storeByTag(ValueStores& stores, int tag, const QString& text);

// Index 0..3 of the crack-location button whose crack-type code is `code`; 0 when none is.
std::int16_t crackLocationIndex(std::int16_t code);

// Empties every secondary value and sets NUM2NDVALS to 0 (another secondary variable was chosen).
void clearSecondaryValues(ValueStores& stores);

// What every scenario read resets before it reads the file's keys.
void resetForScenarioRead(ValueStores& stores);

}  // namespace corvane
