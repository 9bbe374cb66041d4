#include "frame/command_line.hpp"

#include "model/helpers.hpp"
#include "text/text_file.hpp"

namespace corvane {
namespace {

const QString kCalc = QStringLiteral("CALC:");

}  // namespace

CommandLine CommandLine::fromArguments(const QStringList& arguments)
{
    QStringList parts;
    for (int i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument.contains(QLatin1Char(' '))) {
            if (i == 0) {
                argument = QLatin1Char('"') + argument + QLatin1Char('"');
            } else if (argument.startsWith(kCalc)) {
                argument = kCalc + QLatin1Char('"') + argument.mid(kCalc.size()) + QLatin1Char('"');
            }
        }
        parts << argument;
    }
    CommandLine line(parts.join(QLatin1Char(' ')));
    if (!arguments.isEmpty()) {
        line.settingsArgument_ = arguments.first();
    }
    // The first "CALC:" of the joined text lies inside one argument (the word holds no blank).
    for (const QString& argument : arguments) {
        const qsizetype at = argument.indexOf(kCalc);
        if (at >= 0) {
            QString path = argument.mid(at + kCalc.size());
            // A path written in quotes inside the argument: the text between them. A quote that does
            // not enclose the whole path is part of the file's name.
            if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"'))) {
                path = path.mid(1, path.size() - 2);
            }
            if (!path.isEmpty()) {
                line.calcArgument_ = path;
            }
            break;
        }
    }
    return line;
}

QString CommandLine::settingsPath(const QString& programDir) const
{
    QString line = trimBlanks(text_);
    QString path;
    if (settingsArgument_) {
        path = *settingsArgument_;
    } else if (line.startsWith(QLatin1Char('"'))) {
        const int close = line.indexOf(QLatin1Char('"'), 1);
        path = trimBlanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
    } else {
        path = TakeToken(line, QStringLiteral(" "));
    }
    const bool programWord = path.startsWith(kCalc) ||
                             path.compare(QStringLiteral("NOABOUT"), Qt::CaseInsensitive) == 0 ||
                             path == QStringLiteral("Debug");
    if (trimBlanks(path).isEmpty() || programWord) {
        return programDir + QStringLiteral("Corvane.ini");
    }
    return path;
}

QString CommandLine::scenarioPath() const
{
    if (calcArgument_) {
        return *calcArgument_;
    }
    const QString t = text_ + QLatin1Char(' ');
    const int p = text_.indexOf(kCalc);
    if (p < 0) {
        return QString();
    }
    const int start = p + kCalc.size();
    bool quoted = false;
    int dot = -1;  // position of a recent dot
    for (int i = start; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('"')) {
            if (quoted) {
                const QString path = t.mid(start + 1, i - start - 1);
                if (!path.isEmpty()) {
                    return path;
                }
                break;
            }
            quoted = true;
            continue;
        }
        if (quoted) {
            continue;
        }
        if (dot >= 0 && i - dot > 5) {
            dot = -1;
        }
        if (c == QLatin1Char('.')) {
            dot = i;
        }
        if (c == QLatin1Char(' ') && dot >= 0) {
            const QString path = t.mid(start, i - start);
            if (!path.isEmpty()) {
                return path;
            }
            break;
        }
    }
    return t.mid(start);
}

}  // namespace corvane
