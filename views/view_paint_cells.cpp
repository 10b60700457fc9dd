// The lines of one cell of the timetable view: the period's times, the free
// elements of a free view, the element's mark, and the classes of the units
// placed there, each entry on a line of its own.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/element_notes.h"
#include "print/output_texts.h"
#include "services/message_boxes.h"
#include "ui/colour_schemes.h"
#include "views/cell_colours.h"
#include "print/view_options.h"
#include "views/view_paint.h"

namespace views {
namespace {

constexpr char kFreeLetters[] = "PBCHLK";
constexpr int kStrNote = 4359;  // "Nota "
constexpr int kBreakContent = -7;
constexpr int kNoClassContent = -4;
enum Code { kSubjectCode = 0, kGroupCode = 1, kRoomCode = 2 };

bool IsMultiple(int kind, int element) {
  return (kind == model::kGroups && model::IsMultipleGroup(element)) ||
         (kind == model::kRooms && model::GetRoomMaxClasses(element) > 0);
}

int MarkOf(int kind, int element, int day, int period) {
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, period);
}

void NextLine(PaintRun& run) {
  ++run.cellLine;
  run.rowLines = std::max(run.rowLines, run.cellLine);
}

void DrawCellText(PaintRun& run, int x, const std::string& cp1252) {
  if (run.draw) run.Text(run.cellX + x, run.rowTop + run.cellLine, cp1252);
}

// A room shown with its ring of equivalent rooms ("Aulas equivalentes como
// una"); a multiple room shows its own rows instead.
bool RingShown(int kind, int element) {
  return kind == model::kRooms && print::Option(print::kPrefEquivalentRooms) &&
         !model::Working().base.equivalentRoomNext.empty() && model::Working().base.roomRowStart[element] == 0;
}

// The rows of the element's table that hold its units: the extra rows of a
// multiple group or room, the rooms of an equivalent ring, or its own row.
std::vector<std::pair<int, int>> ElementRows(int kind, int element) {
  const model::BaseTables& b = model::Working().base;
  std::vector<std::pair<int, int>> rows;  // matrix row, the element the row stands for
  if (kind == model::kGroups && b.multipleGroupRowStart[element] != 0) {
    for (int r = 0; r < b.multipleGroupRowCount[element]; ++r) rows.push_back({b.multipleGroupRowStart[element] + r, element});
  } else if (kind == model::kRooms && b.roomRowStart[element] != 0) {
    for (int r = 0; r < b.roomRowsNeeded[element]; ++r) rows.push_back({b.roomRowStart[element] + r, element});
  } else if (RingShown(kind, element)) {
    int room = element;
    for (int steps = 0; steps < model::ElementCountOfKind(model::kRooms); ++steps) {
      rows.push_back({room, room});
      room = b.equivalentRoomNext[room];
      if (room == element || room == 0) break;
    }
  } else {
    rows.push_back({element, element});
  }
  return rows;
}

// Walks the unit's printable entries with the carry-over rules of the
// outputs: a missing teacher taken from the entry before ("Sin Profesor,
// tomar anterior"), a missing room from the one remembered, which an entry
// with an ordinary group forgets.
template <typename Visit>
void ForEachShownEntry(int unit, Visit visit) {
  if (!model::IsValidUnit(unit)) return;
  model::ConstWords at = model::EntriesOfUnitOrBlock(unit, 6);
  print::PrintEntry e;
  int previousTeacher = 0;
  int previousTeacherRoom = 0;
  int rememberedRoom = 0;
  while (print::NextPrintEntry(at, e)) {
    if (e.room != 0 && !model::IsElementPrintable(model::kRooms, e.room)) e.room = 0;
    if (e.teacher != 0) {
      previousTeacher = e.teacher;
      previousTeacherRoom = e.room;
    } else if (print::Option(print::kPrefEntryRules, print::kTakePreviousTeacher) && previousTeacher != 0) {
      e.teacher = previousTeacher;
      if (e.room == 0) e.room = previousTeacherRoom;
    }
    if (e.room == 0) {
      e.room = rememberedRoom;
    } else if (print::Option(print::kPrefEntryRules, print::kSeveralTeachersRoom)) {
      rememberedRoom = e.room;
    }
    if (e.groupKinds & 1) rememberedRoom = 0;
    if (model::IsElementPrintable(model::kSubjects, e.subject) && model::IsElementPrintable(model::kTeachers, e.teacher)) {
      visit(e);
    }
  }
}

bool EntryHasGroup(const print::PrintEntry& e, int group) {
  const std::uint8_t* end = model::ListTableEnd(e.groups);
  for (model::ConstWords g = e.groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    if (model::WordAt(g, 0) == group) return true;
  }
  return false;
}

bool EntryNamesRoom(const print::PrintEntry& e, int room) {
  if (e.room == room) return true;
  if (e.room <= 0 || e.room >= model::ElementCountOfKind(model::kRooms)) return false;
  if (model::GetAssociatedMultipleRoom(e.room) == room) return true;
  return model::Working().base.roomRowStart[e.room] != 0 && model::IsLargerRoomOf(room, e.room);
}

int WriteGroups(PaintRun& run, const print::PrintEntry& e, int x) {
  const std::uint8_t* end = model::ListTableEnd(e.groups);
  const model::BaseTables& b = model::Working().base;
  for (model::ConstWords g = e.groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    if (group >= model::ElementCountOfKind(model::kGroups) || !model::IsElementPrintable(model::kGroups, group)) continue;
    if (b.multipleGroupRowStart[group] != 0 && !print::Option(print::kPrefEntryRules, print::kShowMultipleGroups)) continue;
    x = DrawCellElementText(run, kGroupCode, group, x, 0);
  }
  return x;
}

// One entry on a line of its own: the texts that the view does not already
// name.
void WriteEntry(PaintRun& run, const print::PrintEntry& e, int unit, bool subject, bool teacher, bool room, bool groups,
                int teacherCode) {
  NextLine(run);
  int x = 0;
  if (subject) {
    x = DrawCellElementText(run, kSubjectCode, e.subject, x, unit);
    run.shownKinds[e.subject] |= 1;
  }
  if (teacher && e.teacher != 0) {
    x = DrawCellElementText(run, teacherCode, e.teacher, x, 0);
    run.shownKinds[e.teacher] |= 4;
  }
  if (room && e.room != 0) x = DrawCellElementText(run, kRoomCode, e.room, x, 0);
  if (groups) WriteGroups(run, e, x);
}

// The subject view and the views of "no room" and "no teacher": the entries
// of every unit placed at the cell that name the element.
int ListEntriesAtCell(PaintRun& run, int cell) {
  const int kind = run.kind;
  const int element = run.v.element;
  NextLine(run);
  const int countLine = run.cellLine;
  int found = 0;
  for (int unit : run.unitsAt[cell]) {
    ForEachShownEntry(unit, [&](const print::PrintEntry& e) {
      const bool counts = (kind == model::kSubjects && e.subject == element) ||
                          (kind == model::kTeachers && e.teacher == 0) ||
                          (kind == model::kRooms && e.room == 0 && model::IsEntryPlaceable(e.words));
      if (!counts) return;
      ++found;
      WriteEntry(run, e, unit, kind != model::kSubjects, kind != model::kTeachers, kind != model::kRooms, true, 3);
    });
  }
  // The no-room and no-teacher elements stand for no one: their cells say
  // nothing until a class lacks a room or a teacher.
  if (found > 0 || kind == model::kSubjects) {
    const int saved = run.cellLine;
    run.cellLine = countLine;
    DrawCellText(run, 0, std::to_string(found));
    run.cellLine = saved;
  }
  return found;
}

// The classes of the element's units at the cell.
void ListElementUnits(PaintRun& run, int cell) {
  const int kind = run.kind;
  const int element = run.v.element;
  const bool whole = print::Option(print::kPrefWholeUnits);
  const bool totals = kind == model::kTeachers && print::Option(print::kPrefSubjectTotals);
  std::vector<int> listed;
  for (const auto& [row, rowElement] : ElementRows(kind, element)) {
    const int unit = model::GetElementTimetableRow(kind, row)[cell];
    if (unit <= 0) continue;
    if (whole && std::find(listed.begin(), listed.end(), unit) != listed.end()) continue;
    listed.push_back(unit);
    ForEachShownEntry(unit, [&](const print::PrintEntry& e) {
      const bool countHours = totals && e.teacher == element && !run.draw;
      if (whole) {
        if (countHours) ++run.subjectHours[e.subject];
        WriteEntry(run, e, unit, true, true, true, true, run.teacherCode);
      } else if (kind == model::kGroups && EntryHasGroup(e, element)) {
        WriteEntry(run, e, unit, true, true, true, false, run.teacherCode);
      } else if (kind == model::kRooms && EntryNamesRoom(e, rowElement)) {
        WriteEntry(run, e, unit, true, true, false, true, run.teacherCode);
      } else if (kind == model::kTeachers && e.teacher == element) {
        if (countHours) ++run.subjectHours[e.subject];
        WriteEntry(run, e, unit, true, false, true, true, run.teacherCode);
      }
    });
  }
}

int BusyRows(int kind, int element, int cell) {
  int busy = 0;
  for (const auto& [row, rowElement] : ElementRows(kind, element)) {
    if (model::GetElementTimetableRow(kind, row)[cell] > 0) ++busy;
  }
  return busy;
}

// The colour of an element's cell with a unit, by the colour mode.
int UnitColour(PaintRun& run, int cell, int period, int unit, int content) {
  const int kind = run.kind;
  if (kind == model::kTeachers && print::TeacherHourTypes()) return model::FirstEarlierPeriodChar(period) + kFirstCountedColour;
  if (kind != model::kTeachers && print::GroupRoomColourRule() != 0) {
    int teacher = -1;
    model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
      if (teacher < 0) teacher = model::EntryTeacher(e);
    });
    if (teacher <= 0) return kFirstCountedColour;
    const int value = print::GroupRoomColourRule() == 2 ? model::OrderPositionOf(model::kTeachers, teacher)
                                                 : model::ElementLevel(model::kTeachers, teacher) + 1;
    return value % kTeacherColours + kFirstCountedColour;
  }
  return ColourOfContent(run, cell, content, true);
}

void ChooseElementCellColour(PaintRun& run, int day, int period, int cell, int v) {
  const int kind = run.kind;
  const int element = run.v.element;
  if (model::IsNoClassCell(day, period)) v = kNoClassContent;
  const bool multiple = IsMultiple(kind, element);
  // A multiple room, and a cell with classes of an element of several rows,
  // go by how many of its rows hold classes: the busy rooms of a ring shown
  // as one, else the count of the element's own row. A multiple group's
  // cell without classes keeps its mark, as an ordinary element's does.
  int content = v;
  const bool severalRows = multiple || ElementRows(kind, element).size() > 1;
  if ((kind == model::kRooms && multiple) || (v > 0 && severalRows)) {
    content = RingShown(kind, element) ? BusyRows(kind, element, cell) : std::max(v, 0);
  } else if (v > 0) {
    content = model::UnitClusterNumber(v);
  }
  run.content[cell] = content;
  const bool hourTypes = kind == model::kTeachers && print::TeacherHourTypes() && v > 0;
  if (IsBreakPeriod(period) && !hourTypes) {
    run.content[cell] = kBreakContent;
    run.colour[cell] = 7;
  } else if (v > 0 && !multiple) {
    run.colour[cell] = static_cast<std::uint8_t>(UnitColour(run, cell, period, v, content));
  } else if (kind == model::kTeachers && v == 0 && print::TeacherSetMarks() && (run.teacherMarks[cell] & 1)) {
    run.content[cell] = -run.teacherMarks[cell];
    run.colour[cell] = run.teacherMarks[cell];
  } else {
    run.colour[cell] = static_cast<std::uint8_t>(ColourOfContent(run, cell, content, true));
  }
}

// A free view's cell: the chosen elements of the kind that are free there,
// each with the letter of its kind of free cell.
int ListFreeElements(PaintRun& run, int day, int period) {
  const int kind = run.kind;
  NextLine(run);
  const int countLine = run.cellLine;
  int found = 0;
  for (int position = 0; position < model::ElementCountOfKind(kind); ++position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    if (element < 0 || element >= static_cast<int>(run.v.chosen.size()) || !(run.v.chosen[element] & 2)) continue;
    if (!model::PassesLevel63Filter(kind, element)) continue;
    const int c = model::ClassifyFreeCell(day, period, kind, element, 1);
    if (c == 0) continue;
    ++found;
    NextLine(run);
    const int code = kind == model::kTeachers ? run.teacherCode : kind;
    const int x = DrawCellElementText(run, code, element, 0, 0);
    if (x < run.cellWidth) DrawCellText(run, x, std::string(1, kFreeLetters[(c > 3 ? c - 2 : c) + 2]));
  }
  // The no-room and no-teacher elements stand for no one: their cells say
  // nothing until a class lacks a room or a teacher.
  if (found > 0 || kind == model::kSubjects) {
    const int saved = run.cellLine;
    run.cellLine = countLine;
    DrawCellText(run, 0, std::to_string(found));
    run.cellLine = saved;
  }
  return found;
}

void CountedContentColour(PaintRun& run, int day, int period, int cell, int found, int mark) {
  int content = found;
  if (found == 0) content = model::IsNoClassCell(day, period) ? kNoClassContent : -mark;
  run.content[cell] = content;
  if (IsBreakPeriod(period)) {
    run.content[cell] = kBreakContent;
    run.colour[cell] = 7;
  } else {
    run.colour[cell] = static_cast<std::uint8_t>(ColourOfContent(run, cell, content, false));
  }
}

// One line per note of the cell: "N" and its number, or "Nota " and the
// number in a cell wider than 8.
void WriteNotesOfCell(PaintRun& run, int cell) {
  if (run.noteCounts.empty()) return;
  const int before = print::CountNotesBefore(run.noteCounts, cell);
  const std::string word = run.cellWidth > 8 ? platform::Cp1252FromUtf8(services::LoadResString(kStrNote)) : "N";
  for (int n = 0; n < run.noteCounts[cell]; ++n) {
    NextLine(run);
    DrawCellText(run, 0, word + std::to_string(before + n + 1));
  }
}

}  // namespace

int DrawCellElementText(PaintRun& run, int kindCode, int element, int x, int unit) {
  const int kind = kindCode & 3;
  const int w = print::ViewWidth(kind);
  if (w < 1) return x;
  if (x + w > run.cellWidth) {
    NextLine(run);
    x = 0;
  }
  if (run.draw && !run.v.hitTest) {
    std::string text = print::CellItemText(kindCode, element, w);
    if (kindCode < 4 && kind == model::kSubjects && print::Option(print::kPrefCellExtras, print::kSplitSubstitute) && w > 3 &&
        model::IsValidUnit(unit) && (model::UnitRunFlagsInWorkingTimetable(unit) & model::kRunSplitInChain)) {
      const std::size_t last = text.find_last_not_of(' ');
      const std::size_t at = last == std::string::npos ? 0 : last + 2;
      const std::size_t place = at < static_cast<std::size_t>(w) ? at : static_cast<std::size_t>(w) - 1;
      text.resize(std::max(text.size(), place + 1), ' ');
      text[place] = static_cast<char>(print::SplitSubstitute());
    }
    const bool kindColours = print::Option(print::kPrefTextColours, print::kTableTextColours);
    platform::ColourRef previous = 0;
    if (kindColours) {
      const platform::ColourRef c = ui::ColourValue(2 * kind);
      previous = run.canvas.SetTextColour((c >> 24) != 0 ? 0 : c);
    }
    run.Text(run.cellX + x, run.rowTop + run.cellLine, text);
    if (kindColours) run.canvas.SetTextColour(previous);
  }
  return x + w + 1;
}

void PaintCellContent(PaintRun& run, int day, int period) {
  const int cell = day * model::PeriodsPerDay() + period;
  const int kind = run.kind;
  const int element = run.v.element;
  run.cellLine = 0;
  if (print::Option(print::kPrefCellExtras, print::kCellHours) && model::CellEndEntry(day, period) != 0) {
    NextLine(run);
    if (model::CellTableEntry(day, period) >= 0) {
      char start[8] = {};
      char end[8] = {};
      model::FormatMinutesBlank(model::CellTableEntry(day, period), start);
      model::FormatMinutesBlank(model::CellEndEntry(day, period), end);
      DrawCellText(run, 0, std::string(start) + "-" + end);
    }
  }
  if (run.free) {
    if (model::IsNoClassCell(day, period)) {
      if (!run.draw) CountedContentColour(run, day, period, cell, 0, 0);
      return;
    }
    const int found = ListFreeElements(run, day, period);
    if (!run.draw) CountedContentColour(run, day, period, cell, found, 0);
    return;
  }
  const int mark = MarkOf(kind, element, day, period);
  if (print::Option(print::kPrefShowMarks)) {
    NextLine(run);
    std::string text(1, model::IsNoClassCell(day, period) ? ' ' : model::kMarkCharacters[mark]);
    const int own = kind == model::kSubjects ? 0 : model::GetElementTimetableRow(kind, element)[cell];
    if (IsMultiple(kind, element) && mark == 0 && own >= 0) {
      text = std::to_string(kind == model::kGroups ? model::CountGroupClassesInExtraRows(element, day, period)
                                                   : model::CountRoomClassesInExtraRows(element, day, period));
    }
    DrawCellText(run, 0, text);
  }
  const bool pseudo = kind == model::kSubjects || (element == 0 && kind != model::kGroups);
  if (pseudo) {
    const int found = ListEntriesAtCell(run, cell);
    if (!run.draw && run.colouring) CountedContentColour(run, day, period, cell, found, mark);
  } else {
    int v = model::GetElementTimetableRow(kind, element)[cell];
    if (v > 0 && !IsMultiple(kind, element) && !model::UnitHasElementForOutput(kind, element, v)) v = 0;
    if (!run.draw && run.colouring) ChooseElementCellColour(run, day, period, cell, v);
    if (v > 0 || ElementRows(kind, element).size() > 1) ListElementUnits(run, cell);
  }
  WriteNotesOfCell(run, cell);
}

}  // namespace views
