#include <gtest/gtest.h>
#include <unistd.h>
#include "support/temp_dir.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/channels.hpp"
#include "core/elements.hpp"
#include "core/state.hpp"
#include "critical/fad_layout.hpp"
#include "interface/fad_output.hpp"
#include "stress_intensity/coef_tables.hpp"

using namespace corvane;

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMpaPerKsi = 6.894757;
const double kKsiRootInPerMpaRootM = std::sqrt(1000.0 / kMmPerInch) / kMpaPerKsi;

void prepare_coefficients(int side, double d_over_t) { prepare_j_tables(side, d_over_t); }

struct History {
    std::vector<double> size = std::vector<double>(kHistSize, 0.0), lr = size, kr = size, k = size, kmat = size,
                        j = size, jmat = size;
    std::vector<double> offset = std::vector<double>(kOffsetHistSize, 0.0);
    std::vector<double> kr_curve = std::vector<double>(kFadCurveSize, 0.0), lr_curve = kr_curve;
    int first[3] = {}, last[3] = {};
    FadHistoryView view()
    {
        return FadHistoryView{size.data(),
                              lr.data(),
                              kr.data(),
                              offset.data(),
                              kr_curve.data(),
                              lr_curve.data(),
                              k.data(),
                              kmat.data(),
                              j.data(),
                              jmat.data(),
                              first,
                              last};
    }
};

// A surface flaw on the outside of a 323.9 x 20 mm pipe, in Metric (mm, MPa) or English (in, ksi) units.
struct Option3Case {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    std::vector<double> cs = std::vector<double>(101, 0.0), cp = cs, xpos = cs, membrane = cs, misalign = cs, bend = cs,
                        residual = cs, strains = cs;
    History h;
    int lives[3] = {}, lstop = -1, lflag[3] = {}, lcode[3] = {};
    double a1crit = -1, a2crit = -1, ycrit = -1;

    Option3Case(bool metric, int nyears, int nfad)
    {
        const double L = metric ? 1.0 : 1.0 / kMmPerInch;
        const double S = metric ? 1.0 : 1.0 / kMpaPerKsi;
        el(integers, CORVANE_I01_munits) = metric ? 1 : 0;
        el(integers, CORVANE_I02_ioption) = 3;
        el(integers, CORVANE_I03_ntransition) = 1;
        el(integers, CORVANE_I04_NFAD_control) = nfad;
        el(integers, CORVANE_I07_nyears) = nyears;
        el(integers, CORVANE_I11_nccode) = 3;
        el(integers, CORVANE_I55_NResidual) = 1;
        el(integers, CORVANE_I57_NShakedown) = 1;
        auto& p = properties;
        p[1 - 1] = 0.3;
        p[2 - 1] = 207000 * S;
        p[6 - 1] = 450 * S;
        p[8 - 1] = 40 * (metric ? 1.0 : kKsiRootInPerMpaRootM);
        p[63 - 1] = 3.0 * L;
        p[64 - 1] = 60.0 * L;
        p[67 - 1] = 20.0 * L;
        p[69 - 1] = 323.9 * L;
        p[259 - 1] = 250 * S;
        p[260 - 1] = 150 * S;
        p[261 - 1] = 10 * S;
        p[262 - 1] = 1.0;
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * i / 99.0;
            cs[i] = (450 + i * 250.0 / 99) * S;
            cp[i] = 0.08 * std::pow(i / 99.0, 1.5);
        }
    }
    void run()
    {
        prepare_coefficients(1, 323.9 / 20.0);
        g::aspect_warning = 0;
        g::aspect_warning_guard = 0;
        const FadHistoryView set1 = h.view();
        const Option3Call call{.integers = integers.data(),
                               .properties = properties.data(),
                               .reel_s = cs.data(),
                               .reel_p = cp.data(),
                               .reel_rev_s = cs.data(),
                               .reel_rev_p = cp.data(),
                               .service_s = cs.data(),
                               .service_p = cp.data(),
                               .reel_strain_array = strains.data(),
                               .xpos = xpos.data(),
                               .membrane = membrane.data(),
                               .misalign = misalign.data(),
                               .bend = bend.data(),
                               .residual = residual.data(),
                               .set1 = set1,
                               .lives = lives};
        option3_with_fad(call, a1crit, a2crit, ycrit, lstop, lflag, lcode);
        channel_close_all();
    }
};

class FadOutput : public corvane_test::InTempCurrentDir {};

}  // namespace

TEST_F(FadOutput, Option3CriticalSizeIsTheSameInMetricAndEnglish)
{
    Option3Case m(true, 1, 0), e(false, 1, 0);
    m.run();
    e.run();
    ASSERT_GT(m.a1crit, 0.0);
    EXPECT_LT(m.a1crit, 0.825 * 20.0);
    EXPECT_EQ(m.lflag[0], 0);
    EXPECT_EQ(e.lflag[0], 0);
    EXPECT_NEAR(e.a1crit * kMmPerInch, m.a1crit, 0.005 * m.a1crit);
    EXPECT_EQ(m.a2crit, 60.0);
    EXPECT_FALSE(std::filesystem::exists(dir / std::string(kFadFileName)));
}

TEST_F(FadOutput, Option3WithFadOutputFillsTheFileAndCurves)
{
    Option3Case m(true, 1, 1);
    m.run();
    ASSERT_TRUE(std::filesystem::exists(dir / std::string(kFadFileName)));
    EXPECT_EQ(m.h.size[hist_ix(1, 0, 1)], m.a1crit);
    EXPECT_NEAR(m.h.kr_curve[fad_curve_ix(1, 1, 1, 1)], 1.0, 0.01);
    EXPECT_NEAR(m.h.kr_curve[fad_curve_ix(2, 1, 1, 1)], 1.0, 0.01);
    // At the critical size J reaches Jmat at the governing point.
    const double r1 = m.h.j[hist_ix(1, 0, 1)] / m.h.jmat[hist_ix(1, 0, 1)];
    const double r2 = m.h.j[hist_ix(1, 0, 2)] / m.h.jmat[hist_ix(1, 0, 2)];
    EXPECT_NEAR(std::max(r1, r2), 1.0, 0.01);
}

// nyears 0: the given flaw is the result whatever the FAD switch says; with FAD output the file holds
// the detailed J block and the caller's transition setting comes back as 0.
TEST_F(FadOutput, Option3WithoutServiceHistory)
{
    Option3Case off(true, 0, 0);
    off.run();
    EXPECT_EQ(off.a1crit, 3.0);
    EXPECT_EQ(off.a2crit, 60.0);

    Option3Case on(true, 0, 1);
    on.run();
    EXPECT_EQ(on.a1crit, 3.0);
    EXPECT_EQ(on.a2crit, 60.0);
    EXPECT_EQ(el(on.integers, CORVANE_I03_ntransition), 0);
    EXPECT_EQ(el(off.integers, CORVANE_I03_ntransition), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / std::string(kFadFileName)));
    EXPECT_NEAR(on.h.kr_curve[fad_curve_ix(1, 1, 1, 1)], 1.0, 0.01);
    EXPECT_NEAR(on.h.lr_curve[fad_curve_ix(1, 1, 1, 100)], 1.5, 1e-6);
}

TEST(FadStageCount, ByOptionAndTransition)
{
    const int two[3] = {3, 8, 0}, three[3] = {7, 3, 8};
    EXPECT_EQ(fad_stage_count(1, 0, two), 1);
    EXPECT_EQ(fad_stage_count(1, 1, two), 2);
    EXPECT_EQ(fad_stage_count(4, 2, three), 3);
    EXPECT_EQ(fad_stage_count(5, 1, three), 1);
    EXPECT_EQ(fad_stage_count(3, 0, three), 3);  // option 3 writes stage 1 only, by its own pass
}

TEST_F(FadOutput, ServiceOptionAssessesAndWritesEachStage)
{
    Option3Case c(true, 10, 1);
    el(c.integers, CORVANE_I02_ioption) = 1;
    el(c.integers, CORVANE_I03_ntransition) = 0;
    // The service assessment takes the worst service loads (properties 40, 41, 255, 256), not the
    // critical-size loads of option 3.
    el(c.properties, CORVANE_P40_sworst_tension_service) = 250,
                     el(c.properties, CORVANE_P41_sworst_pipebend_service) = 150,
                     el(c.properties, CORVANE_P255_sworst_pressure_service) = 10,
                     el(c.properties, CORVANE_P256_endcap_force_service) = 1;
    auto set = std::make_unique<FadHistorySet>();
    for (int n = 0; n <= 3; ++n) {
        set->size.at(1, n, 1) = 3.0 + n;
        set->size.at(1, n, 2) = 60.0;
        set->size.at(1, n, 3) = 3.0 + n;
    }
    const int lflag[3] = {0, 0, 0}, lcode[3] = {3, 8, 0}, life[3] = {3, 0, 0};
    prepare_coefficients(1, 323.9 / 20.0);
    g::length_unit_factor = 0.001;
    fad_open_details_file();
    fad_sections_service(c.integers.data(),
                         c.properties.data(),
                         c.cs.data(),
                         c.cp.data(),
                         c.xpos.data(),
                         c.membrane.data(),
                         c.misalign.data(),
                         c.bend.data(),
                         c.residual.data(),
                         *set,
                         0,
                         lflag,
                         lcode,
                         life);
    channel_close_all();
    EXPECT_EQ(set->first_step[0], 0);
    EXPECT_EQ(set->last_step[0], 3);
    EXPECT_NEAR(set->kmat.at(1, 2, 1), 40.0, 1e-9);
    for (int n = 0; n <= 3; ++n) {
        EXPECT_GT(set->k.at(1, n, 1), 0.0) << n;
        EXPECT_GT(set->k.at(1, n, 2), 0.0) << n;
        EXPECT_GT(set->lr.at(1, n, 1), 0.0) << n;
    }
    EXPECT_GT(set->k.at(1, 3, 1), set->k.at(1, 0, 1));  // the deeper flaw has the larger K
    EXPECT_NEAR(set->kr_curve.data()[fad_curve_ix(1, 1, 1, 1)], 1.0, 0.01);
    std::ifstream in(dir / std::string(kFadFileName), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Assessment Points and Parameters (Service Fatigue)"), std::string::npos);
    EXPECT_NE(text.find("    3    3"), std::string::npos);
    EXPECT_EQ(text.find("THROUGH-WALL"), std::string::npos);  // ntransition 0: one stage
}
