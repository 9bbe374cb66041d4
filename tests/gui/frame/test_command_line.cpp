#include <gtest/gtest.h>

#include "frame/command_line.hpp"

using namespace corvane;

namespace {

const QString kProgram = QStringLiteral("/opt/corvane/bin/");

TEST(CommandLineTest, SettingsPathIsTheFirstTokenUnlessItIsAProgramWord)
{
    struct Case {
        const char* line;
        const char* settings;
    };
    for (const Case& c :
         {Case{"", "/opt/corvane/bin/Corvane.ini"}, Case{"  /data/my.ini CALC:/x/a.qvr", "/data/my.ini"},
          Case{"\"/data/my files/my.ini\" CALC:/x/a.qvr", "/data/my files/my.ini"},
          Case{"\"  /data/open.ini", "/data/open.ini"}, Case{"CALC:/x/a.qvr NOABOUT", "/opt/corvane/bin/Corvane.ini"},
          Case{"noabout CALC:/x/a.qvr", "/opt/corvane/bin/Corvane.ini"},
          Case{"Debug", "/opt/corvane/bin/Corvane.ini"}}) {
        EXPECT_EQ(CommandLine(QString::fromLatin1(c.line)).settingsPath(kProgram), QString::fromLatin1(c.settings))
            << c.line;
    }
}

TEST(CommandLineTest, WordsAndTheirLetterCase)
{
    const CommandLine a(QStringLiteral("my.ini CALC:/x/a.qvr noabout Debug"));
    EXPECT_TRUE(a.automatic());
    EXPECT_TRUE(a.noAbout());
    EXPECT_TRUE(a.debug());
    const CommandLine b(QStringLiteral("my.ini calc:/x/a.qvr debug"));
    EXPECT_FALSE(b.automatic());
    EXPECT_FALSE(b.noAbout());
    EXPECT_FALSE(b.debug());
    EXPECT_FALSE(CommandLine(QStringLiteral("Debug my.ini")).debug());
}

TEST(CommandLineTest, ScenarioPathAfterCalc)
{
    struct Case {
        const char* line;
        const char* path;
    };
    for (const Case& c : {
             Case{"my.ini CALC:/x/a.qvr", "/x/a.qvr"},
             Case{"my.ini CALC:/my files/pipe one.qvr NOABOUT", "/my files/pipe one.qvr"},
             Case{"my.ini CALC:\"/my files/pipe.x\" NOABOUT", "/my files/pipe.x"},
             Case{"my.ini CALC:/a.b c/d.qvr", "/a.b"},  // a dot in a folder name
             Case{"my.ini CALC:/a/b.qvrxx NOABOUT", "/a/b.qvrxx NOABOUT "},  // a five-letter extension
             Case{"my.ini CALC:\"/a b/c.qvr", "\"/a b/c.qvr "},  // a quote left open
             Case{"my.ini CALC:/x/noextension", "/x/noextension "},
         }) {
        EXPECT_EQ(CommandLine(QString::fromLatin1(c.line)).scenarioPath(), QString::fromLatin1(c.path)) << c.line;
    }
}

TEST(CommandLineTest, ArgumentsWithBlanksReadBackAsGiven)
{
    const CommandLine line = CommandLine::fromArguments(
        {QStringLiteral("/my dir/Corvane.ini"), QStringLiteral("CALC:/my dir/a b"), QStringLiteral("NOABOUT")});
    EXPECT_EQ(line.settingsPath(kProgram), "/my dir/Corvane.ini");
    EXPECT_EQ(line.scenarioPath(), "/my dir/a b");
    EXPECT_TRUE(line.noAbout());

    // Each path comes from its own argument: quotes and blanks in it are part of the name.
    const struct {
        QStringList arguments;
        const char* settings;
        const char* scenario;
    } cases[] = {
        {{"s.ini", "CALC:dir/a\"b.qvr", "NOABOUT"}, "s.ini", "dir/a\"b.qvr"},
        {{"/x/\"q\" s.ini", "CALC:/r/run one.qvrx", "more"}, "/x/\"q\" s.ini", "/r/run one.qvrx"},
        {{"s.ini", "CALC:\"/r/a b.qvr\""}, "s.ini", "/r/a b.qvr"},
        {{"s.ini", "CALC:\"lead.qvr"}, "s.ini", "\"lead.qvr"},  // a leading quote alone is part of the name
        {{"s.ini", "CALC:\"a\".qvr"}, "s.ini", "\"a\".qvr"},
        {{"s.ini", "CALC:\""}, "s.ini", "\""},
        {{"s.ini", "NOABOUT", "CALC:a.qvr", " Debug"}, "s.ini", "a.qvr"},
    };
    for (const auto& c : cases) {
        const CommandLine fromArguments = CommandLine::fromArguments(c.arguments);
        EXPECT_EQ(fromArguments.settingsPath(kProgram), QString::fromUtf8(c.settings)) << c.scenario;
        EXPECT_EQ(fromArguments.scenarioPath(), QString::fromUtf8(c.scenario));
        EXPECT_TRUE(fromArguments.automatic());
    }
}

}  // namespace
