#include <gtest/gtest.h>
#include "corvane.h"

#include "model/app_state.hpp"
#include "model/input_screen_rules.hpp"

#include <optional>

#include <stdexcept>

using namespace corvane;

namespace {

class AppStateTest : public ::testing::Test {
protected:
    RecordingMessageSink sink;
    QDateTime clock{QDate(2024, 3, 5), QTime(9, 0)};
    AppState app{sink, [this] { return clock; }};
};

TEST_F(AppStateTest, ResultsAreCurrentOnlyWithRecordsCalculatedAfterTheLastChange)
{
    app.OutputRecordCount = 3;
    app.ResultsCalculated = toDayCount(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    app.DataChanged = 0;
    EXPECT_TRUE(app.resultsCurrent());

    clock = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 1));
    app.recordChange();
    EXPECT_FALSE(app.resultsCurrent());
    EXPECT_TRUE(app.ReCalcLbl);

    app.OutputRecordCount = 0;
    app.DataChanged = 0;
    EXPECT_FALSE(app.resultsCurrent());
}

TEST_F(AppStateTest, ALoadStampsNothing)
{
    bool shown = false;
    app.reCalcLblChanged = [&](bool visible) { shown = visible; };
    const LoadingGuard loading(app);
    app.recordChange();
    EXPECT_EQ(app.DataChanged, 0);
    EXPECT_FALSE(app.ReCalcLbl);
    EXPECT_FALSE(shown);

    app.stampDataChanged();
    EXPECT_EQ(fromDayCount(app.DataChanged), clock);
    EXPECT_TRUE(shown);
}

// A load stores no box edit and stamps nothing; an input the program sets again is stored without a
// stamp; a pause inside a load runs as the user's input would; each guard gives back what it found.
TEST_F(AppStateTest, LoadingStoresNoBoxEditAndUnstampedInputsAreStoredWithoutAStamp)
{
    enum class Hold { None, Loading, Unstamped, PauseInLoading, UnstampedInLoading };
    const struct Case {
        Hold hold;
        bool stored;
        bool stamped;
    } cases[] = {
        {Hold::None, true, true},
        {Hold::Loading, false, false},
        {Hold::Unstamped, true, false},
        {Hold::PauseInLoading, true, true},
        {Hold::UnstampedInLoading, false, false},
    };
    for (const Case& c : cases) {
        app.DataChanged = 0;
        app.stores.properties[CORVANE_P69_pipeOD] = QStringLiteral("323.9");
        {
            std::optional<LoadingGuard> loading;
            if (c.hold == Hold::Loading || c.hold == Hold::PauseInLoading || c.hold == Hold::UnstampedInLoading) {
                loading.emplace(app);
            }
            {
                std::optional<UnstampedGuard> unstamped;
                std::optional<LoadingPause> pause;
                if (c.hold == Hold::Unstamped || c.hold == Hold::UnstampedInLoading) {
                    unstamped.emplace(app);
                }
                if (c.hold == Hold::PauseInLoading) {
                    pause.emplace(app);
                }
                storeBoxEdit(app, 1, 0, 69, QStringLiteral("406.4"), QString());
            }
            EXPECT_EQ(app.LoadingControls.active(), loading.has_value()) << int(c.hold);
            EXPECT_EQ(app.ChangesUnstamped.active(), loading.has_value()) << int(c.hold);
        }
        EXPECT_EQ(app.stores.properties[CORVANE_P69_pipeOD] == "406.4", c.stored) << int(c.hold);
        EXPECT_EQ(app.DataChanged != 0, c.stamped) << int(c.hold);
        EXPECT_FALSE(app.LoadingControls.active());
        EXPECT_FALSE(app.ChangesUnstamped.active());
    }
}

// Guards nest, a pause lifts every hold for its span and gives them back, and an unwinding scope
// releases its hold: no path leaves a mode on.
TEST(ModeGuards, NestPauseAndReleaseOnEveryExit)
{
    ModeFlag mode;
    EXPECT_FALSE(mode.active());
    {
        const ModeGuard outer(mode);
        {
            const ModeGuard inner(mode);
            EXPECT_TRUE(mode.active());
        }
        EXPECT_TRUE(mode.active()) << "the inner guard's end leaves the outer hold";
        {
            const ModePause pause(mode);
            EXPECT_FALSE(mode.active());
            {
                const ModeGuard within(mode);
                EXPECT_TRUE(mode.active());
            }
            EXPECT_FALSE(mode.active());
        }
        EXPECT_TRUE(mode.active()) << "the pause gives the hold back";
    }
    EXPECT_FALSE(mode.active());

    const auto holdAndLeave = [&mode](bool throwing) {
        const ModeGuard held(mode);
        if (throwing) {
            throw std::runtime_error("stop");
        }
    };
    holdAndLeave(false);
    EXPECT_FALSE(mode.active());
    EXPECT_THROW(holdAndLeave(true), std::runtime_error);
    EXPECT_FALSE(mode.active());
    {
        const ModeGuard outer(mode);
        EXPECT_THROW(
            {
                const ModePause pause(mode);
                holdAndLeave(true);
            },
            std::runtime_error);
        EXPECT_TRUE(mode.active());
    }
    EXPECT_FALSE(mode.active());
}

TEST(DayCount, CountsDaysFromTheZeroDateWithTheTimeAsFraction)
{
    EXPECT_EQ(toDayCount(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_EQ(toDayCount(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    EXPECT_EQ(toDayCount(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    const QDateTime t(QDate(2024, 2, 29), QTime(23, 59, 59, 250));
    EXPECT_EQ(fromDayCount(toDayCount(t)), t);
    EXPECT_EQ(fromDayCount(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST_F(AppStateTest, OptionTitlesAndAllowFlags)
{
    EXPECT_EQ(app.optionTitle(0), u"Please Select...."_qs);
    EXPECT_EQ(app.optionTitle(9),
              u"Option 9: Maximum Allowable Initial Flaw Sizes -  Pre-service Reels, Installation Fatigue and "
              u"Service Fatigue"_qs);
    EXPECT_EQ(app.optionTitle(15), u"Option 15: Final Crack Size (Ductile Tearing)"_qs);
    EXPECT_EQ(app.optionTitle(16), QString());
    EXPECT_EQ(app.optionTitle(21), QString());
    app.setAllowFlags();
    EXPECT_EQ(app.stores.integers[CORVANE_I70_Ntransition_on_off], 1);
    EXPECT_EQ(app.stores.integers[CORVANE_I71_NPrestrain_on_off], 1);
}

TEST(MessageSinks, RecordingAnswersFromItsQueueThenWithTheDefaultButton)
{
    RecordingMessageSink sink;
    sink.queueAnswer(MessageAnswer::No);
    EXPECT_EQ(sink.show(u"Delete?"_qs, u"Delete Row"_qs, MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    EXPECT_EQ(sink.show(u"Again?"_qs, QString(), MessageIcon::None, MessageButtons::YesNo), MessageAnswer::Yes);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].title, u"Delete Row"_qs);
    EXPECT_EQ(sink.texts(), (QStringList{u"Delete?"_qs, u"Again?"_qs}));

    QStringList log;
    LoggingMessageSink logging([&](const QString& line) { log.append(line); });
    EXPECT_EQ(logging.show(u"File does not exist: x"_qs, u"Corvane"_qs, MessageIcon::Critical,
                           MessageButtons::OkCancel),
              MessageAnswer::Ok);
    EXPECT_EQ(log, QStringList{u"Corvane: File does not exist: x"_qs});
}

}  // namespace
