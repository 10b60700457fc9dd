// The period operations of the hours page: sort, delete, add, insert and
// move periods. Each moves the period's column through every table (the
// model's period operations), keeps the substitution records, the session
// map and the per-cell tables in step, and refreshes the page, after which "Cancelar"
// can no longer give the changes up.
#include <cstdint>
#include <string>

#include "files/files.h"
#include "files/period_operations.h"
#include "files/session_map_layout.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "model/records/day_tables.h"
#include "model/records/period_columns.h"
#include "model/records/substitution_periods.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "setup/conditions_frame.h"
#include "setup/dialog_basics.h"
#include "setup/hours_page.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"
#include "setup/period_tools.h"
#include "setup/staggering_page.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Each button's routine asks its questions and checks its limits first, then changes the data,
// refreshes the page and finally calls RememberWeekShape. Insert and delete have a fixed order:
// substitution records and session map, then the period tables, then the cell and day tables,
// which need the period count from before the change. The user types period numbers from 1 while
// the tables count from 0, so the routines convert between the two. The move dialog hands its two
// numbers back through a static pair.
constexpr int kStrAddPeriod = 6603;
constexpr int kStrInsertPeriod = 6604;
constexpr int kStrInsertedNumber = 6605;
constexpr int kStrWrongNumber = 6606;
constexpr int kStrIsRecess = 6607;
constexpr int kStrMarkNoClass = 6608;
constexpr int kStrSortPeriods = 6609;
constexpr int kStrStaggeredDeleted = 6610;

// Before a large change the user may save the timetable under a new name;
// the operation goes on whatever the answer.
void OfferSafetyCopy(WindowHandle dialog) { files::ChooseDataFile(dialog, kTimetableFile, kSaveFileAs); }

// Runs once the period tables have changed. The caller has to read oldPeriods beforehand, because
// Periods() no longer gives it here. The tables are brought up to date before the page is redrawn
// from them.
void AfterPeriodChange(WindowHandle dialog, int position, int oldPeriods) {
  model::ResizeCellTables(position, oldPeriods);
  model::BuildDayTables();
  RefreshConditionsPage(dialog);
  UpdateHoursGridState(dialog);
}

// Without this call at the end of an operation, the frame state would still hold the day and
// period counts from before the edit.
void RememberWeekShape() {
  ConditionsFrameState& f = ConditionsFrame();
  f.rememberedDays = Days();
  f.rememberedPeriods = Periods();
}

// One more period costs one cell on each day: with 5 days and 12 periods the new week needs 13 * 5
// = 65 cells, which must not exceed kMaxCells. The error is shown here, so callers simply return
// on false.
bool RoomForOneMorePeriod() {
  if (Periods() < model::kMaxPeriods && (Periods() + 1) * Days() <= model::kMaxCells) return true;
  services::ShowErrorById(kStrTooManyPeriods);
  return false;
}

// A period affected by staggering: one of its maxima limits the classes.
bool StaggeringLimits(int p) {
  for (int j = 0; j < kStaggeringColumns; ++j) {
    // The byte is read as signed, so a value of 128 or more turns negative and counts as a limit.
    // With 8 periods, a stored 7 limits the classes and a stored 8 does not.
    if (static_cast<std::int8_t>(model::Parameters()[model::kPeriodSettingsOffset + model::kPeriodSettingsRow * p + j]) < Periods()) return true;
  }
  return false;
}

// ---- MoverHora.

constexpr int kCurrentNumber = 100;
constexpr int kCurrentUpDown = 101;
constexpr int kNewNumber = 102;
constexpr int kNewUpDown = 103;

// Both numbers count from 1, as the user types them; the initial 0 is not a valid period.
struct MovePair {
  int from = 0;
  int to = 0;
};
// RunMovePeriod fills the pair before opening the dialog, and the procedure overwrites it only on
// accept.
MovePair& Move() {
  static MovePair pair;
  return pair;
}

bool ValidNumber(int n) { return n >= 1 && n <= Periods(); }

void EnableMoveAccept(WindowHandle dialog) {
  const int from = platform::ItemInt(dialog, kCurrentNumber);
  const int to = platform::ItemInt(dialog, kNewNumber);
  platform::EnableItem(dialog, 1, ValidNumber(from) && ValidNumber(to) && from != to);
}

std::intptr_t MoveProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create:
      // Both fields get the same range and a limit of two digits, and start from the pair prepared
      // by RunMovePeriod.
      for (auto [edit, upDown, initial] : {std::tuple{kCurrentNumber, kCurrentUpDown, Move().from},
                                           std::tuple{kNewNumber, kNewUpDown, Move().to}}) {
        platform::SetUpDownRange(platform::DialogItem(dialog, upDown), 1, Periods());
        platform::SetEditLimit(platform::DialogItem(dialog, edit), 2);
        platform::SetItemInt(dialog, edit, initial);
      }
      EnableMoveAccept(dialog);
      return 1;
    case Msg::Command: {
      const int id = m.commandId;
      if ((id == kCurrentNumber || id == kNewNumber) && m.notifyCode == platform::notify::kEditKillFocus) {
        // The lower bound is enforced only when the focus leaves the field, so that it does not
        // interfere with typing.
        services::ClampNumberField(dialog, id, 1, Periods(), false);
      } else if ((id == kCurrentNumber || id == kNewNumber) && m.notifyCode == platform::notify::kEditChange) {
        const int typed = platform::ItemInt(dialog, id);
        // While typing, only a number that is too high is replaced: with 8 periods, 12 becomes 8.
        // One below 1 stays in the field and just disables accept.
        if (typed > Periods()) platform::SetItemInt(dialog, id, Periods());
        EnableMoveAccept(dialog);
      } else if (id == 1) {
        Move().from = platform::ItemInt(dialog, kCurrentNumber);
        Move().to = platform::ItemInt(dialog, kNewNumber);
        platform::EndDialog(dialog, 1);
      } else if (id == 2) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

void RunSortPeriods(WindowHandle dialog) {
  // A nonzero answer about the placed units stops the sort before the safety copy is offered.
  if (!AskYes(kStrSortPeriods) || ConfirmPlacedUnitsChange(kStrPlacedUnits) != 0) return;
  OfferSafetyCopy(dialog);
  files::SortPeriods();
  RefreshConditionsPage(dialog);
  UpdateHoursGridState(dialog);
  RememberWeekShape();
}

void RunDeletePeriods(WindowHandle dialog) {
  // At least one period must remain, so a day with a single period does not even open the dialog.
  if (Periods() <= 1 || RunPeriodsToDeleteDialog(dialog, PeriodGrid().currentPeriod) <= 0) return;
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<int> chosen;
  // The list runs from the highest period down, so a deletion does not shift those still to come.
  // If 2 and 5 are chosen, 5 goes first and 2 keeps its index; the other way round, the old 5
  // would have become 4.
  for (int p = Periods() - 1; p >= 0; --p) {
    if (marks[p] == kPeriodChosenForDeletion) chosen.push_back(p);
  }
  bool copyOffered = false;
  int staggered = 0;
  for (int p : chosen) {
    // Tested again on each pass because the count shrinks: the last period is kept even if all
    // were chosen. A period that fails the model's check is skipped and the others still go on.
    if (Periods() <= 1 || model::InsertOrDeletePeriod(p, model::kCheckPeriod, 0) != 0) continue;
    // The copy is offered once, just before the first deletion that passed the check, and not at
    // all if none does.
    if (!copyOffered) {
      OfferSafetyCopy(dialog);
      copyOffered = true;
    }
    // A zero from either call ends the loop before this period's column is removed; deletions made
    // in earlier passes stand.
    if (model::InsertSubstitutionPeriods(p + 1, -1) == 0 || files::InsertSessionMapPeriods(p, -1) == 0) break;
    // Counted before the deletion, while row p still belongs to this period.
    staggered += StaggeringLimits(p) ? 1 : 0;
    const int old = Periods();
    files::InsertOrDeletePeriod(p, model::kDeletePeriod, 0);
    AfterPeriodChange(dialog, p, old);
  }
  RememberWeekShape();
  if (staggered > 0) {
    services::ShowNoticeText(services::LoadResString(kStrStaggeredDeleted) + "(" + std::to_string(staggered) + ")");
  }
}

void RunAddPeriod(WindowHandle dialog) {
  if (!RoomForOneMorePeriod() || !AskYes(kStrAddPeriod)) return;
  // On failure the page and the remembered week shape stay as they were.
  if (!files::AppendPeriod()) return;
  RefreshConditionsPage(dialog);
  UpdateHoursGridState(dialog);
  RememberWeekShape();
}

void RunInsertPeriod(WindowHandle dialog) {
  if (!RoomForOneMorePeriod() || !AskYes(kStrInsertPeriod) || ConfirmPlacedUnitsChange(kStrPlacedUnits) != 0) return;
  // The bounds are shared state read by the number dialog, so they are set before it opens. The
  // highest number is an existing period; adding after the last one is RunAddPeriod's task.
  services::NumberDialogBounds() = {1, Periods()};
  const int number = services::AskNumberBetween(dialog, PeriodGrid().currentPeriod + 1, kStrInsertedNumber);
  // A negative number leaves silently, while one outside the range gets an error message.
  if (number < 0) return;
  if (number < 1 || number > Periods()) {
    services::ShowErrorById(kStrWrongNumber);
    return;
  }
  // Yes to the first question keeps the recess kind. No leads to the second question, which picks
  // between a period marked without class and a plain one. Cancel at either returns before any
  // data has changed.
  int kind = model::kNewPeriodRecess;
  const int recess = services::AskYesNoCancelById(kStrIsRecess, services::kStyleQuestion);
  if (recess == platform::kAnswerCancel) return;
  if (recess == platform::kAnswerNo) {
    const int marks = services::AskYesNoCancelById(kStrMarkNoClass, services::kStyleQuestion);
    if (marks == platform::kAnswerCancel) return;
    kind = marks == platform::kAnswerYes ? model::kNewPeriodNoClass : model::kNewPeriodPlain;
  }
  OfferSafetyCopy(dialog);
  const int p = number - 1;
  // Both calls must succeed before the period tables are touched; a zero from either ends the
  // insertion.
  if (model::InsertSubstitutionPeriods(p, 1) == 0 || files::InsertSessionMapPeriods(p, 1) == 0) return;
  const int old = Periods();
  files::InsertOrDeletePeriod(p, model::kInsertPeriod, kind);
  AfterPeriodChange(dialog, p, old);
  RememberWeekShape();
}

void RunMovePeriod(WindowHandle dialog) {
  // The dialog opens with the current period as the one to move and 1 as its new number.
  Move() = {PeriodGrid().currentPeriod + 1, 1};
  if (services::RunDialogInModalLevel("MoverHora", dialog, MoveProcedure) != 1) return;
  const MovePair pair = Move();
  // The test that enables accept is repeated on the returned pair, so files::MovePeriod receives
  // two different periods within range.
  if (!ValidNumber(pair.from) || !ValidNumber(pair.to) || pair.from == pair.to) {
    services::ShowErrorById(kStrWrongNumber);
    return;
  }
  if (ConfirmPlacedUnitsChange(kStrPlacedUnits) != 0) return;
  OfferSafetyCopy(dialog);
  files::MovePeriod(pair.from - 1, pair.to - 1);
  // No old count is involved in a move, so the day tables are rebuilt directly instead of through
  // AfterPeriodChange.
  model::BuildDayTables();
  RefreshConditionsPage(dialog);
  UpdateHoursGridState(dialog);
  RememberWeekShape();
}

}  // namespace setup
