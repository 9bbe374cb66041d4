#pragma once
// The command line of corvaneV4, read as one text the way the program has always read it: the first
// token is the settings path (quoted, or up to the first blank), "NOABOUT" anywhere in any letter case
// skips the about window, " Debug" switches on the library's debug dump, and "CALC:" followed by a
// scenario path asks for automatic mode.
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

class CommandLine {
public:
    explicit CommandLine(QString text = {}) : text_(std::move(text)) {}

    // The program's arguments joined by blanks. A first argument holding a blank is quoted, and so is
    // the path of a "CALC:" argument that holds one. The settings path and the scenario path are then
    // taken from their own arguments, whatever characters (blanks, quotes) they hold.
    static CommandLine fromArguments(const QStringList& arguments);

    const QString& text() const { return text_; }

    bool noAbout() const { return text_.contains(QStringLiteral("NOABOUT"), Qt::CaseInsensitive); }
    bool debug() const { return text_.contains(QStringLiteral(" Debug")); }
    bool automatic() const { return text_.contains(QStringLiteral("CALC:")); }

    // The settings path: the first token, or programDir + "Corvane.ini" when there is none. A first token
    // that is one of the program's own words ("CALC:" and its path, "NOABOUT", "Debug") is no path.
    QString settingsPath(const QString& programDir) const;

    // The scenario path after "CALC:": the text between double quotes right after it, else the text up
    // to the first blank that follows an extension of at most four characters, else the rest of the
    // command line (with one blank appended).
    QString scenarioPath() const;

private:
    QString text_;
    std::optional<QString> settingsArgument_;  // the first argument, when the line came as arguments
    std::optional<QString> calcArgument_;  // the rest of the argument holding "CALC:", likewise
};

}  // namespace corvane
