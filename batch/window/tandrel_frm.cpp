#include "window/tandrel_frm.hpp"

#include "core/file_search.hpp"
#include "core/text.hpp"
#include "window/tandrel_names.hpp"
#include "window/user_guide.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBrowser>
#include <QTreeView>

#include <algorithm>

namespace tandrel {
namespace {

// Places of the controls that follow the window's size, in twips, and the margins they keep.
constexpr int kList1Left = 3810;
constexpr int kRichTextLeft = 5760;
constexpr int kTemplateLeft = 120;
constexpr int kTemplateTop = 6480;
constexpr int kCommandLeft = 1440;
constexpr int kRightMargin = 300;
constexpr int kBottomMargin = 800;

// A push button whose caption wraps onto several lines when it is too wide for one.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        painter.drawItemText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, palette(),
                             isEnabled(), caption, QPalette::ButtonText);
    }
};

QString withSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The window manager's buttons and margins on a title bar, in pixels.
constexpr int kTitleBarButtonsPx = 160;

}  // namespace

void keepTitleWhole(QMessageBox& box)
{
    // A short message would give a box too narrow for its title beside the window's own buttons.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    const int titleWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(box.windowTitle());
    grid->addItem(new QSpacerItem(titleWidth + kTitleBarButtonsPx, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}


void MessageBoxSink::show(const QString& text, MessageIcon icon)
{
    QMessageBox box(icon == MessageIcon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QStringLiteral("Tandrel"), text, QMessageBox::Ok, parent_);
    keepTitleWhole(box);
    box.exec();
}

TandrelFrm::TandrelFrm(const QString& iniFileName, MessageSink& sink, QWidget* parent)
    : QWidget(parent), iniFileName_(iniFileName), sink_(sink), run_(*this, sink)
{
    setObjectName(names::kWindow);
    setWindowTitle(QStringLiteral("Tandrel - ") + kProgramVersion);
    buildControls();
    saveFileDialog = [this](const QString& proposed) {
        QString filter = QStringLiteral("TXT Files (*.TXT)");
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save File As"), proposed,
                                            QStringLiteral("TXT Files (*.TXT);;All Files (*.*)"), &filter);
    };
    const TandrelSettings design;
    setGeometry(toPixelsX(design.left), toPixelsY(design.top), toPixelsX(design.width), toPixelsY(design.height));
    setFolder(QDir::currentPath());
    PatternTxt_Change();
    INI_Read(iniFileName_);
}

TandrelFrm::~TandrelFrm() = default;

int TandrelFrm::toPixelsX(int twips) const
{
    return static_cast<int>(std::clamp(twips * logicalDpiX() / 1440.0 + 0.5, -1.0e6, 1.0e6));
}

int TandrelFrm::toPixelsY(int twips) const
{
    return static_cast<int>(std::clamp(twips * logicalDpiY() / 1440.0 + 0.5, -1.0e6, 1.0e6));
}

int TandrelFrm::toTwipsX(int pixels) const
{
    return pixels * 1440 / logicalDpiX();
}

int TandrelFrm::toTwipsY(int pixels) const
{
    return pixels * 1440 / logicalDpiY();
}

void TandrelFrm::place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(toPixelsX(left), toPixelsY(top), toPixelsX(width), toPixelsY(height));
}

void TandrelFrm::buildControls()
{
    const auto label = [this](const QString& name, const QString& text, int l, int t, int w, int h) {
        auto* widget = new QLabel(text, this);
        widget->setObjectName(name);
        place(widget, l, t, w, h);
        return widget;
    };
    const auto button = [this](QPushButton* widget, const QString& name, const QString& tip, int l, int t, int w,
                               int h) {
        widget->setObjectName(name);
        widget->setToolTip(tip);
        place(widget, l, t, w, h);
        return widget;
    };

    label(names::member(names::kLabel1, 0), QStringLiteral("Input Directory:"), 240, 90, 3015, 240);

    drive1_ = new QComboBox(this);
    drive1_->setObjectName(names::member(names::kDrive1, 0));
    place(drive1_, 225, 345, 5370, 315);
    fillVolumes();
    connect(drive1_, &QComboBox::activated, this, [this] { Drive1_Change(); });

    dirModel_ = new QFileSystemModel(this);
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    dir1_ = new QTreeView(this);
    dir1_->setObjectName(names::member(names::kDir1, 0));
    dir1_->setModel(dirModel_);
    dir1_->setHeaderHidden(true);
    for (int column = 1; column < dirModel_->columnCount(); ++column) {
        dir1_->hideColumn(column);
    }
    place(dir1_, 240, 765, 5325, 1440);
    connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1_Change(); });

    richTextBox1_ = new QTextBrowser(this);
    richTextBox1_->setObjectName(names::kRichTextBox1);
    richTextBox1_->setHtml(userGuideHtml());
    place(richTextBox1_, kRichTextLeft, 360, 3975, 1815);

    label(names::member(names::kLabel1, 3), QStringLiteral("Available Files:     Pattern:"), 240, 2325, 1935, 240);
    patternTxt_ = new QLineEdit(QStringLiteral("*.QVR"), this);
    patternTxt_->setObjectName(names::kPatternTxt);
    place(patternTxt_, 2160, 2310, 735, 285);
    connect(patternTxt_, &QLineEdit::textChanged, this, [this] { PatternTxt_Change(); });

    fileModel_ = new QFileSystemModel(this);
    fileModel_->setFilter(QDir::Files);
    fileModel_->setNameFilterDisables(false);
    file1_ = new QListView(this);
    file1_->setObjectName(names::kFile1);
    file1_->setModel(fileModel_);
    file1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    place(file1_, 240, 2580, 2595, 2040);
    connect(file1_, &QListView::doubleClicked, this, [this] { File1_DblClick(); });

    const std::array<std::pair<const char*, const char*>, 4> copy{{
        {">>", "Copy All Files"},
        {">", "Copy Highlighted File"},
        {"<", "Remove Highlighted File"},
        {"<<", "Remove All Files"},
    }};
    const std::array<int, 4> copyTop{2580, 3060, 4215, 3720};
    for (int i = 0; i < 4; ++i) {
        copyFilesBtn_[i] =
            button(new QPushButton(QLatin1String(copy[i].first), this), names::member(names::kCopyFilesBtn, i),
                   QLatin1String(copy[i].second), 3105, copyTop[i], 540, 390);
        connect(copyFilesBtn_[i], &QPushButton::clicked, this, [this, i] { CopyFilesBtn_Click(i); });
    }

    label(names::member(names::kLabel1, 2), QStringLiteral("Files to Be Processed:"), 3825, 2250, 1935, 240);
    fileCntLbl_ = label(names::kFileCntLbl, QStringLiteral("0"), 5760, 2280, 855, 255);
    list1_ = new QListWidget(this);
    list1_->setObjectName(names::kList1);
    place(list1_, kList1Left, 2520, 5805, 1620);
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    recurseCmd_ = button(new WrappingButton(QStringLiteral("Add Files, Recurseing Current Folder"), this),
                         names::kRecurseCmd, QString(), 3840, 4200, 1455, 645);
    connect(recurseCmd_, &QPushButton::clicked, this, &TandrelFrm::RecurseCmd_Click);

    statusLbl_ = label(names::kStatusLbl, QString(), 5760, 4200, 3615, 255);
    statusLbl_->hide();

    cancelBtn_ = button(new QPushButton(QStringLiteral("Cancel Run"), this), names::kCancelBtn, QString(), 5700, 4500,
                        1110, 405);
    cancelBtn_->setEnabled(false);
    connect(cancelBtn_, &QPushButton::clicked, this, &TandrelFrm::CancelBtn_Click);
    beginProcessingBtn_ = button(new QPushButton(QStringLiteral("Begin Processing"), this), names::kBeginProcessingBtn,
                                 QString(), 6975, 4500, 2430, 450);
    connect(beginProcessingBtn_, &QPushButton::clicked, this, &TandrelFrm::BeginProcessing_Btn_Click);

    runCMDChk_ = new QCheckBox(QStringLiteral("Run Command before processing file"), this);
    runCMDChk_->setObjectName(names::kRunCMDChk);
    runCMDChk_->setToolTip(QStringLiteral(
        "Check this to run the command before processing the file, uncheck to simply process the files."));
    place(runCMDChk_, 240, 4680, 3495, 375);

    QLabel* outputLabel = label(names::kLabel2, QStringLiteral("Output File:"), 0, 5160, 1215, 255);
    outputLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outFileLbl_ = label(names::kOutFileLbl, QStringLiteral("out.xls"), 1440, 5160, 6375, 255);
    outFileLbl_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    outFileLbl_->setToolTip(QStringLiteral("Must be an empty file or a Text file."));
    browseBtn_ =
        button(new QPushButton(QStringLiteral("Browse"), this), names::kBrowseBtn, QString(), 8160, 5160, 1335, 255);
    connect(browseBtn_, &QPushButton::clicked, this, &TandrelFrm::BrowseBtn_Click);

    QLabel* commandLabel = label(names::member(names::kLabel4, 0), QStringLiteral("Run Command:"), 0, 5640, 1215, 255);
    commandLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdTxt_ = new QLineEdit(QStringLiteral("commandline"), this);
    cmdTxt_->setObjectName(names::kCMDTxt);
    cmdTxt_->setToolTip(QStringLiteral("Input the command line using %1 for the filename."));
    place(cmdTxt_, kCommandLeft, 5520, 8175, 375);

    procFileChk_ = new QCheckBox(QStringLiteral("Process the Files using the format below"), this);
    procFileChk_->setObjectName(names::kProcFileChk);
    place(procFileChk_, 3240, 6000, 3495, 375);

    label(names::member(names::kLabel4, 1), QStringLiteral("Search/Output Format::"), 120, 6240, 2175, 255);
    outTemplateTxt_ = new QPlainTextEdit(this);
    outTemplateTxt_->setObjectName(names::kOutTemplateTxt);
    outTemplateTxt_->setLineWrapMode(QPlainTextEdit::NoWrap);
    place(outTemplateTxt_, kTemplateLeft, kTemplateTop, 9555, 3135);
    connect(outTemplateTxt_, &QPlainTextEdit::textChanged, this, [this] { templateEdited_ = true; });

    fitCaptions();
    connect(fileModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (loaded == folder_) {
            file1_->setRootIndex(fileModel_->index(folder_));
        }
    });
    // The folder tree fills in the background: show the current folder once its branch has loaded.
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (folder_.startsWith(loaded)) {
            const QSignalBlocker blocker(dir1_->selectionModel());
            const QModelIndex current = dirModel_->index(folder_);
            dir1_->setCurrentIndex(current);
            dir1_->scrollTo(current);
        }
    });
}

void TandrelFrm::fitCaptions()
{
    // The places were drawn for an 8-point caption font: take the largest size up to that at which every
    // fixed caption fits its place, and widen whatever still does not.
    QList<QWidget*> captions;
    for (QLabel* label : findChildren<QLabel*>()) {
        if (label != outFileLbl_ && label != statusLbl_ && label != fileCntLbl_) {
            captions.append(label);
        }
    }
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        captions.append(box);
    }
    const auto allFit = [&] {
        return std::all_of(captions.begin(), captions.end(),
                           [](const QWidget* w) { return w->sizeHint().width() <= w->width(); });
    };
    QFont caption = font();
    for (const double points : {8.0, 7.5, 7.0}) {
        caption.setPointSizeF(points);
        setFont(caption);
        if (allFit()) {
            return;
        }
    }
    for (QWidget* widget : captions) {
        widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
    }
}

void TandrelFrm::fillVolumes()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            roots.append(volume.rootPath());
        }
    }
    roots.sort();
    roots.removeDuplicates();
    drive1_->addItems(roots);
}

void TandrelFrm::showInSavedState()
{
    if (savedWindowState_ == 1) {
        showMinimized();
    } else if (savedWindowState_ == 2) {
        showMaximized();
    } else {
        show();
    }
}

bool TandrelFrm::setFolder(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir()) {
        return false;
    }
    const QString folder = QDir::cleanPath(info.absoluteFilePath());
    const QString volume = QStorageInfo(folder).rootPath();
    if (!volume.isEmpty()) {
        if (drive1_->findText(volume) < 0) {
            drive1_->addItem(volume);
        }
        drive1_->setCurrentIndex(drive1_->findText(volume));
    }
    settingFolder_ = true;
    const QString root = volume.isEmpty() ? QStringLiteral("/") : volume;
    dir1_->setRootIndex(dirModel_->setRootPath(root));
    const QModelIndex current = dirModel_->index(folder);
    dir1_->setCurrentIndex(current);
    dir1_->scrollTo(current);
    settingFolder_ = false;

    folder_ = folder;
    file1_->setRootIndex(fileModel_->setRootPath(folder));
    return true;
}

void TandrelFrm::Drive1_Change()
{
    setFolder(drive1_->currentText());
}

void TandrelFrm::Dir1_Change()
{
    if (!settingFolder_) {
        setFolder(dirModel_->filePath(dir1_->currentIndex()));
    }
}

void TandrelFrm::PatternTxt_Change()
{
    QStringList patterns;
    for (const QString& pattern : patternTxt_->text().split(u';', Qt::SkipEmptyParts)) {
        if (!pattern.trimmed().isEmpty()) {
            patterns.append(pattern.trimmed());
        }
    }
    fileModel_->setNameFilters(patterns);
}

QStringList TandrelFrm::listEntries() const
{
    QStringList entries;
    for (int i = 0; i < list1_->count(); ++i) {
        entries.append(list1_->item(i)->text());
    }
    return entries;
}

void TandrelFrm::updateFileCount()
{
    fileCntLbl_->setText(QString::number(list1_->count()));
}

void TandrelFrm::CopyFilesBtn_Click(int index)
{
    const QString prefix = withSeparator(folder_);
    const QModelIndex root = file1_->rootIndex();
    switch (index) {
    case 0:
        for (int row = 0; row < fileModel_->rowCount(root); ++row) {
            list1_->addItem(prefix + fileModel_->fileName(fileModel_->index(row, 0, root)));
        }
        break;
    case 1:
        if (const QModelIndexList chosen = file1_->selectionModel()->selectedIndexes(); !chosen.isEmpty()) {
            list1_->addItem(prefix + fileModel_->fileName(chosen.first()));
        }
        break;
    case 2:
        if (const QList<QListWidgetItem*> chosen = list1_->selectedItems(); !chosen.isEmpty()) {
            delete list1_->takeItem(list1_->row(chosen.first()));
        }
        break;
    case 3:
        list1_->clear();
        break;
    default:
        break;
    }
    updateFileCount();
}

void TandrelFrm::File1_DblClick()
{
    CopyFilesBtn_Click(1);
}

void TandrelFrm::List1_DblClick()
{
    CopyFilesBtn_Click(2);
}

void TandrelFrm::RecurseCmd_Click()
{
    run_.clearCancel();
    recurseCmd_->setEnabled(false);
    searching_ = true;
    QStringList found;
    GetFileList(folder_, found, {patternTxt_->text()}, [this] {
        QCoreApplication::processEvents();
        return run_.cancelRequested();
    });
    searching_ = false;
    if (run_.cancelRequested()) {
        sink_.show(QStringLiteral("User canceled, no files added.  RCMD345"));
    } else {
        for (const QString& path : found) {
            if (!path.isEmpty()) {
                list1_->addItem(path);
            }
        }
    }
    updateFileCount();
    recurseCmd_->setEnabled(true);
}

void TandrelFrm::BrowseBtn_Click()
{
    const QString chosen = saveFileDialog ? saveFileDialog(outFileLbl_->text()) : QString();
    if (!chosen.isEmpty()) {
        outFileLbl_->setText(chosen);
    }
}

void TandrelFrm::BeginProcessing_Btn_Click()
{
    if (processing_) {
        return;
    }
    processing_ = true;
    INI_Save(iniFileName_);
    RunReport report;
    if (!closeRequested_) {
        cancelBtn_->setEnabled(true);
        report = run_.run(listEntries(), outFileLbl_->text());
        cancelBtn_->setEnabled(false);
    }
    showStatus(QString());
    processing_ = false;
    if (closeRequested_) {
        close();
        return;
    }
    sink_.show(report.text());
}

void TandrelFrm::CancelBtn_Click()
{
    if (run_.isRunning()) {
        run_.requestCancel();
        sink_.show(QStringLiteral("Please wait for program to cancel... (click OK now)"));
    } else {
        sink_.show(QStringLiteral("Nothing running to cancel..."));
    }
}

void TandrelFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    const int width = toTwipsX(outer.width());
    const int height = toTwipsY(outer.height());
    const std::array<std::pair<QWidget*, int>, 4> followers{{
        {list1_, kList1Left},
        {richTextBox1_, kRichTextLeft},
        {outTemplateTxt_, kTemplateLeft},
        {cmdTxt_, kCommandLeft},
    }};
    for (const auto& [widget, left] : followers) {
        if (const int w = width - left - kRightMargin; w > 0) {
            widget->resize(toPixelsX(w), widget->height());
        }
    }
    if (const int h = height - kTemplateTop - kBottomMargin; h > 0) {
        outTemplateTxt_->resize(outTemplateTxt_->width(), toPixelsY(h));
    }
}

void TandrelFrm::closeEvent(QCloseEvent* event)
{
    if (processing_) {
        // The run stops at its next cancel point and closes the window then.
        closeRequested_ = true;
        run_.requestCancel();
        event->ignore();
        return;
    }
    if (searching_) {
        run_.requestCancel();
    }
    INI_Save(iniFileName_);
    event->accept();
}

void TandrelFrm::INI_Read(const QString& fn)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    TandrelSettings values = settings();
    SettingsRead outcome;
    const bool read = tandrel::INI_Read(fn, values, sink_, &outcome);
    // A settings file that exists but cannot be read, or holds lines the window does not take (unknown
    // keys, notes), is never written over: what it did not take would be lost.
    settingsWritable_ = outcome.mayWriteBack();
    if (read) {
        applySettings(values);
    }
    QApplication::restoreOverrideCursor();
}

void TandrelFrm::INI_Save(const QString& fn)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    if (fn != iniFileName_ || settingsWritable_) {
        tandrel::INI_Save(fn, settings(), sink_);
    }
    QApplication::restoreOverrideCursor();
}

TandrelSettings TandrelFrm::settings() const
{
    TandrelSettings values;
    QRect normal = geometry();
    if ((isMaximized() || isMinimized()) && normalGeometry().isValid()) {
        normal = normalGeometry();
    }
    values.left = toTwipsX(normal.x());
    values.top = toTwipsY(normal.y());
    values.width = toTwipsX(normal.width());
    values.height = toTwipsY(normal.height());
    values.windowState = !isVisible() ? savedWindowState_ : isMinimized() ? 1 : isMaximized() ? 2 : 0;
    values.inDrive = drive1_->currentText();
    values.inDir = folder_;
    values.cmdTxt = cmdTxt_->text();
    values.runCmdChk = runCMDChk_->isChecked() ? 1 : 0;
    values.procFileChk = procFileChk_->isChecked() ? 1 : 0;
    values.outFile = outFileLbl_->text();
    values.templateText = templateText();
    values.list = listEntries();
    return values;
}

void TandrelFrm::applySettings(const TandrelSettings& values)
{
    setGeometry(toPixelsX(values.left), toPixelsY(values.top), std::max(toPixelsX(values.width), 1),
                std::max(toPixelsY(values.height), 1));
    savedWindowState_ = values.windowState >= 0 && values.windowState <= 2 ? values.windowState : 0;
    // The folder holds its volume; the volume alone moves the folder lists to its root.
    if (!setFolder(values.inDir) && drive1_->findText(values.inDrive) >= 0) {
        drive1_->setCurrentIndex(drive1_->findText(values.inDrive));
        Drive1_Change();
    }
    cmdTxt_->setText(values.cmdTxt);
    runCMDChk_->setChecked(values.runCmdChk != 0);
    procFileChk_->setChecked(values.procFileChk != 0);
    outFileLbl_->setText(values.outFile);
    setTemplate(values.templateText);
    list1_->clear();
    list1_->addItems(values.list);
    updateFileCount();
}

void TandrelFrm::setTemplate(const QString& text)
{
    QString shown = text;
    shown.replace(kCrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
    const QSignalBlocker blocker(outTemplateTxt_);
    outTemplateTxt_->setPlainText(shown);
    templateRaw_ = text;
    templateEdited_ = false;
}

bool TandrelFrm::runCommandChecked() const
{
    return runCMDChk_->isChecked();
}

bool TandrelFrm::processFileChecked() const
{
    return procFileChk_->isChecked();
}

QString TandrelFrm::commandLine() const
{
    return cmdTxt_->text();
}

QString TandrelFrm::templateText() const
{
    if (!templateEdited_) {
        return templateRaw_;
    }
    return outTemplateTxt_->toPlainText().replace(u'\n', kCrLf);
}

void TandrelFrm::selectEntry(int index, const QString& path)
{
    if (index < list1_->count() && list1_->item(index)->text() == path) {
        list1_->setCurrentRow(index);
    } else {
        list1_->clearSelection();
    }
}

void TandrelFrm::showStatus(const QString& text)
{
    statusLbl_->setText(text);
    statusLbl_->setVisible(!text.isEmpty());
}

void TandrelFrm::pumpEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace tandrel
