/*
 * Measures text against the canvas's selected font: narrows the font until a text fits, and finds
 * the ink that falls outside a text's nominal cell.
 */
#include "platform/text_fit.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "platform/internal/canvas_qt.h"
#include "platform/internal/canvas_state.h"

namespace platform {

Font SelectFontToFit(Canvas& canvas, std::string_view text, int maxWidth) {
  const Font font = canvas.CurrentFont();
  const int width = canvas.TextExtent(text).width;
  if (maxWidth <= 0 || width <= maxWidth) return font;
  // The first guess assumes width shrinks in proportion: 200 wide into 150 starts at 75 percent.
  // Real widths may not, so it steps down until the measured text fits; if none does, the 1
  // percent font stays selected.
  for (int percent = 100 * maxWidth / width; percent >= 1; --percent) {
    canvas.SelectFont(NarrowedFont(font, percent));
    if (canvas.TextExtent(text).width <= maxWidth) break;
  }
  return font;
}

int InkAboveAscent(Canvas& canvas) {
  const Canvas::State& s = canvas.state();
  const QFontMetrics m(QtFontOf(s.font), s.painter->device());
  return std::max(0, -m.boundingRect(QStringLiteral(u"ÁÂÉÊÍÎÓÔÚÛÑÀÈÌÒÙÄËÏÖÜ")).top() - m.ascent());
}

Rect TextInkRow(Canvas& canvas, int x, int y, std::string_view text) {
  const Canvas::State& s = canvas.state();
  const QFontMetrics m(QtFontOf(s.font), s.painter->device());
  const QString qtText = QtString(text);
  const QRect ink = m.boundingRect(qtText).translated(x, y + m.ascent());
  const int left = std::min(x, ink.left());
  // QRect::right() is the last column inside, Rect::right the first outside, hence + 1.
  const int right = std::max(x + m.horizontalAdvance(qtText), ink.right() + 1);
  return {left, y, right, y + m.ascent() + m.descent()};
}

}  // namespace platform
