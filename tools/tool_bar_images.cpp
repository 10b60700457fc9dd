// Draws the image strips of the tool bars with the program's own canvas: one
// square image per slot, as the tool bars take them (slots 0-14 the
// standard images: 3 undo, 5 delete, 7 open, 8 save, 12 find, 14 print;
// slots 15 on the window's own buttons). The strips are resources of the
// window layer, so they are drawn by this program and kept with the
// resources: the main window's, the units window's and the blocks window's.
// Usage: vako_tool_bar_images <resources/bitmaps folder>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/font_record.h"

namespace {

constexpr int kSide = 16;  // the tool bar takes its button size from the strip
constexpr int kMainSlots = 43;
constexpr int kUnitsSlots = 35;
constexpr int kBlocksSlots = 37;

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

// The units window's own buttons: delete unit, the four selections by
// element, saved selection, searches, go-to, sort, add and insert, rooms,
// links, the selection to place and the error check.
constexpr std::array<TileSpec, 20> kUnitsTiles = {{
    {15, "BU", kPlacing},  {16, "A", kSubjects}, {17, "G", kGroups},   {18, "AU", kRooms},   {19, "P", kTeachers},
    {20, "GS", kBlocks},   {21, "RS", kBlocks},  {22, "SA", kRooms},   {23, "IR", kFiles},   {24, "UV", kViews},
    {25, "OR", kFiles},    {26, "+", kBlocks},   {27, "DU", kBlocks},  {28, "IA", kBlocks},  {29, "IG", kGroups},
    {30, "AA", kRooms},    {31, "AI", kPlacing}, {32, "AS", kPlacing}, {33, "SP", kPlacing}, {34, "CE", kConditions},
}};

// The blocks window's own buttons: delete block, the four selections by
// element, saved selection, go-to, sort, add, duplicate, the group's blocks
// and their copies, the two insertions, unit generation, the error check,
// the four side lists and the selection of subjects by teacher level.
constexpr std::array<TileSpec, 22> kBlocksTiles = {{
    {15, "BB", kPlacing},  {16, "A", kSubjects}, {17, "G", kGroups},   {18, "AU", kRooms},   {19, "P", kTeachers},
    {20, "GS", kBlocks},   {21, "RS", kBlocks},  {22, "IR", kFiles},   {23, "OR", kFiles},   {24, "+", kBlocks},
    {25, "DB", kBlocks},   {26, "BG", kGroups},  {27, "DG", kGroups},  {28, "IA", kBlocks},  {29, "IG", kGroups},
    {30, "GU", kPlacing},  {31, "CE", kConditions}, {32, "VA", kSubjects}, {33, "VG", kGroups}, {34, "VL", kRooms},
    {35, "VP", kTeachers}, {36, "AN", kSubjects},
}};

// Undo: a curved arrow pointing left.
void UndoArrow(platform::Canvas& canvas, int slot) {
  Polygon(canvas, slot, {{2, 6}, {7, 2}, {7, 4}, {13, 4}, {14, 11}, {11, 11}, {10, 8}, {7, 8}, {7, 10}}, Rgb(40, 110, 200));
}

// Delete: a red cross.
void Cross(platform::Canvas& canvas, int slot) {
  Polygon(canvas, slot, {{2, 4}, {4, 2}, {8, 6}, {12, 2}, {14, 4}, {10, 8}, {14, 12}, {12, 14}, {8, 10}, {4, 14}, {2, 12}, {6, 8}},
          Rgb(200, 30, 30));
}

// Find: a magnifying glass.
void Lens(platform::Canvas& canvas, int slot) {
  Polygon(canvas, slot, {{9, 10}, {11, 9}, {15, 13}, {13, 15}}, kInk);
  Polygon(canvas, slot, {{2, 3}, {5, 1}, {9, 1}, {11, 4}, {11, 7}, {9, 10}, {5, 10}, {2, 7}}, Rgb(190, 220, 245));
}

// Print: a printer with its sheet.
void Printer(platform::Canvas& canvas, int slot) {
  Polygon(canvas, slot, {{4, 1}, {12, 1}, {12, 6}, {4, 6}}, kWhite);
  Polygon(canvas, slot, {{1, 6}, {15, 6}, {15, 12}, {1, 12}}, Rgb(150, 150, 150));
  Polygon(canvas, slot, {{4, 10}, {12, 10}, {12, 15}, {4, 15}}, kWhite);
}

void DrawMainStrip(platform::Canvas& canvas) {
  OpenFolder(canvas, 7);
  Disk(canvas, 8);
  for (const TileSpec& t : kTiles) Tile(canvas, t.slot, t.text, t.colour);
  Grid(canvas, 30, "VH");
  Grid(canvas, 31, "VE");
  Grid(canvas, 32, "EH");
}

// The standard images the list windows use, and their own tiles.
template <std::size_t N>
void DrawListWindowStrip(platform::Canvas& canvas, const std::array<TileSpec, N>& tiles) {
  UndoArrow(canvas, 3);
  Cross(canvas, 5);
  OpenFolder(canvas, 7);
  Disk(canvas, 8);
  Lens(canvas, 12);
  Printer(canvas, 14);
  for (const TileSpec& t : tiles) Tile(canvas, t.slot, t.text, t.colour);
}

void DrawUnitsStrip(platform::Canvas& canvas) { DrawListWindowStrip(canvas, kUnitsTiles); }
void DrawBlocksStrip(platform::Canvas& canvas) { DrawListWindowStrip(canvas, kBlocksTiles); }

bool WriteStrip(const std::string& path, int slots, void (*draw)(platform::Canvas&)) {
  platform::Bitmap strip(kSide * slots, kSide, kFace);
  {
    platform::Canvas canvas = platform::CanvasOnBitmap(strip);
    draw(canvas);
  }
  if (strip.SavePng(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <bitmaps folder>\n", argv[0]);
    return 2;
  }
  platform::InitApplication(argc, argv);
  const std::string folder = argv[1];
  const bool saved = WriteStrip(folder + "/main_tool_bar.png", kMainSlots, DrawMainStrip) &&
                     WriteStrip(folder + "/units_tool_bar.png", kUnitsSlots, DrawUnitsStrip) &&
                     WriteStrip(folder + "/blocks_tool_bar.png", kBlocksSlots, DrawBlocksStrip);
  platform::ShutdownApplication();
  return saved ? 0 : 1;
}
