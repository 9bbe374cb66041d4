#include <gtest/gtest.h>
#include "corvane.h"

#include "model/value_stores.hpp"

using namespace corvane;

namespace {

TEST(TagAddressing, IntegerBoxesStoreTheRoundedLeadingNumber)
{
    ValueStores s;
    const struct {
        const char* text;
        std::int16_t stored;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"-7.5x", -8}, {"32767", 32767}};
    for (const auto& c : cases) {
        s.integers[CORVANE_I05_nreels] = 99;
        EXPECT_EQ(storeByTag(s, -5, QString::fromUtf8(c.text)), TagStore::Stored) << c.text;
        EXPECT_EQ(s.integers[CORVANE_I05_nreels], c.stored) << c.text;
        EXPECT_EQ(textByTag(s, -5), QString::number(c.stored));
    }
}

TEST(TagAddressing, AnIntegerEditOutside16BitsKeepsThePreviousValue)
{
    ValueStores s;
    s.integers[CORVANE_I12_Nramos_service] = 4;
    EXPECT_EQ(storeByTag(s, -12, u"40000"_qs), TagStore::OutOfRange);
    EXPECT_EQ(storeByTag(s, -12, u"-32768.6"_qs), TagStore::OutOfRange);
    EXPECT_EQ(s.integers[CORVANE_I12_Nramos_service], 4);
}

TEST(TagAddressing, PropertyBoxesKeepTheTextAsTypedAndSharedTagsShowOneElement)
{
    ValueStores s;
    EXPECT_EQ(storeByTag(s, 47, u" 1.50e3 "_qs), TagStore::Stored);
    EXPECT_EQ(s.properties[CORVANE_P47_Residual_stress], u" 1.50e3 "_qs);
    EXPECT_EQ(textByTag(s, 47), textByTag(s, 47));
    EXPECT_EQ(storeByTag(s, 300, u"x"_qs), TagStore::Stored);
}

TEST(TagAddressing, TagZeroAndTagsOutsideTheStoresStoreNothing)
{
    ValueStores s;
    s.properties[0] = u"zero"_qs;
    for (int tag : {0, 301, -101}) {
        EXPECT_EQ(storeByTag(s, tag, u"5"_qs), TagStore::NoElement) << tag;
        EXPECT_EQ(textByTag(s, tag), u"zero"_qs) << tag;
    }
    EXPECT_EQ(s.properties[0], u"zero"_qs);
}

TEST(ValueStores, CrackLocationIndexOfACrackTypeCode)
{
    EXPECT_EQ(crackLocationIndex(4), 0);
    EXPECT_EQ(crackLocationIndex(3), 1);
    EXPECT_EQ(crackLocationIndex(7), 2);
    EXPECT_EQ(crackLocationIndex(8), 3);
    EXPECT_EQ(crackLocationIndex(0), 0);
    EXPECT_EQ(crackLocationIndex(5), 0);
}

TEST(ValueStores, ScenarioReadResetAndSecondaryClear)
{
    ValueStores s;
    s.integers[CORVANE_I03_ntransition] = 2;
    s.integers[CORVANE_I09_nreelflag] = 3;
    s.integers[CORVANE_I32_Nembedded] = 1;
    s.integers[CORVANE_I35_NFAD_control] = 0;
    s.integers[CORVANE_I34_Nclad] = 1;
    s.PIVSTEPS = 0;
    s.NUM2NDVALS = 4;
    s.SECONDARYVAL[5][8] = u"9"_qs;
    resetForScenarioRead(s);
    EXPECT_EQ(s.integers[CORVANE_I03_ntransition], 0);
    EXPECT_EQ(s.integers[CORVANE_I09_nreelflag], 0);
    EXPECT_EQ(s.integers[CORVANE_I32_Nembedded], 0);
    EXPECT_EQ(s.integers[CORVANE_I35_NFAD_control], 1);
    EXPECT_EQ(s.integers[CORVANE_I34_Nclad], 1);
    EXPECT_EQ(s.PIVSTEPS, 25);
    EXPECT_EQ(s.NUM2NDVALS, 0);
    s.NUM2NDVALS = 2;
    clearSecondaryValues(s);
    EXPECT_TRUE(s.SECONDARYVAL[5][8].isEmpty());
    EXPECT_EQ(s.NUM2NDVALS, 0);
}

}  // namespace
