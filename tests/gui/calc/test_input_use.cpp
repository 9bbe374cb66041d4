// The committed table of which options use each input (tools/input_use.txt, from which the help's
// "Used by" lists are written) holds for the library as it is: a few value boxes, choice buttons and table
// columns measured afresh on the options where the table says they are used and where it says they are
// not; and the table has a line for every input the measurement makes.
#include "calc_fixture.hpp"

#include "input_use.hpp"

#include "model/app_state.hpp"
#include "model/lookup_database.hpp"
#include "model/message_sink.hpp"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace corvane;
using namespace corvane::input_use;

namespace {

// The committed table's row of a box: used, unchanged and unjudged options.
std::array<std::set<int>, 3> committedRow(int screen, int code)
{
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/tools/input_use.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (line.startsWith('#') || f.size() < 6 || f[0].toInt() != screen || f[1].toInt() != code) {
            continue;
        }
        std::array<std::set<int>, 3> row;
        for (int k = 0; k < 3; ++k) {
            for (const QByteArray& o : f[3 + k].split(' ')) {
                if (!o.isEmpty()) {
                    row[static_cast<std::size_t>(k)].insert(o.toInt());
                }
            }
        }
        return row;
    }
    ADD_FAILURE() << "no row for " << screen << "/" << code;
    return {};
}

std::set<int> within(const std::set<int>& options, const std::set<int>& measured)
{
    std::set<int> out;
    for (int o : options) {
        if (measured.count(o)) {
            out.insert(o);
        }
    }
    return out;
}

TEST(InputUse, TheCommittedTableHoldsForTheLibrary)
{
    // Loading screen: Worst Case Service Axial Force Stress (9), the service page's Residual Stress (11)
    // and Service Periods (12), the service residual stress's Through Wall Variation choice (157) and the
    // service spectrum's Maximum Axial Force Stress column (1053); each of options 1, 3, 5 and 6 uses
    // some of them and ignores others.
    const std::set<int> options{1, 3, 5, 6};
    const std::set<int> boxes{20009, 20011, 20012, 20157, 21053};
    QTemporaryDir work;
    Measurement measurement(QStringLiteral(CORVANE_LOOKUP_DB_PATH), QStringLiteral(CORVANE_SOURCE_DIR "/data/examples"),
                            QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath(), work.path());
    const auto use = measurement.run(options, boxes);
    EXPECT_TRUE(measurement.failedBases().empty());
    for (int box : boxes) {
        SCOPED_TRACE(box);
        const auto committed = committedRow(box / 10000, box % 10000);
        const auto found = use.find({box / 10000, box % 10000});
        ASSERT_NE(found, use.end());
        EXPECT_EQ(found->second.used, within(options, committed[0]));
        EXPECT_EQ(found->second.unchanged, within(options, committed[1]));
        EXPECT_EQ(found->second.unjudged, within(options, committed[2]));
    }
    // What the table says of them, as the help prints it.
    EXPECT_EQ(committedRow(2, 12)[1], (std::set<int>{1, 2, 3}));  // the periods change no life
    EXPECT_TRUE(committedRow(2, 9)[1].count(3));
    EXPECT_TRUE(committedRow(2, 11)[0].count(3) && committedRow(2, 11)[1].count(6));
    EXPECT_TRUE(committedRow(2, 157)[0].count(1) && committedRow(2, 157)[1].count(6));
}

TEST(InputUse, TheCommittedTableHasALineForEveryMeasuredInput)
{
    RecordingMessageSink sink;
    AppState app(sink);
    app.lookup = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH));
    ASSERT_TRUE(app.lookup);
    std::set<std::pair<int, int>> measured;
    std::set<InputKind> kinds;
    for (const Box& box : measuredInputs(app)) {
        EXPECT_TRUE(measured.insert({box.screen, box.code}).second) << box.screen << "/" << box.code;
        kinds.insert(box.kind);
    }
    EXPECT_EQ(kinds, (std::set<InputKind>{InputKind::ValueBox, InputKind::Choice, InputKind::Column}));
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/tools/input_use.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::set<std::pair<int, int>> committed;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (!line.startsWith('#') && f.size() >= 6) {
            committed.insert({f[0].toInt(), f[1].toInt()});
        }
    }
    EXPECT_EQ(committed, measured);
}

}  // namespace
