/*
 * Asks for a fix code in one of two radio button dialogs, and shows how the selected units divide
 * by fix code. The dialog procedures end with the code itself as the result, and the Ask functions
 * let through only known codes, so a dialog that fails to open counts as a refusal. The dialog
 * with a caller's text has "No" as a real answer, 0, and therefore reports a cancel as -1;
 * AskFixType returns 0 for a cancel.
 */
#include "units/fix_type_dialog.h"

#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"

namespace units {
namespace {

using platform::Msg;

constexpr int kButtonLowerF = 101;
constexpr int kButtonUpperF = 102;
constexpr int kButtonJ = 103;
constexpr int kNotFixed = -1;

// J is the answer when neither of the other two buttons is checked.
int CheckedCode(platform::WindowHandle dialog) {
  if (platform::ItemCheck(dialog, kButtonLowerF) == platform::CheckState::Checked) return kFixLowerF;
  if (platform::ItemCheck(dialog, kButtonUpperF) == platform::CheckState::Checked) return kFixUpperF;
  return kFixJ;
}

std::intptr_t PideTipoFijarDlgProc(const platform::Message& m) {
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(m.window);
      platform::CheckRadioItem(m.window, kButtonLowerF, kButtonJ, kButtonJ);
      return 1;
    case Msg::Command:
      if (m.commandId == 1) {
        platform::EndDialog(m.window, CheckedCode(m.window));
      } else if (m.commandId == 2) {  // "No fijar", also Escape
        platform::EndDialog(m.window, kNotFixed);
      }
      return 1;
    default: return 0;
  }
}

// ---- PIDETIPOFIJARH: the fix code or "No", under the caller's text.
constexpr int kButtonNo = 100;
constexpr int kCallerText = 97;
constexpr std::size_t kMostCallerTextBytes = 256;

// Carries the string number to the dialog procedure. AskFixTypeWithText sets it before each run,
// and 0 leaves the template's own text in place.
int& FixTypeTextId() {
  static int id = 0;
  return id;
}

// "No" has to be tested first, because CheckedCode would report it as J.
int CheckedCodeOrNone(platform::WindowHandle dialog) {
  return platform::ItemCheck(dialog, kButtonNo) == platform::CheckState::Checked ? 0 : CheckedCode(dialog);
}

std::intptr_t PideTipoFijarHDlgProc(const platform::Message& m) {
  switch (m.id) {
    case Msg::Create:
      services::CentreDialog(m.window);
      platform::CheckRadioItem(m.window, kButtonNo, kButtonJ, kButtonJ);
      if (FixTypeTextId() != 0) platform::SetItemText(m.window, kCallerText, services::LoadResString(FixTypeTextId()).substr(0, kMostCallerTextBytes));
      return 1;
    case Msg::Command:
      if (m.commandId == 1) platform::EndDialog(m.window, CheckedCodeOrNone(m.window));
      if (m.commandId == 2) platform::EndDialog(m.window, kNotFixed);
      return 1;
    default: return 0;
  }
}

// ---- PuestasoNofFJ: the counts of the selected units.
constexpr int kFirstCounter = 100;
constexpr int kComplementaryCounters = 10;
constexpr int kUnplacedCounters = 5;
constexpr int kTotalCounter = 4;
constexpr int kSummaryFixCodeShift = 14;
constexpr int kStrChosenCellsFix = 14075;  // "Fijar las unidades puestas desde Días y horas con:"
constexpr int kChosenCellsFixPreference = 75;
constexpr std::uint8_t kChosenCellsFixBits = 0x03;

// A unit without entries also gives true, since nothing contradicts the starting value.
bool AllComplementary(int unit) {
  bool all = true;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) { all = all && model::SubjectFlag04(u.subject) != 0; });
  return all;
}

std::intptr_t PuestasoNofFJDlgProc(const platform::Message& m) {
  switch (m.id) {
    case Msg::Create: {
      services::CentreDialog(m.window);
      // Counted when the dialog opens, so the figures describe the selection at that moment.
      // Control 100 + k shows counter k, which ties the template's numbering to the layout of the
      // array.
      const std::array<int, kFixSummaryCounters> counts = CountSelectedUnitsByFixCode();
      for (int k = 0; k < kFixSummaryCounters; ++k) platform::SetItemUnsigned(m.window, kFirstCounter + k, static_cast<std::uint32_t>(counts[static_cast<std::size_t>(k)]));
      return 1;
    }
    case Msg::Command:
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskFixTypeWithText(platform::WindowHandle owner, int stringId) {
  FixTypeTextId() = stringId;
  const int result = services::RunDialogInModalLevel("PIDETIPOFIJARH", owner, PideTipoFijarHDlgProc);
  return result == 0 || result == kFixLowerF || result == kFixUpperF || result == kFixJ ? result : kNotFixed;
}

bool AskChosenCellsFixCode(platform::WindowHandle owner) {
  const int code = AskFixTypeWithText(owner, kStrChosenCellsFix);
  // Only a cancel is negative. The answer "No" is 0 and goes on to be stored.
  if (code < 0) return false;
  const std::uint8_t byte = services::pref::Byte(kChosenCellsFixPreference);
  // The shift brings bits 6 and 7 of the code down to bits 0 and 1 (0x80 becomes 2), and the other
  // six bits of the preference byte are kept.
  services::pref::SetByte(kChosenCellsFixPreference, static_cast<std::uint8_t>((byte & ~kChosenCellsFixBits) | (code >> 6)));
  return true;
}

// The counters form groups of five: placed from 0, unplaced from 5, and the same pair for
// all-complementary units from 10 and 15. Within a group, 0 to 3 are the fix codes and 4 is the
// total. An unplaced complementary unit with fix bits 2 raises counters 17 and 19.
std::array<int, kFixSummaryCounters> CountSelectedUnitsByFixCode() {
  std::array<int, kFixSummaryCounters> counts{};
  const model::SelectionList& list = model::UnitSelectionList();
  for (int p = 0; p < list.count; ++p) {
    const int unit = model::SelectedItemAt(p);
    // Invalid units are left out of the totals as well.
    if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) continue;
    const int placed = model::IsPlacedHeader(model::GetUnitPlacementWord(unit)) ? 0 : kUnplacedCounters;
    const int group = (AllComplementary(unit) ? kComplementaryCounters : 0) + placed;
    // The fix code sits in the top two bits of the 16-bit relation word; the mask discards
    // anything the shift leaves above them.
    const int fix = (model::WordAt(model::UnitRelationRecordAt(unit), 0) >> kSummaryFixCodeShift) & 3;
    ++counts[static_cast<std::size_t>(group + fix)];
    ++counts[static_cast<std::size_t>(group + kTotalCounter)];
  }
  return counts;
}

void ShowFixedUnitsSummary(platform::WindowHandle owner) {
  services::RunDialogInModalLevel("PuestasoNofFJ", owner, PuestasoNofFJDlgProc);
}

int AskFixType(platform::WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("PideTipoFijar", owner, PideTipoFijarDlgProc);
  return result == kFixLowerF || result == kFixUpperF || result == kFixJ ? result : 0;
}

}  // namespace units
