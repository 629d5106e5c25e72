#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace quelvar {

// A table of tests/data, which the browser page's tests read too. The test
// target defines QUELVAR_TEST_DATA as that folder's path. A table that
// cannot be read ends the test program: every test of the file needs it.
inline QJsonObject ReadTable(const char* file) {
  QFile data(QStringLiteral(QUELVAR_TEST_DATA "/%1").arg(QLatin1String(file)));
  if (!data.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(data.fileName()));
  QJsonParseError error;
  const QJsonDocument table = QJsonDocument::fromJson(data.readAll(), &error);
  if (!table.isObject()) qFatal("%s: %s", qPrintable(data.fileName()), qPrintable(error.errorString()));
  return table.object();
}

}  // namespace quelvar
