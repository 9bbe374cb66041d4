// The shipped InputsListing rows: each names a value the named values know, filters by integers
// elements through columns named label-n, and lists its options as the results table matches them.
#include "calc_fixture.hpp"

#include "model/analysis_options.hpp"
#include "model/helpers.hpp"
#include "model/named_values.hpp"
#include "model/scenario_file.hpp"

#include <QRegularExpression>
#include <QSqlRecord>

using namespace corvane_test;

namespace {

class InputsListingData : public CalcFixture {
protected:
    std::vector<LookupRecord> rows()
    {
        auto rows = app.lookup->select(QStringLiteral("SELECT * FROM InputsListing ORDER BY DisplayOrder, idx"));
        EXPECT_TRUE(rows);
        return rows ? *rows : std::vector<LookupRecord>();
    }
};

TEST_F(InputsListingData, EverySourceResolvesOnTheDefaultScenario)
{
    ASSERT_TRUE(ReadScenarioFile(app, QStringLiteral(CORVANE_SOURCE_DIR "/data/default.qvr")));
    sink.clear();
    const auto listed = rows();
    EXPECT_GE(listed.size(), 20u);
    for (const LookupRecord& row : listed) {
        QString name = row.text(QStringLiteral("Source"));
        ReplaceAll(name, QStringLiteral("("), QStringLiteral(":"));
        GetNamedValue(app, name, 0);
        EXPECT_TRUE(sink.messages.isEmpty())
            << row.text(QStringLiteral("Source")).toStdString() << ": " << sink.texts().join(" | ").toStdString();
        sink.clear();
    }
}

TEST_F(InputsListingData, FiltersAndOptionListsHaveTheirForm)
{
    const QRegularExpression filter(QStringLiteral("^.+-(\\d+)$"));
    const QRegularExpression options(QStringLiteral("^(\\d\\d,)+$"));
    const QStringList fixed{"idx", "DisplayOrder", "Description", "Source", "OptionList"};
    for (const LookupRecord& row : rows()) {
        const QSqlRecord& record = row.record();
        for (int f = 0; f < record.count(); ++f) {
            const QString name = record.fieldName(f);
            if (fixed.contains(name)) {
                continue;
            }
            const auto match = filter.match(name);
            ASSERT_TRUE(match.hasMatch()) << name.toStdString();
            const int element = match.captured(1).toInt();
            EXPECT_TRUE(element >= 0 && element <= 100) << name.toStdString();
        }
        if (!row.isNull(QStringLiteral("OptionList"))) {
            const QString list = row.text(QStringLiteral("OptionList"));
            EXPECT_TRUE(options.match(list).hasMatch()) << list.toStdString();
            for (const QString& option : list.split(',', Qt::SkipEmptyParts)) {
                EXPECT_TRUE(option.toInt() >= 1 && option.toInt() <= kLastAnalysisOption) << list.toStdString();
            }
        }
        EXPECT_FALSE(row.text(QStringLiteral("Description")).isEmpty());
    }
}

}  // namespace
