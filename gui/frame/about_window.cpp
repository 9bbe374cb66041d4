#include "frame/about_window.hpp"

#include "frame/frame_names.hpp"

#include "calc/corvane_library.hpp"
#include "frame/program_frame.hpp"
#include "frame/rtf_text.hpp"
#include "frame/topmost.hpp"
#include "frame/twips.hpp"
#include "model/app_state.hpp"
#include "model/helpers.hpp"
#include "model/scenario_file.hpp"
#include "text/text_file.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

#ifndef CORVANE_BUILD_DATE
#define CORVANE_BUILD_DATE "01-Jan-2000"
#endif
#ifndef CORVANE_RELEASE_NOTE
#define CORVANE_RELEASE_NOTE ""
#endif

namespace corvane {
namespace {

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width, int height)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twipsToPixels(*parent, left), twipsToPixelsY(*parent, top), twipsToPixels(*parent, width),
                       twipsToPixelsY(*parent, height));
    return label;
}

}  // namespace

QString internalVersionText()
{
    return programVersionText() + QLatin1Char(' ') + QStringLiteral(CORVANE_BUILD_DATE) + QLatin1Char(' ') +
           QStringLiteral(CORVANE_RELEASE_NOTE);
}

QString storedDisclaimer()
{
    QFile file(QStringLiteral(":/about/DISCL.RTF"));
    return file.open(QIODevice::ReadOnly) ? rtfToHtml(file.readAll()) : QString();
}

About::About(AppState& app, CorvaneLibrary& library, bool noAbout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app), library_(library),
      noAbout_(noAbout)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Corvane"));
    setFixedSize(twipsToPixels(*this, 7470), twipsToPixelsY(*this, 6150));

    ProductLbl = makeLabel(this, QStringLiteral("ProductLbl"), QStringLiteral("Corvane"), 240, 120, 3000, 600);
    QFont product = ProductLbl->font();
    product.setPointSize(24);
    product.setBold(true);
    ProductLbl->setFont(product);
    BadgeLbl = makeLabel(this, QStringLiteral("BadgeLbl"), QStringLiteral("V4"), 3360, 180, 720, 480);
    QFont badge = ProductLbl->font();
    badge.setPointSize(16);
    BadgeLbl->setFont(badge);
    BadgeLbl->setAlignment(Qt::AlignCenter);
    BadgeLbl->setAutoFillBackground(true);
    QPalette badgePalette = BadgeLbl->palette();
    badgePalette.setColor(QPalette::Window, QColor(0, 51, 102));
    badgePalette.setColor(QPalette::WindowText, Qt::white);
    BadgeLbl->setPalette(badgePalette);
    TaglineLbl = makeLabel(this, QStringLiteral("TaglineLbl"),
                           QStringLiteral("Crack growth and fracture assessment of subsea pipeline girth welds"), 240,
                           780, 6990, 255);

    version = makeLabel(this, QString(frame_names::kAboutVersion), QString(), 240, 1110, 6990, 225);
    DLLVersion_lbl = makeLabel(this, QString(frame_names::kAboutLibraryVersion), QString(), 240, 1365, 6990, 225);
    DBVersionLBL = makeLabel(this, QString(frame_names::kAboutDatabaseVersion), QString(), 240, 1620, 6990, 225);
    for (QLabel* clickable : {version, DLLVersion_lbl}) {
        clickable->setCursor(Qt::PointingHandCursor);
        clickable->installEventFilter(this);
    }

    Disclaim_TXT = new QTextBrowser(this);
    Disclaim_TXT->setObjectName(QString(frame_names::kAboutDisclaimer));
    Disclaim_TXT->setGeometry(twipsToPixels(*this, 240), twipsToPixelsY(*this, 1920), twipsToPixels(*this, 6990),
                              twipsToPixelsY(*this, 2280));
    Disclaim_TXT->setHtml(storedDisclaimer());

    LicenceLbl = makeLabel(this, QStringLiteral("LicenceLbl"),
                           QStringLiteral("This copy is licensed for use on the terms under which it was supplied. "
                                          "It is provided without warranty of any kind."),
                           240, 4260, 6990, 450);
    LicenceLbl->setWordWrap(true);
    QFont small = LicenceLbl->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    LicenceLbl->setFont(small);

    Check1 = new QCheckBox(QStringLiteral("Do not wait at startup"), this);
    Check1->setObjectName(QString(frame_names::kAboutShowAgain));
    Check1->setGeometry(twipsToPixels(*this, 240), twipsToPixelsY(*this, 4740), twipsToPixels(*this, 3000),
                        twipsToPixelsY(*this, 255));
    connect(Check1, &QCheckBox::clicked, this, &About::Check1_Click);

    Frame1 = new QGroupBox(QStringLiteral("I understand disclaimer and agree to copyright"), this);
    Frame1->setObjectName(QString(frame_names::kAboutFrame));
    Frame1->setGeometry(twipsToPixels(*this, 240), twipsToPixelsY(*this, 5040), twipsToPixels(*this, 6990),
                        twipsToPixelsY(*this, 960));
    const std::array<QString, 2> captions = {QStringLiteral("I &Agree"), QStringLiteral("&Quit")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(captions[std::size_t(i)], Frame1);
        button->setObjectName(frame_names::member(frame_names::kAboutClose, i));
        button->setAutoDefault(false);
        button->setGeometry(twipsToPixels(*this, 1200 + i * 3000), twipsToPixelsY(*this, 360),
                            twipsToPixels(*this, 1500), twipsToPixelsY(*this, 420));
        button->setVisible(false);
        connect(button, &QPushButton::clicked, this, [this, i] { Close_BTN_Click(i); });
        Close_BTN[std::size_t(i)] = button;
    }
    PleaseWait = makeLabel(Frame1, QString(frame_names::kAboutPleaseWait), QStringLiteral("Loading, Please wait...."), 1200,
                           420, 4500, 300);
    PleaseWait->setAlignment(Qt::AlignCenter);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QString(frame_names::kAboutTimer1));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &About::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QString(frame_names::kAboutTimer2));
    Timer2->setInterval(700);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &About::Timer2_Timer);
}

void About::Form_Load(const QString& programDir)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    app_.processEvents();
    QString folder = programDir;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    // The library's working files go to the per-user folder, never into the program folder.
    QDir::setCurrent(userWorkFolder());
    setTopmost(true, true);
    app_.PGMVERSION = programVersionText();
    try {
        DLLVersion_lbl->setText(QStringLiteral("DLL Version: ") + library_.CorvaneVersionV4());
    } catch (const LibraryFailure& failure) {
        // Start-up goes on without the library: the label carries the loader's message.
        DLLVersion_lbl->setText(QStringLiteral("DLL Version: ") + QString::fromLocal8Bit(failure.what()));
    }
    DBVersionLBL->setText(app_.DBVersionText);
    const QString buildDate = internalVersionText().section(QLatin1Char(' '), 1, 1);

    startUp_ = !app_.MainFormReady;
    if (startUp_) {
        Check1->setEnabled(false);
        app_.ProgramDir = folder;
        if (!noAbout_) {
            show();
            version->setText(app_.PGMVERSION + QLatin1Char(' ') + buildDate);
            Timer1->start();
        } else {
            if (showMainWindow) {
                showMainWindow();
            }
            unloadWindow();
        }
    } else {
        version->setText(app_.PGMVERSION + QLatin1Char(' ') + buildDate);
        Check1->setChecked(app_.StartupWait != 0);
        Check1->setEnabled(true);
        const QString path = trimBlanks(app_.ProgramDir) + QStringLiteral("DISCL.RTF");
        QFile file(path);
        if (PathExists(path, 0) && file.open(QIODevice::ReadOnly)) {
            Disclaim_TXT->setHtml(rtfToHtml(file.readAll()));
        } else {
            app_.messages().show(QStringLiteral("Unable to find file ") + path +
                                     QStringLiteral(".  Contact Support Personnel and give them this message."),
                                 QString(), MessageIcon::Critical);
        }
        Timer1->start();
    }
    QApplication::restoreOverrideCursor();
}

void About::Timer1_Timer()
{
    Timer1->stop();
    if (startUp_) {
        app_.processEvents();
        if (Check1->isChecked()) {
            Timer2->start();
        }
        if (showMainWindow) {
            showMainWindow();
        }
        app_.processEvents();
    }
    revealButtons();
}

void About::revealButtons()
{
    for (QPushButton* button : Close_BTN) {
        button->setVisible(true);
    }
    PleaseWait->setVisible(false);
    // The buttons answer the keyboard at once: the window in front takes the focus, on "I Agree".
    if (isVisible()) {
        raise();
        activateWindow();
        Close_BTN[0]->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void About::Timer2_Timer()
{
    Timer2->stop();
    if (app_.MainFormReady) {
        unloadWindow();
    } else {
        Timer2->setInterval(1000);
        Timer2->start();
    }
}

void About::Check1_Click() { app_.StartupWait = Check1->isChecked() ? 1 : 0; }

void About::Close_BTN_Click(int index)
{
    if (index == 0) {
        Timer2->stop();
        unloadWindow();
        return;
    }
    unloadWindow();
    if (startUp_) {
        // The splash's Quit ends the program at once: nothing has been entered yet.
        if (quitAtOnce) {
            quitAtOnce();
        }
    } else if (exitProgram) {
        // Help > About's Quit goes through Exit, so that changed data and unsaved results are offered
        // for saving first.
        exitProgram();
    }
}

void About::version_Click() { app_.messages().show(internalVersionText()); }

void About::DLLVersion_lbl_Click() { app_.messages().show(DLLVersion_lbl->text()); }

void About::startupWaitRead(std::int16_t value)
{
    Check1->setChecked(value != 0);
    Check1->setEnabled(true);
    if (value != 0) {
        Timer2->start();
    }
}

void About::setTopmost(bool topmost, bool centre) { setWindowTopmost(*this, topmost, centre); }

void About::unloadWindow()
{
    Timer1->stop();
    if (!startUp_) {
        Timer2->stop();
    }
    if (isModal() && isVisible()) {
        done(QDialog::Accepted);
    }
    hide();
}

void About::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (app_.EventBusy.active()) {
        return;
    }
    ModeGuard busy(app_.EventBusy);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + twipsToPixelsY(*this, 228));
    }
}

void About::reject()
{
    // Without a control box the window closes only by its own buttons.
}

bool About::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == version) {
            version_Click();
            return true;
        }
        if (watched == DLLVersion_lbl) {
            DLLVersion_lbl_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void About::setDatabaseVersionText(const QString& text) { DBVersionLBL->setText(text); }

}  // namespace corvane
