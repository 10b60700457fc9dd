// The parts of a window around its client area: a drawn caption bar and the
// menu bar at the top, the window's own scroll bars at the right and bottom,
// a one-pixel border.
#include <algorithm>
#include <QMenuBar>
#include <QScrollBar>
#include <QWidget>

#include "platform/internal/window_frame.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {
namespace {

// A top-level window has a border just when it has a drawn caption; a child needs a record, a
// parent and the border style.
int BorderOf(QWidget* widget) {
  if (widget->isWindow()) return FrameCaption(widget) != nullptr ? 1 : 0;
  const WindowRecord* record = RecordOf(HandleOf(widget));
  if (record == nullptr || !widget->parentWidget()) return 0;
  return (record->style & kStyleBorder) != 0 ? 1 : 0;
}

// The size hint is used because LayoutFrame sizes the parts by the same hint, so offsets are right
// before any layout has run. isHidden is true only for parts hidden explicitly, so parts count
// even while their window is not yet shown.
int VisibleExtent(QWidget* part, bool height) {
  if (part == nullptr || part->isHidden()) return 0;
  return height ? part->sizeHint().height() : part->sizeHint().width();
}

}  // namespace

// Only direct children are searched, or the menu bar of a child window could be taken for this
// one's.
QMenuBar* FrameMenuBar(QWidget* widget) {
  return widget->findChild<QMenuBar*>(kFrameMenuBarName, Qt::FindDirectChildrenOnly);
}

QScrollBar* FrameScrollBar(QWidget* widget, ScrollBarKind bar) {
  const char* name = bar == ScrollBarKind::Horizontal ? kFrameHBarName : kFrameVBarName;
  return widget->findChild<QScrollBar*>(name, Qt::FindDirectChildrenOnly);
}

Point ClientOffsetOf(QWidget* widget) {
  if (widget == nullptr) return {};
  const int border = BorderOf(widget);
  // With a border of 1, a caption of 24 and a menu bar of 20, the client starts at (1, 45).
  return {border, border + VisibleExtent(FrameCaption(widget), true) + VisibleExtent(FrameMenuBar(widget), true)};
}

Size ClientSizeOf(QWidget* widget) {
  if (widget == nullptr) return {};
  const Point offset = ClientOffsetOf(widget);
  const int border = BorderOf(widget);
  const int w = widget->width() - offset.x - border -
                VisibleExtent(FrameScrollBar(widget, ScrollBarKind::Vertical), false);
  const int h = widget->height() - offset.y - border -
                VisibleExtent(FrameScrollBar(widget, ScrollBarKind::Horizontal), true);
  // A window smaller than its frame parts gets an empty client, not a negative one.
  return {std::max(0, w), std::max(0, h)};
}

void LayoutFrame(QWidget* widget) {
  const Point offset = ClientOffsetOf(widget);
  const Size client = ClientSizeOf(widget);
  QWidget* caption = FrameCaption(widget);
  const int captionBottom = caption != nullptr ? 1 + caption->sizeHint().height() : 0;
  if (caption != nullptr) caption->setGeometry(1, 1, widget->width() - 2, caption->sizeHint().height());
  if (QMenuBar* bar = FrameMenuBar(widget); bar != nullptr && !bar->isHidden()) {
    bar->setGeometry(0, captionBottom, widget->width(), bar->sizeHint().height());
  }
  QScrollBar* v = FrameScrollBar(widget, ScrollBarKind::Vertical);
  QScrollBar* h = FrameScrollBar(widget, ScrollBarKind::Horizontal);
  if (v != nullptr && !v->isHidden()) {
    // The bars are as long as the client's sides, so the corner where they meet belongs to
    // neither.
    v->setGeometry(offset.x + client.width, offset.y, v->sizeHint().width(), client.height);
  }
  if (h != nullptr && !h->isHidden()) {
    h->setGeometry(offset.x, offset.y + client.height, client.width, h->sizeHint().height());
  }
}

}  // namespace platform
