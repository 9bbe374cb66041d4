// Debug dump "ParamVals.txt": records, labels, order and counts of both halves.
#include <gtest/gtest.h>
#include "support/temp_dir.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/channels.hpp"
#include "core/elements.hpp"
#include "interface/debug_dump.hpp"
#include "interface/entry_steps.hpp"

using corvane::el;

namespace corvane {
namespace {

namespace fs = std::filesystem;
namespace call_steps = detail::run_call_steps;

// Splits the file at each CR LF and keeps empty records, because the tests count the blank lines
// too. A missing or empty file gives an empty list without a failure here; the size checks of the
// callers catch it.
std::vector<std::string> read_records(const fs::path& file)
{
    // Binary mode keeps the CR LF pairs as written. In text mode Windows would turn them into a
    // single LF and the search below would find no record.
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // After the last CR LF nothing may be left, so start has to equal the length of the
            // text. A last line without its ending fails here and is not added to the list.
            EXPECT_EQ(start, text.size()) << "every record ends with CR LF";
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return out;
}

// Label of a record (first blank-separated word, or up to the first value for labels with blanks).
bool starts_with_label(const std::string& record, const std::string& label)
{
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test. A label that begins another label matches both records, so a lookup has to
    // count on their order.
    return record.rfind(" " + label, 0) == 0;
}

std::vector<double> values_after(const std::string& record, const std::string& label)
{
    // Skips the leading blank and the label, so the record must already be known to start with
    // that label. Reading ends at the first word that is not a number.
    std::istringstream in(record.substr(1 + label.size()));
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

// Fills every input with values that tell where they came from, so a record that prints the wrong
// array or element shows a wrong number.
struct Inputs {
    std::array<int, 100> integers{};
    std::array<double, 300> properties{};
    std::array<std::array<double, 101>, 24> tables{};
    std::array<std::array<double, 1000>, 20> blocks{};
    std::array<double, 100> reel{};

    Inputs()
    {
        // Element n, counted from 1, holds 1000 + n: the record of element 18 must show 1018.
        for (int i = 0; i < 100; ++i) integers[i] = 1000 + i + 1;
        // Element n holds n + 0.5, so property 67 is 67.5; the fraction shows that it is printed
        // as a real number.
        for (int i = 0; i < 300; ++i) properties[i] = 0.5 + i + 1;
        // Table k starts at 100 k, so table 21, passed as the residual profile, begins with 2100.
        for (int k = 0; k < static_cast<int>(tables.size()); ++k)
            for (int i = 0; i < 101; ++i) tables[k][i] = 100.0 * k + i;
        // Block array k starts at 10000 k and runs to 10000 k + 999, so no two of these arrays
        // share a value.
        for (int k = 0; k < static_cast<int>(blocks.size()); ++k)
            for (int i = 0; i < 1000; ++i) blocks[k][i] = 10000.0 * k + i;
        for (int i = 0; i < 100; ++i) reel[i] = 0.01 * i;
        // The fill above left 1071 in this switch. It is set to 0 here, and tests that want the
        // prestrain arrays in the dump set it to 1 themselves.
        el(integers, CORVANE_I71_NPrestrain_on_off) = 0;  // NPrestrain_on_off
    }

    void dump()
    {
        auto t = [&](int k) { return tables[k].data(); };
        auto b = [&](int k) { return blocks[k].data(); };
        // Designated initializers must follow the order in which Args declares its members. The
        // table numbers jump for that reason, and a changed number here also changes the values
        // the tests expect.
        const call_steps::Args a{.integers = integers.data(),
                                 .properties = properties.data(),
                                 .stress_service = t(0),
                                 .plstrain_service = t(1),
                                 .stress_reel = t(2),
                                 .plstrain_reel = t(3),
                                 .stress_service_clad = t(10),
                                 .plstrain_service_clad = t(11),
                                 .stress_reel_clad = t(12),
                                 .plstrain_reel_clad = t(13),
                                 .stress_ratchet = t(4),
                                 .plstrain_ratchet = t(5),
                                 .stress_ratchet_clad = t(14),
                                 .plstrain_ratchet_clad = t(15),
                                 .reel_monostress = t(6),
                                 .reel_monoplstrain = t(7),
                                 .ratchet_monostress = t(8),
                                 .ratchet_monoplstrain = t(9),
                                 .reel_strain_array = reel.data(),
                                 .cycles = b(0),
                                 .cycles_install = b(7),
                                 .install = {b(8), b(9), b(10), b(11), b(12), b(13)},
                                 .service = {b(1), b(2), b(3), b(4), b(5), b(6)},
                                 .ratchet = {b(14), b(15), b(16), b(17), b(18), b(19)},
                                 .xmembrane = t(16),
                                 .smembrane = t(17),
                                 .xpipebend = t(18),
                                 .spipebend = t(19),
                                 .xot = t(20),
                                 .residual = t(21),
                                 .outputs = nullptr,
                                 .damage_height = nullptr,
                                 .damage_length = nullptr,
                                 .damage_height_install = nullptr,
                                 .damage_length_install = nullptr,
                                 .fac_curves = nullptr,
                                 .assess_point = nullptr,
                                 .vals_max = nullptr,
                                 .iout = nullptr};
        // The pointers refer to arrays of this object, which stay alive through the call. The
        // output members are null, as this half gets no results to print.
        debug_dump_inputs(a);
    }
};

class DebugDumpTest : public corvane_test::InTempCurrentDir {
protected:
    std::vector<std::string> records()
    {
        // Closing the channel comes first so that the whole dump is in the file when it is read. A
        // test that dumps both halves calls this after the second one.
        channel_close(kDebugChannel);
        return read_records(dir / "ParamVals.txt");
    }
};

TEST_F(DebugDumpTest, InputHalfRecordCountsAndOrder)
{
    for (int prestrain : {0, 1}) {
        Inputs in;
        el(in.integers, CORVANE_I71_NPrestrain_on_off) = prestrain;
        in.dump();
        const auto r = records();
        // With prestrain on, four more arrays are printed, and they come in the middle of the
        // list, not at its end.
        const size_t arrays = prestrain == 1 ? 45 : 41;
        // One blank record, 59 integers, 211 properties, the arrays and two blank records make
        // 314, or 318 with prestrain. It is an ASSERT because the indices below rely on this size.
        ASSERT_EQ(r.size(), 1 + 59 + 211 + arrays + 2) << prestrain;
        EXPECT_EQ(r.front(), "");
        EXPECT_EQ(r[r.size() - 1], "");
        EXPECT_EQ(r[r.size() - 2], "");
        EXPECT_TRUE(starts_with_label(r[1], "i01:munits"));
        EXPECT_TRUE(starts_with_label(r[59], "i71: NPrestrain_on_off"));
        EXPECT_TRUE(starts_with_label(r[60], "p01:pois"));
        // The properties fill records 60 to 60 + 211 - 1 = 270, so the arrays start at 271.
        EXPECT_TRUE(starts_with_label(r[270], "p286:Ratchet_mono_yield"));
        EXPECT_TRUE(starts_with_label(r[271], "aaa:stress_service="));
        EXPECT_TRUE(starts_with_label(r[271 + arrays - 1], "aaa:reel_strain_array="));
        // Six arrays, records 271 to 276, come before the place where the two layouts part; record
        // 277 shows which one was printed.
        const std::string after_ratchet = prestrain == 1 ? "aaa:reel_monostress=" : "aaa:stress_service_clad=";
        EXPECT_TRUE(starts_with_label(r[277], after_ratchet)) << r[277].substr(0, 40);
    }
}

TEST_F(DebugDumpTest, LabelsAndValues)
{
    Inputs in;
    // Elements 35 and 4 have the same name after their number, so they get different values, 7 and
    // -4, to show that neither record prints the other's element.
    el(in.integers, CORVANE_I35_NFAD_control) = 7;  // element 35, "i35:NFAD_control="
    el(in.integers, CORVANE_I04_NFAD_control) = -4;  // element 4
    el(in.integers, CORVANE_I70_Ntransition_on_off) = 1;  // element 70
    el(in.properties, CORVANE_P267_cyclic_factor_ratchet) = 0.267;
    el(in.properties, CORVANE_P268_smean_factor_ratchet) = 0.268;
    in.dump();
    const auto r = records();
    auto find = [&](const std::string& label) -> const std::string& {
        for (const auto& s : r)
            if (starts_with_label(s, label)) return s;
        // Static, so the reference returned for a label that was not found stays valid after the
        // lambda ends.
        static const std::string none = "<missing>";
        ADD_FAILURE() << label;
        return none;
    };
    // Gives the position of the first match, or -1 if there is none, which the checks of order and
    // presence below compare.
    auto index = [&](const std::string& label) {
        for (size_t i = 0; i < r.size(); ++i)
            if (starts_with_label(r[i], label)) return static_cast<int>(i);
        return -1;
    };
    EXPECT_EQ(values_after(find("i35:NFAD_control="), "i35:NFAD_control="), std::vector<double>{7});
    EXPECT_EQ(values_after(find("i04:NFAD_control="), "i04:NFAD_control="), std::vector<double>{-4});
    EXPECT_EQ(values_after(find("i70: Ntransition_on_off"), "i70: Ntransition_on_off"), std::vector<double>{1});
    EXPECT_EQ(values_after(find("p268: smean_factor_ratchet"), "p268: smean_factor_ratchet"),
              std::vector<double>{0.268});
    // The two records are printed against their numbering: 268 comes before 267, and 270 follows
    // directly after 267.
    EXPECT_LT(index("p268: smean_factor_ratchet"), index("p267: cyclic_factor_ratchet"));
    EXPECT_EQ(index("p267: cyclic_factor_ratchet") + 1, index("p270:Tthick="));
    // Irregular labels as printed.
    for (const char* label : {"p102:aj1_clad =",
                              "p114:beta_reel_clad =",
                              "p140: Alow_serice_clad=",
                              "p231: coeff_low__ratchet_outer",
                              "i45: Npowerlaw_ratchet",
                              "p40:sworst_tension_service",
                              "i40:Npts_tensilereel_clad=",
                              "p86:sworst_pipebend_install=",
                              "p101:ttclad="})
        EXPECT_GE(index(label), 0) << label;
    // Elements without a record.
    for (const char* absent : {"i06", "i29", "i72", "p11", "p68", "p87", "p154", "p200", "p269", "p287"})
        for (const auto& s : r) EXPECT_NE(s.rfind(std::string(" ") + absent + ":", 0), 0u) << absent;
    // A property as a full-precision double, an integer in plain decimal.
    EXPECT_EQ(values_after(find("p67:www"), "p67:www"), std::vector<double>{67.5});
    // Looked up as text and not as a number, so that a form such as 1.018E+03 would fail.
    EXPECT_NE(find("i18:nblock").find("1018"), std::string::npos);
    // Arrays: all elements in order; the misalignment profiles are zeros.
    const auto cyc = values_after(find("aaa:cycles"), "aaa:cycles");
    // Has to end the test on a wrong size, since the next check reads the last of the 1000
    // elements.
    ASSERT_EQ(cyc.size(), 1000u);
    EXPECT_EQ(cyc[999], 999.0);
    const auto mis = values_after(find("aaa:smisalign"), "aaa:smisalign");
    EXPECT_EQ(mis, std::vector<double>(101, 0.0));
    EXPECT_EQ(values_after(find("aaa:reel_strain_array="), "aaa:reel_strain_array=").size(), 100u);
    const auto res = values_after(find("aaa:Residual"), "aaa:Residual");
    ASSERT_EQ(res.size(), 101u);
    // The residual profile is table 21, so its first value is 100 * 21 + 0.
    EXPECT_EQ(res[0], 2100.0);
    // This spectrum is the fifth of the ratchet group, block array 18, which starts at 10000 * 18.
    EXPECT_EQ(values_after(find("aaa:ssmaxratchet_pressure"), "aaa:ssmaxratchet_pressure")[0], 180000.0);
}

TEST_F(DebugDumpTest, OutputHalfAndAspectWarning)
{
    for (int warning : {0, 1}) {
        Inputs in;
        // The input half has to be dumped first, and the channel stays open afterwards: the output
        // half continues the same file, and the record indices below count from the end of the
        // input half.
        in.dump();
        std::array<double, 100> outputs{};
        // Element n holds n / 4, exact in binary, so the last printed one, element 45, must read
        // back as 11.25.
        for (int i = 0; i < 100; ++i) outputs[i] = 0.25 * (i + 1);
        std::array<int, 101> iout{};
        for (int i = 0; i < 101; ++i) iout[i] = i + 1;  // library element n holds n
        std::array<int, 100> ints{};
        el(ints, CORVANE_I100_aspect_warning) = warning;
        // The three pointers start at library elements 3, 6 and 9, and three values are printed
        // from each. The single stop value is passed first but printed second, after the life
        // record.
        debug_dump_outputs(outputs.data(),
                           el(iout, CORVANE_IOUT_lstop),
                           iout.data() + 2,
                           iout.data() + 5,
                           iout.data() + 8,
                           ints.data());
        const auto r = records();
        const size_t input = 1 + 59 + 211 + 41 + 2;
        // A blank, 45 outputs, a blank, four code records and two blanks add 53 records to the 314
        // of the input half; the warning adds one more.
        ASSERT_EQ(r.size(), input + 1 + 45 + 1 + 4 + 2 + warning);
        EXPECT_EQ(r[input], "");
        EXPECT_TRUE(starts_with_label(r[input + 1], "o01:a1reel"));
        EXPECT_EQ(values_after(r[input + 45], "o45:residual_min"), std::vector<double>{11.25});
        EXPECT_EQ(r[input + 46], "");
        EXPECT_EQ(values_after(r[input + 47], "aaa:life"), (std::vector<double>{3, 4, 5}));
        EXPECT_EQ(values_after(r[input + 48], "aaa:lstop"), (std::vector<double>{2}));
        EXPECT_EQ(values_after(r[input + 49], "aaa:lflag"), (std::vector<double>{6, 7, 8}));
        EXPECT_EQ(values_after(r[input + 50], "aaa:lcode"), (std::vector<double>{9, 10, 11}));
        EXPECT_EQ(r[input + 51], "");
        EXPECT_EQ(r[input + 52], "");
        if (warning == 1) {
            // Unlike the labelled records, the warning has no leading blank, so the whole record
            // is compared and its length is fixed at 65.
            EXPECT_EQ(r.back(), "WARNING: ++++++++ ASPECT RATIO>1 - CONSTRAINED GROWTH  ++++++++++");
            EXPECT_EQ(r.back().size(), 65u);
        }
    }
}

TEST_F(DebugDumpTest, EachDumpReplacesTheFile)
{
    Inputs in;
    // The longer dump goes first, 318 records against 314, so that leftovers of it would show in
    // the count if the second dump did not replace the file.
    el(in.integers, CORVANE_I71_NPrestrain_on_off) = 1;
    in.dump();
    // The channel is closed between the dumps, so the second one has to open the file anew.
    // Appending would give 318 + 314 = 632 records.
    channel_close(kDebugChannel);
    el(in.integers, CORVANE_I71_NPrestrain_on_off) = 0;
    in.dump();
    EXPECT_EQ(records().size(), 1u + 59 + 211 + 41 + 2);
}

}  // namespace
}  // namespace corvane
