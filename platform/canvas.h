#pragma once
// Drawing: a Canvas (device context) with pens, brushes, fonts, text output
// and measuring, shapes, bitmaps, clipping and a logical-to-device mapping.
// The same Canvas draws on a window, into a bitmap and onto printer pages,
// so one drawing routine serves all three. Text is UTF-8; colours are the
// stored 0x00BBGGRR words (the top byte is ignored here).
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/font_record.h"
#include "platform/types.h"

namespace platform {

// ---- Pens and brushes: plain values, selected into a Canvas.

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct Pen {
  PenStyle style = PenStyle::Solid;
  int width = 1;  // 0 and 1 both draw one device pixel wide
  ColourRef colour = 0;
  friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { Solid, Hatch, Null };

// The hatchings of a hatch brush.
enum class Hatch { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross };

struct Brush {
  BrushStyle style = BrushStyle::Solid;
  ColourRef colour = 0xFFFFFF;
  Hatch hatch = Hatch::Horizontal;  // only for BrushStyle::Hatch
  friend bool operator==(const Brush&, const Brush&) = default;
};

inline Pen SolidPen(ColourRef colour, int width = 1) { return Pen{PenStyle::Solid, width, colour}; }
inline Brush SolidBrush(ColourRef colour) { return Brush{BrushStyle::Solid, colour}; }
// Lines of the colour over a transparent ground.
inline Brush HatchBrush(Hatch hatch, ColourRef colour) { return Brush{BrushStyle::Hatch, colour, hatch}; }

enum class StockPen { Black, White, Null };
enum class StockBrush { White, LightGrey, Grey, DarkGrey, Black, Null };
Pen StockPenOf(StockPen which);
Brush StockBrushOf(StockBrush which);

// ---- System colours, taken from the window system's palette.

enum class SysColour {
  Window, WindowText, Highlight, HighlightText, ButtonFace, ButtonText, ButtonShadow,
  GreyText, InfoBackground, InfoText, Light3D
};
ColourRef SystemColour(SysColour which);

// ---- Fonts.

// A font made from a stored font record. Copies share the same font.
class Font {
 public:
  struct Impl;
  Font();  // the stock bold system font, which every canvas starts with
  explicit Font(std::shared_ptr<const Impl> impl);
  const Impl& impl() const { return *impl_; }
  // The record the font was made from.
  const FontRecord& Record() const;
  friend bool operator==(const Font& a, const Font& b) { return a.impl_ == b.impl_; }

 private:
  std::shared_ptr<const Impl> impl_;
};

// Makes the font of a stored record. Face names are resolved by the system's
// font matching ("Courier New" gives Liberation Mono, "Arial" Liberation Sans,
// "Times New Roman" Liberation Serif); an empty or unknown face falls back on
// the record's pitch and family. Never fails.
Font FontFromRecord(FontBytes record);

// The font with its characters drawn at percent (1 to 100) of their width,
// to fit a text into less room; the record stays the font's own.
Font NarrowedFont(const Font& font, int percent);

enum class StockFont { Fixed, Variable, SystemBold };
FontRecord StockFontRecord(StockFont which);
Font StockFontOf(StockFont which);

// Character height in device units of a size in points at a resolution,
// as stored in the height field (negative).
int FontHeightFromPoints(int points, int dpi);
// The size in points (rounded) of a stored height at a resolution.
int FontPointsFromHeight(int height, int dpi);

struct TextMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;
  int internalLeading = 0;  // the part of the height above the character size
  int averageWidth = 0;
  int maxWidth = 0;
};

// ---- Bitmaps.

// A bitmap in memory: loaded from the resources or a file, or made blank to
// be drawn into. Copies share the pixels until one is drawn into.
class Bitmap {
 public:
  struct Impl;
  Bitmap();  // a null bitmap
  Bitmap(int width, int height, ColourRef fill = 0xFFFFFF);
  explicit Bitmap(std::shared_ptr<Impl> impl);
  ~Bitmap();
  Bitmap(const Bitmap&);
  Bitmap& operator=(const Bitmap&);
  Bitmap(Bitmap&&) noexcept;
  Bitmap& operator=(Bitmap&&) noexcept;

  bool IsNull() const;
  Size Dimensions() const;
  ColourRef PixelAt(int x, int y) const;  // 0 outside the bitmap
  bool SaveBmp(const std::filesystem::path& path) const;
  bool SavePng(const std::filesystem::path& path) const;
  Impl& impl() const { return *impl_; }

 private:
  std::shared_ptr<Impl> impl_;
};

// The bitmap resource of that name (resources/bitmaps/<name>.png, the name
// compared without regard to case); a null bitmap when there is none.
Bitmap LoadResourceBitmap(std::string_view name);
// A BMP or PNG file; a null bitmap when it cannot be read.
Bitmap LoadBitmapFile(const std::filesystem::path& path);

// ---- Canvas settings.

enum class BackMode { Opaque, Transparent };
// How pens and brushes combine with what is already drawn.
enum class RasterMode { Copy, Xor };

// Reference point of TextOut: one horizontal and one vertical flag.
constexpr unsigned kAlignLeft = 0x0;
constexpr unsigned kAlignRight = 0x1;
constexpr unsigned kAlignCentre = 0x2;
constexpr unsigned kAlignTop = 0x0;
constexpr unsigned kAlignBottom = 0x4;
constexpr unsigned kAlignBaseline = 0x8;

// Flags of DrawText.
constexpr unsigned kTextLeft = 0x0;
constexpr unsigned kTextCentre = 0x1;
constexpr unsigned kTextRight = 0x2;
constexpr unsigned kTextVCentre = 0x4;   // with kTextSingleLine
constexpr unsigned kTextBottom = 0x8;    // with kTextSingleLine
constexpr unsigned kTextWordBreak = 0x10;
constexpr unsigned kTextSingleLine = 0x20;
constexpr unsigned kTextNoPrefix = 0x40;  // '&' shown as it is, not as an underline mark
constexpr unsigned kTextCalcRect = 0x80;  // measure only: adjust the rectangle, draw nothing
constexpr unsigned kTextNoClip = 0x100;

// Logical-to-device mapping (for zoom and print scaling):
// device = (logical - windowOrigin) * viewportExtent / windowExtent + viewportOrigin.
struct Mapping {
  Point windowOrigin;
  Size windowExtent{1, 1};
  Point viewportOrigin;
  Size viewportExtent{1, 1};
  friend bool operator==(const Mapping&, const Mapping&) = default;
};

// ---- The Canvas.

class Canvas {
 public:
  struct State;
  explicit Canvas(std::unique_ptr<State> state);
  ~Canvas();
  Canvas(Canvas&&) noexcept;
  Canvas& operator=(Canvas&&) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // A query canvas runs every call but draws nothing: painters reuse their
  // layout code for hit tests with it. Measures are those of the device.
  bool IsQuery() const;
  // Resolution of the device in dots per inch (x, y).
  Size Dpi() const;

  // Selection returns what was selected before, so callers can put it back.
  Pen SelectPen(const Pen& pen);
  Brush SelectBrush(const Brush& brush);
  Font SelectFont(const Font& font);
  Pen CurrentPen() const;
  Brush CurrentBrush() const;
  Font CurrentFont() const;

  ColourRef SetTextColour(ColourRef colour);  // returns the previous one
  ColourRef SetBackColour(ColourRef colour);
  BackMode SetBackMode(BackMode mode);
  unsigned SetTextAlign(unsigned align);      // kAlign* flags
  RasterMode SetRasterMode(RasterMode mode);
  ColourRef TextColour() const;
  ColourRef BackColour() const;

  // Measures of the selected font, in logical units.
  TextMetrics Metrics() const;
  Size TextExtent(std::string_view text) const;

  // Text at a point (reference point by SetTextAlign); in opaque mode the
  // text cell is filled with the background colour first.
  void TextOut(int x, int y, std::string_view text);
  // Text laid out in a rectangle by kText* flags. Returns the height of the
  // text; with kTextCalcRect the rectangle is set to the text's bounds (its
  // right edge for one line, its bottom for word-broken text) and nothing is
  // drawn.
  int DrawText(Rect& rect, std::string_view text, unsigned flags);

  void FillRect(const Rect& rect, const Brush& brush);
  void FrameRect(const Rect& rect, const Brush& brush);  // one unit wide
  // Outline with the pen, inside filled with the brush.
  void Rectangle(const Rect& rect);
  void MoveTo(Point p);
  // A line with the pen from the current position to p (p itself not drawn);
  // p becomes the current position.
  void LineTo(Point p);
  Point CurrentPosition() const;
  void Polyline(std::span<const Point> points);
  // Closed polygon: outline with the pen, inside (alternate rule) with the brush.
  void Polygon(std::span<const Point> points);
  // A dotted frame drawn by inversion: drawing it twice removes it.
  void DrawFocusRect(const Rect& rect);
  // Inverts every pixel of the rectangle.
  void InvertRect(const Rect& rect);

  void DrawBitmap(const Bitmap& bitmap, Point at);
  // The source part of the bitmap stretched to the destination rectangle.
  void DrawBitmap(const Bitmap& bitmap, const Rect& destination, const Rect& source);

  // Drawing is limited to the rectangle (logical units) until ResetClip.
  void SetClipRect(const Rect& rect);
  void ResetClip();
  // The clip rectangle in logical units (the whole device without clip).
  Rect ClipBox() const;

  Mapping SetMapping(const Mapping& mapping);  // returns the previous one
  Mapping CurrentMapping() const;
  Point ToDevice(Point logical) const;
  Point ToLogical(Point device) const;

  State& state() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

// Draws into the bitmap (which stays alive at least as long as the Canvas).
Canvas CanvasOnBitmap(Bitmap& bitmap);
// The resolution a canvas on the bitmap reports (set before drawing on it).
void SetBitmapResolution(Bitmap& bitmap, Size dpi);
// A canvas that measures like the screen and draws nothing.
Canvas QueryCanvas();
// Drawing on a window outside its paint message (transient: the window's
// next paint replaces it). A window without a surface gives a query canvas.
Canvas WindowCanvas(WindowHandle window);

}  // namespace platform
