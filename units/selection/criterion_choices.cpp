/*
 * Turns dialog answers into a criterion's stored code and 32-bit value. Questions that rest on a
 * number return it complete. Those that must rewrite selection bits return a CriterionAnswer whose
 * afterKind does the writing, and ResolveCriterionAnswer runs it only after the combination is
 * known, so a cancel before then changes no selection bit here. The element dialog and the subject
 * search both work in the model's shared mark array, so each copies its result into a vector
 * before another use can overwrite the array.
 */
#include "units/selection/criterion_choices.h"

#include <algorithm>

#include "editors/editors.h"
#include "interchange/interchange.h"
#include "model/lists/joined_group_levels.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "units/second_list_state.h"
#include "units/window/second_units_window.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "ui/selection_kind_dialog.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kStrChooseElements = 736;     // "Elija uno o varios elementos"
constexpr int kStrChooseSelection = 614;    // "Elija selección "
constexpr int kStrChooseCommonGroups = 626;  // "Elija hasta 3 grupos o selección 0"
constexpr int kStrChooseTwoSubjects = 4158;  // "Elija 2 asignaturas"
constexpr int kPurposeElements = 107;
constexpr int kPurposeSelection = 106;
constexpr int kPurposeCommonGroups = 112;
constexpr int kPurposeSubjectPair = 121;
constexpr int kContextElementTimes = 20;
constexpr int kTimesCode = 76;
constexpr int kLevelCode = 124;
constexpr int kMaxLevel = 62;
constexpr int kMaxPackedGroups = 3;
constexpr int kLastSelection = 4;
constexpr int kBlocksCourseList = 1;
constexpr int kUnitsCourseList = 2;

std::string Title(int id, const std::string& tail = "") { return services::LoadResString(id) + tail; }

bool Unticked(int) { return false; }

// The selection whose criteria a question of the owner joins: the second
// list's for the second units or blocks window, the active one for any
// other window.
const std::uint8_t* CriterionStateOf(WindowHandle owner) {
  // An owner of kNoWindow is ruled out first, since it would otherwise match a second window whose
  // handle is kNoWindow too.
  const bool second = owner != platform::kNoWindow && (owner == SecondUnitsWindow().window ||
                                                       owner == SecondListViewOf(kSecondBlocksList).frame);
  return second ? model::SecondSelectionState().data() : model::ActiveSelectionState().data();
}

bool HasMark(int kind, int mark, int e) { return model::TestElementMarkBit(mark, e, kind) != 0; }

// The selection a new data selection of the code takes (see
// DataSelectionAnswer); -1 when cancelled.
int MarkForJoinedSelection(WindowHandle owner, int code, int kind, int mode, int firstMark) {
  const std::uint8_t* state = CriterionStateOf(owner);
  // Gathers one disable bit for each selection 0 to 4 that a criterion of the same code already
  // names: values 1 and 3 give kSelectionDisableFirst shifted by 1 and by 3. The range test keeps
  // other values out of the shift.
  int used = 0;
  for (int slot = 0; slot < model::CountCriteria(state); ++slot) {
    if (model::CriterionCode(state, slot) != code) continue;
    const int mark = model::CriterionValue(state, slot);
    if (mark >= 0 && mark <= kLastSelection) used |= ui::kSelectionDisableFirst << mark;
  }
  // A new selection takes firstMark even when it is in use. A joined criterion takes it only while
  // it is free, because refilling it would change the elements an existing criterion stands for.
  if (mode == ui::kSelectionKindNew || (used & (ui::kSelectionDisableFirst << firstMark)) == 0) return firstMark;
  return ui::AskSelectionNumber(owner, used, kind);
}

}  // namespace

std::optional<std::vector<int>> ChooseCriterionElements(WindowHandle owner, int kind, int purpose, const std::string& title,
                                                        const std::function<bool(int)>& preset) {
  const int count = model::ElementCountOfKind(kind);
  std::uint8_t* marks = model::ElementMarkArray();
  for (int e = 0; e < count; ++e) {
    // The whole byte is replaced, so nothing left by an earlier use of the array can pass for a
    // choice.
    marks[e] = static_cast<std::uint8_t>(ui::kMarkOffered | (preset(e) ? ui::kMarkChosen : 0));
  }
  services::ShellState().dialogPurposeCode = purpose;
  if (ui::RunHazSelImpresion(owner, title, ui::kKeepMarks, kind) < 0) return std::nullopt;
  std::vector<int> chosen;
  // Walks display positions, not element numbers, which gives the result its order.
  // AskElementsCriterion packs in this order; callers that need ascending numbers sort for
  // themselves.
  for (int p = 0; p < count; ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    if (e >= 0 && e < count && (marks[e] & ui::kMarkChosen) != 0) chosen.push_back(e);
  }
  return chosen;
}

void StoreSelectionMark(int mark, int kind, const std::vector<int>& chosen) {
  // Runs over the whole kind, so an empty `chosen` clears the bit everywhere.
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    model::SetElementMarkBit(mark, e, kind, std::find(chosen.begin(), chosen.end(), e) != chosen.end() ? 1 : 0);
  }
}

CriterionAnswer DataSelectionAnswer(WindowHandle owner, int kind, std::vector<int> chosen, int firstMark) {
  CriterionAnswer a{kDataSelectionCode + kind, firstMark};
  // Captures by value because it runs after this function has returned. The firstMark stored above
  // is provisional: the selection finally picked replaces it through `value`.
  a.afterKind = [owner, kind, firstMark, chosen = std::move(chosen)](int mode, std::int32_t& value) {
    const int mark = MarkForJoinedSelection(owner, kDataSelectionCode + kind, kind, mode, firstMark);
    // Leaves before any bit is written when the user cancels or the answer is not one of the
    // selections 0 to 4.
    if (mark < 0 || mark >= kNewSelectionAnswer) return false;
    StoreSelectionMark(mark, kind, chosen);
    value = mark;
    return true;
  };
  return a;
}

MaybeAnswer AskElementsCriterion(WindowHandle owner, int kind, int firstMark) {
  const auto chosen = ChooseCriterionElements(owner, kind, kPurposeElements, Title(kStrChooseElements), Unticked);
  if (!chosen || chosen->empty()) return std::nullopt;
  const std::vector<int>& c = *chosen;
  if (c.size() <= 2) {
    // The second element is stored plus one so that a high half of 0 can mean there is none, even
    // though 0 is a valid element. Elements 3 and 7 give 3 + 8 * 65536 = 524291; element 3 alone
    // gives 3.
    const std::uint32_t second = c.size() == 2 ? static_cast<std::uint32_t>(c[1] + 1) : 0u;
    return CriterionAnswer{kind, static_cast<std::int32_t>(static_cast<std::uint32_t>(c[0]) | (second << 16))};
  }
  return DataSelectionAnswer(owner, kind, c, firstMark);
}

MaybeAnswer AskSelectionOfKindCriterion(WindowHandle owner, int kind, int firstMark) {
  const int answer = ui::AskSelectionNumber(owner, ui::kSelectionOfferNew, kind);
  if (answer < 0) return std::nullopt;
  // An existing selection is used as it stands: with no afterKind, its bits are not rewritten.
  if (answer != kNewSelectionAnswer) return CriterionAnswer{kDataSelectionCode + kind, answer};
  const auto chosen = ChooseCriterionElements(owner, kind, kPurposeSelection, Title(kStrChooseSelection, "0"),
                                              [kind, firstMark](int e) { return HasMark(kind, firstMark, e); });
  // Only a cancel ends the command here. An empty choice goes on and empties the selection, unlike
  // in AskElementsCriterion.
  if (!chosen) return std::nullopt;
  return DataSelectionAnswer(owner, kind, *chosen, firstMark);
}

MaybeAnswer AskSubjectSelectionFilledBy(WindowHandle owner, SubjectFinder subjects) {
  const int mark = ui::AskSelectionNumber(owner, 0, model::kSubjects);
  if (mark < 0 || mark >= kNewSelectionAnswer) return std::nullopt;
  CriterionAnswer a{kDataSelectionCode + model::kSubjects, mark};
  // The search waits for the combination, so a cancel there costs no search. The selection was
  // picked by the user, so it is refilled without checking whether another criterion uses it.
  a.afterKind = [mark, subjects = std::move(subjects)](int, std::int32_t&) {
    const std::optional<std::vector<int>> found = subjects();
    if (!found) return false;
    StoreSelectionMark(mark, model::kSubjects, *found);
    return true;
  };
  return a;
}

std::optional<std::vector<int>> SubjectsOfSeveralGroupLevels(bool courses, bool forBlocks) {
  const int count = model::ElementCountOfKind(model::kSubjects);
  std::uint8_t* marks = model::ElementMarkArray();
  // Each subject must start as not seen, as the array may still hold dialog marks; the start value
  // differs for courses and levels.
  std::fill(marks, marks + count, static_cast<std::uint8_t>(courses ? model::kNoCourseSeen : model::kNoLevelSeen));
  if (courses) {
    model::MarkSubjectsByGroupCourse(forBlocks ? kBlocksCourseList : kUnitsCourseList, true);
  } else {
    model::MarkSubjectsByGroupLevel(forBlocks ? model::kJoinedInBlocks : model::kJoinedInUnits, true);
  }
  std::vector<int> several;
  for (int s = 0; s < count; ++s) {
    // Bit 0x80 is read as the sign of several levels or courses. The result may be empty but is
    // always present; the optional is there to fit SubjectFinder.
    if ((marks[s] & 0x80) != 0) several.push_back(s);
  }
  return several;
}

MaybeAnswer AskCommonGroupsCriterion(WindowHandle owner, int code) {
  const auto chosen = ChooseCriterionElements(owner, model::kGroups, kPurposeCommonGroups, Title(kStrChooseCommonGroups),
                                              [](int e) { return HasMark(model::kGroups, 0, e); });
  if (!chosen || chosen->empty()) return std::nullopt;
  std::vector<int> groups = *chosen;
  // Three groups are the most the value packs. Beyond that the groups go to selection 0 once the
  // combination is known, and the value stays -1, which is 255 in all four bytes.
  if (static_cast<int>(groups.size()) > kMaxPackedGroups) {
    CriterionAnswer a{code, -1};
    a.afterKind = [groups](int, std::int32_t&) {
      StoreSelectionMark(0, model::kGroups, groups);
      return true;
    };
    return a;
  }
  // Sorting makes the same groups give the same value whatever order they were displayed in.
  std::sort(groups.begin(), groups.end());
  std::uint32_t value = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // Clears byte i of the all-ones start value, then puts the group there. Groups 9 and 2 are
    // sorted to 2 and 9 and give 0xFFFF0902.
    value = (value & ~(0xFFu << (8 * i))) | (static_cast<std::uint32_t>(groups[i] & 0xFF) << (8 * i));
  }
  return CriterionAnswer{code, static_cast<std::int32_t>(value)};
}

MaybeAnswer AskSubjectPairCriterion(WindowHandle owner, int code) {
  auto chosen = ChooseCriterionElements(owner, model::kSubjects, kPurposeSubjectPair, Title(kStrChooseTwoSubjects), Unticked);
  if (!chosen || chosen->size() != 2) return std::nullopt;
  std::sort(chosen->begin(), chosen->end());
  // Both halves are in use every time, so the second subject needs no plus one. Subjects 12 and 5
  // give 5 + 12 * 65536 = 786437.
  return CriterionAnswer{code, (*chosen)[0] | ((*chosen)[1] << 16)};
}

MaybeAnswer AskElementTimesCriterion(WindowHandle owner, int kind) {
  ui::ElementChooser().context = kContextElementTimes;
  const int element = ui::ChooseElement(owner, 0, ui::kChooseAny, kind, 0, -1);
  if (element < 0) return std::nullopt;
  return CriterionAnswer{kTimesCode + kind, element & 0xFFFF};
}

MaybeAnswer AskLevelCriterion(WindowHandle owner, int kind) {
  const int level = editors::ChooseLevel(owner, kind, 0);
  // Bit 0x80 of the answer counts neither in the range test nor in the stored value: 133 is stored
  // as 5.
  if (level < 0 || (level & 0x7F) > kMaxLevel) return std::nullopt;
  return CriterionAnswer{kLevelCode + kind, level & 0x7F};
}

MaybeAnswer AskCourseCriterion(WindowHandle owner, int code) {
  const int course = interchange::RunElijaCurso(owner, model::kSubjects, -1, model::CourseCount() + 1);
  // -1 is a real answer, no course, so only lower values cancel. NumberCriterion would refuse it.
  if (course < -1) return std::nullopt;
  return CriterionAnswer{code, course};
}

MaybeAnswer AskPostCriterion(WindowHandle owner, int code) {
  const int post = editors::ChooseTeacherPost(owner, -1, 0);
  if (post < 0 || post > kMaxLevel) return std::nullopt;
  return CriterionAnswer{code, post};
}

MaybeAnswer NumberCriterion(int code, int value) {
  if (value < 0) return std::nullopt;
  return CriterionAnswer{code, value};
}

MaybeAnswer AskNumberCriterion(WindowHandle owner, int code, int low, int high, int initial, int question) {
  // Raising the upper bound to `low` keeps the range from being empty: bounds 1 and 0 become 1 and
  // 1.
  services::NumberDialogBounds() = {low, std::max(low, high)};
  // NumberCriterion takes any negative answer as a cancel, so this question suits only ranges that
  // start at 0 or above.
  return NumberCriterion(code, services::AskNumberBetween(owner, initial, question));
}

int ResolveCriterionAnswer(CriterionAnswer& answer, const std::function<int()>& askKind) {
  // The order matters: afterKind needs the mode and may change answer.value, so callers must read
  // the value after this call. A refusal by afterKind counts as a cancel.
  const int mode = askKind();
  if (mode < 0) return -1;
  if (answer.afterKind && !answer.afterKind(mode, answer.value)) return -1;
  return mode;
}

}  // namespace units
