// corvaneV4 in automatic mode on the bundled option-1 example (fatigue life, one case) and option-8
// example (maximum allowable initial flaw sizes over the design life): start-up over the lookup
// database, reading the scenario, validation, the case loop through the shared library, writing the
// scenario back, Exit. CPU time is the figure to read: the machine may be shared.
#include <benchmark/benchmark.h>

#include "calc/corvane_library.hpp"
#include "frame/dialog_frm.hpp"
#include "frame/program_frame.hpp"
#include "model/app_state.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace corvane;

void run_automatic_mode(benchmark::State& state, const char* example)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("Data"));
    QFile::copy(QStringLiteral(CORVANE_LOOKUP_DB_PATH), root.path() + QStringLiteral("/Data/QVLookup_4.sqlite"));
    const QString scenario = root.path() + QStringLiteral("/") + QString::fromLatin1(example);
    const QString previous = QDir::currentPath();
    int records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(scenario);
        QFile::copy(QStringLiteral(CORVANE_EXAMPLES_DIR "/") + QString::fromLatin1(example), scenario);
        QFile::setPermissions(scenario, QFile::ReadOwner | QFile::WriteOwner);
        state.ResumeTiming();

        LoggingMessageSink sink([](const QString&) {});
        AppState app(sink);
        SharedCorvaneLibrary library({QStringLiteral(CORVANE_PROGRAM_DIR)});
        DialogFrm progress;
        ProgramFrame frame(app, CommandLine(root.path() + QStringLiteral("/Corvane.ini CALC:") + scenario), library,
                           progress);
        if (!frame.startUp(root.path() + QStringLiteral("/bin"))) {
            state.SkipWithError("start-up failed");
            break;
        }
        const AutoRunOutcome outcome = frame.runAutoCalculation();
        if (outcome.status != 0) {
            state.SkipWithError(outcome.summary.toLocal8Bit().constData());
            break;
        }
        records = app.OutputRecordCount;
    }
    QDir::setCurrent(previous);
    state.counters["records"] = records;
}

void BM_AutomaticModeOption1(benchmark::State& state) { run_automatic_mode(state, "option1_fatigue_life.qvr"); }
void BM_AutomaticModeOption8(benchmark::State& state) { run_automatic_mode(state, "option8_allowable_flaw.qvr"); }
BENCHMARK(BM_AutomaticModeOption1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AutomaticModeOption8)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
