/*
 * Turns an item id into its label and value at a fixed place on the panel's character grid.
 * DrawPanelItem first hands three items to drawers of their own; the others get their style from
 * StyleOf, their place from the table through PlaceOf, and their text from ValueOf. The values are
 * read at each draw from the run state, the model's condition words, the controls and the run
 * parameter set. Nothing is kept here, so a changed value shows only once its item is drawn again.
 */
#include "runs/panel_items.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/text1252.h"
#include "runs/gap_raise.h"
#include "runs/minima_set.h"
#include "runs/panel_state_lines.h"
#include "runs/panel_surface.h"
#include "runs/run_panel.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_shorthands.h"
#include "services/message_boxes.h"
#include "setup/setup.h"

namespace runs {
namespace {

// The value after an F5 or F8 label is padded to this width with spaces, because these texts are
// drawn without clearing a box first.
constexpr int kSwitchColumns = 7;
constexpr int kCycleColumns = 5;
constexpr int kWideItemColumns = 80;  // "Profesor"
constexpr std::size_t kDescriptionBytes = 600;

// The id is at once the key of the item and the number of its label string, so the table and the
// string resources must agree on it.
struct ItemPlace {
  int id;
  int column;
  int line;
};
// Several ids share a place, such as 722 and 762 at (0, 3) or 719 and 737 at (40, 9), so the
// caller must draw only those that belong to the current phase; the later one drawn covers the
// earlier. Items 720, 721 and 933 are absent because DrawPanelItem gives them drawers of their
// own.
constexpr ItemPlace kItems[] = {
    {710, 0, 5},  {711, 20, 5}, {712, 40, 5},  {713, 60, 5},  {714, 80, 5},  {715, 0, 7},   {716, 20, 7},
    {717, 40, 7}, {718, 0, 9},  {719, 40, 9},  {722, 0, 3},   {723, 20, 3},  {730, 40, 3},  {737, 40, 9},
    {738, 60, 9}, {759, 40, 3}, {895, 20, 9}, {896, 40, 7}, {897, 60, 11}, {675, 40, 23}, {762, 0, 3},  {885, 0, 7},   {886, 20, 7},  {887, 40, 7},
    {888, 0, 5},  {889, 20, 5}, {890, 40, 5},  {891, 60, 5},  {892, 80, 5},  {893, 40, 11}, {894, 0, 9},
    {932, 20, 11}, {934, 0, 11}, {984, 80, 9}, {985, 80, 11}, {987, 20, 7}, {990, 60, 3}, {898, 60, 11},
};

// The Poner/Cambiar items that do nothing while the attempts are unlimited:
// they are drawn grey then.
constexpr int kAttemptItems[] = {885, 987, 888, 889, 890, 891, 892, 894, 898, 932, 934, 984, 985, 990};

using files::RunByte;
using files::RunInt;
using files::RunShort;

std::string YesNo(bool yes) { return yes ? "Sí" : "No"; }

std::string Number(int value) { return std::to_string(value); }
std::string Int(RunInt field) { return Number(files::RunInt32(field)); }
std::string Short(RunShort field) { return Number(files::RunInt16(field)); }
std::string RunByteText(RunByte field) { return Number(files::RunInt8(field)); }
std::string YesNo(RunByte field) { return YesNo(files::RunInt8(field) != 0); }
std::string Letter(int bits, int bit, char on, char off) { return std::string(1, (bits & bit) != 0 ? on : off); }

bool PlaceChangePhase() { return generator::Run().phases[kPlaceChangeSwitch] != 0; }

std::string IndefiniteKindText() {
  static const char* const kKinds[] = {"Inic.", "Aut.", "Man."};
  // The condition word is used as an array index, so a value outside 0..2 gives an empty text
  // instead.
  const int kind = model::Condition(model::kWordIndefiniteRunKind);
  return kind >= 0 && kind < 3 ? kKinds[kind] : "";
}

// ": " and the description of the teacher the refill works on, if any.
std::string WorkedTeacherText() {
  const int teacher = generator::Run().repairedTeacher;
  // Index 0 stands for no teacher, and an index at or past the element count has no element to
  // describe; both leave the label alone.
  if (teacher <= 0 || teacher >= model::ElementCountOfKind(model::kTeachers)) return "";
  std::array<char, kDescriptionBytes> text{};
  model::DescribeElement(teacher, model::kTeachers, text.data());
  return ": " + platform::Utf8From1252(text.data());
}

// An item without a case here, such as 723, gets an empty value and shows just its label.
std::string ValueOf(int id) {
  const generator::RunState& run = generator::Run();
  switch (id) {
    case 715:
    case 716:
    // Ids 715 to 717 map to three successive condition words, so 716 reads the word after
    // kWordRecoverMinimumICycle. Reordering either the ids or the words would show the wrong
    // cycle.
    case 717: return ": " + std::to_string(model::Condition(static_cast<model::ConditionWord>(model::kWordRecoverMinimumICycle + id - 715)));
    case kItemIndefiniteKind: return IndefiniteKindText();
    case kItemSave: {
      // States 2 and 3 both count as saving and differ in the file names they use; 0, 1 and
      // anything above 3 show "No".
      const bool on = GoverningSaveState() == 2 || GoverningSaveState() == 3;
      // The threshold is added only if the state comes from the Poner/Cambiar switch and not from
      // the gap remover's saveMode: with a threshold of 250 the value reads "Sí<=250".
      const bool threshold = on && run.saveMode == 0 && PlaceChangePhase();
      return YesNo(on) + (threshold ? "<=" + Short(RunShort::WriteThreshold) : "");
    }
    case kItemLowerGaps:
      return Int(RunInt::LowerGapsSeconds) + services::LoadResString(763) + RunByteText(RunByte::LowerGapsEvery);
    // The Poner/Cambiar phase shows a second time after the first: 30 and 5 give "30-5", in other
    // phases just "30".
    case kItemMove: return Int(RunInt::MoveTimetableSeconds) + (PlaceChangePhase() ? "-" + Int(RunInt::MoveSeconds) : "");
    case kItemRefillRounds: return Int(RunInt::RefillRounds);
    case kItemIndefiniteSave: return YesNo(RunByte::ThenRemoveGaps) + "-" + YesNo(RunByte::WriteMinimumFiles);
    case kItemFirstTries:
    case kItemFirstTries + 1:
    case kItemFirstTries + 2:
    case kItemFirstTries + 3:
    case kItemFirstTries + 4: return Int(TriesFieldOfDigit(id - kItemFirstTries));
    case kItemOnlyDifficult: return YesNo(RunByte::RemoveOnlyForDifficult);
    case kItemRestart: return Int(RunInt::RestartUnits) + " -" + RunByteText(RunByte::DifficultLimit);
    case kItemRefillMove: return Int(RunInt::RefillMoveSeconds);
    case kItemLookAtUnits: {
      // Two bits of one byte become two letters, 'N' standing for a bit that is clear. With a
      // minimum of 3 and only the first bit set the value is "3 -PN".
      const int bits = files::RunInt8(RunByte::NotConsidered);
      return RunByteText(RunByte::MinElements) + " -" + Letter(bits, files::kRemoveUnitsPlacedAtStart, 'P', 'N') +
             Letter(bits, files::kRemoveImplicated, 'Q', 'N');
    }
    case kItemIncrease: return Short(RunShort::RestartIncrease) + " -" + Short(RunShort::RestartAfter);
    case kItemRaiseGaps: {
      // Position tells the letters apart, since 'T' can appear in both: "TT" has both bits set,
      // "PA" has neither. The kRaiseRebuild bit of the same byte is shown by kItemLowerGapsTime.
      const int bits = files::RunInt8(RunByte::GapLimitMode);
      return RunByteText(RunByte::GapRaiseSteps) + " " + Letter(bits, kRaiseTotals, 'T', 'P') + Letter(bits, kRaiseAll, 'T', 'A');
    }
    case kItemLowerGapsTime:
      return Int(RunInt::GapLoweringMoveSeconds) + "-" +
             Letter(files::RunInt8(RunByte::GapLimitMode), kRaiseRebuild, 'R', 'N');
    case kItemRefillRetry:
      // The remainders keep each number to its last three digits so that the pair stays short: 12
      // and 1005 show as "12-5". kItemRefillRounds shows the same rounds field in full.
      return Number(files::RunInt32(RunInt::RefillRounds) % 1000) + "-" + Number(files::RunInt32(RunInt::RetryCount) % 1000);
    case kItemWeakExtraGaps: return std::to_string(model::Condition(model::kWordWeakEssentialExtraGaps));
    case kItemWeakTeachers: return std::to_string(model::Condition(model::kWordWeakEssentialTeachers));
    case kItemUnitTime: return std::to_string(setup::FormatTestUnitSeconds());
    case kItemOneMoreGap: return std::to_string(run.weakEssentialBudget);
    case kItemMoveTime: return std::to_string(Controls().moveTime);
    case kItemLowerMinima: return FormatMinimaSet(RefillMinimaSet());
    case kItemWorkedTeacher: return WorkedTeacherText();
    default: return "";
  }
}

// "F5 " or "F8 " with its switch at column, the cycle word's value 7
// columns before it; not boxed.
void DrawCycleSwitch(int id, int column, bool on, model::ConditionWord word) {
  std::string text = YesNo(on);
  text.resize(kSwitchColumns, ' ');
  // Text returns the column just after the label, so the value follows it whatever the label's
  // length.
  const int after = Panel().Text(column, 9, services::LoadResString(id), kStyleNormal, false);
  Panel().Text(after, 9, text, kStyleNormal, false);
  std::string cycle = std::to_string(model::Condition(word) & kCycleMask);
  // Padding lets a short number wipe a longer one: "7" drawn over "12" leaves no "2" behind. Five
  // columns from column - 7 end two columns before the label.
  cycle.resize(kCycleColumns, ' ');
  Panel().Text(column - kSwitchColumns, 9, cycle, kStyleNormal, false);
}

// "F11 Cambiar Quit: " stands at (0, 3) in the refill phase and at (80, 11)
// while a gap remover runs.
void DrawChangeQuit(int style) {
  const bool refill = RefillPhase();
  const int column = refill ? 0 : 80;
  const int line = refill ? 3 : 11;
  DrawItemText(column, line, services::LoadResString(kItemChangeQuit), std::to_string(Controls().changeQuitSeconds),
               kItemColumns, style);
}

// "F2 Mover reponer: " stands at (60, 11) in the Poner/Cambiar phase, at
// (60, 9) in the other phases.
ItemPlace PlaceOf(const ItemPlace& item) {
  // The place listed in kItems for this item is replaced here, so a move must be made in this line
  // and not in the table.
  if (item.id == kItemRefillMove) return {item.id, 60, PlaceChangePhase() ? 11 : 9};
  return item;
}

// Grey wins over the requested style, a highlight included, but only for the listed items in the
// Poner/Cambiar phase and once attemptsLimit reaches kUnlimitedAttempts.
int StyleOf(int id, int style) {
  const bool attemptItem = std::find(std::begin(kAttemptItems), std::end(kAttemptItems), id) != std::end(kAttemptItems);
  return attemptItem && PlaceChangePhase() && generator::Run().attemptsLimit >= kUnlimitedAttempts ? kStyleGrey : style;
}

}  // namespace

files::RunInt TriesFieldOfDigit(int digit) {
  static constexpr RunInt kFields[] = {RunInt::PossibleCellUnitsTries, RunInt::ImplicatedUnitsTries,
                                       RunInt::RelatedGroupsTries, RunInt::RelatedUnitsTries,
                                       RunInt::DayHourUnitsTries};
  // The clamp keeps the index inside the array, so -1 gives the field of digit 0 and 9 that of
  // digit 4. A caller that must ignore other digits has to check the range itself.
  return kFields[std::clamp(digit, 0, 4)];
}

void DrawPanelItem(int id, int style) {
  switch (id) {
    // The column is that of the label; the cycle number stands 7 columns to its left, at 20 here
    // and at 60 for F8. Neither switch takes the style passed in.
    case kItemMoveSwitch: DrawCycleSwitch(id, 27, Controls().moveTimetableSwitch, model::kWordMoveTimetableCycle); return;
    case kItemRecomposeSwitch: DrawCycleSwitch(id, 67, Controls().recomposeAllSwitch, model::kWordRecomposeAllCycle); return;
    case kItemChangeQuit: DrawChangeQuit(style); return;
    default: break;
  }
  style = StyleOf(id, style);
  for (const ItemPlace& listed : kItems) {
    if (listed.id != id) continue;
    const ItemPlace item = PlaceOf(listed);
    // The worked teacher's box is wider because a whole description follows its label.
    DrawItemText(item.column, item.line, services::LoadResString(id), ValueOf(id),
                 id == kItemWorkedTeacher ? kWideItemColumns : kItemColumns, style);
  }
}

}  // namespace runs
