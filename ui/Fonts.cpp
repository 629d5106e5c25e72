/*
 * Sets family and pixel size on the marked widgets of a tree, keeping their other font attributes.
 */
#include "ui/Fonts.h"

#include <QFont>
#include <QWidget>

#include "ui/fonts/FontFamilies.h"

namespace quelvar {

void ApplyDesignFonts(QWidget* root) {
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  // findChildren leaves out the root itself.
  widgets.prepend(root);
  for (QWidget* widget : widgets) {
    const QVariant height = widget->property("pixelHeight");
    if (!height.isValid()) continue;
    QFont font = widget->font();
    // An empty family list falls back to family().
    font.setFamilies({DesktopFamily(font.families().value(0, font.family()))});
    font.setPixelSize(height.toInt());
    widget->setFont(font);
  }
}

}  // namespace quelvar
