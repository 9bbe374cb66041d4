/*
 * Carries out what the input screens ask of the main window by passing each request to the window,
 * the help service, the screen registry or the results commands. It owns only the kept dialogs;
 * the other collaborators are references that must outlive it. The values dialog, the line plot
 * and the scratch table are all shown through the replaceable showModal, and the last two take
 * their data from the shared ScratchGrid, which must be filled before the call.
 */
#include "frame/frame_screen_host.hpp"

#include "frame/child_windows.hpp"
#include "frame/corvane_frm.hpp"
#include "frame/help_service.hpp"
#include "frame/help_viewer.hpp"
#include "model/app_state.hpp"
#include "results/chart_facade.hpp"
#include "results/popup_windows.hpp"
#include "results/results_host.hpp"
#include "results/window_parts.hpp"
#include "screens/screen_dialogs.hpp"
#include "screens/values_dialog.hpp"

#include <QLabel>
#include <QTableView>

namespace corvane {
namespace {

constexpr std::int32_t kPlottingMethod = 0;  // lines
constexpr std::int32_t kPointType = 5;

}  // namespace

FrameScreenHost::FrameScreenHost(AppState& app, Corvane_Frm& window, HelpService& help, ChildWindowRegistry& screens,
                                 ResultsCommands& results, CorvaneLibrary* library)
    : app_(app), window_(window), help_(help), screens_(screens), results_(results),
      dialogs_(std::make_unique<ScreenDialogs>(app, library, &window))
{
    // The default blocks in exec(). A replacement must also finish with the dialog before it
    // returns, because the plot and table windows are locals of the functions that show them.
    showModal = [](QDialog& dialog) { dialog.exec(); };
}

// Defined here because the header only forward-declares ScreenDialogs, and unique_ptr needs the
// complete type to delete it.
FrameScreenHost::~FrameScreenHost() = default;

void FrameScreenHost::showHelp(QWidget* control, int contextId)
{
    // The control's own entry, or that of a parent inside the same window, comes before the
    // context id the screen passed.
    if (const auto entry = controlEntryOf(help_, control)) {
        help_.showTopic(entry->page, entry->anchor);
    } else {
        help_.showContext(contextId);
    }
}

QIcon FrameScreenHost::markerPicture(int picture)
{
    // Valid numbers run from 0 to kMarkerPictures - 1; others give a null icon.
    if (picture < 0 || picture >= Corvane_Frm::kMarkerPictures) {
        return {};
    }
    return QIcon(window_.markerPicture(picture));
}

void FrameScreenHost::setStatusLine(const QString& text) { window_.setVarLabel(text); }

InputScreen* FrameScreenHost::analysisScreen()
{
    // Null when the screen is not loaded or its form is not an InputScreen, so callers must test
    // the result.
    const ChildForm* form = screens_.form(ChildWindow::Variables);
    if (!form || !screens_.loaded(ChildWindow::Variables)) {
        return nullptr;
    }
    return qobject_cast<InputScreen*>(form->formWidget());
}

bool FrameScreenHost::mainWindowMinimised() const { return window_.isMinimized(); }

void FrameScreenHost::runValuesDialog(SIValuesFrm& dialog) { showModal(dialog); }

void FrameScreenHost::showLinePlot(const LinePlot& plot, int helpContext)
{
    PlotWindow window(&window_);
    proposeScenarioFolder(app_, window.chart());
    SetupLineGraph(window.chart(), plot.axisMode, plot.xTitle, plot.yTitle, app_.stores.ANALYSISTITLE,
                   plot.subTitle, kPlottingMethod, app_.grids[GridId::ScratchGrid], kPointType);
    setHelpContextId(&window, helpContext);
    setHelpContextId(&window.chart(), helpContext);
    showModal(window);
}

void FrameScreenHost::showScratchTable(const ScratchTableView& view)
{
    TableWindow window(app_, &window_);
    GridTable& scratch = app_.grids[GridId::ScratchGrid];
    window.bind(&scratch);
    // The longer list sets the column count: 3 captions with 5 visibility flags give 5 columns,
    // the last two without a caption from the view. With both lists empty the count is left alone.
    const int columns = std::max<int>(static_cast<int>(view.columnCaptions.size()), static_cast<int>(view.columnVisible.size()));
    if (columns > 0) {
        window.setGridColumnCount(columns);
    }
    for (int j = 0; j < view.columnCaptions.size(); ++j) {
        window.setColumnCaption(j, view.columnCaptions[j]);
    }
    for (std::size_t j = 0; j < view.columnVisible.size(); ++j) {
        window.grid()->setColumnHidden(static_cast<int>(j), !view.columnVisible[j]);
    }
    window.setWindowTitle(view.caption);
    setHelpContextId(&window, view.helpContext);
    showModal(window);
}

void FrameScreenHost::unloadScreen(int screenNo)
{
    // A screen number that maps to no child window is ignored.
    if (const auto window = childWindowOfScreen(screenNo)) {
        screens_.unloadIfLoaded(*window);
    }
}

void FrameScreenHost::unloadResultsWindow()
{
    if (app_.ResultsLoaded) {
        results_.unloadResults();
    }
}

void FrameScreenHost::unloadFadWindow()
{
    if (app_.FADLoaded) {
        results_.unloadFad();
    }
}

}  // namespace corvane
