#pragma once
// Finding a control or a menu command by its object name, as every widget test does.
#include <gtest/gtest.h>

#include <QAction>
#include <QObject>
#include <QString>
#include <QWidget>

namespace murel::test {

// The descendant of root named `name` with type W; a test failure (and null) when there
// is none.
template <class W = QWidget>
W *Find(const QObject &root, const QString &name) {
  W *found = root.findChild<W *>(name);
  EXPECT_NE(found, nullptr) << "nothing named " << name.toStdString();
  return found;
}

template <class W = QWidget>
W *Find(const QObject &root, const char *name) {
  return Find<W>(root, QString::fromLatin1(name));
}

// Triggers the menu command named `name` below root; false (and a test failure) when
// there is none.
inline bool Trigger(const QObject &root, const char *name) {
  QAction *action = Find<QAction>(root, name);
  if (!action) return false;
  action->trigger();
  return true;
}

}  // namespace murel::test
