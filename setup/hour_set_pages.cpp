// The hour-set and band pages: a grid of periods with a check per set or
// band, and under it the packed choices of each set or band.
#include "setup/hour_set_pages.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/records/hour_sets.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/condition_lists.h"
#include "setup/conditions_frame.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"
#include "ui/element_selection.h"

namespace setup {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs two pages of the initial conditions with one set of handlers: a scrolling grid that marks
// which periods belong to a set or band, and the choices below it. PageShape holds what differs
// between the pages and is picked by the frame's current page, so that page must be set before the
// handlers run. Filling copies parameter bytes and words into the controls; clicks, selections and
// focus changes write them straight back to the model while the page is open. Subjects for a set
// are chosen through a mark array shared with the selection dialog.
constexpr int kFirstCheckColumn = 5;
constexpr int kHourSetRespectList = 4;  // "No", "Quit. huecos", "Impresc.", "Siempre"
// Hour sets.
constexpr int kImpliedCombo = 3584;
constexpr int kRespectCombo = 3840;
constexpr int kReductionField = 3856;
constexpr int kReductionUpDown = 3872;
constexpr int kMaxReduction = 48;
// The position here is the choice stored for the set, so the order must stay in step with
// kPersonalised and with kImpliedTexts of the printing code.
constexpr int kImpliedItems[] = {608, 610, 612};  // "Cuentan máximos", "Todas", "Personalizado"
constexpr int kPersonalised = 2;
// Bands.
constexpr int kFreeRespectCombo = 3072;
constexpr int kPartnerField = 3328;
constexpr int kPartnerUpDown = 3584;
constexpr int kPairRespectCombo = 3840;
// Texts.
constexpr int kStrChooseSubjectsFor = 4125;  // "Elija asignaturas a no tener en cuenta para "
constexpr int kStrSetNames = 4022;           // "MxP1 MxP2 MxP3 MxP4 MxG1 MxG2 MxG3 MxG4"
constexpr int kStrBandsOverlap = 4133;       // "Hay solapamiento de horas de las franjas"
constexpr int kStrDoubleDaysIgnored = 4134;
constexpr int kSetNameLength = 4;
constexpr int kSubjectsPurpose = 115;
// A flag above the low 16 bits of the selection dialog's result; it is kept apart from the subject
// marks and ends up in a header byte.
constexpr unsigned kNonRecessOption = 0x10000;
constexpr std::uint8_t kMarkAllOffered = 1;
constexpr int kMaxElementMarks = 4092;

// What the shared handlers need to know about one page. The check columns start at
// kFirstCheckColumn and the right character follows them directly: 5 + 4 = 9 for the hour sets, 5
// + 6 = 11 for the bands.
struct PageShape {
  int page;
  const char* templateName;
  int helpContext;
  int undoAction;
  // The result given to EndDialog on "Aceptar"; the two pages may use different values.
  int accepted;
  int checks;        // check columns
  int rightColumn;   // the right character
  int lastEnterId;   // Enter on a check up to this id moves on
};
constexpr PageShape kHourSets = {kHourSetsPage, "HorasDiferenciadasCondInic", 1045, 76, kPageAccepted, model::kHourSets, 9, 1551};
constexpr PageShape kBandsShape = {kBandsPage, "FranjasDiferenciadasCondInic", 1048, 80, 1, model::kBands, 11, 2831};

// The first cell of each grid column, from the period columns through the checks to the right
// character; a column added to the page must be added here and in PageShape.
constexpr int kHourSetColumns[] = {GridCellId(1, 0), GridCellId(2, 0), GridCellId(3, 0), GridCellId(4, 0), GridCellId(5, 0),
                                   GridCellId(6, 0), GridCellId(7, 0), GridCellId(8, 0), GridCellId(9, 0)};
constexpr int kBandColumns[] = {GridCellId(1, 0), GridCellId(2, 0), GridCellId(3, 0),  GridCellId(4, 0),
                                GridCellId(5, 0), GridCellId(6, 0), GridCellId(7, 0),  GridCellId(8, 0),
                                GridCellId(9, 0), GridCellId(10, 0), GridCellId(11, 0)};

// Any page other than the bands page gets the hour-set shape.
const PageShape& Shape() { return ConditionsFrame().page == kBandsPage ? kBandsShape : kHourSets; }
bool Bands() { return Shape().page == kBandsPage; }
PeriodGridLayout Layout() { return Bands() ? PeriodGridLayout{kBandColumns} : PeriodGridLayout{kHourSetColumns}; }

// The period byte and bit of check column c (0-based).
std::uint8_t& CheckByte(int p) {
  // One byte per period in either block. The reference points into the live parameters, so
  // assigning through it changes the model at once.
  return model::Parameters()[(Bands() ? model::kBandsOffset : model::kHourSetsOffset) + p];
}
// Bands start at bit 2: the first band is 4 and the sixth 128. The two low bits of a band byte do
// not belong to a check and must survive every write.
int CheckBit(int c) { return 1 << (Bands() ? c + 2 : c); }

// Column (0-based) and row of a check id; false for another control.
bool CheckOfId(int id, int& c, int& row) {
  // Ids below the check columns give a negative c, which the range test rejects. Both outputs are
  // written even when the answer is false, so callers must look at the result first.
  c = id / kGridColumnStep - kFirstCheckColumn;
  row = id % kGridColumnStep;
  return c >= 0 && c < Shape().checks && row < kGridRows;
}

void FillHourSetRow(WindowHandle dialog, int row) {
  FillPeriodColumns(dialog, row);
  const int p = GridPeriodOfRow(row);
  // Rows past the last period are shown unchecked and blank; testing inDay first also keeps
  // CheckByte from being read for a period outside the day.
  const bool inDay = p < Periods();
  for (int c = 0; c < Shape().checks; ++c) {
    const bool on = inDay && (CheckByte(p) & CheckBit(c)) != 0;
    platform::CheckItem(dialog, GridCellId(kFirstCheckColumn + c, row), on ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  }
  const std::string right = inDay ? std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabel2Offset + p])) : "";
  platform::SetItemText(dialog, GridCellId(Shape().rightColumn, row), platform::Utf8From1252(right));
}

void FillCombo(WindowHandle dialog, int id, int current, bool strings) {
  const WindowHandle combo = platform::DialogItem(dialog, id);
  // The items are added just once, while the list is empty, so refilling the page after a file was
  // loaded changes the selection without doubling the entries.
  if (platform::ComboCount(combo) == 0) {
    if (strings) {
      for (int item : kImpliedItems) platform::ComboAddItem(combo, services::LoadResString(item));
    } else {
      for (std::string_view item : ChoiceList(kHourSetRespectList)) platform::ComboAddItem(combo, item);
    }
  }
  platform::SetComboCurrent(combo, current);
}

void FillNumber(WindowHandle dialog, int field, int upDown, int low, int high, int value) {
  platform::SetUpDownRange(platform::DialogItem(dialog, upDown), low, high);
  platform::SetUpDownPosition(platform::DialogItem(dialog, upDown), value);
  // The stored value is written to the field without clamping. One outside the range is therefore
  // shown as it is until the field loses the focus and CommitNumber corrects it.
  platform::SetItemInt(dialog, field, value);
}

void FillControlsBelow(WindowHandle dialog) {
  if (Bands()) {
    for (int i = 0; i < model::kBands; ++i) FillCombo(dialog, kFreeRespectCombo + i, UnsignedWord(model::kBandFreeRespectWord + i), false);
    for (int k = 0; k < model::kBandPairs; ++k) {
      // One word holds both settings of a pair: the partner band, counted from 1, in the high byte
      // and the respect choice in the low byte. For example 0x0402 shows partner 4 and choice 2.
      const int pair = UnsignedWord(model::kBandPairWord + k);
      FillCombo(dialog, kPairRespectCombo + k, pair & 7, false);
      FillNumber(dialog, kPartnerField + k, kPartnerUpDown + k, 1, model::kBands, pair >> 8);
    }
    return;
  }
  for (int k = 0; k < model::kHourSets; ++k) {
    FillCombo(dialog, kImpliedCombo + k, model::GetImpliedSubjectsChoice(k), true);
    FillCombo(dialog, kRespectCombo + k, UnsignedWord(model::kHourSetRespectWord + k), false);
    FillNumber(dialog, kReductionField + k, kReductionUpDown + k, 0, kMaxReduction, UnsignedWord(model::kHourSetReductionWord + k));
  }
}

// A number field losing the focus: clamped, written back when it changed.
int CommitNumber(WindowHandle dialog, int field, int low, int high) {
  const int typed = platform::ItemInt(dialog, field);
  // With the limits 0 and 48, a typed 60 becomes 48 in the field and in the value the caller
  // stores; with 1 as the lower limit, a typed 0 becomes 1.
  const int value = std::clamp(typed, low, high);
  if (value != typed) platform::SetItemInt(dialog, field, value);
  return value;
}

void OnHourSetCheckClicked(WindowHandle dialog, int id) {
  int c = 0;
  int row = 0;
  // A check on a row past the last period has no byte to change, so its click is dropped before
  // the current period is moved.
  if (!CheckOfId(id, c, row) || GridPeriodOfRow(row) >= Periods()) return;
  const int p = GridPeriodOfRow(row);
  PeriodGrid().currentPeriod = p;
  const bool on = platform::ItemCheck(dialog, id) == platform::CheckState::Checked;
  // The check's new state is read from the control and only its own bit follows it. For the second
  // band the bit is 8: a byte of 4 becomes 12 when checked and goes back to 4 when unchecked.
  CheckByte(p) = static_cast<std::uint8_t>(on ? CheckByte(p) | CheckBit(c) : CheckByte(p) & ~CheckBit(c));
}

void OnImpliedChoice(WindowHandle dialog, int k) {
  const int item = platform::ComboCurrent(platform::DialogItem(dialog, kImpliedCombo + k));
  // A negative item means that nothing is selected, and the stored choice is kept.
  if (item < 0) return;
  if (item == kPersonalised) {
    ChooseSubjectsForHourSet(dialog, k);
    // The nested dialog can leave its own help context behind, so this page's context is put back
    // before anything else is done.
    services::ShellState().helpContextId = Shape().helpContext;
  }
  model::SetImpliedSubjectsChoice(k, item);
}

// The controls under the grid; true when the id was one of them.
bool OnControlBelow(WindowHandle dialog, const Message& m) {
  // Returning true for an id of this area even when the notification is of no interest keeps it
  // from reaching the checks, the frame commands and the page buttons in OnHourSetCommand.
  const int id = m.commandId;
  const bool selection = m.notifyCode == platform::notify::kComboSelChange;
  const bool leaving = m.notifyCode == platform::notify::kComboKillFocus || m.notifyCode == platform::notify::kEditKillFocus;
  const auto comboItem = [&] { return platform::ComboCurrent(platform::DialogItem(dialog, id)); };
  // The page has to be told apart before the ids, because the two pages reuse the same numbers:
  // 3840 is a respect combo on one and a pair combo on the other, and 3584 is a combo here but an
  // up-down on the bands page.
  if (!Bands()) {
    if (id >= kImpliedCombo && id < kImpliedCombo + model::kHourSets) {
      if (selection) OnImpliedChoice(dialog, id - kImpliedCombo);
      return true;
    }
    if (id >= kRespectCombo && id < kRespectCombo + model::kHourSets) {
      // Hour-set combos store on a change of selection, while the band combos below store when
      // they lose the focus.
      if (selection && comboItem() >= 0) SetWord(model::kHourSetRespectWord + id - kRespectCombo, comboItem());
      return true;
    }
    if (id >= kReductionField && id < kReductionField + model::kHourSets) {
      if (leaving) SetWord(model::kHourSetReductionWord + id - kReductionField, CommitNumber(dialog, id, 0, kMaxReduction));
      return true;
    }
    return false;
  }
  if (id >= kFreeRespectCombo && id < kFreeRespectCombo + model::kBands) {
    if (leaving && comboItem() >= 0) SetWord(model::kBandFreeRespectWord + id - kFreeRespectCombo, comboItem());
    return true;
  }
  if (id >= kPairRespectCombo && id < kPairRespectCombo + model::kBandPairs) {
    const int word = model::kBandPairWord + id - kPairRespectCombo;
    // Only the low byte is replaced, so the partner survives: 0x0402 with item 3 becomes 0x0403.
    if (leaving && comboItem() >= 0) SetWord(word, (UnsignedWord(word) & 0xFF00) | comboItem());
    return true;
  }
  if (id >= kPartnerField && id < kPartnerField + model::kBandPairs) {
    const int word = model::kBandPairWord + id - kPartnerField;
    // The mirror of the pair combo: the clamped partner goes to the high byte and the respect
    // choice stays, so 0x0402 with partner 5 becomes 0x0502.
    if (leaving) SetWord(word, (CommitNumber(dialog, id, 1, model::kBands) << 8) | (UnsignedWord(word) & 0xFF));
    return true;
  }
  return false;
}

// ---- Help lines.

std::string NumberText(int n) { return std::to_string(n); }

GridHelp HourSetHelp(WindowHandle, int id) {
  constexpr int kSetNames[] = {2120, 2121, 2132, 2133};
  int c = 0;
  int row = 0;
  if (CheckOfId(id, c, row)) return {kSetNames[c], ""};
  if (id >= kImpliedCombo && id < kImpliedCombo + model::kHourSets) {
    // The first ids of both combo groups are multiples of 4, so the two low bits are the set
    // index: 3586 gives 2. Moving a group to another base would break this.
    return {2122, services::LoadResString(kSetNames[id & 3])};
  }
  if (id >= kRespectCombo && id < kRespectCombo + model::kHourSets) return {2123, services::LoadResString(kSetNames[id & 3])};
  if (id >= kReductionField && id < kReductionField + model::kHourSets) return {2129, ""};
  return {};
}

GridHelp BandHelp(WindowHandle dialog, int id) {
  int c = 0;
  int row = 0;
  if (CheckOfId(id, c, row)) return {2125, NumberText(c + 1)};
  if (id >= kFreeRespectCombo && id < kFreeRespectCombo + model::kBands) {
    return {2123, services::LoadResString(2126) + NumberText(id - kFreeRespectCombo + 1)};
  }
  if (id >= kPartnerField && id < kPartnerField + model::kBandPairs) return {2128, NumberText(2 * (id - kPartnerField) + 1)};
  if (id >= kPairRespectCombo && id < kPairRespectCombo + model::kBandPairs) {
    const int k = id - kPairRespectCombo;
    // The pair starts at band 2k + 1, and the partner is read from the field, so the line shows
    // what is typed there even before it is stored.
    return {2123, services::LoadResString(2127) + NumberText(2 * k + 1) + " y " + platform::ItemText(dialog, kPartnerField + k)};
  }
  return {};
}

void UpdateHelpLine(WindowHandle dialog) { UpdateGridHelpLine(dialog, Bands() ? BandHelp : HourSetHelp); }

// ---- Messages.

std::intptr_t OnCreateHourSet(WindowHandle dialog) {
  InitConditionsPageFrame(dialog, Shape().helpContext);
  // The grid state is shared with the other period pages, so the scroll position and current cell
  // are reset before the rows are filled from it.
  PeriodGrid() = PeriodGridState{};
  FillHourSetPage(dialog);
  platform::FocusItem(dialog, GridCellId(kFirstCheckColumn, 0));
  return 0;
}

// Focus on a shown-only period cell goes to the row's first check.
void OnPeriodCellFocus(WindowHandle dialog, int id) {
  const int row = GridRowOfId(Layout(), id);
  const int column = id / kGridColumnStep;
  // Checks keep the focus; the period columns and the right character pass it on. The focus given
  // below raises another focus notification, which stops at this test because it is for a check.
  if (row < 0 || (column >= kFirstCheckColumn && column < kFirstCheckColumn + Shape().checks)) return;
  platform::FocusItem(dialog, GridCellId(kFirstCheckColumn, row));
  services::ShowNoticeById(kStrGoToHoursPage);
}

void OnEnterHourSet(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  // Enter is judged by the control that has the focus, not by the command. Checks with an id above
  // lastEnterId, and controls not named here, do nothing.
  const int id = platform::WindowId(focus);
  int c = 0;
  int row = 0;
  if (id == kAcceptButton || id == 1) {
    platform::EndDialog(dialog, Shape().accepted);
  } else if (id == kCancelButton) {
    EndConditionsPage(dialog, kPageCancelled);
  } else if (CheckOfId(id, c, row) && id <= Shape().lastEnterId) {
    platform::GiveFocus(platform::NextTabItem(dialog, focus));
  }
}

std::intptr_t OnHourSetCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (m.notifyCode == platform::notify::kEditSetFocus || m.notifyCode == platform::notify::kButtonSetFocus ||
      m.notifyCode == platform::notify::kComboSetFocus) {
    // The help line must not hold the focus, so it hands it to the next control and leaves its own
    // text unchanged.
    if (id == kHelpLine) {
      platform::GiveFocus(platform::NextTabItem(dialog, m.control));
      return 1;
    }
    OnPeriodCellFocus(dialog, id);
    UpdateHelpLine(dialog);
    return 1;
  }
  if (OnControlBelow(dialog, m)) return 1;
  int c = 0;
  int row = 0;
  if (CheckOfId(id, c, row)) {
    if (m.notifyCode == platform::notify::kClicked) OnHourSetCheckClicked(dialog, id);
    return 1;
  }
  // Other notifications of the remaining controls end here; otherwise a mere change of state could
  // be taken for a press of that button.
  if (m.commandSource == platform::CommandSource::Control && m.notifyCode != platform::notify::kClicked) return 1;
  if (RunConditionsFrameCommand(dialog, id)) return 1;
  switch (id) {
    case 1: OnEnterHourSet(dialog); return 1;
    case 2:
    case kCancelButton: EndConditionsPage(dialog, kPageCancelled); return 1;
    case kAcceptButton: platform::EndDialog(dialog, Shape().accepted); return 1;
    case kPrintButton:
      if (Bands()) PrintBands(dialog);
      else PrintDifferentiatedHours(dialog);
      return 1;
    default: return 0;
  }
}

std::intptr_t HourSetPageProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateHourSet(m.window);
    case platform::Msg::Command: return OnHourSetCommand(m.window, m);
    case platform::Msg::VScroll:
    case platform::Msg::MouseWheel:
      // The rows are refilled only when the grid really moved. The controls below belong to sets
      // and bands, not to periods, so scrolling leaves them alone.
      if (ScrollPeriodGrid(m.window, m)) {
        for (int row = 0; row < kGridRows; ++row) FillHourSetRow(m.window, row);
        UpdatePeriodGridState(m.window, Layout());
      }
      return 1;
    default: return 0;
  }
}

int RunPage(const PageShape& shape) {
  const int changed = RunConditionsPageCommand(shape.page, shape.templateName, HourSetPageProcedure, shape.undoAction);
  // The check runs whatever the dialog returned, on the bands as the model holds them after it
  // closed.
  if (shape.page == kBandsPage) {
    for (int k = 0; k < model::kBandPairs; ++k) WarnBandDoubleDays(k);
  }
  return changed;
}

}  // namespace

void FillHourSetPage(WindowHandle dialog) {
  UpdatePeriodGridState(dialog, Layout());
  for (int row = 0; row < kGridRows; ++row) FillHourSetRow(dialog, row);
  FillControlsBelow(dialog);
}

int RunDifferentiatedHoursDialog() { return RunPage(kHourSets); }
int RunBandsDialog() { return RunPage(kBandsShape); }

int ChooseSubjectsForHourSet(WindowHandle owner, int k) {
  const std::string names = services::LoadResString(kStrSetNames);
  const std::string title = services::LoadResString(kStrChooseSubjectsFor) +
                            names.substr(std::min<std::size_t>(names.size(), static_cast<std::size_t>(5 * k)), kSetNameLength);
  std::uint8_t* marks = model::ElementMarkArray();
  // The whole array is reset before the stored choices are added, so marks left by an earlier
  // selection cannot show up. Bit k of byte 165 of each subject holds its choice for set k.
  std::fill_n(marks, kMaxElementMarks, kMarkAllOffered);
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  for (int s = 0; s < subjects; ++s) {
    if ((model::ElementRecordAt(model::kSubjects, s)[165] >> k) & 1) marks[s] |= ui::kMarkChosen;
  }
  // The mark just after the last subject carries the set index, so it has to be written after the
  // fill above and before the dialog runs.
  marks[subjects] = static_cast<std::uint8_t>(k);
  services::ShellState().dialogPurposeCode = kSubjectsPurpose;
  const int result = ui::RunHazSelImpresion(owner, title, ui::kKeepMarks, model::kSubjects);
  // A negative result leaves the subject records and the header as they were; only the shared
  // marks have been changed.
  if (result < 0) return result;
  for (int s = 0; s < subjects; ++s) {
    std::uint8_t& b = model::ElementRecordAt(model::kSubjects, s)[165];
    // Only bit k changes, so the choices of the same subject for the other sets are kept; for k =
    // 5 the mask is 32.
    b = static_cast<std::uint8_t>((marks[s] & ui::kMarkChosen) != 0 ? b | (1 << k) : b & ~(1 << k));
  }
  std::uint8_t& nonRecess = model::Model().header[model::kUnitQueryOptionsOffset];
  nonRecess = static_cast<std::uint8_t>((static_cast<unsigned>(result) & kNonRecessOption) != 0 ? nonRecess | (1 << k)
                                                                                                   : nonRecess & ~(1 << k));
  return result;
}

int WarnBandDoubleDays(int k) {
  // A negative period means that the pair shares none, and no message appears. Otherwise pair k =
  // 1 with partner 4 is named "3 y 4" and the result is 1.
  if (model::FirstSharedBandPeriod(k) < 0) return 0;
  const std::string text = services::LoadResString(kStrBandsOverlap) + " " + std::to_string(2 * k + 1) + " y " +
                           std::to_string(model::BandPartner(k)) + services::LoadResString(kStrDoubleDaysIgnored);
  services::ShowErrorText(text);
  return 1;
}

}  // namespace setup
