// The data window's selection commands built on the marks of a query: the
// saved selections, equal abbreviations, equal neighbours in the sort
// order, and the dialog PideTipoSel that combines the marked elements with
// the selection shown.
#include <algorithm>
#include <cstring>

#include "data/bulk_commands.h"
#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kStrCombineCaption = 613;     // "Elija tipo de selección de "
constexpr int kStrKindPlural = 529;
constexpr int kStrCountDigits = 5379;       // "¿Tener en cuenta los números?"
constexpr int kStrNoEqualInOrder = 4313;    // "No hay elementos iguales en el orden"
constexpr int kCombineHelp = 31081;
constexpr int kStart = 100;
constexpr int kAnd = 101;
constexpr int kOr = 102;
constexpr int kNegate = 103;
constexpr int kHelpButton = 1161;
constexpr int kNegated = 128;
constexpr std::uint8_t kFound = 0x80;
constexpr int kSelectionModified = 6;       // ModifiedFlags bits 1 and 2
constexpr int kSavedSelectionMask = 0x1F;

DataWindowState& W() { return DataWindow(); }
int Kind() { return W().kind; }
std::uint8_t* Marks() { return model::ElementMarkArray(); }
int Count() { return std::min(ElementCount(), model::kElementMarkArraySize); }

void ClearMarks() { std::memset(Marks(), 0, static_cast<std::size_t>(Count())); }

std::intptr_t CombineDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      services::ShellState().helpContextId = kCombineHelp;
      platform::SetDialogCaption(m.window, services::LoadResString(kStrCombineCaption) + services::LoadResString(kStrKindPlural + Kind()));
      platform::EnableItem(m.window, kAnd, W().selectionCount != 0);
      platform::EnableItem(m.window, kOr, W().selectionCount != 0);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kStart:
        case kAnd:
        case kOr: {
          const bool negated = platform::ItemCheck(m.window, kNegate) == platform::CheckState::Checked;
          platform::EndDialog(m.window, m.commandId - kStart + (negated ? kNegated : 0));
          return 1;
        }
        case 2: platform::EndDialog(m.window, -1); return 1;
        case kHelpButton: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

// PideTipoSel, then the marked elements (bit 7) start, narrow or widen the
// selection; the cursor goes to the last selected element. The dialog's
// answer, negative when cancelled.
int CombineFlaggedWithSelection() {
  const int answer = services::RunDialogInModalLevel("PideTipoSel", W().window, CombineDlgProc);
  if (answer < 0) return answer;
  const int type = answer & ~kNegated;
  const bool held = type != 0 && W().selectionCount != 0;
  if (type == 0) {
    for (int e = 0; e < ElementCount(); ++e) SetElementSelected(e, false);
  }
  bool any = false;
  for (int e = 0; e < Count(); ++e) {
    bool f = (Marks()[e] & kFound) != 0;
    if ((answer & kNegated) != 0) f = !f;
    const bool selected = IsElementSelected(e) || (held && e == W().currentElement);
    if (type == 1) f = f && selected;
    if (type != 1) f = f || (held && selected);
    SetElementSelected(e, f);
    any = any || f;
  }
  W().selectionCount = any ? 1 : 0;
  RecountSelection();
  ShowSelectionCount();
  RepaintDataWindow();
  platform::GiveFocus(ListPaneHandle());
  FindLastSelectedElement();
  return answer;
}

void SaveSelection() {
  if (W().selectionCount == 0) return;
  SetElementSelected(W().currentElement, true);
  const int n = ui::AskSelectionNumber(W().window, 1);
  if (n < 1 || n > 4) return;
  bool changed = false;
  for (int e = W().firstMovable; e < ElementCount(); ++e) {
    const int bit = model::TestElementMarkBit(0, e, Kind());
    if (model::TestElementMarkBit(n, e, Kind()) == bit) continue;
    model::SetElementMarkBit(n, e, Kind(), bit);
    changed = true;
  }
  W().savedSelectionBits = CollectSavedSelectionBits(Kind()) & kSavedSelectionMask;
  if (changed) model::Model().modifiedFlags |= kSelectionModified;
}

void RestoreSelection() {
  if (W().selectionCount != 0) SetElementSelected(W().currentElement, true);
  const int n = ui::AskSelectionNumber(W().window, 1);
  if (n == 0) {
    W().selectionCount = 1;
    RecountSelection();
    ShowSelectionCount();
    RepaintDataWindow();
    FindLastSelectedElement();
    return;
  }
  if (n < 1 || n > 4) return;
  ClearMarks();
  for (int e = W().firstMovable; e < Count(); ++e) {
    if (model::TestElementMarkBit(n, e, Kind()) != 0) Marks()[e] = kFound;
  }
  CombineFlaggedWithSelection();
}

// Abbreviations equal without case; without the numbers, a blank or a digit
// matches any blank or digit.
bool SameAbbreviation(const std::uint8_t* a, const std::uint8_t* b, bool numbers) {
  const auto digitOrBlank = [](std::uint8_t c) { return c == ' ' || (c >= '0' && c <= '9'); };
  for (int i = 0; i < model::kAbbreviationLength; ++i) {
    if (!numbers && digitOrBlank(a[i]) && digitOrBlank(b[i])) continue;
    if (platform::Upper1252(a[i]) != platform::Upper1252(b[i])) return false;
  }
  return true;
}

void EqualAbbreviations() {
  if (Kind() != model::kSubjects || W().currentElement < 0) return;
  const int answer = services::AskYesNoCancelById(kStrCountDigits, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  const std::uint8_t* current = model::Abbreviation(model::SubjectRecord(W().currentElement));
  ClearMarks();
  for (int e = 0; e < Count(); ++e) {
    if (SameAbbreviation(model::Abbreviation(model::SubjectRecord(e)), current, answer == platform::kAnswerYes)) Marks()[e] = kFound;
  }
  CombineFlaggedWithSelection();
}

void EqualNeighbours() {
  const int kind = Kind();
  if ((SortFlags(kind) & kHandOrderBit) != 0 || ElementCount() < 2) return;
  int keys = 0;
  while (keys < 8 && model::SortKey(kind, keys) != model::kNoSortKey) ++keys;
  ClearMarks();
  bool any = false;
  for (int p = 0; p + 1 < Count(); ++p) {
    const int a = model::ElementAtOrderPosition(kind, p);
    const int b = model::ElementAtOrderPosition(kind, p + 1);
    if (model::CompareElementsByKeys(kind, a, b, keys) != 0) continue;
    Marks()[a] = kFound;
    Marks()[b] = kFound;
    any = true;
  }
  if (any) {
    CombineFlaggedWithSelection();
  } else {
    services::ShowErrorById(kStrNoEqualInOrder);
  }
}

}  // namespace

void SelectionQueryCommand(int id) {
  switch (id) {
    case 1873: SaveSelection(); return;
    case 1874: RestoreSelection(); return;
    case 2549: EqualAbbreviations(); return;
    case 1890: EqualNeighbours(); return;
    default: return;
  }
}

}  // namespace data
