#pragma once
// The two picture dialogs of the Geometry screen: WeldGeoFrm "Select Weld Geometry" (geometry 1..4) and
// WeldPathFrm "Select Weld Flaw Growth Path" (path 1..8 of the root-side set 1 or the cap-side set 2,
// with the typical through-wall stress variation of each path). They exchange the choice with the screen
// through the hidden text ChoiceTxt (and SetTxt for the path set) and tell their outcome by cancelled();
// they never touch the stores. OK and Cancel hide them; they are kept between openings.
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSvgWidget;

namespace corvane {

class AppState;
struct ValueStores;

// How a caller shows a dialog modally (interactive: exec; tests: their own driving).
using ShowModal = std::function<void(QDialog&)>;

// The pictures, from the program's resources.
QString weldGeometryPicture(int geometry);            // 1..4
QString weldPathsPicture(int pathSet);                // 1 root side, 2 cap side
QString weldStressVariationPicture(int pathSet, int path);  // path 1..8

// The captions of the eight paths of set 1 (root side) or set 2 (cap side).
const std::array<QString, 8>& weldPathCaptions(int pathSet);

// A picture, kept at its proportions, that tells when it is clicked; an empty path shows none.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    void load(const QString& path);
    QString picture() const { return path_; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSvgWidget* svg_;
    QString path_;
};

// What the two dialogs share: option buttons numbered from 1, the hidden choice text that selects them
// (a number naming no button clears the selection), OK and Cancel, and the outcome: cancelled on every
// opening and by Cancel or the window's close button, until OK.
class WeldChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // The choice text the screen exchanges with the dialog: the number of the chosen button.
    QString choice() const;
    void setChoice(const QString& text);
    // Option button `index` (from 1).
    QRadioButton* option(int index) const;
    // The selected option, 0 for none.
    int selected() const;
    // The outcome of the last opening: cancelled from the moment it shows until OK takes the choice.
    bool cancelled() const { return cancelled_; }

    void reject() override;

protected:
    WeldChoiceDialog(AppState& app, QWidget* parent);
    // Numbered option buttons with these captions.
    void addOptions(const QStringList& captions);
    // A button was chosen by the user: the choice text takes its number.
    virtual void choose(int index);
    void showEvent(QShowEvent* event) override;

    AppState& app_;
    bool cancelled_ = false;
    QLineEdit* ChoiceTxt;
    QPushButton* OKButton;
    QPushButton* CancelButton;

private:
    void choiceChanged(const QString& text);

    QButtonGroup* group_;
};

class WeldGeoFrm : public WeldChoiceDialog {
    Q_OBJECT
public:
    explicit WeldGeoFrm(AppState& app, QWidget* parent = nullptr);

    PictureButton* picture(int index) const { return pictures_.at(static_cast<std::size_t>(index - 1)); }

private:
    std::array<PictureButton*, 4> pictures_{};
};

class WeldPathFrm : public WeldChoiceDialog {
    Q_OBJECT
public:
    explicit WeldPathFrm(AppState& app, QWidget* parent = nullptr);

    // The path set text ("1" root side, "2" cap side) the screen gives the dialog.
    QString pathSetText() const;
    void setPathSetText(const QString& text);
    QString pathsPicture() const { return p1_; }
    QString variationPicture() const { return p2_; }

    // The plot toggle of ShowPlotBtn.
    void togglePlot();

protected:
    void choose(int index) override;
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* SetTxt;
    QPushButton* ShowPlotBtn;
    // ImageP1 shows the paths picture of the set, ImageP2 the stress variation of the chosen path.
    QSvgWidget* ImageP1;
    QSvgWidget* ImageP2;
    void showPaths();
    int pathSet() const;
    void setImage(QSvgWidget* image, QString& held, const QString& path);

    QString p1_;
    QString p2_;
    bool activating_ = false;
};

// The caller's side, as the Geometry screen opens the dialogs. The path set of the flaw: "1" (root side)
// for crack code 4 and for 7 near the root (integers(32) 1), "2" (cap side) for codes 3, 8 and 7 near
// the cap; nothing for any other code.
std::optional<QString> weldPathSet(const ValueStores& stores);

// Opens the dialog with `current` (the screen's box of the geometry or the path) and, for the path,
// the flaw's path set (another crack code shows "Display criteria problem: ..." and keeps the dialog's
// set). Returns the text the screen's box is to take, stamping DataChanged when it differs; nothing when
// the dialog was cancelled.
std::optional<QString> ChooseWeldGeometry(AppState& app, WeldGeoFrm& dialog, const QString& current,
                                          const ShowModal& showModal);
std::optional<QString> ChooseWeldPath(AppState& app, WeldPathFrm& dialog, const QString& current,
                                      const ShowModal& showModal);

// The screen's box takes a dialog's text: DataChanged is stamped when the text changes (unless change
// tracking is suppressed).
QString takeDialogText(AppState& app, const QString& current, const QString& chosen);

}  // namespace corvane
