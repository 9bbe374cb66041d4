// Builds one printed manual: a title page, a contents page and the chapters, each chapter a Markdown
// (.md) or HTML (.html) source, laid out by QTextDocument and written to PDF by QPdfWriter. A C++ source
// (.cpp) gives the HTML of its R"HTML(...)HTML" text, for guides that a window shows from its code.
//
//   make_manual OUTPUT.pdf "Title" "Subtitle" CHAPTER...
//
// Pictures are looked up beside the chapter that names them (relative paths, SVG or PNG). A chapter
// that cannot be read, or a picture that cannot be loaded, fails the build: a manual with a hole in it
// is not shipped.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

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

// Relative picture paths of a chapter made absolute, so that chapters from several folders share one
// document; links to other help pages lose their target (a printed page has none).
QString withAbsolutePictures(QString html, const QString& folder)
{
    static const QRegularExpression img(QStringLiteral("(<img[^>]*\\bsrc=\")([^\"]+)(\")"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString src = m.captured(2);
        if (QUrl(src).isRelative() && !QFileInfo(src).isAbsolute()) {
            src = QFileInfo(folder + QLatin1Char('/') + src).absoluteFilePath();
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

QString chapterHtml(const QString& path, bool* ok)
{
    const QString text = readText(path, ok);
    if (!*ok) {
        return {};
    }
    QString html;
    if (path.endsWith(QStringLiteral(".cpp"))) {
        const qsizetype from = text.indexOf(QStringLiteral("R\"HTML("));
        const qsizetype to = text.indexOf(QStringLiteral(")HTML\""), from);
        *ok = from >= 0 && to > from;
        html = *ok ? text.mid(from + 7, to - from - 7) : QString();
    } else if (path.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive)) {
        QTextDocument doc;
        doc.setMarkdown(text);
        html = bodyOf(doc.toHtml());
    } else {
        html = bodyOf(text);
    }
    // Tables take the text's width, so that long cells wrap less.
    static const QRegularExpression table(QStringLiteral("<table(?![^>]*width)"), QRegularExpression::CaseInsensitiveOption);
    html.replace(table, QStringLiteral("<table width=\"100%\""));
    return withAbsolutePictures(html, QFileInfo(path).absolutePath());
}

QString plain(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

// The chapter and section headings (h1 and h2) of the body, as the contents page lists them.
QString contentsOf(const QString& body)
{
    static const QRegularExpression heading(QStringLiteral("<h([12])[^>]*>(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption |
                                                QRegularExpression::CaseInsensitiveOption);
    QString list;
    for (auto it = heading.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const QString title = plain(m.captured(2));
        if (title.isEmpty()) {
            continue;
        }
        if (m.captured(1) == QLatin1String("1")) {
            list += QStringLiteral("<p style=\"margin-top:6px; font-weight:bold;\">") + escaped(title) +
                    QStringLiteral("</p>");
        } else {
            list += QStringLiteral("<p style=\"margin-left:24px; margin-top:0px; margin-bottom:0px;\">") +
                    escaped(title) + QStringLiteral("</p>");
        }
    }
    return list;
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
)";

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: make_manual OUTPUT.pdf TITLE SUBTITLE CHAPTER...\n");
        return 2;
    }
    const QString output = args[1];
    const QString title = args[2];
    const QString subtitle = args[3];

    QString chapters;
    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const QString html = chapterHtml(args[i], &ok);
        if (!ok) {
            std::fprintf(stderr, "make_manual: cannot read %s\n", qPrintable(args[i]));
            return 1;
        }
        chapters += QStringLiteral("<div style=\"page-break-before: always;\">") + html + QStringLiteral("</div>");
    }

    QString html = QStringLiteral("<html><head><style>") + QString::fromLatin1(kStyle) +
                   QStringLiteral("</style></head><body>");
    html += QStringLiteral("<p style=\"margin-top:180px; font-size:26pt; font-weight:bold; color:#003366;\" "
                           "align=\"center\">") +
            escaped(title) + QStringLiteral("</p>");
    html += QStringLiteral("<p style=\"font-size:13pt;\" align=\"center\">") + escaped(subtitle) +
            QStringLiteral("</p>");
    html += QStringLiteral("<p style=\"margin-top:40px; font-size:11pt;\" align=\"center\">Corvane ") +
            QStringLiteral(CORVANE_VERSION_TEXT) + QStringLiteral("</p>");
    html += QStringLiteral("<h1 style=\"page-break-before: always;\">Contents</h1>") + contentsOf(chapters);
    html += chapters + QStringLiteral("</body></html>");

    QTextDocument doc;
    doc.setDefaultStyleSheet(QString::fromLatin1(kStyle));
    // Pictures are loaded here, so that one that is missing stops the build instead of leaving a gap; one
    // wider than the text is drawn at the text's width.
    static const QRegularExpression img(QStringLiteral("<img([^>]*)\\bsrc=\"([^\"]+)\"([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    constexpr int kTextWidth = 600;  // pixels of the layout at 96 dpi: the A4 text width less a little
    QList<QPair<QString, QImage>> pictures;
    QString sized;
    qsizetype last = 0;
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString src = m.captured(2);
        const QImage picture(src);
        if (picture.isNull()) {
            std::fprintf(stderr, "make_manual: cannot load the picture %s\n", qPrintable(src));
            return 1;
        }
        pictures.append({src, picture});
        QString attributes = (m.captured(1) + m.captured(3)).trimmed();
        if (attributes.endsWith(QLatin1Char('/'))) {
            attributes.chop(1);  // an empty element's closing slash goes after the width
        }
        attributes.prepend(QLatin1Char(' '));
        if (picture.width() > kTextWidth && !attributes.contains(QStringLiteral("width"), Qt::CaseInsensitive)) {
            attributes += QStringLiteral(" width=\"%1\"").arg(kTextWidth);
        }
        sized += html.mid(last, m.capturedStart(0) - last) + QStringLiteral("<img src=\"") + src +
                 QStringLiteral("\"") + attributes + QStringLiteral(">");
        last = m.capturedEnd(0);
    }
    sized += html.mid(last);
    doc.setHtml(sized);
    for (const auto& [src, picture] : pictures) {
        doc.addResource(QTextDocument::ImageResource, QUrl(src), picture);
    }

    QPdfWriter pdf(output);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Corvane"));
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                  QPageLayout::Millimeter));
    doc.print(&pdf);
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "make_manual: nothing written to %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
