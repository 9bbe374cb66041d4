#include "screens/init_form.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/control_validation.hpp"
#include "model/grid_table_model.hpp"
#include "model/init_form_tables.hpp"
#include "model/input_screen_rules.hpp"
#include "model/lookup_database.hpp"
#include "model/material_options.hpp"
#include "model/screen_config_maps.hpp"
#include "model/variable_markers.hpp"
#include "screens/input_screen.hpp"
#include "screens/layout.hpp"
#include "screens/screen_config.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace corvane {
namespace {

void fillTextBoxes(AppState& app, InputScreen& form)
{
    for (int code : form.indicesOf(ctl::kDimText)) {
        auto* box = form.controlAs<QLineEdit>(ctl::kDimText, code);
        if (box) {
            const QString stored = textByTag(app.stores, box->property("Tag").toString().toInt());
            const LookupRecord* row = app.lookup ? app.lookup->findControl(form.screenNo(), code) : nullptr;
            form.showStoredValue(code, boxDisplayText(row, stored));
        }
    }
}

void refire(AppState& app, InputScreen& form, const OptionRefire& r)
{
    const int index = refireIndex(r, app.stores.integers[static_cast<std::size_t>(r.element)]);
    RefireOptionClick(app, form, r.array, index, r.element);
}

void bindGrids(InputScreen& form, int screen)
{
    for (const GridBinding& binding : gridBindings(screen)) {
        GridTableModel* model = form.tableModel(binding.table);
        if (auto* grid = form.controlAs<QAbstractItemView>(binding.array, binding.index)) {
            if (grid->model() != model) {
                grid->setModel(model);
            }
        }
        model->rebind();
    }
}

void setText(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(text);
    }
}

int varCode(const AppState& app, int i)
{
    const int idx = app.stores.VARIDX[static_cast<std::size_t>(i)];
    return idx >= 0 && idx <= kVariableIdxUpper ? app.VarCodeByIdx[static_cast<std::size_t>(idx)] : 0;
}

// Returns the row limit the table was cut to, or 0.
int geometry(AppState& app, InputScreen& form)
{
    ValueStores& stores = app.stores;
    fillTextBoxes(app, form);
    {
        const LoadingPause handlers(app);
        form.selectOption(ctl::kCLOpt, stores.CLOPT);
        for (const OptionRefire& r : optionRefires(1)) {
            refire(app, form, r);
        }
    }

    bindGrids(form, 1);
    QWidget* grid = form.control(ctl::kInitCrackDBG, 0);
    stores.CrackGridEnabled = stores.integers[CORVANE_I02_ioption] >= 1;
    if (grid) {
        grid->setEnabled(stores.CrackGridEnabled);
    }

    stores.MinCrackRows = 1;
    stores.MaxCrackRows = static_cast<std::int16_t>(maxCrackRows(varCode(app, 0), varCode(app, 1)));
    GridTable& table = app.grids[GridId::InitCrackGrid];
    const int columns = table.upperColumn();
    int cut = 0;
    if (table.rowCount() < stores.MinCrackRows) {
        table.redim(stores.MinCrackRows - 1, columns);
    }
    if (table.rowCount() > stores.MaxCrackRows) {
        table.redim(stores.MaxCrackRows - 1, columns);
        cut = stores.MaxCrackRows;
    }
    form.tableModel(GridId::InitCrackGrid)->rebind();

    if (QWidget* plot = form.control(ctl::kCmdBtn, 1)) {
        plot->setEnabled(stores.integers[CORVANE_I02_ioption] != 8 && stores.integers[CORVANE_I02_ioption] != 9);
        if (stores.MaxCrackRows < 2) {
            plot->setEnabled(false);
        }
    }
    std::int16_t lastRow = 0;
    setForeColour(form.control(ctl::kPSIVLbl, 0), static_cast<quint32>(CheckCrackGrid(app, 1, lastRow, false)));
    form.tableModel(GridId::InitCrackGrid)->rebind();

    setText(form.control(ctl::kDimLabel, 1), QStringLiteral("Wall Thickness (base pipe), t"));
    if (QWidget* clad = form.control(ctl::kFrame, 3)) {
        clad->show();
    }
    if (QWidget* location = form.control(ctl::kFrame, 1)) {
        location->move(location->x(), twipsToPixels(*location, 2600));
    }
    setText(form.control(ctl::kOffsetOpt, 0), QStringLiteral("Flaw Offset Near Weld Cap at OD"));
    setText(form.control(ctl::kOffsetOpt, 1), QStringLiteral("Flaw Offset Near Surface at ID"));
    return cut;
}

void loads(AppState& app, InputScreen& form)
{
    ValueStores& stores = app.stores;
    bindGrids(form, 2);
    fillTextBoxes(app, form);
    {
        const LoadingPause handlers(app);
        for (const OptionRefire& r : loadsRefiresBeforeCrackMarker()) {
            if (r.element == CORVANE_I35_NFAD_control) {
                stores.integers[CORVANE_I35_NFAD_control] = 1;
            }
            refire(app, form, r);
        }
        setForeColour(form.control(ctl::kPSIVLbl, 4), static_cast<quint32>(kCrackGridComplete));
        for (const OptionRefire& r : loadsRefiresAfterCrackMarker()) {
            refire(app, form, r);
        }
    }

    // The origin of the through-wall stress tables by the crack type and offset side.
    const std::optional<int> note =
        originNote(stores.integers[CORVANE_I11_nccode], stores.integers[CORVANE_I32_Nembedded]);
    const QString caption = note ? (*note == 0 ? kOriginOutsideNote : kOriginInsideNote) : QString();
    for (int k : {5, 9, 7}) {
        setText(form.control(ctl::kMsgLbl, k), caption);
    }

    const bool critical = criticalCrackOption(stores.integers[CORVANE_I02_ioption]);
    for (const OptionDependentControl& c : loadsOptionControls()) {
        QWidget* control = form.control(c.array, c.index);
        if (!control) {
            continue;
        }
        if (c.criticalCaption) {
            setText(control, QString::fromLatin1(critical ? c.criticalCaption : c.otherCaption));
        }
        if (c.criticalHelpId >= 0) {
            control->setProperty("HelpContextID", critical ? c.criticalHelpId : c.otherHelpId);
        }
    }
}

void material(AppState& app, InputScreen& form)
{
    bindGrids(form, 3);
    fillTextBoxes(app, form);
    const LoadingPause handlers(app);
    for (const OptionRefire& r : optionRefires(3)) {
        const int index = refireIndex(r, app.stores.integers[static_cast<std::size_t>(r.element)]);
        RefireOptionClick(app, form, r.array, index, r.element);
    }
}

void selectByData(QComboBox* combo, int data)
{
    if (!combo) {
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == data) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void variables(AppState& app, InputScreen& form)
{
    ValueStores& stores = app.stores;
    {
        const ModeGuard busy(app.EventBusy);
        selectByData(form.controlAs<QComboBox>(ctl::kUnitsCMB, 0), stores.integers[CORVANE_I01_munits]);
        for (int j = 0; j < 3; ++j) {
            selectByData(form.controlAs<QComboBox>(ctl::kVarCombo, j), stores.VARIDX[static_cast<std::size_t>(j)]);
        }
    }
    auto* dependent = form.controlAs<QComboBox>(ctl::kVarCombo, 2);
    if (dependent && dependent->currentIndex() < 1 && dependent->count() > 1) {
        dependent->setCurrentIndex(1);
    }
    if (auto* secondary = form.controlAs<QComboBox>(ctl::kVarCombo, 1)) {
        if (stores.integers[CORVANE_I04_NFAD_control] != 0) {
            if (secondary->count() > 0) {
                secondary->setCurrentIndex(secondary->count() - 1);
            }
            secondary->setEnabled(false);
        } else {
            secondary->setEnabled(true);
        }
    }
    UpdateVariableCaptions(app, form);
}

void options(AppState& app, InputScreen& form)
{
    ValueStores& stores = app.stores;
    form.selectOption(ctl::kOrvelOpb, stores.integers[CORVANE_I02_ioption]);
    form.selectOption(ctl::kOption1, stores.integers[CORVANE_I03_ntransition]);
    stores.integers[CORVANE_I09_nreelflag] =
        static_cast<std::int16_t>(loweredReelingFlag(stores.integers[CORVANE_I09_nreelflag]));
    form.selectOption(ctl::kOption2, stores.integers[CORVANE_I09_nreelflag] + 2);
    if (auto* title = form.controlAs<QLineEdit>(ctl::kAnalysisTitleTxt, 0)) {
        title->setText(stores.ANALYSISTITLE);
    }
    form.selectOption(ctl::kFADOption, stores.integers[CORVANE_I04_NFAD_control]);
    form.runOptionHandler(ctl::kFADOption, stores.integers[CORVANE_I04_NFAD_control]);
    UpdateVariableCaptions(app, form);
}

}  // namespace

void InitForm(AppState& app, InputScreen* form, int screen)
{
    const DayCount dataChanged = app.DataChanged;
    int cut = 0;
    if (const LoadingGuard loading(app); form) {
        switch (screen) {
        case 0:
            variables(app, *form);
            break;
        case 1:
            cut = geometry(app, *form);
            break;
        case 2:
            loads(app, *form);
            break;
        case 3:
            material(app, *form);
            break;
        case 4:
            options(app, *form);
            break;
        default:
            break;
        }
    }
    app.DataChanged = dataChanged;
    if (cut > 0) {
        // Rows beyond the limit are gone: that is an edit of the scenario, and the user is told.
        app.stampDataChanged();
        app.messages().show(crackRowsCutMessage(cut));
    }
}

void UpdateVariableCaptions(AppState& app, InputScreen& anyScreen)
{
    InputScreen* analysis = anyScreen.screenNo() == 0 ? &anyScreen : anyScreen.host().analysisScreen();
    if (app.AnalysisLoaded && analysis) {
        static const char* const kPrefixes[] = {"PIV: ", "SIV: ", "DV: "};
        for (int j = 0; j < 3; ++j) {
            auto* label = analysis->controlAs<QLabel>(ctl::kVARChooseLbl, j);
            const auto* combo = analysis->controlAs<QComboBox>(ctl::kVarCombo, j);
            if (label) {
                label->setText(QString::fromLatin1(kPrefixes[j]) + (combo ? combo->currentText() : QString()));
            }
        }
    }
    anyScreen.host().setStatusLine(variableStatusText(app));
}

}  // namespace corvane
