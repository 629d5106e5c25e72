/*
 * Supplies the accessibility interfaces for three of the program's widget classes. Once the
 * factory is installed, Qt calls it with a class name and an object, and a null result leaves the
 * choice to Qt's other factories.
 */
#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/widgets/ClickableLabel.h"
#include "ui/widgets/ImageView.h"
#include "ui/widgets/ShapeCircle.h"

namespace quelvar {

namespace {

class LinkAccessible : public QAccessibleWidget {
 public:
  explicit LinkAccessible(ClickableLabel* label) : QAccessibleWidget(label, QAccessible::Link) {
    addControllingSignal(QStringLiteral("clicked()"));
  }

  QString text(QAccessible::Text t) const override {
    const auto* label = static_cast<const ClickableLabel*>(widget());
    // A name set on the widget wins; the label's text fills in only when that is empty.
    if (t == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
    if (t == QAccessible::Value) return label->text();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override { return {pressAction()}; }

  void doAction(const QString& action) override {
    // Emitting the signal directly runs the slots a left click would run, with no mouse event
    // needed.
    if (action == pressAction()) emit static_cast<ClickableLabel*>(widget())->clicked();
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // The casts below are unchecked, so objects that are not widgets must stop here.
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("quelvar::ImageView") || className == QLatin1String("quelvar::ShapeCircle"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (className == QLatin1String("quelvar::ClickableLabel"))
    return new LinkAccessible(static_cast<ClickableLabel*>(widget));
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(Factory); }

}  // namespace quelvar
