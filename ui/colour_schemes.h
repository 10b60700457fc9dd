#pragma once
// The colour model of lists, grids and views: the active colour set (pairs of
// text and background per element kind), the four colour tables of 64
// background colours and the per-kind association (by kind, by level, by sort
// fields). The setters put the colours on a canvas and keep one current brush
// of the background colour for the painter.
#include <cstdint>
#include <span>

#include "platform/canvas.h"

namespace ui {

// Pairs of the colour set.
constexpr int kPairChangedValues = 4;
// A view type that is always coloured.
constexpr int kViewAlways = 33;
// Sizes of the colour model.
constexpr int kColourTableEntries = 64;
constexpr int kColourSetSlots = 16;

// Colour of a slot of a colour set (the active set when none is given);
// slot 15 is the active table's cursor text colour. A value with a top byte
// stands for the system colour of the slot.
platform::ColourRef ColourValue(int slot, std::span<const std::uint8_t> colourSet = {});

// Colours of a pair (0..3 the kinds, 4 changed values) when its mask has the
// view type (or the view type is kViewAlways): returns the background, -1 when
// nothing was set.
int SetKindColours(platform::Canvas& canvas, int pair, int viewType);
// The colours of changed values (reversed pair 4) when view type 3 of that
// mask is on; -1 otherwise.
int SetMarkColours(platform::Canvas& canvas);
// The colours of the element at a display position by its kind's association
// (the program's association bytes when none are given).
int SetElementColours(platform::Canvas& canvas, int kind, int position, int viewType,
                      const std::uint8_t* association = nullptr);
// The colour table entry SetElementColours would use; -1 for none.
int LevelColourSlot(int kind, int position, int viewType);
// Entry of a colour table (0..3) of the working tables.
platform::ColourRef ColourTableEntry(int table, int entry);
// The text colour of a colour table (0..3); black when it stands for a
// system colour.
platform::ColourRef ColourTableTextColour(int table);
// The table the view painters use (number 0..3; bit 2 set means 0).
void SelectColourTable(int number);
int SelectedColourTable();

// The colours of the room choice: the text colour for a number of possible
// rooms, and colour n of that set.
void SetRoomChoiceTextColour(platform::Canvas& canvas, int possibleRooms);
platform::ColourRef RoomChoiceColour(int n);

// The brush of the last background set by a setter.
const platform::Brush& CurrentColourBrush();
bool HasCurrentColourBrush();
void ForgetCurrentColourBrush();

}  // namespace ui
