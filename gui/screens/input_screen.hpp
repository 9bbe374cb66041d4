#pragma once
// The base of the input screens 0..4: a widget shown in a child window of the main window, holding a
// registry of its controls keyed by (array name, index) that each screen fills and the configuration,
// initialisation, markers and layout read. A control's Tag is its dynamic property "Tag" (a value box's
// store address; "n/a" marks helpers that the frame states leave alone).
#include "calc/popup_views.hpp"
#include "model/control_validation.hpp"
#include "model/grid_table.hpp"

#include <QHash>
#include <QIcon>
#include <QPair>
#include <QSet>
#include <QString>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;
class QToolButton;

namespace corvane {

class AppState;
class GridTableModel;

// What the screens need of the main window; the frame implements it. The defaults do nothing.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // F1 on a control: its own entry of the help where the help has one, else the topic of a context id.
    virtual void showHelp(QWidget* /*control*/, int /*contextId*/) {}
    // The variable buttons' pictures Image1(0..3): 0 primary range valid, 1 primary range missing or
    // invalid, 2 secondary values defined, 3 none.
    virtual QIcon markerPicture(int /*picture*/) { return {}; }
    // The main window's status line VarLabel.
    virtual void setStatusLine(const QString& /*text*/) {}
    // The sensitivity-variables screen while it is loaded, for its caption labels.
    virtual class InputScreen* analysisScreen() { return nullptr; }
    // Whether the main window is minimised (layouts then do nothing).
    virtual bool mainWindowMinimised() const { return false; }
    // Runs the values dialog modally (tests drive it through its handlers instead).
    virtual void runValuesDialog(class SIValuesFrm& dialog);
    // Shows the ScratchGrid as the pop-up line chart, modally, with the help context.
    virtual void showLinePlot(const LinePlot& /*plot*/, int /*helpContext*/) {}
    // Shows the ScratchGrid in the pop-up table window, modally.
    virtual void showScratchTable(const ScratchTableView& /*view*/) {}
    // The screens' dialogs kept for the program's life (none: each screen makes its own).
    virtual class ScreenDialogs* keptDialogs() { return nullptr; }
    // Unloads an input screen (0..4) while it is loaded, as the main window's commands do.
    virtual void unloadScreen(int /*screenNo*/) {}
    // Unloads the results window and the FAD plot window.
    virtual void unloadResultsWindow() {}
    virtual void unloadFadWindow() {}
};

// Control properties as the screens' rules read and set them: visible and enabled are the control's own
// settings, whatever its container shows.
bool ownVisible(const QWidget* control);
bool ownEnabled(const QWidget* control);

// System colour codes kept on controls as the property "ForeColor" / "BackColor".
inline constexpr quint32 kWindowBackground = 0x80000005;
inline constexpr quint32 kMenuColour = 0x80000004;
inline constexpr quint32 kWindowText = 0x80000008;
inline constexpr quint32 kButtonFace = 0x8000000F;
inline constexpr quint32 kButtonShadow = 0x80000010;
// Sets a control's text or background colour from a system colour code (through its palette role) or
// an RGB value (blue in the high byte, red in the low byte), and keeps the code in the property.
void setForeColour(QWidget* control, quint32 colour);
void setBackColour(QWidget* control, quint32 colour);

// The palette colour that shows a system colour code (nothing for an RGB value).
std::optional<QPalette::ColorRole> paletteRoleOf(quint32 colour);

// A grid column's look: editable (not locked, window-text and button-face colours) or locked (the two
// colours exchanged).
void setColumnLook(GridTableModel& model, int column, bool editable);

// Paints a grid's cells in their column's colour pair (the model's system colour roles) from the view's
// palette.
class SystemColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

class InputScreen : public QWidget, public ValidationForm {
    Q_OBJECT
public:
    // Screens 0 Analysis_Frm, 1 Geometry_Frm, 2 Loads_Frm, 3 Material_Frm, 4 Orvel_Frm.
    InputScreen(AppState& app, int screenNo, ScreenHost* host = nullptr, QWidget* parent = nullptr);
    ~InputScreen() override;

    AppState& app() const { return app_; }
    int screenNo() const { return screenNo_; }
    ScreenHost& host() const { return *host_; }

    // The registry.
    void registerControl(const QString& array, int index, QWidget* control);
    QWidget* control(const QString& array, int index) const;
    template <class T>
    T* controlAs(const QString& array, int index) const
    {
        return qobject_cast<T*>(control(array, index));
    }
    // The indices of an array's members in increasing order, and their count (highest index + 1).
    QList<int> indicesOf(const QString& array) const;
    int countOf(const QString& array) const;

    // Builders of the usual controls, registered as they are made.
    QLineEdit* addTextBox(QWidget* container, int code, int tag, const QString& caption = {});
    QLabel* addLabel(QWidget* container, const QString& array, int index, const QString& caption = {});
    QRadioButton* addOption(QWidget* container, const QString& array, int index, const QString& caption = {});
    QGroupBox* addFrame(QWidget* container, const QString& array, int index, const QString& caption = {});
    QPushButton* addButton(QWidget* container, const QString& array, int index, const QString& caption = {});
    QToolButton* addVariableButton(QWidget* container, int index);
    QTableView* addGrid(QWidget* container, const QString& array, int index);
    QComboBox* addCombo(QWidget* container, const QString& array, int index);
    QScrollBar* addScrollBar();

    // Option buttons' click handlers, by array: run when a button of the array becomes selected (by the
    // user or in code) and by the re-fire.
    void setOptionHandler(const QString& array, std::function<void(int)> handler);
    void runOptionHandler(const QString& array, int index);
    // A user's click on the already selected button of the array changes no selection, yet runs its
    // handler again.
    void rerunOnReclick(const QString& array);
    // Selects the button; its handler runs when the selection changes. False when there is no such button.
    bool selectOption(const QString& array, int index);

    // One model per grid table, shared by every grid of the screen that shows the table.
    GridTableModel* tableModel(GridId table);

    // Shows a box's stored value (through its row's mask); the box counts as untouched until typed in.
    void showStoredValue(int code, const QString& text);

    // ValidationForm: the value boxes Dim_text(code). Writing back the formatted text of a box that
    // the user has not typed in since it was filled only shows it: the store keeps its full value.
    std::optional<QString> boxText(int code) const override;
    void setBoxText(int code, const QString& text) override;
    void focusBox(int code) override;
    // The screen's own help topic, the one its activation makes current.
    int helpContextId() const;
    void bringToFront() override;

    // The screen's loaded flag in the application state.
    bool& loadedFlag() const;

    // Load: shown (or, while a calculation runs, kept out of sight), activated, flagged loaded.
    void loadScreen();
    // Activation: configuration and initialisation as the screen number requires, then the layout.
    virtual void activate();
    // Layout for the current size (the screens' own steps are in layout.hpp).
    virtual void layoutScreen();
    // Stores the cell edits still open in the screen's grids, before a save writes their tables.
    virtual void commitGridEdits() {}
    // Checks the input that has the focus, a value box or an open cell editor, as leaving it would, its
    // message shown again if it had been before; false when its text is refused (it keeps the focus).
    bool finishFocusedInput();
    // The inputs a command finishes: the value boxes and the cell editors, or the cell editors alone.
    enum class Inputs { All, Cells };
    // Whether a value box holds a text typed or refused since its last accepted check, or a cell editor
    // is open.
    bool holdsUnfinishedInput(Inputs which = Inputs::All) const;
    // Whether the focus is in such a box or in an open cell editor.
    bool focusInUnfinishedInput() const;
    // Checks the focused value box, every box of `holdsUnfinishedInput` and every open cell editor as
    // leaving them would. The first refused one is brought into view with the focus, and false returned.
    // `comeForward` brings the screen to the front first.
    bool finishOpenInput(Inputs which = Inputs::All, const std::function<void()>& comeForward = {});
    // A child window of `area`, opened maximised.
    QMdiSubWindow* openIn(QMdiArea& area);

    // Per-screen steps of the activation and of box edits, for the concrete screens.
    std::function<void()> fillVariableLists;  // screen 0, before InitForm
    std::function<void(int)> afterBoxEdit;     // Geometry box 5: the weld geometry picture, also suppressed

signals:
    void variableButtonClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A screen whose input is refused stays open.
    void closeEvent(QCloseEvent* event) override;

private:
    void boxEdited(int index);
    bool boxLeft(int index);
    // The check of leaving, told again; false when the text is refused.
    bool finishBox(int index);
    bool finishCell(class GridPanel& panel);
    // Shows the page that holds `control` and scrolls the screen until it is in sight.
    void bringIntoView(QWidget* control);
    void onVariableButton(int index);

    AppState& app_;
    int screenNo_;
    bool reclicked_ = false;  // the pressed option button was already selected
    ScreenHost* host_;
    std::unique_ptr<ScreenHost> ownHost_;
    QHash<QPair<QString, int>, QWidget*> controls_;
    std::map<QString, std::function<void(int)>> optionHandlers_;
    std::map<GridId, GridTableModel*> models_;
    QSet<int> typed_;
    QSet<int> unfinished_;  // boxes typed in or refused since their last accepted check
    bool displayOnly_ = false;
};

}  // namespace corvane
