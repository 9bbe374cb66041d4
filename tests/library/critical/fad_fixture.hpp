#pragma once
// A history set, the caller's integers/properties and a FAD details file in a scratch folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/channels.hpp"
#include "core/elements.hpp"
#include "core/state.hpp"
#include "critical/ductile_case.hpp"
#include "critical/fad_details.hpp"
#include "critical/fad_layout.hpp"
#include "stress_intensity/coef_tables.hpp"
#include "stress_intensity/sc17.hpp"

namespace fadtest {

using namespace corvane;

struct HistorySet {
    std::vector<double> size = std::vector<double>(kHistSize, 0.0), lr = size, kr = size, k = size, kmat = size,
                        j = size, jmat = size;
    std::vector<double> offset = std::vector<double>(kOffsetHistSize, 0.0);
    std::vector<double> kr_curve = std::vector<double>(kFadCurveSize, 0.0), lr_curve = kr_curve;
    int first[3] = {}, last[3] = {};
    int lives[3] = {};

    HistoryArrays arrays()
    {
        return HistoryArrays{.size = size.data(),
                             .lr = lr.data(),
                             .kr = kr.data(),
                             .offset = offset.data(),
                             .kr_curve = kr_curve.data(),
                             .lr_curve = lr_curve.data(),
                             .k = k.data(),
                             .kmat = kmat.data(),
                             .j = j.data(),
                             .jmat = jmat.data(),
                             .first_step = first,
                             .last_step = last};
    }

    // One assessment point at (stage, step): sizes h, L and the same values at every point.
    void point(int stage, int n, double h, double L, double lr_, double kr_, double k_, double kmat_, double j_,
               double jmat_)
    {
        size[hist_ix(stage, n, 1)] = h;
        size[hist_ix(stage, n, 2)] = L;
        for (int p = 1; p <= 3; ++p) {
            const int ix = hist_ix(stage, n, p);
            lr[ix] = lr_;
            kr[ix] = kr_;
            k[ix] = k_;
            kmat[ix] = kmat_;
            j[ix] = j_;
            jmat[ix] = jmat_;
        }
    }
};

struct Case {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    Case(int option, int nccode)
    {
        el(integers, CORVANE_I02_ioption) = option;
        el(integers, CORVANE_I07_nyears) = 1;
        el(integers, CORVANE_I11_nccode) = nccode;
        el(properties, CORVANE_P63_height) = 5.0;  // height
        el(properties, CORVANE_P64_twob) = 50.0;  // twob
        el(properties, CORVANE_P67_www) = 20.0;  // www
        el(properties, CORVANE_P69_pipeOD) = 323.9;  // pipeOD
        el(properties, CORVANE_P70_yyyshift) = 6.0;  // yyyshift
    }
};

class FadFile : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        dir =
            std::filesystem::temp_directory_path() / ("corvane_fad_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        channel_open(kFadChannel, dir / std::string(kFadFileName));
        for (auto& row : g::substep_overflow)
            for (int& v : row) v = 0;
    }
    void TearDown() override
    {
        // A failed check may leave the weight-function tables of a run held.
        sc17_deallocate(Sc17Instance::A);
        sc17_deallocate(Sc17Instance::B);
        channel_close_all();
        std::filesystem::remove_all(dir);
    }
    // The whole file as written so far (channel closed).
    std::string contents()
    {
        channel_close(kFadChannel);
        std::ifstream in(dir / std::string(kFadFileName), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> out;
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t e = text.find("\r\n", pos);
            if (e == std::string::npos) {
                out.push_back(text.substr(pos) + "<no CRLF>");
                break;
            }
            out.push_back(text.substr(pos, e - pos));
            pos = e + 2;
        }
        return out;
    }
    void write(const Case& c, HistorySet& h, int stage, int pass = 1, double a1crit = 0, double a2crit = 0,
               double ycrit = 0, double xi = 0, double xc = 0, double init = 0, double rmax = 0, double rmin = 0)
    {
        const FadSectionValues values{.a1crit = a1crit,
                                      .a2crit = a2crit,
                                      .ycrit = ycrit,
                                      .xload_init = xi,
                                      .xload_crit = xc,
                                      .init_size = init,
                                      .residual_max = rmax,
                                      .residual_min = rmin};
        write_fad_fm_parameters(c.integers.data(), c.properties.data(), values, h.arrays(), h.lives, stage, pass);
    }
};

// Option-3 inputs shared by the assessment pass and the detailed J listing: a 323.9 x 20 mm pipe in
// Metric units, surface or embedded flaw, linear through-wall bending, a hardening service curve, and
// the J solutions' tables for the flaw's side.
struct Option3Inputs {
    std::vector<int> integers = std::vector<int>(100, 0);
    std::vector<double> properties = std::vector<double>(300, 0.0);
    std::vector<double> cs = std::vector<double>(101, 0.0), cp = cs, xpos = cs, membrane = cs, misalign = cs, bend = cs,
                        residual = cs;
    HistorySet h;

    CaseProfiles profiles() const
    {
        return CaseProfiles{.cs = cs.data(),
                            .cp = cp.data(),
                            .xpos = xpos.data(),
                            .membrane = membrane.data(),
                            .bend = bend.data(),
                            .misalign = misalign.data()};
    }

    explicit Option3Inputs(int nccode)
    {
        el(integers, CORVANE_I01_munits) = 1;
        el(integers, CORVANE_I11_nccode) = nccode;
        el(integers, CORVANE_I57_NShakedown) = 1;
        auto& p = properties;
        p[1 - 1] = 0.3;
        p[2 - 1] = 207000;
        p[6 - 1] = 450;
        p[63 - 1] = 3.0;
        p[64 - 1] = 40.0;
        p[67 - 1] = 20.0;
        p[69 - 1] = 323.9;
        p[70 - 1] = 8.0;
        p[259 - 1] = 50.0;
        p[260 - 1] = 100.0;
        p[261 - 1] = 5.0;
        p[262 - 1] = 1.0;
        for (int i = 0; i < 100; ++i) {
            xpos[i] = i / 99.0;
            membrane[i] = 1.0;
            bend[i] = 1.0 - 2.0 * i / 99.0;
            cs[i] = 450 + i * 250.0 / 99;
            cp[i] = 0.08 * std::pow(i / 99.0, 1.5);
        }
        prepare_j_tables(nccode == 4 ? 2 : 1, 323.9 / 20.0);  // as the analysis set-up
    }
};

}  // namespace fadtest
