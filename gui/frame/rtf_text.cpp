#include "frame/rtf_text.hpp"

#include "text/text_file.hpp"

#include <QStringList>

#include <cctype>

#include <vector>

namespace corvane {
namespace {

struct GroupState {
    bool bold = false;
    bool italic = false;
    bool skip = false;
};

bool isHeaderDestination(const QByteArray& word)
{
    static const QList<QByteArray> kHeaders = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                                               "footer", "generator"};
    return kHeaders.contains(word);
}

class HtmlBuilder {
public:
    void text(const QString& t, const GroupState& s)
    {
        if (t.isEmpty()) {
            return;
        }
        format(s);
        paragraph_ += t.toHtmlEscaped();
    }
    void lineBreak() { paragraph_ += QStringLiteral("<br>"); }
    void endParagraph()
    {
        format(GroupState{});
        paragraphs_ << QStringLiteral("<p>") + paragraph_ + QStringLiteral("</p>");
        paragraph_.clear();
    }
    QString finish()
    {
        if (!paragraph_.isEmpty()) {
            endParagraph();
        }
        return paragraphs_.join(QLatin1Char('\n'));
    }

private:
    void format(const GroupState& s)
    {
        if (italic_ && !s.italic) {
            paragraph_ += QStringLiteral("</i>");
            italic_ = false;
        }
        if (bold_ != s.bold) {
            if (italic_) {
                paragraph_ += QStringLiteral("</i>");
                italic_ = false;
            }
            paragraph_ += s.bold ? QStringLiteral("<b>") : QStringLiteral("</b>");
            bold_ = s.bold;
        }
        if (!italic_ && s.italic) {
            paragraph_ += QStringLiteral("<i>");
            italic_ = true;
        }
    }

    QString paragraph_;
    QStringList paragraphs_;
    bool bold_ = false;
    bool italic_ = false;
};

}  // namespace

QString rtfToHtml(const QByteArray& rtf)
{
    std::vector<GroupState> stack{GroupState{}};
    HtmlBuilder html;
    bool groupStart = false;  // the next control word is the first of its group
    int skipChars = 0;        // fallback characters of a \u still to skip
    const auto n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        GroupState& state = stack.back();
        if (c == '{') {
            stack.push_back(state);
            groupStart = true;
            continue;
        }
        if (c == '}') {
            if (stack.size() > 1) {
                stack.pop_back();
            }
            groupStart = false;
            continue;
        }
        const bool first = groupStart;
        groupStart = false;
        if (c == '\r' || c == '\n') {
            continue;
        }
        if (c != '\\') {
            if (skipChars > 0) {
                --skipChars;
            } else if (!state.skip) {
                html.text(QString(QChar::fromLatin1(c)), state);
            }
            continue;
        }
        if (i + 1 >= n) {
            break;
        }
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            ++i;
            if (!state.skip) {
                html.text(QString(QChar::fromLatin1(next)), state);
            }
            continue;
        }
        if (next == '\'') {
            const QByteArray hex = rtf.mid(i + 2, 2);
            i += 3;
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (skipChars > 0) {
                --skipChars;
            } else if (ok && !state.skip) {
                html.text(decodeWindows1252(QByteArray(1, static_cast<char>(byte))), state);
            }
            continue;
        }
        if (next == '*') {
            ++i;
            state.skip = true;
            continue;
        }
        if (next == '~') {
            ++i;
            if (!state.skip) {
                html.text(QString(QChar(0x00A0)), state);
            }
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            ++i;  // another control symbol: dropped
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j]))) {
            ++j;
        }
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k]))) {
                ++k;
            }
        }
        const bool hasParameter = k > j;
        const int parameter = hasParameter ? rtf.mid(j, k - j).toInt() : 1;
        if (k < n && rtf[k] == ' ') {
            ++k;  // the delimiting blank belongs to the control word
        }
        i = k - 1;

        if (first && isHeaderDestination(word)) {
            state.skip = true;
        } else if (word == "par") {
            if (!state.skip) {
                html.endParagraph();
            }
        } else if (word == "line") {
            if (!state.skip) {
                html.lineBreak();
            }
        } else if (word == "tab") {
            if (!state.skip) {
                html.text(QStringLiteral("\t"), state);
            }
        } else if (word == "b") {
            state.bold = parameter != 0;
        } else if (word == "i") {
            state.italic = parameter != 0;
        } else if (word == "plain") {
            state.bold = false;
            state.italic = false;
        } else if (word == "u" && hasParameter) {
            if (!state.skip) {
                const char32_t code = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter);
                html.text(QString::fromUcs4(&code, 1), state);
            }
            skipChars = 1;
        }
    }
    return html.finish();
}

}  // namespace corvane
