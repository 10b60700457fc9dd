// Draws the main tool bar's image strip with the program's own canvas: one
// square image per slot, as the tool bar takes them (slot 7 open, slot 8
// save, slots 15 on the program's buttons). The strip is a resource of the
// window layer, so it is drawn by this program and kept with the resources.
// Usage: vako_tool_bar_images <resources/bitmaps/main_tool_bar.png>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/font_record.h"

namespace {

constexpr int kSide = 16;  // the tool bar takes its button size from the strip
constexpr int kSlots = 43;

constexpr platform::ColourRef Rgb(int r, int g, int b) {
  return static_cast<platform::ColourRef>(r | (g << 8) | (b << 16));
}

constexpr platform::ColourRef kFace = Rgb(239, 239, 239);
constexpr platform::ColourRef kWhite = Rgb(255, 255, 255);
constexpr platform::ColourRef kInk = Rgb(40, 40, 40);

// The colour of each family of buttons.
constexpr platform::ColourRef kFiles = Rgb(96, 96, 96);
constexpr platform::ColourRef kSubjects = Rgb(25, 90, 190);
constexpr platform::ColourRef kGroups = Rgb(20, 130, 60);
constexpr platform::ColourRef kRooms = Rgb(200, 95, 10);
constexpr platform::ColourRef kTeachers = Rgb(130, 45, 160);
constexpr platform::ColourRef kBlocks = Rgb(0, 120, 130);
constexpr platform::ColourRef kPlacing = Rgb(175, 30, 40);
constexpr platform::ColourRef kViews = Rgb(30, 60, 120);
constexpr platform::ColourRef kConditions = Rgb(110, 85, 40);

platform::Font BoldFont(int height) {
  platform::FontRecord record{};
  platform::SetFontHeight(record, -height);
  platform::SetFontWeight(record, platform::kWeightBold);
  record[platform::font_offset::kPitchAndFamily] = platform::kPitchVariable | platform::kFamilySwiss;
  constexpr std::string_view kFaceName = "Liberation Sans";
  for (std::size_t i = 0; i < kFaceName.size(); ++i) {
    record[platform::font_offset::kFaceName + i] = static_cast<std::uint8_t>(kFaceName[i]);
  }
  return platform::FontFromRecord(record);
}

platform::Rect Slot(int slot) { return {slot * kSide, 0, (slot + 1) * kSide, kSide}; }

// Text centred in the rectangle, in the colour, as large as fits.
void CentredText(platform::Canvas& canvas, platform::Rect rect, std::string_view text, platform::ColourRef colour) {
  const int height = text.size() == 1 ? 12 : 9;
  canvas.SelectFont(BoldFont(height));
  canvas.SetTextColour(colour);
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.DrawText(rect, text, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine |
                                  platform::kTextNoPrefix);
}

// A coloured tile with a white letter or two: the file manager, element and
// run buttons.
void Tile(platform::Canvas& canvas, int slot, std::string_view text, platform::ColourRef colour) {
  const platform::Rect s = Slot(slot);
  const platform::Rect tile{s.left + 1, s.top + 1, s.right - 1, s.bottom - 1};
  canvas.SelectPen(platform::SolidPen(colour));
  canvas.SelectBrush(platform::SolidBrush(colour));
  canvas.Rectangle(tile);
  canvas.FrameRect({tile.left, tile.top, tile.right, tile.bottom}, platform::SolidBrush(Rgb(20, 20, 20)));
  CentredText(canvas, tile, text, kWhite);
}

void Polygon(platform::Canvas& canvas, int slot, std::vector<platform::Point> points, platform::ColourRef fill) {
  for (platform::Point& p : points) p.x += Slot(slot).left;
  canvas.SelectPen(platform::SolidPen(kInk));
  canvas.SelectBrush(platform::SolidBrush(fill));
  canvas.Polygon(points);
}

// An open yellow folder.
void OpenFolder(platform::Canvas& canvas, int slot) {
  Polygon(canvas, slot, {{1, 3}, {6, 3}, {7, 4}, {13, 4}, {13, 13}, {1, 13}}, Rgb(230, 180, 40));
  Polygon(canvas, slot, {{3, 7}, {15, 7}, {13, 13}, {1, 13}}, Rgb(250, 215, 90));
}

// A blue disk with its label and shutter.
void Disk(platform::Canvas& canvas, int slot) {
  Polygon(canvas, slot, {{1, 1}, {13, 1}, {15, 3}, {15, 15}, {1, 15}}, Rgb(40, 80, 170));
  Polygon(canvas, slot, {{4, 1}, {12, 1}, {12, 6}, {4, 6}}, kWhite);
  Polygon(canvas, slot, {{4, 9}, {12, 9}, {12, 15}, {4, 15}}, Rgb(200, 200, 210));
}

// A week grid with a letter pair below its header: the timetable views.
void Grid(platform::Canvas& canvas, int slot, std::string_view text) {
  const platform::Rect s = Slot(slot);
  canvas.SelectPen(platform::SolidPen(kViews));
  canvas.SelectBrush(platform::SolidBrush(kWhite));
  canvas.Rectangle({s.left + 1, s.top + 1, s.right - 1, s.bottom - 1});
  canvas.FillRect({s.left + 1, s.top + 1, s.right - 1, s.top + 4}, platform::SolidBrush(kViews));
  CentredText(canvas, {s.left + 1, s.top + 4, s.right - 1, s.bottom}, text, kViews);
}

struct TileSpec {
  int slot;
  std::string_view text;
  platform::ColourRef colour;
};

constexpr std::array<TileSpec, 21> kTiles = {{
    {15, "AR", kFiles},   {16, "A", kSubjects}, {17, "G", kGroups},     {18, "AU", kRooms},    {19, "P", kTeachers},
    {20, "B", kBlocks},   {21, "CP", kBlocks},    {22, "PA", kBlocks},   {23, "U", kBlocks},
    {25, "SG", kPlacing},   {26, "PH", kPlacing},  {27, "PC", kPlacing},
    {28, "QH", kPlacing}, {29, "QR", kPlacing},   {33, "IP", kViews},    {37, "S", kTeachers},
    {38, "C1", kConditions}, {39, "C2", kConditions}, {40, "C3", kConditions}, {41, "C4", kConditions},
    {42, "C5", kConditions},
}};

void DrawStrip(platform::Canvas& canvas) {
  OpenFolder(canvas, 7);
  Disk(canvas, 8);
  for (const TileSpec& t : kTiles) Tile(canvas, t.slot, t.text, t.colour);
  Grid(canvas, 30, "VH");
  Grid(canvas, 31, "VE");
  Grid(canvas, 32, "EH");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <png file>\n", argv[0]);
    return 2;
  }
  platform::InitApplication(argc, argv);
  platform::Bitmap strip(kSide * kSlots, kSide, kFace);
  {
    platform::Canvas canvas = platform::CanvasOnBitmap(strip);
    DrawStrip(canvas);
  }
  const bool saved = strip.SavePng(argv[1]);
  platform::ShutdownApplication();
  if (!saved) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
