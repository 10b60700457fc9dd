#pragma once
// The timetables by subject: for each chosen group, room or teacher its
// classes grouped by subject, one line per class period with the subject,
// the day, the hour and the other two kinds of element. The options of
// "ListadoImpreHo1", the rows that the printed pages, the dBASE table and
// the HTML page all read, the rule that leaves repeated values out, and the
// three outputs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace print {

// The widths of the options, in characters, in the order they are kept.
constexpr int kBySubjectWidths = 8;
constexpr int kBySubjectDayWidth = 4;
constexpr int kBySubjectExtraWidth = 5;
constexpr int kBySubjectExtraHeight = 6;
constexpr int kBySubjectHourWidth = 7;
constexpr int kBySubjectMaxWidth = 99;
constexpr int kBySubjectMinWidth = 5;
constexpr int kBySubjectMinDayWidth = 3;
constexpr int kBySubjectMaxExtra = 10;

// The repeat and order bits ("Repetir dato si es igual al anterior": bit n
// for the element kind n, then the day and the hour; "Orden asignaturas").
constexpr std::uint8_t kRepeatDay = 0x10;
constexpr std::uint8_t kOrderByCell = 0x40;  // "Día-hora"; clear: "Datos"
constexpr std::uint8_t kRepeatHour = 0x80;
// The name options: bit n "Imprimir abreviatura junto al nombre" for kind n.
constexpr std::uint8_t kNamesPosts = 0x40;  // "Imprimir cargos"
// The row options.
constexpr std::uint8_t kRowsRoomPerEntry = 0x01;     // "Varios profesores aula"
constexpr std::uint8_t kRowsPreviousTeacher = 0x02;  // "Sin Profesor, tomar anterior"
constexpr std::uint8_t kRowsMultipleGroups = 0x04;   // "Imprimir grupos múltiples"
constexpr std::uint8_t kRowsNotes = 0x08;            // "Imprimir Notas al horario"

// The options of the running report, kept in the timetable's print options.
struct BySubjectOptions {
  int kind = 1;  // 1 groups, 2 rooms, 3 teachers
  std::array<int, kBySubjectWidths> widths{};
  std::uint8_t repeatOrder = 0;
  std::uint8_t names = 0;
  std::uint8_t rows = 0;
  bool onlyWithClasses = false;
};
BySubjectOptions& BySubject();
// A typed width brought into its range (5..99, the day 3..99, the extras
// 0..10); `raise` also lifts a value below the minimum.
int ClampBySubjectWidth(int index, int value, bool raise);
// The stored options of the kind into BySubject(), each width in its range.
void LoadBySubjectOptions(int kind);
void StoreBySubjectOptions();

// The columns of a row in the order the outputs show them; the column of
// the listed kind does not exist.
constexpr int kColSubject = 0;
constexpr int kColDay = 1;
constexpr int kColHour = 2;
constexpr int kColGroup = 3;
constexpr int kColRoom = 4;
constexpr int kColTeacher = 5;
constexpr int kBySubjectColumns = 6;
// The element kind of a column (0-3), or -1 for the day and the hour.
int ColumnKind(int column);
bool ColumnExists(int column);
// The width typed for the column.
int ColumnWidth(int column);

// One line of the report.
struct OutputRow {
  int subject = -1;
  int group = -1;  // -1: none
  int room = 0;    // 0: none
  int teacher = 0;
  int day = 0;
  int period = 0;
  bool continuation = false;  // a further group of the same entry
  bool opensBlock = false;    // the first line of a subject's block
};
// The rows of an element, in the order every output lists them. The
// working timetable, the unit clusters and the chosen days and periods are
// ready.
std::vector<OutputRow> BySubjectRows(int element);

// The rule that leaves a value out when it repeats the line before.
class RepeatedValues {
 public:
  RepeatedValues() { Reset(); }
  // A block starts, or a page breaks it: every value shows again.
  void Reset() { last_.fill(kNone); }
  // The column's text for the row (code page 1252, cut at the column's
  // width), or empty when the value is left out.
  std::string Take(const OutputRow& row, int column);

 private:
  static constexpr int kNone = -2;
  std::array<int, kBySubjectColumns> last_{};
};
// "Lunes" ..., cut at the width (code page 1252).
std::string BySubjectDayText(int day, int width);
// The hour of a cell: its start time (and "-" and the end from 11
// characters), or the period's label character below 5 characters or
// without an end time.
std::string BySubjectHourText(int day, int period, int width);

// The elements the outputs list, in display order: chosen, printable and,
// with "Imprimir sólo los que tengan clase", with periods to print.
std::vector<int> BySubjectElements();
// The element's name as its heading shows it, its fields as stored: the
// 5-character abbreviation and " - " first when the kind asks for it, then
// the 35-character name (code page 1252).
std::string BySubjectHeadingName(int kind, int element);

// The tutorship partners a heading lists under "Tutor": the teachers of a
// group or the groups of a teacher, tutors first, then those of a
// tutorship subject, then co-tutors, each level in display order; none for
// a room.
std::vector<int> BySubjectTutors(int kind, int element);

// The outputs of the run over the chosen elements.
void PrintTimetablesBySubjectLayout(platform::WindowHandle owner);
void WriteBySubjectHtml(platform::WindowHandle owner);
void WriteBySubjectDbf(platform::WindowHandle owner);

// "ListadoImpreHo1": the number of elements chosen, or -1 when cancelled.
int RunListadoImpreHo1(platform::WindowHandle owner);

}  // namespace print
