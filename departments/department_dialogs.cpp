// The dialogs of the distribution: the department choosers "Elija
// departamento" (ElijaDepar) and "Elija departamentos" (ElijaDepas), the
// colour table of the grids (ElijaTablaReparto) and the list of the notes the
// clean-up removes (NotasQuitadas).
#include "departments/department_dialogs.h"

#include <algorithm>
#include <string>

#include "departments/departments.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "model/lists/distribution_note_columns.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"

namespace departments {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the modal choosers of the distribution and paints note lines in them. Each entry function
// puts its choice of variant into a shared chooser state or a start parameter, then runs the
// dialog; the dialog procedure fills a list whose items carry a department or a note ordinal as
// their data, and the drawing code reads that number back to build the line. The answer travels
// through EndDialog, with -1 for a cancelled chooser, and the entry functions turn a failed dialog
// into the same -1. The mode has to be set before the dialog opens, since the creation handler
// already depends on it.
constexpr int kLineStatic = 100;
constexpr int kDepartmentLines = 200;
constexpr int kTeachingBox = 111;
constexpr int kInvolvedBox = 112;
constexpr int kAccept = 110;
constexpr int kCancel = 2;
constexpr int kFirstTableRadio = 600;
constexpr int kNotesScrollBar = 224;
constexpr int kStrNoDepartment = 4895;
constexpr int kStrDuplicatesRemoved = 4922;
constexpr int kModeOne = 0;
constexpr int kModeSet = 1;
constexpr int kModeTeaching = 2;
constexpr int kModeHighlight = 3;
constexpr unsigned kNoteLineText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Static state outlives a dialog, so each run must set the mode again. A second chooser opened
// while one is showing would change the mode under the first.
struct ChooserState {
  int mode = kModeOne;
  // Indexed by department and read only in the set mode: 1 marks a department without teachers,
  // whose line may be selected.
  std::array<std::uint8_t, model::kDepartmentSlots> choosable{};
};

ChooserState& Chooser() {
  static ChooserState state;
  return state;
}

// Goes by the number stored with the line rather than by its position, because the lines follow
// the order of the pick list and not that of the departments.
int LineDepartment(WindowHandle list, int line) {
  return line < 0 ? -1 : static_cast<int>(platform::ListItemData(list, line));
}

// Copies the lines from the distribution window's pick list, which must be filled before the
// chooser opens. The set mode marks and preselects several lines; the other modes make at most the
// line of the preset current.
void InitDepartmentChooser(const Message& m) {
  ChooserState& s = Chooser();
  const WindowHandle d = m.window;
  services::CentreDialog(d);
  platform::ShowItem(d, kTeachingBox, s.mode == kModeTeaching);
  if (s.mode == kModeSet) s.choosable.fill(0);
  if (s.mode == kModeHighlight) {
    // The highlighted department carries the state of this box above its low seven bits: 133 is
    // department 5 with the box ticked, 5 is the same department without it.
    platform::CheckItem(d, kInvolvedBox, HighlightedDepartment() > 127 ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  } else {
    platform::ShowItem(d, kInvolvedBox, false);
  }
  const WindowHandle list = platform::DialogItem(d, kDepartmentLines);
  platform::SetListColumnWidth(list, 45 * CharWidth());
  const WindowHandle pick = DistributionWindow().pickList;
  const std::uint64_t teacherless = model::DepartmentSet(model::kTeacherlessDepartmentsOffset);
  const int preset = static_cast<int>(m.createParam);
  // The last row of the pick list is left out: with 10 rows, items 0 to 8 are copied.
  for (int item = 0; item + 1 < platform::ListCount(pick); ++item) {
    const int department = RowKeyAt(pick, item).key;
    const int line = platform::ListAddItem(list, platform::ListItemText(pick, item), department);
    if (s.mode == kModeSet) {
      // A department that has teachers is still listed, but its mark stays 0, so it is neither
      // preselected nor selectable.
      if (model::CountTeachersOfDepartment(department) != 0) continue;
      s.choosable[department] = 1;
      // Only departments still without teachers are preselected. One that has gained teachers
      // since the set was stored therefore drops out of it at the next accept.
      if (model::DepartmentInSet(teacherless, department)) platform::SetListSelected(list, line, true);
    } else if (department == preset) {
      platform::SetListCurrent(list, line);
    }
  }
  if (s.mode != kModeSet) {
    // This text is not what the user sees: the drawing code recognises the number and shows a
    // resource string.
    const int line = platform::ListAddItem(list, "S" + std::to_string(model::kNoDepartment), model::kNoDepartment);
    if (preset == model::kNoDepartment) platform::SetListCurrent(list, line);
  }
}

// An owner-drawn list can ask for item -1 when it is empty, hence the early return. Colours come
// first, then the fill that uses them, then the text, and the focus frame last so that nothing
// paints over it.
void DrawDepartmentLine(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& c = *item.canvas;
  platform::Rect r = item.rect;
  r.right -= CharWidth();
  const int department = LineDepartment(item.control, item.item);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(c, selected ? 1 : 0);
  // A line that cannot be chosen gets its own colours. The test for a negative department comes
  // before the array access and protects it.
  if (!selected && Chooser().mode == kModeSet && (department < 0 || Chooser().choosable[department] == 0)) {
    services::SetSystemColours(c, 10);
  }
  c.FillRect(item.rect, platform::SolidBrush(c.BackColour()));
  c.SetBackMode(platform::BackMode::Transparent);
  constexpr unsigned kLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  if (department > 62) {
    // The text is cut in code page 1252, where a character is one byte; cutting the UTF-8 form
    // could split a letter.
    const std::string text = platform::Cp1252FromUtf8(services::LoadResString(kStrNoDepartment));
    c.DrawText(r, platform::Utf8From1252(text.substr(0, 9)), kLine);
  } else {
    char label[120] = {};
    const int length = model::FormatNumberedLevelLabel(model::kTeachers, department, label);
    const std::string text = label;
    c.DrawText(r, platform::Utf8From1252(text.substr(0, std::min<std::size_t>(10, text.size()))), kLine);
    // The label is drawn in two pieces so that its second part starts at the same column on every
    // line, even with a proportional font. Of 14 characters, 0 to 9 go at the left edge and 10 to
    // 13 start ten character widths further on.
    if (length > 6 && text.size() > 10) {
      platform::Rect rest{r.left + 10 * CharWidth(), r.top, r.right, r.bottom};
      c.DrawText(rest, platform::Utf8From1252(text.substr(10)), kLine);
    }
  }
  if ((item.state & platform::itemstate::kFocus) != 0) c.DrawFocusRect(r);
}

void OnDepartmentLines(const Message& m) {
  const WindowHandle list = platform::DialogItem(m.window, kDepartmentLines);
  if (m.notifyCode != platform::notify::kListSelChange && m.notifyCode != platform::notify::kListDoubleClick) return;
  int line = platform::ListCurrent(list);
  if (Chooser().mode == kModeSet) {
    // With several lines selected the current line does not tell which one was just touched; the
    // caret does.
    line = platform::ListCaret(list);
    const int department = LineDepartment(list, line);
    // Takes the selection back at once, so the accept step can collect the selected lines without
    // consulting the marks.
    if (department >= 0 && Chooser().choosable[department] == 0) platform::SetListSelected(list, line, false);
  }
  // Line numbers are shown from 1: index 4 appears as 5, and no line as an empty text.
  platform::SetItemText(m.window, kLineStatic, line < 0 ? "" : std::to_string(line + 1));
  // A double click goes through the accept command, so it closes the dialog with the same result
  // as the button.
  if (m.notifyCode == platform::notify::kListDoubleClick) platform::SendMsg(m.window, platform::CommandMessage(kAccept));
}

// In the set mode the result is stored in the model here and the return value only says that it
// was accepted. The other modes return the department, raised by the box bit when the visible box
// is ticked.
int AcceptedDepartment(WindowHandle d) {
  const ChooserState& s = Chooser();
  const WindowHandle list = platform::DialogItem(d, kDepartmentLines);
  if (s.mode == kModeSet) {
    std::uint64_t set = 0;
    for (int line : platform::ListSelectedItems(list)) {
      const int department = LineDepartment(list, line);
      // Shifting a 64-bit value by 64 or more is undefined, so the range is tested first.
      // Departments 2 and 5 give 4 + 32 = 36; no selection gives 0, which clears the stored set.
      if (department >= 0 && department < model::kDepartmentSlots) set |= std::uint64_t{1} << department;
    }
    model::SetDepartmentSet(model::kTeacherlessDepartmentsOffset, set);
    return 1;
  }
  const int line = platform::ListCurrent(list);
  // Accepting without a current line closes the dialog with the same answer as cancelling.
  if (line < 0) return -1;
  const bool ticked = (s.mode == kModeTeaching && platform::ItemCheck(d, kTeachingBox) == platform::CheckState::Checked) ||
                      (s.mode == kModeHighlight && platform::ItemCheck(d, kInvolvedBox) == platform::CheckState::Checked);
  return LineDepartment(list, line) + (ticked ? kChooserBoxBit : 0);
}

// Serves both templates, ElijaDepar and ElijaDepas; the mode makes the difference. Command 1,
// which the Enter key sends, accepts just like the button.
std::intptr_t ElijaDepasRepartoDlgProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: InitDepartmentChooser(m); return 1;
    case Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = CharHeight();
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawDepartmentLine(*m.drawItem);
      return 1;
    case Msg::Command:
      if (m.commandId == kDepartmentLines) OnDepartmentLines(m);
      else if (m.commandId == 1 || m.commandId == kAccept) platform::EndDialog(m.window, AcceptedDepartment(m.window));
      else if (m.commandId == kCancel) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

// Returns the index of the ticked radio button, 0 to 3. A start value outside that range ticks
// none.
std::intptr_t ElijaTablaRepartoDlgProc(const Message& m) {
  if (m.id == Msg::Create) {
    services::CentreDialog(m.window);
    const int table = static_cast<int>(m.createParam);
    if (table >= 0 && table <= 3) platform::CheckRadioItem(m.window, kFirstTableRadio, kFirstTableRadio + 3, kFirstTableRadio + table);
    return 1;
  }
  if (m.id != Msg::Command) return 0;
  if (m.commandId == 1) {
    int table = 0;
    // Counting down lets the lowest ticked button win, and 0 remains when none is ticked.
    for (int i = 3; i >= 0; --i) {
      if (platform::ItemCheck(m.window, kFirstTableRadio + i) == platform::CheckState::Checked) table = i;
    }
    platform::EndDialog(m.window, table);
  } else if (m.commandId == kCancel) {
    platform::EndDialog(m.window, -1);
  }
  return 1;
}

// ---- "Notas borradas".

}  // namespace

// Each column takes six character widths, five for the code and one as a gap: the first covers 0
// to 5, the second 6 to 11. The gap is not filled here, so the caller's background shows through.
void DrawNoteKeyColumns(platform::Canvas& c, int department, int teacher, int item, const platform::Rect& rect, bool selected) {
  const std::string columns = model::NoteCodeColumns(teacher, item);
  const int cw = CharWidth();
  const bool subjectItem = item < model::kLevelNoteBase;
  const bool levelItem = item >= model::kLevelNoteBase && item < model::kHeadingNote;
  for (int column = 0; column < 2; ++column) {
    platform::Rect r{rect.left + column * 6 * cw, rect.top, rect.left + (column * 6 + 5) * cw, rect.bottom};
    // The second column shows a colour only for a subject, because its colour comes from the
    // department that owns the item. The first uses the note's own department.
    const bool coloured = !selected && (column == 0 ? (teacher != 0 || subjectItem || levelItem) : subjectItem);
    // Set again for each column, or the colours of the first would carry over to an uncoloured
    // second.
    services::SetSystemColours(c, selected ? 1 : 0);
    if (coloured) {
      c.SetTextColour(kBlackText);
      c.SetBackColour(ui::ColourTableEntry(BackgroundTable(), DepartmentColourIndex(column == 0 ? department : model::OwnDepartmentOf(item))));
      c.FillRect(r, platform::SolidBrush(c.BackColour()));
    }
    // substr throws when its start lies beyond the end, so the column text must have at least six
    // characters.
    c.DrawText(r, platform::Utf8From1252(columns.substr(static_cast<std::size_t>(column) * 6, 5)), kNoteLineText);
  }
  services::SetSystemColours(c, selected ? 1 : 0);
}

// Draws nothing for an offset without an owner. An unselected line is not filled, so the caller
// must have painted the background.
void DrawNoteLine(platform::Canvas& c, int offset, const platform::Rect& rect, bool selected, int first) {
  int teacher = 0;
  int item = 0;
  const int department = model::GetNoteOwner(offset, &teacher, &item);
  if (department < 0) return;
  if (selected) {
    services::SetSystemColours(c, 1);
    c.FillRect(rect, platform::SolidBrush(c.BackColour()));
  }
  if (item != model::kHeadingNote) DrawNoteKeyColumns(c, department, teacher, item, rect, selected);
  services::SetSystemColours(c, selected ? 1 : 0);
  const std::string text = model::DecodeNote(offset, true);
  const int cw = CharWidth();
  // The text starts 11.5 character widths in, just past the two code columns: 92 pixels for a
  // width of 8. A heading note has no codes but keeps the same indent.
  platform::Rect textRect{rect.left + 11 * cw + cw / 2, rect.top, rect.right, rect.bottom};
  // The start is held within the text: scrolling to character 20 of a 12-character note draws an
  // empty string instead of making substr throw.
  c.DrawText(textRect, platform::Utf8From1252(text.substr(std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(first, 0))))),
             kNoteLineText);
}

void ScrollNoteLines(const Message& m) {
  const WindowHandle bar = platform::DialogItem(m.window, kNotesScrollBar);
  int position = platform::ScrollControlPosition(bar);
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: position -= 1; break;
    case platform::ScrollCode::LineDown: position += 1; break;
    case platform::ScrollCode::PageUp:
    // Top and Bottom move by five like the page codes; they do not jump to the ends.
    case platform::ScrollCode::Top: position -= 5; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: position += 5; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: position = m.scrollPosition; break;
    default: return;
  }
  position = std::clamp(position, 0, 100);
  // The list repaints only if the position really changed, for instance not when stepping down at
  // 100.
  if (position != platform::ScrollControlPosition(bar)) {
    platform::SetScrollControlPosition(bar, position);
    platform::InvalidateWindow(platform::DialogItem(m.window, kDepartmentLines));
  }
  platform::GiveFocus(platform::DialogItem(m.window, kDepartmentLines));
}

namespace {

void DrawRemovedNoteLine(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& c = *item.canvas;
  services::SetSystemColours(c, 0);
  c.FillRect(item.rect, platform::SolidBrush(c.BackColour()));
  c.SetBackMode(platform::BackMode::Transparent);
  // The item holds the note's ordinal, and its offset is looked up at each paint. The notes must
  // therefore keep their order while the dialog is open.
  const int ordinal = static_cast<int>(platform::ListItemData(item.control, item.item));
  const int offset = model::NoteOffsetOfOrdinal(ordinal);
  const int department = model::GetNoteOwner(offset, nullptr, nullptr);
  if (department < 0) return;
  const int cw = CharWidth();
  // One pixel less at the bottom leaves a line of background between the coloured rows.
  const platform::Rect row{item.rect.left, item.rect.top, item.rect.right, item.rect.bottom - 1};
  char label[120] = {};
  model::FormatNumberedLevelLabel(model::kTeachers, department, label);
  c.SetTextColour(kBlackText);
  c.SetBackColour(ui::ColourTableEntry(BackgroundTable(), DepartmentColourIndex(department)));
  platform::Rect head{row.left, row.top, row.left + 10 * cw, row.bottom};
  c.FillRect(head, platform::SolidBrush(c.BackColour()));
  constexpr unsigned kLine = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  c.DrawText(head, platform::Utf8From1252(std::string(label).substr(0, 10)), kLine);
  services::SetSystemColours(c, 0);
  // One step of the bar moves the text by two characters: position 30 starts at character 60, and
  // the end, 100, at character 200.
  const int first = 2 * platform::ScrollControlPosition(platform::DialogItem(platform::ParentOf(item.control), kNotesScrollBar));
  DrawNoteLine(c, offset, {head.right, row.top, row.right, row.bottom}, false, first);
  if ((item.state & platform::itemstate::kFocus) != 0) c.DrawFocusRect(item.rect);
}

// Handed to the dialog as a pointer and not copied. Both it and the ordinals belong to the
// caller's stack, which is enough because the modal call returns only after the dialog has closed.
struct RemovedNotesParam {
  int duplicates = 0;
  const std::vector<int>* ordinals = nullptr;
};

std::intptr_t NotasQuitadasDlgProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: {
      const auto* param = reinterpret_cast<const RemovedNotesParam*>(m.createParam);
      services::CentreDialog(m.window);
      if (param->duplicates == 1) platform::SetItemText(m.window, kLineStatic, services::LoadResString(kStrDuplicatesRemoved));
      const WindowHandle list = platform::DialogItem(m.window, kDepartmentLines);
      for (int ordinal : *param->ordinals) platform::ListAddItem(list, "N" + std::to_string(ordinal), ordinal);
      platform::SetScrollControl(platform::DialogItem(m.window, kNotesScrollBar), 0, 100, 1, 0);
      return 1;
    }
    case Msg::MeasureItem:
      // Rows are a quarter taller than the text: 20 pixels for a character height of 16.
      if (m.measureItem != nullptr) m.measureItem->height = 5 * CharHeight() / 4;
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawRemovedNoteLine(*m.drawItem);
      return 1;
    case Msg::HScroll: ScrollNoteLines(m); return 1;
    case Msg::Command:
      if (m.commandId == kCancel || m.commandId == 1) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

// The choosers can also open without a distribution window; the main window then owns them.
WindowHandle DialogOwner() {
  const WindowHandle w = DistributionWindow().window;
  return w != platform::kNoWindow ? w : services::ShellState().mainWindow;
}

}  // namespace

// -2, -3 and -4 select the set, teaching and highlight modes; other values are the department to
// preselect in the plain mode.
int ChooseDistributionDepartment(int arg) {
  ChooserState& s = Chooser();
  int preset = arg;
  s.mode = kModeOne;
  if (arg == -2) s.mode = kModeSet;
  if (arg == -3) s.mode = kModeTeaching;
  if (arg == -4) {
    s.mode = kModeHighlight;
    // Drops the box state from the preset, since the list lines are compared with the bare
    // department number.
    preset = HighlightedDepartment() & 0x7F;
  }
  const char* name = s.mode == kModeSet ? "ElijaDepas" : "ElijaDepar";
  const int result = services::RunDialogInModalLevel(name, DialogOwner(), ElijaDepasRepartoDlgProc, preset);
  return result == platform::kDialogFailed ? -1 : result;
}

int ChooseDistributionColourTable(int current) {
  const int result = services::RunDialogInModalLevel("ElijaTablaReparto", DialogOwner(), ElijaTablaRepartoDlgProc, current);
  return result == platform::kDialogFailed ? -1 : result;
}

void ShowRemovedNotes(WindowHandle owner, int duplicates, const std::vector<int>& ordinals) {
  RemovedNotesParam param{duplicates, &ordinals};
  services::RunDialogInModalLevel("NotasQuitadas", owner, NotasQuitadasDlgProc, reinterpret_cast<std::intptr_t>(&param));
}

}  // namespace departments
