// The whole program in-process, as a user moves through it. Looking is not editing: every bundled example
// opened, every input screen and every page of the Loading and Material screens shown, in two orders,
// then saved: the inputs written are the inputs read, and no visit stamps the scenario changed. After
// Calculate the keyboard is in the results window.
#include "frame_fixture.hpp"

#include "frame/corvane_frm.hpp"
#include "frame/frame_names.hpp"
#include "frame/interactive_program.hpp"
#include "results/results_window.hpp"
#include "results/results_windows.hpp"
#include "model/control_names.hpp"
#include "model/grid_table.hpp"
#include "model/recent_files.hpp"
#include "screens/input_screen.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <map>

using namespace corvane_test;

namespace {

// The inputs part of a scenario file: the value stores and the input grid tables, by key and index.
std::map<QString, QString> scenarioInputs(const QString& path)
{
    QStringList keys{"INTEGERS", "PROPERTIES",   "VARIDX",     "PIMINMAX",      "PIVSTEPS",
                     "PIVMASK",  "SECONDARYVAL", "NUM2NDVALS", "ANALYSISTITLE", "NUMTOBARPLOT"};
    for (const GridInventoryEntry& entry : kGridInventory) {
        keys << QString::fromLatin1(entry.name).toUpper();
    }
    std::map<QString, QString> inputs;
    const QStringList lines = QString::fromLatin1(fileBytes(path)).split(QStringLiteral("\r\n"));
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        const QString key = line.left(equals).trimmed().toUpper();
        if (keys.contains(key.section(QLatin1Char(':'), 0, 0))) {
            inputs[key] = line.mid(equals + 1).trimmed();
        }
    }
    return inputs;
}

class ScreenVisits : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/default.qvr"), layout.programDir() + "default.qvr");
        program = std::make_unique<InteractiveProgram>(app, CommandLine(layout.root() + "Corvane.ini noabout"),
                                                       library, layout.programDir());
        program->setShowModal([this](QDialog& d) { modals << d.windowTitle(); });
        program->start();
    }

    Corvane_Frm& window() const { return program->mainWindow(); }

    // Opens the scenario as File > recent file does.
    void open(const QString& path)
    {
        AddRecentFile(app, path);
        program->commands().File_Mnu_Click();
        window().command(frame_names::member(frame_names::kRecentFile, 0))->trigger();
        QCoreApplication::processEvents();
    }

    // Shows one input screen from the navigation bar and, on the Loading and Material screens, each page
    // that the scenario offers.
    void visit(int button)
    {
        window().navButton(button)->click();
        QCoreApplication::processEvents();
        QMdiSubWindow* front = window().mdiArea()->activeSubWindow();
        ASSERT_NE(front, nullptr) << button;
        auto* screen = qobject_cast<InputScreen*>(front->widget());
        ASSERT_NE(screen, nullptr) << button;
        for (int page : screen->indicesOf(ctl::kDisplayOpt)) {
            auto* choice = screen->controlAs<QRadioButton>(ctl::kDisplayOpt, page);
            if (choice && choice->isVisibleTo(screen) && choice->isEnabled()) {
                choice->click();
                QCoreApplication::processEvents();
                ++pagesShown;
            }
        }
    }

    ProgramLayout layout;
    RecordingMessageSink sink;
    AppState app{sink};
    FakeLibrary library;
    std::unique_ptr<InteractiveProgram> program;
    QStringList modals;
    int pagesShown = 0;
};

TEST_F(ScreenVisits, ShowingEveryScreenAndPageOfABundledExampleChangesNoInput)
{
    const QDir examples(QStringLiteral(CORVANE_SOURCE_DIR "/data/examples"));
    const QStringList names = examples.entryList({"*.qvr"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = layout.root() + name;
        ASSERT_TRUE(QFile::copy(examples.filePath(name), path));
        app.DataChanged = 0;  // a failure of the example before must not bring a prompt here
        open(path);
        ASSERT_EQ(app.ScenarioPath, path);
        ASSERT_EQ(app.DataChanged, 0);

        // Options, Variables, Geometry, Material, Loading; then back the other way, each screen again.
        pagesShown = 0;
        for (const int button : {0, 1, 2, 3, 4, 3, 2, 4, 1, 0}) {
            visit(button);
            EXPECT_EQ(app.DataChanged, 0) << "screen button " << button;
        }
        EXPECT_GT(pagesShown, 4);

        window().command(frame_names::kSave)->trigger();
        QCoreApplication::processEvents();
        const std::map<QString, QString> read = scenarioInputs(examples.filePath(name));
        const std::map<QString, QString> written = scenarioInputs(path);
        ASSERT_GT(read.size(), 400u);
        for (const auto& [key, value] : read) {
            const auto it = written.find(key);
            EXPECT_TRUE(it != written.end() && it->second == value)
                << key.toStdString() << ": read '" << value.toStdString() << "', written '"
                << (it == written.end() ? "(none)" : it->second.toStdString()) << "'";
        }
        for (const auto& [key, value] : written) {
            EXPECT_TRUE(read.count(key) == 1 || value.isEmpty())
                << key.toStdString() << " written as '" << value.toStdString() << "', not in the example";
        }
    }
    EXPECT_TRUE(modals.isEmpty()) << modals.join('|').toStdString();
}

TEST_F(ScreenVisits, AfterCalculateTheResultsWindowHasTheKeyboard)
{
    const QString path = layout.root() + "option5.qvr";
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANE_SOURCE_DIR "/data/examples/option5_final_size.qvr"), path));
    open(path);
    window().show();
    QApplication::setActiveWindow(&window());
    visit(2);  // an input screen in front first, holding the focus
    window().navButton(6)->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(app.ResultsLoaded) << sink.texts().join('|').toStdString();
    QMdiSubWindow* front = window().mdiArea()->activeSubWindow();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->widget(), static_cast<QWidget*>(program->results().resultsWindow()));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(front->widget()->isAncestorOf(focus) || focus == front->widget()) << focus->metaObject()->className();
}

}  // namespace
