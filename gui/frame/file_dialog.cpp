#include "frame/file_dialog.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTreeView>
#include <QScreen>

namespace corvane {

QString FileDialog::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (!description.contains(QLatin1Char('('))) {
            description += QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
        }
        // Scenario files are named in either letter case.
        filters << description.replace(QStringLiteral("*.QVR"), QStringLiteral("*.QVR *.qvr"))
                       .replace(QStringLiteral("*.TXT"), QStringLiteral("*.TXT *.txt"));
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileDialog::startFolder(const QString& initDir)
{
    return !initDir.isEmpty() && QFileInfo(initDir).isDir() ? initDir : QDir::homePath();
}

bool FileDialog::showOpen() { return run(false); }

bool FileDialog::showSave() { return run(true); }

QSize FileDialog::dialogSize(const QWidget* parent)
{
    // Wide enough for the detail view's name, size, type and date columns, never beyond the screen.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : kDialogSize;
    return kDialogSize.boundedTo(room);
}

void FileDialog::fitColumns(QFileDialog& dialog)
{
    // The detail view: the name takes the room the size, type and date leave when shown whole.
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (tree == nullptr || tree->header()->count() < 2) {
        return;
    }
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < header->count(); ++c) {
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
}

bool FileDialog::run(bool save)
{
    QFileDialog dialog(parent_, state.DialogTitle, startFolder(state.InitDir), qtFilter(state.Filter));
    dialog.resize(dialogSize(parent_));
    fitColumns(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!state.DefaultExt.isEmpty()) {
        dialog.setDefaultSuffix(state.DefaultExt.toLower());
    }
    if (!state.FileName.isEmpty()) {
        dialog.selectFile(state.FileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    state.FileName = dialog.selectedFiles().first();
    state.InitDir = QFileInfo(state.FileName).absolutePath();
    return true;
}

}  // namespace corvane
