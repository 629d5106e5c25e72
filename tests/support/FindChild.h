#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace quelvar {

// The child of `window` (at any depth) of type T named `name`; never null.
//
// When there is none, the current test fails with a message that names what
// is missing, and the caller gets a new, unnamed T owned by `window` in its
// place, so that the test function runs on (its checks of the stand-in may
// fail too) and the next test runs as usual, instead of the whole test
// program ending. A test that would wait on the missing object (an event
// loop that it should end) returns first when QTest::currentTestFailed().
template <class T>
T* FindChild(QWidget* window, const QString& name) {
  if (T* child = window->findChild<T*>(name)) return child;
  const QString windowName =
      window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : window->objectName();
  const QString message = QStringLiteral("%1 has no %2 named \"%3\"")
                              .arg(windowName, QString::fromLatin1(T::staticMetaObject.className()), name);
  QTest::qFail(qPrintable(message), __FILE__, __LINE__);
  return new T(window);
}

}  // namespace quelvar
