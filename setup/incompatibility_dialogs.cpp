// The incompatible-period tools of the hours page.
#include "setup/incompatibility_dialogs.h"

#include <array>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "model/records/elements.h"
#include "model/records/period_incompatibilities.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/period_grid.h"
#include "ui/element_selection.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Edits which periods are incompatible with each other, which units those conditions affect and
// which subjects they ignore. A dialog's state is prepared in a static object or the shared mark
// array, and its result comes back as the dialog's return value. The functions that open the
// dialogs write to the model and mark the data as modified once the user accepts. The subject
// choice can also open from inside the scope dialog, and what it writes stays even if the scope
// dialog is then cancelled.
constexpr int kChooserList = 200;
constexpr int kMaximumStatic = 102;
constexpr int kTotalStatic = 103;

constexpr int kStrChooserCaption = 6611;
constexpr int kStrFirstSetName = 6612;
constexpr int kStrWithPeriod = 6619;
constexpr int kStrMaximumChoosable = 6620;
constexpr int kStrTotalChosen = 6621;
constexpr int kStrSetTotals = 6622;
constexpr int kStrSetTypeGaps = 6623;
constexpr int kStrSetGapMinutes = 6624;
constexpr int kStrClearGapMinutes = 6625;
constexpr int kStrFirstScopeChoice = 6626;
constexpr int kStrSubjectsToIgnore = 6630;
constexpr int kStrFirstScopeCaption = 2114;
constexpr int kStrHourTypeScopeCaption = 2118;

// These marks are bits of one byte per period. The own period gets neither of the first two, so
// its row cannot stay selected.
constexpr int kMarkChoosable = 1;
constexpr int kMarkChosen = 2;
constexpr int kMarkOwnPeriod = 128;
constexpr int kScopeChoices = 4;
constexpr int kPersonalisedChoice = 3;
constexpr int kIgnoredSubjectsByte = 163;
constexpr int kNoHourSet = 255;
constexpr int kPurposeSubjectsToIgnore = 115;
// Bit numbers in the result of the clear dialog. They follow the order of its checks, so bits 7
// and 8 belong to controls 107 and 108.
constexpr int kTypeGapSetBit = 8;
constexpr int kOverlapTotalsBit = 7;
constexpr int kDefaultMinutes = 10;
constexpr int kMaxMinutes = 1440;

// Filled by RunIncompatiblePeriodsChooser before the dialog opens; the procedure changes only the
// chosen bits, and only on accept.
struct ChooserState {
  int period = 0;
  int set = 0;
  std::array<std::uint8_t, model::kMaxPeriods> marks{};
};
ChooserState& PeriodChooser() {
  static ChooserState state;
  return state;
}

WindowHandle ChooserList(WindowHandle dialog) { return platform::DialogItem(dialog, kChooserList); }

void ShowChosenCount(WindowHandle dialog) {
  platform::SetItemText(dialog, kTotalStatic,
                        services::LoadResString(kStrTotalChosen) + std::to_string(platform::ListSelectedCount(ChooserList(dialog))));
}

// A row that cannot be chosen, or one beyond the set's size, is deselected.
void KeepSelectionValid(WindowHandle dialog) {
  const ChooserState& c = PeriodChooser();
  const WindowHandle list = ChooserList(dialog);
  for (int row : platform::ListSelectedItems(list)) {
    if ((c.marks[static_cast<std::size_t>(row)] & kMarkChoosable) == 0) platform::SetListSelected(list, row, false);
  }
  const int limit = model::IncompatibilitySetSize(c.set);
  if (platform::ListSelectedCount(list) > limit) {
    // Over the limit, the row at the caret, normally the one just clicked, goes first so that
    // earlier choices survive. With a limit of 2 and rows 1 and 4 chosen, clicking 3 drops 3
    // again.
    const int caret = platform::ListCaret(list);
    if (caret >= 0 && platform::ListSelected(list, caret)) {
      platform::SetListSelected(list, caret, false);
    }
    std::vector<int> rows = platform::ListSelectedItems(list);
    // If one row was not enough, as after selecting several at once, the rest are dropped from the
    // bottom of the list upwards.
    while (static_cast<int>(rows.size()) > limit) {
      platform::SetListSelected(list, rows.back(), false);
      rows.pop_back();
    }
  }
  ShowChosenCount(dialog);
}

std::intptr_t PeriodChooserProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  ChooserState& c = PeriodChooser();
  switch (m.id) {
    case Msg::Create: {
      std::string caption = services::LoadResString(kStrChooserCaption) + services::LoadResString(kStrFirstSetName + c.set) +
                            services::LoadResString(kStrWithPeriod) + platform::Utf8From1252(model::FormatPeriodLine(c.period, c.period));
      platform::SetDialogCaption(dialog, caption);
      const WindowHandle list = ChooserList(dialog);
      for (int q = 0; q < model::PeriodsPerDay(); ++q) {
        // The text is cut while it still has one byte per character; cutting after the conversion
        // could split a UTF-8 character.
        platform::ListAddItem(list, platform::Utf8From1252(model::FormatPeriodLine(q, c.period).substr(0, 35)));
        if ((c.marks[static_cast<std::size_t>(q)] & kMarkChosen) != 0) platform::SetListSelected(list, q, true);
      }
      platform::SetItemText(dialog, kMaximumStatic,
                            services::LoadResString(kStrMaximumChoosable) + std::to_string(model::IncompatibilitySetSize(c.set)));
      ShowChosenCount(dialog);
      return 1;
    }
    case Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->item >= 0) {
        const int q = m.drawItem->item;
        // The last argument tells the drawing routine that the row cannot be chosen.
        DrawPeriodListRow(*m.drawItem, platform::ListItemText(m.drawItem->control, q),
                          (c.marks[static_cast<std::size_t>(q)] & kMarkChoosable) == 0);
      }
      return 1;
    case Msg::Command:
      if (m.commandId == kChooserList && m.notifyCode == platform::notify::kListSelChange) {
        KeepSelectionValid(dialog);
      } else if (m.commandId == kAccept) {
        const WindowHandle list = ChooserList(dialog);
        for (int q = 0; q < model::PeriodsPerDay(); ++q) {
          // Clearing the bit first lets a deselected row lose its mark while the other bits stay.
          c.marks[static_cast<std::size_t>(q)] &= ~kMarkChosen;
          if (platform::ListSelected(list, q)) c.marks[static_cast<std::size_t>(q)] |= kMarkChosen;
        }
        platform::EndDialog(dialog, 1);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- BorrarHorasInc.

constexpr int kFirstSetCheck = 100;
constexpr int kOverlapTotalsCheck = 107;
constexpr int kTypeGapCheck = 108;

std::intptr_t ClearChoiceProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create:
      for (int s = 0; s < model::kIncompatibilitySets; ++s) {
        // A check is enabled only if its set holds something to clear.
        platform::EnableItem(dialog, kFirstSetCheck + s, model::HasPeriodIncompatibilities(s));
      }
      // An argument of 0 asks about the state without changing it. The bit with value 2 governs
      // clearing here, and the bit with value 1 governs setting in RunSetIncompatibilities.
      platform::EnableItem(dialog, kOverlapTotalsCheck, (model::SetOverlapIncompatibilities(0) & 2) != 0);
      platform::EnableItem(dialog, kTypeGapCheck,
                           model::HasPeriodIncompatibilities(model::kFirstTeacherIncompatibilitySet) &&
                               model::SetTypeGapIncompatibilities(0, 0) != 0);
      return 1;
    case Msg::Command:
      if (m.commandId == kAccept) {
        int bits = 0;
        for (int n = 0; n <= kTypeGapSetBit; ++n) {
          // Checks 100 and 108 together give 1 + 256 = 257. Accepting with nothing checked gives
          // 0, which the caller treats like a cancel.
          if (platform::ItemCheck(dialog, kFirstSetCheck + n) == platform::CheckState::Checked) bits |= 1 << n;
        }
        platform::EndDialog(dialog, bits);
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

// The shared bounds must be set before the question. Callers go on only with a result above 0.
int AskMinutes(WindowHandle owner, int questionId) {
  services::NumberDialogBounds() = {1, kMaxMinutes};
  return services::AskNumberBetween(owner, kDefaultMinutes, questionId);
}

// ---- ElijaRespHIMCTH.

struct ScopeState {
  int k = 0;
};
ScopeState& Scope() {
  static ScopeState state;
  return state;
}

// A click on the stored "Personalizado por asignaturas" row changes no
// selection, so the list reports nothing: it reopens the subject choice here.
// The double click on that row is taken too, so the choice opens once.
bool ScopeListClick(const Message& m) {
  if (m.id != Msg::LeftButtonDown && m.id != Msg::LeftButtonDoubleClick) return false;
  const int row = platform::ListItemFromPoint(m.window, m.point);
  // Any other row, or this row while not yet selected, is left to the list, whose selection change
  // is then handled in ScopeProcedure.
  if (row != kPersonalisedChoice || row != platform::ListCurrent(m.window)) return false;
  if (m.id == Msg::LeftButtonDown) ChooseSubjectsToIgnore(platform::ParentOf(m.window), Scope().k);
  return true;
}

std::intptr_t ScopeProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  const int k = Scope().k;
  switch (m.id) {
    case Msg::Create: {
      platform::SetDialogCaption(dialog, services::LoadResString(k == kHourTypeScope ? kStrHourTypeScopeCaption
                                                                                      : kStrFirstScopeCaption + k));
      const WindowHandle list = ChooserList(dialog);
      for (int i = 0; i < kScopeChoices; ++i) platform::ListAddItem(list, UnitsAffectedChoiceText(i));
      // The rows are in the order of the stored values, so the choice serves directly as the row
      // index.
      platform::SetListCurrent(list, UnitsAffectedChoice(k));
      platform::SetControlMouseFilter(list, ScopeListClick);
      return 1;
    }
    case Msg::Command:
      if (m.commandId == kChooserList) {
        const bool chose = m.notifyCode == platform::notify::kListSelChange;
        if (chose && platform::ListCurrent(ChooserList(dialog)) == kPersonalisedChoice) ChooseSubjectsToIgnore(dialog, k);
      } else if (m.commandId == kAccept) {
        // The row index is the result. A list without a current row gives a value that
        // RunUnitsAffectedDialog rejects.
        platform::EndDialog(dialog, platform::ListCurrent(ChooserList(dialog)));
      } else if (m.commandId == kCancel) {
        platform::EndDialog(dialog, -1);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

// Returns 1 when accepted and -1 otherwise; the model is untouched until the dialog has closed
// with accept.
int RunIncompatiblePeriodsChooser(WindowHandle owner, int p, int set) {
  ChooserState& c = PeriodChooser();
  c.period = p;
  c.set = set;
  for (int q = 0; q < model::kMaxPeriods; ++q) {
    std::uint8_t mark = 0;
    if (q == p) {
      // The tests go from strongest to weakest. A period already paired with p stays choosable
      // even if it has no further slot, so the pair can be undone. An unpaired one needs a slot
      // found with -1 in its own row, because it has to take part in the new pair too.
      mark = kMarkOwnPeriod;
    } else if (model::PeriodsIncompatible(p, q, set)) {
      mark = kMarkChoosable | kMarkChosen;
    } else if (model::FindIncompatiblePeriodSlot(q, -1, set) >= 0) {
      mark = kMarkChoosable;
    }
    c.marks[static_cast<std::size_t>(q)] = mark;
  }
  if (services::RunDialogInModalLevel("ElijaHorasInc", owner, PeriodChooserProcedure) != 1) return -1;
  for (int q = 0; q < model::PeriodsPerDay(); ++q) {
    if (q == p) continue;
    const bool chosen = (c.marks[static_cast<std::size_t>(q)] & kMarkChosen) != 0;
    // The model call is a toggle, so it may run only where the list and the model differ; calling
    // it for an unchanged pair would reverse that pair.
    if (chosen != model::PeriodsIncompatible(p, q, set)) model::TogglePeriodIncompatibility(p, q, set);
  }
  model::MarkDataModified();
  return 1;
}

void RunClearIncompatibilities(WindowHandle owner) {
  const int bits = services::RunDialogInModalLevel("BorrarHorasInc", owner, ClearChoiceProcedure);
  // Covers both cancel (-1) and accepting with no check set (0).
  if (bits <= 0) return;
  for (int s = 0; s < model::kIncompatibilitySets; ++s) {
    if ((bits & (1 << s)) != 0) model::ClearIncompatibilitySet(s);
  }
  // Here -1 clears, 1 sets and 0 only asks; SetTypeGapIncompatibilities takes the same values as
  // its first argument.
  if ((bits & (1 << kOverlapTotalsBit)) != 0) model::SetOverlapIncompatibilities(-1);
  if ((bits & (1 << kTypeGapSetBit)) != 0) {
    const int minutes = AskMinutes(owner, kStrClearGapMinutes);
    // Declining the minutes skips only this step. The sets cleared above stay cleared, and the
    // data is still marked as modified.
    if (minutes > 0) model::SetTypeGapIncompatibilities(-1, minutes);
  }
  model::MarkDataModified();
}

void RunSetIncompatibilities(WindowHandle owner) {
  if ((model::SetOverlapIncompatibilities(0) & 1) != 0) {
    const int answer = services::AskYesNoCancelById(kStrSetTotals, services::kStyleQuestion);
    // Cancel ends the whole tool, while No merely skips the overlaps and goes on to the type gaps.
    if (answer == platform::kAnswerCancel) return;
    if (answer == platform::kAnswerYes) {
      model::SetOverlapIncompatibilities(1);
      model::MarkDataModified();
    }
  }
  // Asked after the overlaps may have been set, so the answer reflects the data as it is now.
  if (model::SetTypeGapIncompatibilities(0, 0) == 0) return;
  if (services::AskYesNoById(kStrSetTypeGaps, services::kStyleQuestion) != platform::kAnswerYes) return;
  const int minutes = AskMinutes(owner, kStrSetGapMinutes);
  if (minutes <= 0) return;
  model::SetTypeGapIncompatibilities(1, minutes);
  model::MarkDataModified();
}

// The teacher conditions share one byte, two bits each from the lowest up. With the byte at 0x24
// and k = 1, 0x24 >> 2 is 9, and 9 & 3 gives choice 1. The hour types have a byte of their own.
int UnitsAffectedChoice(int k) {
  if (k == kHourTypeScope) return model::Parameters()[model::kHourTypeScopeOffset] & 3;
  return (model::Parameters()[model::kTeacherSetScopeOffset] >> (2 * k)) & 3;
}

// The mask keeps the string id within the four choice texts.
std::string UnitsAffectedChoiceText(int choice) { return services::LoadResString(kStrFirstScopeChoice + (choice & 3)); }

int RunUnitsAffectedDialog(WindowHandle owner, int k) {
  Scope().k = k;
  const int choice = services::RunDialogInModalLevel("ElijaRespHIMCTH", owner, ScopeProcedure);
  if (choice < 0 || choice >= kScopeChoices) return -1;
  std::uint8_t& byte = model::Parameters()[k == kHourTypeScope ? model::kHourTypeScopeOffset : model::kTeacherSetScopeOffset];
  const int shift = k == kHourTypeScope ? 0 : 2 * k;
  // Only the two bits of condition k are replaced. With 0x24, k = 1 and choice 3, the mask leaves
  // 0x20 and adding 3 << 2 gives 0x2C; the neighbouring choices and the top bit survive.
  byte = static_cast<std::uint8_t>((byte & ~(3 << shift)) | (choice << shift));
  model::MarkDataModified();
  return choice;
}

int ChooseSubjectsToIgnore(WindowHandle owner, int k) {
  // Five names of four letters, cut by k: for k = 1 the title gets the letters from offset 4,
  // HIP2. So k must lie between 0 and 4.
  static constexpr char kConditionNames[] = "HIP1HIP2HIP3MxMDMCTH";
  const int count = model::ElementCountOfKind(model::kSubjects);
  std::uint8_t* marks = model::ElementMarkArray();
  // The mark array is shared with the selection dialog: it goes in with every subject offered and
  // the ignored ones chosen, and is read again afterwards.
  for (int s = 0; s < count; ++s) {
    const bool ignored = (model::SubjectRecord(s)[kIgnoredSubjectsByte] & (1 << k)) != 0;
    marks[s] = static_cast<std::uint8_t>(ui::kMarkOffered | (ignored ? ui::kMarkChosen : 0));
  }
  // No hour set: the selection dialog shows no hour-set check.
  marks[count] = kNoHourSet;
  // Set before the dialog opens, as the purpose travels through shared state and not as an
  // argument.
  services::ShellState().dialogPurposeCode = kPurposeSubjectsToIgnore;
  const std::string title = services::LoadResString(kStrSubjectsToIgnore) + std::string(kConditionNames + 4 * k, 4);
  const int result = ui::RunHazSelImpresion(owner, title, ui::kKeepMarks, model::kSubjects);
  // A negative result returns before any subject record is written.
  if (result < 0) return result;
  for (int s = 0; s < count; ++s) {
    std::uint8_t& byte = model::SubjectRecord(s)[kIgnoredSubjectsByte];
    // Each subject has one byte with a bit per condition, so only bit k is set or cleared and the
    // other conditions keep their own ignored subjects.
    byte = static_cast<std::uint8_t>((marks[s] & ui::kMarkChosen) != 0 ? byte | (1 << k) : byte & ~(1 << k));
  }
  model::MarkDataModified();
  return result;
}

}  // namespace setup
