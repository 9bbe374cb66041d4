#pragma once
// TandrelFrm, the batch runner's one window: the input folder and pattern, the list of files to be
// processed, the command line, the output file and the extraction template, all kept in the settings
// file; "Begin Processing" runs the list.
#include "core/batch_run.hpp"
#include "core/message_sink.hpp"
#include "core/settings_file.hpp"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QTreeView;

namespace tandrel {

// Shows each message in a message box with an OK button.
// Widens a message box so that its title shows whole beside the title bar's buttons.
void keepTitleWhole(QMessageBox& box);

class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}
    void show(const QString& text, MessageIcon icon) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

class TandrelFrm : public QWidget, private RunHost {
    Q_OBJECT

public:
    // Builds the window and reads the settings file `iniFileName`.
    TandrelFrm(const QString& iniFileName, MessageSink& sink, QWidget* parent = nullptr);
    ~TandrelFrm() override;

    // Shows the window in the state the settings file gave (normal, minimised or maximised).
    void showInSavedState();

    const QString& iniFileName() const { return iniFileName_; }
    void INI_Read(const QString& fn);
    void INI_Save(const QString& fn);
    TandrelSettings settings() const;
    void applySettings(const TandrelSettings& settings);

    // The folder of the folder tree (and of the file list); false when `path` is no folder.
    bool setFolder(const QString& path);
    QString folderPath() const { return folder_; }
    QStringList listEntries() const;

    // The save dialog of "Browse": gets the proposed path, returns the chosen one or "" when cancelled.
    std::function<QString(const QString&)> saveFileDialog;

    BatchRun& batchRun() { return run_; }

public slots:
    void CopyFilesBtn_Click(int index);
    void File1_DblClick();
    void List1_DblClick();
    void RecurseCmd_Click();
    void BrowseBtn_Click();
    void BeginProcessing_Btn_Click();
    void CancelBtn_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // RunHost
    bool runCommandChecked() const override;
    bool processFileChecked() const override;
    QString commandLine() const override;
    QString templateText() const override;
    void selectEntry(int index, const QString& path) override;
    void showStatus(const QString& text) override;
    void pumpEvents() override;

    void buildControls();
    void fitCaptions();
    void place(QWidget* widget, int left, int top, int width, int height);
    int toPixelsX(int twips) const;
    int toPixelsY(int twips) const;
    int toTwipsX(int pixels) const;
    int toTwipsY(int pixels) const;
    void fillVolumes();
    void Drive1_Change();
    void Dir1_Change();
    void PatternTxt_Change();
    void setTemplate(const QString& text);
    void updateFileCount();

    QString iniFileName_;
    bool settingsWritable_ = true;  // false: the settings file exists but could not be read
    MessageSink& sink_;
    BatchRun run_;
    QString folder_;
    int savedWindowState_ = 0;
    bool settingFolder_ = false;
    bool processing_ = false;  // from "Begin Processing" until its run has ended
    bool searching_ = false;
    bool closeRequested_ = false;
    // The template as the settings file gave it, kept byte for byte until the box is edited.
    QString templateRaw_;
    bool templateEdited_ = false;

    QComboBox* drive1_ = nullptr;
    QTreeView* dir1_ = nullptr;
    QFileSystemModel* dirModel_ = nullptr;
    QTextBrowser* richTextBox1_ = nullptr;
    QLineEdit* patternTxt_ = nullptr;
    QListView* file1_ = nullptr;
    QFileSystemModel* fileModel_ = nullptr;
    std::array<QPushButton*, 4> copyFilesBtn_{};
    QLabel* fileCntLbl_ = nullptr;
    QListWidget* list1_ = nullptr;
    QPushButton* recurseCmd_ = nullptr;
    QLabel* statusLbl_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;
    QPushButton* beginProcessingBtn_ = nullptr;
    QCheckBox* runCMDChk_ = nullptr;
    QLabel* outFileLbl_ = nullptr;
    QPushButton* browseBtn_ = nullptr;
    QLineEdit* cmdTxt_ = nullptr;
    QCheckBox* procFileChk_ = nullptr;
    QPlainTextEdit* outTemplateTxt_ = nullptr;
};

}  // namespace tandrel
