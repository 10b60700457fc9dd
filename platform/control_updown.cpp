// Up-down spin controls: two arrows beside a buddy edit, a range and a
// position, steps that grow while an arrow is held.
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "platform/internal/control_internal.h"
#include "platform/control_styles.h"
#include "platform/controls.h"

namespace platform {
namespace {

// Holds a position within a range and keeps it in step with an optional buddy. The range may be
// inverted, so the limits are ordered before each comparison. Only Step notifies the parent;
// SetRange and SetPosition change the value without a message.
class UpDownControl : public QWidget {
 public:
  UpDownControl(QWidget* parent, std::uint32_t style) : QWidget(parent), style_(style) {
    // Together with the same setting on the arrows, this leaves the focus in the buddy when an
    // arrow is clicked.
    setFocusPolicy(Qt::NoFocus);
    const bool horizontal = (style & kUpDownHorizontal) != 0;
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = Arrow(horizontal ? Qt::RightArrow : Qt::UpArrow, true);
    down_ = Arrow(horizontal ? Qt::LeftArrow : Qt::DownArrow, false);
    // Up is on top in a vertical control, and on the right in a horizontal one.
    layout->addWidget(horizontal ? down_ : up_);
    layout->addWidget(horizontal ? up_ : down_);
  }

  void SetBuddy(QWidget* buddy) {
    // The old buddy is released first, or its arrow key presses would still reach this filter.
    if (buddy_ != nullptr) buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy == nullptr) return;
    if ((style_ & kUpDownArrowKeys) != 0) buddy->installEventFilter(this);
    if ((style_ & (kUpDownAlignRight | kUpDownAlignLeft)) != 0) {
      // The arrows take the buddy's height and the edge of it they are aligned to.
      const QRect b = buddy->geometry();
      const int w = width();
      const bool right = (style_ & kUpDownAlignRight) != 0;
      // QRect::right() is the last pixel inside, hence the + 1. For a buddy at x 10 and 100 wide
      // with arrows 16 wide, right() is 109, the arrows start at 94 and the buddy shrinks to 84,
      // ending at 93.
      setGeometry(right ? b.right() + 1 - w : b.left(), b.top(), w, b.height());
      buddy->setGeometry(right ? b.left() : b.left() + w, b.top(), b.width() - w, b.height());
    }
    ShowInBuddy();
  }
  QWidget* Buddy() const { return buddy_; }

  void SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // Clamps the present position again: 80 becomes 50 when the range turns into 0 to 50.
    SetPosition(position_);
  }

  void SetPosition(int position) {
    // std::clamp needs low <= high, which an inverted range such as 100 to 0 would break.
    const int low = std::min(minimum_, maximum_);
    const int high = std::max(minimum_, maximum_);
    position_ = std::clamp(position, low, high);
    ShowInBuddy();
  }

  // Not const, because a valid typed number is stored as the new position. Text that is no number
  // or lies outside the range is ignored, and the last position stands.
  int Position() {
    // With the buddy showing the number, what the user typed there counts.
    auto* edit = qobject_cast<QLineEdit*>(buddy_.data());
    if (edit != nullptr && (style_ & kUpDownSetBuddyInt) != 0) {
      bool ok = false;
      const int typed = edit->text().trimmed().toInt(&ok);
      if (ok && typed >= std::min(minimum_, maximum_) && typed <= std::max(minimum_, maximum_)) position_ = typed;
    }
    return position_;
  }

  void Step(bool up, int heldMs) {
    int step = 1;
    for (const UpDownAcceleration& a : accelerations) {
      // The last threshold reached wins, so the list must be in ascending order. With the default
      // list, 2500 ms gives a step of 5 and 6000 ms a step of 20.
      if (heldMs >= a.afterSeconds * 1000) step = a.step;
    }
    // "Up" goes towards the maximum, also when the range is inverted.
    const int direction = (maximum_ >= minimum_) == up ? 1 : -1;
    const int low = std::min(minimum_, maximum_);
    const int high = std::max(minimum_, maximum_);
    // Position() runs first and may take over typed text, so the step starts from what the user
    // sees.
    int next = Position() + direction * step;
    // Wrapping lands on the other end and drops the excess: in 0 to 100, 98 + 5 gives 0 with wrap
    // and 100 without.
    if (next > high) next = (style_ & kUpDownWrap) != 0 ? low : high;
    if (next < low) next = (style_ & kUpDownWrap) != 0 ? high : low;
    // At an end without wrap nothing moves, so the parent gets no message.
    if (next == position_) return;
    position_ = next;
    // Must come before the message: a parent that asks for the position in its handler makes
    // Position() read the buddy, and the old number there would overwrite the new one.
    ShowInBuddy();
    Message m;
    m.id = (style_ & kUpDownHorizontal) != 0 ? Msg::HScroll : Msg::VScroll;
    m.scrollCode = ScrollCode::ThumbPosition;
    m.scrollPosition = position_;
    SendToParent(this, std::move(m));
  }

  // Pairs of seconds and step, sorted by seconds as Step requires.
  std::vector<UpDownAcceleration> accelerations{{0, 1}, {2, 5}, {5, 20}};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Counts as held for 0 ms, so a key that repeats keeps to the step for that time.
        Step(key == Qt::Key_Up, 0);
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  QToolButton* Arrow(Qt::ArrowType type, bool up) {
    auto* button = new QToolButton(this);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(80);
    button->setFocusPolicy(Qt::NoFocus);
    // Ignores the buttons' own size hints, so the layout can fit both arrows into a control as low
    // as a one-line edit.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    connect(button, &QToolButton::pressed, this, [this] { held_.start(); });
    connect(button, &QToolButton::clicked, this, [this, up] { Step(up, static_cast<int>(held_.elapsed())); });
    return button;
  }

  void ShowInBuddy() {
    if (buddy_ == nullptr || (style_ & kUpDownSetBuddyInt) == 0) return;
    const QString text = QString::number(position_);
    if (auto* edit = qobject_cast<QLineEdit*>(buddy_.data())) {
      // Setting the same text again would still reset the edit's cursor and undo history.
      if (edit->text() != text) edit->setText(text);
    } else {
      buddy_->setWindowTitle(text);
    }
  }

  std::uint32_t style_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  // Turns null by itself if the buddy is destroyed before this control.
  QPointer<QWidget> buddy_;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  QElapsedTimer held_;
};

UpDownControl* UpDownOf(WindowHandle handle) { return ControlAs<UpDownControl>(handle); }

}  // namespace

QWidget* MakeUpDownWidget(QWidget* parent, std::uint32_t style) { return new UpDownControl(parent, style); }

void SetUpDownBuddy(WindowHandle upDown, WindowHandle buddy) {
  if (UpDownControl* control = UpDownOf(upDown)) control->SetBuddy(WidgetOf(buddy));
}

WindowHandle UpDownBuddy(WindowHandle upDown) {
  UpDownControl* control = UpDownOf(upDown);
  return control != nullptr ? HandleOf(control->Buddy()) : kNoWindow;
}

void SetUpDownRange(WindowHandle upDown, int minimum, int maximum) {
  if (UpDownControl* control = UpDownOf(upDown)) control->SetRange(minimum, maximum);
}

void SetUpDownPosition(WindowHandle upDown, int position) {
  if (UpDownControl* control = UpDownOf(upDown)) control->SetPosition(position);
}

int UpDownPosition(WindowHandle upDown) {
  UpDownControl* control = UpDownOf(upDown);
  // 0 for a handle of another kind, which can also be a real position.
  return control != nullptr ? control->Position() : 0;
}

void SetUpDownAccelerations(WindowHandle upDown, std::vector<UpDownAcceleration> steps) {
  UpDownControl* control = UpDownOf(upDown);
  // An empty list leaves the present steps in force.
  if (control == nullptr || steps.empty()) return;
  // Step takes the last entry whose time has been reached, so callers may pass the entries in any
  // order.
  std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.afterSeconds < b.afterSeconds; });
  control->accelerations = std::move(steps);
}

void StepUpDown(WindowHandle upDown, bool up, int heldMs) {
  // Takes the same path as an arrow click, so the parent is told if the position changes.
  if (UpDownControl* control = UpDownOf(upDown)) control->Step(up, heldMs);
}

}  // namespace platform
