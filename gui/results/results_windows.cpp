#include "results/results_windows.hpp"

#include "model/app_state.hpp"
#include "model/results_record.hpp"
#include "results/bar_choice_dialog.hpp"
#include "results/chart_facade.hpp"
#include "results/fad_window.hpp"
#include "results/results_host.hpp"
#include "results/results_window.hpp"
#include "results/tables/results_plot.hpp"
#include "results/text_viewer.hpp"

#include <QPlainTextEdit>

#include <utility>

namespace corvane {

ResultsWindows::ResultsWindows(AppState& app, ResultsHost& host, QObject* parent)
    : QObject(parent), app_(app), host_(host)
{
}

ResultsWindows::~ResultsWindows()
{
    unloadResults();
    unloadFad();
    delete barChoice_;
}

void ResultsWindows::BuildResultsTable(const ResultsTableRun& run, const ResultsVariableNames& names)
{
    runNames_ = names;
    runStamp_ = app_.ResultsCalculated;
    corvane::BuildResultsTable(app_, run, [this] { ShowResults(); });
}

void ResultsWindows::ShowResults()
{
    if (!results_) {
        results_ = new ResultsWindow(app_, *this);
    }
    results_->bindTable();
    BuildResultsPlotTable(app_);
    results_->errorBox()->setPlainText(app_.results.RESULTSERRORS);
    app_.processEvents();
    SetupLineGraph(results_->chart(), 0, app_.results.RESULTSXAXISLABEL, app_.results.RESULTSYAXISLABEL,
                   app_.stores.ANALYSISTITLE, resultsPlotSubtitle(app_, app_.results.RESULTSMAINTITLE), 1,
                   app_.grids[GridId::ScratchGrid], 9);
    results_->chart().setVisible(true);
    app_.processEvents();
    host_.showChild(results_);
    app_.processEvents();
}

void ResultsWindows::ShowFADPlots()
{
    if (!fad_) {
        if (!FadWindow::canOpen(app_)) {
            return;
        }
        fad_ = new FadWindow(app_, *this);
    }
    host_.showChild(fad_);
    app_.processEvents();
}

ResultsWindow* ResultsWindows::resultsWindow() const { return results_; }

FadWindow* ResultsWindows::fadWindow() const { return fad_; }

void ResultsWindows::unloadResults() { delete results_; }

void ResultsWindows::unloadFad() { delete fad_; }

BarChoiceDialog& ResultsWindows::barChoice()
{
    if (!barChoice_) {
        barChoice_ = new BarChoiceDialog(app_, host_, results_);
    }
    return *barChoice_;
}

ResultsVariableNames ResultsWindows::variableNames() const
{
    if (runStamp_ == app_.ResultsCalculated) {
        return runNames_;
    }
    // Records of a scenario opened since the last run: the scenario's own variables.
    const ValueStores& s = app_.stores;
    const ResultsRecord& first = std::as_const(app_.results.OutputRecord)[1];
    auto named = [&](int which, int unitSlot) {
        const int idx = s.VARIDX[static_cast<std::size_t>(which)];
        if (idx < 1 || idx > kVariableIdxUpper) {
            return QString();
        }
        if (which == 1 && app_.VarCodeByIdx[static_cast<std::size_t>(idx)] > 998) {
            return QStringLiteral("No Secondary Variable");
        }
        QString name = app_.VariableNameByIdx[static_cast<std::size_t>(idx)];
        const QString units = first.carryText(unitSlot);
        if (!units.isEmpty()) {
            name += QStringLiteral(" (") + units + QLatin1Char(')');
        }
        return name;
    };
    return {named(0, 8), named(1, 9)};
}

void ResultsWindows::showText(const QString& caption, const QString& text, int helpContextId)
{
    TextViewer viewer(app_.messages(), host_.dialogParent());
    viewer.setText(text);
    viewer.setWindowTitle(caption);
    viewer.setHelpContextId(helpContextId);
    viewer.openHelp = [this](int topic) { host_.openHelpTopic(topic); };
    host_.showModal(viewer);
}

}  // namespace corvane
