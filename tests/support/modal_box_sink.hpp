#pragma once
// Every message in a real modal box, as the program shows it: the box takes the focus from the widget
// that spoke, and its default button is clicked from a timer once the box has the focus.
#include "model/message_sink.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QTimer>

namespace corvane_test {

class ModalBoxSink : public corvane::MessageSink {
public:
    using MessageSink::show;
    corvane::MessageAnswer show(const corvane::Message& message) override
    {
        messages.append(message);
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(message.title);
        box.setText(message.text);
        box.setStandardButtons(QMessageBox::Ok);
        QTimer poll;
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, &box, [&] {
            if (!box.isActiveWindow() && ++ticks < 200) {
                return;
            }
            everyBoxHadFocus = everyBoxHadFocus && box.isActiveWindow();
            poll.stop();
            box.button(QMessageBox::Ok)->click();
        });
        poll.start(5);
        box.exec();
        return corvane::defaultAnswer(message.buttons);
    }

    QList<corvane::Message> messages;
    bool everyBoxHadFocus = true;
};

}  // namespace corvane_test
