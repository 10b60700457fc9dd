// Buttons: push and default buttons (also owner-drawn), check boxes, radio
// buttons and group boxes.
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <type_traits>

#include "platform/internal/control_internal.h"
#include "platform/control_styles.h"
#include "platform/controls.h"

namespace platform {
namespace {

// A button with the notify style tells its parent when it takes the focus.
template <typename Base>
class FocusNotifying : public Base {
 public:
  FocusNotifying(const QString& text, QWidget* parent, bool notifyFocus) : Base(text, parent), notifyFocus_(notifyFocus) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    if (notifyFocus_) NotifyParent(this, notify::kButtonSetFocus);
  }

 private:
  bool notifyFocus_;
};

class PushControl : public FocusNotifying<QPushButton> {
 public:
  PushControl(const QString& text, QWidget* parent, bool ownerDraw, bool notifyFocus)
      : FocusNotifying<QPushButton>(text, parent, notifyFocus), ownerDraw_(ownerDraw) {
    connect(this, &QPushButton::clicked, this, [this] { NotifyParent(this, notify::kClicked); });
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!ownerDraw_) return QPushButton::paintEvent(event);
    QPainter painter(this);
    DrawItemInfo info;
    info.kind = OwnerDrawKind::Button;
    info.item = 0;
    info.action = itemaction::kDrawEntire;
    info.state = (isDown() ? itemstate::kSelected : 0u) | (hasFocus() ? itemstate::kFocus : 0u) |
                 (isEnabled() ? 0u : itemstate::kDisabled);
    info.rect = OurRect(rect());
    DrawOwnerItem(this, painter, info);
  }

 private:
  bool ownerDraw_;
};

// Check boxes and radio buttons. The automatic kinds change their own state;
// the others only tell the parent, which sets the state itself.
template <typename Base>
class CheckControl : public FocusNotifying<Base> {
 public:
  CheckControl(const QString& text, QWidget* parent, bool automatic, bool notifyFocus)
      : FocusNotifying<Base>(text, parent, notifyFocus), automatic_(automatic) {
    this->setAutoExclusive(false);
  }

 protected:
  // Automatic radio buttons always sit in an exclusive group (the dialog makes
  // one per run of them), which keeps a checked one from being clicked off.
  void nextCheckState() override {
    if (!automatic_) return;
    // A three-state box goes unchecked, checked, indeterminate and round again.
    if constexpr (std::is_same_v<Base, QCheckBox>) {
      if (this->isTristate()) {
        const Qt::CheckState s = this->checkState();
        this->setCheckState(s == Qt::Unchecked ? Qt::Checked : s == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
        return;
      }
    }
    FocusNotifying<Base>::nextCheckState();
  }

 private:
  bool automatic_;
};

using CheckBoxControl = CheckControl<QCheckBox>;
using RadioControl = CheckControl<QRadioButton>;

QAbstractButton* CheckableOf(WindowHandle button) {
  auto* b = ControlAs<QAbstractButton>(button);
  return b != nullptr && b->isCheckable() ? b : nullptr;
}

}  // namespace

QWidget* MakeButtonWidget(QWidget* parent, const QString& text, std::uint32_t style) {
  const std::uint32_t type = style & kButtonTypeMask;
  const bool notifyFocus = (style & kButtonNotify) != 0;
  QAbstractButton* button = nullptr;
  switch (type) {
    case kButtonCheckBox:
    case kButtonAutoCheckBox:
    case kButton3State:
    case kButtonAuto3State: {
      auto* box = new CheckBoxControl(text, parent, type == kButtonAutoCheckBox || type == kButtonAuto3State, notifyFocus);
      box->setTristate(type == kButton3State || type == kButtonAuto3State);
      button = box;
      break;
    }
    case kButtonRadio:
    case kButtonAutoRadio:
      button = new RadioControl(text, parent, type == kButtonAutoRadio, notifyFocus);
      break;
    case kButtonGroupBox: {
      // A frame around other controls: it never takes their clicks.
      auto* group = new QGroupBox(text, parent);
      group->setFocusPolicy(Qt::NoFocus);
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      return group;
    }
    default: {
      auto* push = new PushControl(text, parent, type == kButtonOwnerDraw, notifyFocus);
      push->setAutoDefault(false);
      push->setDefault(type == kButtonDefPush);
      if ((style & kButtonFlat) != 0) push->setFlat(true);
      return push;
    }
  }
  QObject::connect(button, &QAbstractButton::clicked, button, [button] { NotifyParent(button, notify::kClicked); });
  return button;
}

void SetButtonCheck(WindowHandle button, CheckState state) {
  QAbstractButton* b = CheckableOf(button);
  if (b == nullptr) return;
  if (auto* box = qobject_cast<QCheckBox*>(b)) {
    if (state == CheckState::Indeterminate && !box->isTristate()) return;  // no third state to show
    box->setCheckState(state == CheckState::Checked         ? Qt::Checked
                       : state == CheckState::Indeterminate ? Qt::PartiallyChecked
                                                            : Qt::Unchecked);
  } else {
    b->setChecked(state == CheckState::Checked);
  }
}

CheckState ButtonCheck(WindowHandle button) {
  QAbstractButton* b = CheckableOf(button);
  if (b == nullptr) return CheckState::Unchecked;
  if (auto* box = qobject_cast<QCheckBox*>(b); box != nullptr && box->checkState() == Qt::PartiallyChecked) {
    return CheckState::Indeterminate;
  }
  return b->isChecked() ? CheckState::Checked : CheckState::Unchecked;
}

void SetButtonDefault(WindowHandle button, bool isDefault) {
  if (auto* push = ControlAs<QPushButton>(button)) push->setDefault(isDefault);
}

void ClickButton(WindowHandle button) {
  auto* b = ControlAs<QAbstractButton>(button);
  if (b != nullptr && b->isEnabled()) b->click();
}

}  // namespace platform
