#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ClickableLabel.h"
#include "ImageView.h"
#include "ShapeCircle.h"

namespace {

class LinkAccessible : public QAccessibleWidget {
 public:
  explicit LinkAccessible(ClickableLabel* label) : QAccessibleWidget(label, QAccessible::Link) {
    addControllingSignal(QStringLiteral("clicked()"));
  }

  QString text(QAccessible::Text t) const override {
    const auto* label = static_cast<const ClickableLabel*>(widget());
    if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
    if (t == QAccessible::Value) return label->text();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    if (action == pressAction()) emit static_cast<ClickableLabel*>(widget())->clicked();
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("ImageView") || className == QLatin1String("ShapeCircle"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("ClickableLabel"))
    return new LinkAccessible(static_cast<ClickableLabel*>(widget));
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(Factory); }
