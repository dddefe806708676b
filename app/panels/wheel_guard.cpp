#include "app/panels/wheel_guard.h"

#include <QEvent>
#include <QWidget>

namespace tl {
namespace {

class WheelGuard final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    const auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control->hasFocus()) return false;
    // Ignored and not delivered: the application passes it to the parent.
    event->ignore();
    return true;
  }
};

}  // namespace

void TakeWheelOnlyWithFocus(QWidget* control) {
  if (!control) return;
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(new WheelGuard(control));
}

}  // namespace tl
