// The multiple selection of the data window: bit 0 of byte 168 of each
// element record, shown in the list and counted in the status text "S:".
#include <string>
#include <vector>

#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_marks.h"
#include "model/model.h"
#include "platform/window.h"

namespace data {
namespace {

// Keeps the multiple selection as one mark bit per element record, with selectionCount saying
// whether those marks are in force: at zero they may still be set, but the list treats nothing as
// selected. Commands that change marks set the count to a provisional 1 when they start a
// selection, and RecountSelection later replaces it with the real number. SyncListCursor goes the
// other way, zeroing the count while leaving the marks for a later restore.
constexpr int kSelectionBit = 0;
constexpr int kSelectionRegion = 1;

bool IsValidElementIndex(int element) { return element >= 0 && element < ElementCount(); }

void InvalidateList() { platform::InvalidateWindow(ListPaneHandle(), false); }

}  // namespace

bool HasSelectionMark(int element) {
  return IsValidElementIndex(element) && model::TestElementMarkBit(kSelectionBit, element, Kind()) != 0;
}

bool IsElementSelected(int element) { return DataWindow().selectionCount != 0 && HasSelectionMark(element); }

// In element order, not list order; the current element is included once even when unmarked.
std::vector<int> SelectedAndCurrentElements() {
  std::vector<int> elements;
  for (int e = DataWindow().firstMovable; e < ElementCount(); ++e) {
    if (IsElementSelected(e) || e == DataWindow().currentElement) elements.push_back(e);
  }
  return elements;
}

void SetElementSelected(int element, bool on) {
  if (IsValidElementIndex(element)) model::SetElementMarkBit(kSelectionBit, element, Kind(), on ? 1 : 0);
}

void ToggleSelectionAt(int position) {
  const int count = ElementCount();
  if (position < 0 || position >= count) return;
  DataWindowState& w = DataWindow();
  // Marks left from a parked selection would reappear once the count is nonzero, so they are
  // cleared first.
  if (w.selectionCount == 0) {
    for (int e = 0; e < count; ++e) SetElementSelected(e, false);
    w.selectionCount = 1;
  }
  const int element = model::ElementAtOrderPosition(Kind(), position);
  SetElementSelected(element, !HasSelectionMark(element));
  InvalidateList();
}

// Shift extends the selection over the positions passed, Ctrl toggles the
// element the cursor leaves.
void ExtendSelectionTo(int position, unsigned modifiers) {
  // The cursor is the starting point, so this must run before it moves.
  const int cursor = ListCursor(Kind());
  if (position == cursor || ElementCount() == 0) return;
  if ((modifiers & platform::mod::kShift) == 0) {
    if ((modifiers & platform::mod::kControl) != 0) ToggleSelectionAt(cursor);
    return;
  }
  InvalidateList();
  const int step = position > cursor ? 1 : -1;
  // The destination is left out: moving from 2 to 5 toggles 2, 3 and 4.
  for (int p = cursor; p != position; p += step) ToggleSelectionAt(p);
}

unsigned HeldModifiers() {
  unsigned modifiers = 0;
  if (platform::IsKeyHeld(platform::key::kShift)) modifiers |= platform::mod::kShift;
  if (platform::IsKeyHeld(platform::key::kControl)) modifiers |= platform::mod::kControl;
  return modifiers;
}

void SelectAllElements() {
  DataWindowState& w = DataWindow();
  w.selectionCount = 1;
  for (int e = w.firstMovable; e < ElementCount(); ++e) SetElementSelected(e, true);
  InvalidateList();
}

void RecountSelection() {
  DataWindowState& w = DataWindow();
  // Zero means parked, so leftover marks must not revive the selection.
  if (w.selectionCount == 0) return;
  int marked = 0;
  for (int e = 0; e < ElementCount(); ++e) marked += HasSelectionMark(e) ? 1 : 0;
  w.selectionCount = marked;
  if (marked != 0) {
    w.savedSelectionBits |= 1;
    // An unmarked current element counts too: three marks plus it give 4. With no marks at all the
    // count stays 0.
    if (w.currentElement >= 0 && !HasSelectionMark(w.currentElement)) ++w.selectionCount;
  } else {
    w.savedSelectionBits &= ~1;
  }
}

void ShowSelectionCount() {
  DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  RecountSelection();
  const bool shown = w.selectionCount != 0;
  w.regions[kSelectionRegion].active = shown;
  const std::string text = shown ? "S:" + std::to_string(w.selectionCount) : std::string();
  const platform::WindowHandle status = platform::ChildById(w.window, kSelectionTextId);
  if (platform::WindowTitle(status) != text) platform::SetWindowTitle(status, text);
}

// Parks the selection: the marks stay in the records (with the current
// element marked) and the list no longer shows them.
void SyncListCursor() {
  DataWindowState& w = DataWindow();
  // If the selection was already parked, this toggle clears the old marks and leaves just the
  // element at the cursor.
  if (w.currentElement >= 0 && !IsElementSelected(w.currentElement)) ToggleSelectionAt(ListCursor(Kind()));
  if (w.selectionCount != 0) InvalidateList();
  w.selectionCount = 0;
}

void FindLastSelectedElement() {
  for (int p = ElementCount() - 1; p >= 0; --p) {
    // Tests the raw mark, so a parked selection is found too; without marks the cursor stays put.
    if (HasSelectionMark(model::ElementAtOrderPosition(Kind(), p))) {
      SetListCursor(Kind(), p);
      RefreshDataWindow(true);
      return;
    }
  }
}

void RecomputeMarksInUse(int kind) {
  int bits = 0;
  const int count = model::ElementCountOfKind(kind);
  // A bit stays in use while at least one element holds it, so clearing one requires this full
  // scan: bytes 1 and 4 combine to 5 before masking.
  for (int e = 0; e < count; ++e) bits |= model::ElementRecordAt(kind, e)[model::kMarkByteOffset];
  DataWindow().savedSelectionBits = bits & kSavedSelectionMask;
}

}  // namespace data
