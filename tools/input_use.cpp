#include "input_use.hpp"

#include "calc/calculation_run.hpp"
#include "calc/control_enabling.hpp"
#include "calc/corvane_library.hpp"
#include "model/analysis_options.hpp"
#include "model/app_state.hpp"
#include "model/grid_table.hpp"
#include "model/init_form_tables.hpp"
#include "model/lookup_database.hpp"
#include "model/message_sink.hpp"
#include "model/numbers.hpp"
#include "model/scenario_file.hpp"
#include "model/screen_config_maps.hpp"
#include "model/text_box_inventory.hpp"
#include "model/variables_table.hpp"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace corvane::input_use {
namespace {

constexpr int kOutsideDiameter = 69;        // properties(69)
constexpr int kUniformResidualStress = 47;  // properties(47)
constexpr int kCrackCode = 11;              // integers(11)
constexpr int kEmbeddedFlaw = 7;

// Whether the base case has the input enabled: a value box as its screen shows it, a column when a grid
// showing its table is in use, a choice button when a value box of its frame is enabled (or its frame
// holds none).
bool inputEnabled(const ScreenEnabling& enabling, const Box& box, const std::vector<Box>& inputs)
{
    switch (box.kind) {
    case InputKind::ValueBox:
        return enabling.boxEnabled(box.screen, box.code);
    case InputKind::Choice: {
        bool framed = false;
        for (const Box& other : inputs) {
            if (other.kind == InputKind::ValueBox && other.screen == box.screen && other.frame == box.frame &&
                box.frame >= 0) {
                framed = true;
                if (enabling.boxEnabled(other.screen, other.code)) {
                    return true;
                }
            }
        }
        return !framed;
    }
    case InputKind::Column: {
        const GridInventoryEntry* table = gridOfCode(box.screen, box.code);
        if (!table) {
            return false;
        }
        for (int grid : table->boundGrids) {
            if (grid < 0) {
                continue;
            }
            if ((box.screen == 1 && enabling.CrackGridEnabled) ||
                (box.screen == 2 && grid < static_cast<int>(enabling.LoadGridEnabled.size()) &&
                 enabling.LoadGridEnabled[static_cast<std::size_t>(grid)]) ||
                (box.screen == 3 && grid < static_cast<int>(enabling.MaterialGridEnabled.size()) &&
                 enabling.MaterialGridEnabled[static_cast<std::size_t>(grid)])) {
                return true;
            }
        }
        return false;
    }
    }
    return false;
}

// A base case: the example with FAD output off or on and, beyond the plain two, one choice of the
// screens made otherwise (integers element and value; element 0 none).
struct Variant {
    int fad;
    int element;
    int value;
};

// The plain base cases, then, with FAD output on, the choices that enable other boxes: crack
// transitioning (3), pre-strained curves for reeling (8) and ratcheting (10), J-R laws (14, 38, 45,
// 50), stress-strain definitions (12, 15, 25, 26, 36, 39, 46, 51), the residual stress variation (55),
// an arbitrary spool (33), the secondary stress option (58), the single ratchet cycle (65), the
// specified SCF (64), a clad pipe (34) and an embedded flaw (11 = 7, with its offset).
const std::vector<Variant>& variants()
{
    static const std::vector<Variant> list = [] {
        std::vector<Variant> v{{0, 0, 0}, {1, 0, 0}};
        for (int element : {3, 8, 10, 14, 38, 45, 50, 12, 15, 25, 26, 36, 39, 46, 51, 55, 33, 58, 65, 64, 34}) {
            for (int value : {0, 1}) {
                v.push_back({1, element, value});
            }
        }
        v.push_back({1, kCrackCode, kEmbeddedFlaw});
        return v;
    }();
    return list;
}

// The options that show a value box: its own row's, else its frame's (the frame decides where the box
// stands), else every option (a box of the Geometry screen outside a frame of its own).
std::set<int> shownByOf(const AppState& app, int screen, const LookupRecord& row)
{
    std::set<int> options;
    const auto add = [&options](const QString& codes) {
        for (const QString& option : codes.split(u' ', Qt::SkipEmptyParts)) {
            options.insert(option.toInt());
        }
    };
    add(row.text(QStringLiteral("DisEnableCode")));
    const int frame = row.int32(QStringLiteral("FrameNo"));
    if (options.empty() && screen == 1 && frame >= 0) {
        for (const LookupRecord& other : app.lookup->controlsInfo()) {
            if (other.int32(QStringLiteral("ScreenNo")) == 1 && other.int32(QStringLiteral("Code")) == 100 + frame) {
                add(other.text(QStringLiteral("DisEnableCode")));
            }
        }
    }
    if (options.empty() && screen == 1) {
        for (int option = 1; option <= 15; ++option) {
            options.insert(option);
        }
    }
    return options;
}

}  // namespace

QString baseExample(int option)
{
    switch (option) {
    case 1:
        return QStringLiteral("option1_fatigue_life.qvr");
    case 3:
        return QStringLiteral("option3_critical_size.qvr");
    case 5:
        return QStringLiteral("option5_final_size.qvr");
    case 8:
        return QStringLiteral("option8_allowable_flaw.qvr");
    case 2:
    case 6:
    case 9:
        return QStringLiteral("option6_installation_final_size.qvr");
    case 4:
    case 7:
        return QStringLiteral("option7_reeling_final_size.qvr");
    case 10:
    case 11:
    case 12:
        return QStringLiteral("option11_ratcheting_final_size.qvr");
    case 13:
        return QStringLiteral("option13_instability_critical_size.qvr");
    case 14:
        return QStringLiteral("option14_load_capacity.qvr");
    case 15:
        return QStringLiteral("option15_tearing_final_size.qvr");
    default:
        return QString();
    }
}

std::vector<Box> valueBoxes(const AppState& app)
{
    std::vector<Box> boxes;
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        const int screen = row.int32(QStringLiteral("ScreenNo"));
        const int code = row.int32(QStringLiteral("Code"));
        const auto box = findTextBox(screen, code);
        if (!box || box->tag == 0) {
            continue;
        }
        Box b{screen, code, box->tag, shownByOf(app, screen, row)};
        b.frame = row.int32(QStringLiteral("FrameNo"));
        boxes.push_back(std::move(b));
    }
    return boxes;
}

namespace {

std::set<int> optionsOf(const LookupRecord& row)
{
    std::set<int> options;
    for (const QString& option : row.text(QStringLiteral("DisEnableCode")).split(u' ', Qt::SkipEmptyParts)) {
        options.insert(option.toInt());
    }
    return options;
}

// The stored pair of an option button: the integers element its screen re-fires it from and the switch
// that selects it; nothing for a button whose choice the stores do not keep.
std::optional<std::pair<int, int>> storedPair(int screen, const ControlAddress& address)
{
    std::vector<OptionRefire> refires;
    const auto take = [&](std::span<const OptionRefire> list) { refires.insert(refires.end(), list.begin(), list.end()); };
    if (screen == 2) {
        take(loadsRefiresBeforeCrackMarker());
        take(loadsRefiresAfterCrackMarker());
    } else {
        take(optionRefires(screen));
    }
    for (const OptionRefire& r : refires) {
        if (QString(r.array) == address.array && (address.index == r.offset || address.index == r.offset + 1)) {
            return std::make_pair(r.element, address.index - r.offset);
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<Box> measuredInputs(const AppState& app)
{
    std::vector<Box> inputs = valueBoxes(app);
    std::vector<Box> columns;
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        const int screen = row.int32(QStringLiteral("ScreenNo"));
        const int code = row.int32(QStringLiteral("Code"));
        const std::set<int> shownBy = optionsOf(row);
        if (shownBy.empty()) {
            continue;
        }
        const auto same = [&](const Box& b) { return b.screen == screen && b.code == code; };
        if (auto it = std::find_if(inputs.begin(), inputs.end(), same); it != inputs.end()) {
            it->shownBy.insert(shownBy.begin(), shownBy.end());
            continue;
        }
        if (auto it = std::find_if(columns.begin(), columns.end(), same); it != columns.end()) {
            it->shownBy.insert(shownBy.begin(), shownBy.end());
            continue;
        }
        const ControlAddress address = addressOfCode(screen, code);
        if (address.kind == ControlKind::OptionFirstKind || address.kind == ControlKind::OptionSecondKind) {
            if (const auto pair = storedPair(screen, address)) {
                inputs.push_back({screen, code, -pair->first, shownBy, InputKind::Choice, pair->second,
                                  row.int32(QStringLiteral("FrameNo"))});
            }
        } else if (address.kind == ControlKind::GridColumn && gridOfCode(screen, code) &&
                   row.text(QStringLiteral("VariableType")).toUpper() != u"TEXT") {  // a label is no input
            columns.push_back({screen, code, 0, shownBy, InputKind::Column, 0});
        }
    }
    inputs.insert(inputs.end(), columns.begin(), columns.end());
    return inputs;
}

namespace {

template <typename Container>
void put(QDataStream& out, const Container& values)
{
    for (const auto& v : values) {
        out << v;
    }
}

}  // namespace

QByteArray calculate(AppState& app, CorvaneLibrary& library, const QString& fadFolder)
{
    app.AutoRunMode = true;
    app.AUTOERROR.clear();
    app.DataChanged = 0;
    RunServices services;
    CalculationRun run(app, library, services);
    run.setFadFolder(fadFolder);
    run.RunCalculation();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << app.OutputRecordCount << app.AUTOERROR;
    for (int i = 1; i <= app.OutputRecordCount; ++i) {
        // The results proper: the carried display values and the FAD details echo inputs.
        const ResultsRecord& r = std::as_const(app.results.OutputRecord)[i];
        put(out, r.OUTPUTS);
        put(out, r.LIFE);
        put(out, r.DAMAGEHEIGHT);
        put(out, r.DAMAGELENGTH);
        put(out, r.DAMAGEHEIGHTINSTALL);
        put(out, r.DAMAGELENGTHINSTALL);
        out << r.LSTOP;
        put(out, r.LCODE);
        put(out, r.LFLAG);
        put(out, r.FACCURVES);
        put(out, r.ASSESSPOINT);
        put(out, r.VALSMAX);
        put(out, r.NTRANS);
        put(out, r.NTCODE);
        put(out, r.NTPOINTS);
    }
    return app.OutputRecordCount > 0 ? bytes : QByteArray();
}

bool prepareBase(AppState& app, int option, const QString& examplesFolder, QString* why)
{
    const QString example = baseExample(option);
    LoadVariablesTable(app);
    if (example.isEmpty() || !ReadScenarioFile(app, QDir(examplesFolder).filePath(example))) {
        *why = QStringLiteral("the example %1 does not read").arg(example);
        return false;
    }
    ValueStores& stores = app.stores;
    stores.integers[2] = static_cast<std::int16_t>(option);
    // The flaws of the example's initial-crack table as the primary variable; no secondary variable.
    const auto idxOf = [&](int list, const QString& where) {
        const auto rows = app.lookup->select(
            QStringLiteral("SELECT idx FROM Variables WHERE AnalysisType = ? AND VarNum = ? AND ") + where +
                QStringLiteral(" ORDER BY idx"),
            {option, list});
        return rows && !rows->empty() ? rows->front().int16(QStringLiteral("idx")) : std::int16_t(0);
    };
    stores.VARIDX = {idxOf(0, QStringLiteral("VarCode = 6")), idxOf(1, QStringLiteral("VarCode = 999")),
                     idxOf(2, QStringLiteral("VarCode >= 900"))};
    if (stores.VARIDX[0] == 0) {
        *why = QStringLiteral("option %1 has no crack-table primary variable").arg(option);
        return false;
    }
    stores.NUM2NDVALS = 0;
    // An example without a through-wall residual stress gets one falling from the uniform residual stress
    // (properties(47)) at x/t 0 to none at x/t 1, so that the through-wall choices calculate.
    GridTable& residual = app.grids[GridId::LoadResidualStressGrid];
    if (residual.rowCount() == 0) {
        const double uniform = leadingNumber(stores.properties[kUniformResidualStress]);
        const double top = uniform != 0 ? uniform : 100.0;
        residual.redim(2, std::max(1, residual.upperColumn()));
        for (int row = 0; row < 3; ++row) {
            residual.setCell(row, 0, numberText(row * 0.5));
            residual.setCell(row, 1, numberText(top * (1.0 - row * 0.5)));
        }
    }
    LoadVariablesTable(app);
    return true;
}

void changeElement(AppState& app, int element, int attempt)
{
    ValueStores& stores = app.stores;
    if (element > 0) {
        QString& text = stores.properties[static_cast<std::size_t>(element)];
        const double v = leadingNumber(text);
        switch (attempt) {
        case 0:
            text = numberText(v == 0 ? 1.0 : v * 1.05);
            break;
        case 1:
            text = numberText(v + 1);
            break;
        default:
            text = numberText(v == 0 ? -1.0 : v * 0.95);
            break;
        }
    } else {
        std::int16_t& n = stores.integers[static_cast<std::size_t>(-element)];
        n = static_cast<std::int16_t>(attempt == 0 ? n + 1 : attempt == 1 ? n - 1 : n + 2);
    }
}

bool changeInput(AppState& app, const Box& box, int attempt)
{
    switch (box.kind) {
    case InputKind::ValueBox:
        if (attempt > 2) {
            return false;
        }
        changeElement(app, box.element, attempt);
        return true;
    case InputKind::Choice: {
        if (attempt > 0) {
            return false;
        }
        std::int16_t& n = app.stores.integers[static_cast<std::size_t>(-box.element)];
        n = static_cast<std::int16_t>(1 - optionSwitch(n));
        return true;
    }
    case InputKind::Column: {
        const GridInventoryEntry* table = gridOfCode(box.screen, box.code);
        if (!table) {
            return false;
        }
        GridTable& grid = app.grids[table->id];
        const int column = box.code - table->codeBase;
        bool changed = false;
        for (int row = 0; row < grid.rowCount() && column < grid.columnCount(); ++row) {
            const QString text = grid.text(row, column).trimmed();
            if (text.isEmpty()) {
                continue;
            }
            const double v = leadingNumber(text);
            const double to = attempt == 0 ? v * 1.05 : attempt == 1 ? v * 0.95 : attempt == 2 ? v + 1 : v - 1;
            if (to != v) {
                grid.setCell(row, column, numberText(to));
                changed = true;
            }
        }
        return changed;
    }
    }
    return false;
}

struct Measurement::State {
    QString lookupPath;
    QString examples;
    QString work;
    RecordingMessageSink sink;
    SharedCorvaneLibrary library;
    State(const QString& l, const QString& e, const QString& lib, const QString& w)
        : lookupPath(l), examples(e), work(w), library(QStringList{lib})
    {
    }
    std::unique_ptr<AppState> fresh()
    {
        auto app = std::make_unique<AppState>(sink);
        app->lookup = LookupDatabase::open(lookupPath);
        return app;
    }
};

Measurement::Measurement(const QString& lookupPath, const QString& examplesFolder, const QString& libraryFolder,
                         const QString& work)
    : state_(std::make_unique<State>(lookupPath, examplesFolder, libraryFolder, work))
{
}

Measurement::~Measurement() = default;

std::map<std::pair<int, int>, BoxUse> Measurement::run(const std::set<int>& options, const std::set<int>& only,
                                                        void (*log)(const QString&))
{
    std::map<std::pair<int, int>, BoxUse> use;
    auto probe = state_->fresh();
    if (!probe->lookup) {
        failed_[0] = QStringLiteral("the lookup database does not open");
        return use;
    }
    const std::vector<Box> boxes = measuredInputs(*probe);
    std::map<std::pair<int, int>, std::set<int>> changedIn;  // (box, option) -> variants that changed
    std::map<std::pair<int, int>, std::set<int>> judgedIn;   // (box, option) -> variants that judged it
    for (int option = 1; option <= kLastAnalysisOption; ++option) {
        if (!options.empty() && !options.count(option)) {
            continue;
        }
        QStringList faults;
        for (const Variant& variant : variants()) {
            const int fad = variant.fad;
            const bool plain = variant.element == 0;
            QString why;
            const auto prepared = [&]() -> std::unique_ptr<AppState> {
                auto app = state_->fresh();
                if (!prepareBase(*app, option, state_->examples, &why)) {
                    return nullptr;
                }
                app->stores.integers[CORVANE_I04_NFAD_control] = static_cast<std::int16_t>(fad);
                if (!plain) {
                    app->stores.integers[static_cast<std::size_t>(variant.element)] =
                        static_cast<std::int16_t>(variant.value);
                    if (variant.element == kCrackCode) {
                        app->stores.CLOPT = crackLocationIndex(static_cast<std::int16_t>(variant.value));
                    }
                }
                return app;
            };
            auto app = prepared();
            if (!app) {
                faults << why;
                continue;
            }
            if (!plain) {
                // A choice the example already makes adds nothing.
                auto made = state_->fresh();
                if (!prepareBase(*made, option, state_->examples, &why) ||
                    made->stores.integers[static_cast<std::size_t>(variant.element)] == variant.value) {
                    continue;
                }
            }
            const ScreenEnabling enabling = screenEnabling(*app);
            const QByteArray reference = calculate(*app, state_->library, state_->work);
            // The results with the input changed; nothing when the attempt has no change to make.
            const auto resultsWith = [&](const Box& box, int attempt) -> std::optional<QByteArray> {
                app = prepared();
                if (!changeInput(*app, box, attempt)) {
                    return std::nullopt;
                }
                return calculate(*app, state_->library, state_->work);
            };
            // A base whose results do not follow the pipe's outside diameter judges nothing.
            const Box diameter{1, 0, kOutsideDiameter, {}, InputKind::ValueBox, 0};
            if (reference.isEmpty() || *resultsWith(diameter, 0) == reference) {
                if (!plain) {
                    continue;  // the choice needs inputs the example does not give
                }
                faults << QStringLiteral("FAD output %1: the base case %2")
                              .arg(fad)
                              .arg(reference.isEmpty() ? QStringLiteral("gives no results: ") + app->AUTOERROR
                                                       : QStringLiteral("does not follow the outside diameter"));
                continue;
            }
            // Changed, by the store element, choice pair or table column changed; nothing when every change
            // was refused.
            std::map<std::pair<InputKind, int>, std::optional<bool>> byElement;
            for (const Box& box : boxes) {
                if (!box.shownBy.count(option) || (!only.empty() && !only.count(box.screen * 10000 + box.code)) ||
                    !inputEnabled(enabling, box, boxes)) {
                    continue;
                }
                // Another choice judges only the boxes the plain base cases left unjudged.
                if (!plain && judgedIn.count({box.screen * 10000 + box.code, option})) {
                    continue;
                }
                const std::pair<InputKind, int> key{
                    box.kind, box.kind == InputKind::Column ? box.screen * 10000 + box.code : box.element};
                auto found = byElement.find(key);
                if (found == byElement.end()) {
                    // A change the input checks refuse says nothing of the calculation: the next is tried.
                    std::optional<bool> changed;
                    for (int attempt = 0; attempt < 4 && !changed; ++attempt) {
                        const auto results = resultsWith(box, attempt);
                        if (results && !results->isEmpty()) {
                            changed = *results != reference;
                        }
                    }
                    found = byElement.emplace(key, changed).first;
                    if (log) {
                        log(QStringLiteral("option %1 FAD %2 choice %3=%4 input %5/%6: %7")
                                .arg(option)
                                .arg(fad)
                                .arg(variant.element)
                                .arg(variant.value)
                                .arg(box.screen)
                                .arg(box.code)
                                .arg(!changed ? QStringLiteral("refused")
                                              : *changed ? QStringLiteral("changed") : QStringLiteral("same")));
                    }
                }
                if (found->second) {
                    judgedIn[{box.screen * 10000 + box.code, option}].insert(fad);
                    if (*found->second) {
                        changedIn[{box.screen * 10000 + box.code, option}].insert(fad);
                    }
                }
            }
        }
        if (faults.size() >= 2) {
            failed_[option] = faults.join(QStringLiteral("; "));
        } else if (log && !faults.isEmpty()) {
            log(QStringLiteral("option %1: %2").arg(option).arg(faults.join(QStringLiteral("; "))));
        }
    }
    for (const Box& box : boxes) {
        for (int option : box.shownBy) {
            if ((!options.empty() && !options.count(option)) ||
                (!only.empty() && !only.count(box.screen * 10000 + box.code))) {
                continue;
            }
            const std::pair<int, int> key{box.screen * 10000 + box.code, option};
            BoxUse& u = use[{box.screen, box.code}];
            if (changedIn.count(key)) {
                u.used.insert(option);
            } else if (judgedIn.count(key)) {
                u.unchanged.insert(option);
            } else {
                u.unjudged.insert(option);
            }
        }
    }
    return use;
}

namespace {

QString list(const std::set<int>& options)
{
    QStringList parts;
    for (int o : options) {
        parts << QString::number(o);
    }
    return parts.join(u' ');
}

}  // namespace

QString tableText(const std::vector<Box>& boxes, const std::map<std::pair<int, int>, BoxUse>& use)
{
    QString text = QStringLiteral(
        "# Which analysis options use each input: measured by tools/input_use.cpp (build target input_use,\n"
        "# run as tools/input_use.txt says in tools/CMakeLists.txt). Each input is changed in turn (a value box's\n"
        "# value v to 1.05 v, 0 to 1, a whole number n to n + 1; a choice button's pair to the other button; a\n"
        "# table column's values v to 1.05 v; other small changes where the input checks refuse that) on the\n"
        "# base cases of each option that shows it: an example's flaws, with FAD output off and on, and for the\n"
        "# inputs these leave disabled, with one choice of the screens made otherwise. The value boxes come\n"
        "# first (element: n > 0 properties(n), -n integers(n)), then the choice buttons (element: -n, the\n"
        "# integers element of the pair) and the table columns (element 0).\n"
        "# \"used\": options whose results changed; \"unchanged\": options whose results stayed the same bit for\n"
        "# bit in every base case that has the input enabled; \"unjudged\": options whose base cases have it\n"
        "# disabled or do not calculate. Do not edit; run the tool.\n"
        "# screen\tcode\telement\tused\tunchanged\tunjudged\n");
    for (const Box& box : boxes) {
        const auto found = use.find({box.screen, box.code});
        const BoxUse u = found == use.end() ? BoxUse{} : found->second;
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                    .arg(box.screen)
                    .arg(box.code)
                    .arg(box.element)
                    .arg(list(u.used), list(u.unchanged), list(u.unjudged));
    }
    return text;
}

}  // namespace corvane::input_use
