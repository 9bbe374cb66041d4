#pragma once
// InfoFrm, the viewer of the messages that an automatic run collected in a scenario's AUTOERROR.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace corvane {

class InfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit InfoFrm(QWidget* parent = nullptr);

    // Puts the messages into Text1; the caller shows the window modally.
    void setMessages(const QString& messages);

private:
    QPlainTextEdit* Text1;
    QPushButton* CopyClipBtn;
    QPushButton* CloseBtn;
};

}  // namespace corvane
