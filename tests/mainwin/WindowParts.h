#pragma once
// A control or menu item of a window, reached by its object name as a user's tool would: the one child
// of window with that name and type. A name that finds none, or more than one, ends the test program at
// once with the name, so that a check never looks at another control than the one it names.

#include <QObject>
#include <QString>
#include <QtGlobal>

template <class T> T* Part(const QObject& window, const char* name) {
    const auto found = window.findChildren<T*>(QString::fromLatin1(name));
    if (found.size() != 1)
        qFatal("%s: %d children named %s", qPrintable(window.objectName()), int(found.size()), name);
    return found.constFirst();
}
