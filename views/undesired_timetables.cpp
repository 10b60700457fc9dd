/*
 * Tests a teacher's timetable against a list of numbered criteria and returns those met as a bit
 * mask. The tick and limit of a criterion share one preference byte, which the dialog writes and
 * the test reads back. When counting, hits are summed in the editor's scratch buffer, which the
 * dialog clears, fills by testing one teacher after another, and then prints beside the check
 * boxes. When searching, only ticked criteria run, and the cell they leave in the Probe decides
 * where the view scrolls.
 */
#include "views/undesired_timetables.h"

#include <algorithm>
#include <array>
#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "views/cell_colours.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"

namespace views {
namespace {

using platform::Message;
using platform::WindowHandle;

// Seven bits can hold up to 127, so a stored limit is also cut to kMostLimit before the dialog
// shows it.
constexpr int kLimitMask = 0x7F;
constexpr int kMostLimit = 99;
// Three digits, so that a number typed above the limit is seen and stored as 99.
constexpr int kLimitDigits = 3;
constexpr int kFirstTwoShiftCriterion = 16;
// A control's identifier is its base plus the criterion index: criterion 16 has check box 116,
// edit 216, up-down 316 and count text 416. The bases lie 100 apart and the indices stay below 32,
// so the ranges cannot overlap.
constexpr int kFirstCheckBox = 100;
constexpr int kFirstEdit = 200;
constexpr int kFirstUpDown = 300;
constexpr int kFirstCount = 400;
// Stores the criteria as command 1 does but ends the dialog with 0, so that no search follows.
constexpr int kApply = 90;
// Bytes per teacher in the half-day tables, two for each day. Teacher 3, day 2, second half is at
// 3 * 16 + 2 * 2 + 1 = 53.
constexpr int kDayRecord = 16;
constexpr std::uint8_t kDoublePeriod = 0x80;
// The order matters for criterion 0: it overwrites the recorded cell instead of going through
// RecordLater, so it has to run before the others.
constexpr std::array<int, 20> kCriteria = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};

// Criteria 0, 1 and 15 are plain yes-or-no tests, so their stored byte carries nothing but the
// tick.
bool HasLimit(int i) { return i != 0 && i != 1 && i != 15; }
int Criterion(int i) { return services::pref::Byte(kPrefUndesiredCriteria + i); }
bool TwoShifts() { return model::DayTables().dayHalfCount == 2; }

// The counts of the dialog: 16 bits per criterion in the editor's scratch buffer.
void AddCount(int i) {
  // The low byte comes first: a count of 255 is FF 00 and becomes 00 01. A criterion whose two
  // bytes would pass the end of the buffer is not counted.
  std::vector<std::uint8_t>& s = Editor().scratch;
  const std::size_t at = 2 * static_cast<std::size_t>(i);
  if (at + 1 >= s.size()) return;
  const int value = s[at] | s[at + 1] << 8;
  s[at] = static_cast<std::uint8_t>((value + 1) & 0xFF);
  s[at + 1] = static_cast<std::uint8_t>((value + 1) >> 8);
}

struct Shift {
  int first = 0;
  int last = 0;
};

// Both ends of a Shift are inclusive. A day that is not split gives one range, so callers can loop
// over the result without asking which case holds; six periods give {0, 5}.
std::vector<Shift> Shifts() {
  const model::DerivedDayTables& t = model::DayTables();
  if (!TwoShifts()) return {{0, model::PeriodsPerDay() - 1}};
  return {{t.dayHalfRanges[0], t.dayHalfRanges[1]}, {t.dayHalfRanges[2], t.dayHalfRanges[3]}};
}

// What one teacher's timetable is tested with.
struct Probe {
  int teacher;
  // One entry per period, day after day: with 6 periods, day 2 period 3 is entry 15.
  const std::int16_t* row;
  int periods;
  // Stays -1 until a criterion records a cell, which tells the search whether there is somewhere
  // to scroll to.
  int recordedDay = -1;
  int recordedPeriod = -1;

  int At(int day, int period) const { return row[day * periods + period]; }
  bool Complementary(int unit) const { return unit > 0 && model::TeacherEntryWithFlag04(teacher, unit) != 0; }
  bool Break(int period) const { return IsBreakPeriod(period); }
  // Table 0 reads teacherHalfDayCounts[0], any other value teacherLimitedCounts. Bit 7 is not part
  // of the count. A position past the table gives 0, which meets neither of the tests that Meets
  // passes to SomeDay.
  int Half(int table, int day, int h) const {
    const model::ByteTable& b = table == 0 ? model::Working().base.teacherHalfDayCounts[0] : model::Working().base.teacherLimitedCounts;
    const std::size_t at = kDayRecord * static_cast<std::size_t>(teacher) + 2 * static_cast<std::size_t>(day) + static_cast<std::size_t>(h);
    return at < b.size() ? b[at] & 0x7F : 0;
  }
  int Full(int k) const {
    const model::ByteTable& b = model::Working().base.teacherFullHalfDays[static_cast<std::size_t>(k)];
    return static_cast<std::size_t>(teacher) < b.size() ? b[static_cast<std::size_t>(teacher)] : 0;
  }
  // Keeps the latest cell in day and period order over all the criteria tested: with (1, 4)
  // recorded, (1, 2) is ignored and (2, 0) replaces it.
  void RecordLater(int day, int period) {
    if (day > recordedDay || (day == recordedDay && period > recordedPeriod)) {
      recordedDay = day;
      recordedPeriod = period;
    }
  }
  // A free neighbour or one whose unit has no groups.
  bool LoneSide(int day, int q, const Shift& s) const {
    // A neighbour beyond the shift counts as free, so the other half of the day cannot give a
    // class company.
    if (q < s.first || q > s.last) return true;
    const int v = model::GetCellOccupant(model::kTeachers, teacher, day * periods + q, 0);
    if (v <= 0) return true;
    const model::ByteTable& flags = model::Working().base.unitRunFlags;
    return static_cast<std::size_t>(v) < flags.size() && (flags[static_cast<std::size_t>(v)] & model::kRunHasGroups) == 0;
  }
};

// Only the first and the last occupied period of a shift are candidates. The first is judged by
// the neighbour found after it, the last by the one found before it, and the last is looked at
// only when the first fails. The search ends at the first shift with a match.
bool IsolatedComplementary(Probe& p) {
  bool met = false;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (const Shift& s : Shifts()) {
      int first = -1;
      int last = -1;
      for (int q = s.first; q <= s.last; ++q) {
        if (p.At(d, q) <= 0) continue;
        if (first < 0) first = q;
        last = q;
      }
      if (first < 0) continue;
      if (p.Complementary(p.At(d, first)) && p.LoneSide(d, model::FindNextFreePeriod(first, d, 1, 0), s)) {
        p.recordedDay = d;
        p.recordedPeriod = first;
        met = true;
      } else if (p.Complementary(p.At(d, last)) && p.LoneSide(d, model::FindPreviousFreePeriod(last, d, 0), s)) {
        p.recordedDay = d;
        p.recordedPeriod = last;
        met = true;
      }
      if (met) return true;
    }
  }
  return false;
}

bool CentralMarksBroken(Probe& p) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int q = 0; q < p.periods; ++q) {
      if (p.At(d, q) > 0 && model::IsCellRunAllowed(p.teacher, d, q) != 0) {
        p.RecordLater(d, q);
        return true;
      }
    }
  }
  return false;
}

bool ManyComplementaryInShift(Probe& p, int limit) {
  for (int d = 0; d < model::DayCount(); ++d) {
    for (const Shift& s : Shifts()) {
      int count = 0;
      for (int q = s.first; q <= s.last; ++q) {
        if (!p.Complementary(p.At(d, q))) continue;
        // A period flagged as double weighs two. With a limit of 2, a single followed by a double
        // makes 3, and the double's cell is recorded. The count starts again in each shift.
        count += (static_cast<std::uint8_t>(model::Parameters()[model::kPeriodValuesOffset + q]) & kDoublePeriod) ? 2 : 1;
        if (count > limit) {
          p.RecordLater(d, q);
          return true;
        }
      }
    }
  }
  return false;
}

// A break duty between runs of ordinary classes longer than the limit.
bool BreakDutyBetweenRuns(Probe& p, int limit) {
  // Counts ordinary classes outwards from the duty. Break periods are stepped over without ending
  // the run; a free period or a complementary class ends it.
  const auto run = [&](int d, int q, int step) {
    int classes = 0;
    for (q += step; q >= 0 && q < p.periods; q += step) {
      if (p.Break(q)) continue;
      const int v = p.At(d, q);
      if (v <= 0 || p.Complementary(v)) break;
      ++classes;
    }
    return classes;
  };
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int q = 0; q < p.periods; ++q) {
      if (!p.Break(q) || p.At(d, q) <= 0) continue;
      const int before = run(d, q, -1);
      const int after = run(d, q, 1);
      // Both sides need a class. With a limit of 4, three before and two after is a hit, while
      // five before and none after is not.
      if (before >= 1 && after >= 1 && before + after > limit) {
        p.RecordLater(d, q);
        return true;
      }
    }
  }
  return false;
}

// A day test over the half-day counts of a table: half 0 morning, 1
// afternoon, 2 both.
template <typename Test>
bool SomeDay(Probe& p, int table, int half, int recordPeriod, Test test) {
  for (int d = 0; d < model::DayCount(); ++d) {
    const int value = half == 2 ? p.Half(table, d, 0) + p.Half(table, d, 1) : p.Half(table, d, half);
    if (test(value)) {
      // The counts tell the day but not the period, so the caller chooses which period to record.
      p.RecordLater(d, recordPeriod);
      return true;
    }
  }
  return false;
}

bool FreeHalfDayWithClass(const Probe& p) {
  for (int d = 0; d < model::DayCount(); ++d) {
    const std::vector<Shift> shifts = Shifts();
    for (std::size_t h = 0; h < shifts.size(); ++h) {
      if (model::IsCellRangeFree(p.teacher, d, static_cast<int>(h)) == 0) continue;
      for (int q = shifts[h].first; q <= shifts[h].last; ++q) {
        if (p.At(d, q) > 0) return true;
      }
    }
  }
  return false;
}

// Each shift with a class adds one, however many classes it holds. On an undivided day this counts
// the days with classes.
int BusyShifts(const Probe& p) {
  int busy = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (const Shift& s : Shifts()) {
      for (int q = s.first; q <= s.last; ++q) {
        if (p.At(d, q) > 0) {
          ++busy;
          break;
        }
      }
    }
  }
  return busy;
}

bool Meets(Probe& p, int i, int limit) {
  const int afternoon = model::DayTables().firstAfternoonPeriod - 1;
  // A single module is a hit whatever the limit, and an empty day is never one. With a limit of 3,
  // counts of 1 and 2 pass; with 0 or 1, only a count of 1.
  const auto fewModules = [limit](int c) { return c == 1 || (c > 0 && c < limit); };
  const auto over = [limit](int c) { return c > limit; };
  switch (i) {
    case 0: return IsolatedComplementary(p);
    case 1: return CentralMarksBroken(p);
    case 2: return ManyComplementaryInShift(p, limit);
    case 3: return p.Full(1) > limit;
    case 4: return SomeDay(p, 0, 2, 0, fewModules);
    case 5: return SomeDay(p, 1, 2, 0, over);
    case 6: return SomeDay(p, 0, 2, 0, over);
    case 7: return BreakDutyBetweenRuns(p, limit);
    case 8: case 9: {
      // One call serves both criteria: 8 compares its returned total with the limit, 9 the largest
      // of the daily values it writes into the array.
      std::array<std::uint8_t, model::kMaxDays> days{};
      const int week = generator::CountTeacherDayGaps(p.teacher, days.data(), model::HasTeacherTwoShiftsFlag(p.teacher), nullptr, nullptr);
      return i == 8 ? week > limit : generator::MaxOfDays(days.data()) > limit;
    }
    case 15: return FreeHalfDayWithClass(p);
    case 16: return p.Full(2) > limit;
    case 17: return SomeDay(p, 0, 0, 0, fewModules);
    case 18: return SomeDay(p, 0, 1, afternoon, fewModules);
    case 19: return SomeDay(p, 1, 0, 0, over);
    case 20: return SomeDay(p, 1, 1, 0, over);
    case 21: return SomeDay(p, 0, 0, 0, over);
    case 22: return SomeDay(p, 0, 1, 0, over);
    case 23: return p.Full(0) > limit;
    case 24: return BusyShifts(p) > limit;
    default: return false;
  }
}

// ---- The dialog.

void CountUndesiredTimetables(WindowHandle dialog) {
  std::vector<std::uint8_t>& s = Editor().scratch;
  // AddCount only adds, so without this every recount would pile up on the previous one.
  std::fill(s.begin(), s.end(), 0);
  // Element 0 is left out, just as the command does nothing when the current element is 0.
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) TestUndesiredTimetable(t, true);
  for (int i : kCriteria) {
    if (platform::DialogItem(dialog, kFirstCheckBox + i) == platform::kNoWindow || !platform::ItemEnabled(dialog, kFirstCheckBox + i)) continue;
    platform::SetItemText(dialog, kFirstCount + i, "(" + std::to_string(UndesiredTimetableCount(i)) + ")");
  }
}

int LimitTyped(WindowHandle dialog, int i) {
  bool ok = false;
  const int typed = platform::ItemInt(dialog, kFirstEdit + i, &ok);
  // A typed 150 becomes 99, and text that does not read as a number becomes 0.
  return ok ? std::clamp(typed, 0, kMostLimit) : 0;
}

void StoreCriteria(WindowHandle dialog) {
  for (int i = 0; i < kUndesiredCriteria; ++i) {
    int byte = 0;
    if (platform::DialogItem(dialog, kFirstCheckBox + i) != platform::kNoWindow) {
      if (HasLimit(i)) byte = LimitTyped(dialog, i);
      if (services::IsItemChecked(dialog, kFirstCheckBox + i)) byte |= kCriterionTicked;
    }
    // All 32 bytes are written, so an index without a check box in the dialog is reset to 0.
    services::pref::SetByte(kPrefUndesiredCriteria + i, static_cast<std::uint8_t>(byte));
  }
}

std::intptr_t PosiblesHorariosNoDeseadosDlgProc(const Message& m) {
  const WindowHandle d = m.window;
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(d);
      for (int i : kCriteria) {
        if (platform::DialogItem(d, kFirstCheckBox + i) == platform::kNoWindow) continue;
        if (HasLimit(i)) {
          platform::SetEditLimit(platform::DialogItem(d, kFirstEdit + i), kLimitDigits);
          const WindowHandle upDown = platform::DialogItem(d, kFirstUpDown + i);
          platform::SetUpDownBuddy(upDown, platform::DialogItem(d, kFirstEdit + i));
          platform::SetUpDownRange(upDown, 0, kMostLimit);
          platform::SetUpDownPosition(upDown, std::min(Criterion(i) & kLimitMask, kMostLimit));
          platform::SetItemInt(d, kFirstEdit + i, std::min(Criterion(i) & kLimitMask, kMostLimit));
        }
        // On an undivided day the criteria from 16 up are shown unticked and disabled. Storing the
        // dialog then clears their ticks but keeps their limits.
        const bool usable = TwoShifts() || i < kFirstTwoShiftCriterion;
        services::SetItemChecked(d, kFirstCheckBox + i, usable && (Criterion(i) & kCriterionTicked) != 0);
        platform::EnableItem(d, kFirstCheckBox + i, usable);
      }
      // Has to follow the loop, since counts are written only beside check boxes that are enabled
      // by then.
      CountUndesiredTimetables(d);
      return 1;
    case platform::Msg::Command: {
      const int c = m.commandId;
      if (c == 1 || c == kApply) {
        // Stored first, because the loop below looks for ticks in the preferences and not in the
        // controls.
        StoreCriteria(d);
        bool ticked = false;
        for (int i : kCriteria) ticked = ticked || (Criterion(i) & kCriterionTicked) != 0;
        platform::EndDialog(d, c == 1 && ticked ? 1 : 0);
      } else if (c == 2) {
        platform::EndDialog(d, -1);
      } else if (c >= kFirstEdit && c < kFirstEdit + kUndesiredCriteria && m.notifyCode == platform::notify::kEditChange &&
                 platform::FocusedWindow() == platform::DialogItem(d, c)) {
        const int i = c - kFirstEdit;
        const int limit = LimitTyped(d, i);
        // The recount takes its limits from the preferences, so the new one is stored before it.
        // The tick stays as last stored, whatever the check box shows now.
        services::pref::SetByte(kPrefUndesiredCriteria + i, static_cast<std::uint8_t>((Criterion(i) & kCriterionTicked) | limit));
        CountUndesiredTimetables(d);
      }
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

std::uint32_t TestUndesiredTimetable(int teacher, bool counting) {
  Probe p{teacher, model::GetElementTimetableRow(model::kTeachers, teacher), model::PeriodsPerDay()};
  std::uint32_t bits = 0;
  for (int i : kCriteria) {
    // Criterion 24 is exempt, because BusyShifts also works on a day with a single range.
    if (i >= kFirstTwoShiftCriterion && i < 24 && !TwoShifts()) continue;
    const int byte = Criterion(i);
    if (!counting && (byte & kCriterionTicked) == 0) continue;
    if (!Meets(p, i, byte & kLimitMask)) continue;
    // Bit i stands for criterion i: meeting 2 and 17 gives 0x20004.
    bits |= 1u << i;
    if (counting) AddCount(i);
  }
  // Criteria 3, 8, 9, 15, 16, 23 and 24 record no cell. When they alone are met, the bits are
  // returned and the view stays where it is.
  if (!counting && p.recordedDay >= 0) {
    ScrollViewToCell(p.recordedDay, p.recordedPeriod);
    RefreshCursorGrid();
  }
  return bits;
}

int UndesiredTimetableCount(int i) {
  const std::vector<std::uint8_t>& s = Editor().scratch;
  const std::size_t at = 2 * static_cast<std::size_t>(i);
  return at + 1 < s.size() ? s[at] | s[at + 1] << 8 : 0;
}

int AskUndesiredTimetableCriteria() {
  const int result = services::RunDialogInModalLevel("PosiblesHorariosNoDeseados", Editor().frame, PosiblesHorariosNoDeseadosDlgProc);
  // A dialog that could not be opened gives the same result as a cancelled one.
  return result == platform::kDialogFailed ? -1 : result;
}

bool IsUndesiredTimetableCommand(int command) { return command == 1739 || command == 739; }

bool RunUndesiredTimetableCommand(int command) {
  if (!IsUndesiredTimetableCommand(command)) return false;
  const EditorState& e = Editor();
  // Returns true though nothing was searched: the result says that the command belongs here, not
  // that a timetable was tested.
  if (e.currentKind != model::kTeachers || e.currentElement == 0) return true;
  if (command == 1739 && AskUndesiredTimetableCriteria() <= 0) return true;
  TestUndesiredTimetable(e.currentElement, false);
  return true;
}

}  // namespace views
