#pragma once
// SCFEquation_frm, "Local Bend SCF Equation": the equation by which the local bend SCFs at the weld cap
// and the weld root are calculated, the two values only this dialog edits (the wall thickness T of the
// other joined pipe, properties(270), and the total eccentricity delta, properties(271)) and the two
// factors the library's BEND_SCF gives for the current inputs. The boxes store as they change; Cancel and
// closing the window put the two values and DataChanged back as they were when the dialog opened.
#include "model/control_validation.hpp"
#include "model/app_state.hpp"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

namespace corvane {

class CorvaneLibrary;

class SCFEquation_frm : public QDialog, public ValidationForm {
    Q_OBJECT
public:
    SCFEquation_frm(AppState& app, CorvaneLibrary& library, QWidget* parent = nullptr);

    // The caller's side of an opening: boxes 8 and 9 take the Geometry screen's texts and their unit
    // captions. The values at opening are those before this refill.
    void prepareOpening(const QString& secondThickness, const QString& eccentricity, const QString& thicknessUnit,
                        const QString& eccentricityUnit);

    // The calculation: BEND_SCF over the stores; the result box shows the factors, or is emptied after
    // failed checks (their report is shown).
    void calculate();

    QString resultText() const;
    QLineEdit* box(int code) const { return code == 8 ? dimText_[0] : code == 9 ? dimText_[1] : nullptr; }
    QLabel* label(int code) const { return code == 8 ? dimLabel_[0] : code == 9 ? dimLabel_[1] : nullptr; }
    QLabel* unitLabel(int code) const { return code == 8 ? dimUnit_[0] : code == 9 ? dimUnit_[1] : nullptr; }
    QTextBrowser* document(int index) const { return documents_.at(static_cast<std::size_t>(index)); }
    // ValidationForm: boxes 8 and 9.
    std::optional<QString> boxText(int code) const override;
    void setBoxText(int code, const QString& text) override;
    void focusBox(int code) override;
    void bringToFront() override;

    // The outcome of the last opening: cancelled from the moment it shows until OK.
    bool cancelled() const { return cancelled_; }
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void boxChanged(int code, const QString& text);
    void boxLeft(int code);
    void takeOpeningValues();
    void restoreOpeningValues();

    AppState& app_;
    CorvaneLibrary& library_;
    std::array<QTextBrowser*, 2> documents_{};
    std::array<QLineEdit*, 2> dimText_{};
    std::array<QLabel*, 2> dimLabel_{};
    std::array<QLabel*, 2> dimUnit_{};

    // The values at opening, put back by Cancel.
    struct Opening {
        QString thickness;
        QString eccentricity;
        DayCount dataChanged = 0;
        bool reCalcLbl = false;
    };
    std::optional<Opening> opening_;
    bool cancelled_ = false;
    QPushButton* CalcBtn;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    QPlainTextEdit* ResultTxt;
};

// The Geometry screen's side: the dialog takes the screen's T and delta texts and unit captions, is shown
// modally, and on OK gives back the two texts the screen's boxes are to take (DataChanged stamped where
// one changes); nothing after Cancel.
std::optional<std::array<QString, 2>> EnterBendScfData(AppState& app, SCFEquation_frm& dialog,
                                                       const std::array<QString, 2>& texts,
                                                       const std::array<QString, 2>& units,
                                                       const std::function<void(QDialog&)>& showModal);

}  // namespace corvane
