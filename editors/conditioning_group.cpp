/*
 * Creates fictitious groups and subjects that carry a teacher's abbreviation and name, to
 * condition that teacher's timetable. Both commands take the teacher from the data window's
 * current edit target and the chosen day and hour cells from ElementMarkArray, which must still
 * hold that choice when they run. One asks for a format, builds a subject and joins it in a block
 * to the teacher's conditioning group, created if there is none. The other creates a new group,
 * makes it multiple and writes its counts. Group creation is shared, and it keeps the group
 * records and the session map rows in step.
 */
#include "editors/conditioning_group.h"

#include <cstring>
#include <string>

#include "editors/data_window_host.h"
#include "editors/days_hours.h"
#include "editors/field_helpers.h"
#include "editors/field_packers.h"
#include "files/session_map_layout.h"
#include "model/lists/block_append.h"
#include "model/records/element_append.h"
#include "model/model.h"
#include "model/relations/conditioning_groups.h"
#include "model/relations/multiple_groups.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/format_edit_filter.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kFormatEdit = 103;
constexpr int kMaxFormatText = 128;
constexpr int kTeacherTextBytes = 40;  // abbreviation and name
constexpr int kUndoSubjectWithPreferences = 20;
constexpr int kConditioningMaxGroupRows = 1279;
constexpr int kStrTooManyElements = 172;       // "Demasiados elementos"
constexpr int kStrTooManyMultipleGroups = 96;  // "Demasiados grupos múltiples"
constexpr int kStrAddGroupToBlocks = 4296;     // "Deberá añadir el grupo condicionante a todos los bloques ..."
constexpr int kStrAddGroupToUnits = 4297;      // "Deberá generar las unidades del bloque y ..."
constexpr int kStrAddGroupToTeacherUnits = 4300;

// ---- FormatoAsig: the subject's format, typed.

std::string& TypedFormat() {
  // Carries the text from the dialog procedure, which receives only messages, to AskSubjectFormat,
  // which empties it before each run.
  static std::string text;
  return text;
}

std::intptr_t OnFormatCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle edit = platform::DialogItem(dialog, kFormatEdit);
  // At most one character for each day of the week in use.
  platform::SetEditLimit(edit, model::DayCount());
  ui::InstallFormatEditProc(edit, ui::kWeekFormatLimit);
  // The edit starts empty, so accepting is blocked until OnFormatCommand sees some text in it.
  platform::EnableItem(dialog, 1, false);
  platform::FocusItem(dialog, kFormatEdit);
  return 0;
}

std::intptr_t OnFormatCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kFormatEdit:
      if (m.notifyCode == platform::notify::kEditChange) {
        platform::EnableItem(dialog, 1, !platform::ItemText(dialog, kFormatEdit).empty());
      }
      return 1;
    case 1:
      // Converted before the cut, so the limit counts single-byte characters, not UTF-8 bytes.
      TypedFormat() = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFormatEdit)).substr(0, kMaxFormatText);
      platform::EndDialog(dialog, 1);
      return 1;
    case 2: platform::EndDialog(dialog, 0); return 1;
    default: return 0;
  }
}

std::intptr_t FormatoAsigProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnFormatCreate(m.window);
    case platform::Msg::Command: return OnFormatCommand(m.window, m);
    default: return 0;
  }
}

// The format typed, padded with "0" to its 16 digits; empty when none.
std::string AskSubjectFormat() {
  TypedFormat().clear();
  const int result =
      services::RunDialogInModalLevel("FormatoAsig", DataWindow().CurrentFieldEditTarget().window, FormatoAsigProcedure);
  if (result != 1 || TypedFormat().empty()) return {};
  // A typed 212 becomes 2120000000000000, so the packer gets all its digits whatever the number of
  // days.
  std::string format = TypedFormat().substr(0, kFormatDigits);
  format.resize(kFormatDigits, '0');
  return format;
}

// ---- The new records.

template <typename Visit>
void ForEachChosenCell(Visit visit) {
  // The marks are read during the walk, so visit must not change ElementMarkArray.
  const std::uint8_t* cells = model::ElementMarkArray();
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      // Cells run day by day: with 6 periods, day 2 and period 3 (both from 0) is cell 15.
      const int cell = d * periods + p;
      if (cell < kDaysHoursCells && cells[cell] != 0) visit(d, p);
    }
  }
}

void CopyTeacherTexts(model::Record r, int teacher) {
  // Serves groups and subjects alike, since their records begin with the same text bytes as a
  // teacher's.
  std::memcpy(r, model::TeacherRecord(teacher), kTeacherTextBytes);
}

// Expects a record already appended, and fills it in place.
void BuildGroup(int group, int teacher) {
  const model::Record r = model::GroupRecord(group);
  CopyTeacherTexts(r, teacher);
  // A new group's own links: no linked group, at most 252 cells, a ring of
  // one, worth 1.
  model::ResetCopiedElementLinks(model::kGroups, r, group);
  model::SetLevel(r, model::kFictitiousLevel);
  r[147] = 48;
  model::SetCourseLink(r, -1);
  model::BlockInvalidCells(model::kGroups, group);
}

// A subject named after the teacher with the format and "N" in the chosen
// cells; its number, or -1.
int AddPreferenceSubject(int teacher, const std::string& format) {
  // Tested before the snapshot, so a full subject list leaves the undo state alone.
  if (model::ElementCountOfKind(model::kSubjects) >= model::kElementMaxima[model::kSubjects]) {
    services::ShowErrorById(kStrTooManyElements);
    return -1;
  }
  // Taken before the append, so that it holds the data without the new subject.
  model::TakeUndoSnapshot(kUndoSubjectWithPreferences, teacher);
  const int subject = model::AppendElementRecord(model::kSubjects);
  if (subject < 0) return -1;
  model::MarkDataModified();
  const model::Record r = model::SubjectRecord(subject);
  CopyTeacherTexts(r, teacher);
  model::SetLevel(r, model::kFictitiousLevel);
  PackHexMaskText(r, format);
  r[157] = 7;
  r[162] = 64;
  model::SetCourseLink(r, -1);
  model::BlockInvalidCells(model::kSubjects, subject);
  // The "N" marks are added after the invalid cells have been blocked; cells not chosen keep what
  // they had.
  std::uint8_t* grid = model::AvailabilityGrid(r);
  ForEachChosenCell([&](int d, int p) { model::SetGridMark(grid, d, p, model::kMarkNo); });
  return subject;
}

// Called on each way out once a record has been created, including those where a later step
// failed, since the data shown has changed anyway.
void AfterConditioningChange() {
  DataWindow().RedisplayCurrentElement();
  DataWindow().RepaintDataWindow();
}

}  // namespace

// Returns the new group, or -1 with no group added. Only the full list shows a message here.
int AddConditioningGroup(int teacher) {
  if (model::ElementCountOfKind(model::kGroups) >= model::kElementMaxima[model::kGroups]) {
    services::ShowErrorById(kStrTooManyElements);
    return -1;
  }
  const int group = model::AppendElementRecord(model::kGroups);
  if (group < 0) return -1;
  // Each group needs its row in the session map. If the row cannot be inserted, the record just
  // appended is removed again, so the two counts never part; the group is filled in only after
  // this.
  if (files::InsertSessionMapGroupRows(group, 1) == 0) {
    model::RemoveLastElementRecord(model::kGroups);
    return -1;
  }
  model::MarkDataModified();
  BuildGroup(group, teacher);
  return group;
}

void AddSubjectWithPreferences() {
  const int teacher = DataWindow().CurrentFieldEditTarget().element;
  if (teacher < 0) return;
  const std::string format = AskSubjectFormat();
  // Cancelling or leaving the format empty ends here, before any data is touched.
  if (format.empty()) return;
  const int subject = AddPreferenceSubject(teacher, format);
  if (subject < 0) return;
  // An existing conditioning group is used again, so repeated calls add subjects without piling up
  // groups.
  int group = model::FindConditioningGroup(teacher);
  if (group < 0) group = AddConditioningGroup(teacher);
  if (group >= 0) {
    model::AddBlockForSubject(subject, 0, group);
    // The user still has to attach the group: to the blocks while there are no units, otherwise
    // through the units.
    services::ShowNoticeById(model::UnitCount() == 0 ? kStrAddGroupToBlocks : kStrAddGroupToUnits);
  }
  AfterConditioningChange();
}

void AddMultipleConditioningGroup() {
  const int teacher = DataWindow().CurrentFieldEditTarget().element;
  if (teacher < 0) return;
  // A new group each time, with no search for an existing one as in AddSubjectWithPreferences.
  const int group = AddConditioningGroup(teacher);
  if (group < 0) return;
  int flags = ~0;  // every message already shown: the count alone
  // Checked with the new group already in place. A count of 1278 passes and 1279 is refused; the
  // group then stays as an ordinary one.
  if (model::CheckMultipleGroups(&flags) >= kConditioningMaxGroupRows) {
    services::ShowErrorById(kStrTooManyMultipleGroups);
    AfterConditioningChange();
    return;
  }
  if (model::SetMultipleGroup(group, 1) == 0) {
    AfterConditioningChange();
    return;
  }
  model::MarkDataModified();
  // The counts live in the extra record of the multiple group, not in the group's own, so this
  // lookup must follow a successful SetMultipleGroup.
  std::uint8_t* counts = model::ElementRecordAt(model::kGroups, model::ExtraRecordOfMultipleGroup(model::kGroups, group));
  ForEachChosenCell([&](int d, int p) { model::SetGridCount(counts, d, p, 1); });
  services::ShowNoticeById(kStrAddGroupToTeacherUnits);
  AfterConditioningChange();
}

}  // namespace editors
