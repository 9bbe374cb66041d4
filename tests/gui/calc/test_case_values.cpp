#include <gtest/gtest.h>
#include "corvane.h"

#include "calc/case_values.hpp"
#include "model/app_state.hpp"

using namespace corvane;

namespace {

class CaseValues : public ::testing::Test {
protected:
    CaseValues()
    {
        app.VarCodeByIdx[4] = 7;
        app.VariableNameByIdx[4] = "X";
        app.VarCodeByIdx[5] = 6;
        app.VariableNameByIdx[5] = "Z";
        app.VarCodeByIdx[6] = 9;
        app.VariableNameByIdx[6] = "Y";
        app.VarCodeByIdx[7] = kNoSecondaryCode;
        app.VarCodeByIdx[8] = 3;
        app.VarCodeByIdx[9] = 1;
        app.VariableNameByIdx[9] = "Crack type";
        app.VarCodeByIdx[10] = 13;
        app.VariableNameByIdx[10] = "Periods";
        stores().VARIDX = {4, 7, 0};
        stores().PIMINMAX = {"0", "1", ""};
        stores().PIVSTEPS = 4;
        stores().PIVMASK = "0.00";
        GridTable& cracks = app.grids[GridId::InitCrackGrid];
        cracks.redim(1, 3);
        const char* cells[2][4] = {{"0.1", "1", "0.1", ""}, {"2.0", "10.50", "0.19", "Weld A"}};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 4; ++c) {
                cracks.setCell(r, c, QString::fromLatin1(cells[r][c]));
            }
        }
    }

    ValueStores& stores() { return app.stores; }
    CasePlacement place(int i, int j) { return placeCase(app, planCases(app), i, j, args); }

    RecordingMessageSink sink;
    AppState app{sink};
    LibraryArguments args;
};

TEST_F(CaseValues, RangeValuesGoThroughTheMaskAndTheEndsAsStored)
{
    stores().PIMINMAX = {"0", "1.50", ""};
    stores().PIVMASK = "0.0";
    const CasePlan plan = planCases(app);
    EXPECT_EQ(plan.steps, 4);
    EXPECT_EQ(plan.cases(), 5);
    EXPECT_EQ(place(1, 1).start.PIVNAME, "PIVMin X (0)");
    const CasePlacement third = place(3, 1);
    EXPECT_EQ(third.start.PIVNAME, "PIV(3) X (0.8)");
    EXPECT_EQ(args.property(CORVANE_P08_xkc), 0.8);  // the library receives the value the label shows
    EXPECT_EQ(third.start.PIV, 0.8);
    EXPECT_EQ(third.start.SIVNAME, "None");
    EXPECT_EQ(place(5, 1).start.PIVNAME, "PIVMax X (1.50)");
    EXPECT_EQ(args.property(CORVANE_P08_xkc), 1.5);
    stores().PIMINMAX = {"0", "1", ""};
    stores().PIVMASK = "0.00";
    EXPECT_EQ(place(4, 1).start.PIVNAME, "PIV(4) X (0.75)");
}

TEST_F(CaseValues, CrackRowsGiveHeightOrLengthByCrackTypeAndOption)
{
    stores().VARIDX = {5, 7, 0};
    args.integer(CORVANE_I11_nccode) = 3;
    EXPECT_EQ(planCases(app).steps, 1);
    CaseStart first = place(1, 1).start;
    EXPECT_EQ(first.PIVNAME, "PIVMin Z(H:0.1, L:1)");
    EXPECT_EQ(first.PIV, 0.1);
    EXPECT_EQ(first.PIV2, 1.0);
    EXPECT_EQ(args.property(CORVANE_P63_height), 0.1);
    EXPECT_EQ(args.property(CORVANE_P64_twob), 1.0);

    const CaseStart second = place(2, 1).start;
    EXPECT_EQ(second.PIVNAME, "PIVMax Z(H:2.0, L:10.50)");
    EXPECT_EQ(second.EXTRAPIV, 0.19);
    EXPECT_EQ(second.FLAWID, "Weld A");

    args.integer(CORVANE_I11_nccode) = 8;  // through-wall
    EXPECT_EQ(place(2, 1).start.PIVNAME, "PIVMax Z(L:10.50)");
    EXPECT_EQ(place(2, 1).start.PIV, 10.5);
    args.integer(CORVANE_I11_nccode) = 3;
    stores().integers[CORVANE_I02_ioption] = 8;  // allowable flaw size: length form for every crack type
    EXPECT_EQ(place(1, 1).start.PIVNAME, "PIVMin Z(L:1)");
}

TEST_F(CaseValues, SecondaryValuesFromTheirSlots)
{
    stores().VARIDX = {4, 6, 0};
    stores().NUM2NDVALS = 2;
    stores().SivSlotRange = {1, 2};
    stores().SivControlVarNum = {0, 44, 45, 0, 0, 0};
    stores().SECONDARYVAL[1][0] = "1.5";
    stores().SECONDARYVAL[2][0] = "2";
    stores().SECONDARYVAL[1][1] = "3";
    stores().SECONDARYVAL[2][1] = "4";
    EXPECT_EQ(planCases(app).cases(), 10);
    const CaseStart start = place(2, 1).start;
    EXPECT_EQ(start.SIVNAME, "SIV(1) Y (prop(44)=1.5) (prop(45)=2)");
    EXPECT_EQ(start.SIV, 1.5);
    EXPECT_EQ(start.SIVCNT, 1);
    EXPECT_EQ(start.PIVCNT, 2);
    EXPECT_EQ(args.property(CORVANE_P44_weldcap), 1.5);
    EXPECT_EQ(args.property(CORVANE_P45_weldroot), 2);
    place(1, 2);
    EXPECT_EQ(args.property(CORVANE_P45_weldroot), 4);

    stores().SivControlVarNum[2] = 301;  // an element outside the stores places nothing
    EXPECT_EQ(place(1, 1).stop, "SIV-idx:  6 not found.  Results are invalid. Trying to cancel...");

    stores().VARIDX = {9, 10, 0};  // crack type primary, periods secondary
    stores().SivSlotRange = {0, 0};
    stores().SECONDARYVAL[0][1] = "2.5";
    const CaseStart ordinary = place(1, 2).start;
    EXPECT_EQ(ordinary.SIVNAME, "SIV(2) Periods (2.5)");
    EXPECT_EQ(args.integer(CORVANE_I07_nyears), 2);  // halves to the even neighbour
    EXPECT_EQ(args.integer(CORVANE_I11_nccode), 0);
}

TEST_F(CaseValues, CodesThatPlaceNothingStopTheRun)
{
    stores().VARIDX = {8, 7, 0};
    const CasePlacement placed = place(1, 1);
    EXPECT_EQ(placed.stop, "PIV-idx:  8 not found.  Results are invalid. Trying to cancel...");
    stores().VARIDX = {4, 8, 0};
    EXPECT_EQ(place(1, 1).stop, "SIV-idx:  8 not found.  Results are invalid. Trying to cancel...");
}

}  // namespace
