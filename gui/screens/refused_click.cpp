#include "screens/refused_click.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace corvane {
namespace {

// Eats the first mouse press it sees; gone at the next turn of the event loop in any case.
class PressDropper : public QObject {
public:
    PressDropper() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            QCoreApplication::instance()->removeEventFilter(this);
            deleteLater();
            return true;
        }
        return false;
    }
};

}  // namespace

void dropPressInFlight() { new PressDropper; }

void dropClickThatLeftRefusedBox(const QWidget* box, const QWidget* taker, Qt::FocusReason reason)
{
    if (reason == Qt::MouseFocusReason && taker && taker != box && box->window()->focusWidget() == box) {
        dropPressInFlight();
    }
}

}  // namespace corvane
