/*
 * Finds the next teacher, or the next free room, that passes a test chosen by command number.
 * RunTeacherSearchCommand tries the plain tests first, then the gap commands that carry their
 * number in the last digit, then a table of handlers. The teacher searches all end in
 * RunTeacherSearch, which starts from the last teacher found and records the new one with the
 * command to repeat. Room searches keep their own position in another slot of the same editor
 * state. Answers to questions are kept outside the command, so a repeat can run without asking.
 */
#include "views/teacher_searches.h"

#include <algorithm>
#include <array>
#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "ui/gap_number_dialog.h"
#include "views/complementary_subjects.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/element_stepping.h"
#include "views/search_dialogs.h"
#include "views/string_ids.h"

namespace views {
namespace {

constexpr int kStrMorningsQuestion = 359;
constexpr int kStrAfternoonsQuestion = 360;
constexpr int kAllowedGapsByte = 158;
// One record per teacher: two bytes for each day, and in the first table the counts of free
// mornings and free afternoons at bytes 14 and 15.
constexpr int kDayRecordBytes = 16;
constexpr int kFreeMorningsByte = 14;
constexpr int kConditionMarksSlot = 8;
constexpr int kLongRunMark = 0x02;    // more consecutive classes than allowed
constexpr int kTypeChangeMark = 0x04;  // more changes of hour type than allowed

enum TeacherSearch {
  kSubject = 1615,
  kBlank = 1616,
  kClass = 1617,
  kExtremes = 1618,
  kGap = 1619,
  kEdgeWithoutMarks = 1621,
  kExtremesNone = 1624,
  kExtremesOne = 1625,
  kGapNumber = 1626,
  kFreeRooms = 1627,
  kTeacherWithoutRoom = 1628,
  kMultipleGroupTeacher = 1629,
  kEdgeWithMarks = 1632,
  kNoClass = 1623,
  kMoreGapsThanData = 1633,
  kDaysWithClasses = 1634,
  kAfternoons = 1635,
  kMornings = 1636,
  // 635, 636 and 638 are the searches 1635, 1636 and 1638 without their question. They are what
  // gets stored as the last command, so repeating goes straight to the search.
  kAfternoonsKept = 635,
  kMorningsKept = 636,
  kComplementary = 2636,
  kCellSetSearch = 1638,
  kCellSetSearchKept = 638,
  kBelowLimits = 1620,
  kLongRuns = 1622,
  kTypeChanges = 1630,
  kWeekGaps = 700,      // + N (1..9)
  kDayGaps = 710,
  kDiscountedGaps = 800,
  kDayExcessGaps = 810,
};

int CursorCell() {
  const EditorState& e = Editor();
  // Cells run through the periods of one day before the next day, both counted from 0: with 6
  // periods, day 2 and period 3 give cell 15.
  return e.cursorDay * model::PeriodsPerDay() + e.cursorPeriod;
}

int UnitAtCursor(int teacher) { return model::GetElementTimetableRow(model::kTeachers, teacher)[CursorCell()]; }

// ClassifyFreeCell of the teacher at the cursor, values above 3 lowered by 2.
int CursorState(int teacher) {
  const EditorState& e = Editor();
  const int v = model::ClassifyFreeCell(e.cursorDay, e.cursorPeriod, model::kTeachers, teacher, 0);
  // Folds 4 and 5 onto 2 and 3, so the tests below need to check only one pair; 1, 0 and negative
  // values stay as they are.
  return v > 3 ? v - 2 : v;
}

// The number of bytes of the teacher's day word in a day table that are
// not 0, counted in the tables the gap sessions look at.
bool ExtremesWord(int teacher, int wanted) {
  const model::BaseTables& b = model::Working().base;
  const bool twoShifts = model::DayTables().dayHalfCount == 2;
  const std::size_t at = kDayRecordBytes * static_cast<std::size_t>(teacher) + 2 * static_cast<std::size_t>(Editor().cursorDay);
  for (int k = 0; k < 3; ++k) {
    // With a single shift only the middle table is read; with two shifts all three are, and a
    // match in one of them is enough.
    if (k != 1 && !twoShifts) continue;
    const model::ByteTable& table = b.teacherHalfDayCounts[static_cast<std::size_t>(k)];
    if (at + 1 >= table.size()) continue;
    // The top bit of each byte is masked off before the test for 0: the bytes 0x83 and 0x80 count
    // as 1.
    const int bytes = ((table[at] & 0x7F) != 0 ? 1 : 0) + ((table[at + 1] & 0x7F) != 0 ? 1 : 0);
    if (bytes == wanted) return true;
  }
  return false;
}

// A lone unit of one class of a complementary subject with at most one
// group, or of one class without groups.
bool LoneComplementaryAtCursor(int teacher) {
  const int unit = UnitAtCursor(teacher);
  // The check for a unit comes first, so the counting functions are called only with a real unit
  // number.
  if (unit <= 0 || model::CountChainUnits(unit) > 1 || model::CountUnitRelations(unit) != 0 || model::CountUnitEntries(unit) != 1) {
    return false;
  }
  bool passes = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    int groups = 0;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int) { ++groups; });
    // Set once, since the unit has exactly one entry at this point.
    passes = groups == 0 || (groups == 1 && IsComplementary(u.subject));
  });
  return passes;
}

// True when one of the teacher's own entries in the unit at the cursor passes the test; entries of
// other teachers are not put to it.
template <typename Test>
bool AnyTeacherEntryAtCursor(int teacher, Test test) {
  bool found = false;
  model::ForEachUnitEntry(UnitAtCursor(teacher), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    if (!found && u.teacher == teacher && test(entry, u)) found = true;
  });
  return found;
}

// A class of the teacher at the cursor whose groups (those of the next
// class with groups when it has none) include the current group.
bool TeachesCurrentMultipleGroup(int teacher) {
  // Taken as a group number, so the caller has to make sure that the editor shows a group.
  const int group = Editor().currentElement;
  bool found = false;
  bool pending = false;  // a class of the teacher waits for the next groups
  model::ForEachUnitEntry(UnitAtCursor(teacher), [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    if (u.teacher == teacher) pending = true;
    if (!pending || model::EntryHasNoGroups(entry)) return;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { found = found || g == group; });
    // The wait ends at the first entry with groups. If the teacher's entry has none and the next
    // entry, of another teacher, has groups 5 and 6, those two are the ones compared.
    pending = false;
  });
  return found;
}

struct Gaps {
  int week = 0;
  int worstDay = 0;
  // Gaps per day, filled by CountTeacherDayGaps; worstDay is derived from them.
  std::array<std::uint8_t, model::kMaxDays> days{};
};

Gaps CountGaps(int teacher) {
  Gaps g;
  g.week = generator::CountTeacherDayGaps(teacher, g.days.data(), model::HasTeacherTwoShiftsFlag(teacher), nullptr, nullptr);
  g.worstDay = generator::MaxOfDays(g.days.data());
  return g;
}

// The gap searches: mode 700 the week, 710 one day, 800 the week less the
// discount, 810 one day with the days' excess; passes with N gaps or more.
bool PassesGapSearch(int teacher, int mode, int n) {
  // Comparing with "> t" makes N the smallest number that passes.
  const int t = n - 1;
  const Gaps g = CountGaps(teacher);
  switch (mode) {
    case kWeekGaps: return g.week > t;
    case kDayGaps: return g.worstDay > t;
    // With 5 gaps in the week, an allowance of 2 and N = 3, the 3 left are more than t = 2, so the
    // teacher passes.
    case kDiscountedGaps: return std::max(0, g.week - generator::TeacherGapAllowance(teacher, g.week)) > t;
    default:
      // t stands on both sides, so the excess over the days has to be greater than the number of
      // unplaced classes. For N = 3, an excess of 4 and 1 unplaced class give 2 + 4 - 1 = 5, which
      // is more than 2.
      return std::max(0, t + generator::SumExcessOverDays(t, g.days.data()) - generator::TeacherUnplacedClasses(teacher)) > t;
  }
}

int RunGapSearch(int command, int mode, int n) {
  return RunTeacherSearch(command, [&](int teacher) { return PassesGapSearch(teacher, mode, n); });
}

// "Número huecos (día): 1,2...": the number and the options of
// PideNumeroHuecos (asked unless the search is repeated).
void GapNumberSearch(bool ask) {
  // A negative answer means the dialog was cancelled, and the last search result stays.
  if (ask && ui::AskGapViewSetting(Editor().frame) < 0) return;
  const std::uint32_t setting = ui::GapViewSetting();
  const bool discount = (setting & ui::kGapDiscountBit) != 0;
  const bool anyDay = (setting & ui::kGapAnyDayBit) != 0;
  const int mode = discount ? (anyDay ? kDayExcessGaps : kDiscountedGaps) : (anyDay ? kDayGaps : kWeekGaps);
  // Stores the command without its number; a repeat reads the same setting again.
  RunGapSearch(kGapNumber, mode, static_cast<int>(setting & ui::kGapMinimumMask));
}

int DaysWithClassIn(int teacher, int half) {
  const model::ByteTable& counts = model::Working().base.teacherHalfDayCounts[0];
  const std::size_t at = kDayRecordBytes * static_cast<std::size_t>(teacher) + kFreeMorningsByte + static_cast<std::size_t>(half);
  // The table counts free half days, so 5 days with 2 free mornings leave 3 mornings with classes.
  // A teacher beyond the end of the table counts as having no free ones.
  return model::DayCount() - (at < counts.size() ? counts[at] : 0);
}

// The teacher's condition marks of the working timetable (slot 8 of the
// condition table) and its warnings of minimums not reached.
int ConditionMarks(int teacher) {
  const model::ByteTable& marks = model::Working().base.teacherConditionTable[kConditionMarksSlot];
  return static_cast<std::size_t>(teacher) < marks.size() ? marks[static_cast<std::size_t>(teacher)] : 0;
}

bool BelowMinimums(int teacher) {
  const model::ByteTable& warnings = model::Working().base.teacherWarnings;
  return static_cast<std::size_t>(teacher) < warnings.size() && warnings[static_cast<std::size_t>(teacher)] != 0;
}

bool SimpleTest(int command, int teacher) {
  const int v = CursorState(teacher);
  switch (command) {
    case kClass: return v == 0;
    case kGap: return v == 1;
    case kEdgeWithoutMarks: return v == 2 || v == 3;
    case kNoClass: return v == -2;
    // Takes in the gaps and both edge states, which the two cases above tell apart.
    case kBlank: return v > 0;
    case kEdgeWithMarks:
      // The same state as kNoClass, narrowed to cells that have a class of the teacher beside
      // them.
      return v == -2 && HasClassNextToPeriod(Editor().cursorDay, Editor().cursorPeriod, model::kTeachers, teacher) != 0;
    case kExtremes: return ExtremesWord(teacher, 2);
    case kExtremesNone: return ExtremesWord(teacher, 0);
    case kExtremesOne: return ExtremesWord(teacher, 1);
    case kComplementary: return LoneComplementaryAtCursor(teacher);
    case kSubject: {
      // Slot 0 of the search results holds the subject to look for.
      const int subject = Editor().searchResultElement[0];
      return AnyTeacherEntryAtCursor(teacher, [&](model::ConstWords, const model::UnpackedUnitEntry& u) { return u.subject == subject; });
    }
    case kTeacherWithoutRoom:
      return AnyTeacherEntryAtCursor(teacher, [](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
        // Room 0 means that no room is set; entries without a real group are not reported.
        return u.room == 0 && model::HasRealGroup(entry) != 0;
      });
    case kMoreGapsThanData: return CountGaps(teacher).week > model::TeacherRecord(teacher)[kAllowedGapsByte];
    case kDaysWithClasses: return generator::DaysWithClassesExcess(teacher) != 0;
    case kBelowLimits:
      return BelowMinimums(teacher) || generator::CheckTeacherFreeBands(teacher) != 0 || generator::IsTeacherOverLimits(teacher) != 0;
    case kLongRuns: return (ConditionMarks(teacher) & kLongRunMark) != 0;
    case kTypeChanges: return (ConditionMarks(teacher) & kTypeChangeMark) != 0;
    default: return false;
  }
}

// Has to list the same commands as the cases of SimpleTest. One missing here never reaches its
// case, and one listed only here would find nobody.
bool IsSimpleTest(int command) {
  switch (command) {
    case kClass: case kGap: case kEdgeWithoutMarks: case kNoClass: case kBlank: case kEdgeWithMarks: case kExtremes:
    case kExtremesNone: case kExtremesOne: case kComplementary: case kSubject: case kTeacherWithoutRoom: case kMoreGapsThanData:
    case kDaysWithClasses: case kBelowLimits: case kLongRuns: case kTypeChanges:
      return true;
    default: return false;
  }
}

// The next room after start in list order, not multiple, free at the cursor
// cell; -1 when none.
int NextFreeRoomAtCursor(int start) {
  const int cell = CursorCell();
  return FindNextElement(model::kRooms, start, model::ElementCountOfKind(model::kRooms) - 1, [cell](int r) {
    return model::GetRoomMaxClasses(r) == 0 && model::GetCellOccupant(model::kRooms, r, cell, 0) == 0;
  });
}

// "Aulas libres": the next free room becomes the other grid's room.
void SearchFreeRoom() {
  EditorState& e = Editor();
  // Starts from the last room found, so repeating the command steps through the free rooms.
  const int room = NextFreeRoomAtCursor(e.searchResultElement[2]);
  if (room < 0) {
    services::ShowNoticeById(kStrNotFound);
    return;
  }
  e.searchResultElement[2] = room;
  e.searchResultKind = model::kRooms;
  e.lastSearchCommand = kFreeRooms;
  RepaintOtherGrid();
}

// RunCellSetSearch's test: the teacher's days, distinct periods or hours
// with a class in the chosen cell set, against the number.
bool PassesCellSetSearch(int teacher) {
  // Four preference bytes in a row hold the question: what to count, how to compare, which cells,
  // and the number.
  const int measure = services::pref::Byte(kPrefRestrictedSearch);
  const int relation = services::pref::Byte(kPrefRestrictedSearch + 1);
  const int set = services::pref::Byte(kPrefRestrictedSearch + 2);
  const int number = services::pref::Byte(kPrefRestrictedSearch + 3);
  const std::uint8_t* sets = model::Model().header.data() + kSearchCellsOffset;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int periods = model::PeriodsPerDay();
  int hours = 0;
  std::vector<bool> periodUsed(static_cast<std::size_t>(periods), false);
  std::vector<bool> dayUsed(static_cast<std::size_t>(model::DayCount()), false);
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      const int cell = d * periods + p;
      // Set 1 and set 2 are bits in a byte per cell; with another value the whole week counts.
      if ((set == 1 && !(sets[cell] & kSearchSetOne)) || (set == 2 && !(sets[cell] & kSearchSetTwo)) || row[cell] <= 0) continue;
      ++hours;
      periodUsed[static_cast<std::size_t>(p)] = true;
      dayUsed[static_cast<std::size_t>(d)] = true;
    }
  }
  const auto used = [](const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); };
  // Classes in periods 1 and 2 of one day and period 1 of another give 2 days, 2 distinct periods
  // or 3 hours.
  const int value = measure == 0 ? used(dayUsed) : measure == 1 ? used(periodUsed) : hours;
  return relation == 0 ? value < number : relation == 1 ? value > number : value == number;
}

// RunCellSetSearch: 1638 asks BusquedaRestringida first, 638 does not.
void RunCellSetSearch(int command) {
  const EditorState& e = Editor();
  if (e.currentKind != model::kTeachers || e.moveMode != 0 || e.unitList != 0) return;
  if (command == kCellSetSearch && AskRestrictedSearch() < 0) return;
  // Stored under the number that doesn't ask, whichever of the two commands started it.
  RunTeacherSearch(kCellSetSearchKept, PassesCellSetSearch);
}

}  // namespace

int RunTeacherSearch(int command, const std::function<bool(int)>& test) {
  EditorState& e = Editor();
  const int count = model::ElementCountOfKind(model::kTeachers);
  const int teacher = FindNextElement(model::kTeachers, e.searchResultElement[3], count - 1, test);
  // On failure the stored position, kind and command stay as they were, so a later search starts
  // from the same place.
  if (teacher < 0) {
    services::ShowNoticeById(kStrNotFound);
    const platform::WindowHandle grid = EditorChild(ActiveGrid());
    if (grid != platform::kNoWindow) platform::InvalidateWindow(grid);
    return -1;
  }
  // This slot is both the result shown and the starting point of the next search.
  e.searchResultElement[3] = teacher;
  e.searchResultKind = model::kTeachers;
  e.lastSearchCommand = command;
  RepaintOtherGrid();
  return teacher;
}

int SearchTeacherMorningsAfternoons(int command) {
  const EditorState& e = Editor();
  if (e.currentKind != model::kTeachers || e.moveMode != 0 || e.unitList != 0) return -1;
  const bool afternoons = command == kAfternoons || command == kAfternoonsKept;
  const int byte = afternoons ? kPrefAfternoonsAsked : kPrefMorningsAsked;
  if (command == kMornings || command == kAfternoons) {
    // The call below takes no limits, so the allowed range, from 0 to the number of days, is set
    // beforehand.
    services::NumberDialogBounds() = {0, model::DayCount()};
    const int n = services::AskNumberBetween(e.frame, services::pref::Byte(byte), afternoons ? kStrAfternoonsQuestion : kStrMorningsQuestion);
    // Cancelling leaves the earlier answer in the preferences.
    if (n < 0) return -1;
    services::pref::SetByte(byte, static_cast<std::uint8_t>(n));
  }
  // Read back from the preferences, so the asking and the kept commands go on alike.
  const int wanted = services::pref::Byte(byte);
  return RunTeacherSearch(afternoons ? kAfternoonsKept : kMorningsKept,
                          [&](int teacher) { return DaysWithClassIn(teacher, afternoons ? 1 : 0) == wanted; });
}

namespace {

bool IsGapSearch(int command) {
  const int n = command % 10;
  // A last digit of 0 is no search, so 700 and 710 are refused while 701 to 709 and 711 to 719 are
  // taken, and likewise from 800.
  return n >= 1 && ((command >= kWeekGaps && command < kWeekGaps + 20) || (command >= kDiscountedGaps && command < kDiscountedGaps + 20));
}

void SearchMultipleGroupTeacher(int command, bool) {
  // Does nothing, not even show the notice, unless the editor shows a multiple group.
  if (Editor().currentKind == model::kGroups && model::IsMultipleGroup(Editor().currentElement) != 0) {
    RunTeacherSearch(command, TeachesCurrentMultipleGroup);
  }
}

using TeacherSearchHandler = void (*)(int command, bool repeat);
// Only the gap number search looks at the repeat flag; the others tell from the command number
// whether to ask.
constexpr services::CommandHandler<TeacherSearchHandler> kTeacherSearchCommands[] = {
    {kGapNumber, [](int, bool repeat) { GapNumberSearch(!repeat); }},
    {kMornings, [](int command, bool) { SearchTeacherMorningsAfternoons(command); }},
    {kAfternoons, [](int command, bool) { SearchTeacherMorningsAfternoons(command); }},
    {kMorningsKept, [](int command, bool) { SearchTeacherMorningsAfternoons(command); }},
    {kAfternoonsKept, [](int command, bool) { SearchTeacherMorningsAfternoons(command); }},
    {kFreeRooms, [](int, bool) { SearchFreeRoom(); }},
    {kCellSetSearch, [](int command, bool) { RunCellSetSearch(command); }},
    {kCellSetSearchKept, [](int command, bool) { RunCellSetSearch(command); }},
    {kMultipleGroupTeacher, SearchMultipleGroupTeacher},
};

}  // namespace

// For the plain tests and gap searches, true means that the command was recognised, even if no
// teacher was found.
bool RunTeacherSearchCommand(int command, bool repeat) {
  if (IsSimpleTest(command)) {
    RunTeacherSearch(command, [command](int teacher) { return SimpleTest(command, teacher); });
    return true;
  }
  if (IsGapSearch(command)) {
    const int n = command % 10;
    // Command 713 splits into mode 710 and N = 3, while the full number is what gets stored for
    // repeating.
    RunGapSearch(command, command - n, n);
    return true;
  }
  return services::RunCommandHandler(kTeacherSearchCommands, command, command, repeat);
}

bool IsTeacherSearchCommand(int command) {
  // Makes the same three checks as RunTeacherSearchCommand, so a new kind of command has to be
  // added to both.
  return IsSimpleTest(command) || IsGapSearch(command) || services::FindCommandHandler(kTeacherSearchCommands, command) != nullptr;
}

}  // namespace views
