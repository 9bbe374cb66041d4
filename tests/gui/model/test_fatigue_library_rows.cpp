// The shipped fatigue crack-growth library: each two-stage law runs through the library's two-segment
// curve in both unit systems with its published transition, both systems give one and the same growth
// rate, and the simplified laws hold their published line as the high range, with a low range that meets
// it just above the threshold so that the two-segment curve takes them.
#include <gtest/gtest.h>

#include <QLibrary>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "corvane.h"

namespace {

constexpr double kMetricPerEnglishK = 1.0988434;  // MPa m^0.5 per ksi in^0.5
constexpr double kMmPerIn = 25.4;

struct Law {
    int idx = 0;
    QString curve;
    QSqlRecord row;
    double value(const char* column) const { return row.value(QString::fromLatin1(column)).toString().toDouble(); }
    bool isNull(const char* column) const { return row.isNull(QString::fromLatin1(column)); }
};

struct Curve {
    std::int32_t numerr = 0;
    double dkTrans = 0;
    std::array<double, 100> dk{};
    std::array<double, 100> dadn{};
};

class FatigueLibraryRows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fatigue"));
            db.setDatabaseName(QStringLiteral(CORVANE_LOOKUP_DB_PATH));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM FatigueLibray ORDER BY OrderCode, idx")));
            while (q.next()) {
                const QSqlRecord r = q.record();
                laws_.push_back({r.value(u"idx"_qs).toInt(), r.value(u"FatigueCurve"_qs).toString(), r});
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fatigue"));
    }

    static Curve run(const Law& law, const char* system)
    {
        static QLibrary library(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH));
        auto entry = reinterpret_cast<decltype(&::fatigue_growth_v3)>(library.resolve("fatigue_growth_v3"));
        EXPECT_NE(entry, nullptr) << library.errorString().toStdString();
        Curve curve;
        if (!entry) {
            return curve;
        }
        const auto v = [&](const char* name) { return law.value((QByteArray(name) + system).constData()); };
        const double threshold = v("DeltaK"), aLow = v("ALow"), mLow = v("MLow"), aHigh = v("AHigh"),
                     mHigh = v("MHigh");
        std::array<std::int32_t, 101> codes{};
        const std::int32_t echo = 0;
        entry(&echo, &curve.numerr, codes.data(), &threshold, &aLow, &mLow, &aHigh, &mHigh, &curve.dkTrans,
              curve.dk.data(), curve.dadn.data());
        return curve;
    }

    static inline std::vector<Law> laws_;
};

// The standard's transition ranges of the two-stage laws, N/mm^3/2, by row.
const std::map<int, double> kPublishedTransition = {{2, 363.0}, {3, 315.0}, {4, 196.0}, {5, 144.0}};

TEST_F(FatigueLibraryRows, RowsComeInEnvironmentOrderFromTheStandard)
{
    ASSERT_EQ(laws_.size(), 6u);
    int lastOrder = 0;
    for (const Law& law : laws_) {
        EXPECT_GE(law.value("OrderCode"), lastOrder);
        lastOrder = static_cast<int>(law.value("OrderCode"));
        EXPECT_EQ(law.row.value(u"Source"_qs).toString(), u"BS 7910:2013+A1:2015"_qs);
        EXPECT_TRUE(law.row.value(u"Units"_qs).toString().contains(u"mm/cycle"_qs));
        EXPECT_TRUE(law.curve == u"Simplified law"_qs || law.curve == u"Two-stage law"_qs) << law.idx;
        EXPECT_EQ(law.curve == u"Two-stage law"_qs, kPublishedTransition.count(law.idx) == 1) << law.idx;
    }
}

TEST_F(FatigueLibraryRows, TwoStageLawsRunInBothSystemsWithThePublishedTransition)
{
    for (const Law& law : laws_) {
        const auto published = kPublishedTransition.find(law.idx);
        if (published == kPublishedTransition.end()) {
            continue;
        }
        const double metricTransition = published->second * 0.0316228;
        const Curve metric = run(law, "Metric");
        const Curve english = run(law, "English");
        EXPECT_EQ(metric.numerr, 0) << law.idx;
        EXPECT_EQ(english.numerr, 0) << law.idx;
        EXPECT_NEAR(metric.dkTrans / metricTransition, 1.0, 0.01) << law.idx;
        EXPECT_NEAR(english.dkTrans * kMetricPerEnglishK / metricTransition, 1.0, 0.01) << law.idx;
        // The transition of the row's own constants, (ALow/AHigh)^(1/(MHigh - MLow)).
        const double fromConstants = std::pow(law.value("ALowMetric") / law.value("AHighMetric"),
                                              1.0 / (law.value("MHighMetric") - law.value("MLowMetric")));
        EXPECT_NEAR(fromConstants / metricTransition, 1.0, 0.01) << law.idx;

        // The English curve's rates against the Metric law at the same range, in mm/cycle.
        const auto metricRate = [&](double dk) {
            const double low = law.value("ALowMetric") * std::pow(dk, law.value("MLowMetric"));
            const double high = law.value("AHighMetric") * std::pow(dk, law.value("MHighMetric"));
            return dk < metric.dkTrans ? low : high;
        };
        int compared = 0;
        for (std::size_t k = 0; k < english.dk.size(); ++k) {
            const double dkMetric = english.dk[k] * kMetricPerEnglishK;
            if (english.dk[k] <= law.value("DeltaKEnglish") || std::abs(dkMetric / metric.dkTrans - 1) < 0.01) {
                continue;
            }
            EXPECT_NEAR(english.dadn[k] * kMmPerIn / metricRate(dkMetric), 1.0, 0.001)
                << law.idx << " at " << english.dk[k];
            ++compared;
        }
        EXPECT_GT(compared, 90) << law.idx;
    }
}

TEST_F(FatigueLibraryRows, SimplifiedLawsAreTheirPublishedLineFromJustAboveTheThreshold)
{
    struct Expected {
        int idx;
        double aMetric, aEnglish, thresholdMetric, thresholdEnglish, transitionMetric;
    };
    // Air: 5.21e-13 (N/mm^3/2, mm/cycle), threshold 63; marine free corrosion: 2.3e-12, no threshold.
    const Expected cases[] = {{1, 1.65e-8, 8.61e-10, 1.99, 1.81, 1.99224 * 1.001},
                              {6, 7.27e-8, 3.80e-9, 0.0, 0.0, 0.001}};
    for (const Expected& e : cases) {
        const auto law = std::find_if(laws_.begin(), laws_.end(), [&](const Law& l) { return l.idx == e.idx; });
        ASSERT_NE(law, laws_.end());
        EXPECT_EQ(law->curve, u"Simplified law"_qs);
        EXPECT_EQ(law->value("MHighMetric"), 3.0);
        EXPECT_EQ(law->value("MHighEnglish"), 3.0);
        EXPECT_NEAR(law->value("AHighMetric") / e.aMetric, 1.0, 0.005) << e.idx;
        EXPECT_NEAR(law->value("AHighEnglish") / e.aEnglish, 1.0, 0.005) << e.idx;
        EXPECT_NEAR(law->value("DeltaKMetric"), e.thresholdMetric, 0.005) << e.idx;
        EXPECT_NEAR(law->value("DeltaKEnglish"), e.thresholdEnglish, 0.005) << e.idx;
        // One rate in both systems: at 10 MPa m^0.5.
        const double dkEnglish = 10.0 / kMetricPerEnglishK;
        EXPECT_NEAR(
            law->value("AHighEnglish") * std::pow(dkEnglish, 3.0) * kMmPerIn / (law->value("AHighMetric") * 1000.0),
            1.0, 0.001)
            << e.idx;

        // The two-segment curve takes the law in both systems: the segments meet just above the
        // threshold, the low one never slower than the line, and every grid rate is the line's.
        for (const char* system : {"Metric", "English"}) {
            const auto v = [&](const char* name) { return law->value((QByteArray(name) + system).constData()); };
            const Curve curve = run(*law, system);
            ASSERT_EQ(curve.numerr, 0) << e.idx << system;
            const double toMetric = QByteArray(system) == "Metric" ? 1.0 : kMetricPerEnglishK;
            EXPECT_GT(curve.dkTrans, v("DeltaK")) << e.idx << system;
            EXPECT_NEAR(curve.dkTrans * toMetric / e.transitionMetric, 1.0, 1e-4) << e.idx << system;
            EXPECT_LT(v("MLow"), v("MHigh"));
            for (std::size_t k = 0; k < curve.dk.size(); ++k) {
                const double line = curve.dk[k] <= v("DeltaK") ? 0.0 : v("AHigh") * std::pow(curve.dk[k], 3.0);
                EXPECT_DOUBLE_EQ(curve.dadn[k], line) << e.idx << system << " at " << curve.dk[k];
            }
        }
    }
}

}  // namespace
