#include "model/settings_file.hpp"

#include "model/numbers.hpp"
#include "text/text_file.hpp"


namespace corvane {
namespace {

constexpr int kRecentSlots = 9;

// A window rectangle value in twips: a whole number that fits 32 bits, sizes above 0.
std::optional<int> twips(const QString& value, bool size)
{
    const auto n = toInt32(leadingNumber(value));
    if (!n || (size && *n <= 0)) {
        return std::nullopt;
    }
    return *n;
}

// Numbers in the run time's print form: a sign blank before a number that is not negative, a blank after.
QString printed(double value) { return signedNumberText(value) + u' '; }

class BusyPointer {
public:
    explicit BusyPointer(SettingsWindows& windows) : windows_(windows)
    {
        windows_.setBusy(true);
    }
    ~BusyPointer() { windows_.setBusy(false); }

private:
    SettingsWindows& windows_;
};

}  // namespace

void ReadIniFile(AppState& app, SettingsWindows& windows, const QString& path)
{
    BusyPointer busy(windows);
    app.processEvents();
    app.RecentCount = kRecentSlots;
    app.RecentFiles.fill(QString());
    app.IniLinesNotTaken.clear();
    int nextRecent = 0;

    std::optional<int> left, top, width, height;
    std::optional<std::int16_t> windowState;

    QString text;
    if (!readTextFile(path, &text)) {
        app.messages().show(QStringLiteral("Corvane initialization file, ") + trimBlanks(path) +
                                QStringLiteral(", not found.  (If this is the first time you've seen this "
                                               "message, please ignore it.)  Trying to continue. Msg#: R_INI1"),
                            QString(), MessageIcon::Critical, MessageButtons::Ok);
        windows.setPlacement(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::int16_t{2});
        windows.refreshRecentFiles();
        return;
    }

    for (const QString& line : splitTextLines(text)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            // A note or comment of the user's: it names no setting and is kept as it is.
            if (!trimBlanks(line).isEmpty()) {
                app.IniLinesNotTaken.append(line);
            }
            continue;
        }
        QString key = trimBlanks(line.left(eq)).toUpper();
        const QString value = trimBlanks(line.mid(eq + 1));
        const qsizetype colon = key.indexOf(u':');
        if (colon >= 0) {
            key = key.left(colon);
        }
        if (key == u"CORVANE_FRM.LEFT") {
            left = twips(value, false);
        } else if (key == u"CORVANE_FRM.TOP") {
            top = twips(value, false);
        } else if (key == u"CORVANE_FRM.WIDTH") {
            width = twips(value, true);
        } else if (key == u"CORVANE_FRM.HEIGHT") {
            height = twips(value, true);
        } else if (key == u"CORVANE_FRM.WINDOWSTATE") {
            const auto state = toInt16(leadingNumber(value));
            if (state && *state >= 0 && *state <= 2) {
                windowState = *state;
            }
        } else if (key == u"PGMDIR") {
            if (!value.isEmpty()) {
                app.ProgramDir = value;
            }
        } else if (key == u"DATADIR") {
            if (!value.isEmpty()) {
                app.DataDir = value;
            }
        } else if (key == u"TEMPDIR") {
            if (!value.isEmpty()) {
                app.TempDir = value;
            }
        } else if (key == u"SCENARIODIR") {
            if (!value.isEmpty() && value.toUpper() != app.ProgramDir.toUpper()) {
                app.ScenarioDir = value;
            }
        } else if (key == u"SCENARIONAME") {
            app.ScenarioPath = value;
        } else if (key == u"OUTPUTPATH") {
            app.OutputPath = value;
        } else if (key == u"STARTUPWAIT") {
            if (const auto wait = toInt16(leadingNumber(value))) {
                app.StartupWait = *wait;
                windows.startupWaitRead(*wait);
            }
        } else if (key == u"LASTFILES") {
            // The menu has nine recent-file items: further lines are dropped.
            if (nextRecent < app.RecentCount && nextRecent < kRecentSlots) {
                app.RecentFiles[static_cast<std::size_t>(nextRecent++)] = value;
            }
        } else {
            app.IniLinesNotTaken.append(line);
            app.messages().show(QStringLiteral("Unknown line in INI file: ") + line + QStringLiteral(" Msg#: R_INI2"),
                                QString(), MessageIcon::None, MessageButtons::Ok);
        }
    }
    windows.setPlacement(left, top, width, height, windowState);
    windows.refreshRecentFiles();
}

void WriteIniFile(AppState& app, SettingsWindows& windows, const QString& path)
{
    BusyPointer busy(windows);
    app.processEvents();

    const WindowPlacement p = windows.placement();
    QString text;
    auto line = [&text](const char* key, const QString& value) {
        text += QString::fromLatin1(key) + QStringLiteral(" = ") + value + QStringLiteral("\r\n");
    };
    line("CORVANE_FRM.LEFT", printed(p.left));
    line("CORVANE_FRM.TOP", printed(p.top));
    line("CORVANE_FRM.WIDTH", printed(p.width));
    line("CORVANE_FRM.HEIGHT", printed(p.height));
    line("CORVANE_FRM.WINDOWSTATE", printed(p.windowState));
    line("PGMDIR", app.ProgramDir);
    line("DATADIR", app.DataDir);
    line("TEMPDIR", app.TempDir);
    line("SCENARIODIR", app.ScenarioDir);
    line("SCENARIONAME", app.ScenarioPath);
    line("OUTPUTPATH", app.OutputPath);
    line("STARTUPWAIT", printed(app.StartupWait));
    for (int slot = 0; slot < app.RecentCount && slot < kRecentSlots; ++slot) {
        const QString& entry = app.RecentFiles[static_cast<std::size_t>(slot)];
        if (entry.mid(3).isEmpty()) {
            break;
        }
        line("LASTFILES", entry);
    }
    for (const QString& kept : app.IniLinesNotTaken) {
        text += kept + QStringLiteral("\r\n");
    }

    if (!writeFileWhole(path, encodeWindows1252(text))) {
        app.messages().show(QStringLiteral("Unable to write to Corvane initialization file, ") + trimBlanks(path) +
                                QStringLiteral(".  Trying to continue. Msg#: S_INI1"),
                            QString(), MessageIcon::None, MessageButtons::Ok);
    }
}

}  // namespace corvane
