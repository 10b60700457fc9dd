// Text measuring and text output of the Canvas.
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

#include "platform/canvas.h"
#include "platform/internal/canvas_qt.h"
#include "platform/internal/canvas_state.h"
#include "platform/internal/text_observer.h"

namespace platform {
namespace {

// Measures and draws text with font metrics taken for the painter's device. TextOut places one run
// at a reference point according to the state's alignment, while DrawText lays text out in a
// rectangle using flags translated by QtTextFlags. After painting, both report to the process-wide
// observer kept here and then to the canvas's own onText hook. With state_->query set, measuring
// still works and DrawText still returns a height, but nothing is painted or reported.
TextObserver& Observer() {
  static TextObserver observer;
  return observer;
}

// Where flags conflict, centre wins over right, vertical centre over bottom, and single line over
// word break. For example, kTextSingleLine | kTextVCentre gives AlignLeft, AlignVCenter,
// TextSingleLine and TextShowMnemonic.
int QtTextFlags(unsigned flags) {
  int qt = 0;
  if (flags & kTextCentre) {
    qt |= Qt::AlignHCenter;
  } else if (flags & kTextRight) {
    qt |= Qt::AlignRight;
  } else {
    qt |= Qt::AlignLeft;
  }
  // Vertical placement applies to single lines only; other text starts at the top.
  if ((flags & kTextSingleLine) && (flags & kTextVCentre)) {
    qt |= Qt::AlignVCenter;
  } else if ((flags & kTextSingleLine) && (flags & kTextBottom)) {
    qt |= Qt::AlignBottom;
  } else {
    qt |= Qt::AlignTop;
  }
  if (flags & kTextSingleLine) {
    qt |= Qt::TextSingleLine;
  } else if (flags & kTextWordBreak) {
    qt |= Qt::TextWordWrap;
  }
  if (!(flags & kTextNoPrefix)) qt |= Qt::TextShowMnemonic;
  if (flags & kTextNoClip) qt |= Qt::TextDontClip;
  return qt;
}

// "&&" shows one '&'; a single '&' marks the next letter and is not shown.
QString WithoutPrefixMarks(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skipping the mark and then adding whatever follows handles both cases: "A&B && C" becomes
    // "AB & C". A '&' at the very end has nothing to mark and is kept.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Lines broken only at line feeds (one line with kTextSingleLine), each as
// wide as its characters' advances, as TextExtent measures them.
QSize UnwrappedSize(const QFontMetrics& m, const QString& text, unsigned flags) {
  // The marks are not drawn as characters, so they must not add to the width.
  const QString shown = (flags & kTextNoPrefix) ? text : WithoutPrefixMarks(text);
  const QStringList lines = (flags & kTextSingleLine) ? QStringList{QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' '))}
                                                      : shown.split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, m.horizontalAdvance(line));
  // Empty text still splits into one empty line, so the height is at least one line.
  return QSize(width, static_cast<int>(lines.size()) * m.height());
}

}  // namespace

// An empty observer turns reporting off, since both ObserveText overloads test it before the call.
void SetTextObserver(TextObserver observer) { Observer() = std::move(observer); }

void ObserveText(const QPainter& painter, const QRect& box, std::string_view text, ColourRef colour) {
  // The box is mapped to device coordinates; for turned text this is the upright rectangle around
  // the turned box.
  if (Observer()) Observer()(painter.device(), painter.worldTransform().mapRect(box), text, colour);
}

void ObserveText(const QPaintDevice* device, const QRect& box, std::string_view text, ColourRef colour) {
  if (Observer()) Observer()(device, box, text, colour);
}

TextMetrics Canvas::Metrics() const {
  const QFontMetrics m(QtFontOf(state_->font), state_->painter->device());
  TextMetrics t;
  t.ascent = m.ascent();
  t.descent = m.descent();
  t.height = t.ascent + t.descent;
  // Some fonts report a negative leading, which is taken as 0.
  t.externalLeading = std::max(0, m.leading());
  const QFont& font = QtFontOf(state_->font);
  // pixelSize() is -1 for a font set in points, so the em is then worked out from the resolution:
  // 9 points at 96 dpi give 9 * 96 / 72 = 12 pixels.
  const int em = font.pixelSize() > 0 ? font.pixelSize()
                                      : static_cast<int>(font.pointSizeF() * state_->painter->device()->logicalDpiY() / 72.0);
  t.internalLeading = std::max(0, t.height - em);
  t.averageWidth = m.averageCharWidth();
  t.maxWidth = m.maxWidth();
  return t;
}

Size Canvas::TextExtent(std::string_view text) const {
  const QFontMetrics m(QtFontOf(state_->font), state_->painter->device());
  return Size{m.horizontalAdvance(QtString(text)), m.ascent() + m.descent()};
}

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (state_->query || text.empty()) return;
  State& s = *state_;
  ApplyText(s);
  const QString qtText = QtString(text);
  const QFontMetrics m(QtFontOf(s.font), s.painter->device());
  const int width = m.horizontalAdvance(qtText);
  int left = x;
  if (s.textAlign & kAlignCentre) {
    // With x = 100 and a width of 31, the integer division gives left = 85.
    left = x - width / 2;
  } else if (s.textAlign & kAlignRight) {
    left = x - width;
  }
  int top = y;
  // y may name the baseline, the bottom or, by default, the top of the text. With an ascent of 12
  // and a descent of 3, y = 100 gives a top of 88, 85 or 100.
  if (s.textAlign & kAlignBaseline) {
    top = y - m.ascent();
  } else if (s.textAlign & kAlignBottom) {
    top = y - m.ascent() - m.descent();
  }
  QPainter& p = *s.painter;
  p.save();
  // A font with an escapement turns the text around its reference point.
  const int escapement = FontEscapement(s.font.Record());
  if (escapement != 0) {
    // Moving the origin to (x, y) and back makes that point the pivot. The escapement is in tenths
    // of a degree and QPainter turns clockwise for positive angles, so 900 becomes -90 and the
    // text runs upwards.
    p.translate(x, y);
    p.rotate(-escapement / 10.0);
    p.translate(-x, -y);
  }
  const QRect box(left, top, width, m.ascent() + m.descent());
  if (s.backMode == BackMode::Opaque) p.fillRect(box, QtColour(s.backColour));
  p.drawText(QPoint(left, top + m.ascent()), qtText);
  // This must come before restore(), because the observer's box is mapped through the painter's
  // current transform.
  ObserveText(p, box, text, s.textColour);
  p.restore();
  // Unlike the observer, this hook gets the box before any rotation.
  if (s.onText) s.onText(Rect{left, top, left + width, top + m.ascent() + m.descent()}, text, 0);
}

int Canvas::DrawText(Rect& rect, std::string_view text, unsigned flags) {
  State& s = *state_;
  ApplyText(s);
  const QString qtText = QtString(text);
  const int qtFlags = QtTextFlags(flags);
  const QFontMetrics m(QtFontOf(s.font), s.painter->device());
  const QRect area = QtRect(rect);
  // Word-broken text is measured in the rectangle's width; other text on its own.
  const bool wrapped = (flags & kTextWordBreak) && !(flags & kTextSingleLine);
  // Only the size of the laid-out text is used, so the alignments that would merely shift it are
  // removed.
  const int layoutFlags = qtFlags & ~(Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignHCenter | Qt::AlignRight);
  // The height of 1 << 20 leaves room for the lines to wrap downwards, and the width is at least 1
  // even for an empty rectangle.
  const QSize bounds = wrapped ? m.boundingRect(QRect(0, 0, std::max(1, area.width()), 1 << 20), layoutFlags, qtText).size()
                               : UnwrappedSize(m, qtText, flags);
  const int height = text.empty() ? 0 : std::max(bounds.height(), m.ascent() + m.descent());
  // Only the right and bottom edges change: from left 10 and top 20, text 50 wide and 15 high
  // gives right 60 and bottom 35. This returns before the query test, so measuring works on any
  // canvas.
  if (flags & kTextCalcRect) {
    rect.right = rect.left + (text.empty() ? 0 : bounds.width());
    rect.bottom = rect.top + height;
    return height;
  }
  if (s.query || text.empty()) return height;
  QPainter& p = *s.painter;
  const QRect laidOut = p.boundingRect(area, qtFlags, qtText);
  // Unless clipping is off, the background and the reported box cover only the part of the text
  // inside the rectangle.
  const QRect drawn = (qtFlags & Qt::TextDontClip) ? laidOut : laidOut.intersected(area);
  if (s.backMode == BackMode::Opaque) p.fillRect(drawn, QtColour(s.backColour));
  p.drawText(area, qtFlags, qtText);
  ObserveText(p, drawn, text, s.textColour);
  // The hook gets the caller's whole rectangle, while the observer above gets the box of the text
  // drawn.
  if (s.onText) s.onText(rect, text, flags);
  return height;
}

}  // namespace platform
