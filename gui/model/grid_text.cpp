#include "model/grid_text.hpp"

#include "model/control_validation.hpp"
#include "model/numbers.hpp"
#include "text/text_file.hpp"


namespace corvane {
namespace {

constexpr char16_t kTab = u'\t';
const QString kTabText = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");
const QString kInvalidFormat =
    QStringLiteral("Invalid import file format.  Columns must be tab, comma, or space separated.");

// The lines of a text file or the clipboard: ended by CR LF, a lone CR or a lone LF.
QStringList dataLines(const QString& text) { return splitTextLines(text); }

// Takes the first line off `text`, up to its CR LF, lone CR or lone LF.
QString takeLine(QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            const qsizetype length = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
            QString line = text.left(i);
            text.remove(0, i + length);
            return line;
        }
    }
    QString line = text;
    text.clear();
    return line;
}

// TAB when the text holds one, else a comma, else a blank; nothing when it holds none of them.
std::optional<QString> separatorOf(const QString& text)
{
    for (const char* separator : {"\t", ",", " "}) {
        if (text.contains(QLatin1String(separator))) {
            return QString::fromLatin1(separator);
        }
    }
    return std::nullopt;
}

// The data end at a line that is empty or holds nothing but separators and blanks.
bool endsData(QString line, const QString& separator)
{
    line.remove(separator);
    return trimBlanks(line).isEmpty();
}

// Writes the line's cells into row `row`, column 0 first; returns how many columns received a cell.
int storeCells(GridTable& table, int row, QString line, const QString& separator)
{
    int column = 0;
    while (!line.isEmpty() && column <= table.upperColumn()) {
        table.setCell(row, column++, TakeToken(line, separator));
    }
    return column;
}

void cutToMaximum(GridTable& table, int maximum) { table.redim(maximum - 1, table.upperColumn()); }

}  // namespace

QString cellText(const QVariant& cell)
{
    if (!cell.isValid()) {
        return QString();
    }
    switch (cell.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(cell.toDouble());
    default:
        return cell.toString();
    }
}

QString XArrayToText(const AppState& app, const GridTable& table, const QString& prefix)
{
    QString text;
    if (!table.isDimensioned()) {
        return text;
    }
    for (int r = 0; r <= table.upperRow(); ++r) {
        QString line = prefix;
        for (int c = 0; c <= table.upperColumn(); ++c) {
            line += cellText(table.cell(r, c));
            line += kTab;
        }
        app.processEvents();
        text += line;
        text += kLineEnd;
    }
    return text;
}

void TextToGrid(const AppState& app, QString& text, GridTable& table, QStringList* captions)
{
    if (captions) {
        QString line = takeLine(text);
        captions->clear();
        while (!line.isEmpty()) {
            captions->append(TakeToken(line, kTabText));
        }
    }
    for (int r = 0; r <= table.upperRow(); ++r) {
        QString line = takeLine(text);
        for (int c = 0; c <= table.upperColumn(); ++c) {
            table.setCell(r, c, TakeToken(line, kTabText));
        }
        app.processEvents();
    }
}

void ImportGridFromFile(AppState& app, CommonDialog& dialog, GridView& grid, GridTable& table, const QString& keyword,
                        std::int16_t codeBase, ValidationForm* form, std::int16_t screen, std::int16_t maximum)
{
    dialog.state.InitDir = app.TempDir;
    QString path;
    bool cancelled = false;
    ShowOpenFileDialog(dialog, 1, path, cancelled);
    if (!cancelled && !path.isEmpty()) {
        app.TempDir = GetFolderPart(path);
        grid.setBookmark(std::nullopt);
        QString text;
        if (!readTextFile(path, &text)) {
            app.messages().show(QStringLiteral("Unable to read the file ") + path + QStringLiteral("."));
        } else {
            QStringList lines = dataLines(text);
            if (!lines.isEmpty() && lines.front().toUpper().contains(keyword.toUpper())) {
                lines.removeFirst();
            }
            const auto separator = lines.isEmpty() ? std::nullopt : separatorOf(lines.front());
            if (text.isEmpty() || lines.isEmpty()) {
                app.messages().show(QStringLiteral("Empty file, no data.  Please choose a different file."));
            } else if (!separator) {
                app.messages().show(kInvalidFormat);
            } else {
                for (const QString& line : std::as_const(lines)) {
                    if (endsData(line, *separator)) {
                        break;
                    }
                    const int before = table.rowCount();
                    GridAddRow(app, grid, table, 10000);
                    if (table.rowCount() == before) {
                        continue;
                    }
                    const int row = table.upperRow();
                    const int filled = storeCells(table, row, line, *separator);
                    app.stores.CurrentGridRow = static_cast<std::int16_t>(row);
                    for (int c = 0; c < filled; ++c) {
                        QString cell = table.text(row, c);
                        ValidateControl(app, static_cast<std::int16_t>(codeBase + c), form, screen, cell, false);
                    }
                }
                app.recordChange();
            }
        }
    }

    grid.rebind();
    for (int r = 0; r <= table.upperRow();) {
        grid.setBookmark(r);
        if (trimBlanks(table.text(r, 0)).isEmpty() && trimBlanks(table.text(r, 1)).isEmpty()) {
            GridDeleteRow(app, grid, table, false);
        } else {
            ++r;
        }
    }
    grid.setBookmark(std::nullopt);
    if (table.rowCount() > maximum) {
        cutToMaximum(table, maximum);
        app.messages().show(QStringLiteral("More than ") + signedNumberText(maximum) +
                            QStringLiteral(" in file, truncated."));
    }
    grid.rebind();
}

void ExportGridToFile(AppState& app, CommonDialog& dialog, const GridTable& table, const QStringList& captions)
{
    dialog.state.InitDir = app.TempDir;
    QString path;
    bool cancelled = false;
    ShowSaveFileDialog(dialog, 1, path, cancelled);
    if (cancelled || path.isEmpty()) {
        return;
    }
    app.TempDir = GetFolderPart(path);
    QString text;
    for (int c = 0; c <= table.upperColumn(); ++c) {
        text += captions.value(c) + kTab;
    }
    text += kLineEnd + XArrayToText(app, table) + kLineEnd;
    if (!writeFileWhole(path, encodeWindows1252(text))) {
        app.messages().show(QStringLiteral("Unable to write to the file ") + path + QStringLiteral("."));
        return;
    }
    app.messages().show(QStringLiteral("Data exported successfully."));
}

void GridClipboardTransfer(AppState& app, Clipboard& clipboard, bool copy, GridView& grid, GridTable& table,
                           std::int16_t maximum)
{
    if (copy) {
        clipboard.clear();
        clipboard.setText(XArrayToText(app, table));
        return;
    }
    grid.setBookmark(std::nullopt);
    const QString text = clipboard.text();
    const auto separator = separatorOf(text);
    if (!separator) {
        app.messages().show(kInvalidFormat);
        return;
    }
    for (const QString& line : dataLines(text)) {
        if (endsData(line, *separator)) {
            break;
        }
        const int before = table.rowCount();
        GridAddRow(app, grid, table, 1000);
        if (table.rowCount() != before) {
            storeCells(table, table.upperRow(), line, *separator);
        }
    }
    app.recordChange();
    if (table.rowCount() > maximum) {
        app.messages().show(QStringLiteral("Max rows exceeded, array truncated.  Error CTFC34"));
        cutToMaximum(table, maximum);
    }
    grid.rebind();
    if (table.upperRow() >= 0) {
        grid.setBookmark(table.upperRow());
    }
}

}  // namespace corvane
