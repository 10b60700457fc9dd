#pragma once
// The timetable editor's options, at their ProgramPreferences offsets.
#include <cstdint>

namespace views {

constexpr int kPrefContextMenus = 66;        // 16-bit; bit 8: the editor's context menu
constexpr int kContextMenuEditorBit = 0x100;
constexpr int kPrefHighlightSameGroups = 75; // bit 5 bold, bit 6 underline
constexpr std::uint8_t kHighlightBold = 0x20;
constexpr std::uint8_t kHighlightUnderline = 0x40;
constexpr int kPrefHideRelations = 81;       // bit 0 "No ver seguidas-incompatibles"
constexpr int kPrefHideRooms = 82;           // bit 0 "No ver aulas"
constexpr int kPrefEditorView = 85;          // bits below
constexpr std::uint8_t kHideBoxFrames = 0x01;     // "No ver cuadros"
constexpr std::uint8_t kJoinChainCells = 0x02;    // "No pintar línea separación seguidas"
constexpr std::uint8_t kMarkSplitUnits = 0x04;    // "Sustituir último carácter en desdobles"
constexpr int kPrefGroupsAtEnd = 83;        // bit 0 "Pintar grupos al final" of the blocks and units windows
constexpr int kPrefCellColourMode = 103;     // the editor's cell colour scheme
constexpr int kPrefPeriodTimes = 113;        // bit 0 "Horas"
constexpr int kPrefRoomsByTeacher = 115;     // 0: "Horario aulas grupos" on
constexpr int kPrefMoveView = 116;           // bit 0 "Ver unidades mover", bit 1 "Ver horarios prof. mover"
constexpr int kPrefLineStyle = 171;          // bits 0-2 the editor's grid lines
constexpr int kPrefTableTextColours = 178;   // bit 5 the editor's "Primer plano tabla color"
constexpr std::uint8_t kEditorTableTextColours = 0x20;
constexpr int kPrefPossibilities = 189;      // bits 0-5 of the possibilities corner
constexpr std::uint8_t kWidenFirstRelaxation = 0x20;

// Cell colour mode bits.
constexpr int kColourModeTable = 0x07;        // 4 or more: no colours
constexpr int kColourModeTeacherPeriodType = 0x08;
constexpr int kColourModeTeacherLevel = 0x10;
constexpr int kColourModeTeacher = 0x20;
constexpr int kColourModeColumnMarks = 0x40;
constexpr int kColourModeKeepCursor = 0x80;  // "No cambiar fondo cursor"

bool EditorOption(int offset, std::uint8_t mask = 0x01);

// The preferences each form keeps apart: the horizontal form has its own cell
// colour scheme, grid line style (bits 4-6 of the editor's byte), "Primer
// plano tabla color" bit and context menu bit.
constexpr int kPrefHorizontalCellColourMode = 104;
constexpr int kContextMenuHorizontalBit = 0x200;
constexpr std::uint8_t kHorizontalTableTextColours = 0x40;
int CellColourModeOffset();
int CellColourMode();
int GridLineStyle();
void SetGridLineStyle(int style);
std::uint8_t TableTextColoursBit();
bool ContextMenuOffered();
inline bool RoomsShowGroups() { return EditorOption(kPrefRoomsByTeacher, 0xFF) == false; }

}  // namespace views
