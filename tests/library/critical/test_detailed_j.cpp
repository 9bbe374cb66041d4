/*
 * Checks the block that write_detailed_j puts in the FAD file together with what it changes in its
 * arguments: the FAD curves, the residual profile, the transition setting and the crack code.
 * Listing prepares the inputs, and its run() passes pointers to its own arrays, so each test can
 * compare the text with the arrays afterwards. The FAD channel must be opened anew before another
 * listing if its text is to be read alone.
 */
#include <cmath>
#include <string>
#include <vector>

#include "collapse_j/write_detailed_j.hpp"
#include "core/elements.hpp"
#include "core/numerics.hpp"
#include "fad_fixture.hpp"
#include "stress_intensity/sc17.hpp"

using corvane::el;

using namespace fadtest;

namespace {

struct Listing : Option3Inputs {
    int lcode[3] = {-1, -1, -1};

    explicit Listing(int nccode) : Option3Inputs(nccode)
    {
        el(integers, CORVANE_I03_ntransition) = 1;
        // The embedded flaw gets a height of its own, and the flaw line must print it as the full
        // height, 4.0000, not as a half.
        el(properties, CORVANE_P63_height) = nccode == 7 ? 4.0 : 3.0;
        for (int i = 0; i < 100; ++i) residual[i] = 20.0;
        for (int i = 1; i <= 100; ++i)
            for (int k = 1; k <= 3; ++k) h.lr_curve[fad_curve_ix(1, 2, k, i)] = 9.0;  // stage 2: cleared
    }
    void run()
    {
        write_detailed_j(DetailedJCall{.properties = properties.data(),
                                       .integers = integers.data(),
                                       .curve_stress = cs.data(),
                                       .curve_plstrain = cp.data(),
                                       .xpos100 = xpos.data(),
                                       .membrane_profile100 = membrane.data(),
                                       .bend_profile100 = bend.data(),
                                       .residual_profile100 = residual.data(),
                                       .size_hist = h.size.data(),
                                       .lr_hist = h.lr.data(),
                                       .kr_hist = h.kr.data(),
                                       .offset_hist = h.offset.data(),
                                       .kr_curve = h.kr_curve.data(),
                                       .lr_curve = h.lr_curve.data(),
                                       .k_hist = h.k.data(),
                                       .j_hist = h.j.data(),
                                       .first_step = h.first,
                                       .last_step = h.last,
                                       .lcode = lcode});
    }
};

}  // namespace

TEST_F(FadFile, DetailedJLayoutByCrackCode)
{
    // The widths follow from the number of flaw points listed: 35 characters of loads plus 44 for
    // each point (Lr, Kr, Je and J at 11 each). One point gives 79, two give 123, three give 167,
    // and the heading is 5 wider each time.
    struct C {
        int nccode;
        std::string flaw, caption;
        std::size_t header, row;
    } cases[] = {
        {8, " Through-wall Flaw Length=   40.0000", "     THROUGH-WALL FLAW", 84, 79},
        {3, " Flaw Height(Depth)=    3.0000  Flaw Length =   40.0000", "     SURFACE FLAW ON OD", 128, 123},
        {4, " Flaw Height(Depth)=    3.0000  Flaw Length =   40.0000", "     SURFACE FLAW ON ID", 128, 123},
        {7, " Flaw Height=    4.0000 Flaw Length=   40.0000 Flaw Offset=    8.0000", "     EMBEDDED FLAW NEAR OD", 172,
         167},
    };
    for (const C& c : cases) {
        // Reopening starts the file again; without it the line count and the fixed line positions
        // below would take in the block of the case before.
        channel_open(kFadChannel, dir / std::string(kFadFileName));
        Listing l(c.nccode);
        l.run();
        const auto lines = FadFile::lines(contents());
        ASSERT_EQ(lines.size(), 104u) << c.nccode;
        EXPECT_EQ(lines[0], c.flaw);
        EXPECT_EQ(lines[1], "  DETAILED J RESULTS");
        EXPECT_EQ(lines[2], c.caption);
        EXPECT_EQ(lines[3].size(), c.header);
        // The heading up to the end of point 1 is common to all crack codes; further points only
        // extend it.
        EXPECT_EQ(lines[3].substr(0, 84),
                  " Force Stress  Bend Stress  Pressure    Lr(1)       Kr(1)      Je(1)      J(1)      ");
        for (int i = 4; i < 104; ++i) EXPECT_EQ(lines[i].size(), c.row) << c.nccode << " row " << i;
        EXPECT_EQ(lines[4].substr(0, 2), "  ");
        // Step 100 reaches Lr = 1.5 (the collapse load is proportional to the loads).
        EXPECT_EQ(lines[103].substr(35, 11), "    1.50000") << c.nccode;
        EXPECT_EQ(el(l.integers, CORVANE_I03_ntransition), 0);  // nyears 0
        EXPECT_EQ(l.lcode[0], c.nccode);
        // Flaw 2 copies flaw 1; stage 2 is cleared; Lr of step 100 is 1.5.
        EXPECT_NEAR(l.h.lr_curve[fad_curve_ix(1, 1, 1, 100)], 1.5, 1e-6);
        for (int i = 1; i <= 100; ++i)
            for (int k = 1; k <= 3; ++k) {
                EXPECT_EQ(l.h.lr_curve[fad_curve_ix(2, 1, k, i)], l.h.lr_curve[fad_curve_ix(1, 1, k, i)]);
                EXPECT_EQ(l.h.kr_curve[fad_curve_ix(2, 1, k, i)], l.h.kr_curve[fad_curve_ix(1, 1, k, i)]);
                EXPECT_EQ(l.h.lr_curve[fad_curve_ix(1, 2, k, i)], 0.0);
            }
        EXPECT_GT(l.h.kr_curve[fad_curve_ix(1, 1, 1, 50)], 0.0);
    }
}

TEST_F(FadFile, DetailedJWithReelingUsesTheReelingBendStress)
{
    Listing l(8);
    el(l.integers, CORVANE_I09_nreelflag) = 1;
    el(l.properties, CORVANE_P65_efiber) = 0.05;  // 0.05 % is below 0.05 sy/E: elastic bend stress E eps
    l.run();
    const auto lines = FadFile::lines(contents());
    // Elastic bend stress with the percentage turned into a strain: 207000 x 0.0005 = 103.5 MPa.
    EXPECT_EQ(lines[1], " Reeling Strain (%)=    0.0500 Corresponding Reeling Bend Stress=  103.5000");
    // The 20 MPa set by Listing must be gone: this reeling strain leaves no residual stress, and
    // the zeros are written back into the caller's array.
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(l.residual[i], 0.0);
    // This pins only the first 16 characters, the zero force stress. The next eight are taken from
    // the row itself, so the bend stress may have any value here.
    EXPECT_EQ(lines[5].substr(0, 24), "      0.00000   " + std::string(lines[5].substr(16, 8)));
    EXPECT_EQ(lines[5].substr(24, 11), "    0.00000");  // pressure 0
}

// The listing prepares its weight-function tables at every call and releases them at its end, so a
// second case gives the same block.
TEST_F(FadFile, DetailedJRepeatsForASecondCase)
{
    Listing l(3);
    l.run();
    EXPECT_FALSE(sc17_prepared(Sc17Instance::A));
    // Saved before the channel is reopened, since the second listing takes the place of the first
    // in the file.
    const std::string first = contents();
    channel_open(kFadChannel, dir / std::string(kFadFileName));
    Listing m(3);
    m.run();
    // Equal text shows that nothing left over from the first listing enters the second.
    EXPECT_EQ(contents(), first);
    EXPECT_FALSE(sc17_prepared(Sc17Instance::A));
}

TEST_F(FadFile, DetailedJWithoutLoadsWritesNoRows)
{
    Listing l(3);
    // With no tension, bending or pressure there is nothing to step up, so only the four heading
    // lines remain and the Kr curves stay at zero.
    el(l.properties, CORVANE_P259_sworst_tension) = el(l.properties, CORVANE_P260_sworst_pipebend) =
        el(l.properties, CORVANE_P261_sworst_pressure) = 0.0;
    l.run();
    const auto lines = FadFile::lines(contents());
    EXPECT_EQ(lines.size(), 4u);
    for (double v : l.h.kr_curve) EXPECT_EQ(v, 0.0);
}
