#pragma once
// The options of the timetable view, kept in the program preferences, and
// the split-class substitute character kept with the timetable.
#include <cstdint>

namespace print {

// Preference bytes and their bits.
constexpr int kPrefCompatibleBlank = 138;     // "Horas compatibles en blanco"
constexpr int kPrefIncompatibleBlank = 139;   // bit 0; bit 1 "Pintar abreviatura junto al nombre"
constexpr int kPrefTeacherNumbers = 140;      // "Poner número profesor"
constexpr int kPrefShowMarks = 141;           // "Ver preferencias"
constexpr int kPrefWholeUnits = 142;          // bit 0; bit 6 "Pintar cargos en profesores"
constexpr int kPrefEntryRules = 143;          // bits 0-2
constexpr int kPrefEquivalentRooms = 144;     // "Aulas equivalentes como una"
constexpr int kPrefPeriodsAcross = 145;       // "Horas en columna"
constexpr int kPrefSubjectTotals = 146;       // "Totales asignaturas en Prof."
constexpr int kPrefCellExtras = 147;          // bits 0-2
constexpr int kPrefColourMode = 150;
constexpr int kPrefTextColours = 178;         // bit 7 "Primer plano tabla color"
constexpr int kPrefWidths = 272;              // 9 x 16-bit

constexpr std::uint8_t kAbbreviationWithName = 0x02;
constexpr std::uint8_t kTeacherPosts = 0x40;
constexpr std::uint8_t kSeveralTeachersRoom = 0x01;  // "Varios profesores aula"
constexpr std::uint8_t kTakePreviousTeacher = 0x02;  // "Sin Profesor, tomar anterior"
constexpr std::uint8_t kShowMultipleGroups = 0x04;   // "Ver grupos múltiples"
constexpr std::uint8_t kCellHours = 0x01;            // "Ver horas casilla"
constexpr std::uint8_t kCellNotes = 0x02;            // "Ver Notas al horario"
constexpr std::uint8_t kSplitSubstitute = 0x04;      // "Sustituir último carácter desdobles:"
constexpr std::uint8_t kTableTextColours = 0x80;

// The nine widths in characters.
enum Width { kWidthSubjects, kWidthGroups, kWidthRooms, kWidthTeachers, kWidthCell, kWidthExtra, kHeightExtra,
             kWidthSubjectNotes, kWidthTeacherNotes, kWidthCount };
constexpr int kDefaultWidths[kWidthCount] = {14, 5, 5, 14, 14, 0, 0, 24, 24};

bool Option(int byte, std::uint8_t bit = 0x01);
int ViewWidth(int which);
void SetViewWidth(int which, int value);

// Cell colour mode (preference byte 150).
int ColourMode();
void SetColourMode(int mode);
int ColourTableOfMode(int mode);   // 0-3, or 4 "Ninguna"
bool ColouringOn();
int GroupRoomColourRule();         // 0 incompatibilities, 1 teacher levels, 2 teachers
bool TeacherHourTypes();           // teacher timetables coloured by hour type
bool TeacherSetMarks();            // the option of control 901

// Hands the output filter the view's level-63 kinds (print options byte 8)
// and the term of the timetable (byte 11).
void SetViewOutputOptions();

// The split-class substitute character (model header byte 668, stored XOR
// 0x2A so that a zero byte reads "*").
int SplitSubstitute();
void SetSplitSubstitute(int character);

}  // namespace print
