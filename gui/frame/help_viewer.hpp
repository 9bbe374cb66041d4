#pragma once
// The program's help: HTML pages in the help folder beside the program, shown in one viewer window with
// contents, back and forward. A context id (the screen's HelpContextId, a control's What's This id)
// opens its topic through one table of id -> page#anchor.
#include "frame/help_service.hpp"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace corvane {

// The topic of a context id: its page and its anchor within the page.
struct HelpTopic {
    QString page;
    QString anchor;
};

// The topic of a context id from the table; nothing for an id the table does not hold.
std::optional<HelpTopic> helpTopicOf(int contextId);
// The ids of the table, in table order.
QList<int> helpContextIds();
// The topic that stands in for an unknown id: its screen's topic by the id's range, else none.
std::optional<int> screenTopicFor(int contextId);

// The help page of an input screen by its screen number (0 variables, 1 geometry, 2 loads, 3 material,
// 4 options); empty for any other number.
QString screenHelpPage(int screenNo);
// The anchors on its screen's page that may explain one control of an input screen, most specific first:
// "<array>-<index>" (tables, the Options and Variables screens), then "c<code>" for the ControlsInfo code
// that addresses the control on the Geometry, Loads and Material screens (a box's label and unit share
// its code), then "<array>" for a control array explained as a whole.
QStringList controlAnchors(int screenNo, const QString& array, int index);
// The topics that may explain a widget registered on an input screen, most specific first: its anchors on
// its screen's page, then the grid commands' page for the commands every table has; empty for a widget
// outside the input screens.
QList<HelpTopic> controlTopicsOf(const QWidget* widget);
// The entry of the help that explains a control of an input screen (or the nearest of its parents that has
// one): the first of its topics whose anchor the pages hold; none for a control without an entry.
std::optional<HelpTopic> controlEntryOf(const HelpService& help, const QWidget* widget);

inline const QString kHelpContentsPage = QStringLiteral("index.html");

class HelpViewer : public QWidget, public HelpService {
    Q_OBJECT
public:
    // `helpFolder` holds the pages (the program folder's "help/").
    explicit HelpViewer(QString helpFolder, QWidget* parent = nullptr);

    // HelpService
    void showContents() override;
    void showContext(int contextId) override;
    void showTopic(const QString& page, const QString& anchor) override;
    QString whatsThisText(int contextId) const override;
    QString anchorText(const QString& page, const QString& anchor) const override;

    // Finds the next place of the find box's text on the page shown, going on from the top after the
    // last one; false (with a note) when the page does not hold it.
    bool findNext();

protected:
    // Esc closes the help window, as it closes the program's other windows.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* Browser;
    QPushButton* ContentsBtn;
    QPushButton* BackBtn;
    QPushButton* ForwardBtn;
    QLineEdit* FindBox;
    QPushButton* FindBtn;
    QLabel* NoteLbl;
    void open(const QString& page, const QString& anchor, const QString& note);

    QString folder_;
};

// What's This help for every window: a control of an input screen answers with the entry of its own
// anchor on its screen's page (its meaning, then its unit in both systems, the options that use it and
// its checks); otherwise a control (or the nearest of its parents) that carries a help
// context id ("helpContextId", or the screens' "HelpContextID", 0 and 600 meaning none) answers with the
// first paragraph of that topic.
class WhatsThisHelp : public QObject {
    Q_OBJECT
public:
    explicit WhatsThisHelp(const HelpService& help, QObject* parent = nullptr) : QObject(parent), help_(help) {}
    // The text for a widget: from its own id or its nearest parent's with an id (empty when none).
    QString textFor(const QWidget* widget) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const HelpService& help_;
};

}  // namespace corvane
