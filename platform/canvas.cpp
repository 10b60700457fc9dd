// Canvas construction, selections, colours, clipping and mapping.
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include "platform/internal/canvas_qt.h"
#include "platform/internal/canvas_state.h"

namespace platform {
namespace {

// A local static, so the hooks exist from the first use on. They start empty, which is why
// WindowCanvas tests each one before calling it.
WindowSurfaceHooks& SurfaceHooks() {
  static WindowSurfaceHooks hooks;
  return hooks;
}

Qt::PenStyle QtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Null: return Qt::NoPen;
    // The four dashed styles land here; the line only gets its dashes once ApplyPen adds the
    // DashPattern numbers.
    default: return Qt::CustomDashLine;
  }
}

// Dash patterns of the classic styled pens, in pixels: dash, gap, ...
QList<qreal> DashPattern(PenStyle style) {
  // Qt counts dash lengths in pen widths. ApplyPen gives styled pens a cosmetic width of 0, drawn
  // one pixel wide, so these numbers come out as pixels.
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

QPainter::CompositionMode QtRasterMode(RasterMode mode) {
  return mode == RasterMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                 : QPainter::CompositionMode_SourceOver;
}

// The painter's transform for a mapping, composed with the transform the
// painter had when it was wrapped.
QTransform TransformOf(const Mapping& m, const QTransform& base) {
  // Converting to qreal first keeps fractional scales, and a window extent of 0 falls back on
  // scale 1 instead of dividing by zero. Example: window extent 100, viewport extent 200, window
  // origin 10, viewport origin 5 give scale 2 and offset 5 - 20 = -15, so logical 30 lands on 45.
  const qreal sx = m.windowExtent.width != 0 ? qreal(m.viewportExtent.width) / m.windowExtent.width : 1.0;
  const qreal sy = m.windowExtent.height != 0 ? qreal(m.viewportExtent.height) / m.windowExtent.height : 1.0;
  const QTransform own(sx, 0, 0, sy, m.viewportOrigin.x - m.windowOrigin.x * sx,
                       m.viewportOrigin.y - m.windowOrigin.y * sy);
  // Qt applies the left factor first: logical units go through the mapping, then through the
  // painter's earlier transform.
  return own * base;
}

// The painter is only borrowed. The save() here is paired with the restore() in ~Canvas, and the
// base transform is read before a SetMapping can change it.
std::unique_ptr<Canvas::State> StateOnPainter(QPainter& painter) {
  auto state = std::make_unique<Canvas::State>();
  painter.save();
  state->painter = &painter;
  state->baseTransform = std::make_unique<QTransform>(painter.worldTransform());
  painter.setRenderHint(QPainter::Antialiasing, false);
  return state;
}

// A canvas with its own painter over its own device.
Canvas OwnedCanvas(QPaintDevice& device, std::unique_ptr<QImage> scratch, bool query) {
  auto painter = std::make_unique<QPainter>(&device);
  auto state = StateOnPainter(*painter);
  // The state already points at this painter; moving the unique_ptr changes the owner, not the
  // address, so that pointer stays valid.
  state->ownedPainter = std::move(painter);
  state->ownedImage = std::move(scratch);
  state->query = query;
  return Canvas(std::move(state));
}

}  // namespace

// Passes a width and height because QRect counts its own right and bottom edges as inside, one
// less than left plus width.
QRect QtRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QString QtString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Defined here, where the Qt classes held by unique_ptr in the state are complete types.
Canvas::State::State() = default;
Canvas::State::~State() = default;

Canvas::Canvas(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The order matters: the saved painter settings go back first, then an owned painter ends and lets
// go of its device, and only then does onEnd report the finished surface. A moved-from canvas has
// no state and does nothing.
Canvas::~Canvas() {
  if (!state_) return;
  state_->painter->restore();
  if (state_->ownedPainter) state_->ownedPainter->end();
  if (state_->onEnd) state_->onEnd();
}

Canvas::Canvas(Canvas&&) noexcept = default;

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  if (this != &other) {
    // The old state moves into a local canvas so that its destructor does the full ending
    // (restore, end, onEnd) when the block closes. A plain pointer assignment would free the state
    // without those steps.
    Canvas old(std::move(*this));
    state_ = std::move(other.state_);
  }
  return *this;
}

Canvas CanvasOnPainter(QPainter& painter) { return Canvas(StateOnPainter(painter)); }

Canvas CanvasOnBitmap(Bitmap& bitmap) {
  QImage& image = QtImageOf(bitmap);
  // A QPainter cannot start on a null image, so a null bitmap gets a canvas that draws nothing.
  if (image.isNull()) return QueryCanvas();
  return OwnedCanvas(image, nullptr, false);
}

void SetBitmapResolution(Bitmap& bitmap, Size dpi) {
  constexpr double kInchesPerMetre = 1 / 0.0254;
  QImage& image = QtImageOf(bitmap);
  if (image.isNull() || dpi.width <= 0 || dpi.height <= 0) return;
  // QImage stores dots per metre: 96 dpi becomes 96 / 0.0254 = 3779.5, rounded to 3780. A null
  // bitmap or a size that is not positive leaves everything as it was.
  image.setDotsPerMeterX(qRound(dpi.width * kInchesPerMetre));
  image.setDotsPerMeterY(qRound(dpi.height * kInchesPerMetre));
}

Canvas QueryCanvas() {
  auto scratch = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
  // Taken before the call below, because arguments are evaluated in no fixed order and scratch
  // could already be moved from when it is dereferenced.
  QImage& device = *scratch;
  return OwnedCanvas(device, std::move(scratch), true);
}

void SetWindowSurfaceHooks(WindowSurfaceHooks hooks) { SurfaceHooks() = std::move(hooks); }

// Tries the painter of a running Paint first, then the window's surface image, and falls back on a
// query canvas, so callers get a usable canvas in each case.
Canvas WindowCanvas(WindowHandle window) {
  const WindowSurfaceHooks& hooks = SurfaceHooks();
  if (QPainter* painting = hooks.paintingPainterOf ? hooks.paintingPainterOf(window) : nullptr) {
    // Inside the window's Paint: its painter, without the update area's clip
    // (the clip comes back when the canvas ends).
    Canvas canvas = CanvasOnPainter(*painting);
    // Must follow CanvasOnPainter, whose save() has kept the clip; switched off earlier, it would
    // not come back.
    painting->setClipping(false);
    return canvas;
  }
  QImage* surface = hooks.surfaceOf ? hooks.surfaceOf(window) : nullptr;
  if (surface == nullptr || surface->isNull()) return QueryCanvas();
  Canvas canvas = OwnedCanvas(*surface, nullptr, false);
  const Rect whole{0, 0, surface->width(), surface->height()};
  // Runs from ~Canvas after the painter has ended. It captures values only and looks the hook up
  // at that moment, so hooks replaced meanwhile are respected. What was drawn is not tracked, so
  // the whole surface is reported.
  canvas.state().onEnd = [window, whole] {
    if (SurfaceHooks().changed) SurfaceHooks().changed(window, whole);
  };
  return canvas;
}

bool Canvas::IsQuery() const { return state_->query; }

Size Canvas::Dpi() const {
  const QPaintDevice* device = state_->painter->device();
  return Size{device->logicalDpiX(), device->logicalDpiY()};
}

// Selecting only stores the value. The painter learns of it when ApplyPen, ApplyBrush or ApplyText
// runs, so selections may come in any order before that.
Pen Canvas::SelectPen(const Pen& pen) { return std::exchange(state_->pen, pen); }
Brush Canvas::SelectBrush(const Brush& brush) { return std::exchange(state_->brush, brush); }
Font Canvas::SelectFont(const Font& font) { return std::exchange(state_->font, font); }
Pen Canvas::CurrentPen() const { return state_->pen; }
Brush Canvas::CurrentBrush() const { return state_->brush; }
Font Canvas::CurrentFont() const { return state_->font; }

ColourRef Canvas::SetTextColour(ColourRef c) { return std::exchange(state_->textColour, c & 0xFFFFFF); }
ColourRef Canvas::SetBackColour(ColourRef c) { return std::exchange(state_->backColour, c & 0xFFFFFF); }
BackMode Canvas::SetBackMode(BackMode mode) { return std::exchange(state_->backMode, mode); }
unsigned Canvas::SetTextAlign(unsigned align) { return std::exchange(state_->textAlign, align); }
RasterMode Canvas::SetRasterMode(RasterMode mode) { return std::exchange(state_->rasterMode, mode); }
ColourRef Canvas::TextColour() const { return state_->textColour; }
ColourRef Canvas::BackColour() const { return state_->backColour; }

// Carries the stored pen, background and raster mode over to the painter. It has to run again
// after ApplyText, which puts the text colour into the same painter pen.
void ApplyPen(Canvas::State& s) {
  QPainter& p = *s.painter;
  QPen pen(QtColour(s.pen.colour));
  pen.setStyle(QtPenStyle(s.pen.style));
  // Width 0 is one device pixel at any scale; wider pens scale with the
  // mapping. Styled pens are one pixel wide, as the classic styled pens.
  const bool styled = s.pen.style != PenStyle::Solid && s.pen.style != PenStyle::Null;
  if (s.pen.width <= 0 || styled) {
    pen.setWidth(0);
    pen.setCosmetic(true);
  } else {
    pen.setWidth(s.pen.width);
  }
  if (styled) pen.setDashPattern(DashPattern(s.pen.style));
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  p.setPen(pen);
  p.setBackground(QtColour(s.backColour));
  p.setBackgroundMode(s.backMode == BackMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
  p.setCompositionMode(QtRasterMode(s.rasterMode));
}

static QBrush QtBrush(const Brush& brush) {
  // Indexed by the value of Hatch, so the order must match that enum, and a new hatching needs an
  // entry here.
  static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  switch (brush.style) {
    case BrushStyle::Null: return QBrush(Qt::NoBrush);
    case BrushStyle::Hatch: return QBrush(QtColour(brush.colour), kHatches[static_cast<int>(brush.hatch)]);
    case BrushStyle::Solid: break;
  }
  return QBrush(QtColour(brush.colour));
}

// Takes the brush as an argument, so one that is not selected can be used too. Background colour
// and mode are left as the painter has them.
void ApplyBrush(Canvas::State& s, const Brush& brush) {
  QPainter& p = *s.painter;
  p.setBrush(QtBrush(brush));
  p.setCompositionMode(QtRasterMode(s.rasterMode));
}

void ApplyText(Canvas::State& s) {
  QPainter& p = *s.painter;
  p.setFont(QtFontOf(s.font));
  // Qt draws text with the pen, so this replaces the pen ApplyPen had set.
  p.setPen(QtColour(s.textColour));
  // The text calls fill their own background in opaque mode.
  p.setBackgroundMode(Qt::TransparentMode);
  // Text is drawn over what is there even while the raster mode is Xor.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::SetClipRect(const Rect& rect) {
  state_->clipped = true;
  state_->clip = rect;
  // The painter reads the rectangle through the mapping in force now, so set the mapping before
  // the clip.
  state_->painter->setClipRect(QtRect(rect));
}

void Canvas::ResetClip() {
  state_->clipped = false;
  state_->painter->setClipping(false);
}

Rect Canvas::ClipBox() const {
  if (state_->clipped) return state_->clip;
  const QPaintDevice* device = state_->painter->device();
  const Point a = ToLogical({0, 0});
  const Point b = ToLogical({device->width(), device->height()});
  // A negative extent mirrors an axis, so the corners are sorted. With a vertical scale of -1 and
  // a device 100 high, the corners map to 0 and -100, giving top -100 and bottom 0.
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Mapping Canvas::SetMapping(const Mapping& mapping) {
  Mapping old = std::exchange(state_->mapping, mapping);
  // Built anew from the base transform each time, so a mapping replaces the one before instead of
  // adding to it.
  state_->painter->setWorldTransform(TransformOf(mapping, *state_->baseTransform));
  return old;
}

Mapping Canvas::CurrentMapping() const { return state_->mapping; }

Point Canvas::ToDevice(Point logical) const {
  // The base transform is left out: the result is relative to the coordinates the painter had when
  // it was wrapped.
  const QPointF d = TransformOf(state_->mapping, QTransform()).map(QPointF(logical.x, logical.y));
  return Point{qRound(d.x()), qRound(d.y())};
}

Point Canvas::ToLogical(Point device) const {
  bool invertible = false;
  const QTransform inverse = TransformOf(state_->mapping, QTransform()).inverted(&invertible);
  // A viewport extent of 0 gives scale 0, which has no inverse; the point then comes back
  // unchanged.
  if (!invertible) return device;
  const QPointF l = inverse.map(QPointF(device.x, device.y));
  return Point{qRound(l.x()), qRound(l.y())};
}

}  // namespace platform
