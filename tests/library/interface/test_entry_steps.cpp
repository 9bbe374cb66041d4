// The analysis call's steps on their own: the option table picks one step per option, and a call run as
// its steps (opening, the table's step of the case's option, closing) gives the entry's results.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/elements.hpp"
#include "corvane.h"
#include "growth/integrator.hpp"
#include "interface/entry_steps.hpp"
#include "support/example_case.hpp"
#include "support/ratchet_case.hpp"

using corvane::el;
using corvane_test::Case;
namespace call_steps = corvane::detail::run_call_steps;

namespace {

// A call of the entry's argument list run as its steps, without the entry's stop handling.
template <class F>
struct StepwiseEntry;
template <class... P>
struct StepwiseEntry<void (*)(P...)> {
    static void call(P... p)
    {
        const call_steps::Args a{p...};
        const int debug_switch = el(a.iout, CORVANE_IOUT_DEBUG);
        // Storage of the test's own: the steps reach nothing but their frame's.
        const auto store = std::make_unique<call_steps::EntryStorage>();
        const std::optional<call_steps::CallFrame> c = call_steps::open_case(a, debug_switch, *store);
        ASSERT_TRUE(c);
        const corvane::GrowthWorkScope work_limit;
        call_steps::option_step(c->ioption)(*c);
        call_steps::closing_steps(*c, debug_switch);
    }
};

template <class T>
bool same_bits(const std::vector<T>& x, const std::vector<T>& y)
{
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0;
}

// The case each option runs on, as the entry's other tests use them.
Case case_of_option(int option)
{
    switch (corvane_test::option_family(option)) {
    case corvane_test::OptionFamily::Reeling: {
        Case c = corvane_test::reeling_case();
        el(c.integers, CORVANE_I02_ioption) = option;
        return c;
    }
    case corvane_test::OptionFamily::Ratchet: {
        Case c = corvane_test::ratchet_case(option);
        if (option == 12) el(c.integers, CORVANE_I69_N_Nrepeats) = 50;  // a design life the search can cover
        return c;
    }
    case corvane_test::OptionFamily::Ductile:
        return corvane_test::ductile_case(option, 3);
    case corvane_test::OptionFamily::Service:
        break;
    }
    Case c;
    el(c.integers, CORVANE_I02_ioption) = option;
    return c;
}

}  // namespace

// Options 1 to 15 each have their own step (13 to 15 the one ductile-tearing step, which reads the
// option); no other number has one.
TEST(EntrySteps, EveryOptionHasExactlyItsOwnStep)
{
    const call_steps::OptionStep expected[] = {call_steps::option_1,
                                               call_steps::option_2,
                                               call_steps::option_3,
                                               call_steps::option_4,
                                               call_steps::option_5,
                                               call_steps::option_6,
                                               call_steps::option_7,
                                               call_steps::option_8,
                                               call_steps::option_9,
                                               call_steps::option_10,
                                               call_steps::option_11,
                                               call_steps::option_12,
                                               call_steps::option_ductile,
                                               call_steps::option_ductile,
                                               call_steps::option_ductile};
    for (int option = 1; option <= CORVANE_LAST_OPTION; ++option) {
        EXPECT_EQ(call_steps::option_step(option), expected[option - 1]) << option;
        for (int other = 1; other < option && option <= 12; ++other)
            EXPECT_NE(call_steps::option_step(option), call_steps::option_step(other)) << option << " " << other;
    }
    for (int option : {-1, 0, 16, 1000}) EXPECT_EQ(call_steps::option_step(option), nullptr) << option;
}

// Each option's case run as the call's steps gives every result array of the entry bit for bit, and the
// caller's inputs come back alike.
TEST(EntrySteps, TheTablesStepOfEachOptionGivesTheEntrysResultsBitForBit)
{
    for (int option = 1; option <= CORVANE_LAST_OPTION; ++option) {
        Case entry = case_of_option(option);
        Case stepwise = entry;
        entry.call_with(&::CORVANE_V4);
        ASSERT_EQ(el(entry.iout, CORVANE_IOUT_STOPPED), 0) << option;
        stepwise.call_with(&StepwiseEntry<corvane_test::EntryFn>::call);
        EXPECT_TRUE(same_bits(stepwise.outputs, entry.outputs)) << option;
        EXPECT_TRUE(same_bits(stepwise.iout, entry.iout)) << option;
        for (size_t k = 0; k < entry.damage.size(); ++k)
            EXPECT_TRUE(same_bits(stepwise.damage[k], entry.damage[k])) << option << " damage " << k;
        EXPECT_TRUE(same_bits(stepwise.fac_curves, entry.fac_curves)) << option;
        EXPECT_TRUE(same_bits(stepwise.assess_point, entry.assess_point)) << option;
        EXPECT_TRUE(same_bits(stepwise.vals_max, entry.vals_max)) << option;
        EXPECT_TRUE(same_bits(stepwise.integers, entry.integers)) << option;
        EXPECT_TRUE(same_bits(stepwise.properties, entry.properties)) << option;
    }
}
