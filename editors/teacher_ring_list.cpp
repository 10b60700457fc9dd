// The list of teachers in which the members of a teacher ring are chosen,
// and the forming of the chosen ring.
#include "editors/condition_list.h"
#include "editors/dialog_controls.h"
#include "editors/model_counts.h"
#include "editors/teacher_ring_list.h"

#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/key_hook.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::WindowHandle;

constexpr int kTeacherCount = 102;
// Filling and drawing must use the same width, as the unit counts are placed by it.
constexpr int kRowCharacters = 8;

// Rows follow the display order while marks and links go by teacher number, so each row must pass
// through here before it indexes the marks.
int TeacherAt(int row) { return model::ElementAtOrderPosition(model::kTeachers, row); }

void ShowRingCaret(WindowHandle dialog) {
  const int row = platform::ListCaret(ListControl(dialog));
  // Shown from 1; a list without a caret row (-1) shows 0. The description below is left as it is
  // when the row is out of range.
  platform::SetItemInt(dialog, kCaretNumberLabel, row + 1);
  if (row >= 0 && row < TeacherCount()) platform::SetItemText(dialog, kUnderCaretLabel, DescribedElement(model::kTeachers, TeacherAt(row)));
}

}  // namespace

void FillTeacherRingList(WindowHandle dialog, const TeacherRingList& ring) {
  services::ShellState().activeDialog = dialog;
  ui::ElementLists().context = {ring.layout, kListControl, model::kTeachers};
  const WindowHandle list = ListControl(dialog);
  platform::SetListItemHeight(list, ui::ListRowHeight(ring.layout));
  ui::FillElementListWide(list, model::kTeachers, ring.layout, kRowCharacters);
  platform::SetItemInt(dialog, kTeacherCount, TeacherCount());
  const std::uint8_t* marks = model::ElementMarkArray();
  int last = -1;
  for (int row = 0; row < TeacherCount(); ++row) {
    const int t = TeacherAt(row);
    // The current teacher is selected even when unmarked, which is its state when it has no ring:
    // MarkTeacherRing clears its mark then.
    if (marks[t] == 0 && t != ring.teacher) continue;
    platform::SetListSelected(list, row, true);
    last = row;
  }
  if (last >= 0) platform::SetListCaret(list, last);
  // The anchor is the last selected row, or -1 when none is, and the count includes every row
  // selected above.
  ui::ElementLists().shift = {last, platform::ListSelectedCount(list)};
  ShowRingCaret(dialog);
}

void OnTeacherRingSelection(WindowHandle dialog, const TeacherRingList& ring) {
  const WindowHandle list = ListControl(dialog);
  const int caret = platform::ListCaret(list);
  ui::ShiftSelectRange(dialog, caret, kListControl);
  // These corrections must follow ShiftSelectRange, which can select row 0 or drop the current
  // teacher within a range. The count is then taken again, or the next selection change would be
  // compared with an outdated one.
  if (TeacherCount() > 0) platform::SetListSelected(list, 0, false);
  platform::SetListSelected(list, model::OrderPositionOf(model::kTeachers, ring.teacher), true);
  ui::ElementLists().shift.lastCount = platform::ListSelectedCount(list);
  ShowRingCaret(dialog);
}

int TeacherUnitSum(int teacher) {
  const model::ElementTotals totals = model::ElementTotalsOf(model::kTeachers, teacher);
  return totals.values[0] + totals.values[1];
}

void DrawTeacherRingRow(const platform::DrawItemInfo& item, const TeacherRingList& ring) {
  if (item.item < 0 || item.item >= TeacherCount()) return;
  const int teacher = TeacherAt(item.item);
  // The no-teacher test comes first, so number 0 is greyed even if it is also the current teacher.
  const int state = teacher == 0 ? kGreyRowState : teacher == ring.teacher ? kEditedRowState : ui::kColourBySelection;
  ui::DrawElementItem(item, static_cast<unsigned>(model::kTeachers), state, ui::kViewDialogs, ui::ListRowWord(ring.layout),
                      kRowCharacters);
  const model::ElementTotals totals = model::ElementTotalsOf(model::kTeachers, teacher);
  const std::string counts = std::to_string(totals.values[0]) + "-" + std::to_string(totals.values[1]);
  const int width = ui::ElementLists().charWidth;
  item.canvas->SetBackMode(platform::BackMode::Transparent);
  // The counts start seven characters from the right edge: with a character width of 10 and the
  // edge at 200, at 130. The transparent mode keeps the row's background behind them.
  item.canvas->TextOut(item.rect.right - (kRowCharacters - 1) * width, item.rect.top, counts);
}

bool TeacherRingListCommand(WindowHandle dialog, const platform::Message& m, const TeacherRingList& ring) {
  switch (m.commandId) {
    case kListControl:
      // The focus comes back to the list when a question closes: that is no
      // choice of the user's.
      if (m.notifyCode == platform::notify::kListSelChange ||
          (m.notifyCode == platform::notify::kListSetFocus && !services::ShellState().messageBoxUp)) {
        OnTeacherRingSelection(dialog, ring);
      }
      return true;
    case kSearchButton:
    case kSearchKey: ui::SelectListItemByKey(dialog, kListControl, model::kTeachers, true); return true;
    case kNotesKey: ui::ToggleNotesEditor(); return true;
    default: return ui::HandleListLayoutCommand(dialog, m.commandId, ring.layout, true) != 0;
  }
}

int SelectedRingRows(WindowHandle dialog) { return platform::ListSelectedCount(ListControl(dialog)); }

// Expects marks of 0 or 1 and must run once for each filling: a second run would turn 3 into 5 and
// lose bit 1. If teachers 4 and 7 form the ring and 4 and 9 are chosen, the marks become 3, 1 and
// 2, and the result is true.
bool AddChosenMarks(WindowHandle dialog) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int row = 0; row < TeacherCount(); ++row) {
    if (platform::ListSelected(ListControl(dialog), row)) marks[TeacherAt(row)] += 2;
  }
  for (int t = 0; t < TeacherCount(); ++t) {
    if (marks[t] == 1 || marks[t] == 2) return true;
  }
  return false;
}

void MarkTeacherRing(int teacher, int (*next)(int)) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int t = 0; t < TeacherCount(); ++t) marks[t] = 0;
  // The walk ends at link 0, at a number out of range or at a teacher already marked, so a chain
  // that closes on any member still stops. Links 4 to 7, 7 to 2 and 2 to 4 mark those three and
  // end on meeting 4 again.
  for (int t = teacher, step = 0; t > 0 && t < TeacherCount() && marks[t] == 0 && step < TeacherCount(); ++step) {
    marks[t] = 1;
    t = next(t);
  }
  // A teacher without a link is in no ring, yet the walk has marked it; the mark goes, so that
  // choosing it alone does not count as staying.
  if (next(teacher) == 0) marks[teacher] = 0;
}

void FormTeacherRing(void (*unlink)(int), void (*link)(int, int), void (*give)(int)) {
  const std::uint8_t* marks = model::ElementMarkArray();
  int first = -1;
  int previous = -1;
  // All the unlinking comes before the first link, because taking a teacher out later could undo a
  // link just made. Number 0 is not a teacher and is passed over.
  for (int t = 1; t < TeacherCount(); ++t) {
    if (marks[t] != 0) unlink(t);
  }
  for (int t = 1; t < TeacherCount(); ++t) {
    // Marks 2 and 3 pass, 1 does not, so AddChosenMarks must have run before; without it the old
    // ring would just be dissolved.
    if ((marks[t] & 2) == 0) continue;
    give(t);
    if (previous >= 0) link(previous, t);
    if (first < 0) first = t;
    previous = t;
  }
  // Closes the ring: 2, 5 and 9 are linked 2 to 5, 5 to 9 and here 9 to 2. With one member first
  // and previous are equal, and it would be linked to itself.
  if (previous >= 0 && previous != first) link(previous, first);
}

}  // namespace editors
