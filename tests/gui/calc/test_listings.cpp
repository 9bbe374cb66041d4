#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/input_listing.hpp"
#include "calc/output_listing.hpp"

using namespace corvane_test;

namespace {

class Listings : public CalcFixture {
protected:
    QStringList lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }
};

TEST_F(Listings, InputListingHeaderArraysParametersAndVariables)
{
    app.PGMVERSION = "V4.03.00";
    app.ScenarioPath = "/work/pipe.qvr";
    app.ProgramDir = "/opt/corvane/bin/";
    app.stores.ANALYSISTITLE = "Riser weld";
    LibraryArguments args;
    args.element(kArgStressService, 0) = 450.5;
    args.element(kArgCycles, 1) = 1e-5;
    args.integer(CORVANE_I05_nreels) = -3;
    args.property(CORVANE_P63_height) = 2.5;
    InputListing listing;
    ASSERT_FALSE(buildInputListing(app, args, listing));

    const QStringList l = lines(app.results.RESULTSINFO);
    const QString tabs10 = QString(10, QLatin1Char('\t'));
    const QString tabs11 = tabs10 + QLatin1Char('\t');
    EXPECT_EQ(l[0], "Riser weld" + QString(13, QLatin1Char('\t')));
    EXPECT_EQ(l[1], "/work/pipe.qvr" + QString(13, QLatin1Char('\t')));
    EXPECT_EQ(l[2], "CorvaneV4 V4.03.00\t05-06-2024\t\t07:08:09" + tabs10);
    // The library's working file lies in its working folder, the current one; no NUL byte ends the line.
    EXPECT_EQ(l[3], "bugFile\t\t\tLoadScaling.txt" + tabs10);
    EXPECT_EQ(l[4], "Variable\tValue\tUnits\tDescription" + tabs10);
    EXPECT_EQ(l[6], QString(13, QLatin1Char('\t')));
    EXPECT_EQ(l[7], "stress_service(0)\t450.5\t\ttensile stress data (service)" + tabs10);
    EXPECT_EQ(l[38], "cycles(1)\t1E-05\t\tcycles per load bloack (service)" + tabs10);
    EXPECT_EQ(l[50], "residual(0)\t0\t\tFE Residual Stress" + tabs10);
    EXPECT_TRUE(app.results.RESULTSINFO.contains("\r\nintegers(5)\t-3\t\t"));
    EXPECT_TRUE(app.results.RESULTSINFO.contains("\r\nproperties(63)\t2.5\t\t"));
    EXPECT_LT(app.results.RESULTSINFO.indexOf("integers(1)\t"), app.results.RESULTSINFO.indexOf("integers(2)\t"));
    EXPECT_LT(app.results.RESULTSINFO.indexOf("integers(100)\t"), app.results.RESULTSINFO.indexOf("properties(1)\t"));

    EXPECT_EQ(listing.PrimaryVariableName, "Toughness, Kmat (service) (MPa-m^0.5)");
    EXPECT_EQ(listing.SecondaryVariableName, "No Secondary Variable");
    EXPECT_TRUE(app.results.RESULTSINFO.endsWith("PIV:\t\tToughness, Kmat (service) (MPa-m^0.5)" + tabs11 +
                                                 "\r\nSIV:\t\tNo Secondary Variable" + tabs11 +
                                                 "\r\nAnalysis Option:\t1\tService Life - Conventional Installation" +
                                                 tabs11 + "\r\n" + QString(13, QLatin1Char('\t')) + "\r\n"));
    EXPECT_EQ(app.results.RESULTSANALYSISTYPE, 1);
    EXPECT_EQ(app.grids[GridId::RESULTSCONSTANT].upperRow(), 0);
    EXPECT_EQ(app.grids[GridId::RESULTSCONSTANT].text(0, 0), "Riser weld");
}

TEST_F(Listings, VariableNamesFollowTheOptionAndTheUnits)
{
    const auto names = [this] {
        InputListing listing;
        EXPECT_FALSE(buildInputListing(app, LibraryArguments(), listing));
        return listing;
    };
    app.stores.integers[CORVANE_I02_ioption] = 2;
    app.stores.VARIDX = {10, 14, 18};  // Delta K threshold by J-R curve
    EXPECT_EQ(names().SecondaryVariableName, "J-R Curve (MPa-m)");
    app.stores.integers[CORVANE_I01_munits] = 0;
    EXPECT_EQ(names().SecondaryVariableName, "J-R Curve (ksi-in)");

    app.stores.VARIDX = {9, 17, 18};  // the crack table
    EXPECT_TRUE(names().PrimaryVariableName.startsWith("Initial Crack Height ("));
    app.stores.CLOPT = 3;
    EXPECT_TRUE(names().PrimaryVariableName.startsWith("Initial Crack Length ("));

    for (int option : {1, 5, 11}) {
        EXPECT_EQ(listingOptionTitle(option), "Service Life - Conventional Installation");
    }
    EXPECT_EQ(listingOptionTitle(16), "");
}

TEST_F(Listings, OutputListingOfOneCase)
{
    ResultsRecord record;
    record.OUTPUTS[0] = -0.25;
    record.OUTPUTS[11] = 2.5;
    record.LIFE = {10, 0, 0};
    record.LFLAG = {0, 17, 0};
    record.LSTOP = 2;
    record.DAMAGEHEIGHT[static_cast<std::size_t>(corvane_damage_index(1, 2))] = 12.3456789;
    record.NTCODE[static_cast<std::size_t>(*columnMajorOffset(kSeriesBounds, {2, 3}))] = 7;
    app.stores.integers[CORVANE_I18_nblock] = 3;
    app.stores.integers[CORVANE_I17_nblock_install] = 0;
    const QString text = caseOutputListing(app, record);
    const QStringList l = lines(text);

    EXPECT_EQ(l[0], "outputs(1)\t-.25\ta1reel- flaw height at end of reeling");
    EXPECT_EQ(l[11], "outputs(12)\t 2.5\t");
    EXPECT_EQ(l[30], "outputs(100)\t 0\tRESERVED for properties(70)");
    EXPECT_EQ(l[32], "life(2)\t 0\tno. of periods or reels to second transition (Mode 2)");
    EXPECT_EQ(l[33], "life(3)\t 0\tno. of periods or reels to third transition  (Mode 3)");
    EXPECT_EQ(l[40], "lstop: 2");
    EXPECT_EQ(l[41], "Load Step: Damage (Height)\tMode(1)\tMode(2)\tMode(3)");
    EXPECT_EQ(l[43], "2\t12.34568\t0.00000\t0.00000");
    EXPECT_EQ(l[49], "Load Step Install: Damage (Height)\tMode(1)\tMode(2)\tMode(3)");
    EXPECT_EQ(l[50], "Load Step Install: Damage (Length)\tMode(1)\tMode(2)\tMode(3)");
    EXPECT_EQ(l[51], "ntrans");
    EXPECT_EQ(l[52], "ntrans(1)=\t0");
    EXPECT_EQ(l[57], "nTrans_nCode(1,1)=\t0\tnTrans_nCode(1,2)=\t0\tnTrans_nCode(1,3)=\t0\t");
    EXPECT_EQ(l[58], "nTrans_nCode(2,1)=\t0\tnTrans_nCode(2,2)=\t0\tnTrans_nCode(2,3)=\t7\t");
    EXPECT_EQ(l[61], "ntrans_points");
    EXPECT_EQ(l[66], "");
    // lstop 2 has its own line, then the one positive stage code.
    EXPECT_TRUE(l[67].startsWith("02\t"));
    EXPECT_TRUE(l[68].startsWith("17\tFlaw Stage Termination\t"));
    EXPECT_EQ(l[69], "");
    EXPECT_EQ(l[70], "");
    EXPECT_EQ(l.size(), 72);  // the text ends with its line end

    record.LSTOP = 0;
    record.LFLAG = {0, 0, 0};
    EXPECT_TRUE(caseOutputListing(app, record).endsWith("\t0\t\r\n\r\n\r\n\r\n"));
}

}  // namespace
