#pragma once
// Painting helpers shared by owner-drawn lists and grids: colour pairs by
// style, numbers in cells, the selection frame, the rows of text lists and of
// element lists, the lines and labels of a day x period grid, and the colour
// chooser for one slot of a colour table.
#include <cstdint>
#include <span>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "services/system_colours.h"

namespace ui {

// Row painter flags.
constexpr unsigned kRowKindMask = 0x3F;
constexpr unsigned kRowGreyUnmarked = 0x20;
constexpr unsigned kRowNoRightMargin = 0x40;
constexpr unsigned kRowOnePiece = 0x80;        // text rows
constexpr unsigned kRowNoElement = 5;          // text rows of no element: system colours
constexpr unsigned kRowSkipsFirst = 0x80;      // element rows: item n shows position n + 1
constexpr unsigned kRowPaintDisabled = 0x100;
// Colour states beside the styles of SetSystemColours.
constexpr int kColourBySelection = -1;
constexpr int kStyleGreyText = 10;
// The view type of the rows of dialog lists.
constexpr int kViewDialogs = 19;
// Grid arguments with a meaning of their own.
constexpr int kGridNoDays = -100;
constexpr int kGridNoLeftLabels = -101;
constexpr int kGridCrossTotals = -1001;
constexpr int kGridNoPeriods = -100;

void DrawNumberPadded(platform::Canvas& canvas, int x, int y, std::uint32_t number, int widthInCharacters);
void DrawNumberLeft(platform::Canvas& canvas, const platform::Rect& rect, std::uint32_t number);
void DrawNumberCentred(platform::Canvas& canvas, const platform::Rect& rect, std::uint32_t number);
void DrawNumberRight(platform::Canvas& canvas, const platform::Rect& rect, std::uint32_t number);
void DrawNumberCentredSigned(platform::Canvas& canvas, const platform::Rect& rect, int number);

// Two black lines inside the rectangle and a white one around it; a row's
// texts start kSelectionFrameWidth inside the rectangle, clear of it.
constexpr int kSelectionFrameWidth = 2;
void DrawSelectionFrame(platform::Canvas& canvas, const platform::Rect& rect, unsigned itemState);
void DeleteCurrentBrush();

void DrawTextListItem(const platform::DrawItemInfo& item, unsigned flags, int colourState, int viewType);
void DrawListItem(const platform::DrawItemInfo& item, unsigned flags, int colourState);
void DrawElementItem(const platform::DrawItemInfo& item, unsigned flags, int colourState, int viewType, int rowWord,
                     int extraWidth);
void DrawElementItemRect(const platform::DrawItemInfo& item, unsigned flags, int position, int colourState,
                         int viewType, int rowWord, int extraWidth);
void DrawElementText(platform::Canvas& canvas, const platform::Rect& rect, int kind, int position, int rowWord);

void DrawDayHourGrid(platform::Canvas& canvas, int x, int y, int cellWidth, int cellHeight, int columns, int rows,
                     int firstDay, int firstPeriod);
bool SelectContrastPen(platform::Canvas& canvas);
void RestoreContrastPen(platform::Canvas& canvas);

// Chooses a colour for entry slot of a table of 64 colours, or for a slot
// above 63 slot - 64 of the active colour set. Nonzero when a different
// colour was chosen and stored.
int ChooseColourForSlot(int slot, platform::WindowHandle owner, std::span<std::uint32_t> table);
// An owner-drawn colour button: its colour in a sunken frame, with the
// focus rectangle when it has the focus.
void DrawColourSwatch(const platform::DrawItemInfo& item, platform::ColourRef colour);
// Chooses the colour of entry `slot` of colour table 0..3 of the working
// tables, which are saved when it changed. Nonzero when it changed.
int EditColourTableSlot(int table, int slot, platform::WindowHandle owner);

}  // namespace ui
