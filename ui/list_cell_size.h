#pragma once
// The cell size of the list pane of the blocks or the units window: a column
// width and a row height in pixels, kept as two signed 16-bit program
// preferences and bounded by the list font (c its average character width,
// f its height): the width within 11c/2 .. 12c, the height within
// f + 1 .. 2(f + 1).
namespace ui {

struct ListCellSizePreferences {
  int widthOffset;
  int heightOffset;
};

// The list font's average character width and height (at least 1).
int ListFontCharWidth();
int ListFontCharHeight();
int StoredCellWidth(const ListCellSizePreferences& p);
int StoredCellHeight(const ListCellSizePreferences& p);
// A width outside its bounds becomes 6c, a height outside its bounds
// 3(f + 1)/2.
void NormaliseListCellSize(const ListCellSizePreferences& p);
// The size commands: 1532 one pixel wider while below 12c, 1533 narrower
// while above 11c/2, 1534 taller while below 2f, 1535 lower while above
// f + 1. False for any other command.
bool StepListCellSize(const ListCellSizePreferences& p, int command);
// "Pintar niveles" turned on raises the width to at least 11c; turned off it
// takes `narrowing` pixels away, keeping at least `narrowing` (the blocks
// list narrows by 11c/2, the units list by 5c: 11/2 whole characters).
void FitCellWidthToLevels(const ListCellSizePreferences& p, bool levels, int narrowing);

}  // namespace ui
