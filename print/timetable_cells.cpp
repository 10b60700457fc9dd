// The contents of one cell of a printed timetable: the period's times, the
// element's preference mark, the classes (or the free elements of a free
// timetable) and the references to the element's notes, with the fill code
// the cell's contents give it. Written to a table field, a cell holds its
// mark and its classes or free elements, one item a line.
#include <algorithm>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "print/element_notes.h"
#include "print/entry_carry.h"
#include "print/free_cell_list.h"
#include "print/output_texts.h"
#include "print/print_state.h"
#include "print/timetable_page_run.h"
#include "services/print_service.h"
#include "services/print_primitives.h"

namespace print {
namespace {

constexpr char kPrintedMarks[] = " ?!N-F";
constexpr int kTeacherTypeColours = 0x08;      // background: teachers coloured by hour type
constexpr int kTeacherSetMarkColours = 0x40;   // background: the marks of incompatible hours
// The two bits from here up choose the colour rule of groups and rooms: a background of 0x20 gives
// (0x20 >> 4) & 3 = 2, colour by teacher.
constexpr int kGroupRoomColourShift = 4;
constexpr int kColourByTeacherLevel = 1;
constexpr int kColourByTeacher = 2;
// The rotating fills 8-63 that the teachers' colours take.
constexpr int kTeacherColours = kLastRotatingFill - kFirstRotatingFill + 1;
constexpr int kSubjectAloneLeftOut = 2;
constexpr int kSubjectAloneHidesRun = 1;
constexpr int kMarkWidth = 2;

int CellMark(int kind, int element, int day, int period) {
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, period);
}

// A nonzero row start marks an element as multiple; kinds other than groups and rooms are never
// multiple.
bool IsMultipleElement(int kind, int element) {
  const model::BaseTables& b = model::Working().base;
  if (kind == model::kGroups) return model::TableValue(b.multipleGroupRowStart, element) != 0;
  return kind == model::kRooms && model::TableValue(b.roomRowStart, element) != 0;
}

// Looks at the period's label alone, so it holds for the period on every day, unlike
// model::IsNoClassCell, which is asked about a single day and period.
bool IsNoClassPeriod(int period) { return model::Parameters()[model::kPeriodLabel2Offset + period] == '-'; }

// The units the cell shows read entry by entry, with the carry rules and the
// rules of the kind.
class CellWriter {
 public:
  // One writer serves one cell. The index counts through the week day by day: with 8 periods a
  // day, day 2 and period 3 give 19.
  CellWriter(TimetablePageRun& run, CellTextLayout& layout, int column, TimetableCell cell)
      : run_(run), layout_(layout), column_(column), cell_(cell),
        index_(cell.day * model::PeriodsPerDay() + cell.period) {}

  void Write();

 private:
  void WriteTimes();
  void WriteMark();
  void WriteFreeElements();
  void WriteEntriesOfCell();
  void WriteElementUnits();
  int WriteUnit(int unit, int rowElement, int offset);
  int WriteEntry(const PrintedEntry& e, int room, bool subject, bool teacher, bool showRoom, bool groups);
  int WriteGroups(const PrintedEntry& e, int offset);
  void WriteNoteReferences();
  // True when a sink took the text; the caller must then neither advance the line nor draw.
  // Without a sink it is false and the part is drawn.
  bool PartToSink(CellPart part, const std::string& text) {
    return layout_.sink != nullptr && layout_.sink->CellPartText(part, text);
  }
  bool BelongsToElementTimetable(const PrintedEntry& e, int room, int rowElement) const;
  void TakeFill(int identity, int firstTeacher);
  int Item(int itemKind, int element, int offset, int number = 0) {
    return DrawCellElementText(layout_, column_, itemKind, element, offset, number);
  }

  TimetablePageRun& run_;
  CellTextLayout& layout_;
  int column_;
  TimetableCell cell_;
  int index_;
  // The subject of the previous entry, set back to -1 at each unit so that a subject is never
  // hidden because of another unit's entry.
  int lastSubject_ = -1;
  int listed_ = 0;  // entries or free elements listed
};

// The printed flags of the units belong to the run, not to this writer, so they are cleared first;
// otherwise a unit shown in an earlier cell could be left out here. Times, mark, contents and note
// references follow in this order because each takes the next free line.
void CellWriter::Write() {
  layout_.line = 0;
  std::fill(run_.unitPrinted.begin(), run_.unitPrinted.end(), 0);
  WriteTimes();
  if (run_.free) {
    WriteFreeElements();
    // Comes after the listing because the number of free elements found is the cell's identity for
    // the fill.
    TakeFill(model::IsNoClassCell(cell_.day, cell_.period) ? kIdentityNoClassCell : listed_, 0);
  } else {
    WriteMark();
    if (Option(run_, kOptPreferences) != kPreferencesOnly) {
      // Subjects, and element 0 of rooms and teachers, are answered by going through all units;
      // the others read their units from their timetable rows.
      const bool byCell = run_.kind == model::kSubjects || (run_.element == 0 && run_.kind != model::kGroups);
      if (byCell) {
        WriteEntriesOfCell();
      } else {
        WriteElementUnits();
      }
    }
  }
  WriteNoteReferences();
}

// "Imprimir horas casilla": the cell's start and end times.
void CellWriter::WriteTimes() {
  if ((Option(run_, kOptCellTimesNotes) & kOptCellTimes) == 0 || WritesContentsOnly(layout_)) return;
  const int day = cell_.day;
  const int period = cell_.period;
  const int general = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  // A cell without an end time of its own is passed over, unless hours are relative and the period
  // has a general start time.
  if (model::CellEndEntry(day, period) == 0 && !(run_.relativeHours && general > 0)) return;
  const int dayStart = model::CellTableEntry(day, period);
  // One test decides the source of both times, so a cell's own start is never paired with the
  // period's general end.
  const bool own = dayStart > 0;
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesBlank(own ? dayStart : general, start);
  model::FormatMinutesBlank(own ? model::CellEndEntry(day, period)
                                : model::ParameterWord(model::kPeriodEndOffset + 2 * period),
                            end);
  const std::string times = std::string(start) + "-" + end;
  // A page gives a cell without classes the period's times; the printed
  // cell leaves its line blank.
  if (PartToSink(CellPart::kTimes, times)) return;
  NextCellLine(layout_);
  if (dayStart < 0 && !(run_.relativeHours && general > 0)) return;
  DrawCellPlainText(layout_, column_, 0, times);
}

// "Imprimir preferencias": the element's mark, or the busy members of a
// multiple group or room and the classes of no room or no teacher.
void CellWriter::WriteMark() {
  if (Option(run_, kOptPreferences) == 0) return;
  const int kind = run_.kind;
  const int element = run_.element;
  if (model::IsNoClassCell(cell_.day, cell_.period)) {
    // A no-class cell still takes its mark line, which keeps the lines below level with those of
    // its neighbours.
    if (!PartToSink(CellPart::kMark, " ")) NextCellLine(layout_);
    return;
  }
  const int mark = CellMark(kind, element, cell_.day, cell_.period);
  // Only the two low bits choose the character: mark 3 prints "N", and mark 5 prints "?" because 5
  // & 3 is 1.
  std::string text(1, kPrintedMarks[mark & 3]);
  const bool counted = IsMultipleElement(kind, element) || (element == 0 && kind != model::kGroups);
  if (mark == 0 && counted && kind != model::kSubjects) {
    // For element 0 the row's value is itself the count. For a multiple group or room it only
    // tells whether to count, and the number comes from the extra rows; a negative value leaves
    // the mark's character in place.
    const int value = model::GetElementTimetableRow(kind, element)[index_];
    if (value >= 0) {
      int count = value;
      if (kind == model::kGroups && element != 0) count = model::CountGroupClassesInExtraRows(element, cell_.day, cell_.period);
      if (kind == model::kRooms && element != 0) count = model::CountRoomClassesInExtraRows(element, cell_.day, cell_.period);
      text = std::to_string(count);
    }
  }
  if (PartToSink(CellPart::kMark, text)) return;
  NextCellLine(layout_);
  // Padding applies to drawn marks only, as the sink got the bare text above: "4" becomes "4 ",
  // while "12" stays as it is.
  text.resize(std::max<std::size_t>(text.size(), kMarkWidth), ' ');
  DrawCellPlainText(layout_, column_, 0, text);
}

void CellWriter::WriteFreeElements() {
  const int kind = run_.kind;
  for (const FreeCellElement& free : ListFreeCellElements(kind, cell_.day, cell_.period, run_.legendCodes)) {
    ++listed_;
    NextCellLine(layout_);
    const int offset = Item(kind == model::kTeachers ? run_.teacherItemKind : kind, free.element, 0);
    // The legend code follows the name on the same line and is dropped when the name already ends
    // beyond the cell's width.
    if (free.code != 0 && offset <= run_.cellWidth) DrawCellPlainText(layout_, column_, offset, std::string(1, free.code));
  }
}

// A printed entry on a line of its own: the texts the timetable does not
// already name, then its groups.
int CellWriter::WriteEntry(const PrintedEntry& e, int room, bool subject, bool teacher, bool showRoom, bool groups) {
  NextCellLine(layout_);
  ++listed_;
  int offset = 0;
  if (subject) {
    // Cell contents written alone always name the subject; otherwise a subject equal to the
    // previous entry's can be left out. The previous subject is updated in either case, so a run
    // of equal subjects is compared entry by entry.
    if (WritesContentsOnly(layout_) || SubjectDiffersFromPrevious(lastSubject_, e.subject, run_.choices.sameSubjectHidden)) {
      offset = Item(model::kSubjects, e.subject, offset);
    }
    lastSubject_ = e.subject;
    // Notes that this subject appears, even if its text was just hidden, so that its footnote can
    // be found later. The size test guards against a run whose footnote table is empty or shorter.
    if (e.subject < static_cast<int>(run_.footnotes.size())) run_.footnotes[static_cast<std::size_t>(e.subject)] |= kFootnoteSubject;
  }
  if (teacher && e.teacher != 0) {
    offset = Item(run_.teacherItemKind, e.teacher, offset);
    if (e.teacher < static_cast<int>(run_.footnotes.size())) run_.footnotes[static_cast<std::size_t>(e.teacher)] |= kFootnoteTeacher;
  }
  if (showRoom && room != 0) offset = Item(model::kRooms, room, offset);
  if (groups) offset = WriteGroups(e, offset);
  return offset;
}

// The entry's groups that print, a whole level by its label with "Imprimir
// nivel de grupos si están todos".
int CellWriter::WriteGroups(const PrintedEntry& e, int offset) {
  const int carry = Option(run_, kOptCarry);
  std::vector<int> levelsShown;
  ForEachPrintedGroup(e, [&](int group) {
    if (group >= model::ElementCountOfKind(model::kGroups) || !model::IsElementPrintable(model::kGroups, group)) return;
    // Multiple groups are skipped unless the carry option asks for them, and this comes before the
    // level test, so a skipped one cannot stand for its level.
    if (IsMultipleElement(model::kGroups, group) && (carry & kOptCarryMultipleGroups) == 0) return;
    if ((carry & kOptCarryWholeLevels) != 0) {
      const int level = model::ElementLevel(model::kGroups, group);
      // When all groups of a level are in the entry, the first that prints stands for the level
      // and the rest are skipped. Three groups that make up a level thus give one text, while a
      // lone group of another level keeps its own.
      if (model::AllGroupsOfLevelInList(e.groups, level) != 0) {
        if (std::find(levelsShown.begin(), levelsShown.end(), level) != levelsShown.end()) return;
        levelsShown.push_back(level);
        offset = Item(model::kGroups, group, offset, 1);
        return;
      }
    }
    offset = Item(model::kGroups, group, offset);
  });
  return offset;
}

bool CellWriter::BelongsToElementTimetable(const PrintedEntry& e, int room, int rowElement) const {
  switch (run_.kind) {
    case model::kGroups: {
      bool holds = false;
      ForEachPrintedGroup(e, [&](int group) { holds = holds || group == rowElement; });
      return holds && model::IsElementPrintable(model::kGroups, rowElement) != 0;
    }
    // A class belongs to a room in three ways: it is held there, its room's associated multiple
    // room is this one (unless the units option turns that off), or its room is multiple and this
    // one counts as a larger room of it.
    case model::kRooms: {
      if (room == rowElement) return true;
      if (room <= 0 || room >= model::ElementCountOfKind(model::kRooms)) return false;
      if ((Option(run_, kOptUnits) & kOptUnitsKindExtra) == 0 && model::GetAssociatedMultipleRoom(room) == rowElement) {
        return true;
      }
      return IsMultipleElement(model::kRooms, room) && model::IsLargerRoomOf(rowElement, room) != 0;
    }
    case model::kTeachers: return e.teacher == rowElement;
    // Subject timetables do not come through here; they choose their entries in
    // WriteEntriesOfCell.
    default: return false;
  }
}

// One unit of a group, room or teacher timetable; returns the offset after
// its last text.
int CellWriter::WriteUnit(int unit, int rowElement, int offset) {
  // The offset is handed back unchanged when nothing is written. Each entry starts a new line at
  // offset 0, so otherwise the result is the end of the last entry's line, where the caller may
  // add a group's name.
  const int kind = run_.kind;
  const int carry = Option(run_, kOptCarry);
  const bool whole = (Option(run_, kOptUnits) & kOptUnitsWhole) != 0;
  // Made anew for each unit, so a teacher or room is never carried from one unit into the next.
  UnitEntryCarry carrier((carry & kOptCarryPreviousTeacher) != 0, (carry & kOptCarryRoomPerEntry) != 0);
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  if (cursor == nullptr) return offset;
  lastSubject_ = -1;
  bool hidingRun = false;
  PrintedEntry e;
  for (int room = NextUnitEntry(cursor, e); room != kNoMoreEntries; room = NextUnitEntry(cursor, e)) {
    // Has to run before any test that skips the entry, because a skipped entry may still supply
    // what a later one carries on.
    carrier.Apply(room, e);
    // Hides the entries that follow a subject standing alone, up to and including the next one
    // with a real group; normal output resumes after that one.
    if (hidingRun) {
      hidingRun = (e.groupFlags & kEntryHasRealGroup) == 0;
      continue;
    }
    if (!model::IsElementPrintable(model::kSubjects, e.subject) || !model::IsElementPrintable(model::kTeachers, e.teacher)) {
      continue;
    }
    if (whole) {
      offset = WriteEntry(e, room, true, true, true, true);
    } else if (!BelongsToElementTimetable(e, room, rowElement)) {
      continue;
    } else if (kind == model::kGroups) {
      // Only a group's entry with neither teacher nor room gets here. Depending on the subject it
      // is left out, or it is written and starts a hidden run, or it is written like any other.
      if (e.teacher == 0 && room == 0) {
        const int alone = model::GetSubjectField156Low(e.subject);
        if (alone == kSubjectAloneLeftOut) continue;
        hidingRun = alone == kSubjectAloneHidesRun;
      }
      offset = WriteEntry(e, room, true, true, true, false);
    } else if (kind == model::kRooms) {
      offset = WriteEntry(e, room, true, true, false, true);
    } else {
      offset = WriteEntry(e, room, true, false, true, true);
    }
    // Whole units also print entries of other teachers, so the teacher is compared again before
    // the class is counted. Counting happens only while collecting, so other passes over the cells
    // do not add to it.
    const bool counts = kind == model::kTeachers && e.teacher == run_.element && run_.collecting &&
                        e.subject < static_cast<int>(run_.subjectClasses.size());
    if (counts && Option(run_, kOptCombined) != 0) ++run_.subjectClasses[static_cast<std::size_t>(e.subject)];
  }
  return offset;
}

// The first entry's teacher of a unit (0 none).
int FirstTeacherOf(int unit) {
  model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
  if (cursor == nullptr) return 0;
  PrintedEntry e;
  return NextUnitEntry(cursor, e) == kNoMoreEntries ? 0 : e.teacher;
}

void CellWriter::WriteElementUnits() {
  const bool whole = (Option(run_, kOptUnits) & kOptUnitsWhole) != 0;
  const bool groupTexts =
      run_.combine == TimetableCombine::kAllSelectedGroups || run_.combine == TimetableCombine::kLinkedGroups;
  const bool optionalCell = run_.optionalSubjects && run_.optionalCodes[static_cast<std::size_t>(index_)] != 0;
  int identity = model::IsNoClassCell(cell_.day, cell_.period) ? kIdentityNoClassCell
                                                               : FreeCellIdentity(CellMark(run_.kind, run_.element, cell_.day, cell_.period));
  int firstUnit = 0;
  int busyRows = 0;
  int offset = 0;
  for (const TimetableRowSource& source : run_.rows) {
    int unit = model::GetElementTimetableRow(run_.kind, source.row)[index_];
    // In a single timetable the unit in the row must also have the element for output; if not, the
    // row counts as free.
    if (unit > 0 && run_.combine == TimetableCombine::kSingle &&
        model::UnitHasElementForOutput(run_.kind, run_.element, unit) == 0) {
      unit = 0;
    }
    // Drops free rows and numbers beyond the printed flags, which are indexed by unit just below.
    if (unit <= 0 || unit >= static_cast<int>(run_.unitPrinted.size())) continue;
    // Counted before the repeat test, so a unit found in two rows counts as two busy rows even
    // when it is written once.
    ++busyRows;
    if (firstUnit == 0) firstUnit = unit;
    const bool printedHere = run_.unitPrinted[static_cast<std::size_t>(unit)] != 0;
    // A repeat is dropped when whole units are printed or members are combined, as it would give
    // the same text. In the other combinations it is written again, for the next row's element.
    if (printedHere && (whole || run_.combine == TimetableCombine::kMembers)) continue;
    run_.unitPrinted[static_cast<std::size_t>(unit)] = 1;
    if (optionalCell) {
      // An optional cell shows one line with its code in place of the classes, written at the
      // first busy row; later rows are only counted.
      if (busyRows == 1) {
        NextCellLine(layout_);
        offset = Item(model::kSubjects, 0, 0, run_.optionalCodes[static_cast<std::size_t>(index_)]);
      }
      continue;
    }
    offset = WriteUnit(unit, source.element, offset);
    // Stands after the unit's last text on the same line and tells which of the combined groups
    // the class belongs to.
    if (groupTexts) offset = Item(model::kGroups, source.element, offset);
  }
  if (firstUnit == 0) {
    TakeFill(identity, 0);
    return;
  }
  // What makes two cells look alike depends on the combination: the first unit itself for members,
  // the number of busy rooms for equivalent rooms (2 when two are taken), otherwise the cluster of
  // the first unit.
  if (run_.combine == TimetableCombine::kMembers) {
    identity = firstUnit;
  } else if (run_.combine == TimetableCombine::kEquivalentRooms) {
    identity = busyRows;
  } else {
    identity = model::UnitClusterNumber(firstUnit);
  }
  TakeFill(identity, FirstTeacherOf(firstUnit));
}

// The subject timetable and those of no room and no teacher: every unit
// placed at the cell, the entries that belong to the timetable.
void CellWriter::WriteEntriesOfCell() {
  const int kind = run_.kind;
  const int element = run_.element;
  const int carry = Option(run_, kOptCarry);
  const bool severalSubjects = kind == model::kSubjects && Option(run_, kOptCombined) != 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const int placement = model::GetUnitPlacementWord(unit);
    // The day and period are read from the placement word only once it is known to be a placed
    // header.
    if (!model::IsPlacedHeader(placement) || model::IsValidUnit(unit) == 0) continue;
    if (model::DayOfPlacement(placement) != cell_.day || model::PeriodOfPlacement(placement) != cell_.period) continue;
    UnitEntryCarry carrier((carry & kOptCarryPreviousTeacher) != 0, (carry & kOptCarryRoomPerEntry) != 0);
    model::ConstWords cursor = model::EntriesOfUnitOrBlock(unit, 6);
    if (cursor == nullptr) continue;
    lastSubject_ = -1;
    PrintedEntry e;
    // Holds the start of the entry being examined, since reading it moves the cursor past it. The
    // loop therefore copies the cursor before each read; in the other order the placeable test
    // would look at the following entry.
    model::ConstWords at = cursor;
    for (int room = NextUnitEntry(cursor, e); room != kNoMoreEntries; at = cursor, room = NextUnitEntry(cursor, e)) {
      carrier.Apply(room, e);
      if (!model::IsElementPrintable(model::kSubjects, e.subject) || !model::IsElementPrintable(model::kTeachers, e.teacher)) {
        continue;
      }
      // With several subjects combined, the output marks choose the entries; a single subject is
      // compared directly. The timetable of no room also asks that the entry be placeable, so not
      // every entry without a room is listed.
      bool belongs = false;
      if (kind == model::kSubjects) {
        belongs = severalSubjects ? (PrintMark(e.subject) & kMarkOutput) != 0 : e.subject == element;
      } else if (kind == model::kTeachers) {
        belongs = e.teacher == 0;
      } else {
        belongs = room == 0 && model::IsEntryPlaceable(at) != 0;
      }
      if (!belongs) continue;
      // Leaves out what the timetable's title already says: the subject in a single subject's
      // timetable, the teacher in that of no teacher, the room in that of no room.
      WriteEntry(e, room, severalSubjects || element == 0 || kind != model::kSubjects, kind != model::kTeachers,
                 kind != model::kRooms, true);
    }
  }
  // The number of entries listed is the identity, so cells with equally many get the same one; a
  // no-class cell keeps its own whatever it lists.
  const int identity = model::IsNoClassCell(cell_.day, cell_.period) ? kIdentityNoClassCell : listed_;
  TakeFill(identity, 0);
}

void CellWriter::WriteNoteReferences() {
  if (run_.noteCounts.empty() || WritesContentsOnly(layout_)) return;
  for (const std::string& reference : CellNoteReferences(run_.noteCounts, index_, run_.cellWidth)) {
    if (PartToSink(CellPart::kNoteReference, reference)) continue;
    NextCellLine(layout_);
    DrawCellPlainText(layout_, column_, 0, reference);
  }
}

// The fill code of the cell, while collecting: a no-class period, the
// teacher's hour types, the teacher of a group or room class, the marks of a
// teacher's free cell, else by the identity of its contents.
void CellWriter::TakeFill(int identity, int firstTeacher) {
  // Fills are assigned in the collecting pass alone. The rules below are tried in order and the
  // first that applies decides, so a no-class period outranks every colour choice.
  if (!run_.collecting || (run_.background & services::kBackgroundNoTable) != 0) return;
  const int kind = run_.kind;
  const int background = run_.background;
  const bool hasUnit = firstTeacher != 0 || identity > 0;
  int code = -1;
  if (IsNoClassPeriod(cell_.period)) {
    code = kFillNoClassPeriod;
  } else if (!run_.free && kind == model::kTeachers && (background & kTeacherTypeColours) != 0 && hasUnit) {
    code = kFirstRotatingFill + model::FirstEarlierPeriodChar(cell_.period);
  } else if (!run_.free && (kind == model::kGroups || kind == model::kRooms) && hasUnit &&
             ((background >> kGroupRoomColourShift) & 3) != 0) {
    const int rule = (background >> kGroupRoomColourShift) & 3;
    // Classes without a teacher share the first rotating fill.
    if (firstTeacher <= 0) {
      code = kFirstRotatingFill;
    } else if (rule == kColourByTeacher) {
      // Wraps round the 56 rotating fills: order position 60 gives 60 % 56 = 4 and so fill 12, the
      // same as position 4.
      code = kFirstRotatingFill + model::OrderPositionOf(model::kTeachers, firstTeacher) % kTeacherColours;
    } else if (rule == kColourByTeacherLevel) {
      // Moved on by one, so level 0 gets fill 9 and not fill 8, which classes without a teacher
      // use.
      code = kFirstRotatingFill + (model::ElementLevel(model::kTeachers, firstTeacher) + 1) % kTeacherColours;
    }
  } else if (!run_.free && kind == model::kTeachers && !hasUnit && (background & kTeacherSetMarkColours) != 0 &&
             !run_.teacherMarks.empty()) {
    // Marks other than these two leave the code unset, and the cell then takes its fill by
    // identity.
    const int marked = run_.teacherMarks[static_cast<std::size_t>(index_)];
    if (marked == 3) code = kFillMarkN;
    if (marked == 5) code = kFillMarkQuestion;
  }
  if (code >= 0) {
    run_.fills.Assign(index_, code, identity);
  } else {
    run_.fills.AssignByIdentity(index_, identity);
  }
}

}  // namespace

int Option(const TimetablePageRun& run, int byte) { return run.choices.options[static_cast<std::size_t>(byte)]; }

// The row value is a day when periods run across. With relative hours it is the number of a class
// within the day, which the element's own timetable turns into a period; otherwise it is the
// period itself.
TimetableCell CellAt(const TimetablePageRun& run, int rowValue, int column) {
  const int across = run.columns[static_cast<std::size_t>(column)];
  if (run.periodsAcross) return {rowValue, across};
  if (run.relativeHours) return {across, model::GroupPeriodOfNthClass(run.element, across, rowValue)};
  return {across, rowValue};
}

void WriteTimetableCell(TimetablePageRun& run, CellTextLayout& layout, int column, TimetableCell cell) {
  // The writer is temporary, so its counts start afresh for each cell, while footnotes, class
  // counts and fills gather in the run.
  CellWriter(run, layout, column, cell).Write();
}

}  // namespace print
