#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/control_enabling.hpp"

#include <QSqlField>
#include <QSqlRecord>

using namespace corvane_test;

namespace {

// A ControlsInfo row with the given columns (the others Null).
LookupRecord row(std::initializer_list<std::pair<const char*, QVariant>> columns)
{
    QSqlRecord record;
    for (const char* name : {"idx", "ScreenNo", "Code", "NTransitionCode", "NCladCode", "NCode", "NReelFlag",
                             "DisEnableCode", "FrameNo", "ViewNo"}) {
        QSqlField field(QString::fromLatin1(name), QMetaType(QMetaType::QString));
        record.append(field);
    }
    for (const auto& [name, value] : columns) {
        record.setValue(QString::fromLatin1(name), value);
    }
    return LookupRecord(record);
}

TEST(ControlRows, ApplicabilityAndEnableState)
{
    ValueStores stores;
    stores.integers[CORVANE_I02_ioption] = 11;
    struct Case {
        const char* column;
        const char* value;
        int element;
        int stored;
        bool applies;
    };
    for (const Case& c : {Case{"NTransitionCode", "0", 3, 0, true}, Case{"NTransitionCode", "0", 3, 1, true},
                          Case{"NTransitionCode", "0", 3, 2, false}, Case{"NTransitionCode", "1", 3, 0, false},
                          Case{"NTransitionCode", "1", 3, 2, true}, Case{"NCladCode", "1", 34, 0, false},
                          Case{"NCode", "34", 11, 3, true}, Case{"NCode", "34", 11, 4, true},
                          Case{"NCode", "7", 11, 3, false}, Case{"NReelFlag", " ", 9, 5, true}}) {
        stores.integers[static_cast<std::size_t>(c.element)] = static_cast<std::int16_t>(c.stored);
        EXPECT_EQ(rowApplies(row({{c.column, c.value}}), stores), c.applies) << c.column << " " << c.value;
        stores.integers[static_cast<std::size_t>(c.element)] = 0;
    }
    EXPECT_EQ(rowState(row({}), stores), RowState::Keep);
    EXPECT_EQ(rowState(row({{"DisEnableCode", "1 2 12"}}), stores), RowState::Off);
    stores.integers[CORVANE_I02_ioption] = 12;
    EXPECT_EQ(rowState(row({{"DisEnableCode", "1 2 12"}}), stores), RowState::On);
    stores.integers[CORVANE_I02_ioption] = 1;
    EXPECT_EQ(rowState(row({{"DisEnableCode", "1,2"}}), stores), RowState::Off);
}

TEST(ControlRows, FramesReachTheirContentsAndControlsWithoutApplicableRowsAreOff)
{
    ValueStores stores;
    stores.integers[CORVANE_I02_ioption] = 1;
    stores.integers[CORVANE_I64_Nbend] = 0;  // bend SCF given: boxes 6 and 7 open
    const std::vector<LookupRecord> rows{
        row({{"ScreenNo", 1}, {"Code", 0}, {"DisEnableCode", "5"}, {"FrameNo", 0}}),  // box 0 off...
        row({{"ScreenNo", 1}, {"Code", 1}, {"NCladCode", "1"}, {"FrameNo", 0}}),  // box 1: never applies
        row({{"ScreenNo", 1}, {"Code", 6}, {"FrameNo", 9}}),  // box 6 keeps its state
        row({{"ScreenNo", 1}, {"Code", 7}, {"DisEnableCode", "1"}, {"FrameNo", 9}}),  // box 7 on...
        row({{"ScreenNo", 1}, {"Code", 100}, {"DisEnableCode", "1"}}),  // ...frame 0 on: box 0 on
        row({{"ScreenNo", 1}, {"Code", 109}, {"DisEnableCode", "2"}}),  // ...frame 9 off: 6, 7 off
    };
    const ScreenEnabling e = screenEnabling(rows, stores);
    EXPECT_TRUE(e.boxEnabled(1, 0));
    EXPECT_TRUE(e.boxEnabled(1, 1));  // the frame row switched it on after its own row was left out
    EXPECT_FALSE(e.boxEnabled(1, 6));
    EXPECT_FALSE(e.boxEnabled(1, 7));
    EXPECT_TRUE(e.boxEnabled(1, 10));  // no row at all: the box as the form has it
    EXPECT_FALSE(e.boxEnabled(1, 4));  // display-only box
}

class ShippedEnabling : public CalcFixture {
protected:
    ScreenEnabling enabling() { return screenEnabling(app); }
    bool box(int screen, int code) { return enabling().boxEnabled(screen, code); }
    ValueStores& s() { return app.stores; }
};

TEST_F(ShippedEnabling, GeometryHandlersDecideOffsetCladAndBendScf)
{
    EXPECT_FALSE(box(1, 3));
    s().CLOPT = 2;
    EXPECT_TRUE(box(1, 3));
    EXPECT_FALSE(box(1, 2));
    s().integers[CORVANE_I34_Nclad] = 1;
    EXPECT_TRUE(box(1, 2));
    EXPECT_TRUE(box(1, 6));
    s().integers[CORVANE_I64_Nbend] = 1;
    EXPECT_FALSE(box(1, 6));
    EXPECT_FALSE(box(1, 8));  // the calculated SCF's inputs come from its dialog
    EXPECT_TRUE(enabling().CrackGridEnabled);
    s().integers[CORVANE_I02_ioption] = 0;
    EXPECT_FALSE(enabling().CrackGridEnabled);
}

TEST_F(ShippedEnabling, LoadsPagesAndOptionHandlersSetTheTablesInUse)
{
    ScreenEnabling e = enabling();
    EXPECT_TRUE(e.LoadGridEnabled[0]);
    EXPECT_FALSE(e.LoadGridEnabled[4]);
    EXPECT_FALSE(e.LoadGridEnabled[5]);
    EXPECT_TRUE(e.boxEnabled(2, 11));  // uniform residual stress
    EXPECT_FALSE(e.boxEnabled(2, 0));  // the installation page is not offered in option 1

    s().integers[CORVANE_I55_NResidual] = 1;
    e = enabling();
    EXPECT_FALSE(e.boxEnabled(2, 11));
    EXPECT_TRUE(e.tablesInUse()[static_cast<std::size_t>(GridId::LoadResidualStressGrid)]);

    s().integers[CORVANE_I02_ioption] = 3;  // the reeling page: strain or spool diameter
    s().integers[CORVANE_I33_Nspool] = 1;
    EXPECT_TRUE(box(2, 6));
    EXPECT_FALSE(box(2, 7));
    s().integers[CORVANE_I33_Nspool] = 0;
    EXPECT_FALSE(box(2, 6));
    EXPECT_TRUE(box(2, 7));
    s().integers[CORVANE_I58_Nhistory] = 1;  // arbitrary reeling history: the table instead
    e = enabling();
    EXPECT_FALSE(e.boxEnabled(2, 6));
    EXPECT_FALSE(e.boxEnabled(2, 7));
    EXPECT_TRUE(e.LoadGridEnabled[6]);

    s().integers[CORVANE_I02_ioption] = 10;  // ratcheting: repeated single cycle by default
    e = enabling();
    EXPECT_FALSE(e.LoadGridEnabled[8]);
    EXPECT_FALSE(e.boxEnabled(2, 33));  // "Number of Repeat Cycles" disabled in option 10
    s().integers[CORVANE_I02_ioption] = 11;
    EXPECT_TRUE(box(2, 33));
    s().integers[CORVANE_I65_Nrepeat] = 1;
    e = enabling();
    EXPECT_TRUE(e.LoadGridEnabled[8]);
    EXPECT_FALSE(e.boxEnabled(2, 33));
}

TEST_F(ShippedEnabling, MaterialCurveChoicesSetTheirBoxesAndTables)
{
    EXPECT_TRUE(box(3, 36));  // service Ramberg-Osgood constants
    s().integers[CORVANE_I12_Nramos_service] = 1;
    ScreenEnabling e = enabling();
    EXPECT_FALSE(e.boxEnabled(3, 36));
    EXPECT_TRUE(e.MaterialGridEnabled[1]);
    EXPECT_TRUE(e.MaterialGridEnabled[8]);
    EXPECT_TRUE(e.tablesInUse()[static_cast<std::size_t>(GridId::MaterialServiceGrid)]);

    s().integers[CORVANE_I25_NRO_Reel_mono] = 1;  // pre-strained reeling curve by table, but the monotonic curve chosen
    EXPECT_FALSE(enabling().MaterialGridEnabled[12]);
    s().integers[CORVANE_I08_nreel_mono_curve] = 1;
    e = enabling();
    EXPECT_TRUE(e.MaterialGridEnabled[12]);
    EXPECT_TRUE(e.MaterialGridEnabled[13]);
    s().integers[CORVANE_I10_nratchet_mono_curve] = 1;
    s().integers[CORVANE_I26_NRO_Ratchet_mono] = 0;
    EXPECT_FALSE(enabling().MaterialGridEnabled[14]);

    // Service fatigue constants after a transition: option 1, embedded flaw that transitions.
    s().CLOPT = 2;
    s().integers[CORVANE_I03_ntransition] = 1;
    EXPECT_TRUE(box(3, 44));
    s().integers[CORVANE_I03_ntransition] = 0;
    EXPECT_FALSE(box(3, 44));
    s().integers[CORVANE_I02_ioption] = 2;  // option 2 also opens the installation blocks, whose page it offers
    s().integers[CORVANE_I03_ntransition] = 1;
    EXPECT_TRUE(box(3, 20));
    s().integers[CORVANE_I02_ioption] = 6;
    EXPECT_FALSE(box(3, 20));
}

TEST_F(ShippedEnabling, SecondarySlotsFollowTheControlAndTheJrLaw)
{
    s().integers[CORVANE_I02_ioption] = 2;
    s().VARIDX[1] = 14;  // J-R Curve, control idx 81
    s().integers[CORVANE_I14_Npowerlaw] = 1;
    s().SECONDARYVAL[1] = {"1", "2", "3", "", "", "", "", "", ""};
    s().SECONDARYVAL[2] = {"4", "5", "", "", "", "", "", "", ""};
    s().SECONDARYVAL[3] = {"6", "7", "8", "", "", "", "", "", ""};
    prepareSecondarySlots(app);
    EXPECT_EQ(s().SivSlotRange, (std::array<std::int16_t, 2>{1, 3}));
    EXPECT_EQ(s().NUM2NDVALS, 2);
    EXPECT_EQ(s().SivControlCount, 3);
    EXPECT_FALSE(s().SivDescriptions[1].isEmpty());
    s().integers[CORVANE_I14_Npowerlaw] = 0;
    prepareSecondarySlots(app);
    EXPECT_EQ(s().SivSlotRange, (std::array<std::int16_t, 2>{4, 5}));

    s().VARIDX[1] = 16;  // reeling strain: one control
    s().SECONDARYVAL[0] = {"1", "2", "", "4", "", "", "", "", ""};
    prepareSecondarySlots(app);
    EXPECT_EQ(s().SivSlotRange, (std::array<std::int16_t, 2>{0, 0}));
    EXPECT_EQ(s().NUM2NDVALS, 2);
    EXPECT_EQ(s().SivControlVarNum[0], 65);
    EXPECT_EQ(s().SivUnits[0], "%");
}

}  // namespace
