#include "frame_fixture.hpp"
#include "frame/frame_names.hpp"
#include "support/named_child.hpp"

#include "frame/dialog_frm.hpp"
#include "frame/info_frm.hpp"
#include "model/helpers.hpp"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>

#include <functional>

using namespace corvane_test;

namespace {

// Whether a widget's rendering holds more than one colour.
bool rendersSomething(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    if (image.isNull()) {
        return false;
    }
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

TEST(Windows, ProgressDialogShowsItsTextAndItsCancelButtonAsksTheRunToStop)
{
    DialogFrm dialog;
    int cancels = 0;
    dialog.cancelled = [&cancels] { ++cancels; };
    dialog.showDialog("CorvaneV4 - Calculations in Progress", "Loading variables for calculations...");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "CorvaneV4 - Calculations in Progress");
    EXPECT_EQ(named<QLabel>(dialog, frame_names::kProgressText)->text(), "Loading variables for calculations...");
    EXPECT_EQ(named<QPushButton>(dialog, frame_names::kProgressCancel)->text(), "Cancel");
    EXPECT_TRUE(rendersSomething(dialog));

    dialog.setText("CALCULATING RESULTS........... Please wait. 4%");
    EXPECT_EQ(named<QLabel>(dialog, frame_names::kProgressText)->text(), "CALCULATING RESULTS........... Please wait. 4%");
    EXPECT_EQ(cancels, 0);
    named<QPushButton>(dialog, frame_names::kProgressCancel)->click();
    EXPECT_EQ(cancels, 1);
    dialog.unload();
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Windows, ProgressDialogTakesEscAndCloseAsCancelAndStaysCentredByTheTwipsRule)
{
    DialogFrm dialog;
    int cancels = 0;
    dialog.cancelled = [&cancels] { ++cancels; };
    dialog.showDialog("CorvaneV4 - Calculations in Progress", "Loading variables for calculations...");
    const QRect screen = dialog.screen()->geometry();
    const double perPixel = 1440.0 / dialog.logicalDpiX();
    const auto edge = [&](int screenPixels, int windowPixels) {
        return centredEdgePixels(qRound(screenPixels * perPixel), qRound(windowPixels * perPixel), perPixel);
    };
    EXPECT_EQ(dialog.frameGeometry().topLeft(),
              screen.topLeft() + QPoint(edge(screen.width(), dialog.frameGeometry().width()),
                                        edge(screen.height(), dialog.frameGeometry().height())));

    // Each way out asks the run to stop and leaves the dialog up: the run is still there to be stopped.
    const std::function<void()> ways[] = {
        [&] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dialog, &esc);
        },
        [&] { dialog.close(); },
    };
    for (const auto& way : ways) {
        cancels = 0;
        way();
        EXPECT_EQ(cancels, 1);
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST(Windows, InfoViewerShowsTheMessagesOfAnAutomaticRun)
{
    ProgramLayout layout;
    const QString path = layout.writeScenario("checked.qvr", [](AppState& a) {
        a.AUTOERROR = "ERROR: Root width must not be negative.\tERROR: Yield stress must be greater than 0.\t";
    });
    RecordingMessageSink sink;
    AppState app(sink);
    ASSERT_TRUE(ReadScenarioFile(app, path));

    InfoFrm info;
    info.setMessages(app.AUTOERROR);
    info.show();
    EXPECT_EQ(info.windowTitle(), "Info");
    EXPECT_EQ(named<QLabel>(info, frame_names::kInfoHeading)->text(), "Auto Run Error Messages");
    const QStringList lines = named<QPlainTextEdit>(info, frame_names::kInfoText)->toPlainText().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines,
              (QStringList{"ERROR: Root width must not be negative.", "ERROR: Yield stress must be greater than 0."}));
    EXPECT_TRUE(rendersSomething(info));

    named<QPushButton>(info, frame_names::kInfoCopy)->click();
    EXPECT_EQ(QApplication::clipboard()->text(), named<QPlainTextEdit>(info, frame_names::kInfoText)->toPlainText());
    named<QPushButton>(info, frame_names::kInfoClose)->click();
    EXPECT_FALSE(info.isVisible());
}

}  // namespace
