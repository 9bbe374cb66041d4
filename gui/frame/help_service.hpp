#pragma once
// The program's help as the windows call it: the contents, or the topic of a help context id (the
// screen's HelpContextId, F1 on a control). Header only, so that every window folder can take one.
#include <QString>

namespace corvane {

class HelpService {
public:
    virtual ~HelpService() = default;
    // Opens the help at its contents page.
    virtual void showContents() = 0;
    // Opens the topic of a context id; an unknown id opens its screen's topic or the contents with a
    // note, never an error.
    virtual void showContext(int contextId) = 0;
    // The What's This text of a context id: the first paragraph of its topic (empty when none).
    virtual QString whatsThisText(int contextId) const = 0;
    // Opens a page of the help at an anchor (the contents where the help cannot show pages).
    virtual void showTopic(const QString& page, const QString& anchor)
    {
        (void)page;
        (void)anchor;
        showContents();
    }
    // The What's This text at an anchor of a help page: the paragraph that holds the anchor, or the
    // first one after it, and the facts paragraph that follows an input's entry (empty when the page or
    // the anchor does not exist).
    virtual QString anchorText(const QString& page, const QString& anchor) const
    {
        (void)page;
        (void)anchor;
        return {};
    }
};

}  // namespace corvane
