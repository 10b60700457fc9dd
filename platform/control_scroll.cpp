// Scroll bar controls and progress bars. A scroll bar does not move itself:
// it tells its parent (HScroll or VScroll) and the parent sets the position,
// as the program's scrolling code expects.
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>

#include "platform/internal/control_internal.h"
#include "platform/control_styles.h"
#include "platform/controls.h"

namespace platform {
namespace {

// Turns Qt's slider actions into scroll messages for the parent and undoes the movement of arrow,
// page and end steps, so that the thumb moves when the program sets the position. A drag is the
// exception: the thumb follows the mouse and the parent hears each new place. The functions below
// set and read the bar through its handle, translating between the program's range and page and
// Qt's. The progress bar shares the handle lookup but sends nothing.
class ScrollControl : public QScrollBar {
 public:
  ScrollControl(QWidget* parent, std::uint32_t style)
      : QScrollBar((style & kScrollVertical) != 0 ? Qt::Vertical : Qt::Horizontal, parent) {
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { OnAction(action); });
    // Sent from within the base class's handling of the release, and so before the EndScroll of
    // mouseReleaseEvent.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { Tell(ScrollCode::ThumbPosition, sliderPosition()); });
  }

  // The page as the program sees it; Qt's maximum excludes the last page.
  int page = 0;
  // The end of the range as the program gave it, kept because it cannot be read back from Qt's
  // shortened maximum.
  int maximum = 100;

 private:
  void OnAction(int action) {
    // Qt emits actionTriggered when the slider position has moved but the value has not. Setting
    // the position back to the value therefore cancels the step: at 10, an arrow makes it 11, it
    // returns to 10, and LineDown is sent with 10.
    const int kept = value();
    const int wanted = sliderPosition();
    ScrollCode code;
    switch (action) {
      case SliderSingleStepAdd: code = ScrollCode::LineDown; break;
      case SliderSingleStepSub: code = ScrollCode::LineUp; break;
      case SliderPageStepAdd: code = ScrollCode::PageDown; break;
      case SliderPageStepSub: code = ScrollCode::PageUp; break;
      case SliderToMinimum: code = ScrollCode::Top; break;
      case SliderToMaximum: code = ScrollCode::Bottom; break;
      case SliderMove: code = ScrollCode::ThumbTrack; break;
      default: return;
    }
    if (code != ScrollCode::ThumbTrack) setSliderPosition(kept);
    Tell(code, code == ScrollCode::ThumbTrack ? wanted : kept);
  }

  // The end of a press, a hold or a drag: an arrow held down repeats its
  // step until the button is released.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QScrollBar::mouseReleaseEvent(event);
    Tell(ScrollCode::EndScroll, value());
  }

  void Tell(ScrollCode code, int position) {
    Message m;
    m.id = orientation() == Qt::Vertical ? Msg::VScroll : Msg::HScroll;
    m.scrollCode = code;
    m.scrollPosition = position;
    SendToParent(this, std::move(m));
  }
};

ScrollControl* ScrollOf(WindowHandle handle) { return ControlAs<ScrollControl>(handle); }

class ProgressControl : public QProgressBar {
 public:
  explicit ProgressControl(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setFormat(QStringLiteral("%p %"));
  }
};

}  // namespace

QWidget* MakeScrollWidget(QWidget* parent, std::uint32_t style) { return new ScrollControl(parent, style); }

void SetScrollControl(WindowHandle handle, int minimum, int maximum, int page, int position) {
  ScrollControl* bar = ScrollOf(handle);
  if (bar == nullptr) return;
  bar->page = std::max(page, 0);
  bar->maximum = std::max(maximum, minimum);
  QSignalBlocker block(bar);
  // The last position is the one where the final page is in view: 0 to 99 with a page of 10 gives
  // 99 - 9 = 90. A page of 0 or 1 takes nothing off, and one larger than the range leaves only the
  // minimum.
  bar->setRange(minimum, std::max(minimum, bar->maximum - std::max(bar->page - 1, 0)));
  bar->setPageStep(std::max(bar->page, 1));
  bar->setValue(position);
}

int SetScrollControlPosition(WindowHandle handle, int position) {
  ScrollControl* bar = ScrollOf(handle);
  if (bar == nullptr) return 0;
  QSignalBlocker block(bar);
  bar->setValue(position);
  // Qt limits the value to its range, so the result can differ from the position asked for.
  return bar->value();
}

int ScrollControlPosition(WindowHandle handle) {
  ScrollControl* bar = ScrollOf(handle);
  return bar != nullptr ? bar->value() : 0;
}

void ScrollControlRange(WindowHandle handle, int& minimum, int& maximum) {
  ScrollControl* bar = ScrollOf(handle);
  minimum = bar != nullptr ? bar->minimum() : 0;
  maximum = bar != nullptr ? bar->maximum : 0;
}

QWidget* MakeProgressWidget(QWidget* parent, std::uint32_t) { return new ProgressControl(parent); }

void SetProgressRange(WindowHandle handle, int minimum, int maximum) {
  if (auto* bar = ControlAs<ProgressControl>(handle)) bar->setRange(minimum, std::max(minimum, maximum));
}

void SetProgressPosition(WindowHandle handle, int position) {
  // QProgressBar ignores a value outside its range; clamping makes the bar go to the nearer end
  // instead.
  if (auto* bar = ControlAs<ProgressControl>(handle)) bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

int ProgressPosition(WindowHandle handle) {
  auto* bar = ControlAs<ProgressControl>(handle);
  return bar != nullptr ? bar->value() : 0;
}

void SetProgressText(WindowHandle handle, std::string_view text) {
  if (auto* bar = ControlAs<ProgressControl>(handle)) bar->setFormat(text.empty() ? QStringLiteral("%p %") : QtString(text));
}

std::string ProgressText(WindowHandle handle) {
  auto* bar = ControlAs<ProgressControl>(handle);
  return bar != nullptr ? bar->text().toStdString() : std::string{};
}

}  // namespace platform
