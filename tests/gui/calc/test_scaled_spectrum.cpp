// The scaled load spectrum through the built library: a block's stresses and cycles scaled and shown with
// four decimals, the ratchet spectrum's fixed cycles factor, a refused factor reported with no table, and
// a spectrum table past the library's 1000 blocks refused without reading past the working arrays.
#include "calc_fixture.hpp"
#include "corvane.h"

#include "calc/scaled_spectrum.hpp"

#include <QFileInfo>

namespace corvane_test {
namespace {

class ScaledSpectrumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.lookup = openBuiltLookup();
        ASSERT_TRUE(app.lookup);
        app.EchoFlag = 1;
    }

    // `blocks` rows of (min axial 10, pipe bend 0, pressure 1, max axial 30, pipe bend 4, pressure 1, 7 cycles).
    static GridTable spectrum(int blocks)
    {
        GridTable table(blocks, 7);
        for (int b = 0; b < blocks; ++b) {
            int column = 0;
            for (const char* text : {"10", "", "1", "30", "4", "1", "7"}) {
                table.setCell(b, column++, QString::fromLatin1(text));
            }
        }
        return table;
    }

    const GridTable& scratch() const { return app.grids[GridId::ScratchGrid]; }

    RecordingMessageSink sink;
    AppState app{sink};
    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
};

TEST_F(ScaledSpectrumTest, EveryBlockIsScaledAndShownWithFourDecimals)
{
    app.grids[GridId::LoadServiceGrid] = spectrum(1000);
    app.stores.properties[CORVANE_P42_smean_factor] = u"1"_qs;
    app.stores.properties[CORVANE_P43_cyclic_factor] = u"2"_qs;
    app.stores.properties[CORVANE_P84_CYCLES_factor] = u"3"_qs;
    const auto caption = ScaleSpectrumOfButton(app, library, 0, 7);
    ASSERT_TRUE(caption);
    EXPECT_EQ(*caption, u"Scaled Service Spectrum"_qs);
    EXPECT_TRUE(sink.messages.isEmpty());
    ASSERT_EQ(scratch().rowCount(), 1000);
    ASSERT_EQ(scratch().columnCount(), 7);
    const QStringList expected{u"0.0000"_qs, u"-2.0000"_qs, u"1.0000"_qs, u"40.0000"_qs,
                               u"6.0000"_qs, u"1.0000"_qs,  u"21.0000"_qs};
    for (const int b : {0, 999}) {
        for (int c = 0; c < 7; ++c) {
            EXPECT_EQ(scratch().text(b, c), expected[c]) << b << ' ' << c;
        }
    }
}

TEST_F(ScaledSpectrumTest, TheRatchetSpectrumKeepsItsCyclesAndItsSixColumns)
{
    app.grids[GridId::LoadRatchetStressGrid] = spectrum(2);
    app.stores.properties[CORVANE_P268_smean_factor_ratchet] = u"0.5"_qs;
    app.stores.properties[CORVANE_P267_cyclic_factor_ratchet] = u"1"_qs;
    app.stores.properties[CORVANE_P84_CYCLES_factor] = u"3"_qs;  // another spectrum's cycles factor: not used
    const auto caption = ScaleSpectrumOfButton(app, library, 8, 6);
    ASSERT_TRUE(caption);
    EXPECT_EQ(*caption, u"Scaled Ratchet Spectrum"_qs);
    ASSERT_EQ(scratch().columnCount(), 6);
    EXPECT_EQ(scratch().text(1, 0), u"0.0000"_qs);  // mean 20 halved, half range 10
    EXPECT_EQ(scratch().text(1, 3), u"20.0000"_qs);
    EXPECT_FALSE(ScaleSpectrumOfButton(app, library, 2, 7));  // not a spectrum button
}

TEST_F(ScaledSpectrumTest, RefusedSpectraAreReportedAndNoTableIsShown)
{
    struct Case {
        int blocks;
        const char* rangeFactor;
        int flagIdx;
    };
    // An empty range factor; an empty table; a table past the working arrays (its true count is passed).
    for (const Case& c : {Case{1, "", 60030}, Case{0, "2", 60020}, Case{1001, "2", 60010}}) {
        sink.clear();
        app.grids[GridId::LoadInstallGrid] = spectrum(c.blocks);
        app.stores.properties[CORVANE_P81_smean_factor_install] = u"1"_qs;
        app.stores.properties[CORVANE_P82_cyclic_factor_install] = QString::fromLatin1(c.rangeFactor);
        app.stores.properties[CORVANE_P83_CYCLES_factor_install] = u"1"_qs;
        EXPECT_FALSE(ScaleSpectrumOfButton(app, library, 1, 7)) << c.blocks;
        ASSERT_EQ(sink.messages.size(), 1) << c.blocks;
        EXPECT_EQ(sink.messages[0].text,
                  app.lookup->findFlagCode(c.flagIdx)->text(u"Description"_qs).trimmed() + u"\r\n"_qs);
        EXPECT_EQ(sink.messages[0].title, u"Corvane Load Scaling Results"_qs);
    }
}

}  // namespace
}  // namespace corvane_test
