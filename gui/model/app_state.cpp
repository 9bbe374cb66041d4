#include "model/app_state.hpp"

#include "corvane.h"
#include "model/lookup_database.hpp"

#include <QDate>
#include <QTime>

#include <cmath>

namespace corvane {
namespace {

const QDate kDayZero(1899, 12, 30);
constexpr double kMillisecondsPerDay = 86400000.0;

}  // namespace

const std::array<const char*, kLastAnalysisOption + 1> kAnalysisOptionTitles{
    "Please Select....",
    "Option 1: Service Fatigue Life",
    "Option 2: Service Life following Pre-service Reeling and Installation Fatigue",
    "Option 3: Critical Crack Size - (No Tearing)",
    "Option 4: Reeling Life - Pre-Service Reels",
    "Option 5: Final Crack Size after Service Fatigue",
    "Option 6: Final Crack Size following pre-service Reeling, Installation Fatigue and Service Fatigue",
    "Option 7: Final Crack Size: Pre-service Reeling",
    "Option 8: Maximum Allowable Initial Flaw Sizes - Service Fatigue",
    "Option 9: Maximum Allowable Initial Flaw Sizes -  Pre-service Reels, Installation Fatigue and Service Fatigue",
    "Option 10: Ratcheting Fatigue Life",
    "Option 11: Final Crack Size - Ratcheting Fatigue",
    "Option 12: Maximum Allowable Initial Flaw Size - Ratcheting Fatigue",
    "Option 13: Critical Crack Size (Ductile Instability)",
    "Option 14: Load Capacity (Ductile Instability)",
    "Option 15: Final Crack Size (Ductile Tearing)",
};

DayCount toDayCount(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const double days = static_cast<double>(kDayZero.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / kMillisecondsPerDay;
    // Before the zero date the fraction counts away from zero, as the run time's date-times do.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime fromDayCount(DayCount days)
{
    const double whole = days < 0 ? std::ceil(days) : std::floor(days);
    const double fraction = std::abs(days - whole);
    const QDate date = kDayZero.addDays(static_cast<qint64>(whole));
    const int ms = static_cast<int>(std::llround(fraction * kMillisecondsPerDay));
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

AppState::AppState(MessageSink& sink, Clock clock) : sink_(&sink), clock_(std::move(clock))
{
    if (!clock_) {
        clock_ = [] { return QDateTime::currentDateTime(); };
    }
    for (std::size_t i = 0; i < kAnalysisOptionTitles.size(); ++i) {
        AnalysisOptionTitles[i] = QString::fromUtf8(kAnalysisOptionTitles[i]);
    }
}

AppState::~AppState() = default;

DayCount AppState::now() const { return toDayCount(clock_()); }

void AppState::recordChange()
{
    if (!ChangesUnstamped.active()) {
        stampDataChanged();
    }
}

void AppState::stampDataChanged()
{
    DataChanged = now();
    setReCalcLbl(true);
}

void AppState::setReCalcLbl(bool visible)
{
    ReCalcLbl = visible;
    if (reCalcLblChanged) {
        reCalcLblChanged(visible);
    }
}

bool AppState::resultsCurrent() const { return OutputRecordCount > 0 && DataChanged < ResultsCalculated; }

void AppState::setAllowFlags()
{
    stores.integers[CORVANE_I70_Ntransition_on_off] = 1;
    stores.integers[CORVANE_I71_NPrestrain_on_off] = 1;
}

QString AppState::optionTitle(int option) const
{
    if (option < 0 || option >= static_cast<int>(AnalysisOptionTitles.size())) {
        return QString();
    }
    return AnalysisOptionTitles[static_cast<std::size_t>(option)];
}

}  // namespace corvane
