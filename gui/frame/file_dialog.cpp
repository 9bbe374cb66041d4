#include "frame/file_dialog.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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

bool FileDialog::run(bool save)
{
    QFileDialog dialog(parent_, state.DialogTitle, startFolder(state.InitDir), qtFilter(state.Filter));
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
