/*
 * Asks for the value of one unit criterion and adds the criterion to the selection of the window
 * that asked. AskUnitCriterionValue first keeps the owner in a static, from which the questions,
 * the combination dialog and the choice of target list all read it. AskCriterionValue picks the
 * question by code and may answer with another stored code. ResolveCriterionAnswer then asks the
 * combination and writes any marks. The criterion is added only when both steps succeed, so a
 * cancel adds nothing to either list.
 */
#include "units/selection/criterion_questions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "model/model.h"
#include "platform/menu.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/ask_day.h"
#include "ui/ask_hour.h"
#include "ui/cell_choice_dialog.h"
#include "ui/criterion_value_dialogs.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_chooser.h"
#include "ui/number_range_dialogs.h"
#include "ui/selection_kind_dialog.h"
#include "units/dialogs/criterion_number_dialogs.h"
#include "units/dialogs/split_days_dialog.h"
#include "units/selection/criterion_choices.h"
#include "units/units.h"
#include "units/window/second_units_window.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kFirstCriterionId = 3402;
constexpr int kStrUnitsWord = 585;
constexpr int kStrChooseSubjectsSelection = 614;
constexpr int kStrWeeklyHours = 503;
constexpr int kStrWeeklyDays = 245;
constexpr int kStrCriterionUnitNumber = 510;
constexpr int kPurposeSubjectsSelection = 106;
constexpr int kContextMultipleRooms = 32;
constexpr int kChooseMarkedRooms = 2;
constexpr int kFirstPeriodRow = 1;  // the period criterion opens on the first period
constexpr int kTypeCode = 128;
constexpr int kCellsSelectedCode = 84;
constexpr int kMaxWeeklyHours = 9;
constexpr int kNotPlaced = 254;
constexpr int kMaxPackedCells = 4;
constexpr int kSelectedCellBit = 0x08;
constexpr int kSplitDaysAsked = 257;
constexpr int kUnitsFirstMark = 1;  // the units' data selections start at selection 1
constexpr std::uint32_t kComparisonBits = 0x30000;

// Holds one owner at a time and is read again after the dialogs have closed. A question started
// for another owner in between would send the outer criterion to the wrong list.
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

MaybeAnswer AskNumber(int code, int low, int high, int initial, int question) {
  return AskNumberCriterion(QuestionOwner(), code, low, high, initial, question);
}

MaybeAnswer AskWeekDay() {
  const int day = ui::AskDay(QuestionOwner(), 0);
  if (day < 0) return std::nullopt;
  // Answer 0 stands for not placed and becomes 254. Other days become zero-based in the high byte:
  // day 1 gives 0, day 3 gives 512.
  return CriterionAnswer{26, day == 0 ? kNotPlaced : (day - 1) * 256};
}

MaybeAnswer AskPeriod() {
  const int answer = ui::AskHour(QuestionOwner(), kFirstPeriodRow, true);
  if (answer < 0) return std::nullopt;
  // The low half of the answer is the row; bits 16 and 17 carry the comparison and are passed on
  // unchanged.
  const int row = answer & 0xFFFF;
  const std::uint32_t bits = static_cast<std::uint32_t>(answer) & kComparisonBits;
  // Row 0 stands for not placed, and the other rows become zero-based. Row 3 with comparison bits
  // 0x10000 gives 0x10002.
  return CriterionAnswer{28, static_cast<std::int32_t>(bits | static_cast<std::uint32_t>(row == 0 ? kNotPlaced : row - 1))};
}

MaybeAnswer AskCells() {
  const int marked = ui::RunCellChoiceDialog(QuestionOwner(), ui::kChosenCells);
  if (marked < 0) return std::nullopt;
  if (marked == 0) return CriterionAnswer{27, kNotPlaced};
  const auto& cells = ui::ChosenCellsBuffer();
  std::vector<int> chosen;
  // Stays within both the week and the buffer, so marks beyond the last cell of the week are not
  // read.
  const int weekCells = std::min<int>(model::DayCount() * model::PeriodsPerDay(), static_cast<int>(cells.size()));
  for (int c = 0; c < weekCells; ++c) {
    if ((cells[static_cast<std::size_t>(c)] & ui::kMarkedCell) != 0) chosen.push_back(c);
  }
  if (static_cast<int>(chosen.size()) <= kMaxPackedCells) {
    // `chosen` can be empty although the dialog counted marks, when none of them lies in the week;
    // that too becomes not placed.
    std::uint32_t value = static_cast<std::uint32_t>(chosen.empty() ? kNotPlaced : chosen[0]);
    // Later cells are stored plus one so that a zero byte means no further cell. Cells 5, 9 and 20
    // give 0x00150A05. The work is unsigned because a fourth cell can reach the top bit.
    for (std::size_t i = 1; i < chosen.size(); ++i) value |= static_cast<std::uint32_t>(chosen[i] + 1) << (8 * i);
    return CriterionAnswer{27, static_cast<std::int32_t>(value)};
  }
  // Five or more cells do not fit in four bytes, so the value is just 1 and the cells are kept as
  // flags in the model header.
  CriterionAnswer a{kCellsSelectedCode, 1};
  a.afterKind = [chosen](int, std::int32_t&) {
    std::uint8_t* flags = model::Model().header.data() + model::kCellChoiceMarksOffset;
    for (int c = 0; c < 256; ++c) {
      const bool on = std::find(chosen.begin(), chosen.end(), c) != chosen.end();
      // All 256 bytes are rewritten so that cells of an earlier choice do not linger, while their
      // other bits are kept.
      flags[c] = static_cast<std::uint8_t>(on ? flags[c] | kSelectedCellBit : flags[c] & ~kSelectedCellBit);
    }
    return true;
  };
  return a;
}

// Code 44: the subjects chosen (selection 1's preset) become selection 1.
MaybeAnswer AskSubjectsSelection() {
  const auto chosen = ChooseCriterionElements(QuestionOwner(), model::kSubjects, kPurposeSubjectsSelection,
                                              services::LoadResString(kStrChooseSubjectsSelection) + "2",
                                              [](int e) { return model::TestElementMarkBit(kUnitsFirstMark, e, model::kSubjects) != 0; });
  if (!chosen) return std::nullopt;
  // Selection 1 is used whatever the combination. Unlike DataSelectionAnswer, this does not look
  // for a free selection when a criterion of the same code exists.
  CriterionAnswer a{44, 1};
  a.afterKind = [c = *chosen](int, std::int32_t&) {
    StoreSelectionMark(kUnitsFirstMark, model::kSubjects, c);
    return true;
  };
  return a;
}

MaybeAnswer AskCriterionValue(int code, int kind) {
  // Codes 0 to 3 are themselves the element kind; `kind` counts only for 4, 5, 43 and 47. Some
  // stored codes depend on the answer: three or more elements turn 0 to 3 into 80 to 83, and more
  // than four cells turn 27 into 84.
  switch (code) {
    case 0: case 1: case 2: case 3: return AskElementsCriterion(QuestionOwner(), code, kUnitsFirstMark);
    case 4: return AskLevelCriterion(QuestionOwner(), kind);
    case 5: return NumberCriterion(kTypeCode + kind, ui::RunElijaTipoDialog(QuestionOwner(), kind));
    case 6: return AskNumber(6, 1, kMaxWeeklyHours, 1, kStrWeeklyHours);
    case 8: return NumberCriterion(8, AskConsecutiveHours(QuestionOwner()));
    case 15: case 16:
      // These codes take the cursor's unit without a dialog, so with no unit there, number 0, the
      // command ends.
      if (QuestionCursorUnit() == 0) return std::nullopt;
      return CriterionAnswer{code, QuestionCursorUnit()};
    case 18: case 61:
      // The cursor's unit is the suggestion, raised to 1 when there is none, as unit numbers start
      // at 1 here.
      return AskNumber(code, 1, model::UnitCount(), std::max(QuestionCursorUnit(), 1), kStrCriterionUnitNumber);
    case 26: return AskWeekDay();
    case 27: return AskCells();
    case 28: return AskPeriod();
    case 29: return NumberCriterion(29, ui::AskTeacherRoomGroupCounts(QuestionOwner()));
    case 31: return AskNumber(31, 1, model::DayCount(), 1, kStrWeeklyDays);
    case 32: case 55: return CriterionAnswer{code, 0};
    case 36: return NumberCriterion(36, AskSplitDaysOption(QuestionOwner(), kSplitDaysAsked));
    case 38: return NumberCriterion(38, ui::AskMarkNumber(QuestionOwner(), false));
    case 43: return AskSelectionOfKindCriterion(QuestionOwner(), kind, kUnitsFirstMark);
    case 44: return AskSubjectsSelection();
    case 45: return NumberCriterion(45, AskSubjectPosition(QuestionOwner()));
    case 46: return AskCommonGroupsCriterion(QuestionOwner(), 46);
    case 47: return AskElementTimesCriterion(QuestionOwner(), kind);
    case 48: return AskCourseCriterion(QuestionOwner(), 48);
    case 50: return AskSubjectPairCriterion(QuestionOwner(), 50);
    case 56: return NumberCriterion(56, MarkMultipleRoomsForChoice(QuestionOwner()));
    case 58: return NumberCriterion(58, ui::AskGeneratingBlocksRange(QuestionOwner()));
    case 62: return NumberCriterion(62, AskElementCount(QuestionOwner()));
    case 65: case 66: {
      const bool courses = code == 66;
      // `courses` is captured by value because the search runs after this function has returned;
      // false selects the units instead of the blocks.
      return AskSubjectSelectionFilledBy(QuestionOwner(), [courses] { return SubjectsOfSeveralGroupLevels(courses, false); });
    }
    case 67: return AskPostCriterion(QuestionOwner(), 67);
    case 68: return NumberCriterion(68, ui::AskUnitNumberRange(QuestionOwner()));
    // The remaining codes ask for nothing and carry the value 1.
    default: return CriterionAnswer{code, 1};
  }
}

}  // namespace

int MarkMultipleRoomsForChoice(WindowHandle owner) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  auto& chooser = ui::ElementChooser();
  // Goes through the whole array, beyond the last room, so that no entry from an earlier choice
  // stays choosable. Rooms whose maximum of classes is 0 are not offered.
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
  // May still change answer->value, so the code and value are handed on only after it.
  const int mode = ResolveCriterionAnswer(*answer, AskKind);
  if (mode < 0) return -1;
  if (AskedForUnitsWindow()) {
    // The cursor goes into the history before the criterion is added, while the list is still the
    // one the user was looking at; the second list keeps the same order.
    model::StoreCursorInHistory();
    AddUnitCriterion(mode, answer->code, answer->value);
  } else {
    StoreCursorInSecondHistory();
    AddSecondUnitCriterion(mode, answer->code, answer->value);
  }
  return mode;
}

void AskCriterionCommand(int id) {
  // The kind sits in bits 12 and 13, which the ids 3402 to 3487 leave free once the 4096 steps are
  // taken off. Id 11598 is 3406 + 2 * 4096, so code 4 and kind 2.
  const int code = platform::CommandBase(id) - kFirstCriterionId;
  AskUnitCriterionValue(UnitsWindowHandle(), code, (id >> 12) & 3);
}

}  // namespace units
