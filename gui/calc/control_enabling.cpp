#include "calc/control_enabling.hpp"

#include "calc/case_values.hpp"
#include "calc/geometry_rules.hpp"
#include "corvane.h"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "model/screen_config_maps.hpp"
#include "model/text_box_inventory.hpp"
#include "model/variable_markers.hpp"

#include <algorithm>
#include <optional>
#include <set>

namespace corvane {
namespace {

int integer(const ValueStores& stores, int n) { return stores.integers[static_cast<std::size_t>(n)]; }

bool blank(const LookupRecord& row, const char* column)
{
    const QString name = QString::fromLatin1(column);
    return row.isNull(name) || row.text(name).trimmed().isEmpty();
}

// A code list such as "34" or "3 4" admits a value when its digits occur in the list.
bool listAdmits(const LookupRecord& row, const char* column, int value)
{
    return blank(row, column) ||
           (row.text(QString::fromLatin1(column)) + QLatin1Char(' ')).contains(QString::number(value));
}

// The controls of one screen that the configuration and the handlers reach.
enum class Kind { Box, Frame, Page, Option };
using Key = std::pair<Kind, int>;

struct Node {
    bool enabled = true;
    std::optional<Key> parent;
};

class ScreenModel {
public:
    ScreenModel(int screen, std::span<const LookupRecord> rows, const ValueStores& stores)
        : screen_(screen), stores_(stores)
    {
        for (const LookupRecord& row : rows) {
            if (row.int32(QStringLiteral("ScreenNo")) == screen_) {
                rows_.push_back(&row);
            }
        }
        std::set<Key> placed;
        // Every text box, as the form holds it; where each control stands: its row's frame, else its
        // row's page.
        for (const TextBox& box : textBoxes(screen_)) {
            nodes_[Key{Kind::Box, box.code}];
        }
        for (const LookupRecord* row : rows_) {
            const auto key = keyOf(row->int32(QStringLiteral("Code")));
            if (!key || placed.count(*key)) {
                continue;
            }
            placed.insert(*key);
            Node& node = nodes_[*key];
            const int frame = row->isNull(QStringLiteral("FrameNo")) ? -1 : row->int32(QStringLiteral("FrameNo"));
            const int page = row->isNull(QStringLiteral("ViewNo")) ? -1 : row->int32(QStringLiteral("ViewNo"));
            if (frame >= 0 && Key{Kind::Frame, frame} != *key) {
                node.parent = Key{Kind::Frame, frame};
            } else if (page >= 0 && key->first != Kind::Page) {
                node.parent = Key{Kind::Page, page};
            }
        }
    }

    // The control that a code addresses on this screen, by its code map.
    std::optional<Key> keyOf(int code) const
    {
        switch (screen_) {
        case 1:
            if (code >= 0 && code < FirstGridCode[1]) {
                return Key{Kind::Box, code};
            }
            if (code >= 100 && code < 200) {
                return Key{Kind::Frame, code - 100};
            }
            return std::nullopt;
        case 2:
            if (code >= 0 && code < 80) {
                return Key{Kind::Box, code};
            }
            if (code == 90 || code == 91) {
                return Key{Kind::Option, code - 90};  // RS_Opt
            }
            if (code >= 100 && code < 150) {
                return Key{Kind::Frame, code - 100};
            }
            if (code >= 300 && code < 400) {
                return Key{Kind::Page, code - 300};
            }
            return std::nullopt;
        case 3:
            if (code >= 0 && code < 1000) {
                return Key{Kind::Box, code};
            }
            if (code >= 1100 && code < 1200) {
                return Key{Kind::Frame, code - 1100};
            }
            if (code >= 1400 && code < 1500) {
                return Key{Kind::Page, code - 1400};
            }
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    Node& node(const Key& key) { return nodes_[key]; }
    void enable(Kind kind, int index, bool on) { node({kind, index}).enabled = on; }
    bool enabledHere(Kind kind, int index) { return node({kind, index}).enabled; }

    // The screen as its form is designed, before the configuration.
    void designState(std::initializer_list<int> disabledBoxes)
    {
        for (int box : disabledBoxes) {
            enable(Kind::Box, box, false);
        }
    }

    // The configuration: pages start disabled on the paged screens; a control none of whose rows
    // applies is switched off; then the applicable rows take effect in code order.
    void configure(std::array<bool, 11>* loadGrids)
    {
        if (screen_ != 1) {
            for (auto& [key, node] : nodes_) {
                if (key.first == Kind::Page) {
                    node.enabled = false;
                }
            }
        }
        std::set<Key> withRows;
        std::set<Key> applied;
        for (const LookupRecord* row : rows_) {
            if (const auto key = keyOf(row->int32(QStringLiteral("Code")))) {
                withRows.insert(*key);
                if (rowApplies(*row, stores_)) {
                    applied.insert(*key);
                }
            }
        }
        for (const Key& key : withRows) {
            if (!applied.count(key)) {
                node(key).enabled = false;
            }
        }
        for (const LookupRecord* row : rows_) {
            const auto key = keyOf(row->int32(QStringLiteral("Code")));
            if (!key || !rowApplies(*row, stores_)) {
                continue;
            }
            const RowState state = rowState(*row, stores_);
            if (key->first == Kind::Option) {
                node(*key).enabled = state != RowState::Off;  // keep enables an option of the first kind
                continue;
            }
            if (state == RowState::Keep) {
                continue;
            }
            const bool on = state == RowState::On;
            if (key->first == Kind::Frame) {
                setFrameContents(key->second, on);
            }
            node(*key).enabled = on;
            if (key->first == Kind::Page && loadGrids) {
                applyLoadPageInUse(*loadGrids, key->second, on);
            }
        }
    }

    // A frame's state reaches everything inside it, frames within frames included.
    void setFrameContents(int frame, bool on)
    {
        for (auto& [key, node] : nodes_) {
            if (node.parent && *node.parent == Key{Kind::Frame, frame}) {
                if (key.first == Kind::Frame) {
                    setFrameContents(key.second, on);
                }
                node.enabled = on;
            }
        }
    }

    // Enabled as shown: the control and every frame and page around it.
    bool effective(const Key& key)
    {
        std::optional<Key> at = key;
        for (int depth = 0; at && depth < 64; ++depth) {
            const Node& n = node(*at);
            if (!n.enabled) {
                return false;
            }
            at = n.parent;
        }
        return true;
    }

    std::map<int, bool> boxes()
    {
        std::map<int, bool> out;
        for (const auto& entry : nodes_) {
            if (entry.first.first == Kind::Box) {
                out[entry.first.second] = effective(entry.first);
            }
        }
        return out;
    }

private:
    int screen_;
    const ValueStores& stores_;
    std::vector<const LookupRecord*> rows_;
    std::map<Key, Node> nodes_;
};

void geometry(ScreenEnabling& out, std::span<const LookupRecord> rows, const ValueStores& stores)
{
    ScreenModel screen(1, rows, stores);
    screen.designState({2, 3, 4, 5, 8, 9});
    screen.configure(nullptr);
    // Crack location, cladding and bend SCF mode, as the screen re-applies them on every activation.
    screen.enable(Kind::Box, 3, offsetInputsEnabled(stores.CLOPT));
    screen.enable(Kind::Box, 2, cladThicknessEnabled(integer(stores, 34)));
    const bool specify = specifiedScfEnabled(integer(stores, 64));
    screen.enable(Kind::Box, 6, specify);
    screen.enable(Kind::Box, 7, specify);
    out.boxes[1] = screen.boxes();

    out.CrackGridEnabled = integer(stores, 2) >= 1;
}

void loads(ScreenEnabling& out, std::span<const LookupRecord> rows, const ValueStores& stores)
{
    ScreenModel screen(2, rows, stores);
    screen.designState({6, 7});
    auto& grids = out.LoadGridEnabled;
    screen.configure(&grids);

    // The screen's rules after the configuration.
    screen.enable(Kind::Option, 1, true);
    screen.enable(Kind::Option, 0, true);
    if (integer(stores, 2) == 3) {
        screen.enable(Kind::Frame, 5, integer(stores, 9) == 1);
        screen.enable(Kind::Box, 11, integer(stores, 9) == 0);
    }

    // Reeling history, then the reeling strain input.
    const bool arbitrary = integer(stores, 58) != 0;
    grids[6] = arbitrary;
    for (int option : {0, 1}) {
        screen.enable(Kind::Option, option, !arbitrary);
    }
    screen.enable(Kind::Box, 6, !arbitrary);
    screen.enable(Kind::Box, 7, !arbitrary);
    screen.enable(Kind::Frame, 5, !arbitrary);
    const bool strainInput = screen.enabledHere(Kind::Frame, 5) && screen.enabledHere(Kind::Option, 1);
    const bool spool = integer(stores, 33) == 1;
    screen.enable(Kind::Box, 6, strainInput && spool);
    screen.enable(Kind::Box, 7, strainInput && !spool);

    // Through-wall stress variations: the tables when "Input Tabular Values" is chosen; the local
    // variation is always tabular.
    grids[1] = integer(stores, 19) != 0;
    grids[2] = integer(stores, 23) != 0;
    grids[3] = true;

    // Residual stress: one store element and one table for all four pages.
    const bool uniform = integer(stores, 55) == 0;
    for (int box : {11, 27, 28, 42}) {
        screen.enable(Kind::Box, box, uniform);
    }
    for (int grid : {5, 7, 9, 10}) {
        grids[static_cast<std::size_t>(grid)] = !uniform;
    }

    // Ratchet spectrum: a repeated single cycle takes the constant stresses, a detailed one the table.
    const bool single = integer(stores, 65) != 1;
    screen.enable(Kind::Box, 33, single && integer(stores, 2) != 10);
    grids[8] = !single;
    out.boxes[2] = screen.boxes();
}

void material(ScreenEnabling& out, std::span<const LookupRecord> rows, const ValueStores& stores)
{
    ScreenModel screen(3, rows, stores);
    screen.configure(nullptr);

    // Fatigue constants after a transition to a pipe surface, for an embedded flaw that transitions.
    for (const TransitionBlock& block : kTransitionBlocks) {
        const bool on = transitionBlockEnabled(block, stores);
        screen.enable(Kind::Frame, block.frame, on);
        for (int box = block.firstBox; box < block.firstBox + 5; ++box) {
            screen.enable(Kind::Box, box, on);
        }
    }

    // J-R laws: the slope for a bilinear curve, coefficient and exponent for a power law.
    struct Law {
        int element, slope, coefficient, exponent;
    };
    for (const Law& law :
         {Law{14, 7, 8, 9}, Law{14, 358, 359, 360}, Law{45, 399, 400, 401}, Law{45, 320, 321, 322}, Law{38, 60, 61, 62},
          Law{38, 125, 124, 123}, Law{50, 306, 307, 308}, Law{50, 372, 373, 374}}) {
        const bool power = integer(stores, law.element) != 0;
        screen.enable(Kind::Box, law.slope, !power);
        screen.enable(Kind::Box, law.coefficient, power);
        screen.enable(Kind::Box, law.exponent, power);
    }

    // Stress-strain definitions: the Ramberg-Osgood constants, or the table of the page's grids.
    auto& grids = out.MaterialGridEnabled;
    struct Definition {
        int element;
        std::array<int, 3> boxes;
        std::initializer_list<int> gridsOfPage;
    };
    for (const Definition& d :
         {Definition{15, {10, 11, 12}, {0}}, Definition{15, {361, 362, 363}, {4}}, Definition{46, {402, 403, 404}, {5}},
          Definition{46, {323, 324, 325}, {9}}, Definition{12, {36, 37, 38}, {1}}, Definition{12, {348, 349, 350}, {8}},
          Definition{36, {88, 89, 90}, {3}}, Definition{36, {336, 337, 338}, {10}}, Definition{39, {63, 64, 65}, {2}},
          Definition{39, {119, 118, 120}, {6}}, Definition{51, {309, 310, 311}, {11}},
          Definition{51, {375, 376, 377}, {7}}, Definition{25, {431, 432, 433}, {12, 13}},
          Definition{25, {435, 436, 437}, {12, 13}}, Definition{26, {439, 440, 441}, {14}}}) {
        const bool table = integer(stores, d.element) == 1;
        for (int box : d.boxes) {
            screen.enable(Kind::Box, box, !table);
        }
        for (int grid : d.gridsOfPage) {
            grids[static_cast<std::size_t>(grid)] = table;
        }
    }

    // Monotonic or pre-strained curve for reeling and for ratcheting.
    const bool preReel = integer(stores, 8) == 1;
    for (int frame : {69, 73}) {
        screen.enable(Kind::Frame, frame, preReel);
    }
    for (int box : {430, 434}) {
        screen.enable(Kind::Box, box, preReel);
    }
    if (!preReel) {
        grids[12] = grids[13] = false;
    }
    const bool preRatchet = integer(stores, 10) == 1;
    screen.enable(Kind::Frame, 76, preRatchet);
    screen.enable(Kind::Box, 438, preRatchet);
    if (!preRatchet) {
        grids[14] = false;
    }
    out.boxes[3] = screen.boxes();
}

}  // namespace

bool rowApplies(const LookupRecord& row, const ValueStores& stores)
{
    if (!blank(row, "NTransitionCode")) {
        const double code = leadingNumber(row.text(QStringLiteral("NTransitionCode")));
        const int transition = integer(stores, 3);
        if (code != transition && code != transition - 1) {
            return false;
        }
    }
    if (!blank(row, "NCladCode") && leadingNumber(row.text(QStringLiteral("NCladCode"))) != integer(stores, 34)) {
        return false;
    }
    return listAdmits(row, "NCode", integer(stores, 11)) && listAdmits(row, "NReelFlag", integer(stores, 9));
}

RowState rowState(const LookupRecord& row, const ValueStores& stores)
{
    if (blank(row, "DisEnableCode")) {
        return RowState::Keep;
    }
    const QString list = QLatin1Char(' ') + row.text(QStringLiteral("DisEnableCode")) + QLatin1Char(' ');
    const QString option = QLatin1Char(' ') + QString::number(integer(stores, 2)) + QLatin1Char(' ');
    return list.contains(option) ? RowState::On : RowState::Off;
}

bool ScreenEnabling::boxEnabled(int screen, int code) const
{
    if (screen < 1 || screen > 3) {
        return false;
    }
    const auto& map = boxes[static_cast<std::size_t>(screen)];
    const auto it = map.find(code);
    return it != map.end() && it->second;
}

TablesInUse ScreenEnabling::tablesInUse() const
{
    TablesInUse use{};
    const auto set = [&use](GridId id, bool on) { use[static_cast<std::size_t>(id)] = on; };
    const auto& l = LoadGridEnabled;
    const auto& m = MaterialGridEnabled;
    set(GridId::InitCrackGrid, CrackGridEnabled);
    set(GridId::LoadServiceGrid, l[0]);
    set(GridId::LoadInstallGrid, l[4]);
    set(GridId::LoadMembraneGrid, l[1]);
    set(GridId::LoadPipeGrid, l[2]);
    set(GridId::LoadResidualStressGrid, l[5] || l[7] || l[9] || l[10]);
    set(GridId::LoadReelStrainGrid, l[6]);
    set(GridId::LoadRatchetStressGrid, l[8]);
    set(GridId::MaterialInstallGrid, m[0] || m[4]);
    set(GridId::MaterialServiceGrid, m[1] || m[8]);
    set(GridId::MaterialInstallGridClad, m[2] || m[6]);
    set(GridId::MaterialServiceGridClad, m[3] || m[10]);
    set(GridId::RatchetingGrid, m[5] || m[9]);
    set(GridId::RatchetingGridClad, m[7] || m[11]);
    set(GridId::ReelingPreStrainGrid, m[12] || m[13]);
    set(GridId::RatchetPreStrainGrid, m[14]);
    return use;
}

ScreenEnabling screenEnabling(std::span<const LookupRecord> rows, const ValueStores& stores)
{
    ScreenEnabling out;
    geometry(out, rows, stores);
    loads(out, rows, stores);
    material(out, rows, stores);
    return out;
}

ScreenEnabling screenEnabling(const AppState& app)
{
    if (!app.lookup) {
        return ScreenEnabling();
    }
    return screenEnabling(app.lookup->controlsInfo(), app.stores);
}

TablesInUse tablesInUse(const AppState& app) { return screenEnabling(app).tablesInUse(); }

void prepareSecondarySlots(AppState& app)
{
    ValueStores& stores = app.stores;
    const int variable = stores.VARIDX[1];
    if (!app.lookup || variable < 0 || variable > kVariableIdxUpper) {
        return;
    }
    const auto v = static_cast<std::size_t>(variable);
    const int idx = stores.integers[CORVANE_I34_Nclad] == 1 ? app.CladControlIDXByIdx[v] : app.ControlIDXByIdx[v];
    const auto rowOf = [&app](int controlIdx) -> std::optional<LookupRecord> {
        for (const LookupRecord& row : app.lookup->controlsInfo()) {
            if (row.int32(QStringLiteral("idx")) == controlIdx) {
                return row;
            }
        }
        return std::nullopt;
    };
    const auto control = idx > 0 ? rowOf(idx) : std::nullopt;
    if (!control) {
        return;
    }
    const int screen = control->int32(QStringLiteral("ScreenNo"));
    if (screen < 1 || screen > 3 ||
        control->int32(QStringLiteral("Code")) >= FirstGridCode[static_cast<std::size_t>(screen)]) {
        return;  // a table column: the values are its rows
    }

    // A J-R curve on the Material screen sets the controls of the stored law.
    assignSecondarySlots(stores, idx, screen, true);

    const bool metric = stores.integers[CORVANE_I01_munits] != 0;
    stores.NUM2NDVALS = kSecondaryValues;
    stores.SivControlCount = 0;
    for (int slot = stores.SivSlotRange[0]; slot <= stores.SivSlotRange[1]; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const auto row = rowOf(stores.SivControlIDX[s]);
        if (!row) {
            continue;
        }
        stores.SivControlVarNum[s] = row->int16(QStringLiteral("VarNum"));
        stores.SivDescriptions[s] = row->text(QStringLiteral("Description"));
        stores.SivUnits[s] = row->text(metric ? QStringLiteral("MetricUnits") : QStringLiteral("EnglishUnits"));
        ++stores.SivControlCount;
        for (int value = 0; value < stores.NUM2NDVALS; ++value) {
            if (stores.SECONDARYVAL[s][static_cast<std::size_t>(value)].trimmed().isEmpty()) {
                stores.NUM2NDVALS = static_cast<std::int16_t>(value);
                break;
            }
        }
    }
}

}  // namespace corvane
