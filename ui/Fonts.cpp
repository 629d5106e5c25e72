#include "Fonts.h"

#include <QFont>
#include <QWidget>

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Arial")});
  QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")});
  QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("MS Shell Dlg 2"),
                             {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
}

void ApplyPixelFontHeights(QWidget* root) {
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    const QVariant height = widget->property("pixelHeight");
    if (!height.isValid()) continue;
    QFont font = widget->font();
    font.setPixelSize(height.toInt());
    widget->setFont(font);
  }
}
