#pragma once
// The kinds of work window (services::Notifications().currentWindowKind) the
// program tells apart; the undo list names them (string 9559 + kind + 1).

namespace ui {

inline constexpr int kBlocksWindowKind = 6;
inline constexpr int kClassTeachersWindowKind = 7;    // "Clases de profesores"
inline constexpr int kSubjectTeachersWindowKind = 8;  // "Profesores de las asignaturas"
inline constexpr int kUnitsWindowKind = 9;
inline constexpr int kEditorWindowKind = 15;          // "Ver/Editar horario"
inline constexpr int kHorizontalWindowKind = 16;      // "Edición horizontal"
inline constexpr int kDaysHoursWindowKind = 24;       // "Días y horas"
inline constexpr int kRoomAssignmentWindowKind = 27;  // "Asignación visual de aulas"
inline constexpr int kTimetableViewWindowKind = 28;   // "Ver horarios"
inline constexpr int kCrossTotalsWindowKind = 34;     // "Totales de..."
inline constexpr int kMixedClassesWindowKind = 35;    // "Clases mixtas"

// The class of the single-element data window ProgHorDat1, opened over the
// timetable editor; the units' checks look for it.
inline constexpr const char* kSingleElementWindowClass = "ProgHorDat1";

}  // namespace ui
