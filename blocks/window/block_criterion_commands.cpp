// The criterion items of the blocks window's "Seleccionar" menu: the value
// of the criterion asked with the dialog that suits it, then how it joins
// the current criteria (PideTipoSel), then the criterion added to the
// blocks list, which is rebuilt and pushed into the history; and the
// sub-selection of blocks picked by hand.
#include <algorithm>
#include <utility>
#include <vector>

#include "blocks/window/block_edit_commands.h"
#include "blocks/block_subselection_dialog.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/block_criterion_commands.h"
#include "blocks/window/blocks_window.h"
#include "editors/choice_dialogs.h"
#include "model/lists/class_list_coverage.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "services/byte_fields.h"
#include "ui/criterion_value_dialogs.h"
#include "ui/element_choice_dialogs.h"
#include "ui/number_range_dialogs.h"
#include "ui/selection_kind_dialog.h"
#include "units/dialogs/criterion_number_dialogs.h"
#include "units/second_list_state.h"
#include "units/selection/criterion_choices.h"
#include "units/selection/criterion_questions.h"
#include "units/units.h"

namespace blocks {
namespace {

using platform::WindowHandle;
using units::CriterionAnswer;
using units::MaybeAnswer;

// Subtracting this id from a command's base id gives the item number, so the closed range covers
// items 0 to 54: 3565 gives 50, kItemDepartments.
constexpr int kFirstCriterionItem = 3515;
constexpr int kLastCriterionItem = 3569;
constexpr int kStrSelectionKindBlocks = 584;       // "bloques"
constexpr int kStrWeeklyHours = 503;      // "Número de horas a la semana"
constexpr int kStrWeeklyDays = 245;       // "¿Número de días a la semana?"
constexpr int kStrIncompatibleBlockPrompt = 4218;     // "Número de bloque "
// The element kind is added to this code, so the type criterion of each kind has a code of its
// own: kind 2 would give 130.
constexpr int kTypeCode = 128;
constexpr int kMaxWeeklyHours = 9;
constexpr int kBlocksFirstMark = 0;       // the blocks' data selections start at selection 0
constexpr int kSplitDaysAsked = 257;
// Each department takes 8 bits of the 32-bit criterion value, so four fill it.
constexpr int kMaxPackedDepartments = 4;
constexpr int kDepartments = 65;
constexpr int kDepartmentsCode = 50;
constexpr int kNoDepartment = -1;
constexpr int kCodeSubselectionMark = 25;  // "Marcado: "
// The block comparisons clear and set mark 3 as well, so running one changes which blocks a
// sub-selection criterion on this mark finds.
constexpr int kBlocksWindowMark = 3;       // the blocks window's sub-selection
constexpr int kSecondListMark = 2;         // the second list's

// Items whose value is asked (command id - 3515).
enum Item {
  // These numbers are both offsets in the menu's id range and, for many items, the criterion code
  // itself, since the switch below passes `item` on as the code. Renumbering one would change the
  // stored criterion as well as the menu mapping.
  kItemLevel = 4,
  kItemType = 5,
  kItemWeeklyHours = 6,
  kItemConsecutiveHours = 8,
  kItemAtOrAfter = 15,
  kItemAtOrBefore = 16,
  kItemCounts = 19,
  kItemWeeklyDays = 20,
  kItemDifferentLevel = 21,
  kItemCommonDaysType = 24,
  kItemMarked = 25,
  kItemSelectionOf = 27,
  kItemSubjectPosition = 28,
  kItemCommonGroups = 29,
  kItemElementTimes = 30,
  kItemCourse = 31,
  kItemSameTeacher = 33,
  kItemMissingClasses = 34,
  kItemMultipleRoom = 38,
  kItemGeneratedUnits = 40,
  kItemSplit = 42,
  kItemSeveralLevels = 45,
  kItemSeveralCourses = 46,
  kItemPost = 47,
  kItemIncompatibleWith = 48,
  kItemDepartments = 50,
};

// The list a criterion is asked for: the blocks window's, or the second
// blocks list's when asked over its frame.
struct CriterionList {
  // Read once, when the struct is built; it does not follow the cursor afterwards.
  int cursorBlock;
  std::uint8_t* state;
  // A negative result means the question was cancelled, and nothing may be added then.
  int (*askKind)(WindowHandle owner);
  // Has to run before reset or add, while the list still shows the selection whose cursor is being
  // stored.
  void (*rememberCursor)();
  void (*reset)();
  void (*add)(int mode, int code, std::int32_t value);
};

int AskBlocksWindowKind(WindowHandle owner) { return ui::AskBlockSelectionKind(owner, kStrSelectionKindBlocks); }
void RememberSecondCursor() { units::UpdateSecondHistoryCursor(units::kSecondBlocksList); }
void ResetSecondCriteria() { units::ResetSecondListCursor(units::kSecondBlocksList); }

// Without the first test, a call with no window would match the second list whenever that list's
// own handle is kNoWindow.
bool IsSecondList(WindowHandle window) { return window != platform::kNoWindow && window == SecondBlocksWindow().window; }

// Binds the cursor, state and operations of one list together, so the callers run the same
// sequence on either. Any window other than the second list's frame, kNoWindow included, gets the
// blocks window's list.
CriterionList ListAskedOver(WindowHandle window) {
  if (IsSecondList(window)) {
    return {SecondCursorBlock(), SecondBlocksState(), AskSecondListSelectionKind, RememberSecondCursor, ResetSecondCriteria,
            AddSecondBlockCriterion};
  }
  return {CursorBlock(), model::ActiveSelectionState().data(), AskBlocksWindowKind, RememberHistoryCursor, ResetBlockListCursor,
          AddBlockCriterion};
}

// The subjects of which some entry has no teacher and the class lists hold
// fewer classes than the blocks; nothing when the lists could not be built.
std::optional<std::vector<int>> SubjectsMissingFromClassLists() {
  // A failed build returns nothing rather than an empty vector, which would mean that no subject
  // is missing.
  if (model::BuildTeacherClassLists() == 0) return std::nullopt;
  std::vector<int> missing;
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    if (model::IsSubjectMissingFromClassLists(s) != 0) missing.push_back(s);
  }
  // The tables are released only after the loop has put its last question; the failure return
  // above leaves without reaching this.
  model::ReleaseClassTeacherTables(0);
  return missing;
}

// The department of the teacher under the side list's caret when the side
// list shows teachers.
int SideListTeacherDepartment() {
  const WindowHandle list = BlocksWindow().sideList;
  if (SideListKind() != model::kTeachers || list == platform::kNoWindow) return kNoDepartment;
  const int teacher = model::ElementAtOrderPosition(model::kTeachers, platform::ListCurrent(list));
  // The position under the caret may give no valid teacher, so the index is checked before it is
  // used to reach a record.
  if (teacher < 0 || teacher >= model::ElementCountOfKind(model::kTeachers)) return kNoDepartment;
  // For a teacher, the record's level field is what serves as the department here.
  return model::Level(model::ElementRecordAt(model::kTeachers, teacher));
}

// One to four departments packed, the first as it is and each further one
// plus 1; more become a data selection of their subjects.
MaybeAnswer AskDepartments(WindowHandle owner) {
  // The side list's teacher supplies the department proposed; kNoDepartment proposes none. The
  // choice comes back in the shared mark array, which is read straight away, before another dialog
  // can refill it.
  if (editors::ChooseDepartment(owner, SideListTeacherDepartment(), true) <= 0) return std::nullopt;
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<int> chosen;
  for (int d = 0; d < kDepartments; ++d) {
    if (marks[d] != 0) chosen.push_back(d);
  }
  // A confirmed dialog with nothing marked counts as cancelled, and chosen[0] below relies on
  // this.
  if (chosen.empty()) return std::nullopt;
  if (static_cast<int>(chosen.size()) <= kMaxPackedDepartments) {
    // Departments 2, 5 and 9 give 2, then 6 in the second byte and 10 in the third: 0x000A0602.
    // The added 1 leaves 0 to mean an unused byte. The highest department is 64, so a byte holds
    // at most 65 and the signed result stays positive.
    std::uint32_t value = static_cast<std::uint32_t>(chosen[0]);
    for (std::size_t i = 1; i < chosen.size(); ++i) value |= static_cast<std::uint32_t>(chosen[i] + 1) << (8 * i);
    return CriterionAnswer{kDepartmentsCode, static_cast<std::int32_t>(value)};
  }
  std::vector<int> subjects;
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    // Subjects are walked in order and tested against the whole choice, so each enters once,
    // however many departments were chosen.
    if (std::find(chosen.begin(), chosen.end(), model::GetSubjectDepartment(s)) != chosen.end()) subjects.push_back(s);
  }
  return units::DataSelectionAnswer(owner, model::kSubjects, subjects, kBlocksFirstMark);
}

// Takes the cursor's block as the value without asking; with no block there, the empty answer ends
// the command just as a cancelled question does.
MaybeAnswer CursorBlockNumber(int code, int cursorBlock) {
  if (cursorBlock <= 0) return std::nullopt;
  return CriterionAnswer{code, cursorBlock};
}

// Turns an item into a criterion code and value, or into nothing when its question is cancelled.
// `kind` matters only to the level, type, selection and element times items; the others ignore it.
MaybeAnswer AskBlockCriterionValue(WindowHandle owner, int item, int kind, int cursorBlock) {
  switch (item) {
    case model::kSubjects: case model::kGroups: case model::kRooms: case model::kTeachers:
      return units::AskElementsCriterion(owner, item, kBlocksFirstMark);
    case kItemLevel: return units::AskLevelCriterion(owner, kind);
    case kItemType: return units::NumberCriterion(kTypeCode + kind, ui::RunElijaTipoDialog(owner, kind));
    case kItemWeeklyHours: return units::AskNumberCriterion(owner, item, 1, kMaxWeeklyHours, 1, kStrWeeklyHours);
    case kItemConsecutiveHours: return units::NumberCriterion(item, units::AskConsecutiveHours(owner));
    case kItemAtOrAfter: case kItemAtOrBefore: return CursorBlockNumber(item, cursorBlock);
    case kItemCounts: return units::NumberCriterion(item, ui::AskTeacherRoomGroupCounts(owner));
    case kItemWeeklyDays: return units::AskNumberCriterion(owner, item, 1, model::DayCount(), 1, kStrWeeklyDays);
    // These need no value, so 0 is stored and only the combination is asked afterwards.
    case kItemDifferentLevel: case kItemCommonDaysType: return CriterionAnswer{item, 0};
    case kItemMarked: return units::NumberCriterion(item, ui::AskMarkNumber(owner, true));
    case kItemSelectionOf: return units::AskSelectionOfKindCriterion(owner, kind, kBlocksFirstMark);
    case kItemSubjectPosition: return units::NumberCriterion(item, units::AskSubjectPosition(owner));
    case kItemCommonGroups: return units::AskCommonGroupsCriterion(owner, item);
    case kItemElementTimes: return units::AskElementTimesCriterion(owner, kind);
    case kItemCourse: return units::AskCourseCriterion(owner, item);
    case kItemSameTeacher: return units::AskSubjectPairCriterion(owner, item);
    case kItemMissingClasses: return units::AskSubjectSelectionFilledBy(owner, SubjectsMissingFromClassLists);
    case kItemMultipleRoom: return units::NumberCriterion(item, units::MarkMultipleRoomsForChoice(owner));
    case kItemGeneratedUnits: return units::NumberCriterion(item, ui::AskGeneratedUnitsRange(owner));
    case kItemSplit: return units::NumberCriterion(item, units::AskSplitDaysOption(owner, kSplitDaysAsked));
    case kItemSeveralLevels: case kItemSeveralCourses: {
      const bool courses = item == kItemSeveralCourses;
      return units::AskSubjectSelectionFilledBy(owner, [courses] { return units::SubjectsOfSeveralGroupLevels(courses, true); });
    }
    case kItemPost: return units::AskPostCriterion(owner, item);
    case kItemIncompatibleWith:
      // The proposed number is raised to 1 when the cursor has no block, which keeps it from
      // falling below the lower limit.
      return units::AskNumberCriterion(owner, item, 1, model::BlockCount(), std::max(cursorBlock, 1), kStrIncompatibleBlockPrompt);
    case kItemDepartments: return AskDepartments(owner);
    // Items without a case are plain conditions: the item number is the code and 1 the value.
    default: return CriterionAnswer{item, 1};
  }
}

}  // namespace

bool IsBlockCriterionCommand(int id) { return id >= kFirstCriterionItem && id <= kLastCriterionItem; }

// The value is asked first and the combination second, and the list is touched only once both are
// answered. For id 3520 the item is 5, so the type dialog opens for the kind held in the parameter
// bits.
int SelectBlocksByCriterion(WindowHandle window, int id) {
  const CriterionList list = ListAskedOver(window);
  const int item = platform::CommandBase(id) - kFirstCriterionItem;
  MaybeAnswer answer = AskBlockCriterionValue(window, item, platform::CommandParameter(id), list.cursorBlock);
  if (!answer) return -1;
  const int mode = units::ResolveCriterionAnswer(*answer, [&list, window] { return list.askKind(window); });
  // A negative mode is passed on too; the callee ignores it, and the caller learns of the
  // cancellation from the returned mode.
  AddAnsweredBlockCriterion(window, mode, answer->code, answer->value);
  return mode;
}

void AddAnsweredBlockCriterion(WindowHandle window, int mode, int code, std::int32_t value) {
  if (mode < 0) return;
  const CriterionList list = ListAskedOver(window);
  list.rememberCursor();
  if (mode == ui::kSelectionKindNew) {
    // The criteria go, the negation the combination dialog chose stays.
    const std::uint32_t negation = model::NegationMask(list.state);
    // The reset wipes the negation mask together with the criteria, which is why the mask is read
    // before it and written back after it.
    list.reset();
    services::WriteU32(list.state + model::kNegationMaskOffset, negation);
  }
  // The list has just been emptied, so the new criterion joins with "and", leaving the restored
  // negation in force.
  list.add(mode == ui::kSelectionKindNew ? ui::kSelectionKindAnd : mode, code, value);
}

void SubselectBlocks(WindowHandle window) {
  const bool second = IsSecondList(window);
  const CriterionList list = ListAskedOver(window);
  const int mark = second ? kSecondListMark : kBlocksWindowMark;
  std::vector<int> listed = second ? SecondListedBlocks() : ListedBlocks(kListKindBlocks);
  // A cancelled or empty pick returns here, before the history or the criteria change.
  if (OpenSeleccionBloques(window, list.cursorBlock, mark, std::move(listed)) <= 0) return;
  list.rememberCursor();
  // The criterion's value is the mark number, not the blocks: the list is found again from the
  // marks, so changing those marks later changes what it selects.
  list.add(ui::kSelectionKindNew, kCodeSubselectionMark, mark);
}

void SubselectBlocksCommand(int) { SubselectBlocks(BlocksWindow().window); }

// The returned combination is dropped, since a cancelled question has left the list as it was.
void SelectBlocksByCriterionCommand(int id) { SelectBlocksByCriterion(BlocksWindow().window, id); }

}  // namespace blocks
