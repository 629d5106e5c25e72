#include "ui/fonts/FontFamilies.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace quelvar {
namespace {

const QHash<QString, QStringList>& StandIns() {
  // The order of a list is the order of preference.
  static const QHash<QString, QStringList> table = {
      {QStringLiteral("MS Sans Serif"),
       {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Arial")}},
      {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
      {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
      {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
      {QStringLiteral("MS Shell Dlg 2"), {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")}},
  };
  return table;
}

}  // namespace

void InstallFontSubstitutions() {
  for (auto it = StandIns().cbegin(); it != StandIns().cend(); ++it)
    QFont::insertSubstitutions(it.key(), it.value());
}

// The list is read at the first call and kept, so families added later are not seen. With
// Liberation Sans but neither Microsoft family, "MS Sans Serif" gives "Liberation Sans".
QString DesktopFamily(const QString& designed) {
  // The font database lists every family it has each time it is asked.
  static const QStringList families = QFontDatabase::families();
  const auto has = [](const QString& family) { return families.contains(family, Qt::CaseInsensitive); };
  if (has(designed)) return designed;
  // A family without an entry yields an empty list and falls through to its own name.
  for (const QString& standIn : StandIns().value(designed))
    if (has(standIn)) return standIn;
  return designed;
}

}  // namespace quelvar
