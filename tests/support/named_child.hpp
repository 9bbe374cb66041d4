#pragma once
// A window's control found by its object name, as a user's script would find it; null when the window
// has no such control of that type.
#include <QObject>
#include <QString>

namespace corvane_test {

template <class T>
T* named(const QObject& window, const QString& name)
{
    return window.findChild<T*>(name);
}

template <class T>
T* named(const QObject& window, QLatin1String name)
{
    return named<T>(window, QString(name));
}

}  // namespace corvane_test
