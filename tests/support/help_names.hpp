#pragma once
// The names the shipped help pages give in bold to menus, commands and buttons, and a caption as the user
// reads it (shownCaption): the tests hold the pages to the captions the windows really show.
#include "gui/screens/caption_checks.hpp"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTextDocumentFragment>

namespace corvane_test {

inline QString helpPageText(const QString& page)
{
    QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/data/help/") + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The part of a page from `from` up to the next "<h", or to the end.
inline QString helpSection(const QString& html, const QString& from)
{
    const qsizetype start = html.indexOf(from);
    if (start < 0) {
        return {};
    }
    const qsizetype end = html.indexOf(QStringLiteral("<h"), start + from.size());
    return html.mid(start, end < 0 ? -1 : end - start);
}

// Every bold name of the text; "A / B" names two.
inline QSet<QString> boldNames(const QString& html)
{
    QSet<QString> names;
    static const QRegularExpression bold(QStringLiteral("<b>([^<]+)</b>"));
    for (auto it = bold.globalMatch(html); it.hasNext();) {
        const QString text = QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText();
        for (const QString& name : text.split(QStringLiteral(" / "))) {
            names.insert(name.trimmed());
        }
    }
    return names;
}

}  // namespace corvane_test
