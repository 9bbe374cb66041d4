#pragma once
// The main window as the input screens meet it: the help, the verdict pictures of the variable buttons,
// the status line, the loaded variables screen, the modal dialogs and the pop-up line chart and table of
// the ScratchGrid, the closing of screens and result windows, and the screens' dialogs kept for the
// program's life.
#include "screens/input_screen.hpp"

#include <functional>
#include <memory>

class QDialog;

namespace corvane {

class ChildWindowRegistry;
class CorvaneLibrary;
class Corvane_Frm;
class HelpService;
class ResultsCommands;
class ScreenDialogs;

class FrameScreenHost : public ScreenHost {
public:
    // `library` serves the kept dialogs that calculate (the bend SCF dialog).
    FrameScreenHost(AppState& app, Corvane_Frm& window, HelpService& help, ChildWindowRegistry& screens,
                    ResultsCommands& results, CorvaneLibrary* library = nullptr);
    ~FrameScreenHost() override;

    // Shows a dialog modally and returns when it is closed (tests answer it without a user).
    std::function<void(QDialog&)> showModal;

    void showHelp(QWidget* control, int contextId) override;
    QIcon markerPicture(int picture) override;
    void setStatusLine(const QString& text) override;
    InputScreen* analysisScreen() override;
    bool mainWindowMinimised() const override;
    void runValuesDialog(SIValuesFrm& dialog) override;
    // PlotLine_Frm: the chart set up from the ScratchGrid with the analysis title, plotting method 0 and
    // point type 5; the help context on the window and on the chart's What's This.
    void showLinePlot(const LinePlot& plot, int helpContext) override;
    // Table_Frm bound to the ScratchGrid with the view's captions, shown columns, caption and help.
    void showScratchTable(const ScratchTableView& view) override;
    ScreenDialogs* keptDialogs() override { return dialogs_.get(); }
    void unloadScreen(int screenNo) override;
    void unloadResultsWindow() override;
    void unloadFadWindow() override;

private:
    AppState& app_;
    Corvane_Frm& window_;
    HelpService& help_;
    ChildWindowRegistry& screens_;
    ResultsCommands& results_;
    std::unique_ptr<ScreenDialogs> dialogs_;
};

}  // namespace corvane
