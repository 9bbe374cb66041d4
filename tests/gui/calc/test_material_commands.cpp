// The Material screen's command buttons: the 56 indexes each pick one command by the index alone, and
// every other index picks none.
#include <gtest/gtest.h>

#include "calc/material_commands.hpp"

#include <map>

using namespace corvane;

namespace {

TEST(MaterialCommands, EachButtonIndexPicksItsCommand)
{
    using M = MaterialCommand;
    const std::map<M, std::vector<int>> buttons{
        {M::StressStrainPlot, {0, 10, 18, 29, 26, 40, 33, 53, 37, 55, 36, 58, 113, 112, 214}},
        {M::JRPlot, {1, 17, 24, 39, 34, 54, 56, 57}},
        {M::GrowthRatePlot, {2, 6, 8, 11, 13, 15, 20, 21, 22, 28, 25, 23, 41, 46, 48, 52, 49, 42, 4, 19, 30, 31}},
        {M::LibraryChoice, {3, 7, 9, 5, 12, 14, 16, 32, 43, 45, 47}},
    };
    std::map<int, M> expected;
    for (const auto& [command, indexes] : buttons) {
        for (int index : indexes) {
            EXPECT_TRUE(expected.emplace(index, command).second) << index << " listed twice";
        }
    }
    EXPECT_EQ(expected.size(), 56u);
    for (int index = -5; index <= 300; ++index) {
        const auto found = expected.find(index);
        EXPECT_EQ(materialCommand(index), found == expected.end() ? M::None : found->second) << index;
    }
}

}  // namespace
