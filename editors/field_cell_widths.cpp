// The value column of the field editor by selection: its width per field
// and the fields that Enter walks through.
#include <algorithm>
#include <string>
#include <vector>

#include "editors/field_cells.h"
#include "model/model.h"

namespace editors {

int FieldValueColumnWidth(int kind, int code) {
  const bool teachers = kind == model::kTeachers;
  const bool types = model::DayTables().dayHalfCount >= 2;  // more than one timetable type
  switch (code) {
    case 1: return 13;
    case 4:
    case 49: return 7;
    case 35:
    case 59: return 8;
    case 36:
    case 43:
    case 46:
    case 63:
    case 74: return 9;
    case 40:
    case 76: return 12;
    case 60:
    case 62:
    case 67:
    case 139: return 10;
    case 71: return 33;
    case 16: return types ? 44 : 14;
    case 11: {
      const int width = types ? (teachers ? 44 : 21) : (teachers ? 23 : 9);
      return model::AreUnitTotalsFromUnits() ? width : width - 4;
    }
    case 23: return model::FieldTextWidth(code) + 4;
    default: return model::FieldTextWidth(code) + 2;
  }
}

// The totals show their number, the unit counts of each timetable type
// only with more than one type (the teachers' with their limits, 7
// characters), and the simple units only when the totals come from the
// units; the teachers' day conditions show one character per cell of each
// estimate-condition triple (the complete days and the free afternoons only
// with more than one type), a blank between the triples; the teachers
// together show the teacher and its count, then each condition.
std::vector<SummaryPart> SummaryParts(int kind, int code) {
  if (code == 71) return {{0, 9}, {9, 4}, {13, 4}, {17, 4}, {21, 6}, {27, 6}};
  const bool types = model::DayTables().dayHalfCount >= 2;
  if (code == 16) {
    std::vector<SummaryPart> parts;
    for (int triple = 0; triple < 4; ++triple) {
      if (triple % 2 == 1 && !types) continue;
      if (!parts.empty()) parts.push_back({parts.back().at + 1, 1});
      for (int c = 0; c < 3; ++c) parts.push_back({4 * triple + c, 1});
    }
    return parts;
  }
  if (code != 11) return {};
  const bool teachers = kind == model::kTeachers;
  std::vector<SummaryPart> parts = {{0, 4}};
  if (teachers) parts.push_back({7, 4});
  const int first = teachers ? 14 : 7;
  const int typeLength = teachers ? 7 : 4;
  for (int h = 0; h < 3 && types; ++h) parts.push_back({first + 7 * h, typeLength});
  if (teachers) parts.insert(parts.end(), {{35, 4}, {42, 4}});
  if (model::AreUnitTotalsFromUnits()) parts.push_back({teachers ? 49 : 28, 4});
  return parts;
}

bool TeacherClassDaysImpossible(int teacher) {
  if (teacher <= 0 || teacher >= model::ElementCountOfKind(model::kTeachers)) return false;
  const std::uint8_t* entry = model::TeacherTypeEntry(teacher);
  return entry != nullptr && (entry[0] >> 4) > model::DayCount();
}

std::vector<SummaryCell> SummaryCells(int kind, int element, int code, const std::string& value) {
  std::vector<SummaryCell> cells;
  for (const SummaryPart& part : SummaryParts(kind, code)) {
    if (part.at >= static_cast<int>(value.size())) break;
    std::string text = value.substr(static_cast<std::size_t>(part.at), static_cast<std::size_t>(part.length));
    const bool marked = (static_cast<unsigned char>(text[0]) & 0x80) != 0;
    for (char& ch : text) ch = static_cast<char>(ch & 0x7F);
    cells.push_back({text, marked});
  }
  if (code == 11 && kind == model::kTeachers && TeacherClassDaysImpossible(element)) cells.push_back({"i", false});
  return cells;
}

std::string PreferenceCountsText(int kind, int element) {
  constexpr char kMarks[] = "?!N";
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, element));
  std::string text;
  for (int mark = model::kMarkQuestion; mark <= model::kMarkNo; ++mark) {
    int count = 0;
    for (int day = 0; day < model::DayCount(); ++day) {
      for (int period = 0; period < model::PeriodsPerDay(); ++period) count += model::GetGridMark(grid, day, period) == mark ? 1 : 0;
    }
    std::string column = count == 0 ? std::string(3, ' ') : std::to_string(count);
    column.insert(0, 3 - std::min<std::size_t>(column.size(), 3), ' ');
    text += column + (count == 0 ? ' ' : kMarks[mark - model::kMarkQuestion]);
  }
  return text;
}

bool IsFieldEnterEditable(int kind, int element, int code) {
  switch (code) {
    case 6: case 11: case 16: case 21: case 24: case 25: case 27: case 28: case 29: case 32: case 48: case 78:
      return false;
    case 60:
    case 61: return !(kind == model::kRooms && model::GetRoomMaxClasses(element) != 0);
    case 67: return kind == model::kRooms && model::GetRoomMaxClasses(element) != 0;
    case 66: {
      if (kind != model::kRooms) return true;
      const model::ConstRecord r = model::RoomRecord(element);
      const bool alone = r[146] == element || r[146] == 255;  // the ring of equivalent rooms
      return alone && r[148] == 0 && r[149] == 0;
    }
    default: return true;
  }
}

}  // namespace editors
