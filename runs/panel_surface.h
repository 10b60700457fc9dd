#pragma once
// What the run panel draws on: texts, cleared boxes and lines at places
// counted in character cells of the main window. The main window's surface
// paints with its canvas; a null surface draws nothing (headless runs and
// benchmarks); tests put a recording one in place.
#include <algorithm>
#include <string_view>

#include "platform/canvas.h"

namespace runs {

// Drawing styles of the panel (system colour pairs).
constexpr int kStyleNormal = 0;
constexpr int kStyleHighlight = 1;
constexpr int kStyleGrey = 10;

class PanelSurface {
 public:
  virtual ~PanelSurface() = default;
  // Draws UTF-8 text at (column, line); small uses the smaller fixed-pitch
  // font. Returns the column just after the text.
  virtual int Text(int column, int line, std::string_view text, int style, bool small) = 0;
  // Draws an item's label and its value after it at (column, line), both
  // within the given columns: wider, they are drawn narrower, so that they
  // never meet what stands after them. Surfaces that count characters draw
  // them as two texts. Returns the column just after the value.
  virtual int ItemText(int column, int line, std::string_view label, std::string_view value, int style,
                       int /*columns*/) {
    const int after = Text(column, line, label, style, false);
    return value.empty() ? after : Text(after, line, value, style, false);
  }
  // The columns a text takes as Text draws it; surfaces that count
  // characters count its characters.
  virtual int TextColumns(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  }
  // Clears a box of columns by half lines (3 half lines: one and a half).
  virtual void ClearBox(int column, int line, int columns, int halfLines) = 0;
  // A line across the client area at quarterLines / 4 lines from the top.
  virtual void HorizontalLine(int quarterLines) = 0;
  // The columns of the client area.
  virtual int Columns() = 0;
};

// A surface over a canvas that another window paints with: cells of the
// given size from the canvas origin, texts in the canvas's font.
class CanvasPanelSurface final : public PanelSurface {
 public:
  CanvasPanelSurface(platform::Canvas& canvas, int charWidth, int lineHeight, int width);
  int Text(int column, int line, std::string_view text, int style, bool small) override;
  int ItemText(int column, int line, std::string_view label, std::string_view value, int style,
               int columns) override;
  int TextColumns(std::string_view text) override;
  void ClearBox(int column, int line, int columns, int halfLines) override;
  void HorizontalLine(int quarterLines) override;
  int Columns() override { return width_ / charWidth_; }

 private:
  platform::Canvas& canvas_;
  int charWidth_;
  int lineHeight_;
  int width_;
};

// The surface the panel draws on now: the main window's unless a test or a
// headless run put another in place.
PanelSurface& Panel();
// Puts a surface in place (nullptr: the main window's again).
void UsePanelSurface(PanelSurface* surface);
// The surface that draws nothing.
PanelSurface& NullPanelSurface();

}  // namespace runs
