#pragma once
// Whether a control shows its whole caption in the font in use: a button no narrower than its size
// hint, a one-line label or a check box as wide as its text.
#include <QAbstractButton>
#include <QLabel>
#include <QString>

namespace corvane_test {

inline QString shownCaption(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

inline bool captionFits(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->width() >= button->sizeHint().width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap()) {
            return label->height() >= label->heightForWidth(label->width());
        }
        const QString text = shownCaption(label->text());
        return label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(text) &&
               label->contentsRect().height() >= label->fontMetrics().height();
    }
    return true;
}

}  // namespace corvane_test
