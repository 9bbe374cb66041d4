// Builds one printed manual: a title page, a contents page with page numbers and the chapters, each
// chapter a Markdown (.md) or HTML (.html) source. QTextDocument lays the chapters out in pages of the
// text column; the pages are painted one by one into a PDF with a page number under each, and the PDF
// then gets its bookmarks (an outline entry per chapter and section) appended as an incremental update.
// A C++ source (.cpp) gives the HTML of its R"HTML(...)HTML" text, for guides that a window shows from
// its code.
//
//   make_manual OUTPUT.pdf "Title" "Subtitle" [--pictures DIR]... [--results DIR]... CHAPTER...
//
// Pictures are looked up beside the chapter that names them, then in each --pictures folder (pictures
// made at build time). Numbers of worked examples come from the scenarios of the --results folders,
// calculated at build time. A chapter that cannot be read, or a picture that cannot be loaded, fails the
// build: a manual with a hole in it is not shipped.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The page: A4 with one margin round the text column; the layout works in pixels of 96 per inch.
constexpr double kDpi = 96.0;
constexpr double kPageWidthMm = 210.0;
constexpr double kPageHeightMm = 297.0;
constexpr double kSideMm = 20.0;
constexpr double kTopMm = 18.0;
constexpr double kBottomMm = 20.0;
constexpr double px(double mm) { return mm / 25.4 * kDpi; }
const double kColumnWidth = std::floor(px(kPageWidthMm - 2 * kSideMm));
const double kColumnHeight = std::floor(px(kPageHeightMm - kTopMm - kBottomMm));

QString readText(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(file.readAll()) : QString();
}

// The part of an HTML text between <body> and </body> (the whole text when it has no body).
QString bodyOf(const QString& html)
{
    static const QRegularExpression body(QStringLiteral("<body[^>]*>(.*)</body>"),
                                         QRegularExpression::DotMatchesEverythingOption |
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = body.match(html);
    return m.hasMatch() ? m.captured(1) : html;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Relative picture paths of a chapter made absolute (beside the chapter, else in the first of the extra
// folders that holds it), so that chapters from several folders share one document; links to other help
// pages lose their target (a printed page has none).
QString withAbsolutePictures(QString html, const QString& folder, const QStringList& extraFolders)
{
    static const QRegularExpression img(QStringLiteral("(<img[^>]*\\bsrc=\")([^\"]+)(\")"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString src = m.captured(2);
        if (QUrl(src).isRelative() && !QFileInfo(src).isAbsolute()) {
            QString found = QFileInfo(folder + QLatin1Char('/') + src).absoluteFilePath();
            for (const QString& extra : extraFolders) {
                if (!QFileInfo::exists(found) && QFileInfo::exists(extra + QLatin1Char('/') + src)) {
                    found = QFileInfo(extra + QLatin1Char('/') + src).absoluteFilePath();
                }
            }
            src = found;
        }
        out += html.mid(last, m.capturedStart(0) - last) + m.captured(1) + src + m.captured(3);
        last = m.capturedEnd(0);
    }
    out += html.mid(last);
    static const QRegularExpression pageLink(QStringLiteral("<a href=\"[a-z_]+\\.html(#[^\"]*)?\">"),
                                             QRegularExpression::CaseInsensitiveOption);
    out.replace(pageLink, QStringLiteral("<a>"));
    return out;
}

// The inputs section of a screen's help page (between <!-- inputs --> and <!-- /inputs -->) as the manual
// prints it: the help repeats an input on every page and frame it appears on, with one anchor per control;
// the manual gives the pages and frames once, in a table, and each distinct input once, with a table of
// the places it appears on and their unit, options and checks.
QString condensedInputs(const QString& html)
{
    const qsizetype from = html.indexOf(QStringLiteral("<!-- inputs -->"));
    const qsizetype to = html.indexOf(QStringLiteral("<!-- /inputs -->"));
    if (from < 0 || to < from) {
        return html;
    }
    static const QRegularExpression h3(QStringLiteral("^<h3>(?:<a name=\"[^\"]*\"></a>)*(.*)</h3>$"));
    static const QRegularExpression h4(QStringLiteral("^<h4>(?:<a name=\"[^\"]*\"></a>)*(.*)</h4>$"));
    static const QRegularExpression entry(
        QStringLiteral("^<p(?: class=\"input\")?>(?:<a name=\"[^\"]*\"></a>)+<b>(.*?)</b>(?: &mdash; (.*?))?</p>"
                       "(?:<p class=\"facts\"[^>]*>(.*)</p>)?$"));
    static const QRegularExpression paragraph(QStringLiteral("^<p>(.*)</p>$"));
    static const QRegularExpression variant(QStringLiteral("^(.*?)\\s*\\(([^()]*)\\)\\s*$"));
    struct Place {
        QString where;
        QString facts;
    };
    struct Input {
        QString name;
        QString meaning;
        QList<Place> places;
    };
    QList<Input> inputs;
    QString head;  // the section's heading and its introduction
    QString frames;
    QString page;
    QString frame;
    bool paged = false;  // the screen has pages; else its frames are its top level
    bool frameTextDue = false;
    bool beforeFirstPage = true;
    static const QRegularExpression h2(QStringLiteral("^<h2>.*</h2>$"));
    // An input whose entry names no options is used where its frame is.
    static const QRegularExpression frameUsedBy(QStringLiteral("Used by [^.]*\\."));
    QString frameUse;
    auto startRow = [&](const QString& pageCell, const QString& frameCell) {
        frames += QStringLiteral("<tr>") +
                  (paged ? QStringLiteral("<td>") + pageCell + QStringLiteral("</td>") : QString()) +
                  QStringLiteral("<td>") + frameCell + QStringLiteral("</td><td>");
        frameTextDue = true;
    };
    auto endRow = [&] {
        if (frameTextDue) {
            frames += QStringLiteral("</td></tr>");
            frameTextDue = false;
        }
    };
    const QString section = html.mid(from, to - from);
    paged = section.contains(QStringLiteral("</a>Page: "));
    for (const QString& raw : section.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (beforeFirstPage && (h2.match(line).hasMatch() || (line.startsWith(QStringLiteral("<p>")) && !head.isEmpty()))) {
            head += line;
        } else if (const auto m = h3.match(line); m.hasMatch()) {
            beforeFirstPage = false;
            endRow();
            frameUse.clear();
            if (paged) {
                // A page, with the sentence under its heading as its own row (the inputs that follow the
                // pages are listed under their own heading, without a row).
                page = m.captured(1);
                frame.clear();
                if (page.startsWith(QStringLiteral("Page: "))) {
                    page.remove(0, 6);
                    startRow(page, QStringLiteral("(the whole page)"));
                } else {
                    page.clear();  // the inputs after the pages, which have no place of their own
                }
            } else if (line.contains(QStringLiteral("<a name="))) {
                // A screen without pages: its frames are the headings of the third level.
                frame = m.captured(1);
                startRow(QString(), frame);
            } else {
                frame.clear();  // the inputs after the frames, which have no place of their own
            }
        } else if (const auto m4 = h4.match(line); m4.hasMatch()) {
            endRow();
            frame = m4.captured(1);
            frameUse.clear();
            startRow(page, frame);
        } else if (const auto e = entry.match(line); e.hasMatch()) {
            endRow();
            QString name = e.captured(1);
            QString where = page.isEmpty() ? frame
                            : frame.isEmpty() ? page
                                              : page + QStringLiteral(" &gt; ") + frame;
            if (const auto v = variant.match(name); v.hasMatch()) {
                name = v.captured(1);
            }
            const QString meaning = e.captured(2);
            auto it = std::find_if(inputs.begin(), inputs.end(),
                                   [&](const Input& i) { return i.name == name && i.meaning == meaning; });
            if (it == inputs.end()) {
                inputs.append({name, meaning, {}});
                it = inputs.end() - 1;
            }
            QString facts = e.captured(3);
            if (!facts.contains(QStringLiteral("Used by ")) && !frameUse.isEmpty()) {
                facts = (facts + QLatin1Char(' ') + frameUse).trimmed();
            }
            it->places.append({where, facts});
        } else if (const auto p = paragraph.match(line); p.hasMatch() && frameTextDue) {
            frames += p.captured(1);
            endRow();
            const auto used = frameUsedBy.match(p.captured(1));
            frameUse = used.hasMatch() ? used.captured(0) : QString();
        }
    }
    endRow();
    QString out = head + (paged ? QStringLiteral("<h3>Pages and frames</h3><table width=\"100%\"><tr><th>Page</th>"
                                                 "<th>Frame</th><th>What it holds</th></tr>")
                                : QStringLiteral("<h3>Frames</h3><table width=\"100%\"><tr><th>Frame</th>"
                                                 "<th>What it holds</th></tr>")) +
                  frames + QStringLiteral("</table>");
    // The facts of a place: its "Used by ..." sentence apart from the rest (unit and checks), which is
    // mostly the same wherever the input appears and is then printed once.
    static const QRegularExpression usedBy(QStringLiteral("\\s*Used by [^.]*\\.\\s*"));
    auto split = [](const QString& facts) {
        const auto m = usedBy.match(facts);
        QString rest = facts;
        QString used;
        if (m.hasMatch()) {
            used = m.captured(0).trimmed();
            rest.remove(m.capturedStart(0), m.capturedLength(0));
            rest.insert(m.capturedStart(0), QLatin1Char(' '));
        }
        return std::pair<QString, QString>{used, rest.simplified()};
    };
    for (const Input& input : std::as_const(inputs)) {
        out += QStringLiteral("<h3>") + input.name + QStringLiteral("</h3>");
        if (!input.meaning.isEmpty()) {
            out += QStringLiteral("<p>") + input.meaning + QStringLiteral("</p>");
        }
        bool sameRest = true;
        const QString firstRest = split(input.places.front().facts).second;
        for (const Place& place : input.places) {
            sameRest = sameRest && split(place.facts).second == firstRest;
        }
        if (sameRest && !firstRest.isEmpty()) {
            out += QStringLiteral("<p style=\"margin-left:18px;\">") + firstRest + QStringLiteral("</p>");
        }
        // Places with the same facts share a row.
        QList<std::pair<QString, QString>> rows;  // where, facts shown
        for (const Place& place : input.places) {
            const auto [used, rest] = split(place.facts);
            const QString shown = sameRest ? used : (used + QLatin1Char(' ') + rest).trimmed();
            auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.second == shown; });
            if (row == rows.end()) {
                rows.append({place.where, shown});
            } else {
                row->first += QStringLiteral("<br>") + place.where;
            }
        }
        if (input.places.size() == 1 && sameRest) {
            // The place, with the options that use the input when the help names them.
            const auto& [where, shown] = rows.front();
            const QString line = where.isEmpty()   ? shown
                                 : shown.isEmpty() ? QStringLiteral("In: ") + where + QLatin1Char('.')
                                                   : where + QStringLiteral(": ") + shown;
            if (!line.isEmpty()) {
                out += QStringLiteral("<p style=\"margin-left:18px;\">") + line + QStringLiteral("</p>");
            }
            continue;
        }
        out += QStringLiteral("<table width=\"100%\"><tr><th width=\"45%\">Where</th><th>") +
               (sameRest ? QStringLiteral("Options") : QStringLiteral("Options, unit and checks")) +
               QStringLiteral("</th></tr>");
        for (const auto& [where, shown] : rows) {
            out += QStringLiteral("<tr><td>") + where + QStringLiteral("</td><td>") + shown + QStringLiteral("</td></tr>");
        }
        out += QStringLiteral("</table>");
    }
    return html.left(from) + out + html.mid(to);
}

// Numbers of worked examples, taken from scenarios the program calculated at build time: a token
// {{FILE.qvr:ROW:COLUMN}} becomes the cell of that row and column of the file's results table. False, with
// the token named, when a file, row or cell is missing: a worked example never shows a number by hand.
bool withResults(QString* text, const QStringList& resultFolders)
{
    static const QRegularExpression token(QStringLiteral("\\{\\{([A-Za-z0-9_]+\\.qvr):(\\d+):(\\d+)\\}\\}"));
    QString out;
    qsizetype last = 0;
    for (auto it = token.globalMatch(*text); it.hasNext();) {
        const auto m = it.next();
        QString cell;
        bool found = false;
        for (const QString& folder : resultFolders) {
            QFile file(folder + QLatin1Char('/') + m.captured(1));
            if (found || !file.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QByteArray head = "RESULTSCONSTANT:" + m.captured(2).toLatin1() + " =";
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (line.startsWith(head)) {
                    QByteArray row = line.mid(head.size());
                    while (row.endsWith('\r')) {
                        row.chop(1);
                    }
                    const QList<QByteArray> cells = row.split('\t');
                    const int column = m.captured(3).toInt();
                    found = column < cells.size() && !cells[column].trimmed().isEmpty();
                    cell = found ? QString::fromLatin1(cells[column].trimmed()) : QString();
                }
            }
        }
        if (!found) {
            std::fprintf(stderr, "make_manual: no result for %s\n", qPrintable(m.captured(0)));
            return false;
        }
        out += text->mid(last, m.capturedStart(0) - last) + cell;
        last = m.capturedEnd(0);
    }
    *text = out + text->mid(last);
    return true;
}

QString chapterHtml(const QString& path, const QStringList& extraFolders, const QStringList& resultFolders, bool* ok)
{
    QString text = readText(path, ok);
    if (!*ok || !(*ok = withResults(&text, resultFolders))) {
        return {};
    }
    QString html;
    if (path.endsWith(QStringLiteral(".cpp"))) {
        const qsizetype from = text.indexOf(QStringLiteral("R\"HTML("));
        const qsizetype to = text.indexOf(QStringLiteral(")HTML\""), from);
        *ok = from >= 0 && to > from;
        html = *ok ? text.mid(from + 7, to - from - 7) : QString();
    } else if (path.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive)) {
        // Text for the readers of the source tree only (how a generated chapter is made again) is marked
        // and left out of the printed manual.
        static const QRegularExpression notPrinted(
            QStringLiteral("<!-- not in the manual -->.*?(<!-- /not in the manual -->|$)"),
            QRegularExpression::DotMatchesEverythingOption);
        text.remove(notPrinted);
        QTextDocument doc;
        doc.setMarkdown(text);
        html = bodyOf(doc.toHtml());
    } else {
        html = condensedInputs(bodyOf(text));
    }
    // Tables take the text's width, so that long cells wrap less.
    static const QRegularExpression table(QStringLiteral("<table(?![^>]*width)"), QRegularExpression::CaseInsensitiveOption);
    html.replace(table, QStringLiteral("<table width=\"100%\""));
    return withAbsolutePictures(html, QFileInfo(path).absolutePath(), extraFolders);
}

// Every picture that stands in a paragraph of its own gets a numbered caption under it, centred: its own
// caption when the chapter gives one ("Figure N. ..." in italics right after it, renumbered in the order of
// the manual), else its alternative text.
QString withCaptions(const QString& html)
{
    static const QRegularExpression figure(
        QStringLiteral("<p[^>]*>(<img [^>]*\\balt=\"([^\"]*)\"[^>]*>)</p>(\\s*<p[^>]*><span style=\" "
                       "font-style:italic;\">Figure \\d+\\. (.*?)</span></p>)?"),
        QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    int number = 0;
    for (auto it = figure.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString caption = m.captured(3).isEmpty() ? m.captured(2) : m.captured(4);
        out += html.mid(last, m.capturedStart(0) - last) + QStringLiteral("<p align=\"center\">") + m.captured(1) +
               QStringLiteral("</p><p align=\"center\" style=\"margin-top:2px; margin-bottom:10px;\"><i>Figure ") +
               QString::number(++number) + QStringLiteral(". ") + caption + QStringLiteral("</i></p>");
        last = m.capturedEnd(0);
    }
    return out + html.mid(last);
}

const char kStyle[] = R"(
body { font-family: 'DejaVu Sans', sans-serif; font-size: 9.5pt; }
h1 { font-size: 16pt; color: #003366; }
h2 { font-size: 12.5pt; color: #003366; }
h3 { font-size: 10.5pt; color: #1f3f5f; }
h4 { font-size: 9.5pt; }
table { border-collapse: collapse; }
td, th { border: 1px solid #8899aa; padding: 3px; vertical-align: top; }
th { background-color: #dde6ef; }
code, pre { font-family: 'DejaVu Sans Mono', monospace; font-size: 8.5pt; }
pre { background-color: #f2f4f6; }
td.toc { border: none; padding: 1px; }
)";

// Pictures loaded into the document, so that one that is missing stops the build instead of leaving a
// gap; one wider than the column is drawn at the column's width. False when one cannot be loaded.
bool setHtmlWithPictures(QTextDocument& doc, const QString& html)
{
    static const QRegularExpression img(QStringLiteral("<img([^>]*)\\bsrc=\"([^\"]+)\"([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    const int widest = int(kColumnWidth) - 8;
    QList<QPair<QString, QImage>> pictures;
    QString sized;
    qsizetype last = 0;
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString src = m.captured(2);
        const QImage picture(src);
        if (picture.isNull()) {
            std::fprintf(stderr, "make_manual: cannot load the picture %s\n", qPrintable(src));
            return false;
        }
        pictures.append({src, picture});
        QString attributes = (m.captured(1) + m.captured(3)).trimmed();
        if (attributes.endsWith(QLatin1Char('/'))) {
            attributes.chop(1);  // an empty element's closing slash goes after the width
        }
        attributes.prepend(QLatin1Char(' '));
        if (picture.width() > widest && !attributes.contains(QStringLiteral("width"), Qt::CaseInsensitive)) {
            attributes += QStringLiteral(" width=\"%1\"").arg(widest);
        }
        sized += html.mid(last, m.capturedStart(0) - last) + QStringLiteral("<img src=\"") + src +
                 QStringLiteral("\"") + attributes + QStringLiteral(">");
        last = m.capturedEnd(0);
    }
    sized += html.mid(last);
    doc.setDefaultStyleSheet(QString::fromLatin1(kStyle));
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(kColumnWidth, kColumnHeight));
    doc.setHtml(sized);
    for (const auto& [src, picture] : pictures) {
        doc.addResource(QTextDocument::ImageResource, QUrl(src), picture);
    }
    return true;
}

struct Heading {
    int level = 1;
    QString title;
    int page = 0;     // page of the document, from 0
    double top = 0;  // from the top of the column, pixels
};

int pageOf(double y) { return int(std::floor(y / kColumnHeight)); }

// A line of the contents: where it lies on the contents pages, and the heading it opens.
struct ContentsLine {
    int page = 0;        // page of the contents, from 0
    double top = 0;      // from the top of the column, pixels
    double bottom = 0;
    std::size_t heading = 0;
};

// The whole document laid out again. After a change of format the layout is redone only in part, and
// blocks after a table that spans pages can be left without lines: measured at no height and not drawn.
void layOutWhole(QTextDocument& doc)
{
    doc.markContentsDirty(0, doc.characterCount());
    (void)doc.documentLayout()->documentSize();
}

// A paragraph that holds only a picture, followed by its numbered caption.
bool isCaptionedPicture(const QTextBlock& block)
{
    const QString text = block.text();
    return text.size() == 1 && text[0] == QChar::ObjectReplacementCharacter && block.next().isValid() &&
           block.next().text().startsWith(QStringLiteral("Figure "));
}

// A heading that would end its page, or be parted from the first lines of its text, starts the next
// page instead; so does a picture that would be parted from its caption. The blocks are taken in order:
// a break moves only what follows it.
void keepHeadingsWithText(QTextDocument& doc)
{
    auto* layout = doc.documentLayout();
    layOutWhole(doc);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const bool picture = isCaptionedPicture(block);
        if ((block.blockFormat().headingLevel() == 0 && !picture) || !block.next().isValid()) {
            continue;
        }
        const QRectF heading = layout->blockBoundingRect(block);
        const QRectF next = layout->blockBoundingRect(block.next());
        const double textLine = block.next().layout()->lineCount() > 0
                                    ? block.next().layout()->lineAt(0).rect().bottom()
                                    : next.height();
        // Two lines of text, or the whole of a shorter block, under the heading; the whole caption under
        // the picture.
        const double needed =
            next.top() + (picture ? next.height() : std::min(next.height(), 2.2 * std::max(textLine, 12.0)));
        const int page = pageOf(heading.top() + 1);
        if (page != pageOf(needed) && heading.top() - page * kColumnHeight > 1) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            layOutWhole(doc);
        }
    }
}

// The extent of row `row` of `table` in the laid-out document: the top of its first lines and the bottom
// of its last.
std::pair<double, double> rowExtent(QTextDocument& doc, QTextTable* table, int row)
{
    auto* layout = doc.documentLayout();
    double top = 1e300;
    double bottom = -1e300;
    for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(row, c);
        if (!cell.isValid() || cell.row() != row) {
            continue;  // a cell spanning from a row above
        }
        const QTextBlock first = doc.findBlock(cell.firstPosition());
        const QTextBlock last = doc.findBlock(std::max(cell.firstPosition(), cell.lastPosition() - 1));
        top = std::min(top, layout->blockBoundingRect(first).top());
        bottom = std::max(bottom, layout->blockBoundingRect(last).bottom());
    }
    return {top, bottom};
}

// The tables of the document, in order.
QList<QTextTable*> tablesOf(QTextDocument& doc)
{
    QList<QTextTable*> tables;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextTable* table = QTextCursor(block).currentTable();
        if (table && !tables.contains(table)) {
            tables.append(table);
        }
    }
    return tables;
}

// A table that fits on a page but would have a row parted by a page break starts the next page
// instead. The tables are taken in order: a break moves only what follows it.
void keepTableRowsWhole(QTextDocument& doc)
{
    layOutWhole(doc);
    for (QTextTable* table : tablesOf(doc)) {
        const double top = rowExtent(doc, table, 0).first;
        const double bottom = rowExtent(doc, table, table->rows() - 1).second;
        if (top > bottom || bottom - top >= kColumnHeight - 20) {
            continue;  // a table longer than a page goes on over the break
        }
        bool parted = false;
        for (int r = 0; r < table->rows() && !parted; ++r) {
            const auto [rowTop, rowBottom] = rowExtent(doc, table, r);
            parted = pageOf(rowTop + 1) != pageOf(rowBottom - 1);
        }
        if (parted) {
            QTextTableFormat format = table->format();
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            table->setFormat(format);
            layOutWhole(doc);
        }
    }
}

std::vector<Heading> headingsOf(QTextDocument& doc, int deepest)
{
    std::vector<Heading> headings;
    auto* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        const QString title = block.text().simplified();
        if (level == 0 || level > deepest || title.isEmpty()) {
            continue;
        }
        const QRectF rect = layout->blockBoundingRect(block);
        const double top = block.layout()->lineCount() > 0 ? rect.top() + block.layout()->lineAt(0).y() : rect.top();
        const int page = pageOf(top + 1);
        headings.push_back({level, title, page, top - page * kColumnHeight});
    }
    return headings;
}

// The contents: chapters and sections with their page numbers (pages counted from the title page).
QString contentsHtml(const std::vector<Heading>& headings, int firstBodyPage)
{
    QString html = QStringLiteral("<h1>Contents</h1><table width=\"100%\" cellspacing=\"0\">");
    for (const Heading& h : headings) {
        if (h.level > 2) {
            continue;
        }
        const QString style = h.level == 1 ? QStringLiteral("font-weight:bold; padding-top:6px;")
                                           : QStringLiteral("padding-left:20px;");
        html += QStringLiteral("<tr><td class=\"toc\" style=\"%1\">%2</td><td class=\"toc\" align=\"right\" "
                               "style=\"%1\">%3</td></tr>")
                    .arg(style, escaped(h.title))
                    .arg(firstBodyPage + h.page + 1);
    }
    return html + QStringLiteral("</table>");
}

int pageCount(QTextDocument& doc) { return std::max(1, doc.pageCount()); }

// The lines of the laid-out contents (the first cell of each row of its table), in the order of the
// chapter and section headings they list.
std::vector<ContentsLine> contentsLines(QTextDocument& contents, const std::vector<Heading>& headings)
{
    std::vector<std::size_t> listed;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (headings[i].level <= 2) {
            listed.push_back(i);
        }
    }
    std::vector<ContentsLine> lines;
    auto* layout = contents.documentLayout();
    for (QTextBlock block = contents.begin(); block.isValid() && lines.size() < listed.size(); block = block.next()) {
        const QTextTable* table = QTextCursor(block).currentTable();
        if (!table || table->cellAt(block.position()).column() != 0) {
            continue;
        }
        const QRectF rect = layout->blockBoundingRect(block);
        const int page = pageOf(rect.top() + 1);
        lines.push_back({page, rect.top() - page * kColumnHeight, rect.bottom() - page * kColumnHeight,
                         listed[lines.size()]});
    }
    return lines;
}

// A block of text that starts on an earlier page and reaches into this one, and where its layout lies.
struct CarriedBlock {
    QTextBlock block;
    QRectF box;
};

std::vector<CarriedBlock> blocksCarriedInto(QTextDocument& doc, int page)
{
    std::vector<CarriedBlock> carried;
    if (page == 0) {
        return carried;
    }
    auto* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!block.isVisible() || lines->lineCount() == 0) {
            continue;
        }
        // The layout draws a block whose box reaches the page's top, even when it only touches it: its
        // lines may all lie on the page before.
        const QRectF box = layout->blockBoundingRect(block);
        const int first = pageOf(box.top() + lines->lineAt(0).y() + 1);
        if (first < page && box.bottom() >= page * kColumnHeight) {
            carried.push_back({block, box});
        }
    }
    return carried;
}

void paintPages(QPainter& painter, QPdfWriter& pdf, QTextDocument& doc, int* pageNumber, bool numbered)
{
    const int pages = pageCount(doc);
    for (int page = 0; page < pages; ++page) {
        if (*pageNumber > 0) {
            pdf.newPage();
        }
        ++*pageNumber;
        painter.save();
        painter.translate(px(kSideMm), px(kTopMm) - page * kColumnHeight);
        // A picture moved to the next page starts right at this page's end; the clip stops a pixel short of
        // it, so that no sliver of its top row shows under the text.
        const QRectF clip(0, page * kColumnHeight, kColumnWidth, kColumnHeight - 1);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        // A block that carries over from the page before is drawn here line by line: the layout would
        // also draw the line above the page's top, hidden by the clip but still written into the PDF,
        // where search, copy and screen readers find it twice.
        const std::vector<CarriedBlock> carried = blocksCarriedInto(doc, page);
        for (const CarriedBlock& c : carried) {
            QTextBlock(c.block).setVisible(false);
        }
        doc.documentLayout()->draw(&painter, context);
        for (const CarriedBlock& c : carried) {
            QTextBlock(c.block).setVisible(true);
            painter.setPen(Qt::black);
            const QTextLayout* layout = c.block.layout();
            const QBrush background = c.block.blockFormat().background();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (pageOf(c.box.top() + line.y() + 1) == page) {
                    if (background.style() != Qt::NoBrush) {  // a code block's shading
                        painter.fillRect(QRectF(c.box.left(), c.box.top() + line.y(), c.box.width(), line.height()),
                                         background);
                    }
                    line.draw(&painter, c.box.topLeft());
                }
            }
        }
        painter.restore();
        if (numbered) {
            painter.save();
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(8);
            painter.setFont(font);
            painter.setPen(QColor(0x55, 0x55, 0x55));
            painter.drawText(QRectF(px(kSideMm), px(kPageHeightMm - kBottomMm) + px(6), kColumnWidth, px(6)),
                             Qt::AlignHCenter | Qt::AlignTop, QString::number(*pageNumber));
            painter.restore();
        }
    }
}

// ---- The bookmarks: objects appended to the written PDF as an incremental update.

QString pdfText(const QString& text)
{
    QByteArray hex = "FEFF";
    for (const QChar c : text) {
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    }
    return QStringLiteral("<") + QString::fromLatin1(hex) + QStringLiteral(">");
}

struct PdfFile {
    QByteArray bytes;
    int root = 0;
    int info = 0;
    int size = 0;
    qint64 startXref = 0;
    std::vector<int> pages;  // page objects in order
};

bool readPdf(const QString& path, PdfFile* pdf)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    pdf->bytes = file.readAll();
    const QString tail = QString::fromLatin1(pdf->bytes.right(4096));
    static const QRegularExpression root(QStringLiteral("/Root (\\d+) 0 R"));
    static const QRegularExpression info(QStringLiteral("/Info (\\d+) 0 R"));
    static const QRegularExpression size(QStringLiteral("/Size (\\d+)"));
    static const QRegularExpression start(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const auto r = root.match(tail);
    const auto i = info.match(tail);
    const auto s = size.match(tail);
    const auto x = start.match(tail);
    if (!r.hasMatch() || !s.hasMatch() || !x.hasMatch()) {
        return false;
    }
    pdf->root = r.captured(1).toInt();
    pdf->info = i.hasMatch() ? i.captured(1).toInt() : 0;
    pdf->size = s.captured(1).toInt();
    pdf->startXref = x.captured(1).toLongLong();
    // The page tree is flat: one Pages object whose kids are the pages in order.
    const QString text = QString::fromLatin1(pdf->bytes);
    static const QRegularExpression kids(QStringLiteral("/Type\\s*/Pages\\s*/Kids\\s*\\[([^\\]]*)\\]"));
    const auto k = kids.match(text);
    if (!k.hasMatch()) {
        return false;
    }
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    for (auto it = ref.globalMatch(k.captured(1)); it.hasNext();) {
        pdf->pages.push_back(it.next().captured(1).toInt());
    }
    return !pdf->pages.empty();
}

// The text of object n ("<< ... >>"), as last written.
QByteArray objectDictionary(const QByteArray& bytes, int n)
{
    const QByteArray head = "\n" + QByteArray::number(n) + " 0 obj";
    const qsizetype at = bytes.lastIndexOf(head);
    if (at < 0) {
        return {};
    }
    const qsizetype open = bytes.indexOf("<<", at);
    const qsizetype end = bytes.indexOf("endobj", at);
    const qsizetype close = bytes.lastIndexOf(">>", end);
    return open < 0 || close < open ? QByteArray() : bytes.mid(open, close + 2 - open);
}

// Outline entries (chapters, their sections and subsections), each opening its page at its heading.
bool appendBookmarks(const QString& path, const std::vector<Heading>& headings, int firstBodyPage,
                     const std::vector<ContentsLine>& contentsLines)
{
    PdfFile pdf;
    if (!readPdf(path, &pdf)) {
        return false;
    }
    QByteArray catalog = objectDictionary(pdf.bytes, pdf.root);
    if (catalog.isEmpty() || headings.empty()) {
        return false;
    }
    const int outlines = pdf.size;
    const int first = outlines + 1;
    const int count = int(headings.size());
    // Parents and siblings from the levels: an entry's parent is the last entry of a lower level before it.
    std::vector<int> parent(headings.size(), -1), prev(headings.size(), -1), next(headings.size(), -1),
        firstChild(headings.size(), -1), lastChild(headings.size(), -1), children(headings.size(), 0);
    std::vector<int> open;  // stack of entry indices
    int lastTop = -1;
    for (int i = 0; i < count; ++i) {
        while (!open.empty() && headings[std::size_t(open.back())].level >= headings[std::size_t(i)].level) {
            open.pop_back();
        }
        const int p = open.empty() ? -1 : open.back();
        parent[std::size_t(i)] = p;
        const int sibling = p < 0 ? lastTop : lastChild[std::size_t(p)];
        if (sibling >= 0) {
            prev[std::size_t(i)] = sibling;
            next[std::size_t(sibling)] = i;
        }
        if (p < 0) {
            lastTop = i;
        } else {
            if (firstChild[std::size_t(p)] < 0) {
                firstChild[std::size_t(p)] = i;
            }
            lastChild[std::size_t(p)] = i;
        }
        if (p >= 0) {
            ++children[std::size_t(p)];
        }
        open.push_back(i);
    }
    int firstTop = -1;
    int shown = 0;  // entries shown at first: the chapters and their sections
    for (int i = 0; i < count; ++i) {
        if (parent[std::size_t(i)] < 0) {
            shown += 1 + (headings[std::size_t(i)].level == 1 ? children[std::size_t(i)] : 0);
            if (firstTop < 0) {
                firstTop = i;
            }
        }
    }

    QByteArray update = "\n";
    std::vector<std::pair<int, qint64>> offsets;
    const qint64 base = pdf.bytes.size();
    auto object = [&](int n, const QByteArray& body) {
        offsets.emplace_back(n, base + update.size());
        update += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
    };
    auto ref = [&](int i) { return QByteArray::number(first + i) + " 0 R"; };
    object(outlines, "<< /Type /Outlines /First " + ref(firstTop) + " /Last " + ref(lastTop) + " /Count " +
                         QByteArray::number(shown) + " >>");
    const double pageHeightPt = kPageHeightMm / 25.4 * 72.0;
    for (int i = 0; i < count; ++i) {
        const Heading& h = headings[std::size_t(i)];
        const std::size_t page = std::size_t(firstBodyPage + h.page);
        if (page >= pdf.pages.size()) {
            return false;
        }
        const double top = pageHeightPt - (kTopMm / 25.4 * 72.0 + h.top * 72.0 / kDpi) + 6;
        QByteArray body = "<< /Title " + pdfText(h.title).toLatin1() + " /Parent " +
                          (parent[std::size_t(i)] < 0 ? QByteArray::number(outlines) + " 0 R" : ref(parent[std::size_t(i)]));
        if (prev[std::size_t(i)] >= 0) {
            body += " /Prev " + ref(prev[std::size_t(i)]);
        }
        if (next[std::size_t(i)] >= 0) {
            body += " /Next " + ref(next[std::size_t(i)]);
        }
        if (firstChild[std::size_t(i)] >= 0) {
            // Chapters open on their sections; deeper entries start closed.
            const int direct = children[std::size_t(i)];
            body += " /First " + ref(firstChild[std::size_t(i)]) + " /Last " + ref(lastChild[std::size_t(i)]) +
                    " /Count " + QByteArray::number(h.level == 1 ? direct : -direct);
        }
        body += " /Dest [" + QByteArray::number(pdf.pages[page]) + " 0 R /XYZ 0 " +
                QByteArray::number(std::min(top, pageHeightPt), 'f', 1) + " null] >>";
        object(first + i, body);
    }
    // The contents lines as links to their headings: link annotations in the (empty) annotation arrays
    // of the contents pages, which follow the title page.
    const double ptPerPx = 72.0 / kDpi;
    auto pdfY = [&](double columnY) { return pageHeightPt - (kTopMm / 25.4 * 72.0 + columnY * ptPerPx); };
    int nextObject = first + count;
    std::map<std::size_t, QByteArray> annotations;  // page index -> its link references
    for (const ContentsLine& line : contentsLines) {
        const Heading& h = headings[line.heading];
        const std::size_t page = std::size_t(1 + line.page);
        const std::size_t target = std::size_t(firstBodyPage + h.page);
        if (page >= pdf.pages.size() || target >= pdf.pages.size()) {
            return false;
        }
        const double left = kSideMm / 25.4 * 72.0;
        const QByteArray rect = QByteArray::number(left, 'f', 1) + " " + QByteArray::number(pdfY(line.bottom), 'f', 1) +
                                " " + QByteArray::number(left + kColumnWidth * ptPerPx, 'f', 1) + " " +
                                QByteArray::number(pdfY(line.top), 'f', 1);
        object(nextObject, "<< /Type /Annot /Subtype /Link /Rect [" + rect + "] /Border [0 0 0] /Dest [" +
                               QByteArray::number(pdf.pages[target]) + " 0 R /XYZ 0 " +
                               QByteArray::number(std::min(pdfY(h.top) + 6, pageHeightPt), 'f', 1) + " null] >>");
        annotations[page] += QByteArray::number(nextObject++) + " 0 R ";
    }
    static const QRegularExpression annots(QStringLiteral("/Annots (\\d+) 0 R"));
    for (const auto& [page, refs] : annotations) {
        const auto m = annots.match(QString::fromLatin1(objectDictionary(pdf.bytes, pdf.pages[page])));
        if (!m.hasMatch()) {
            return false;
        }
        object(m.captured(1).toInt(), "[ " + refs + "]");
    }

    // The catalog again, now naming the outlines and opening with them shown.
    catalog.chop(2);
    catalog += " /Outlines " + QByteArray::number(outlines) + " 0 R /PageMode /UseOutlines >>";
    object(pdf.root, catalog);

    const qint64 xref = base + update.size();
    QByteArray table = "xref\n0 1\n0000000000 65535 f \n";
    std::sort(offsets.begin(), offsets.end());
    for (std::size_t i = 0; i < offsets.size();) {
        std::size_t j = i;
        while (j + 1 < offsets.size() && offsets[j + 1].first == offsets[j].first + 1) {
            ++j;
        }
        table += QByteArray::number(offsets[i].first) + " " + QByteArray::number(qint64(j - i + 1)) + "\n";
        for (std::size_t k = i; k <= j; ++k) {
            table += QByteArray::number(offsets[k].second).rightJustified(10, '0') + " 00000 n \n";
        }
        i = j + 1;
    }
    update += table + "trailer\n<< /Size " + QByteArray::number(nextObject) + " /Root " +
              QByteArray::number(pdf.root) + " 0 R";
    if (pdf.info > 0) {
        update += " /Info " + QByteArray::number(pdf.info) + " 0 R";
    }
    update += " /Prev " + QByteArray::number(pdf.startXref) + " >>\nstartxref\n" + QByteArray::number(xref) +
              "\n%%EOF\n";
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(update) == update.size();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    QStringList pictureFolders;
    QStringList resultFolders;
    for (qsizetype i = 4; i + 1 < args.size();) {
        if (args[i] == QStringLiteral("--pictures")) {
            pictureFolders << args[i + 1];
            args.remove(i, 2);
        } else if (args[i] == QStringLiteral("--results")) {
            resultFolders << args[i + 1];
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: make_manual OUTPUT.pdf TITLE SUBTITLE [--pictures DIR]... [--results DIR]... "
                             "CHAPTER...\n");
        return 2;
    }
    const QString output = args[1];
    const QString title = args[2];
    const QString subtitle = args[3];

    QString chapters;
    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const QString html = chapterHtml(args[i], pictureFolders, resultFolders, &ok);
        if (!ok) {
            std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        chapters += (i == 4 ? QStringLiteral("<div>") : QStringLiteral("<div style=\"page-break-before: always;\">")) +
                    html + QStringLiteral("</div>");
    }

    QTextDocument body;
    if (!setHtmlWithPictures(body, QStringLiteral("<html><body>") + withCaptions(chapters) +
                                       QStringLiteral("</body></html>"))) {
        return 1;
    }
    // Each pass only adds breaks; the second round keeps what the first one's breaks moved.
    for (int round = 0; round < 2; ++round) {
        keepHeadingsWithText(body);
        keepTableRowsWhole(body);
    }
    // Every line of text is laid out, so that none is missing from the pages.
    for (QTextBlock block = body.begin(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty() && block.layout()->lineCount() == 0) {
            std::fprintf(stderr, "make_manual: the text \"%s\" was not laid out\n", qPrintable(block.text().left(60)));
            return 1;
        }
    }
    const std::vector<Heading> headings = headingsOf(body, 3);

    QTextDocument front;
    QString frontHtml = QStringLiteral("<html><body><p style=\"margin-top:180px; font-size:26pt; font-weight:bold; "
                                       "color:#003366;\" align=\"center\">") +
                        escaped(title) + QStringLiteral("</p>");
    frontHtml += QStringLiteral("<p style=\"font-size:13pt;\" align=\"center\">") + escaped(subtitle) +
                 QStringLiteral("</p>");
    frontHtml += QStringLiteral("<p style=\"margin-top:40px; font-size:11pt;\" align=\"center\">Corvane ") +
                 QStringLiteral(CORVANE_VERSION_TEXT) + QStringLiteral("</p>");
    QTextDocument contents;
    // The contents' own length decides where the chapters start: laid out once with a guess, then again.
    int contentsPages = 1;
    for (int pass = 0; pass < 2; ++pass) {
        setHtmlWithPictures(contents, QStringLiteral("<html><body>") + contentsHtml(headings, 1 + contentsPages) +
                                          QStringLiteral("</body></html>"));
        contentsPages = pageCount(contents);
    }
    setHtmlWithPictures(front, frontHtml + QStringLiteral("</body></html>"));

    {
        QPdfWriter pdf(output);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Corvane"));
        pdf.setResolution(int(kDpi));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        QPainter painter(&pdf);
        int pageNumber = 0;
        paintPages(painter, pdf, front, &pageNumber, false);
        paintPages(painter, pdf, contents, &pageNumber, true);
        paintPages(painter, pdf, body, &pageNumber, true);
    }
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "make_manual: nothing written to %s\n", qPrintable(output));
        return 1;
    }
    if (!appendBookmarks(output, headings, 1 + contentsPages, contentsLines(contents, headings))) {
        std::fprintf(stderr, "make_manual: cannot add the bookmarks to %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
