/*
 * Checks drawing and text measuring by painting on small in-memory bitmaps and reading the pixels
 * back. The drawing usually happens in an inner block, so that the canvas is gone before the
 * bitmap is examined. A new bitmap is expected to be white, which lets the bounding box of all
 * other pixels stand for what was drawn. Font records are built from a height, a face and a weight
 * and turned into fonts; tests that need only metrics use a canvas without a bitmap.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/testing/system_colours.h"

namespace platform {
namespace {

constexpr ColourRef kWhite = 0xFFFFFF;
constexpr ColourRef kBlack = 0x000000;
constexpr ColourRef kRed = Rgb(255, 0, 0);
constexpr ColourRef kBlue = Rgb(0, 0, 255);

// Pixels of the bitmap that are not the background, as their bounding box
// (empty when none).
Rect InkBox(const Bitmap& b, Rect area = {0, 0, INT_MAX, INT_MAX}, ColourRef background = kWhite) {
  // Starts inside out, so the first inked pixel sets all four sides.
  Rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  const Size s = b.Dimensions();
  for (int y = area.top; y < std::min(area.bottom, s.height); ++y) {
    for (int x = area.left; x < std::min(area.right, s.width); ++x) {
      if (b.PixelAt(x, y) == background) continue;
      box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                 std::max(box.bottom, y + 1)};
    }
  }
  // A left side still at its starting value means that no pixel was found.
  return box.left == INT_MAX ? Rect{} : box;
}

// Fields not set here stay zero. A negative height asks for a character height, a positive one for
// the height of the whole cell.
FontRecord Record(int height, std::string_view face, int weight = kWeightNormal) {
  FontRecord r{};
  SetFontHeight(r, height);
  SetFontWeight(r, weight);
  SetFontFaceName(r, face);
  return r;
}

TEST(Canvas, FillsFramesAndRectanglesCoverExactlyTheirPixels) {
  Bitmap b(40, 30);
  {
    Canvas c = CanvasOnBitmap(b);
    c.FillRect({2, 3, 6, 5}, SolidBrush(kRed));
    c.FrameRect({10, 2, 15, 8}, SolidBrush(kBlue));
    c.SelectPen(SolidPen(kBlack));
    c.SelectBrush(SolidBrush(kRed));
    c.Rectangle({20, 10, 30, 20});
  }
  // The union of the three shapes: left 2 comes from the fill, top 2 from the frame, and right 30
  // and bottom 20 from the outlined rectangle.
  EXPECT_EQ(InkBox(b), (Rect{2, 2, 30, 20}));
  EXPECT_EQ(b.PixelAt(2, 3), kRed);
  EXPECT_EQ(b.PixelAt(5, 4), kRed);
  EXPECT_EQ(b.PixelAt(6, 4), kWhite);  // right edge excluded
  EXPECT_EQ(b.PixelAt(5, 5), kWhite);  // bottom edge excluded
  EXPECT_EQ(b.PixelAt(10, 2), kBlue);
  EXPECT_EQ(b.PixelAt(14, 7), kBlue);
  EXPECT_EQ(b.PixelAt(12, 4), kWhite);  // a frame leaves the inside alone
  // The outline runs on the first and last row and column; the brush fills inside.
  EXPECT_EQ(b.PixelAt(20, 10), kBlack);
  EXPECT_EQ(b.PixelAt(29, 19), kBlack);
  EXPECT_EQ(b.PixelAt(29, 15), kBlack);
  EXPECT_EQ(b.PixelAt(30, 15), kWhite);
  EXPECT_EQ(b.PixelAt(25, 15), kRed);
}

TEST(Canvas, LinesLeaveOutTheirEndPointAndFollowThePenStyle) {
  Bitmap b(60, 20);
  {
    Canvas c = CanvasOnBitmap(b);
    c.SelectPen(SolidPen(kBlack));
    c.MoveTo({0, 2});
    c.LineTo({10, 2});
    c.LineTo({10, 8});
    // The position moves to the end point even though that pixel is not drawn, so a following line
    // would start there and close the gap.
    EXPECT_EQ(c.CurrentPosition(), (Point{10, 8}));
    c.SelectPen(Pen{PenStyle::Dot, 1, kRed});
    c.MoveTo({0, 12});
    c.LineTo({60, 12});
  }
  EXPECT_EQ(b.PixelAt(0, 2), kBlack);
  EXPECT_EQ(b.PixelAt(9, 2), kBlack);
  EXPECT_EQ(b.PixelAt(10, 2), kBlack);  // drawn by the second line
  EXPECT_EQ(b.PixelAt(10, 7), kBlack);
  EXPECT_EQ(b.PixelAt(10, 8), kWhite);  // end point left out
  // Counts the red pixels instead of checking single ones, which leaves the exact dot pattern
  // open.
  int red = 0;
  for (int x = 0; x < 60; ++x) red += b.PixelAt(x, 12) == kRed ? 1 : 0;
  EXPECT_GT(red, 20);  // a dotted line: about half its pixels
  EXPECT_LT(red, 40);
}

TEST(Canvas, NullPenAndNullBrushDrawNothingOfTheirOwn) {
  Bitmap b(20, 20);
  {
    Canvas c = CanvasOnBitmap(b);
    c.SelectPen(StockPenOf(StockPen::Null));
    c.SelectBrush(SolidBrush(kRed));
    c.Rectangle({0, 0, 10, 10});
    c.SelectPen(SolidPen(kBlue));
    c.SelectBrush(StockBrushOf(StockBrush::Null));
    c.Rectangle({10, 10, 20, 20});
  }
  EXPECT_EQ(b.PixelAt(0, 0), kRed);
  // Probes at 8 and not at 9, so the test does not settle whether the last row and column are
  // filled when there is no outline.
  EXPECT_EQ(b.PixelAt(8, 8), kRed);
  EXPECT_EQ(b.PixelAt(10, 10), kBlue);
  EXPECT_EQ(b.PixelAt(15, 15), kWhite);
}

TEST(Canvas, PolygonFillsInsideItsOutline) {
  Bitmap b(30, 30);
  {
    Canvas c = CanvasOnBitmap(b);
    c.SelectPen(SolidPen(kBlack));
    c.SelectBrush(SolidBrush(kRed));
    // The slanted side runs along x + y = 28: (5, 5) lies inside with a sum of 10 and (25, 25)
    // outside with 50. The last side back to the first point is not listed.
    const Point triangle[] = {{0, 0}, {28, 0}, {0, 28}};
    c.Polygon(triangle);
  }
  EXPECT_EQ(b.PixelAt(0, 0), kBlack);
  EXPECT_EQ(b.PixelAt(5, 5), kRed);
  EXPECT_EQ(b.PixelAt(25, 25), kWhite);
}

TEST(Canvas, InversionAndFocusRectanglesUndoThemselves) {
  Bitmap b(20, 20);
  {
    Canvas c = CanvasOnBitmap(b);
    c.FillRect({0, 0, 10, 20}, SolidBrush(Rgb(10, 200, 30)));
    c.InvertRect({5, 5, 15, 15});
  }
  // Each channel becomes 255 minus itself: 10, 200, 30 gives 245, 55, 225. At x = 12 the fill has
  // ended, so white turns black there.
  EXPECT_EQ(b.PixelAt(6, 6), Rgb(245, 55, 225));
  EXPECT_EQ(b.PixelAt(12, 6), kBlack);
  EXPECT_EQ(b.PixelAt(16, 6), kWhite);
  // The comparison below works only if this copy keeps its own pixels while b is drawn on again.
  const Bitmap before = b;
  {
    Canvas c = CanvasOnBitmap(b);
    c.DrawFocusRect({2, 2, 18, 12});
  }
  EXPECT_NE(b.PixelAt(2, 2), before.PixelAt(2, 2));
  EXPECT_EQ(b.PixelAt(3, 2), before.PixelAt(3, 2));  // dotted: every other pixel
  EXPECT_EQ(b.PixelAt(8, 8), before.PixelAt(8, 8));  // inside untouched
  {
    Canvas c = CanvasOnBitmap(b);
    // Drawing the same rectangle again must hit exactly the same dots, since inverting a pixel
    // twice restores it. That is how a focus mark is removed without a repaint.
    c.DrawFocusRect({2, 2, 18, 12});
  }
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(b.PixelAt(x, y), before.PixelAt(x, y)) << x << "," << y;
  }
}

TEST(Canvas, OpaqueTextFillsItsCellTransparentTextOnlyInks) {
  Bitmap b(200, 60);
  Size extent;
  {
    Canvas c = CanvasOnBitmap(b);
    c.SelectFont(FontFromRecord(Record(-16, "Arial")));
    extent = c.TextExtent("Miércoles");
    c.SetTextColour(kBlack);
    c.SetBackColour(kRed);
    c.TextOut(10, 5, "Miércoles");
    c.SetBackMode(BackMode::Transparent);
    c.TextOut(10, 35, "Miércoles");
  }
  // Lower bounds on the extent, so that the corner checks below cannot pass on an empty or tiny
  // cell.
  ASSERT_GT(extent.width, 40);
  ASSERT_GE(extent.height, 16);
  EXPECT_EQ(b.PixelAt(10, 5), kRed);
  EXPECT_EQ(b.PixelAt(10 + extent.width - 1, 5 + extent.height - 1), kRed);
  EXPECT_EQ(b.PixelAt(10 + extent.width, 5), kWhite);
  // The transparent line leaves the background and inks only inside its cell.
  const Rect ink = InkBox(b, {0, 30, 200, 60});
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + extent.width + 1);
  EXPECT_GE(ink.top, 35);
  EXPECT_LE(ink.bottom, 35 + extent.height);
  // The top row of the cell is above the first ink in this column; opaque text would have made it
  // red.
  EXPECT_EQ(b.PixelAt(ink.left, 35), kWhite);
}

TEST(Canvas, TextOutReferencePointFollowsTheAlignment) {
  for (const unsigned align : {kAlignLeft, kAlignRight, kAlignCentre}) {
    Bitmap b(200, 40);
    Size extent;
    {
      Canvas c = CanvasOnBitmap(b);
      c.SelectFont(StockFontOf(StockFont::Fixed));
      c.SetTextAlign(align | kAlignBaseline);
      extent = c.TextExtent("HHHH");
      c.TextOut(100, 30, "HHHH");
    }
    const Rect ink = InkBox(b);
    // With x = 100 as the reference point, the text starts there, ends there or is centred on it.
    // The tolerance of 2 pixels allows for the space a letter keeps at its sides.
    const int expectedLeft = align == kAlignLeft ? 100 : align == kAlignRight ? 100 - extent.width : 100 - extent.width / 2;
    EXPECT_NEAR(ink.left, expectedLeft, 2) << align;
    // The baseline is at y = 30 and the box is half-open, so the lowest ink is in row 29.
    EXPECT_EQ(ink.bottom, 30) << align;  // "H" sits on the baseline
  }
}

TEST(Canvas, DrawTextMeasuresWithoutDrawing) {
  Bitmap b(300, 100);
  Canvas c = CanvasOnBitmap(b);
  c.SelectFont(FontFromRecord(Record(-14, "Arial")));
  c.SetBackMode(BackMode::Transparent);
  const Size extent = c.TextExtent("Lunes");

  // Starts with an empty rectangle: measuring keeps the left and top and moves the right and
  // bottom out to fit the text.
  Rect measured{10, 10, 10, 10};
  const int h = c.DrawText(measured, "Lunes", kTextSingleLine | kTextCalcRect);
  EXPECT_EQ(measured, (Rect{10, 10, 10 + extent.width, 10 + h}));
  EXPECT_EQ(h, c.Metrics().height);

  // Here the width of 60 is a limit to wrap at, and the height grows with the lines; the four
  // words need at least three.
  Rect wrapped{0, 0, 60, 0};
  const int wrappedHeight = c.DrawText(wrapped, "Lunes Martes Miércoles Jueves", kTextWordBreak | kTextCalcRect);
  EXPECT_GE(wrappedHeight, 3 * c.Metrics().height);
  EXPECT_LE(wrapped.Width(), 60);
  EXPECT_EQ(InkBox(b), Rect{});  // measuring draws nothing

  // '&' marks the underlined letter unless the prefix processing is off.
  Rect withPrefix{0, 0, 0, 0};
  Rect noPrefix{0, 0, 0, 0};
  c.DrawText(withPrefix, "&Archivo", kTextSingleLine | kTextCalcRect);
  c.DrawText(noPrefix, "&Archivo", kTextSingleLine | kTextNoPrefix | kTextCalcRect);
  // The marker takes no width when it is processed, and counts as an ordinary character when it is
  // not.
  EXPECT_EQ(withPrefix.Width(), c.TextExtent("Archivo").width);
  EXPECT_EQ(noPrefix.Width(), c.TextExtent("&Archivo").width);
}

TEST(Canvas, DrawTextAlignsAndClipsInTheRectangle) {
  Bitmap b(300, 100);
  Size extent;
  {
    Canvas c = CanvasOnBitmap(b);
    c.SelectFont(FontFromRecord(Record(-14, "Arial")));
    c.SetBackMode(BackMode::Transparent);
    extent = c.TextExtent("Lunes");
    Rect right{0, 0, 300, 40};
    c.DrawText(right, "Lunes", kTextSingleLine | kTextRight | kTextVCentre);
    Rect centre{0, 50, 300, 100};
    c.DrawText(centre, "Lunes", kTextSingleLine | kTextCentre | kTextVCentre);
    c.SetBackMode(BackMode::Opaque);
    c.SetBackColour(kRed);
    Rect clipped{0, 0, 20, 40};
    // Shares the upper band with the right-aligned text but stays left of x = 20, so the checks
    // tell the two apart by looking on either side of x = 100.
    c.DrawText(clipped, "Miércoles", kTextSingleLine);
  }

  const Rect inkRight = InkBox(b, {100, 0, 300, 40});
  EXPECT_GE(inkRight.right, 297);
  EXPECT_LE(inkRight.left, 300 - extent.width + 3);
  EXPECT_NEAR((inkRight.top + inkRight.bottom) / 2, 20, 3);
  const Rect inkCentre = InkBox(b, {0, 50, 300, 100});
  EXPECT_NEAR((inkCentre.left + inkCentre.right) / 2, 150, 3);
  EXPECT_NEAR((inkCentre.top + inkCentre.bottom) / 2, 75, 3);
  // Text is clipped to its rectangle; opaque mode fills behind it.
  EXPECT_EQ(InkBox(b, {0, 0, 100, 40}).right, 20);
  EXPECT_EQ(b.PixelAt(0, 0), kRed);
  // Without vertical centring the line sits at the top, and opaque mode fills only the text cell,
  // not the whole rectangle.
  EXPECT_EQ(b.PixelAt(0, 30), kWhite);  // below the line's cell
}

TEST(Canvas, StoredFaceNamesResolveToTheirMetricTwins) {
  Canvas c = QueryCanvas();
  c.SelectFont(FontFromRecord(Record(-16, "Courier New")));
  EXPECT_EQ(c.TextExtent("iiii").width, c.TextExtent("WWWW").width);  // fixed pitch
  // Widths of the classic faces' own metrics (advances in 2048ths of the em,
  // at 16 pixels); a fallback face such as DejaVu gives other widths.
  EXPECT_EQ(c.TextExtent("aaaaa").width, 48);  // 1229 each
  c.SelectFont(FontFromRecord(Record(-16, "Arial")));
  EXPECT_LT(c.TextExtent("iiii").width, c.TextExtent("WWWW").width);
  // The advances add up to 4097; times 16 / 2048 that is 32.
  EXPECT_EQ(c.TextExtent("Arial").width, 32);  // 1366 + 682 + 455 + 1139 + 455
  c.SelectFont(FontFromRecord(Record(-16, "Times New Roman")));
  // The advances add up to 5119, which gives 39.99 pixels, so one pixel of rounding is allowed.
  EXPECT_NEAR(c.TextExtent("Times").width, 40, 1);  // 1251 + 569 + 1593 + 909 + 797
}

TEST(Canvas, FontRecordHeightWeightAndStyleShapeTheMetrics) {
  Canvas c = QueryCanvas();
  c.SelectFont(FontFromRecord(Record(-20, "Arial")));
  const TextMetrics character = c.Metrics();
  c.SelectFont(FontFromRecord(Record(20, "Arial")));
  const TextMetrics cell = c.Metrics();
  EXPECT_GT(character.height, 20);  // negative: the character height, without the cell's extra
  EXPECT_LE(cell.height, 20);       // positive: the whole cell
  EXPECT_GE(cell.height, 18);
  c.SelectFont(FontFromRecord(Record(-20, "Arial", kWeightBold)));
  // The lambda measures the same text at normal weight on a canvas of its own, leaving the bold
  // font selected on c.
  EXPECT_GT(c.TextExtent("Horario").width, [&] {
    Canvas plain = QueryCanvas();
    plain.SelectFont(FontFromRecord(Record(-20, "Arial")));
    return plain.TextExtent("Horario").width;
  }());
  EXPECT_GE(character.maxWidth, character.averageWidth);
  FontRecord wide = Record(-20, "Arial");
  // The width field sets the average character width, so twice the measured average should come
  // back as the new average.
  SetFontWidth(wide, 2 * character.averageWidth);
  c.SelectFont(FontFromRecord(wide));
  EXPECT_NEAR(c.Metrics().averageWidth, 2 * character.averageWidth, 2);
}

TEST(Canvas, DamagedFontRecordsGiveAUsableFont) {
  FontRecord bad{};
  for (auto& byte : bad) byte = 0xFF;  // no terminating zero in the face, height -1, weight -1
  // INT_MIN has no positive counterpart in an int, so simply negating the height would overflow.
  SetFontHeight(bad, INT_MIN);
  SetFontWidth(bad, INT_MAX);
  Canvas c = QueryCanvas();
  c.SelectFont(FontFromRecord(bad));
  EXPECT_GT(c.Metrics().height, 0);
  // Without a terminating zero, reading the name must stop at the end of the field.
  EXPECT_EQ(FontFaceName(bad).size(), kFontFaceSize);
  c.SelectFont(FontFromRecord(FontRecord{}));  // all zero: default size, default face
  EXPECT_GT(c.Metrics().height, 10);
}

TEST(Canvas, FontRecordBytesSitAtTheirOffsets) {
  FontRecord r{};
  SetFontHeight(r, -13);
  SetFontWeight(r, kWeightBold);
  SetFontItalic(r, true);
  SetFontUnderline(r, true);
  SetFontPitchAndFamily(r, kPitchFixed | kFamilyModern);
  SetFontFaceName(r, "Courier New");
  // Numbers are stored with the low byte first: -13 is 0xFFFFFFF3, so byte 0 is F3 and byte 3 is
  // FF. The weight 700 is 0x02BC, stored as BC and then 02.
  EXPECT_EQ(r[0], 0xF3);
  EXPECT_EQ(r[3], 0xFF);
  EXPECT_EQ(r[16], 0xBC);
  EXPECT_EQ(r[17], 0x02);
  EXPECT_EQ(r[20], 1);
  EXPECT_EQ(r[21], 1);
  EXPECT_EQ(r[27], 0x31);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[28])), "Courier New");
  SetFontFaceName(r, std::string(40, 'x'));
  // The face field has 32 bytes from offset 28. A name of 40 characters is cut to 31, which keeps
  // byte 59 for the terminating zero.
  EXPECT_EQ(FontFaceName(r), std::string(31, 'x'));
  EXPECT_EQ(r[59], 0);
  // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels, negative because points measure the
  // character height.
  EXPECT_EQ(FontHeightFromPoints(9, 96), -12);
  EXPECT_EQ(FontPointsFromHeight(-12, 96), 9);
}

TEST(Canvas, MappingScalesDrawingAndConvertsPoints) {
  Bitmap b(40, 40);
  {
    Canvas c = CanvasOnBitmap(b);
    c.SetMapping(Mapping{{0, 0}, {100, 100}, {10, 10}, {200, 200}});  // twice the size, moved by 10
    // Scaled by 200 / 100 and then moved: 5 * 2 + 10 = 20. ToLogical undoes the steps in reverse
    // order.
    EXPECT_EQ(c.ToDevice({5, 5}), (Point{20, 20}));
    EXPECT_EQ(c.ToLogical({20, 20}), (Point{5, 5}));
    c.FillRect({0, 0, 5, 5}, SolidBrush(kRed));
    // The clip box is given in logical units: device 0 to 40 becomes (0 - 10) / 2 = -5 to (40 -
    // 10) / 2 = 15.
    EXPECT_EQ(c.ClipBox(), (Rect{-5, -5, 15, 15}));
  }
  EXPECT_EQ(InkBox(b), (Rect{10, 10, 20, 20}));
}

TEST(Canvas, ClipLimitsDrawing) {
  Bitmap b(30, 30);
  {
    Canvas c = CanvasOnBitmap(b);
    c.SetClipRect({5, 5, 15, 15});
    EXPECT_EQ(c.ClipBox(), (Rect{5, 5, 15, 15}));
    c.FillRect({0, 0, 30, 30}, SolidBrush(kRed));
    c.ResetClip();
    // Lies outside the former clip, so it shows up only if the reset worked.
    c.FillRect({20, 20, 22, 22}, SolidBrush(kBlue));
  }
  EXPECT_EQ(InkBox(b, {0, 0, 18, 18}), (Rect{5, 5, 15, 15}));
  EXPECT_EQ(b.PixelAt(21, 21), kBlue);
}

TEST(Canvas, QueryCanvasMeasuresButDrawsNothing) {
  Bitmap b(50, 50);
  Canvas drawn = CanvasOnBitmap(b);
  Canvas query = QueryCanvas();
  EXPECT_TRUE(query.IsQuery());
  EXPECT_FALSE(drawn.IsQuery());
  const Font font = FontFromRecord(Record(-12, "Courier New"));
  drawn.SelectFont(font);
  query.SelectFont(font);
  // Both canvases must measure alike, so that a layout worked out without a surface fits when it
  // is drawn.
  EXPECT_EQ(query.TextExtent("Aula 12"), drawn.TextExtent("Aula 12"));
  Rect r{0, 0, 50, 50};
  EXPECT_EQ(query.DrawText(r, "Aula", kTextSingleLine), drawn.Metrics().height);
  query.FillRect({0, 0, 50, 50}, SolidBrush(kRed));
  query.TextOut(0, 0, "Aula");
  query.MoveTo({0, 0});
  query.LineTo({40, 40});
  // The position is tracked although the line leaves no pixels.
  EXPECT_EQ(query.CurrentPosition(), (Point{40, 40}));
}

TEST(Canvas, BitmapsDrawStretchedAndRoundTripThroughBmp) {
  Bitmap source(2, 2);
  {
    Canvas c = CanvasOnBitmap(source);
    // Only the upper right pixel is red. Stretched from 2 to 8 pixels, each source pixel covers a
    // 4 by 4 block, here x 4 to 8 and y 0 to 4, without blending into its neighbours.
    c.FillRect({1, 0, 2, 1}, SolidBrush(kRed));
  }
  Bitmap target(10, 10);
  {
    Canvas c = CanvasOnBitmap(target);
    c.DrawBitmap(source, Rect{0, 0, 8, 8}, Rect{0, 0, 2, 2});
  }
  EXPECT_EQ(InkBox(target), (Rect{4, 0, 8, 4}));

  const auto path = std::filesystem::path(::testing::TempDir()) / "canvas_round_trip.bmp";
  ASSERT_TRUE(target.SaveBmp(path));
  const Bitmap loaded = LoadBitmapFile(path);
  ASSERT_FALSE(loaded.IsNull());
  EXPECT_EQ(loaded.Dimensions(), (Size{10, 10}));
  EXPECT_EQ(loaded.PixelAt(5, 1), kRed);
  EXPECT_EQ(loaded.PixelAt(1, 1), kWhite);
  std::filesystem::remove(path);
  // The file was just removed: a failed load gives a null bitmap, as does an unknown resource
  // name.
  EXPECT_TRUE(LoadBitmapFile(path).IsNull());
  EXPECT_TRUE(LoadResourceBitmap("no such bitmap").IsNull());
  EXPECT_EQ(source.PixelAt(-1, 0), 0u);
}

TEST(Canvas, WindowCanvasWithoutASurfaceOnlyMeasures) {
  // With no window to draw on, the result is a query canvas that still has a usable font.
  Canvas c = WindowCanvas(kNoWindow);
  EXPECT_TRUE(c.IsQuery());
  EXPECT_GT(c.Metrics().height, 0);
}

TEST(Canvas, SystemColoursFollowThePalette) {
  // Setting a colour returns the previous one, which is kept to restore the palette shared with
  // other tests.
  const ColourRef window = driver::SetSystemColour(SysColour::Window, kBlack);
  const ColourRef grey = driver::SetSystemColour(SysColour::GreyText, Rgb(1, 2, 3));
  EXPECT_EQ(SystemColour(SysColour::Window), kBlack);
  EXPECT_EQ(SystemColour(SysColour::GreyText), Rgb(1, 2, 3));
  EXPECT_NE(SystemColour(SysColour::WindowText), Rgb(1, 2, 3));
  driver::SetSystemColour(SysColour::Window, window);
  driver::SetSystemColour(SysColour::GreyText, grey);
  EXPECT_EQ(SystemColour(SysColour::Window), window);
}

}  // namespace
}  // namespace platform
