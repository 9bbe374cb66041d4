#pragma once
// About, the program's start-up form and its Help > About window. At start-up it shows itself as a
// splash in front of all windows, opens the main window behind it with its first timer and then asks
// the user to agree to the disclaimer or quit; with "Do not wait at startup" its second timer closes it
// as soon as the main window is ready. On Help > About it shows the disclaimer read from DISCL.RTF.
#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace corvane {

class AppState;
class CorvaneLibrary;

// The build's internal version text: PGMVERSION, the configure date (dd-Mmm-yyyy) and the release note.
QString internalVersionText();

// The disclaimer kept with the window, shown at start-up and when DISCL.RTF cannot be found (HTML).
QString storedDisclaimer();

class About : public QDialog {
    Q_OBJECT
public:
    About(AppState& app, CorvaneLibrary& library, bool noAbout, QWidget* parent = nullptr);

    // The load: the common part, then the start-up sequence while the main window is not ready, else
    // the about sequence (the caller then shows the window modally).
    void Form_Load(const QString& programDir);

    void Timer1_Timer();
    void Timer2_Timer();
    void Check1_Click();
    void Close_BTN_Click(int index);
    void version_Click();
    void DLLVersion_lbl_Click();

    // The settings file's STARTUPWAIT line: the box takes the value and is enabled; the close timer runs
    // when the value is not 0.
    void startupWaitRead(std::int16_t value);
    // Puts the window in front of all windows or back among them, centred on the screen when asked.
    void setTopmost(bool topmost, bool centre);
    // Whether this window serves the start-up (not Help > About).
    bool startUpSequence() const { return startUp_; }

    // Hooks: shows the main window (which runs its load step); ends the program at once; runs Exit.
    std::function<void()> showMainWindow;
    std::function<void()> quitAtOnce;
    std::function<void()> exitProgram;

    // The database version line, written while the start-up reads the lookup database.
    void setDatabaseVersionText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
    // Form_Resize: 228 twips below the top of the screen, centred across it.
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* version;
    QLabel* DLLVersion_lbl;
    QLabel* DBVersionLBL;
    QLabel* ProductLbl;
    QLabel* BadgeLbl;
    QLabel* TaglineLbl;
    QLabel* LicenceLbl;
    QTextBrowser* Disclaim_TXT;
    QCheckBox* Check1;
    QGroupBox* Frame1;
    std::array<QPushButton*, 2> Close_BTN{};
    QLabel* PleaseWait;
    QTimer* Timer1;
    QTimer* Timer2;
    void revealButtons();
    void unloadWindow();

    AppState& app_;
    CorvaneLibrary& library_;
    bool noAbout_;
    bool startUp_ = true;
};

}  // namespace corvane
