#pragma once
// DialogFrm, the progress dialog of a calculation: what the calculation is doing, and the only way to
// stop it (Cancel asks the run to stop through `cancelled`; the run stops after the case in hand).
#include "frame/program_frame.hpp"

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane {

class DialogFrm : public QDialog, public ProgressDialog {
    Q_OBJECT
public:
    explicit DialogFrm(QWidget* parent = nullptr);

    // ProgressDialog: shown modeless, in front of all windows and centred on the screen.
    void showDialog(const QString& caption, const QString& text) override;
    void setText(const QString& text) override;
    void unload() override;
    bool isShown() const override { return isVisible(); }
    void reshow() override;

protected:
    // Esc and a close request mean Cancel: the run is asked to stop and the dialog stays until it ends.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* Label1;
    QPushButton* CancelButton;

    void cancel();
};

}  // namespace corvane
