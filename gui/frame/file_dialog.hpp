#pragma once
// The main window's common file dialog on the desktop: a QFileDialog set up from the dialog's state
// (title, initial folder, proposed name, filter pairs "description|pattern|...", default extension).
#include "model/helpers.hpp"

#include <QSize>

class QFileDialog;
class QWidget;

namespace corvane {

class FileDialog : public CommonDialog {
public:
    explicit FileDialog(QWidget* parent = nullptr) : parent_(parent) {}
    bool showOpen() override;
    bool showSave() override;

    // "Corvane Scenario Files (*.QVR)|*.QVR|All Files (*.*)|*.*" as QFileDialog filters: the description
    // of each pair, whose own text names the pattern.
    static QString qtFilter(const QString& filter);
    // The folder the dialog opens in: the given one when it exists, else the user's home folder (never
    // the library's working folder, which is the program's current folder).
    static QString startFolder(const QString& initDir);
    // The dialog's size on the screen of `parent`.
    static QSize dialogSize(const QWidget* parent);
    static constexpr QSize kDialogSize{1040, 620};
    // Sizes the detail view's columns to show their contents whole.
    static void fitColumns(QFileDialog& dialog);

private:
    bool run(bool save);
    QWidget* parent_;
};

}  // namespace corvane
