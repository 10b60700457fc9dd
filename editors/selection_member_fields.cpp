// The teacher fields that editing by selection edits one at a time: a
// single member of a limit family and the kind of days.
#include "editors/selection_member_fields.h"

#include <algorithm>
#include <iterator>

#include "editors/choice_family.h"
#include "editors/editor_state.h"
#include "editors/string_ids.h"
#include "editors/teacher_dialogs.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace editors {
namespace {

// Opens the dialog for one teacher field and reports what to offer to the rest of the selection.
// ChooseSelectionMemberField tells the day kind, the bands and the limits apart and returns the
// dialog's result with a field code and a value: one bit for a band or limit, the kind itself for
// the days. It must be given only codes that IsSelectionMemberField accepts, since the limit
// lookup relies on finding the code in its table.
constexpr int kDayKindField = 83;
constexpr int kFirstBandField = 130;
constexpr int kLastBandField = 138;
// The order matters: each four entries form a family, headed by its family code, and the place
// within the four is the member. Code 117 is at index 7, so its family is 105, its member 3 and
// its value 8.
constexpr int kLimitMembers[] = {88, 104, 110, 111, 105, 106, 116, 117, 107, 108, 118, 119};

bool IsLimitMember(int code) {
  return std::find(std::begin(kLimitMembers), std::end(kLimitMembers), code) != std::end(kLimitMembers);
}

// The family code (88, 105 or 107) and member (0..3) of a limit field.
int FamilyCode(int code) {
  const int index = static_cast<int>(std::find(std::begin(kLimitMembers), std::end(kLimitMembers), code) - std::begin(kLimitMembers));
  return kLimitMembers[index / 4 * 4];
}
int MemberOf(int code) {
  return static_cast<int>(std::find(std::begin(kLimitMembers), std::end(kLimitMembers), code) - std::begin(kLimitMembers)) % 4;
}

MemberFieldChoice ChooseDayKind(platform::WindowHandle owner, int teacher) {
  const model::Record r = model::TeacherRecord(teacher);
  MemberFieldChoice choice{RunElijaTpDias(owner, teacher, model::TeacherClassDayKind(r)), kDayKindField, 0};
  // A negative result leaves before the record is touched.
  if (choice.result < 0) return choice;
  choice.value = choice.result & 3;
  if (model::TeacherClassDayKind(r) != choice.value) {
    model::SetTeacherClassDayKind(r, choice.value);
    // The kind is stored all the same; the notice appears when the teacher's class days already
    // cover every day.
    if (choice.value != 0 && model::TeacherClassDays(r) >= model::DayCount()) {
      services::ShowNoticeById(kStrClassDaysIndifferent);
    }
  }
  return choice;
}

bool IsBandField(int code) { return code >= kFirstBandField && code <= kLastBandField; }

}  // namespace

bool IsSelectionMemberField(int kind, int code) {
  return kind == model::kTeachers && (code == kDayKindField || IsLimitMember(code) || IsBandField(code));
}

MemberFieldChoice ChooseSelectionMemberField(platform::WindowHandle owner, int teacher, int code) {
  Editors().conditionElementIndex = teacher;
  if (code == kDayKindField) return ChooseDayKind(owner, teacher);
  // All bands are reported under code 130 and told apart by their bit: band 133 gives 8.
  if (IsBandField(code)) return {RunElija1FranjaSolo(owner, teacher, code), kFirstBandField, 1 << (code - kFirstBandField)};
  return {RunPedir1Limit(owner, teacher, code), FamilyCode(code), 1 << MemberOf(code)};
}

}  // namespace editors
