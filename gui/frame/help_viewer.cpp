/*
 * Shows the program's HTML help and finds the text that explains a widget. A context id is turned
 * into a page and anchor through one table, while an input screen's control is turned into a list
 * of candidate anchors, tried from the most specific to the most general. The viewer's requests
 * all end in open(), which sets the note, loads the page and brings the window forward. What's
 * This texts take another path: the page file is read again and the paragraph at the anchor is cut
 * out, without touching the browser. The event filter joins both lookups to Qt's What's This
 * events.
 */
#include "frame/help_viewer.hpp"

#include "frame/frame_names.hpp"

#include "model/control_names.hpp"
#include "model/screen_config_maps.hpp"
#include "screens/input_screen.hpp"

#include <QFile>
#include <QHelpEvent>
#include <QWhatsThis>
#include <QLineEdit>
#include <QKeyEvent>
#include <QShortcut>
#include <QTextCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace corvane {
namespace {

// The id may be negative: 800 and -800 are separate topics on the same page.
struct ContextEntry {
    int id;
    const char* page;
    const char* anchor;
};

// Every context id the program sets: the screens' and windows' topics, the values dialog's modes, the
// pop-up plots and tables, the text viewers, and the What's This ids of the Loads screen's controls.
constexpr std::array<ContextEntry, 36> kContextTable = {{
    {1, "main.html", "h1"},
    {300, "options.html", "h300"},
    {400, "variables.html", "h400"},
    {401, "variables.html", "h401"},
    {402, "variables.html", "h402"},
    {500, "geometry.html", "h500"},
    {503, "geometry.html", "h503"},
    {603, "material.html", "h603"},
    {631, "material.html", "h631"},
    {700, "loads.html", "h700"},
    {706, "loads.html", "h706"},
    {716, "loads.html", "h716"},
    {740, "loads.html", "h740"},
    {743, "loads.html", "h743"},
    {744, "loads.html", "h744"},
    {747, "loads.html", "h747"},
    {748, "loads.html", "h748"},
    {752, "loads.html", "h752"},
    {754, "loads.html", "h754"},
    {776, "loads.html", "h776"},
    {780, "loads.html", "h780"},
    {781, "loads.html", "h781"},
    {789, "loads.html", "h789"},
    {790, "loads.html", "h790"},
    {791, "loads.html", "h791"},
    {792, "loads.html", "h792"},
    {793, "loads.html", "h793"},
    {800, "results.html", "h800"},
    {814, "results.html", "h814"},
    {-800, "results.html", "fad800"},
    {-814, "results.html", "fad814"},
    // Topics reached from the contents and from other pages, kept in the table so that links stay checked.
    {900, "grids.html", "h900"},
    {901, "files.html", "h901"},
    {902, "main.html", "command-line"},
    {903, "inputs_index.html", "index"},
    {904, "codes.html", "codes"},
}};

// A file that cannot be opened reads as empty, so a missing page ends up the same as a missing
// anchor.
QString readPage(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString plainTextOf(const QString& html)
{
    // The document drops the tags and decodes entities; simplified() then turns line breaks and
    // runs of blanks into single spaces.
    QTextDocument text;
    text.setHtml(html);
    return text.toPlainText().simplified();
}

// The paragraph of a page that holds an anchor, or the first one after it (an anchor in a heading), as
// plain text. An input's entry goes on in a facts paragraph right after it (its unit in both systems,
// the options that use it, its checks): that paragraph follows, after a blank line.
QString paragraphAt(const QString& html, const QString& anchor)
{
    // The closing quote is part of the search, so "h80" cannot match "h800". Only name attributes
    // count, not id.
    const qsizetype at = html.indexOf(QStringLiteral("name=\"") + anchor + QLatin1Char('"'));
    if (at < 0) {
        return QString();
    }
    // The lazy group stops at the first closing tag, and the dot has to match line breaks because
    // a paragraph may span several lines.
    static const QRegularExpression paragraph(QStringLiteral("<p[^>]*>(.*?)</p>"),
                                              QRegularExpression::DotMatchesEverythingOption);
    // \G ties the match to the offset passed in, so only white space may stand between the two
    // paragraphs. Without it the search would run on and could attach the facts of a later entry.
    static const QRegularExpression facts(QStringLiteral("\\G\\s*<p class=\"facts\"[^>]*>(.*?)</p>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // The two opening forms are looked for separately so that a tag such as <pre> is not taken for
    // a paragraph. A form that is absent gives -1 and loses to the other in max().
    const qsizetype open = std::max(html.lastIndexOf(QStringLiteral("<p>"), at), html.lastIndexOf(QStringLiteral("<p "), at));
    // The anchor is inside a paragraph when the last opening tag before it comes after the last
    // closing tag. With <p> at 100, </p> at 80 and the anchor at 110, matching starts at 100; with
    // </p> at 130 and the anchor at 140, it starts at 140 and takes the next paragraph.
    const bool inParagraph = open >= 0 && open > html.lastIndexOf(QStringLiteral("</p>"), at);
    const QRegularExpressionMatch match = paragraph.match(html, inParagraph ? open : at);
    if (!match.hasMatch()) {
        return QString();
    }
    QString text = plainTextOf(match.captured(1));
    if (const QRegularExpressionMatch more = facts.match(html, match.capturedEnd()); more.hasMatch()) {
        text += QStringLiteral("\n\n") + plainTextOf(more.captured(1));
    }
    return text;
}

// Codes of the ControlsInfo rows on the Geometry, Loads and Material screens (text boxes from 0, the
// other controls up to the pages of the Material screen).
constexpr int kLastControlCode = 1499;

}  // namespace

std::optional<HelpTopic> helpTopicOf(int contextId)
{
    for (const ContextEntry& e : kContextTable) {
        if (e.id == contextId) {
            return HelpTopic{QString::fromLatin1(e.page), QString::fromLatin1(e.anchor)};
        }
    }
    return std::nullopt;
}

QList<int> helpContextIds()
{
    QList<int> ids;
    for (const ContextEntry& e : kContextTable) {
        ids << e.id;
    }
    return ids;
}

std::optional<int> screenTopicFor(int contextId)
{
    // Has to come before the switch: -850 / 100 is -8, which would fall to the default.
    if (contextId <= -800 && contextId > -900) {
        return -800;
    }
    // Integer division gives the hundreds: 755 becomes 7 and so 700. The ids returned must
    // themselves be in kContextTable, or showContext falls through to the contents; 6xx therefore
    // gives 631, as the table has no 600.
    switch (contextId / 100) {
    case 3:
        return 300;
    case 4:
        return 402;
    case 5:
        return 500;
    case 6:
        return 631;
    case 7:
        return 700;
    case 8:
        return 800;
    default:
        return std::nullopt;
    }
}

// Qt::Window makes this a top-level window even when it has a parent.
HelpViewer::HelpViewer(QString helpFolder, QWidget* parent) : QWidget(parent, Qt::Window), folder_(std::move(helpFolder))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Corvane Help"));
    // Page names are appended directly to folder_, so it must end in a slash.
    if (!folder_.endsWith(QLatin1Char('/'))) {
        folder_ += QLatin1Char('/');
    }
    ContentsBtn = new QPushButton(QStringLiteral("&Contents"), this);
    ContentsBtn->setObjectName(QString(frame_names::kHelpContents));
    BackBtn = new QPushButton(QStringLiteral("&Back"), this);
    BackBtn->setObjectName(QString(frame_names::kHelpBack));
    ForwardBtn = new QPushButton(QStringLiteral("&Forward"), this);
    ForwardBtn->setObjectName(QString(frame_names::kHelpForward));
    FindBox = new QLineEdit(this);
    FindBox->setObjectName(QString(frame_names::kHelpFind));
    FindBox->setPlaceholderText(QStringLiteral("Find on this page"));
    FindBox->setClearButtonEnabled(true);
    FindBtn = new QPushButton(QStringLiteral("Find &Next"), this);
    FindBtn->setObjectName(QString(frame_names::kHelpFindButton));
    NoteLbl = new QLabel(this);
    NoteLbl->setObjectName(QString(frame_names::kHelpNote));
    NoteLbl->setVisible(false);
    NoteLbl->setWordWrap(true);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QString(frame_names::kHelpBrowser));
    Browser->setSearchPaths({folder_});
    Browser->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContentsBtn);
    buttons->addWidget(BackBtn);
    buttons->addWidget(ForwardBtn);
    buttons->addStretch(1);
    buttons->addWidget(FindBox, 1);
    buttons->addWidget(FindBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(NoteLbl);
    layout->addWidget(Browser, 1);
    resize(720, 560);

    // There is no history before the first page; from then on the browser's signals switch the two
    // buttons.
    BackBtn->setEnabled(false);
    ForwardBtn->setEnabled(false);
    connect(ContentsBtn, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(BackBtn, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardBtn, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(Browser, &QTextBrowser::backwardAvailable, BackBtn, &QPushButton::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardBtn, &QPushButton::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, [this] { NoteLbl->setVisible(!NoteLbl->text().isEmpty()); });
    connect(FindBox, &QLineEdit::returnPressed, this, &HelpViewer::findNext);
    connect(FindBtn, &QPushButton::clicked, this, &HelpViewer::findNext);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        // Selecting the old text lets the next typing replace it.
        FindBox->setFocus(Qt::ShortcutFocusReason);
        FindBox->selectAll();
    });
}

void HelpViewer::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc closes the window; with a modifier it goes to the base class like other
    // keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool HelpViewer::findNext()
{
    const QString text = FindBox->text().trimmed();
    // An empty box returns false and leaves the note as it was.
    if (text.isEmpty()) {
        return false;
    }
    // Searches from the browser's cursor, which a previous hit leaves on the found text, so
    // repeated calls step through the page.
    bool found = Browser->find(text);
    if (!found) {
        // Nothing further down: start once more from the top. A page with a single hit finds it
        // again this way, and the note appears only when this second search fails too.
        QTextCursor top = Browser->textCursor();
        top.movePosition(QTextCursor::Start);
        Browser->setTextCursor(top);
        found = Browser->find(text);
    }
    NoteLbl->setText(found ? QString() : QStringLiteral("\"%1\" is not on this page.").arg(text));
    NoteLbl->setVisible(!found);
    return found;
}

void HelpViewer::open(const QString& page, const QString& anchor, const QString& note)
{
    NoteLbl->setText(note);
    NoteLbl->setVisible(!note.isEmpty());
    QUrl url = QUrl::fromLocalFile(folder_ + page);
    if (!anchor.isEmpty()) {
        // The anchor is set as a fragment because fromLocalFile would treat a # in the path as
        // part of the file name.
        url.setFragment(anchor);
    }
    Browser->setSource(url);
    if (!anchor.isEmpty()) {
        Browser->scrollToAnchor(anchor);
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);  // a minimised viewer comes back
    show();
    raise();
    activateWindow();
}

void HelpViewer::showContents() { open(kHelpContentsPage, QString(), QString()); }

// Tries the id itself, then its screen's topic, then the contents, with a note for the last two.
// Id 755 is not in the table, so it opens loads.html at h700 and says so; id 950 has no screen and
// opens the contents.
void HelpViewer::showContext(int contextId)
{
    if (const auto topic = helpTopicOf(contextId)) {
        open(topic->page, topic->anchor, QString());
        return;
    }
    const QString note =
        QStringLiteral("There is no help topic of its own for this item (context %1).").arg(contextId);
    const auto screen = screenTopicFor(contextId);
    const auto topic = screen ? helpTopicOf(*screen) : std::nullopt;
    if (topic) {
        open(topic->page, topic->anchor, note + QStringLiteral(" Shown: the topic of its screen."));
    } else {
        open(kHelpContentsPage, QString(), note + QStringLiteral(" Shown: the contents."));
    }
}

void HelpViewer::showTopic(const QString& page, const QString& anchor) { open(page, anchor, QString()); }

QString HelpViewer::whatsThisText(int contextId) const
{
    const auto topic = helpTopicOf(contextId);
    return topic ? anchorText(topic->page, topic->anchor) : QString();
}

QString HelpViewer::anchorText(const QString& page, const QString& anchor) const
{
    return paragraphAt(readPage(folder_ + page), anchor);
}

QString screenHelpPage(int screenNo)
{
    static const char* const kPages[] = {"variables.html", "geometry.html", "loads.html", "material.html",
                                         "options.html"};
    // The range check keeps the index within the five pages.
    return screenNo >= 0 && screenNo <= 4 ? QString::fromLatin1(kPages[screenNo]) : QString();
}

// Returns two or three anchors, and callers take the first that has text, so the order decides
// which explanation wins.
QStringList controlAnchors(int screenNo, const QString& array, int index)
{
    QStringList anchors{QStringLiteral("%1-%2").arg(array).arg(index)};
    // Only screens 1 to 3 are looked up by control code; others get the indexed and the bare array
    // name.
    if (screenNo < 1 || screenNo > 3) {
        return anchors << array;
    }
    // A label or unit has another array name than its text box, so the three are treated as one
    // when a text box code is compared.
    const bool box = array == ctl::kDimText || array == ctl::kDimLabel || array == ctl::kDimUnit;
    // Tries the codes upwards and keeps the first that addresses this control; if none does, the c
    // anchor is left out.
    for (int code = 0; code <= kLastControlCode; ++code) {
        const ControlAddress a = addressOfCode(screenNo, code);
        if (a.index != index || a.kind == ControlKind::Nothing || a.kind == ControlKind::GridColumn ||
            a.kind == ControlKind::DatabaseError) {
            continue;
        }
        if (a.kind == ControlKind::TextBox ? box : a.array == array) {
            anchors << QStringLiteral("c%1").arg(code);
            break;
        }
    }
    anchors << array;
    return anchors;
}

QList<HelpTopic> controlTopicsOf(const QWidget* widget)
{
    // Reads the dynamic properties ControlArray and ControlIndex. A widget without the first gets
    // no topics; a missing index counts as 0.
    const QVariant array = widget ? widget->property("ControlArray") : QVariant();
    if (!array.isValid()) {
        return {};
    }
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (const auto* screen = qobject_cast<const InputScreen*>(w)) {
            const QString page = screenHelpPage(screen->screenNo());
            if (page.isEmpty()) {
                return {};
            }
            QList<HelpTopic> topics;
            for (const QString& anchor :
                 controlAnchors(screen->screenNo(), array.toString(), widget->property("ControlIndex").toInt())) {
                topics.append({page, anchor});
            }
            // Last, so that an entry on the screen's own page is preferred.
            topics.append({QStringLiteral("grids.html"), array.toString()});
            return topics;
        }
    }
    return {};
}

namespace {

// A topic counts only if the help returns text for it. HelpService's default anchorText is empty,
// so a service that does not override it never yields an entry.
std::optional<HelpTopic> ownEntryOf(const HelpService& help, const QWidget* widget)
{
    for (const HelpTopic& topic : controlTopicsOf(widget)) {
        if (!help.anchorText(topic.page, topic.anchor).isEmpty()) {
            return topic;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<HelpTopic> controlEntryOf(const HelpService& help, const QWidget* widget)
{
    // Stops before the window itself, so a window's own entry is not used here, unlike in textFor.
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (auto topic = ownEntryOf(help, w)) {
            return topic;
        }
    }
    return std::nullopt;
}

QString WhatsThisHelp::textFor(const QWidget* widget) const
{
    // Each level is tried in full, first its own entry and then its id, before moving up, so a
    // control's id wins over an entry of its parent.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto topic = ownEntryOf(help_, w)) {
            return help_.anchorText(topic->page, topic->anchor);
        }
        int id = w->property("helpContextId").toInt();
        if (id == 0) {
            id = w->property("HelpContextID").toInt();
        }
        // An input screen without a usable id gets one from its number, in the order of kPages:
        // screen 2 gives 700. A number outside 0 to 4 keeps its id and the walk goes on.
        if (const auto* screen = qobject_cast<const InputScreen*>(w); screen && (id == 0 || id == 600)) {
            static constexpr int kScreenTopics[] = {402, 500, 700, 631, 300};
            const int n = screen->screenNo();
            id = n >= 0 && n <= 4 ? kScreenTopics[n] : id;
        }
        // The first usable id ends the walk, even when its topic has no text.
        if (id != 0 && id != 600) {
            return help_.whatsThisText(id);
        }
        // The window has been tried by now; stopping here keeps a dialog from answering with the
        // help of the window that owns it.
        if (w->isWindow()) {
            break;
        }
    }
    return QString();
}

bool WhatsThisHelp::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::QueryWhatsThis && type != QEvent::WhatsThis) {
        return QObject::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->whatsThis().isEmpty()) {
        return QObject::eventFilter(watched, event);  // a text of its own wins
    }
    const QString text = textFor(widget);
    if (text.isEmpty()) {
        return QObject::eventFilter(watched, event);
    }
    // Qt asks first whether the widget has help; accepting says yes, and the text is shown only on
    // the WhatsThis event.
    if (type == QEvent::QueryWhatsThis) {
        event->accept();
        return true;
    }
    // The cast relies on the type checks above: a WhatsThis event is a QHelpEvent.
    QWhatsThis::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
    return true;
}

}  // namespace corvane
