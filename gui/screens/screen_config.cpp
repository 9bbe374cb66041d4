#include "screens/screen_config.hpp"

#include "calc/control_enabling.hpp"
#include "corvane.h"
#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/grid_table_model.hpp"
#include "model/helpers.hpp"
#include "model/lookup_database.hpp"
#include "model/screen_config_maps.hpp"
#include "screens/input_screen.hpp"
#include "screens/layout.hpp"
#include "screens/variable_markers.hpp"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <set>

namespace corvane {
namespace {

void setVisibleEnabled(QWidget* control, bool on)
{
    if (control) {
        control->setVisible(on);
        control->setEnabled(on);
    }
}

void setEnabled(QWidget* control, bool on)
{
    if (control) {
        control->setEnabled(on);
    }
}

class Configuration {
public:
    Configuration(AppState& app, InputScreen& form, int screen) : app_(app), form_(form), screen_(screen) {}

    // Whether the screen has every control the address names.
    bool exists(const ControlAddress& a) const
    {
        switch (a.kind) {
        case ControlKind::TextBox:
            return form_.control(ctl::kDimText, a.index) != nullptr;
        case ControlKind::GridColumn:
            if (a.grids.empty()) {
                return false;
            }
            for (int g : a.grids) {
                if (!form_.control(a.array, g)) {
                    return false;
                }
            }
            // A column beyond the table's own keeps its caption and lock for a grid showing more.
            return a.index >= 0 && gridShownBy(screen_, a.grids.front()) != nullptr;
        case ControlKind::Page:
            return form_.control(ctl::kDisplayOpt, a.index) && form_.control(pageArrayOf(screen_), a.index);
        case ControlKind::OptionFirstKind:
        case ControlKind::OptionSecondKind:
        case ControlKind::Frame:
        case ControlKind::CommandButton:
            return form_.control(a.array, a.index) != nullptr;
        default:
            return false;
        }
    }

    void apply(const ControlAddress& a, RowState state, const LookupRecord* row)
    {
        const bool keep = state == RowState::Keep;
        const bool on = state == RowState::On;
        switch (a.kind) {
        case ControlKind::TextBox:
            textBox(a.index, state, row);
            break;
        case ControlKind::GridColumn:
            gridColumn(a, state, row);
            break;
        case ControlKind::OptionFirstKind:
            setEnabled(form_.control(a.array, a.index), state != RowState::Off);
            break;
        case ControlKind::OptionSecondKind:
        case ControlKind::CommandButton:
            if (!keep) {
                setEnabled(form_.control(a.array, a.index), on);
            }
            break;
        case ControlKind::Frame:
            if (!keep) {
                QWidget* frame = form_.control(a.array, a.index);
                SetFrameControlsState(app_, frame, on, true);
                setVisibleEnabled(frame, on);
            }
            break;
        case ControlKind::Page:
            if (!keep) {
                page(a.index, on);
            }
            break;
        default:
            break;
        }
    }

    void problem(const LookupRecord& row, const QString& why)
    {
        problems_.push_back({row.int32(QStringLiteral("idx")), row.int32(QStringLiteral("Code")), why});
    }
    const std::vector<RowProblem>& problems() const { return problems_; }

private:
    QString unitOf(const LookupRecord& row) const
    {
        return row.text(app_.stores.integers[CORVANE_I01_munits] != 0 ? QStringLiteral("MetricUnits")
                                                                      : QStringLiteral("EnglishUnits"));
    }

    void textBox(int index, RowState state, const LookupRecord* row)
    {
        auto* box = form_.controlAs<QLineEdit>(ctl::kDimText, index);
        QWidget* label = form_.control(ctl::kDimLabel, index);
        if (state != RowState::Keep) {
            const bool on = state == RowState::On;
            box->setVisible(on);
            if (label) {
                label->setVisible(on);
                label->setEnabled(on);
            }
            box->setEnabled(on);
            setBackColour(box, on ? kWindowBackground : kMenuColour);
        }
        const QString english = row ? row->text(QStringLiteral("EnglishUnits")) : QString();
        if (english.isEmpty() || english.startsWith(QLatin1Char(':'))) {
            return;
        }
        auto* unit = form_.controlAs<QLabel>(ctl::kDimUnit, index);
        if (!unit) {
            return;
        }
        if (state != RowState::Keep) {
            setVisibleEnabled(unit, state == RowState::On);
        }
        unit->setText(unitOf(*row));
    }

    void gridColumn(const ControlAddress& a, RowState state, const LookupRecord* row)
    {
        const GridInventoryEntry* entry = gridShownBy(screen_, a.grids.front());
        GridTableModel* model = form_.tableModel(entry->id);
        if (state != RowState::Keep) {
            const bool on = state == RowState::On;
            setColumnLook(*model, a.index, on);
        }
        if (!row || row->text(QStringLiteral("EnglishUnits")).isEmpty()) {
            return;
        }
        QString caption = model->columnCaption(a.index);
        const QString base = TakeToken(caption, QStringLiteral(" ("));
        model->setColumnCaption(a.index, base + QStringLiteral(" (") + unitOf(*row) + QLatin1Char(')'));
    }

    void page(int index, bool on)
    {
        QWidget* option = form_.control(ctl::kDisplayOpt, index);
        QWidget* frame = form_.control(pageArrayOf(screen_), index);
        if (screen_ == 2) {
            setEnabled(frame, on);
            setVisibleEnabled(option, on);
            applyLoadPageInUse(app_.stores.LoadGridEnabled, index, on);
        } else {
            setVisibleEnabled(option, on);
            setEnabled(frame, on);
        }
    }

    AppState& app_;
    InputScreen& form_;
    int screen_;
    std::vector<RowProblem> problems_;
};

using AddressKey = std::pair<std::pair<int, QString>, int>;
AddressKey keyOf(const ControlAddress& a) { return {{static_cast<int>(a.kind), a.array}, a.index}; }

void preamble(AppState& app, InputScreen& form, int screen)
{
    if (screen == 2 || screen == 3) {
        const QString pages = pageArrayOf(screen);
        for (int k : form.indicesOf(ctl::kDisplayOpt)) {
            setEnabled(form.control(pages, k), false);
            setVisibleEnabled(form.control(ctl::kDisplayOpt, k), false);
        }
    }
    if (screen == 2) {
        for (int frame : {18, 19}) {
            if (QWidget* f = form.control(ctl::kFrame, frame)) {
                f->hide();
            }
        }
    } else if (screen == 3) {
        for (int frame : form.indicesOf(ctl::kFrame)) {
            form.control(ctl::kFrame, frame)->hide();
        }
    }
    Q_UNUSED(app);
}

void compactPages(AppState& app, InputScreen& form, int screen)
{
    const QList<int> indices = form.indicesOf(ctl::kDisplayOpt);
    std::vector<bool> enabled(static_cast<std::size_t>(form.countOf(ctl::kDisplayOpt)), false);
    for (int k : indices) {
        enabled[static_cast<std::size_t>(k)] = ownEnabled(form.control(ctl::kDisplayOpt, k));
    }
    QWidget* optionFrame = form.control(ctl::kDisplayOptFrame, 0);
    const int frameTop = optionFrame ? pixelsToTwips(*optionFrame, optionFrame->y()) : 0;
    const PageListLayout layout = compactPageList(enabled, frameTop);
    bool found = false;
    for (int k : indices) {
        auto* option = form.controlAs<QRadioButton>(ctl::kDisplayOpt, k);
        const int top = layout.optionTops[static_cast<std::size_t>(k)];
        if (!option || top < 0) {
            continue;
        }
        option->move(twipsToPixels(*option, kPageOptionLeft), twipsToPixels(*option, top));
        found = found || (option->isChecked() && form.loadedFlag());
    }
    if (!found && layout.firstEnabled >= 0) {
        const LoadingPause handler(app);
        auto* first = form.controlAs<QRadioButton>(ctl::kDisplayOpt, layout.firstEnabled);
        if (first && !first->isChecked()) {
            first->setChecked(true);
        } else {
            form.runOptionHandler(ctl::kDisplayOpt, layout.firstEnabled);
        }
        app.processEvents();
    }
    std::int16_t& pagesTop = screen == 2 ? app.stores.LoadingFramesTop : app.stores.MaterialFramesTop;
    pagesTop = static_cast<std::int16_t>(layout.pagesTop);
    if (optionFrame) {
        optionFrame->resize(optionFrame->width(), twipsToPixels(*optionFrame, layout.frameHeight));
        optionFrame->setProperty("TwipsHeight", layout.frameHeight);
    }
    const QString pages = pageArrayOf(screen);
    for (int k : form.indicesOf(pages)) {
        QWidget* page = form.control(pages, k);
        page->move(optionFrame ? optionFrame->x() : page->x(), twipsToPixels(*page, layout.pagesTop));
    }
}

void loadsRules(AppState& app, InputScreen& form)
{
    ValueStores& stores = app.stores;
    setEnabled(form.control(ctl::kRSOpt, 1), true);
    setEnabled(form.control(ctl::kRSOpt, 0), true);
    PlaceIndependentVariableMarkers(app, form);
    if (stores.integers[CORVANE_I02_ioption] == 3) {
        setEnabled(form.control(ctl::kFrame, 5), stores.integers[CORVANE_I09_nreelflag] == 1);
        const bool residual = stores.integers[CORVANE_I09_nreelflag] == 0;
        for (const QLatin1String array : {ctl::kDimLabel, ctl::kDimText, ctl::kDimUnit}) {
            setEnabled(form.control(array, 11), residual);
        }
    }
    const std::optional<int> note = originNote(selectedCrackCode(stores), stores.integers[CORVANE_I32_Nembedded]);
    for (int k = 1; k <= 3; ++k) {
        auto* label = form.controlAs<QLabel>(ctl::kMsgLbl, k);
        if (!label) {
            continue;
        }
        label->hide();
        if (note) {
            const auto* text = form.controlAs<QLabel>(ctl::kMsgTxt, *note);
            label->setText(text ? text->text() : (*note == 0 ? kOriginOutsideNote : kOriginInsideNote));
            label->show();
        }
    }
    compactPages(app, form, 2);
}

void materialRules(AppState& app, InputScreen& form)
{
    PlaceIndependentVariableMarkers(app, form);
    for (const TransitionBlock& block : kTransitionBlocks) {
        const bool on = transitionBlockEnabled(block, app.stores);
        setEnabled(form.control(ctl::kFrame, block.frame), on);
        for (int i = block.firstBox; i < block.firstBox + 5; ++i) {
            setEnabled(form.control(ctl::kDimLabel, i), on);
            setEnabled(form.control(ctl::kDimText, i), on);
        }
        for (int button : block.commandButtons) {
            setEnabled(form.control(ctl::kCmdBtn, button), on);
        }
    }
    compactPages(app, form, 3);
}

}  // namespace

void ConfigureScreenControls(AppState& app, InputScreen* form, int screen)
{
    app.LastValidationMessage.clear();
    app.LastValidationCode = -1;
    const LoadingGuard configuring(app);
    if (!form || screen < 1 || screen > 3 || !app.lookup) {
        return;
    }
    preamble(app, *form, screen);

    Configuration config(app, *form, screen);
    // The rows of this screen, each with the control it addresses; database errors set aside.
    struct Row {
        const LookupRecord* record;
        ControlAddress address;
    };
    std::vector<Row> rows;
    for (const LookupRecord& row : app.lookup->controlsInfo()) {
        if (row.isNull(QStringLiteral("ScreenNo")) || row.isNull(QStringLiteral("Code"))) {
            config.problem(row, QStringLiteral("no screen or no code"));
            continue;
        }
        if (row.int32(QStringLiteral("ScreenNo")) != screen) {
            continue;
        }
        const int code = row.int32(QStringLiteral("Code"));
        ControlAddress address = addressOfCode(screen, code);
        if (address.kind == ControlKind::Nothing) {
            continue;
        }
        if (address.kind == ControlKind::DatabaseError) {
            config.problem(row, screen == 3 ? QStringLiteral("ERROR CS#4556, a code from 1090 to 1099 names no grid")
                                            : QStringLiteral("a code from 1065 to 1069 names no grid"));
            continue;
        }
        if (!config.exists(address)) {
            config.problem(row, QStringLiteral("the screen has no control %1(%2)").arg(address.array).arg(address.index));
            continue;
        }
        rows.push_back({&row, std::move(address)});
    }

    // A control none of whose rows applies any more does not count: off before the walk.
    std::map<AddressKey, bool> applies;
    for (const Row& row : rows) {
        applies[keyOf(row.address)] |= rowApplies(*row.record, app.stores);
    }
    std::set<AddressKey> done;
    for (const Row& row : rows) {
        const AddressKey key = keyOf(row.address);
        if (!applies[key] && done.insert(key).second) {
            config.apply(row.address, RowState::Off, row.record);  // the unit label goes with its box
        }
    }

    for (const Row& row : rows) {
        if (rowApplies(*row.record, app.stores)) {
            config.apply(row.address, rowState(*row.record, app.stores), row.record);
        }
    }

    switch (screen) {
    case 1:
        PlaceIndependentVariableMarkers(app, *form);
        break;
    case 2:
        loadsRules(app, *form);
        break;
    default:
        materialRules(app, *form);
        break;
    }
    if (!config.problems().empty()) {
        app.messages().show(databaseErrorReport(screen, config.problems()), QString(), MessageIcon::Exclamation);
    }
}

void SetFrameControlsState(AppState& app, QWidget* container, bool state, bool alsoVisible)
{
    if (!container) {
        return;
    }
    for (QObject* child : container->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow()) {
            continue;
        }
        if (qobject_cast<QGroupBox*>(control)) {
            SetFrameControlsState(app, control, state, alsoVisible);
        } else if (qobject_cast<QRadioButton*>(control)) {
            setForeColour(control, state ? kWindowText : kButtonShadow);
        } else if (qobject_cast<QAbstractItemView*>(control)) {
            control->setVisible(state);
        }
        if (control->property("Tag").toString() != QStringLiteral("n/a")) {
            if (alsoVisible) {
                control->setVisible(state);
            }
            control->setEnabled(state);
        }
        app.processEvents();
    }
}

void RefireOptionClick(AppState& app, InputScreen& form, const QString& array, int index, int n)
{
    if (n < 0 || n > kIntegersUpper) {
        return;
    }
    const std::int16_t saved = app.stores.integers[static_cast<std::size_t>(n)];
    auto* option = form.controlAs<QRadioButton>(array, index);
    if (option) {
        // Off, then on again: the handler runs even when the button was selected.
        const bool exclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(exclusive);
        app.processEvents();
        option->setChecked(true);
        app.processEvents();
    }
    app.stores.integers[static_cast<std::size_t>(n)] = saved;
}

}  // namespace corvane
