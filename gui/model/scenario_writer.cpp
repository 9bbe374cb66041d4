// The scenario writer: version 2, written beside the target and renamed over it when whole.
#include "model/scenario_file.hpp"
#include "model/scenario_format.hpp"

#include "model/grid_text.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace corvane {
namespace {

constexpr qsizetype kWritePiece = 1 << 20;

// A text that must stay on its line: a CR or an LF would end the line early, so it becomes a blank. A
// NUL byte has no place in a text file and is dropped; any other control character but the TAB (which
// the reader does not take) becomes a blank.
QString oneLine(QString text)
{
    text.remove(QChar(0));
    text.replace(kCrLf, QStringLiteral(" "));
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c != kTab) || c.unicode() == 0x7f) {
            c = u' ';
        }
    }
    return text;
}

// A cell or list item: besides, a TAB would start the next item.
QString oneItem(QString text) { return oneLine(std::move(text)).replace(kTab, u' '); }

// The lines of one scenario file, encoded and written in pieces.
class LineWriter {
public:
    LineWriter(QIODevice& file, const ScenarioFileHooks& hooks) : file_(file), hooks_(hooks) {}

    bool ok() const { return ok_; }

    void line(const QString& text)
    {
        buffer_ += encodeWindows1252(text);
        buffer_ += "\r\n";
        if (buffer_.size() >= kWritePiece) {
            flush();
        }
    }
    void scalar(const QString& key, const QString& value) { line(key + QStringLiteral(" = ") + value); }
    void indexed(const QString& key, int index, const QString& value)
    {
        scalar(key + u':' + QString::number(index), value);
    }
    void flush()
    {
        if (ok_ && !buffer_.isEmpty()) {
            ok_ = hooks_.writeBytes ? hooks_.writeBytes(file_, buffer_) : file_.write(buffer_) == buffer_.size();
        }
        buffer_.clear();
    }

private:
    QIODevice& file_;
    const ScenarioFileHooks& hooks_;
    QByteArray buffer_;
    bool ok_ = true;
};

QString list(const auto& items, const auto& text)
{
    QString value;
    for (const auto& item : items) {
        value += text(item);
        value += kTab;
    }
    return value;
}

void writeTable(LineWriter& out, const QString& key, const GridTable& table)
{
    for (int r = 0; r <= table.upperRow(); ++r) {
        QString line = key + u':' + QString::number(r) + QStringLiteral(" =");
        for (int c = 0; c <= table.upperColumn(); ++c) {
            line += oneItem(cellText(table.cell(r, c)));
            line += kTab;
        }
        out.line(line);
    }
}

// Line breaks of every kind (the library's files end their lines in LF) are coded and read back as CR LF.
QString codedLineBreaks(const QString& text) { return oneLine(splitTextLines(text + u'\n').join(kLineBreakCode)); }

// The sparse lines of one FAD array: every element that is not 0, first index slowest.
template <std::size_t N, typename Values>
void writeSparse(LineWriter& out, const QString& key, const Bounds<N>& bounds, const Values& values)
{
    std::array<int, N> s;
    s.fill(1);
    for (;;) {
        const double v = values[*columnMajorOffset(bounds, s)];
        if (v != 0) {
            QString line = key;
            for (int subscript : s) {
                line += u':';
                line += QString::number(subscript);
            }
            line += u'=';
            line += numberText(v);
            out.line(line);
        }
        std::size_t d = N;
        while (d > 0 && s[d - 1] == bounds[d - 1]) {
            s[d - 1] = 1;
            --d;
        }
        if (d == 0) {
            return;
        }
        ++s[d - 1];
    }
}

void writeRecord(LineWriter& out, int i, const ResultsRecord& r)
{
    const auto real = [](double v) { return numberText(v); };
    const auto whole = [](std::int32_t v) { return QString::number(v); };
    out.scalar(QStringLiteral("OUTPUTREC"), QString::number(i));
    out.scalar(QStringLiteral("OUTPUTREC_PIV"), real(r.PIV));
    out.scalar(QStringLiteral("OUTPUTREC_PIV2"), real(r.PIV2));
    out.scalar(QStringLiteral("OUTPUTREC_SIV"), real(r.SIV));
    out.scalar(QStringLiteral("OUTPUTREC_PIVCNT"), whole(r.PIVCNT));
    out.scalar(QStringLiteral("OUTPUTREC_SIVCNT"), whole(r.SIVCNT));
    out.scalar(QStringLiteral("OUTPUTREC_PIVNAME"), oneLine(r.PIVNAME));
    out.scalar(QStringLiteral("OUTPUTREC_FLAWID"), oneLine(r.FLAWID));
    out.scalar(QStringLiteral("OUTPUTREC_FADDETAILS"), codedLineBreaks(r.FADDETAILS));
    out.scalar(QStringLiteral("OUTPUTREC_SIVNAME"), oneLine(r.SIVNAME));
    out.scalar(QStringLiteral("OUTPUTREC_LSTOP"), whole(r.LSTOP));
    out.scalar(QStringLiteral("OUTPUTREC_EXTRAPIV"), real(r.EXTRAPIV));
    for (int k = 1; k <= CORVANE_OUTPUTS_SIZE; ++k) {
        out.indexed(QStringLiteral("OUTPUTREC_OUTPUTS"), k, real(r.OUTPUTS[static_cast<std::size_t>(k - 1)]));
    }
    for (int k = 1; k <= kStages; ++k) {
        out.indexed(QStringLiteral("OUTPUTREC_LIFE"), k, whole(r.LIFE[static_cast<std::size_t>(k - 1)]));
    }
    const std::pair<const char*, const std::vector<double>*> damage[] = {
        {"OUTPUTREC_DAMAGEHEIGHT", &r.DAMAGEHEIGHT},
        {"OUTPUTREC_DAMAGELENGTH", &r.DAMAGELENGTH},
        {"OUTPUTREC_DAMAGEHEIGHTINSTALL", &r.DAMAGEHEIGHTINSTALL},
        {"OUTPUTREC_DAMAGELENGTHINSTALL", &r.DAMAGELENGTHINSTALL},
    };
    for (const auto& [key, member] : damage) {
        for (int k = 1; k <= kStages; ++k) {
            QString value;
            for (int block = 1; block <= kBlocks; ++block) {
                value += numberText((*member)[static_cast<std::size_t>(corvane_damage_index(k, block))]);
                value += kTab;
            }
            out.indexed(QString::fromLatin1(key), k, value);
        }
    }
    for (int k = 1; k <= kFadChoices; ++k) {
        out.indexed(QStringLiteral("OUTPUTREC_NTRANS"), k, whole(r.NTRANS[static_cast<std::size_t>(k - 1)]));
    }
    for (const auto& [key, member] :
         {std::pair{"OUTPUTREC_NTCODE", &r.NTCODE}, std::pair{"OUTPUTREC_NTPOINTS", &r.NTPOINTS}}) {
        for (int k = 1; k <= kFadChoices; ++k) {
            QString value;
            for (int series = 1; series <= kFadSeries; ++series) {
                value += whole((*member)[*columnMajorOffset(kSeriesBounds, {k, series})]);
                value += kTab;
            }
            out.indexed(QString::fromLatin1(key), k, value);
        }
    }
    writeSparse(out, QStringLiteral("OUTPUTREC_FACCURVES"), kFacCurvesBounds, r.FACCURVES);
    writeSparse(out, QStringLiteral("OUTPUTREC_ASSESSPOINT"), kAssessPointBounds, r.ASSESSPOINT);
    writeSparse(out, QStringLiteral("OUTPUTREC_VALSMAX"), kValsMaxBounds, r.VALSMAX);
    for (int k = 1; k <= kStages; ++k) {
        out.indexed(QStringLiteral("OUTPUTREC_LCODE"), k, whole(r.LCODE[static_cast<std::size_t>(k - 1)]));
        out.indexed(QStringLiteral("OUTPUTREC_LFLAG"), k, whole(r.LFLAG[static_cast<std::size_t>(k - 1)]));
    }
    for (int k = 1; k <= kCarryValueUpper; ++k) {
        out.indexed(QStringLiteral("OUTPUTREC_CARRYVALUE"), k, oneLine(r.carryText(k)));
    }
    out.scalar(QStringLiteral("OUTRECCOMPLETE"), QString::number(i));
}

void writeScenario(LineWriter& out, AppState& app)
{
    const ValueStores& s = app.stores;
    const ResultsGlobals& results = app.results;
    const ScenarioFileHooks& hooks = app.scenarioHooks;
    out.line(QStringLiteral("QVRVERSION = 2"));
    out.scalar(QStringLiteral("AUTOERROR"), oneLine(QString(app.AUTOERROR).replace(kCrLf, QString(kTab))));
    out.scalar(QStringLiteral("PGMVERSION"), oneLine(app.PGMVERSION));
    out.scalar(QStringLiteral("ANALYSISTITLE"), oneLine(s.ANALYSISTITLE));
    for (int i = 0; i < 3; ++i) {
        out.indexed(QStringLiteral("VARIDX"), i, QString::number(s.VARIDX[static_cast<std::size_t>(i)]));
    }
    for (int i = 0; i <= kPropertiesUpper; ++i) {
        out.indexed(QStringLiteral("PROPERTIES"), i, oneLine(s.properties[static_cast<std::size_t>(i)]));
    }
    for (int i = 0; i <= kIntegersUpper; ++i) {
        out.indexed(QStringLiteral("INTEGERS"), i, QString::number(s.integers[static_cast<std::size_t>(i)]));
    }
    for (const GridBlock& block : kGridBlocks) {
        // Pending cell edits of the loaded screens reach their tables just before the tables are written.
        const std::pair<GridId, bool> commits[] = {{GridId::InitCrackGrid, app.GeometryLoaded},
                                                   {GridId::LoadServiceGrid, app.LoadsLoaded},
                                                   {GridId::MaterialInstallGrid, app.MaterialLoaded}};
        for (int screen = 1; screen <= 3; ++screen) {
            const auto& [table, loaded] = commits[screen - 1];
            if (block.table == table && loaded && hooks.commitGridEdits) {
                hooks.commitGridEdits(screen);
            }
        }
        writeTable(out, QString::fromLatin1(block.key), app.grids[block.table]);
    }
    out.scalar(QStringLiteral("PIVSTEPS"), QString::number(s.PIVSTEPS));
    out.scalar(QStringLiteral("NUMTOBARPLOT"), QString::number(s.NUMTOBARPLOT));
    out.scalar(QStringLiteral("PIVMASK"), oneLine(s.PIVMASK));
    for (int i = 0; i < 3; ++i) {
        out.indexed(QStringLiteral("PIMINMAX"), i, oneLine(s.PIMINMAX[static_cast<std::size_t>(i)]));
    }
    for (int i = 0; i < kSecondarySlots; ++i) {
        out.indexed(
            QStringLiteral("SECONDARYVAL"), i,
            list(s.SECONDARYVAL[static_cast<std::size_t>(i)], [](const QString& v) { return oneItem(trimBlanks(v)); }));
    }
    out.scalar(QStringLiteral("NUM2NDVALS"), QString::number(s.NUM2NDVALS));
    out.scalar(QStringLiteral("RESULTSSIVCNT"), QString::number(results.RESULTSSIVCNT));
    out.scalar(QStringLiteral("RESULTSPIVCNT"), QString::number(results.RESULTSPIVCNT));
    out.scalar(QStringLiteral("RESULTSCALCULATED"), dateTimeText(app.ResultsCalculated));
    out.scalar(QStringLiteral("RESULTSANALYSISTYPE"), QString::number(results.RESULTSANALYSISTYPE));
    out.scalar(QStringLiteral("RESULTSGEOMETRY"), QString::number(results.RESULTSGEOMETRY));
    out.scalar(QStringLiteral("RESULTSXAXISLABEL"), oneLine(results.RESULTSXAXISLABEL));
    out.scalar(QStringLiteral("RESULTSYAXISLABEL"), oneLine(results.RESULTSYAXISLABEL));
    out.scalar(QStringLiteral("RESULTSMAINTITLE"), oneLine(results.RESULTSMAINTITLE));
    out.scalar(QStringLiteral("RESULTSSUBTITLE"), oneLine(results.RESULTSSUBTITLE));
    out.scalar(QStringLiteral("RESULTSERRORS"), codedLineBreaks(results.RESULTSERRORS));
    const GridTable& table = app.grids[GridId::RESULTSCONSTANT];
    out.scalar(QStringLiteral("RESULTSCONSTANTDIM"),
               QString::number(table.upperRow()) + kTab + QString::number(table.upperColumn()));
    writeTable(out, QStringLiteral("RESULTSCONSTANT"), table);
    // Stale results are not saved.
    if (app.DataChanged > app.ResultsCalculated) {
        app.OutputRecordCount = 0;
    }
    out.scalar(QStringLiteral("OUTPUTRECORDCNT"), QString::number(app.OutputRecordCount));
    for (int i = 1; i <= app.OutputRecordCount && out.ok(); ++i) {
        writeRecord(out, i, results.OutputRecord[i]);
        app.processEvents();
    }
    out.scalar(QStringLiteral("RESULTSINFO"), codedLineBreaks(results.RESULTSINFO));
    out.line(QStringLiteral("RESULTSCOMPLETE = -1"));
    out.flush();
}

}  // namespace

bool WriteScenarioFile(AppState& app, const QString& path)
{
    const ScenarioFileHooks& hooks = app.scenarioHooks;
    if (hooks.setBusy) {
        hooks.setBusy(true);
    }
    app.processEvents();

    // The previous file is kept under the backup name; the scenario file itself is replaced only when the
    // new one is written whole. The backup too is replaced only by a whole copy: on a full disk the older
    // backup stays. Neither follows a link at its name (another user may have put it there): the link
    // itself is replaced by a new file, which has the permissions of the previous scenario.
    const QString backup = scenarioBackupPath(path);
    struct stat previousStatus {};
    const bool previousExists = !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &previousStatus) == 0 &&
                                S_ISREG(previousStatus.st_mode);
    const unsigned previousMode = previousExists ? previousStatus.st_mode & 0777 : 0;
    if (previousExists && backup != path) {
        QFile previous(path);
        if (previous.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = previous.readAll();
            if (previous.error() == QFileDevice::NoError) {
                WholeFile copy(backup, WholeFile::Link::Replace);
                copy.setFilePermissions(previousMode);
                if (copy.open()) {
                    copy.write(bytes);
                    copy.commit();
                }
            }
        }
    }
    WholeFile file(path, WholeFile::Link::Replace);
    if (previousExists) {
        file.setFilePermissions(previousMode);
    }
    bool saved = file.open();
    if (saved) {
        LineWriter out(file, hooks);
        writeScenario(out, app);
        // Without a commit the new file is removed and the file at the path stays as it was.
        saved = out.ok() && file.commit();
    }
    if (!saved) {
        app.messages().show(QStringLiteral("Unable to write to Corvane Scenario file, ") + trimBlanks(path) +
                                QStringLiteral(".  Trying to continue. Msg#: S_SCN1"),
                            QString(), MessageIcon::None, MessageButtons::Ok);
    }
    if (hooks.setBusy) {
        hooks.setBusy(false);
    }
    return saved;
}

}  // namespace corvane
