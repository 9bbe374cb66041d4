// The desktop's file dialog behind the scenario and text file commands.
#include "frame_fixture.hpp"

#include "frame/file_dialog.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

using namespace corvane_test;

namespace {

TEST(FileDialogs, FiltersOfTheCommonDialogBecomeQtFilters)
{
    EXPECT_EQ(FileDialog::qtFilter("Corvane Scenario Files (*.QVR)|*.QVR|All Files (*.*)|*.*"),
              "Corvane Scenario Files (*.QVR *.qvr);;All Files (*.*)");
    EXPECT_EQ(FileDialog::qtFilter("Tables|*.csv"), "Tables (*.csv)");
    EXPECT_EQ(FileDialog::qtFilter(""), "");
}

TEST(FileDialogs, AMissingStartFolderOpensTheHomeFolder)
{
    const QString existing = QDir::tempPath();
    EXPECT_EQ(FileDialog::startFolder(existing), existing);
    EXPECT_EQ(FileDialog::startFolder(existing + "/no such folder/"), QDir::homePath());
    EXPECT_EQ(FileDialog::startFolder(""), QDir::homePath());
}

TEST(FileDialogs, TheSaveDialogStartsInItsFolderProposesTheNameAndReturnsTheChoice)
{
    QTemporaryDir folder;
    FileDialog dialog;
    QString path = folder.path() + "/pipe.qvr";
    bool cancelled = true;
    QString initial;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        initial = shown->directory().absolutePath();
        EXPECT_EQ(shown->windowTitle(), "Save File As");
        shown->selectFile(folder.path() + "/chosen");
        static_cast<QDialog*>(shown)->accept();
    });
    dialog.state.InitDir = folder.path();
    ShowSaveFileDialog(dialog, 0, path, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(initial, folder.path());
    EXPECT_EQ(path, folder.path() + "/chosen.qvr");  // the scenario extension is added

    QTimer::singleShot(0, [] {
        if (auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            shown->reject();
        }
    });
    ShowOpenFileDialog(dialog, 0, path, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(path, folder.path() + "/chosen.qvr");
}

}  // namespace
