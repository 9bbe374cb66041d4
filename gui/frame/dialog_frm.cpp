#include "frame/dialog_frm.hpp"

#include "frame/frame_names.hpp"

#include "frame/topmost.hpp"
#include "frame/twips.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace corvane {
namespace {

constexpr qint64 kMapWaitMs = 1000;

}  // namespace

DialogFrm::DialogFrm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      Label1(new QLabel(this)), CancelButton(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("DialogFrm"));
    Label1->setObjectName(QString(frame_names::kProgressText));
    CancelButton->setObjectName(QString(frame_names::kProgressCancel));
    setFixedSize(twipsToPixels(*this, 6030), twipsToPixels(*this, 1710));
    Label1->setGeometry(twipsToPixels(*this, 240), twipsToPixels(*this, 120), twipsToPixels(*this, 5535),
                        twipsToPixels(*this, 735));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CancelButton->setGeometry(twipsToPixels(*this, 2400), twipsToPixels(*this, 1005), twipsToPixels(*this, 1215),
                              twipsToPixels(*this, 375));
    connect(CancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        setWindowFlags(Qt::Dialog);  // no screen to stay on top of, no task bar to keep out of
    }
}

void DialogFrm::showDialog(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    Label1->setText(text);
    show();  // shown first: centred by its outer size, frame included
    setWindowTopmost(*this, windowFlags().testFlag(Qt::WindowStaysOnTopHint), true);
    // The window system maps the window a moment later; the calculation that follows keeps the event
    // loop busy, so wait for the window to come up (briefly) and draw it now, never leaving a frame
    // around the pixels behind it.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kMapWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DialogFrm::setText(const QString& text)
{
    Label1->setText(text);
    if (isVisible()) {
        Label1->repaint();
    }
}

void DialogFrm::unload() { hide(); }

void DialogFrm::reshow()
{
    if (!isVisible()) {
        showDialog(windowTitle(), Label1->text());
    }
}

void DialogFrm::cancel()
{
    if (cancelled) {
        cancelled();
    }
}

void DialogFrm::reject() { cancel(); }

void DialogFrm::closeEvent(QCloseEvent* event)
{
    cancel();
    event->ignore();
}

}  // namespace corvane
