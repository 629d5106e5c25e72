#pragma once

// Checks of a seeded run of random user actions whose failure tells how to
// replay the run.

#include <QByteArray>
#include <QString>
#include <QTest>

namespace quelvar {

// The message of a check that failed after action number `action` of the
// run with `seed`, `lastAction` being that action and `what` what was wrong.
// An owning value: the text lives as long as the caller keeps it, through
// the failure report that prints it.
inline QByteArray ReplayMessage(quint32 seed, int action, const QString& lastAction,
                                const QString& what) {
  return QStringLiteral("seed %1, action %2 (%3): %4 -- replay with QUELVAR_SEED=%1")
      .arg(seed)
      .arg(action)
      .arg(lastAction, what)
      .toLocal8Bit();
}

}  // namespace quelvar

// QVERIFY2 for checks made thousands of times: `message`, an expression that
// gives a QByteArray, is evaluated only when `condition` fails (QVERIFY2
// evaluates its message every time) and kept until the failure is reported.
#define QUELVAR_VERIFY_OR_TELL(condition, message)                                         \
  do {                                                                                     \
    if (!static_cast<bool>(condition)) {                                                   \
      const QByteArray failureMessage = (message);                                         \
      if (!QTest::qVerify(false, #condition, failureMessage.constData(), __FILE__, __LINE__)) \
        return;                                                                            \
    }                                                                                      \
  } while (false)
