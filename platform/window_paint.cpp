// Painting. Each of our windows keeps its pixels in a surface: the procedure
// paints its update area into the surface on Paint, drawing outside Paint
// (WindowCanvas) goes to the same surface, and Qt's paint events only show it.
#include <algorithm>
#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/internal/canvas_qt.h"
#include "platform/internal/pump_filter.h"
#include "platform/internal/qt_rects.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"

namespace platform {

struct WindowSurface {
  QImage image;
  QRegion update;                       // client coordinates
  bool erase = false;
  bool painting = false;                // a Paint message is being handled
  std::unique_ptr<QPainter> painter;    // open from BeginPaint to the end of Paint
};

namespace {

WindowSurface* SurfaceOf(WindowHandle window) {
  WindowRecord* record = RecordOf(window);
  return record != nullptr ? record->surface.get() : nullptr;
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

void ScheduleShow(QWidget* widget, const QRect& client) {
  const Point offset = ClientOffsetOf(widget);
  widget->update(client.translated(offset.x, offset.y));
}

// The widget that paints a control's client area: the viewport of a
// scrolled view (a list box's rows, a multi-line edit's text), which Qt does
// not repaint when only the view is updated; the control itself otherwise.
QWidget* PaintingWidget(QWidget* widget) {
  auto* view = qobject_cast<QAbstractScrollArea*>(widget);
  return view != nullptr ? view->viewport() : widget;
}

void AddUpdate(WindowHandle window, const QRect& client, bool erase) {
  WindowSurface* surface = SurfaceOf(window);
  if (surface == nullptr) {  // a control, which repaints itself
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) return;
    if (client.isNull()) {
      widget->update();
      PaintingWidget(widget)->update();
    } else {
      PaintingWidget(widget)->update(client);
    }
    return;
  }
  const QRect area = client.intersected(surface->image.rect());
  if (area.isEmpty()) return;
  surface->update += area;
  surface->erase = surface->erase || erase;
  ScheduleShow(WidgetOf(window), area);
}

}  // namespace

std::shared_ptr<WindowSurface> NewSurface() { return std::make_shared<WindowSurface>(); }

void ResizeSurface(QWidget* widget) {
  const WindowHandle window = KnownHandleOf(widget);
  WindowSurface* surface = SurfaceOf(window);
  if (surface == nullptr || surface->painting) return;
  const Size size = ClientSizeOf(widget);
  if (surface->image.width() == size.width && surface->image.height() == size.height) return;
  QImage image(std::max(1, size.width), std::max(1, size.height), QImage::Format_RGB32);
  image.fill(Qt::white);
  if (!surface->image.isNull()) {
    QPainter copy(&image);
    copy.drawImage(0, 0, surface->image);
  }
  surface->image = std::move(image);
  // Every class redraws its whole client area when the size changes.
  surface->update = QRegion(0, 0, size.width, size.height);
  surface->erase = true;
  widget->update();
}

void ShowSurface(QWidget* widget, const Rect& widgetArea) {
  const WindowHandle window = KnownHandleOf(widget);
  WindowSurface* surface = SurfaceOf(window);
  if (surface == nullptr) return;
  if (!surface->update.isEmpty()) DispatchPaintNow(widget);
  if (WidgetOf(window) != widget) return;  // destroyed while painting
  const Point offset = ClientOffsetOf(widget);
  QPainter painter(widget);
  painter.setClipRect(ToQRect(widgetArea));
  painter.fillRect(widget->rect(), widget->palette().window());
  painter.drawImage(offset.x, offset.y, surface->image);
  if (offset.x > 0) {  // the one-pixel border of a bordered child
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, widget->width() - 1, widget->height() - 1);
  }
  const CaretState& caret = Layer().caret;
  if (caret.window == window && caret.hideCount == 0 && caret.blinkOn) {
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(caret.position.x + offset.x, caret.position.y + offset.y, caret.size.width,
                     caret.size.height, Qt::white);
  }
}

void DispatchPaintNow(QWidget* widget) {
  const WindowHandle window = KnownHandleOf(widget);
  std::shared_ptr<WindowSurface> keep = RecordOf(window) ? RecordOf(window)->surface : nullptr;
  WindowSurface* surface = keep.get();
  if (surface == nullptr || surface->painting || surface->update.isEmpty()) return;
  surface->painting = true;
  Message paint;
  paint.id = Msg::Paint;
  SendMsg(window, paint);
  // The area counts as painted even when the procedure forgot EndPaint:
  // an area left invalid would ask for paints without end.
  surface->painter.reset();
  surface->update = QRegion();
  surface->erase = false;
  surface->painting = false;
  if (WidgetOf(window) != widget) return;
  widget->update();
  NotePaintedDuringPump(window);
}

Canvas BeginPaint(WindowHandle window, PaintInfo& info) {
  info = PaintInfo{};
  WindowSurface* surface = SurfaceOf(window);
  if (surface == nullptr || !surface->painting) return QueryCanvas();
  const QRegion area = surface->update;
  info.area = FromQRect(area.boundingRect());
  if (!surface->painter) {
    surface->painter = std::make_unique<QPainter>(&surface->image);
    surface->painter->setClipRegion(area);
  }
  if (surface->erase) {
    surface->erase = false;
    Canvas eraseCanvas = CanvasOnPainter(*surface->painter);
    Message erase;
    erase.id = Msg::EraseBackground;
    erase.canvas = &eraseCanvas;
    info.erased = SendMsg(window, erase) != 0;
  }
  return CanvasOnPainter(*surface->painter);
}

void EndPaint(WindowHandle window, const PaintInfo&) {
  if (WindowSurface* surface = SurfaceOf(window)) surface->update = QRegion();
}

void InvalidateWindow(WindowHandle window, bool erase) {
  if (WindowSurface* surface = SurfaceOf(window)) {
    AddUpdate(window, surface->image.rect(), erase);
  } else {
    AddUpdate(window, QRect(), erase);
  }
}

void InvalidateArea(WindowHandle window, const Rect& client, bool erase) {
  AddUpdate(window, ToQRect(client), erase);
}

void ValidateWindow(WindowHandle window) {
  if (WindowSurface* surface = SurfaceOf(window)) surface->update = QRegion();
}

bool HasUpdateArea(WindowHandle window) {
  WindowSurface* surface = SurfaceOf(window);
  return surface != nullptr && !surface->update.isEmpty();
}

Rect UpdateArea(WindowHandle window) {
  WindowSurface* surface = SurfaceOf(window);
  if (surface == nullptr || surface->update.isEmpty()) return {};
  return FromQRect(surface->update.boundingRect());
}

void RepaintNow(WindowHandle window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  DispatchPaintNow(widget);
  if (WidgetOf(window) != widget || !widget->isVisible()) return;
  widget->repaint();
  if (PaintingWidget(widget) != widget) PaintingWidget(widget)->repaint();
}

const QImage* SurfaceImageOf(WindowHandle window) {
  WindowSurface* surface = SurfaceOf(window);
  return surface != nullptr ? &surface->image : nullptr;
}

void StartSurfaceHooks() {
  WindowSurfaceHooks hooks;
  hooks.surfaceOf = [](WindowHandle window) -> QImage* {
    WindowSurface* surface = SurfaceOf(window);
    return surface != nullptr ? &surface->image : nullptr;
  };
  hooks.changed = [](WindowHandle window, const Rect& changed) {
    if (QWidget* widget = WidgetOf(window)) ScheduleShow(widget, ToQRect(changed));
  };
  hooks.paintingPainterOf = [](WindowHandle window) -> QPainter* {
    WindowSurface* surface = SurfaceOf(window);
    return surface != nullptr && surface->painting ? surface->painter.get() : nullptr;
  };
  SetWindowSurfaceHooks(std::move(hooks));
}

}  // namespace platform
