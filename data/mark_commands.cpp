// The data window's commands that change the marks of many elements at
// once, the conditioning teachers of groups and the teachers' values that
// cannot be edited now.
#include <algorithm>
#include <cstring>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/bulk_commands.h"
#include "data/data_window.h"
#include "data/field_codes.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrClearMarks = 124;          // + mark: "¿Borrar todas las preferencias ?, ! y N ..."
constexpr int kStrAddConditioning = 380;     // "¿Añadir (si no hay) profesor condicionante ..."
constexpr int kStrTooManyElements = 172;     // "Demasiados elementos"
constexpr int kUndoConditioningTeachers = 1;
constexpr int kFirstClearCommand = 1205;     // the undo code is the command id minus this
constexpr int kTeacherTextBytes = 40;        // abbreviation and name
constexpr int kChangeBordering = 1191;       // "Cambiar N o(y) ! por ?..."; 1297 out to the edge
constexpr int kUndoChangeBordering = 11;
constexpr int kUndoChangeToEdge = 12;
constexpr int kStrUneditableDefaults = 4968;  // "¿Poner al defecto los valores de todos los campos no editables?"
constexpr int kIncompatibleHoursShift = 2;   // teacher byte 145 bits 2-4: the three ranges of cell sets
constexpr int kCellSetRanges = 7;            // day tables' period set flags bits 0-2

void RefreshFields() {
  SyncListCursor();
  model::Model().modifiedFlags |= model::kDataEditFlags;
  RefreshFieldControls(0);
  platform::InvalidateWindow(W().window, true);
}

void ClearGridMarks(int element, int mark) {
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(Kind(), element));
  if (mark == model::kMarkBlank) {
    std::memset(grid, 0, model::kAvailabilityGridSize);
    model::BlockInvalidCells(Kind(), element);
    return;
  }
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (model::GetGridMark(grid, day, period) == mark) model::SetGridMark(grid, day, period, model::kMarkBlank);
    }
  }
}

bool Changeable(int mark, int marks) {
  return (mark == model::kMarkNo && (marks & 1) != 0) || (mark == model::kMarkBang && (marks & 2) != 0);
}

// In one part of a teacher's day, the marks next to its free cells become
// "?": the marked cell next to the first free one from each end of the part
// (the periods tied by the non-simultaneous cell sets count as one), or,
// with toEdge, every mark from that free cell out to the end of the part.
void ChangeBorderingMarks(std::uint8_t* grid, int day, int first, int last, int marks, bool toEdge) {
  const model::DerivedDayTables& t = model::DayTables();
  const auto mark = [&](int p) { return model::GetGridMark(grid, day, p); };
  const auto change = [&](int p) {
    if (Changeable(mark(p), marks)) model::SetGridMark(grid, day, p, model::kMarkQuestion);
  };
  for (int s = first; s < last && mark(s) != model::kMarkBlank;) {
    const int e = t.periodAfter[static_cast<std::size_t>(s)];
    if (e <= s || e > last) break;
    if (mark(e) == model::kMarkBlank) {
      if (toEdge) {
        for (int p = e - 1; p >= first; --p) change(p);
        break;
      }
      change(s);
    }
    s = e;
  }
  for (int s = last; s > first && mark(s) != model::kMarkBlank;) {
    const int e = t.periodBefore[static_cast<std::size_t>(s)];
    if (e >= s || e < first) break;
    if (mark(e) == model::kMarkBlank) {
      if (toEdge) {
        for (int p = e + 1; p <= last; ++p) change(p);
        break;
      }
      change(s);
    }
    s = e;
  }
}

// The teacher that conditions a group: a tutor of the group with the
// group's abbreviation.
bool HasConditioningTeacher(int group) {
  const model::ConstRecord g = model::GroupRecord(group);
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    const model::ConstRecord r = model::TeacherRecord(t);
    if (model::TeacherTutorGroup(r) == group &&
        std::memcmp(model::Abbreviation(r), model::Abbreviation(g), model::kAbbreviationLength) == 0) {
      return true;
    }
  }
  return false;
}

// A fictitious teacher with the group's abbreviation and name, its tutor.
bool AddConditioningTeacher(int group) {
  if (model::ElementCountOfKind(model::kTeachers) >= model::kElementMaxima[model::kTeachers]) {
    services::ShowErrorById(kStrTooManyElements);
    return false;
  }
  const int t = model::AppendElementRecord(model::kTeachers);
  if (t < 0) return false;
  const model::Record r = model::TeacherRecord(t);
  std::memcpy(r, model::GroupRecord(group), kTeacherTextBytes);
  std::memcpy(r + model::kTeacherConditionsOffset, model::kDefaultTeacherConditions,
              sizeof model::kDefaultTeacherConditions);
  r[model::kLevelByteOffset] = model::kFictitiousLevel;
  model::SetTeacherTutorGroup(r, group);
  model::BlockInvalidCells(model::kTeachers, t);
  return true;
}

bool TeacherFieldListed(int code) {
  for (int p = 0; p < DataFieldCount(model::kTeachers); ++p) {
    if (DataFieldCode(model::kTeachers, p) == code) return true;
  }
  return false;
}

}  // namespace

void SetUneditableValuesToDefault() {
  if (Kind() != model::kTeachers) return;
  if (services::AskYesNoById(kStrUneditableDefaults, services::kStyleQuestion) != platform::kAnswerYes) return;
  if (TeacherFieldListed(kTeacherIncompatibleHours)) {
    // An incompatible-hours range the period table no longer holds cannot
    // be edited: the teachers lose it.
    const int missing = ~model::DayTables().periodSetFlags & kCellSetRanges;
    const std::uint8_t cleared = static_cast<std::uint8_t>(~(missing << kIncompatibleHoursShift));
    for (int t = 1; t < ElementCount(); ++t) {
      model::Record r = model::TeacherRecord(t);
      r[model::kTeacherConditionsOffset] &= cleared;
    }
  }
  RefreshFields();
}

void ChangeTeacherMarksCommand(int id) {
  if (Kind() != model::kTeachers || W().currentElement <= 0 || !ConfirmNoSelection()) return;
  const int marks = AskMarksToChange(W().window, id);
  if (marks <= 0) return;
  model::TakeUndoSnapshot(id == kChangeBordering ? kUndoChangeBordering : kUndoChangeToEdge, 0);
  const model::DerivedDayTables& t = model::DayTables();
  for (const int teacher : SelectedAndCurrentElements()) {
    std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
    for (int day = 0; day < model::DayCount(); ++day) {
      for (int half = 0; half < t.dayHalfCount; ++half) {
        ChangeBorderingMarks(grid, day, t.dayHalfRanges[static_cast<std::size_t>(2 * half)],
                             t.dayHalfRanges[static_cast<std::size_t>(2 * half + 1)], marks, id != kChangeBordering);
      }
    }
  }
  RefreshFields();
}

void ClearMarksCommand(int id) {
  const int mark = id == 1212 ? model::kMarkBang : id == 1213 ? model::kMarkQuestion : model::kMarkBlank;
  if (!ConfirmNoSelection() || ElementCount() <= W().firstMovable) return;
  if (services::AskTwiceById(kStrClearMarks + mark) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(id - kFirstClearCommand, std::max(W().currentElement, 0));
  for (const int e : SelectedAndCurrentElements()) ClearGridMarks(e, mark);
  RefreshFields();
}

void AddConditioningTeachers() {
  if (model::ElementCountOfKind(model::kGroups) == 0) return;
  if (services::AskYesNoById(kStrAddConditioning, services::kStyleQuestion) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(kUndoConditioningTeachers, std::max(W().currentElement, 0));
  for (const int g : SelectedAndCurrentElements()) {
    if (HasConditioningTeacher(g)) continue;
    if (!AddConditioningTeacher(g)) break;
    model::Model().modifiedFlags |= model::kDataEditFlags;
  }
  SyncListCursor();
}

}  // namespace data
