#include "units/selection/criterion_questions.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/editors.h"
#include "interchange/interchange.h"
#include "model/lists/joined_group_levels.h"
#include "model/model.h"
#include "platform/menu.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "ui/ask_day.h"
#include "ui/ask_hour.h"
#include "ui/cell_choice_dialog.h"
#include "ui/criterion_value_dialogs.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"
#include "ui/number_range_dialogs.h"
#include "ui/selection_kind_dialog.h"
#include "units/dialogs/criterion_number_dialogs.h"
#include "units/dialogs/split_days_dialog.h"
#include "units/units.h"
#include "units/window/second_units_window.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstCriterionId = 3402;
constexpr int kStrUnitsWord = 585;
constexpr int kStrChooseElements = 736;
constexpr int kStrChooseSelection = 614;
constexpr int kStrChooseCommonGroups = 626;
constexpr int kStrChooseTwoSubjects = 4158;
constexpr int kStrWeeklyHours = 503;
constexpr int kStrWeeklyDays = 245;
constexpr int kStrCriterionUnitNumber = 510;
constexpr int kPurposeElements = 107;
constexpr int kPurposeSelection = 106;
constexpr int kPurposeCommonGroups = 112;
constexpr int kPurposeSubjectPair = 121;
constexpr int kContextElementTimes = 20;
constexpr int kContextMultipleRooms = 32;
constexpr int kChooseMarkedRooms = 2;
constexpr int kMarkedCode = 80;
constexpr int kLevelCode = 124;
constexpr int kTypeCode = 128;
constexpr int kTimesCode = 76;
constexpr int kCellsSelectedCode = 84;
constexpr int kMaxLevel = 62;
constexpr int kMaxWeeklyHours = 9;
constexpr int kNotPlaced = 254;
constexpr int kMaxPackedCells = 4;
constexpr int kMaxPackedGroups = 3;
constexpr int kNewSelectionAnswer = 5;
constexpr int kSelectedCellBit = 0x08;
constexpr int kSplitDaysAsked = 257;
constexpr std::uint32_t kComparisonBits = 0x30000;

// A criterion as the value dialog leaves it: its stored code and value, the
// kind when that dialog already asked it, and the marks to write once the
// kind is known (they may ask the mark to use, so they can cancel).
struct CriterionAnswer {
  CriterionAnswer(int c, std::int32_t v) : code(c), value(v) {}
  int code = 0;
  std::int32_t value = 0;
  int kind = -1;
  std::function<bool(int mode, std::int32_t& value)> afterKind;
};
using MaybeAnswer = std::optional<CriterionAnswer>;

WindowHandle& QuestionOwner() {
  static WindowHandle owner = platform::kNoWindow;
  return owner;
}

// Asked from the units window the criterion joins the active selection;
// from any other owner (the second units window) the second selection.
bool AskedForUnitsWindow() { return QuestionOwner() == UnitsWindowHandle(); }

std::uint8_t* TargetState() {
  return AskedForUnitsWindow() ? model::ActiveSelectionState().data() : model::SecondSelectionState().data();
}

// The unit under the cursor of the list the criterion is asked for.
int QuestionCursorUnit() { return AskedForUnitsWindow() ? CursorUnit() : SecondCursorUnit(); }

int AskKind() { return ui::AskSelectionKind(QuestionOwner(), kStrUnitsWord, TargetState()); }

std::string Title(int id, const std::string& tail = "") { return services::LoadResString(id) + tail; }

// The element selection dialog over the kind, the marks prepared by
// `preset`: the chosen elements in display order, or nothing on Cancel.
std::optional<std::vector<int>> ChooseElements(int kind, int purpose, const std::string& title,
                                               const std::function<bool(int)>& preset) {
  const int count = model::ElementCountOfKind(kind);
  std::uint8_t* marks = model::ElementMarkArray();
  for (int e = 0; e < count; ++e) {
    marks[e] = static_cast<std::uint8_t>(ui::kMarkOffered | (preset(e) ? ui::kMarkChosen : 0));
  }
  services::ShellState().dialogPurposeCode = purpose;
  if (ui::RunHazSelImpresion(QuestionOwner(), title, ui::kKeepMarks, kind) < 0) return std::nullopt;
  std::vector<int> chosen;
  for (int p = 0; p < count; ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    if (e >= 0 && e < count && (marks[e] & ui::kMarkChosen) != 0) chosen.push_back(e);
  }
  return chosen;
}

bool Unticked(int) { return false; }

// Every element of the kind gets the mark when chosen and loses it else.
void StoreMark(int mark, int kind, const std::vector<int>& chosen) {
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    model::SetElementMarkBit(mark, e, kind, std::find(chosen.begin(), chosen.end(), e) != chosen.end() ? 1 : 0);
  }
}

// The mark a new selection of elements takes: 1, unless it joins criteria
// whose code already uses mark 1; then the user picks one (the marks in use
// shown). -1 when cancelled.
int MarkForJoinedSelection(int code, int kind, int mode) {
  const std::uint8_t* state = TargetState();
  int used = 0;
  for (int slot = 0; slot < model::UsedCriterionSlots(state); ++slot) {
    if (model::CriterionCode(state, slot) != code) continue;
    const int mark = model::CriterionValue(state, slot);
    if (mark >= 0 && mark <= 4) used |= ui::kSelectionDisableFirst << mark;
  }
  if (mode == ui::kSelectionKindNew || (used & (ui::kSelectionDisableFirst << 1)) == 0) return 1;
  return ui::AskSelectionNumber(QuestionOwner(), used, kind);
}

// The chosen elements become a marked selection of the kind.
CriterionAnswer MarkedSelection(int kind, std::vector<int> chosen) {
  CriterionAnswer a{kMarkedCode + kind, 1};
  a.afterKind = [kind, chosen = std::move(chosen)](int mode, std::int32_t& value) {
    const int mark = MarkForJoinedSelection(kMarkedCode + kind, kind, mode);
    if (mark < 0 || mark >= kNewSelectionAnswer) return false;
    StoreMark(mark, kind, chosen);
    value = mark;
    return true;
  };
  return a;
}

MaybeAnswer AskElements(int kind) {
  const auto chosen = ChooseElements(kind, kPurposeElements, Title(kStrChooseElements), Unticked);
  if (!chosen || chosen->empty()) return std::nullopt;
  const std::vector<int>& c = *chosen;
  if (c.size() <= 2) {
    const std::uint32_t second = c.size() == 2 ? static_cast<std::uint32_t>(c[1] + 1) : 0u;
    return CriterionAnswer{kind, static_cast<std::int32_t>(static_cast<std::uint32_t>(c[0]) | (second << 16))};
  }
  return MarkedSelection(kind, c);
}

MaybeAnswer Number(int code, int value) {
  if (value < 0) return std::nullopt;
  return CriterionAnswer{code, value};
}

MaybeAnswer AskNumber(int code, int low, int high, int initial, int question) {
  services::NumberDialogBounds() = {low, std::max(low, high)};
  return Number(code, services::AskNumberBetween(QuestionOwner(), initial, question));
}

MaybeAnswer AskWeekDay() {
  const int day = ui::AskDay(QuestionOwner(), 0);
  if (day < 0) return std::nullopt;
  return CriterionAnswer{26, day == 0 ? kNotPlaced : (day - 1) * 256};
}

MaybeAnswer AskPeriod() {
  const int answer = ui::AskHour(QuestionOwner(), 0, true);
  if (answer < 0) return std::nullopt;
  const int row = answer & 0xFFFF;
  const std::uint32_t bits = static_cast<std::uint32_t>(answer) & kComparisonBits;
  return CriterionAnswer{28, static_cast<std::int32_t>(bits | static_cast<std::uint32_t>(row == 0 ? kNotPlaced : row - 1))};
}

MaybeAnswer AskCells() {
  const int marked = ui::RunCellChoiceDialog(QuestionOwner(), ui::kChosenCells);
  if (marked < 0) return std::nullopt;
  if (marked == 0) return CriterionAnswer{27, kNotPlaced};
  const auto& cells = ui::ChosenCellsBuffer();
  std::vector<int> chosen;
  const int weekCells = std::min<int>(model::DayCount() * model::PeriodsPerDay(), static_cast<int>(cells.size()));
  for (int c = 0; c < weekCells; ++c) {
    if ((cells[static_cast<std::size_t>(c)] & ui::kMarkedCell) != 0) chosen.push_back(c);
  }
  if (static_cast<int>(chosen.size()) <= kMaxPackedCells) {
    std::uint32_t value = static_cast<std::uint32_t>(chosen.empty() ? kNotPlaced : chosen[0]);
    for (std::size_t i = 1; i < chosen.size(); ++i) value |= static_cast<std::uint32_t>(chosen[i] + 1) << (8 * i);
    return CriterionAnswer{27, static_cast<std::int32_t>(value)};
  }
  CriterionAnswer a{kCellsSelectedCode, 1};
  a.afterKind = [chosen](int, std::int32_t&) {
    std::uint8_t* flags = model::Model().header.data() + model::kCellChoiceMarksOffset;
    for (int c = 0; c < 256; ++c) {
      const bool on = std::find(chosen.begin(), chosen.end(), c) != chosen.end();
      flags[c] = static_cast<std::uint8_t>(on ? flags[c] | kSelectedCellBit : flags[c] & ~kSelectedCellBit);
    }
    return true;
  };
  return a;
}

bool HasMark(int kind, int mark, int e) { return model::TestElementMarkBit(mark, e, kind) != 0; }

MaybeAnswer AskSelectionOfKind(int kind) {
  const int answer = ui::AskSelectionNumber(QuestionOwner(), ui::kSelectionOfferNew, kind);
  if (answer < 0) return std::nullopt;
  if (answer != kNewSelectionAnswer) return CriterionAnswer{kMarkedCode + kind, answer};
  const auto chosen = ChooseElements(kind, kPurposeSelection, Title(kStrChooseSelection, "0"),
                                     [kind](int e) { return HasMark(kind, 1, e); });
  if (!chosen) return std::nullopt;
  return MarkedSelection(kind, *chosen);
}

MaybeAnswer AskSubjectsSelection() {
  const auto chosen = ChooseElements(model::kSubjects, kPurposeSelection, Title(kStrChooseSelection, "2"),
                                     [](int e) { return HasMark(model::kSubjects, 1, e); });
  if (!chosen) return std::nullopt;
  CriterionAnswer a{44, 1};
  a.afterKind = [c = *chosen](int, std::int32_t&) {
    StoreMark(1, model::kSubjects, c);
    return true;
  };
  return a;
}

MaybeAnswer AskCommonGroups() {
  const auto chosen = ChooseElements(model::kGroups, kPurposeCommonGroups, Title(kStrChooseCommonGroups),
                                     [](int e) { return HasMark(model::kGroups, 0, e); });
  if (!chosen || chosen->empty()) return std::nullopt;
  std::vector<int> groups = *chosen;
  if (static_cast<int>(groups.size()) > kMaxPackedGroups) {
    CriterionAnswer a{46, -1};
    a.afterKind = [groups](int, std::int32_t&) {
      StoreMark(0, model::kGroups, groups);
      return true;
    };
    return a;
  }
  std::sort(groups.begin(), groups.end());
  std::uint32_t value = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    value = (value & ~(0xFFu << (8 * i))) | (static_cast<std::uint32_t>(groups[i] & 0xFF) << (8 * i));
  }
  return CriterionAnswer{46, static_cast<std::int32_t>(value)};
}

MaybeAnswer AskSubjectPair() {
  auto chosen = ChooseElements(model::kSubjects, kPurposeSubjectPair, Title(kStrChooseTwoSubjects), Unticked);
  if (!chosen || chosen->size() != 2) return std::nullopt;
  std::sort(chosen->begin(), chosen->end());
  return CriterionAnswer{50, (*chosen)[0] | ((*chosen)[1] << 16)};
}

// Codes 65 and 66: the subjects whose classes reach groups of several
// levels (courses) get the mark the user picks.
MaybeAnswer AskSubjectsOfSeveralGroups(bool courses) {
  const int mark = ui::AskSelectionNumber(QuestionOwner(), 0, model::kSubjects);
  if (mark < 0 || mark >= kNewSelectionAnswer) return std::nullopt;
  CriterionAnswer a{kMarkedCode + model::kSubjects, mark};
  a.afterKind = [mark, courses](int, std::int32_t&) {
    const int count = model::ElementCountOfKind(model::kSubjects);
    std::uint8_t* marks = model::ElementMarkArray();
    std::fill(marks, marks + count, static_cast<std::uint8_t>(courses ? model::kNoCourseSeen : model::kNoLevelSeen));
    if (courses) {
      model::MarkSubjectsByGroupCourse(2, true);
    } else {
      model::MarkSubjectsByGroupLevel(model::kJoinedInUnits, true);
    }
    std::vector<int> several;
    for (int s = 0; s < count; ++s) {
      if ((marks[s] & 0x80) != 0) several.push_back(s);
    }
    StoreMark(mark, model::kSubjects, several);
    return true;
  };
  return a;
}

MaybeAnswer AskElementTimes(int kind) {
  ui::ElementChooser().context = kContextElementTimes;
  const int element = ui::ChooseElement(QuestionOwner(), 0, ui::kChooseAny, kind, 0, -1);
  if (element < 0) return std::nullopt;
  return CriterionAnswer{kTimesCode + kind, element & 0xFFFF};
}

MaybeAnswer AskLevel(int kind) {
  const int level = editors::ChooseLevel(QuestionOwner(), kind, 0);
  if (level < 0 || (level & 0x7F) > kMaxLevel) return std::nullopt;
  return CriterionAnswer{kLevelCode + kind, level & 0x7F};
}

MaybeAnswer AskCourse() {
  const int course = interchange::RunElijaCurso(QuestionOwner(), model::kSubjects, -1, model::CourseCount() + 1);
  if (course < -1) return std::nullopt;
  return CriterionAnswer{48, course};
}

MaybeAnswer AskPost() {
  const int post = editors::ChooseTeacherPost(QuestionOwner(), -1, 0);
  if (post < 0 || post > kMaxLevel) return std::nullopt;
  return CriterionAnswer{67, post};
}

MaybeAnswer AskCriterionValue(int code, int kind) {
  switch (code) {
    case 0: case 1: case 2: case 3: return AskElements(code);
    case 4: return AskLevel(kind);
    case 5: return Number(kTypeCode + kind, ui::RunElijaTipoDialog(QuestionOwner(), kind));
    case 6: return AskNumber(6, 1, kMaxWeeklyHours, 1, kStrWeeklyHours);
    case 8: return Number(8, AskConsecutiveHours(QuestionOwner()));
    case 15: case 16:
      if (QuestionCursorUnit() == 0) return std::nullopt;
      return CriterionAnswer{code, QuestionCursorUnit()};
    case 18: case 61:
      return AskNumber(code, 1, model::UnitCount(), std::max(QuestionCursorUnit(), 1), kStrCriterionUnitNumber);
    case 26: return AskWeekDay();
    case 27: return AskCells();
    case 28: return AskPeriod();
    case 29: return Number(29, ui::AskTeacherRoomGroupCounts(QuestionOwner()));
    case 31: return AskNumber(31, 1, model::DayCount(), 1, kStrWeeklyDays);
    case 32: case 55: return CriterionAnswer{code, 0};
    case 36: return Number(36, AskSplitDaysOption(QuestionOwner(), kSplitDaysAsked));
    case 38: return Number(38, ui::AskMarkNumber(QuestionOwner(), false));
    case 43: return AskSelectionOfKind(kind);
    case 44: return AskSubjectsSelection();
    case 45: return Number(45, AskSubjectPosition(QuestionOwner()));
    case 46: return AskCommonGroups();
    case 47: return AskElementTimes(kind);
    case 48: return AskCourse();
    case 50: return AskSubjectPair();
    case 56: return Number(56, MarkMultipleRoomsForChoice(QuestionOwner()));
    case 58: return Number(58, ui::AskGeneratingBlocksRange(QuestionOwner()));
    case 62: return Number(62, AskElementCount(QuestionOwner()));
    case 65: case 66: return AskSubjectsOfSeveralGroups(code == 66);
    case 67: return AskPost();
    case 68: return Number(68, ui::AskUnitNumberRange(QuestionOwner()));
    default: return CriterionAnswer{code, 1};
  }
}

}  // namespace

int MarkMultipleRoomsForChoice(WindowHandle owner) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  auto& chooser = ui::ElementChooser();
  for (int r = 0; r < ui::kMaxChoosable; ++r) {
    chooser.choosable[static_cast<std::size_t>(r)] = r < rooms && model::GetRoomMaxClasses(r) != 0 ? 1 : 0;
  }
  chooser.context = kContextMultipleRooms;
  return ui::ChooseElement(owner, 0, kChooseMarkedRooms, model::kRooms, 0, -1);
}

int AskUnitCriterionValue(WindowHandle owner, int code, int kind) {
  QuestionOwner() = owner;
  MaybeAnswer answer = AskCriterionValue(code, kind);
  if (!answer) return -1;
  const int mode = answer->kind >= 0 ? answer->kind : AskKind();
  if (mode < 0) return -1;
  if (answer->afterKind && !answer->afterKind(mode, answer->value)) return -1;
  if (AskedForUnitsWindow()) {
    model::StoreCursorInHistory();
    AddUnitCriterion(mode, answer->code, answer->value);
  } else {
    StoreCursorInSecondHistory();
    AddSecondUnitCriterion(mode, answer->code, answer->value);
  }
  return mode;
}

void AskCriterionCommand(int id) {
  const int code = platform::CommandBase(id) - kFirstCriterionId;
  AskUnitCriterionValue(UnitsWindowHandle(), code, (id >> 12) & 3);
}

}  // namespace units
