#pragma once
// The text viewer ("Results" until the caller names it): a long text of the results to read, copy whole
// to the clipboard or print, whole or the selected part. The results window shows the analysis details
// in it, the FAD window the fracture-mechanics details of one flaw.
#include <QDialog>
#include <QList>
#include <QString>
#include <QTextOption>

#include <array>
#include <functional>

class QFontMetricsF;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace corvane {

class MessageSink;

// Tab stops that line up the TAB-separated columns of a text in a fixed-pitch font: each column as wide
// as its widest cell (up to 48 characters) and two blanks.
QList<QTextOption::Tab> columnTabStops(const QString& text, const QFontMetricsF& metrics);

class TextViewer : public QDialog {
    Q_OBJECT
public:
    explicit TextViewer(MessageSink& sink, QWidget* parent = nullptr);

    // The text shown, as plain text.
    void setText(const QString& text);
    QString text() const;
    void setHelpContextId(int id);
    int helpContextId() const;

    QPlainTextEdit* textBox() const { return box_; }
    // ActionBtn(0) "Close", (1) "Copy All to Clipboard", (2) "Print Info".
    QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    // F1 opens the viewer's help topic through this, when given.
    std::function<void(int topic)> openHelp;

    // The printer dialog: shows itself with printing of the selection preselected or not and returns
    // whether the user chose to print. Replaceable for the tests.
    std::function<bool(QPrinter& printer, bool selectionPreselected)> printerDialog;

    void copyAll();
    void printInfo();
    // What "Print Info" prints: the selection when the printer was set to print it and there is one,
    // otherwise the whole text.
    QString textToPrint(bool selectionChosen) const;

private:
    MessageSink& sink_;
    QPlainTextEdit* box_;
    std::array<QPushButton*, 3> buttons_{};
};

}  // namespace corvane
