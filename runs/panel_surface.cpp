#include "runs/panel_surface.h"

#include <algorithm>
#include <string>

#include "platform/canvas.h"
#include "platform/text_fit.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/system_colours.h"

namespace runs {
namespace {

// Draws the text opaque with its top left at (x, y), the columns its glyphs
// ink beside its cell cleared first: a counter drawn again and again leaves
// no dot of antialiased edges after its digits.
void OpaqueTextOut(platform::Canvas& canvas, int x, int y, std::string_view text) {
  canvas.FillRect(platform::TextInkRow(canvas, x, y, text), platform::SolidBrush(canvas.BackColour()));
  canvas.TextOut(x, y, text);
}

// Draws label and value one after the other at (x, y) in the canvas's
// font, narrowed as little as needed for both to be at most maxWidth wide;
// returns the width drawn.
int ItemTextOut(platform::Canvas& canvas, int x, int y, std::string_view label, std::string_view value, int maxWidth) {
  const platform::Font font = platform::SelectFontToFit(canvas, std::string(label) + std::string(value), maxWidth);
  OpaqueTextOut(canvas, x, y, label);
  const int labelWidth = canvas.TextExtent(label).width;
  if (!value.empty()) OpaqueTextOut(canvas, x + labelWidth, y, value);
  const int drawn = labelWidth + canvas.TextExtent(value).width;
  canvas.SelectFont(font);
  return drawn;
}

// The rows above a text cell that the font's accented capitals ink: a box
// cleared for a line clears them too, or the accents of its earlier text stay.
int InkAbove(platform::Canvas& canvas, const platform::Font& font) {
  const platform::Font before = canvas.SelectFont(font);
  const int above = platform::InkAboveAscent(canvas);
  canvas.SelectFont(before);
  return above;
}

// The column just after a text that ends x + width pixels from the origin.
int ColumnAfter(int x, int width, int charWidth) { return (x + width + charWidth - 1) / charWidth; }

// The main window: cells of the fixed-pitch font's average width and height;
// texts in the main window's bold font, the small ones in the fixed font.
class WindowSurface final : public PanelSurface {
 public:
  int Text(int column, int line, std::string_view text, int style, bool small) override {
    if (!Usable()) return column;
    platform::Canvas canvas = Prepared(style);
    canvas.SelectFont(small ? services::ShellState().fonts.fixedFont : services::ShellState().fonts.boldFont);
    const int x = column * CharWidth();
    OpaqueTextOut(canvas, x, line * LineHeight(), text);
    return ColumnAfter(x, canvas.TextExtent(text).width, CharWidth());
  }
  int ItemText(int column, int line, std::string_view label, std::string_view value, int style,
               int columns) override {
    if (!Usable()) return column;
    platform::Canvas canvas = Prepared(style);
    canvas.SelectFont(services::ShellState().fonts.boldFont);
    const int x = column * CharWidth();
    return ColumnAfter(x, ItemTextOut(canvas, x, line * LineHeight(), label, value, columns * CharWidth()),
                       CharWidth());
  }
  int TextColumns(std::string_view text) override {
    if (!Usable()) return PanelSurface::TextColumns(text);
    platform::Canvas canvas = Prepared(kStyleNormal);
    canvas.SelectFont(services::ShellState().fonts.boldFont);
    return ColumnAfter(0, canvas.TextExtent(text).width, CharWidth());
  }
  void ClearBox(int column, int line, int columns, int halfLines) override {
    if (!Usable()) return;
    platform::Canvas canvas = Prepared(kStyleNormal);
    const int y = line * LineHeight();
    const int above = std::max(InkAbove(canvas, services::ShellState().fonts.fixedFont),
                               InkAbove(canvas, services::ShellState().fonts.boldFont));
    canvas.FillRect({column * CharWidth(), y - above, (column + columns) * CharWidth(), y + halfLines * LineHeight() / 2},
                    platform::SolidBrush(canvas.BackColour()));
  }
  void HorizontalLine(int quarterLines) override {
    if (!Usable()) return;
    platform::Canvas canvas = Prepared(kStyleNormal);
    const bool darkWindow = platform::SystemColour(platform::SysColour::Window) == 0;
    canvas.SelectPen(platform::StockPenOf(darkWindow ? platform::StockPen::White : platform::StockPen::Black));
    const int y = quarterLines * LineHeight() / 4;
    canvas.MoveTo({0, y});
    canvas.LineTo({platform::ClientRect(Main()).Width(), y});
  }
  int Columns() override { return Usable() ? platform::ClientRect(Main()).Width() / CharWidth() : 0; }

 private:
  static platform::WindowHandle Main() { return services::ShellState().mainWindow; }
  static bool Usable() { return Main() != platform::kNoWindow && platform::WindowExists(Main()); }
  static int CharWidth() { return std::max(services::ShellState().fonts.fixedCharWidth, 1); }
  static int LineHeight() { return std::max(services::ShellState().fonts.fixedLineHeight, 1); }
  static platform::Canvas Prepared(int style) {
    platform::Canvas canvas = platform::WindowCanvas(Main());
    services::SetSystemColours(canvas, style);
    canvas.SetBackMode(platform::BackMode::Opaque);
    return canvas;
  }
};

class NullSurface final : public PanelSurface {
 public:
  int Text(int column, int, std::string_view text, int, bool) override {
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 0; }
};

PanelSurface*& Current() {
  static PanelSurface* current = nullptr;
  return current;
}

}  // namespace

CanvasPanelSurface::CanvasPanelSurface(platform::Canvas& canvas, int charWidth, int lineHeight, int width)
    : canvas_(canvas), charWidth_(std::max(charWidth, 1)), lineHeight_(std::max(lineHeight, 1)), width_(width) {}

int CanvasPanelSurface::Text(int column, int line, std::string_view text, int style, bool) {
  services::SetSystemColours(canvas_, style);
  canvas_.SetBackMode(platform::BackMode::Opaque);
  const int x = column * charWidth_;
  OpaqueTextOut(canvas_, x, line * lineHeight_, text);
  return ColumnAfter(x, canvas_.TextExtent(text).width, charWidth_);
}

int CanvasPanelSurface::ItemText(int column, int line, std::string_view label, std::string_view value, int style,
                                 int columns) {
  services::SetSystemColours(canvas_, style);
  canvas_.SetBackMode(platform::BackMode::Opaque);
  const int x = column * charWidth_;
  return ColumnAfter(x, ItemTextOut(canvas_, x, line * lineHeight_, label, value, columns * charWidth_), charWidth_);
}

int CanvasPanelSurface::TextColumns(std::string_view text) {
  return ColumnAfter(0, canvas_.TextExtent(text).width, charWidth_);
}

void CanvasPanelSurface::ClearBox(int column, int line, int columns, int halfLines) {
  services::SetSystemColours(canvas_, kStyleNormal);
  const int y = line * lineHeight_ - platform::InkAboveAscent(canvas_);
  canvas_.FillRect({column * charWidth_, y, (column + columns) * charWidth_, line * lineHeight_ + halfLines * lineHeight_ / 2},
                   platform::SolidBrush(canvas_.BackColour()));
}

void CanvasPanelSurface::HorizontalLine(int quarterLines) {
  const int y = quarterLines * lineHeight_ / 4;
  canvas_.MoveTo({0, y});
  canvas_.LineTo({width_, y});
}

PanelSurface& Panel() {
  static WindowSurface window;
  return Current() != nullptr ? *Current() : window;
}

void UsePanelSurface(PanelSurface* surface) { Current() = surface; }

PanelSurface& NullPanelSurface() {
  static NullSurface none;
  return none;
}

}  // namespace runs
