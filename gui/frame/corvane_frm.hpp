#pragma once
// Corvane_Frm, the main window: a multiple-document window whose children (input screens, results and
// FAD windows) open maximised inside it, with the navigation bar and status line above them and the
// menus File, View, Calculate, Window, Whats This Help and Help. Its clicks go to FrameCommands; what
// the commands do to the window comes back through FrameView.
#include "frame/frame_commands.hpp"
#include "model/helpers.hpp"
#include "model/settings_file.hpp"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QDialog;
class QMdiSubWindow;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QTimer;

namespace corvane {

class Corvane_Frm : public QMainWindow, public FrameView, public WindowServices {
    Q_OBJECT
public:
    explicit Corvane_Frm(AppState& app, QWidget* parent = nullptr);
    ~Corvane_Frm() override;

    // Connects the menus and buttons to the commands (and the recent-file procedures to the menu).
    void attach(FrameCommands& commands);

    // Places a child widget in the window, maximised and in front; the child's sub-window goes when the
    // child is deleted, and closing the sub-window deletes the child.
    void showChild(QWidget* child);
    QMdiArea* mdiArea() const { return MdiArea; }

    // FrameView
    void setCaption(const QString& caption) override;
    void setVarLabel(const QString& text) override;
    void setSaveEnabled(bool enabled) override;
    void setRecentCaption(int item, const QString& caption) override;
    void refreshRecentMenu() override;
    void setVariablesCommandsEnabled(bool enabled) override;
    void setInputCommandsEnabled(bool enabled) override;
    void setInputCommandsReason(const QString& reason) override;
    bool finishFocusedInput() override;
    bool finishEditing() override;
    bool finishCellEdits() override;
    void setFadCommandsVisible(bool visible) override;
    void setBusy(bool busy) override;
    void setMainWindowEnabled(bool enabled) override;
    void arrangeWindows(int how) override;
    void enterWhatsThisMode() override;
    int frontScreenHelpContext(int fallback) const override;
    void showAbout() override;
    void showAutoErrors(const QString& messages) override;
    bool openDocument(const QString& path) override;
    void quitApplication() override;

    // WindowServices: a child window shown maximised in front; a window put in front of all windows or
    // back among them, centred on the screen when asked; a document opened by the desktop, every
    // failure ignored.
    void ShowChildForm(QObject* window) override;
    void SetWindowTopmost(QObject* window, bool topmost, bool centre) override;
    void OpenDocument(QObject* owner, const QString& path) override;

    // The placement as the settings file keeps it: the normal rectangle in twips and the window state.
    WindowPlacement placement() const;
    void setPlacement(const std::optional<int>& left, const std::optional<int>& top, const std::optional<int>& width,
                      const std::optional<int>& height, const std::optional<std::int16_t>& windowState);

    // The resize handler and the re-layout timer's handler.
    void MDIForm_Resize();
    void ResizeTimer_Timer();

    // Hooks: Help > About; a modal dialog (tests answer it without a user); the desktop's document
    // opener; the end of the event loop.
    std::function<void()> aboutRequested;
    std::function<void(QDialog&)> showModal;
    std::function<bool(const QString&)> documentOpener;
    std::function<void()> quit;
    // Re-layout of the results windows after the main window's size changed.
    std::function<void()> relayoutChildren;

    // Menu commands, menus and controls by their object names (frame/frame_names.hpp).
    QAction* command(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QPushButton* navButton(int index) const;  // nothing for 5
    QLabel* statusLine() const { return VarLabel; }
    QLabel* recalcLabel() const { return ReCalcLbl; }
    QTimer* resizeTimer() const { return ResizeTimer; }
    // The variable buttons' pictures (Image1 0..3).
    static constexpr int kMarkerPictures = 4;
    const QPixmap& markerPicture(int picture) const;

    // The window's size in twips (outer size is not known offscreen: the window's own rectangle).
    int widthTwips() const;
    int heightTwips() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Keeps the caption the commands set, also while a maximised child would add its own title to it.
    void changeEvent(QEvent* event) override;

private:
    // The input screen that holds the window's focus, if any.
    class InputScreen* focusedScreen() const;
    // finishEditing over every input, or over the cell editors alone.
    bool finishScreens(bool cellsOnly);
    // Controls, by their design names.
    QWidget* Picture1;
    std::array<QPushButton*, 9> NavBar_Btn{};  // 5 has none
    QLabel* VarLabel;
    QString varText_;           // the status line's own text
    QString inputsOffReason_;   // shown in its place while the input commands are off for it
    QLabel* ReCalcLbl;
    std::array<QPixmap, kMarkerPictures> Image1;
    QTimer* AutoRunTimer;
    QTimer* ResizeTimer;
    QMdiArea* MdiArea;

    QMenu* File_Mnu;
    QAction* New_Mnu;
    QAction* Open_Mnu;
    QAction* Save_Menu;
    QAction* Save_As_Menu;
    QAction* dash3;
    std::array<QAction*, 9> LastFiles{};
    QAction* Seperator2_Mnu;
    QAction* Exit_Mnu;
    QMenu* Screens_Mnu;
    QAction* Orvel_Mnu;
    QAction* Analysis_Mnu;
    QAction* Geometry_Mnu;
    QAction* Material_Mnu;
    QAction* Loads_Mnu;
    QAction* Results_Menu;
    QAction* FADPlotsMenu;
    QAction* Calc_menu;
    QMenu* Window_Menu;
    std::array<QAction*, 2> WindowArrange_Menu{};
    QAction* WhatsThis_Menu;
    QMenu* Help_Menu;
    std::array<QAction*, 2> Help_Item{};
    std::array<QAction*, 3> PDFMenu{};
    QAction* About_Mnu;


    void buildToolStrip();
    void buildMenus();
    void fillWindowMenu();
    // A child's widget went: its sub-window leaves the area.
    void childGone(QMdiSubWindow* sub);
    void maximiseNextChild();

    AppState& app_;
    FrameCommands* commands_ = nullptr;
    QList<QAction*> windowListActions_;
    QString caption_ = QStringLiteral("CorvaneV4");
};

}  // namespace corvane
