// The button fields of the data window whose dialogs are built here: the
// tutors of a group (field 40), the tutorships of a teacher (76), the level
// (4) and types (5) of every kind, a subject's staggering kinds (22) and
// staggered cell sets (34), a teacher's pairs of non-simultaneous cell sets
// (70).
#include <algorithm>
#include <iterator>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/data_window_host.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "editors/field_packers.h"
#include "editors/string_ids.h"
#include "editors/teacher_post_field.h"
#include "editors/tutor_dialogs.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace editors {
namespace {

constexpr int kGroupTutorField = 40;
constexpr int kTeacherTutorField = 76;
constexpr int kCellSetPairsField = 70;
constexpr int kBuiltFields[] = {4,  5,  7, 22, 23, 31, 33, 34, 35, kGroupTutorField, kCellSetPairsField, kTeacherTutorField,
                                81, 39, 62, 69, 73, 84, 88, 90, 105, 107, 41, 71, 74, 75, 77, 115, 130, kTeacherPostField,
                                36, 43, 45, 46, 49, 60, 61, 63, 66, 67, 68, 112};
constexpr int kAlternationField = 23;
constexpr int kSubgroupsField = 36;
constexpr int kGroupIncompatibleHoursField = 41;
constexpr int kOnlyIncompatibleHoursWarning = 6;  // the other warnings of the check count as shown
constexpr int kAlternationFromLast = 3;

// What follows a stored choice: whether the field is shown again and whether
// the change is offered to the other selected elements.
struct FieldFollowUp {
  bool redisplay;
  bool offer;
};

FieldFollowUp FollowUpOf(int code, const CodedFieldChoice& c) {
  switch (code) {
    case 31:
    case kCellSetPairsField: return {c.changed, c.changed};
    case 33:
    case 45:
    case 46:
    case 60:
    case 63:
    case 67:
    case 71:
    case 74: return {true, false};  // pairings and rings are not offered
    case 66: return {c.result > 0, false};
    case 35:
    case 81:
    case 88:
    case 105:
    case 107:
    case 130: return {true, c.result > 0};  // the dialog says which parts are offered
    case 39: return {c.changed || c.result == 0, c.result == 0};
    case 62: return {c.result > 0, false};
    case kSubgroupsField: return {c.result > 0, false};  // offered only when no subgroup is left
    case kMultipleGroupField: return {false, false};      // the whole element is shown again
    default: return {true, true};
  }
}

// After the multiple-group dialog: its check with every warning shown again,
// every field, the preference grid and the group's use.
void ShowMultipleGroup(const FieldEditTarget& t) {
  RecheckMultipleGroup(t.element);
  if (!t.singleElement) DataWindow().RedisplayCurrentElement();
  DataWindow().RedisplayField(0);
  DataWindow().RepaintPreferencePane();
  DataWindow().DescribeElementUse(t.element, 1);
}

void RedisplayField(const FieldEditTarget& t, int code) {
  if (!t.singleElement) DataWindow().RedisplayCurrentElement();
  DataWindow().RedisplayField(code);
}

// The principal tutors lost (mark bit 0) and gained (bit 1) take effect.
void ApplyTutorMarks(int group) {
  const std::vector<std::uint8_t>& marks = Editors().tutorMarks;
  for (std::size_t t = 1; t < marks.size(); ++t) {
    if ((marks[t] & 1) != 0) model::SetTutorGroup(static_cast<int>(t), model::kTutorWithoutGroup);
  }
  for (std::size_t t = 1; t < marks.size(); ++t) {
    if ((marks[t] & 2) != 0) model::SetTutorGroup(static_cast<int>(t), group);
  }
}

void EditGroupTutorsField(const FieldEditTarget& t) {
  const int group = t.element;
  const int state = PrepareGroupTutorChoice(group);
  if (state < 0) return;
  const int result = RunElijaTutorGr(t.window, group, state);
  if (result >= 0) {
    int answer = result & 1;
    bool changed = false;
    if ((result & 2) != 0) {
      ApplyTutorMarks(group);
      answer = 1;
      changed = true;
    }
    const model::Record r = model::GroupRecord(group);
    if (answer != state) {
      SetBitOfByte(model::KindFlags(r), model::kHasTutorBit, answer);
      changed = true;
    }
    if (model::NextTutorOfGroup(group, -1) >= model::ElementCountOfKind(model::kTeachers)) {
      RunPrefeSelec(kGroupTutorField, r, answer);
    }
    if (changed) {
      MarkModified();
      model::BuildSortedElementOrder(model::kTeachers);
      RedisplayField(t, kGroupTutorField);
    }
  }
  Editors().tutorMarks.clear();
}

void EditTeacherTutorshipsField(const FieldEditTarget& t) {
  const model::Record r = model::TeacherRecord(t.element);
  const int value = model::TeacherTutorGroup(r);
  const int result = RunElijaTutorPr(t.window, t.element, value);
  if (result < 0) return;
  const bool changed = result != value;
  if (changed) model::SetTutorGroup(t.element, result);
  const bool offered = result == model::kNotATutor || result == model::kTutorWithoutGroup;
  if (offered) RunPrefeSelec(kTeacherTutorField, r, result);
  if (changed || offered) {
    MarkModified();
    model::BuildSortedElementOrder(model::kGroups);
    RedisplayField(t, kTeacherTutorField);
  }
}

// The coded fields with a choice dialog: the options page of the condition
// when the dialog led there, else the change offered to the selection.
void EditCodedField(const FieldEditTarget& t, int code) {
  const CodedFieldChoice choice = ChooseCodedField(t.window, t.kind, t.element, code);
  if (choice.result == kGoToOptions) {
    if (t.kind != model::kTeachers || OptionsButtonAllowed(model::kTeachers)) {
      RequestFieldInitialCondition(t.kind, t.element, code, OptionsCommandOf(code));
    }
    return;
  }
  if (!choice.chosen) return;
  const FieldFollowUp after = FollowUpOf(code, choice);
  if (code == kGroupIncompatibleHoursField && model::GroupMultiple(model::GroupRecord(t.element)) != 0) {
    Editors().consistencyFlags = kOnlyIncompatibleHoursWarning;
    model::CheckMultipleGroup(t.element, &Editors().consistencyFlags);
  }
  if (after.redisplay) RedisplayField(t, code);
  if (code == kAlternationField && (choice.result & 3) == kAlternationFromLast && model::CountFormatSessions(t.element) > 3) {
    services::ShowErrorById(kStrAlternationFromLastCut);
  }
  if (after.offer) RunPrefeSelec(code, model::ElementRecordAt(t.kind, t.element), choice.result);
  if (code == kMultipleGroupField) ShowMultipleGroup(t);
  if (code == kSubgroupsField && model::CountGroupSubgroups(t.element) == 0) {
    RunPrefeSelec(code, model::GroupRecord(t.element), 0);
  }
}

}  // namespace

bool DialogFieldBuilt(int code) {
  return std::find(std::begin(kBuiltFields), std::end(kBuiltFields), code) != std::end(kBuiltFields);
}

void RunFieldDialog(const FieldEditTarget& target, int code) {
  if (target.element < 0) return;
  Editors().conditionDialogKind = target.kind;
  if (code == kGroupTutorField && target.kind == model::kGroups) EditGroupTutorsField(target);
  if (code == kTeacherTutorField && target.kind == model::kTeachers) EditTeacherTutorshipsField(target);
  if (code == kTeacherPostField && target.kind == model::kTeachers) EditTeacherPostField(target);
  if (CodedFieldHasChoice(target.kind, code)) EditCodedField(target, code);
  Editors().conditionDialogKind = -1;
}

}  // namespace editors
