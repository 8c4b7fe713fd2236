#pragma once

// View tests reach widgets by their object names, as assistive technology and the end-to-end tests
// do, so the views need no accessors that exist only for tests.

#include <QMenu>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace marlume::test {

// The descendant of `root` named `name`. A missing widget ends the run with its name, which says
// more than the crash a null pointer would give.
template <typename T>
T* child(const QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named \"%s\" under %s", T::staticMetaObject.className(), name,
               qPrintable(root->objectName()));
    return found;
}

template <typename T, typename Root>
T* child(const std::unique_ptr<Root>& root, const char* name) {
    return child<T>(root.get(), name);
}

// The pop-up menu `root` shows now, if any.
inline QMenu* shownMenu(const QObject* root) {
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

} // namespace marlume::test
