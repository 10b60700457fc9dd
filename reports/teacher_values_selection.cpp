// The teachers selected in "Valores en horario de los Profesores": bit 0 of
// each teacher's mark byte (shared with the data windows), active while the
// selection count is not 0; the four saved selections in bits 1-4.
#include <string>

#include "model/model.h"
#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/teacher_values_internal.h"
#include "reports/teacher_values_window.h"
#include "services/command_table.h"
#include "ui/element_selection.h"

namespace reports {
namespace {

constexpr int kSelectionMarkBit = 0;
constexpr int kSavedSelections = 4;
// Bits 0 to 4: the held selection and the four saved ones. Other bits of the mark byte are left
// out of the presence bits.
constexpr int kSavedSelectionBits = 0x1F;
constexpr int kSelectionChangedFlags = 6;
// Selecting all, inverting, saving and loading begin at teacher 1; clearing and counting begin at
// 0.
constexpr int kFirstSelectableTeacher = 1;
constexpr int kRecoverSelectionMode = ui::kSelectionStoring | ui::kSelectionRecovering;

int TeacherCount() { return model::ElementCountOfKind(model::kTeachers); }
bool IsValidTeacherIndex(int i) { return i >= 0 && i < TeacherCount(); }
bool IsTeacherMarked(int t) { return IsValidTeacherIndex(t) && model::TestElementMarkBit(kSelectionMarkBit, t, model::kTeachers) != 0; }
// An index out of range is ignored, so callers can pass the current teacher without checking it
// first.
void MarkTeacher(int t, bool on) {
  if (IsValidTeacherIndex(t)) model::SetElementMarkBit(kSelectionMarkBit, t, model::kTeachers, on ? 1 : 0);
}
void RepaintValuesPane() { platform::InvalidateWindow(TeacherValues().pane); }

// Flips the teacher of the row; the first flip of no active selection
// clears every mark first and makes the selection active.
void ToggleValuesRowSelection(int position) {
  const ReportGrid& g = CurrentReportGrid();
  if (position < 0 || position >= g.RowCount()) return;
  TeacherValuesState& s = TeacherValues();
  if (s.selectionCount == 0) {
    // Marks of a cancelled selection stay in the teachers, so without this step they would join
    // the new selection.
    for (int t = 0; t < TeacherCount(); ++t) MarkTeacher(t, false);
    // 1 only says that the selection is active; RecountValuesSelection puts the real number in
    // later.
    s.selectionCount = 1;
  }
  const int teacher = g.rowKeys[static_cast<std::size_t>(position)];
  MarkTeacher(teacher, !IsTeacherSelected(teacher));
}

void RecountValuesSelection() {
  TeacherValuesState& s = TeacherValues();
  if (s.selectionCount == 0) return;
  int marked = 0;
  for (int t = 0; t < TeacherCount(); ++t) marked += IsTeacherMarked(t) ? 1 : 0;
  s.selectionCount = marked;
  if (marked > 0) {
    s.presenceBits |= 1;
    // The current teacher counts even when not marked, as in IsTeacherSelectedOrCurrent. With
    // teachers 4 and 9 marked, the count is 3 while the cursor is on 12 and 2 while it is on 9.
    // With no marks at all the count stays 0, which ends the selection.
    if (!IsTeacherMarked(CurrentValuesTeacher())) ++s.selectionCount;
  } else {
    s.presenceBits &= ~1;
  }
}

// The last row, from the bottom, whose teacher is selected, brought into
// view and selected.
void ScrollToLastSelectedTeacher() {
  if (TeacherValues().selectionCount == 0) return;
  const ReportGrid& g = CurrentReportGrid();
  for (int p = g.RowCount() - 1; p >= 0; --p) {
    const int teacher = g.rowKeys[static_cast<std::size_t>(p)];
    if (!IsTeacherSelected(teacher)) continue;
    SelectValuesCell(teacher, SelectedValueColumn());
    return;
  }
}

void SelectAllValuesRows() {
  TeacherValues().selectionCount = 1;
  for (int t = kFirstSelectableTeacher; t < TeacherCount(); ++t) MarkTeacher(t, true);
}

// Escape: the current teacher marked, the selection no longer active; the
// marks stay for "Recuperar selección actual".
void CancelValuesSelection() {
  TeacherValuesState& s = TeacherValues();
  // With no active selection, the toggle first clears the older marks, so the current teacher
  // alone remains held.
  if (!IsTeacherSelected(CurrentValuesTeacher())) ToggleValuesRowSelection(SelectedValuesPosition());
  if (s.selectionCount != 0) RepaintValuesPane();
  s.selectionCount = 0;
  // Presence is worked out after the marks have changed, since bit 0 decides whether the held
  // selection can be recovered.
  RecomputeValuesSelectionPresence();
}

void InvertValuesSelection() {
  if (TeacherValues().selectionCount == 0) return;
  // The current teacher counts as selected, so it is marked before the inversion and ends up
  // unmarked. Of teachers 1 to 4, with 2 marked and 3 current, 1 and 4 remain.
  MarkTeacher(CurrentValuesTeacher(), true);
  for (int t = kFirstSelectableTeacher; t < TeacherCount(); ++t) MarkTeacher(t, !IsTeacherMarked(t));
}

// Saved selection n (1..4) takes the held one of every selectable teacher.
void SaveSelectionAs(int n) {
  // A number outside 1 to 4 saves nothing, which also protects bit 0 and the bits above the saved
  // selections.
  if (n < 1 || n > kSavedSelections) return;
  bool changed = false;
  for (int t = kFirstSelectableTeacher; t < TeacherCount(); ++t) {
    const int held = IsTeacherMarked(t) ? 1 : 0;
    // Only bits that differ are written, so saving an identical selection does not flag the model
    // as modified.
    if (model::TestElementMarkBit(n, t, model::kTeachers) == held) continue;
    model::SetElementMarkBit(n, t, model::kTeachers, held);
    changed = true;
  }
  RecomputeValuesSelectionPresence();
  if (changed) model::Model().modifiedFlags |= kSelectionChangedFlags;
}

// The held selection of every selectable teacher becomes saved selection n.
void LoadSavedSelection(int n) {
  if (n < 1 || n > kSavedSelections) return;
  // Marks are both set and cleared, so the saved selection replaces the held one instead of being
  // added to it.
  for (int t = kFirstSelectableTeacher; t < TeacherCount(); ++t) MarkTeacher(t, model::TestElementMarkBit(n, t, model::kTeachers) != 0);
}

// The selection made active again, shown and its last teacher selected.
void ActivateValuesSelection() {
  // The count must be nonzero first, because RecountValuesSelection returns at once when it is 0.
  // If no teacher is marked, the recount sets it back to 0 and nothing is scrolled.
  TeacherValues().selectionCount = 1;
  RecountValuesSelection();
  RepaintValuesPane();
  ScrollToLastSelectedTeacher();
}

}  // namespace

// A mark counts only while the selection is active; marks left by a cancelled one are not shown as
// selected.
bool IsTeacherSelected(int teacher) { return TeacherValues().selectionCount != 0 && IsTeacherMarked(teacher); }

bool IsTeacherSelectedOrCurrent(int teacher) { return IsTeacherSelected(teacher) || teacher == CurrentValuesTeacher(); }

void RecomputeValuesSelectionPresence() {
  int bits = 0;
  // The mark bytes are combined with OR: 0x01 in one teacher and 0x04 in another give 0x05,
  // meaning a held selection and saved selection 2 exist.
  for (int t = 0; t < TeacherCount(); ++t) bits |= model::ElementRecordAt(model::kTeachers, t)[model::kMarkByteOffset];
  TeacherValues().presenceBits = bits & kSavedSelectionBits;
}

void ExtendValuesSelection(int target, unsigned modifiers) {
  const int position = SelectedValuesPosition();
  if (target == position) return;
  if ((modifiers & platform::mod::kShift) != 0) {
    RepaintValuesPane();
    const int step = target > position ? 1 : -1;
    // The starting row is flipped and the target is not: from 3 to 6 it flips 3, 4 and 5, and from
    // 6 to 3 it flips 6, 5 and 4. The target then becomes the current row, which commands include
    // without a mark.
    for (int p = position; p != target; p += step) ToggleValuesRowSelection(p);
  } else if ((modifiers & platform::mod::kControl) != 0) {
    ToggleValuesRowSelection(position);
  }
}

// Recounts before showing, so callers need not keep the count exact; with no active selection the
// label is emptied.
void ShowValuesSelectionCount() {
  TeacherValuesState& s = TeacherValues();
  RecountValuesSelection();
  const std::string text = s.selectionCount != 0 ? "S:" + std::to_string(s.selectionCount) : std::string();
  const platform::WindowHandle label = platform::ChildById(s.frame, kValuesSelectionLabel);
  if (platform::WindowTitle(label) != text) platform::SetWindowTitle(label, text);
}

namespace {

void ToggleCursorRow(int) {
  ToggleValuesRowSelection(SelectedValuesPosition());
  RepaintValuesPane();
  ShowValuesSelectionCount();
}

void SelectAllRows(int) {
  SelectAllValuesRows();
  RepaintValuesPane();
  ScrollToLastSelectedTeacher();
}

void ActivateWhenPresent(int) {
  const TeacherValuesState& s = TeacherValues();
  if ((s.presenceBits & 1) != 0 && s.selectionCount == 0) ActivateValuesSelection();
}

void InvertRows(int) {
  InvertValuesSelection();
  RepaintValuesPane();
  ScrollToLastSelectedTeacher();
}

void StoreSelection(int) {
  TeacherValuesState& s = TeacherValues();
  if (s.selectionCount == 0) return;
  // The current teacher is part of the selection without a mark, so it is marked before saving or
  // the saved selection would lack it.
  MarkTeacher(CurrentValuesTeacher(), true);
  SaveSelectionAs(ui::AskSelectionNumber(s.frame, ui::kSelectionStoring, model::kTeachers));
}

void RecoverSelection(int) {
  TeacherValuesState& s = TeacherValues();
  if (s.selectionCount != 0) MarkTeacher(CurrentValuesTeacher(), true);
  const int n = ui::AskSelectionNumber(s.frame, kRecoverSelectionMode, model::kTeachers);
  // Without a number the held selection stays active, with the current teacher now marked in it.
  if (n < 1) return;
  s.selectionCount = 0;
  LoadSavedSelection(n);
  ActivateValuesSelection();
}

using SelectionHandler = void (*)(int id);
// The ids must match those of the frame's menu; UpdateValuesMenu enables or greys 1229, 1245 and
// 1873 by the same numbers.
constexpr services::CommandHandler<SelectionHandler> kValuesSelectionCommands[] = {
    {1877, ToggleCursorRow},
    {1247, SelectAllRows},
    {1245, ActivateWhenPresent},
    {1229, InvertRows},
    {1246, [](int) { CancelValuesSelection(); }},
    {1873, StoreSelection},
    {1874, RecoverSelection},
};

}  // namespace

// The id is passed twice: once to find the entry and once as the argument of its handler.
bool OnValuesSelectionCommand(int id) { return services::RunCommandHandler(kValuesSelectionCommands, id, id); }

// Looks the id up in the same table without running anything, so a new entry there is enough for
// both functions.
bool ValuesSelectionCommandBuilt(int id) { return services::FindCommandHandler(kValuesSelectionCommands, id) != nullptr; }

}  // namespace reports
