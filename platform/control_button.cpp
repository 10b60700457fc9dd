// Buttons: push and default buttons (also owner-drawn), check boxes, radio
// buttons and group boxes.
#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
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

// A button of the multi-line style: its usual look without the caption, then
// the caption wrapped on word boundaries (and at its own line breaks) inside
// the label area. The caption itself is left as it is.
void PaintWrappedCaption(QAbstractButton* button, QStyleOptionButton option, QStyle::ControlElement look,
                         QStyle::SubElement labelArea, Qt::Alignment alignment, QPalette::ColorRole textRole) {
  QStylePainter painter(button);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(look, option);
  const QRect area = button->style()->subElementRect(labelArea, &option, button);
  painter.drawItemText(area, static_cast<int>(alignment) | Qt::TextWordWrap | Qt::TextShowMnemonic, option.palette,
                       button->isEnabled(), caption, textRole);
}

class PushControl : public FocusNotifying<QPushButton> {
 public:
  PushControl(const QString& text, QWidget* parent, bool ownerDraw, bool multiLine, bool notifyFocus)
      : FocusNotifying<QPushButton>(text, parent, notifyFocus), ownerDraw_(ownerDraw), multiLine_(multiLine) {
    connect(this, &QPushButton::clicked, this, [this] { NotifyParent(this, notify::kClicked); });
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!ownerDraw_ && !multiLine_) return QPushButton::paintEvent(event);
    if (!ownerDraw_) {
      QStyleOptionButton option;
      initStyleOption(&option);
      return PaintWrappedCaption(this, option, QStyle::CE_PushButton, QStyle::SE_PushButtonContents, Qt::AlignCenter,
                                 QPalette::ButtonText);
    }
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
  bool multiLine_;
};

// Check boxes and radio buttons. The automatic kinds change their own state;
// the others only tell the parent, which sets the state itself.
template <typename Base>
class CheckControl : public FocusNotifying<Base> {
 public:
  CheckControl(const QString& text, QWidget* parent, bool automatic, bool multiLine, bool notifyFocus)
      : FocusNotifying<Base>(text, parent, notifyFocus), automatic_(automatic), multiLine_(multiLine) {
    this->setAutoExclusive(false);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!multiLine_) return Base::paintEvent(event);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    constexpr bool isBox = std::is_same_v<Base, QCheckBox>;
    PaintWrappedCaption(this, option, isBox ? QStyle::CE_CheckBox : QStyle::CE_RadioButton,
                        isBox ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                        Qt::AlignLeft | Qt::AlignVCenter, QPalette::WindowText);
  }

  // The arrows go round the radio buttons of a group in their order, the
  // last one leading back to the first, and choose the one they reach as a
  // click would.
  void keyPressEvent(QKeyEvent* event) override {
    if constexpr (std::is_same_v<Base, QRadioButton>) {
      if (QAbstractButton* next = NextOfGroup(event->key())) {
        next->setFocus(Qt::TabFocusReason);
        next->click();
        return;
      }
    }
    FocusNotifying<Base>::keyPressEvent(event);
  }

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
  // The enabled, shown button of the group that an arrow key reaches.
  QAbstractButton* NextOfGroup(int key) const {
    const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
    if (step == 0 || this->group() == nullptr) return nullptr;
    const QList<QAbstractButton*> buttons = this->group()->buttons();
    const qsizetype count = buttons.size();
    const qsizetype at = buttons.indexOf(const_cast<CheckControl*>(this));
    for (qsizetype i = 1; at >= 0 && i < count; ++i) {
      QAbstractButton* b = buttons[((at + step * i) % count + count) % count];
      if (b->isEnabled() && b->isVisible()) return b;
    }
    return nullptr;
  }

  bool automatic_;
  bool multiLine_;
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
  const bool multiLine = (style & kButtonMultiLine) != 0;
  QAbstractButton* button = nullptr;
  switch (type) {
    case kButtonCheckBox:
    case kButtonAutoCheckBox:
    case kButton3State:
    case kButtonAuto3State: {
      auto* box = new CheckBoxControl(text, parent, type == kButtonAutoCheckBox || type == kButtonAuto3State,
                                       multiLine, notifyFocus);
      box->setTristate(type == kButton3State || type == kButtonAuto3State);
      button = box;
      break;
    }
    case kButtonRadio:
    case kButtonAutoRadio:
      button = new RadioControl(text, parent, type == kButtonAutoRadio, multiLine, notifyFocus);
      break;
    case kButtonGroupBox: {
      // A frame around other controls: it never takes their clicks.
      auto* group = new QGroupBox(text, parent);
      group->setFocusPolicy(Qt::NoFocus);
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      return group;
    }
    default: {
      auto* push = new PushControl(text, parent, type == kButtonOwnerDraw, multiLine, notifyFocus);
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
