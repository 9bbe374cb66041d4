#include <gtest/gtest.h>
#include "corvane.h"

#include "calc/library_arguments.hpp"
#include "calc_fixture.hpp"

using namespace corvane;
using corvane_test::setCells;

namespace {

class ArgumentBuilding : public ::testing::Test {
protected:
    ValueStores stores;
    GridTables grids;
    TablesInUse inUse{};
    LibraryArguments args;

    std::optional<QString> build() { return buildLibraryArguments(stores, grids, inUse, args); }
};

TEST_F(ArgumentBuilding, StoresBecomeIntegersAndPropertiesByTheirOwnRules)
{
    for (int n = 1; n <= 100; ++n) {
        stores.integers[n] = static_cast<std::int16_t>(n % 7 - 3);
    }
    stores.integers[CORVANE_I05_nreels] = -1;
    stores.properties[12] = "12abc";
    stores.properties[13] = "2.5E3";
    stores.properties[14] = "";
    stores.properties[15] = "1,5";
    stores.properties[300] = " - 4 . 5 ";
    ASSERT_FALSE(build());
    EXPECT_EQ(args.integer(CORVANE_I05_nreels), -1);
    EXPECT_EQ(args.integer(99), 99 % 7 - 3);
    EXPECT_EQ(args.property(12), 12);
    EXPECT_EQ(args.property(13), 2500);
    EXPECT_EQ(args.property(14), 0);
    EXPECT_EQ(args.property(15), 1);
    EXPECT_EQ(args.property(300), -4.5);
}

TEST_F(ArgumentBuilding, TableColumnsGoToTheirArgumentsAndRowCountsToTheirSlots)
{
    setCells(grids[GridId::LoadServiceGrid],
             {{"1", "2", "3", "4", "5", "6", "7"}, {"11", "12", "13", "14", "15", "16", "17"}});
    setCells(grids[GridId::MaterialServiceGrid], {{"100", "0"}, {"200", "0.01"}, {"300", "0.02"}});
    setCells(grids[GridId::LoadReelStrainGrid], {{"1", "0.5"}, {"2", "1.5"}});
    ASSERT_FALSE(build());

    EXPECT_EQ(args.element(kArgSsmaxTension, 1), 4);  // column 3 -> argument 28, row 0 -> element 1
    EXPECT_EQ(args.element(28, 2), 14);
    EXPECT_EQ(args.element(kArgCycles, 2), 17);  // column 6 -> argument 20
    EXPECT_EQ(args.element(kArgSsminTension, 1), 1);
    EXPECT_EQ(args.element(kArgSsmaxPressure, 2), 16);
    EXPECT_EQ(args.element(kArgSsmaxPressure, 3), 0);
    EXPECT_EQ(args.element(kArgStressService, 0), 100);  // row r -> element r of a (0:100) table
    EXPECT_EQ(args.element(kArgPlstrainService, 2), 0.02);
    EXPECT_EQ(args.element(kArgReelStrainArray, 2), 1.5);
    EXPECT_EQ(args.reel_strain[1], 2);

    const std::map<int, int> counts{{13, 3}, {16, 0}, {17, 0}, {18, 2}, {20, 0}, {24, 0}, {27, 0},
                                    {28, 0}, {37, 0}, {40, 0}, {47, 0}, {52, 0}, {56, 0}, {59, 2}};
    for (const auto& [element, rows] : counts) {
        EXPECT_EQ(stores.integers[element], rows) << element;
        EXPECT_EQ(args.integer(element), rows) << element;
    }
}

TEST_F(ArgumentBuilding, RatchetBlockCountFollowsTheSpectrumType)
{
    setCells(grids[GridId::LoadRatchetStressGrid], {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    struct Case {
        int option, nrepeat, expected;
    };
    for (const Case& c : {Case{11, 0, 9}, Case{12, 0, 9}, Case{10, 0, 5}, Case{11, 1, 5}}) {
        stores.integers[CORVANE_I02_ioption] = static_cast<std::int16_t>(c.option);
        stores.integers[CORVANE_I65_Nrepeat] = static_cast<std::int16_t>(c.nrepeat);
        stores.integers[CORVANE_I63_Nblock_ratchet] = 9;
        args = LibraryArguments();
        ASSERT_FALSE(build());
        EXPECT_EQ(args.integer(CORVANE_I63_Nblock_ratchet), c.expected) << c.option << " " << c.nrepeat;
        EXPECT_EQ(stores.integers[CORVANE_I63_Nblock_ratchet], 9);
    }
}

TEST_F(ArgumentBuilding, TablesInUseMustHoldNumbersWithAFullStop)
{
    setCells(grids[GridId::MaterialServiceGrid], {{"100", "0"}, {"2,5", ""}});
    EXPECT_FALSE(build());  // not in use: copied by the leading number, unchecked
    EXPECT_EQ(args.element(kArgStressService, 1), 2);

    inUse[static_cast<std::size_t>(GridId::MaterialServiceGrid)] = true;
    args = LibraryArguments();
    const auto message = build();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains("MaterialServiceGrid")) << message->toStdString();
    EXPECT_TRUE(message->contains("row 2, column 1 holds \"2,5\"")) << message->toStdString();

    setCells(grids[GridId::MaterialServiceGrid], {{"100", "0"}, {" 2.5E2 ", ""}});
    EXPECT_TRUE(build()->contains("row 2, column 2 holds \"\""));

    setCells(grids[GridId::MaterialServiceGrid], {{"100", "0"}, {"2.5D2", "1e-3"}});
    EXPECT_FALSE(build());
    EXPECT_EQ(args.element(kArgStressService, 1), 250);
}

TEST_F(ArgumentBuilding, ATableLongerThanItsArraysEndsTheBuilding)
{
    GridTable& curve = grids[GridId::RatchetingGrid];
    curve.redim(100, 1);  // 101 rows fit
    EXPECT_FALSE(build());
    curve.redim(101, 1);
    const auto message = build();
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->contains("RatchetingGrid: 102 rows, more than the 101")) << message->toStdString();
}

}  // namespace
