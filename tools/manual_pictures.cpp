// Pictures of the program for the manuals, taken offscreen from the built program on a bundled example:
// the main window with each input screen, the results after Calculate, the analysis details, the FAD
// window, and a value changed on the Loading screen before and after it is calculated again. Built and
// run at build time, so that a picture shows the screens as they are.
//
//   manual_pictures PROGRAM_DIR EXAMPLE.qvr OUTPUT_DIR
//
// PROGRAM_DIR is the built program folder (the library, help and default.qvr; Data/ beside it). A step
// that does not reach its window fails the run: a manual does not show a window that did not open.
#include "calc/corvane_library.hpp"
#include "frame/command_line.hpp"
#include "frame/corvane_frm.hpp"
#include "frame/frame_names.hpp"
#include "model/message_sink.hpp"
#include "frame/interactive_program.hpp"
#include "model/app_state.hpp"
#include "results/fad_window.hpp"
#include "results/results_window.hpp"
#include "results/results_windows.hpp"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace corvane;

namespace {

QString outputDir;
bool failed = false;

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

// The program's text is about 9 pt at 96 pixels per inch, and a picture is printed at most as wide as the
// text column (634 pixels): a picture at most this wide prints its text at 8 pt or more. A window is
// pictured whole when it is laid out at this width, else the part of it that the chapter speaks of.
constexpr int kWidest = 712;

void saveImage(const QImage& picture, const char* name);

// A part narrower than a picture may be widened by white margins either side, so that it prints at the
// scale of the others (its text still at 8 pt) and takes less of the page's height.
void save(QWidget& widget, const char* name, QRect part = QRect(), bool margins = false)
{
    settle();
    QImage picture = widget.grab().toImage();
    if (!part.isNull()) {
        picture = picture.copy(part.intersected(picture.rect()));
    }
    if (margins && picture.width() < kWidest) {
        QImage wide(kWidest, picture.height(), QImage::Format_RGB32);
        wide.fill(Qt::white);
        QPainter(&wide).drawImage((kWidest - picture.width()) / 2, 0, picture);
        picture = wide;
    }
    saveImage(picture, name);
}

// Two parts of a window, one under the other with a thin rule between them, as one picture: for a window
// whose parts the chapter speaks of lie farther apart than a picture is wide.
QImage stacked(const QImage& upper, const QImage& lower, QPoint lowerAt, const QColor& background)
{
    constexpr int kGap = 9;
    QImage both(std::max(upper.width(), lowerAt.x() + lower.width()), upper.height() + kGap + lower.height(),
                QImage::Format_RGB32);
    both.fill(background);
    QPainter painter(&both);
    painter.drawImage(0, 0, upper);
    painter.setPen(QPen(QColor(0x99, 0x99, 0x99), 1, Qt::DashLine));
    painter.drawLine(0, upper.height() + kGap / 2, both.width(), upper.height() + kGap / 2);
    painter.drawImage(lowerAt.x(), upper.height() + kGap + lowerAt.y(), lower);
    return both;
}

void saveImage(const QImage& picture, const char* name)
{
    const QString path = outputDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    if (picture.width() > kWidest) {
        std::fprintf(stderr, "manual_pictures: %s is %d pixels wide: its text would print too small\n", name,
                     picture.width());
        failed = true;
    }
    if (!picture.save(path)) {
        std::fprintf(stderr, "manual_pictures: cannot write %s\n", qPrintable(path));
        failed = true;
    }
}

void fail(const char* step)
{
    std::fprintf(stderr, "manual_pictures: %s\n", step);
    failed = true;
}

// The menu, the navigation bar and the status line of the main window (below them it is empty). The
// status line is longer than a picture is wide: it is cut after the last of its items that fits, and the
// rest, with the notice at its right, stands under it.
void saveTopOfWindow(Corvane_Frm& w)
{
    constexpr int kTop = 68;
    settle();
    const QImage whole = w.grab().toImage();
    const QLabel* status = w.statusLine();
    const QRect line(status->mapTo(&w, QPoint(0, 0)), status->size());
    const int textLeft = line.left() + status->contentsRect().left();
    const QString text = status->text();
    const QFontMetrics metrics(status->font());
    qsizetype cut = 0;
    for (const QString& separator : {QStringLiteral(" - "), QStringLiteral(", ")}) {
        for (qsizetype i = text.indexOf(separator); i >= 0; i = text.indexOf(separator, i + 1)) {
            const qsizetype end = i + separator.size();
            if (textLeft + metrics.horizontalAdvance(text.left(end)) <= kWidest) {
                cut = std::max(cut, end);
            }
        }
    }
    const QColor background = w.palette().color(QPalette::Window);
    QImage upper = whole.copy(0, 0, kWidest, kTop);
    const int cutAt = textLeft + metrics.horizontalAdvance(text.left(cut));
    QPainter(&upper).fillRect(QRect(cutAt, line.top(), kWidest - cutAt, line.height()), background);
    QRect rest(cutAt, line.top(), metrics.horizontalAdvance(text.mid(cut)) + 4, line.height());
    const QLabel* notice = w.recalcLabel();
    if (notice->isVisible()) {
        rest |= QRect(notice->mapTo(&w, QPoint(0, 0)), notice->size());
    }
    rest.setRight(rest.right() + 4);
    if (cut == 0 || textLeft + rest.width() > kWidest) {
        fail("the status line does not go into two parts of a picture");
    }
    saveImage(stacked(upper, whole.copy(rest), QPoint(textLeft, 0), background), "first_opened");
}

// Calculate from the menu; the results window it opens, or nothing (the step failed) when none opened.
ResultsWindow* calculate(Corvane_Frm& w, InteractiveProgram& program)
{
    w.command(QString(frame_names::kCalculate))->trigger();
    settle();
    ResultsWindow* results = program.results().resultsWindow();
    if (!results) {
        fail("Calculate did not open the results");
    }
    return results;
}

// The final height and length of every case, as the results table gives them.
QStringList finalSizes(const AppState& app)
{
    const GridTable& table = app.grids[GridId::RESULTSCONSTANT];
    QStringList sizes;
    for (int row = 3; row < 3 + app.OutputRecordCount; ++row) {
        sizes << table.text(row, 4) << table.text(row, 5);
    }
    return sizes;
}

// Types the number of service periods into its box on the Loading screen and leaves the box with Tab, as
// an engineer does: the box is checked when it loses the focus. False when the box was not found.
bool typeServicePeriods(Corvane_Frm& w, const QString& periods)
{
    w.navButton(4)->click();
    settle();
    QMdiSubWindow* loading = w.mdiArea()->activeSubWindow();
    QLineEdit* box = nullptr;
    for (auto* edit : loading ? loading->widget()->findChildren<QLineEdit*>() : QList<QLineEdit*>()) {
        if (edit->property("Tag").toString() == QStringLiteral("-7")) {
            box = edit;
        }
    }
    if (!box) {
        fail("the Loading screen has no box of service periods");
        return false;
    }
    loading->showMaximized();
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    box->insert(periods);
    box->nextInFocusChain()->setFocus(Qt::TabFocusReason);
    settle();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: manual_pictures PROGRAM_DIR EXAMPLE.qvr OUTPUT_DIR\n");
        return 2;
    }
    const QString programDir = QDir(args[1]).absolutePath() + QLatin1Char('/');
    const QString example = QFileInfo(args[2]).absoluteFilePath();
    outputDir = args[3];
    QDir().mkpath(outputDir);

    // A settings file of its own that lists the example as the last file opened.
    QTemporaryDir settings;
    const QString ini = settings.path() + QStringLiteral("/Corvane.ini");
    {
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly)) {
            return 1;
        }
        file.write(("CORVANE_FRM.WINDOWSTATE = 0\r\nLASTFILES = &1 " + example + "\r\n").toLocal8Bit());
    }

    LoggingMessageSink sink;
    AppState app(sink);
    app.eventPump = [] { QCoreApplication::processEvents(); };
    app.inputHoldingEventPump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    SharedCorvaneLibrary library({programDir});
    InteractiveProgram program(app, CommandLine(ini + QStringLiteral(" NOABOUT")), library, programDir);
    // The details name the scenario file and the day of the calculation: the picture shows the example
    // where an installed program keeps it, and no day (the manual is not dated by its build).
    const QString shownExample = QStringLiteral("/opt/corvane/bin/examples/option5_final_size.qvr");
    program.setShowModal([&](QDialog& dialog) {
        dialog.resize(kWidest, 560);
        for (auto* text : dialog.findChildren<QPlainTextEdit*>()) {
            QString shown = text->toPlainText();
            shown.replace(example, shownExample);
            shown.replace(QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")), QString());
            text->setPlainText(shown);
        }
        dialog.show();
        settle();
        // The window is wider than a picture: the top of its list, and under it the foot of the window with
        // its buttons, the empty space between its buttons narrowed by what the window is too wide.
        const QImage whole = dialog.grab().toImage();
        int buttonsTop = whole.height();
        std::vector<QRect> buttons;
        for (const auto* button : dialog.findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                buttons.emplace_back(button->mapTo(&dialog, QPoint(0, 0)), button->size());
                buttonsTop = std::min(buttonsTop, buttons.back().top());
            }
        }
        if (buttons.empty()) {
            fail("the analysis details show no button");
        }
        std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        const int footTop = buttonsTop - 8;
        const int excess = whole.width() - kWidest;
        QImage foot = whole.copy(whole.width() - kWidest, footTop, kWidest, whole.height() - footTop);
        for (std::size_t i = 0; excess > 0 && i + 1 < buttons.size(); ++i) {
            const int gapLeft = buttons[i].right() + 8;
            if (buttons[i + 1].left() - 8 - gapLeft >= excess) {
                foot = whole.copy(0, footTop, kWidest, foot.height());
                QPainter(&foot).drawImage(gapLeft, 0, whole.copy(gapLeft + excess, footTop, kWidest - gapLeft, foot.height()));
                break;
            }
        }
        saveImage(stacked(whole.copy(0, 0, kWidest, 470), foot, QPoint(0, 0), dialog.palette().color(QPalette::Window)),
                  "first_details");
        dialog.close();
    });
    program.start();
    if (program.failed()) {
        fail("the program did not start");
        return 1;
    }
    Corvane_Frm& w = program.mainWindow();
    w.showNormal();
    w.resize(1280, 860);
    settle();

    program.commands().File_Mnu_Click();
    program.commands().LastFiles_Click(0);
    settle();
    if (app.ScenarioPath.isEmpty()) {
        fail("the example was not opened");
        return 1;
    }
    saveTopOfWindow(w);

    // Each screen from the top of its inputs, as wide as the text allows: the part the chapter describes.
    struct Screen {
        int button;
        const char* name;
        QRect part;
    };
    const Screen screens[] = {{0, "first_options", QRect(0, 66, kWidest, 426)},
                              {2, "first_geometry", QRect(0, 66, 682, 766)},
                              {3, "first_material", QRect(12, 66, 700, 470)},
                              {4, "first_loading", QRect(0, 66, kWidest, 560)}};
    for (const auto& [button, name, part] : screens) {
        w.navButton(button)->click();
        if (w.mdiArea()->activeSubWindow()) {
            w.mdiArea()->activeSubWindow()->showMaximized();
        }
        save(w, name, part, true);
    }

    // Calculate with the screens open, as an engineer does: the run closes the options screen, checks the
    // Geometry, Loading and Material screens and closes each once its inputs pass, so that the results
    // come up alone.
    ResultsWindow* results = calculate(w, program);
    if (!results) {
        return 1;
    }
    const QStringList firstResults = finalSizes(app);
    // The results window laid out at the width of a picture, its table scrolled to the final sizes and
    // the end of each case; from its top, or from below the main window's status line (shown in the
    // first picture).
    auto saveNarrow = [&](const char* name, int top = 0) {
        w.resize(kWidest, 860);
        settle();
        // The results table from the column before the final height (a long text at the end of a case
        // would otherwise take the whole width); another table to its end.
        for (auto* table : w.findChildren<QTableView*>()) {
            QScrollBar* bar = table->horizontalScrollBar();
            int value = bar->maximum();
            for (int c = 1; table->model() && c < table->model()->columnCount(); ++c) {
                if (table->model()->index(0, c).data().toString().contains(QStringLiteral("Final Height"))) {
                    value = std::min(value, table->horizontalHeader()->sectionPosition(c - 1));
                    break;
                }
            }
            bar->setValue(value);
        }
        save(w, name, QRect(0, top, kWidest, 860 - top));
        w.resize(1280, 860);
        settle();
    };
    saveNarrow("first_results", 66);
    results->button(4)->click();  // Analysis Details, taken by the modal hook

    program.commands().FADPlotsMenu_Click();
    settle();
    FadWindow* fad = program.results().fadWindow();
    if (!fad) {
        fail("the FAD window did not open");
        return 1;
    }
    saveNarrow("fad_overview");
    fad->commandButton(3)->click();
    const auto options = fad->visibleOptions();
    if (options.empty()) {
        fail("the FAD window offers no plot");
        return 1;
    }
    fad->flawList()->setCurrentIndex(fad->flawList()->count() - 1);  // the largest flaw
    settle();
    const auto shown = fad->visibleOptions();
    (shown.empty() ? options : shown).front()->click();
    // The flaw choice, the plot options and the diagram: the diagram itself is 700 pixels wide.
    save(w, "first_fad", QRect(548, 66, 700, 780));

    // A value changed and calculated again: 20 service periods instead of 25. The status line asks for a
    // recalculation until Calculate; the value set back and calculated again gives the first results.
    if (!typeServicePeriods(w, QStringLiteral("20"))) {
        return 1;
    }
    if (!w.recalcLabel()->isVisible()) {
        fail("a changed value did not show that the results require recalculation");
    }
    // The notice at the right of the status line and the changed box: the window laid out narrow.
    w.resize(kWidest, 700);
    save(w, "first_changed", QRect(0, 0, kWidest, 700));
    w.resize(1280, 860);
    settle();
    results = calculate(w, program);
    if (!results) {
        return 1;
    }
    // What the chapter says of it: every flaw ends smaller, and every case ends the ordinary way.
    const QStringList changedResults = finalSizes(app);
    for (qsizetype i = 0; i < changedResults.size() && changedResults.size() == firstResults.size(); ++i) {
        if (!(changedResults[i].toDouble() < firstResults[i].toDouble())) {
            fail("a flaw did not end smaller after fewer service periods");
        }
    }
    if (changedResults.size() != firstResults.size() ||
        results->errorBox()->toPlainText().trimmed() != QStringLiteral("No errors")) {
        fail("the recalculation did not end every case the ordinary way");
    }
    if (w.recalcLabel()->isVisible()) {
        fail("the results of the recalculation still require recalculation");
    }
    saveNarrow("first_recalculated", 66);
    if (!typeServicePeriods(w, QStringLiteral("25")) || !calculate(w, program)) {
        return 1;
    }
    if (finalSizes(app) != firstResults) {
        fail("the value set back did not give the first results again");
    }
    return failed ? 1 : 0;
}
