// A window's own scroll bars. As on the classic desktop, a bar reports what
// the user did and the procedure sets the new position; line, page, top and
// bottom actions do not move the bar by themselves.
#include <algorithm>
#include <QScrollBar>
#include <QWidget>

#include "platform/internal/window_frame.h"
#include "platform/window_bar_state.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

int Index(ScrollBarKind bar) { return bar == ScrollBarKind::Horizontal ? 0 : 1; }

// The highest position that still fills the page. With maximum 100 and page 10 it is 100 - 9 = 91;
// with a page of 0 or 1 it is 100.
int LastPosition(const ScrollBarState& s) { return std::max(s.minimum, s.maximum - std::max(s.page - 1, 0)); }

void SendScroll(WindowHandle window, ScrollBarKind bar, ScrollCode code, int position) {
  Message m;
  m.id = bar == ScrollBarKind::Horizontal ? Msg::HScroll : Msg::VScroll;
  m.scrollCode = code;
  m.scrollPosition = position;
  SendMsg(window, m);
}

// Qt emits actionTriggered after moving the slider position but before taking it over as the
// value, so the slot can still change the outcome.
void OnAction(WindowHandle window, ScrollBarKind bar, QScrollBar* widget, int action) {
  WindowRecord* record = RecordOf(window);
  if (record == nullptr) return;
  ScrollCode code;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineDown; break;
    case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageDown; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageUp; break;
    case QAbstractSlider::SliderToMinimum: code = ScrollCode::Top; break;
    case QAbstractSlider::SliderToMaximum: code = ScrollCode::Bottom; break;
    case QAbstractSlider::SliderMove: {
      // Stored before the message, so the procedure can read it through ScrollBarOf. The kept
      // position does not change while the thumb is dragged.
      record->bars[Index(bar)].trackPosition = widget->sliderPosition();
      SendScroll(window, bar, ScrollCode::ThumbTrack, widget->sliderPosition());
      return;
    }
    default: return;
  }
  // Undoes the step Qt has prepared. This comes before the message because the procedure may set a
  // new position or destroy the window.
  widget->setSliderPosition(record->bars[Index(bar)].position);
  SendScroll(window, bar, code, 0);
}

// The bar is a child of the widget and is deleted with it. It starts hidden and takes no focus, so
// clicking it leaves the keyboard where it was.
QScrollBar* MakeBar(QWidget* widget, WindowHandle window, ScrollBarKind bar) {
  auto* scroll = new QScrollBar(bar == ScrollBarKind::Horizontal ? Qt::Horizontal : Qt::Vertical, widget);
  scroll->setObjectName(bar == ScrollBarKind::Horizontal ? kFrameHBarName : kFrameVBarName);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->hide();
  QObject::connect(scroll, &QAbstractSlider::actionTriggered, widget,
                   [window, bar, scroll](int action) { OnAction(window, bar, scroll, action); });
  // The end of a drag sends two messages: the final position, then EndScroll.
  QObject::connect(scroll, &QAbstractSlider::sliderReleased, widget, [window, bar, scroll] {
    SendScroll(window, bar, ScrollCode::ThumbPosition, scroll->sliderPosition());
    SendScroll(window, bar, ScrollCode::EndScroll, 0);
  });
  return scroll;
}

void ShowState(QScrollBar* scroll, const ScrollBarState& s) {
  if (scroll == nullptr) return;
  const QSignalBlocker block(scroll);
  // The range goes first, because setValue limits the position to the range in force.
  scroll->setRange(s.minimum, LastPosition(s));
  scroll->setPageStep(std::max(1, s.page));
  scroll->setValue(s.position);
}

}  // namespace

// Returns the position actually kept, or 0 for an unknown window. The state is stored even if the
// bar has not been made yet; ShowWindowScrollBar applies it later.
int SetScrollBar(WindowHandle window, ScrollBarKind bar, const ScrollBarState& state, bool) {
  WindowRecord* record = RecordOf(window);
  if (record == nullptr) return 0;
  ScrollBarState& kept = record->bars[Index(bar)];
  kept = state;
  if (kept.maximum < kept.minimum) kept.maximum = kept.minimum;
  // The order matters, as each limit uses the one before. With minimum 0, maximum 9, page 20 and
  // position 5, the page becomes 10, the last position 0 and so the position 0.
  kept.page = std::clamp(kept.page, 0, kept.maximum - kept.minimum + 1);
  kept.position = std::clamp(kept.position, kept.minimum, LastPosition(kept));
  kept.trackPosition = kept.position;
  ShowState(FrameScrollBar(WidgetOf(window), bar), kept);
  return kept.position;
}

// Goes through SetScrollBar, so the same limits apply: with range 0 to 100 and page 10, asking for
// 95 gives 91.
int SetScrollBarPosition(WindowHandle window, ScrollBarKind bar, int position, bool redraw) {
  ScrollBarState state = ScrollBarOf(window, bar);
  state.position = position;
  return SetScrollBar(window, bar, state, redraw);
}

ScrollBarState ScrollBarOf(WindowHandle window, ScrollBarKind bar) {
  const WindowRecord* record = RecordOf(window);
  return record == nullptr ? ScrollBarState{} : record->bars[Index(bar)];
}

// The bar is made the first time it is shown; hiding one that was never made does nothing.
void ShowWindowScrollBar(WindowHandle window, ScrollBarKind bar, bool shown) {
  QWidget* widget = WidgetOf(window);
  WindowRecord* record = RecordOf(window);
  if (widget == nullptr || record == nullptr) return;
  QScrollBar* scroll = FrameScrollBar(widget, bar);
  if (scroll == nullptr) {
    if (!shown) return;
    scroll = MakeBar(widget, window, bar);
  }
  ShowState(scroll, record->bars[Index(bar)]);
  scroll->setVisible(shown);
  // The frame is laid out first, because ResizeSurface measures the client area that the bar has
  // just changed.
  LayoutFrame(widget);
  ResizeSurface(widget);
  ReportSizeAndMove(widget);
}

void EnableWindowScrollBar(WindowHandle window, ScrollBarKind bar, bool enabled) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  if (QScrollBar* scroll = FrameScrollBar(widget, bar); scroll != nullptr) scroll->setEnabled(enabled);
}

// False if there is no bar, and also while a parent widget is disabled, since Qt disables children
// along with it.
bool WindowScrollBarEnabled(WindowHandle window, ScrollBarKind bar) {
  QWidget* widget = WidgetOf(window);
  QScrollBar* scroll = widget == nullptr ? nullptr : FrameScrollBar(widget, bar);
  return scroll != nullptr && scroll->isEnabled();
}

}  // namespace platform
