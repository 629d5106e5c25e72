#pragma once

#include <QApplication>
#include <QTest>

#include "ui/Application.h"

namespace quelvar {

// Runs the Qt Test object `Test` in an application made as the program makes
// its own (ui/Application.h), so that the widgets under test have the
// program's font (unkerned), icon, font substitutions and accessible
// interfaces.
template <class Test>
int RunWidgetTest(int argc, char** argv) {
  PrepareEnvironment();
  QApplication application(argc, argv);
  ConfigureApplication(application);
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace quelvar

// The main() of a test that makes widgets, in place of QTEST_MAIN.
#define QUELVAR_WIDGET_TEST_MAIN(Test) \
  int main(int argc, char** argv) { return quelvar::RunWidgetTest<Test>(argc, argv); }
