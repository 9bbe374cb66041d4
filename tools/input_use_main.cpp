// input_use LOOKUP_DB EXAMPLES_FOLDER LIBRARY_FOLDER OUTPUT [--jobs N]
//   Measures which analysis options use each input (see input_use.hpp) and writes the table OUTPUT
//   (tools/input_use.txt). The computation library keeps static working storage, so the options
//   are measured in up to N child processes of this program, one option each.
// input_use LOOKUP_DB EXAMPLES_FOLDER LIBRARY_FOLDER --option K
//   The child: measures option K and writes "screen code option used|unchanged|unjudged" lines to standard output.
#include "input_use.hpp"

#include "model/analysis_options.hpp"
#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/message_sink.hpp"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <deque>

using namespace corvane;
using namespace corvane::input_use;

namespace {

void logLine(const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); }

int child(const QStringList& args, int option)
{
    QTemporaryDir work;
    Measurement measurement(args[1], args[2], args[3], work.path());
    const auto use = measurement.run({option}, {}, logLine);
    for (const auto& [option, why] : measurement.failedBases()) {
        logLine(QStringLiteral("option %1 not measured: %2").arg(option).arg(why));
    }
    QTextStream out(stdout);
    for (const auto& [box, u] : use) {
        const auto lines = [&](const std::set<int>& options, const char* word) {
            for (int o : options) {
                out << box.first << ' ' << box.second << ' ' << o << ' ' << word << '\n';
            }
        };
        lines(u.used, "used");
        lines(u.unchanged, "unchanged");
        lines(u.unjudged, "unjudged");
    }
    return measurement.failedBases().empty() ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() >= 6 && args[4] == u"--option") {
        return child(args, args[5].toInt());
    }
    if (args.size() < 5) {
        logLine(QStringLiteral("usage: input_use LOOKUP_DB EXAMPLES_FOLDER LIBRARY_FOLDER OUTPUT [--jobs N]"));
        return 1;
    }
    const int jobs = args.size() >= 7 && args[5] == u"--jobs" ? std::max(1, args[6].toInt()) : 1;

    std::deque<int> waiting;
    for (int option = 1; option <= kLastAnalysisOption; ++option) {
        waiting.push_back(option);
    }
    std::map<std::pair<int, int>, BoxUse> use;
    bool whole = true;
    std::vector<std::pair<int, QProcess*>> running;
    while (!waiting.empty() || !running.empty()) {
        while (!waiting.empty() && static_cast<int>(running.size()) < jobs) {
            auto* p = new QProcess;
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->start(args[0], {args[1], args[2], args[3], QStringLiteral("--option"), QString::number(waiting.front())});
            running.emplace_back(waiting.front(), p);
            waiting.pop_front();
        }
        for (auto it = running.begin(); it != running.end();) {
            QProcess* p = it->second;
            if (!p->waitForFinished(200)) {
                std::fputs(p->readAllStandardError().constData(), stderr);
                ++it;
                continue;
            }
            std::fputs(p->readAllStandardError().constData(), stderr);
            whole = whole && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = line.split(' ');
                if (f.size() != 4) {
                    continue;
                }
                BoxUse& u = use[{f[0].toInt(), f[1].toInt()}];
                (f[3] == "used" ? u.used : f[3] == "unchanged" ? u.unchanged : u.unjudged).insert(f[2].toInt());
            }
            delete p;
            it = running.erase(it);
        }
    }

    RecordingMessageSink sink;
    AppState app(sink);
    app.lookup = LookupDatabase::open(args[1]);
    if (!app.lookup) {
        logLine(QStringLiteral("the lookup database does not open"));
        return 1;
    }
    QFile out(args[4]);
    if (!out.open(QIODevice::WriteOnly)) {
        logLine(QStringLiteral("cannot write ") + args[4]);
        return 1;
    }
    out.write(tableText(measuredInputs(app), use).toUtf8());
    if (!whole) {
        logLine(QStringLiteral("some options were not measured (see above)"));
        return 2;
    }
    return 0;
}
