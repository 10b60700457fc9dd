#pragma once
// The preview of a unit's move that the timetable editor shows while the
// user drags a unit: the units that would have to leave the cell, the
// conditions the new placement would break and the room the timetables of
// the changed teachers need. The preview moves the unit for real and then
// restores the step snapshot the editor saved before.
#include <array>
#include <cstdint>
#include <vector>

namespace generator {

constexpr int kPreviewEntries = 40;
// Entry codes: displaced units (the element is the group, room or teacher
// where the conflict lies, or the incompatible unit), a broken condition
// (code = bit + 10, the value its element count) and the messages that stand
// alone in the list.
constexpr int kPreviewGroup = 1;
constexpr int kPreviewRoom = 2;
constexpr int kPreviewTeacher = 3;
constexpr int kPreviewIncompatible = 5;
constexpr int kPreviewConditionBase = 10;
constexpr int kPreviewFirstMessage = 111;
constexpr int kPreviewMultipleGroup = 120;  // "No puede colocarse el grupo múltiple"
constexpr int kPreviewMultipleRoom = 121;   // "No puede colocarse el aula múltiple"
constexpr int kPreviewChain = 202;          // "No puede colocarse la unidad seguida"
// FindMoveConflict: nothing blocks the chain any more.
constexpr int kNoMoveConflict = -10;

// ProgramStateFlags bit 16, the editor's option "Quitar aulas no fijas": a
// class gives up a room that is taken when the room is not fixed.
constexpr std::uint32_t kRemoveUnfixedRoomsFlag = 1u << 16;

// The editor's option byte.
constexpr int kPreviewListConditions = 0x01;
constexpr int kPreviewCountTeachers = 0x02;

struct PreviewEntry {
  std::uint8_t code = 0;
  std::uint16_t value = 0;
  std::uint16_t element = 0;
};

// What the editor window sets before it asks for previews.
struct PreviewSettings {
  int options = 0;      // kPreviewListConditions, kPreviewCountTeachers
  int columns = 0;      // the window's column count (the widest entry of a message)
  int windowWidth = 0;  // client width, pixels
  int charWidth = 0;    // the editor's character width m
  int lineHeight = 0;   // the editor's line height c
};

// The preview result the editor reads when it paints.
struct MovePreview {
  PreviewSettings settings;
  std::array<PreviewEntry, kPreviewEntries> entries{};
  int count = 0;
  int displaced = 0;    // displaced-unit entries, kept when the list is emptied
  int widest = 0;       // the widest entry, for the window's horizontal extent
  int extraHeight = 0;  // the height the changed teachers' timetables need
  // The teachers whose timetable the move changes and their rows after it
  // (one per teacher, CellsPerWeek values each), when they were counted.
  std::vector<int> changedTeachers;
  std::vector<std::int16_t> changedRows;
};

MovePreview& Preview();

// PreviewUnitMove: fills Preview() for the unit dropped at the cell; the
// working timetable is back at the step snapshot on return.
void PreviewUnitMove(int unit, int cell);
// FindMoveConflict: the first placed unit that blocks the unit's chain at
// the cell (code 1, 2, 3 or 5 and the element), kNoMoveConflict when none,
// 0 with code 120, 121 or 202 when the chain cannot stand there at all.
// May take a room out of an entry of the chain when the editor lets the
// classes give up rooms that are not fixed.
int FindMoveConflict(int unit, int cell, int& code, int& element);
// RecordDisplacedChain: appends the unit's chain to the list; 0 when the
// list is full (before or after), else 1.
int RecordDisplacedChain(int unit, int code, int element);

}  // namespace generator
