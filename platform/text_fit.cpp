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

}  // namespace platform
