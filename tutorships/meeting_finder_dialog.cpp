// "Profesores compatibles con reunión en cada grupo" (ProfEtcp, and its
// larger layout ProfEtcp1): one row per chosen group (a multiple group has
// several), its candidates to the right, one column each. The user moves a
// column cursor over the candidates, chooses and hides them, relaxes the
// compatibility rules, searches a cover, puts the chosen unit in the meeting
// cell, orders the rows and copies their order to the groups.
#include "tutorships/meeting_finder_dialog.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "tutorships/meeting_cell_placing.h"
#include "tutorships/meeting_cover_command.h"
#include "tutorships/meeting_prints.h"
#include "tutorships/meeting_rows.h"
#include "tutorships/meeting_search.h"
#include "tutorships/meeting_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/record_grid.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs the finder's modal window over two stores: MeetingFinderState holds rows, candidate lists
// and choices, and FinderDialog holds the cursor and scroll position. Creation resets the second
// and fills the row list before the first cursor is shown. Keys, clicks and most commands change
// one of the stores and end in ShowMeetingCursor, which finds the candidate under the cursor and
// refreshes panes, buttons and rows. Painting reads both stores and changes neither. Switching the
// layout closes the window, and the loop in OpenMeetingFinderDialog opens it again from the other
// template.
constexpr int kHideCandidate = 163;
constexpr int kPutOrTake = 161;
constexpr int kCursorPlace = 102;
constexpr int kGroupDescription = 123;
constexpr int kBySubject = 160;
constexpr int kMarksLabel = 155;
constexpr int kCursorMarks = 156;
constexpr int kIgnoreLabel = 150;
constexpr int kIgnoreQuestion = 151;
constexpr int kIgnoreBang = 152;
constexpr int kIgnoreNo = 153;
constexpr int kIgnoreFixed = 154;
constexpr int kIgnoreSubjects = 165;
constexpr int kIgnoreRooms = 166;
constexpr int kNumberLabel = 119;
constexpr int kCandidateNumberText = 120;
constexpr int kSearch = 130;
constexpr int kTeachersToLeaveOut = 131;
constexpr int kLayout = 11000;
constexpr int kOrder = 109;
constexpr int kOrderToData = 108;
constexpr int kPrint = 107;
constexpr int kAccept = 110;
constexpr int kHelpButton = 1161;
constexpr int kColumnBar = 224;
constexpr int kLayoutKey = 31122;  // F11
constexpr int kRowHeightUp = ui::kCmdTaller;
constexpr int kRowHeightDown = ui::kCmdLower;

constexpr int kStrUnitNumber = 4830;
constexpr int kStrCellCaption = 4546;
constexpr int kStrCopyOrder = 42;
constexpr int kColumnChars = 14;
constexpr int kCodeChars = 5;
constexpr int kMaxShownTeachers = 9;
constexpr int kPreferenceByte = 399;
constexpr std::uint8_t kLargeLayoutBit = 0x02;
constexpr char kIncompatibleMark = 'I';
constexpr char kAtCellMark = '*';
constexpr int kIncompatibleLevel = 4;

// The view's own position, apart from the finder's data. Column 0 is the group's part of a row,
// and candidates count from 1 with the hidden ones left out.
struct FinderDialog {
  int columnCursor = 0;
  // Number of candidate columns scrolled away on the left: with 3, the first candidate drawn is
  // the fourth visible one.
  int firstColumn = 0;
  // Worked out from the list's width in SetUpColumns and kept at 1 or more.
  int visibleColumns = 1;
  bool rowsSorted = false;
  // Candidate number under the cursor, 0 when the cursor is on the group or on an empty column.
  // ShowMeetingCursor sets it, and the buttons and commands rely on it.
  int cursorCandidate = 0;
};
// The object outlives the window, so OnCreateFinder must reset it at each opening.
FinderDialog& Dialog() {
  static FinderDialog d;
  return d;
}

WindowHandle RowList(WindowHandle dialog) { return platform::DialogItem(dialog, kRowList); }
bool IsLargeLayout(WindowHandle dialog) { return platform::DialogTemplateName(dialog) == "ProfEtcp1"; }
bool Units() { return MeetingFinder().listKind == kMeetingUnits; }

int SelectedRow(WindowHandle dialog) { return platform::ListCurrent(RowList(dialog)); }

// The element that stands for a candidate: its first teacher, or with "Ver
// asignaturas" the subject of that entry (of the first entry without one).
std::pair<int, int> CandidateFace(WindowHandle dialog, int candidate) {
  const bool bySubject = platform::ItemCheck(dialog, kBySubject) == platform::CheckState::Checked;
  int teacher = -1;
  int subject = -1;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(candidate, MeetingFinder().listKind),
                      [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
                        // The first entry's subject is kept as a fallback until an entry with a
                        // teacher replaces it. With entries (no teacher, subject 7) and (teacher
                        // 12, subject 3), the face is teacher 12, or subject 3 when shown by
                        // subject.
                        if (subject < 0) subject = e.subject;
                        if (e.teacher == 0) return true;
                        teacher = e.teacher;
                        subject = e.subject;
                        return false;
                      });
  // A candidate without entries leaves subject at -1, which becomes 0 so that no negative element
  // number goes out.
  if (bySubject || teacher < 0) return {model::kSubjects, std::max(subject, 0)};
  return {model::kTeachers, teacher};
}

// Skips empty teacher slots and counts a repeated teacher once: 4, 0, 4, 9 gives 2. The cap of 9
// keeps the number to the single character that the row has for it.
int DistinctTeachers(int candidate) {
  std::vector<int> seen;
  for (int t : PartsOf(candidate).teachers) {
    if (t != 0 && std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
  }
  return std::min(static_cast<int>(seen.size()), kMaxShownTeachers);
}

// Has a meaning only with a meeting cell; both callers test MeetingCellSet first.
int TeacherMark(int teacher) { return MarkAtCell(model::kTeachers, teacher, MeetingFinder().cell); }

// A unit placed at the cell uses a single room, teacher or ordinary group of
// the candidate.
bool CellHoldsElementOf(int candidate) {
  MeetingFinderState& s = MeetingFinder();
  // The reserved map is shared, so it is cleared first; marks left from earlier use would count as
  // elements of this candidate.
  std::fill(s.reserved.begin(), s.reserved.end(), 0);
  MarkCandidateElements(s.reserved, PartsOf(candidate), 1);
  for (int u = 1; u <= model::UnitCount(); ++u) {
    // The candidate itself is passed over, or a unit would clash with itself; invalid units and
    // units placed elsewhere do not occupy the cell.
    if (u == candidate || model::IsUnitInvalid(u) || model::GetUnitPlacementWord(u) != s.cell) continue;
    if (CandidateUsesReserved(PartsOf(u))) return true;
  }
  return false;
}

// "Poner/Quitar día-hora" and "Quitar unidad cursor" follow the cursor
// candidate of the selected row.
void EnableCursorButtons(WindowHandle dialog) {
  const int row = SelectedRow(dialog);
  const int candidate = Dialog().cursorCandidate;
  const bool withCell = MeetingCellSet() && row >= 0 && candidate != 0;
  bool put = false;
  if (withCell && Units()) {
    int level = 0;
    const char mark = MeetingCandidateMark(candidate, true, &level);
    const bool chosen = (ChosenCandidate(row) & kCandidateNumber) == candidate;
    // A unit already at the cell can be taken out whatever its level. To be put there it must be
    // the row's chosen candidate, have a level below 4 and share no reserved element with a unit
    // in the cell. The mark is tested first, which also spares the walk over the units.
    put = mark == kAtCellMark || (chosen && level < kIncompatibleLevel && !CellHoldsElementOf(candidate));
  }
  platform::EnableItem(dialog, kHideCandidate, withCell);
  platform::EnableItem(dialog, kPutOrTake, put);
}

void RepaintRows(WindowHandle dialog) { platform::RedrawList(RowList(dialog)); }

// Recomputes what depends on the cursor position and returns the candidate number, 0 for none. It
// must run after a change of row, column, lists or choices, since the buttons and the record grid
// work from what it stores.
int ShowMeetingCursor(WindowHandle dialog) {
  FinderDialog& d = Dialog();
  d.cursorCandidate = 0;
  // The panes are emptied first, because the branches below fill just those that apply to the new
  // position.
  for (int id : {kGroupDescription, kCandidateNumberText, kCursorMarks}) platform::SetItemText(dialog, id, "");
  const int row = SelectedRow(dialog);
  if (row >= 0 && d.columnCursor > 0) {
    const int group = MeetingFinder().rowGroup[row];
    // The cursor counts visible candidates while the list also holds hidden ones, so the column
    // has to be translated; a negative index means that the column is empty.
    const int index = VisibleCandidateIndex(group, d.columnCursor);
    if (index >= 0) d.cursorCandidate = MeetingFinder().lists[group][index] & kCandidateNumber;
  }
  if (row >= 0 && d.columnCursor == 0) {
    char text[400] = {};
    model::DescribeElement(MeetingFinder().rowGroup[row], model::kGroups, text);
    platform::SetItemText(dialog, kGroupDescription, platform::Utf8From1252(text));
  }
  if (d.cursorCandidate != 0) {
    platform::SetItemInt(dialog, kCandidateNumberText, d.cursorCandidate);
    if (MeetingCellSet()) {
      std::string marks;
      for (int t : PartsOf(d.cursorCandidate).teachers) {
        // Teachers with a blank mark add nothing, so the text can be shorter than the list of
        // teachers.
        if (t != 0 && TeacherMark(t) != model::kMarkBlank) marks += model::kMarkCharacters[TeacherMark(t)];
      }
      platform::SetItemText(dialog, kCursorMarks, marks);
    }
  }
  // The column comes first and the row is shown from 1: column 3 on row index 4 reads "3-5". With
  // no row selected the second number is 0.
  platform::SetItemText(dialog, kCursorPlace, std::to_string(d.columnCursor) + "-" + std::to_string(row + 1));
  // CursorRecord reads this number when the grid is painted, so it is stored before the grid is
  // invalidated below.
  ui::RecordGrid().recordShown = d.cursorCandidate;
  ui::RecordGrid().firstCell = 0;
  EnableCursorButtons(dialog);
  RepaintRows(dialog);
  platform::InvalidateWindow(platform::DialogItem(dialog, ui::kRecordGridControl));
  return d.cursorCandidate;
}

// Finds the bytes the record grid paints, from the unit or the block table according to the list
// kind; a number that is not valid there gives null.
const std::uint8_t* CursorRecord() {
  const int candidate = ui::RecordGrid().recordShown;
  if (Units()) return model::IsValidUnit(candidate) ? model::UnitEntryListAt(candidate) : nullptr;
  return model::IsValidBlock(candidate) ? model::BlockRecordAt(candidate) : nullptr;
}

// ---- Painting a row.

void DrawPiece(platform::Canvas& canvas, const platform::Rect& row, int fromW, int toW, const std::string& text,
               unsigned align) {
  // The offsets count from the row's left edge. The box is filled with the canvas's current
  // background before the text, so the colours must be set before the call.
  platform::Rect box{row.left + fromW, row.top, row.left + toW, row.bottom};
  canvas.FillRect(box, platform::SolidBrush(canvas.BackColour()));
  canvas.DrawText(box, text, align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

// The level part of a candidate greys when it needs an element another
// chosen candidate holds.
bool CandidateGreyed(int candidate, int rowGroup) {
  const MeetingFinderState& s = MeetingFinder();
  const CandidateParts& parts = PartsOf(candidate);
  for (int r : parts.singleRooms) {
    // One busy array serves rooms, teachers and groups, each with its own bit; without the bit
    // test, teacher 5 would make room 5 look taken.
    if (s.busy[r] & kMapRoom) return true;
  }
  for (int t : parts.teachers) {
    if (t != 0 && (s.busy[t] & kMapTeacher)) return true;
  }
  for (int g : parts.groups) {
    // The row's own group is passed over; once busy, it would otherwise grey the other candidates
    // of the row that contain it.
    if (g != rowGroup && (s.busy[g] & kMapGroup)) return true;
  }
  return false;
}

void DrawCandidates(WindowHandle dialog, platform::Canvas& canvas, const platform::Rect& rect, int row, bool selected) {
  const MeetingFinderState& s = MeetingFinder();
  const FinderDialog& d = Dialog();
  const int w = MeetingCharWidth();
  const int group = s.rowGroup[row];
  const int chosen = ChosenCandidate(row) & kCandidateNumber;
  int visible = 0;
  int drawn = 0;
  bool highlighted = false;
  for (int word : s.lists[group]) {
    // Hidden candidates are skipped before counting, which keeps this count in step with the
    // cursor's columns. Past this point the word is used as the plain candidate number, so a list
    // word must carry no other flag.
    if (word & kHiddenCandidate) continue;
    ++visible;
    if (visible <= d.firstColumn) continue;
    // The group's part fills the first 14 character widths, so the first candidate drawn starts at
    // 14 and the second at 28.
    const int x = kColumnChars * w * (drawn + 1);
    if (drawn >= d.visibleColumns) {
      services::SetSystemColours(canvas, 0);
      // More candidates follow than fit. With 6 visible columns the sign goes at 84 widths, over
      // the first character of the sixth candidate drawn, and the row ends there.
      DrawPiece(canvas, rect, x - kColumnChars * w, x - kColumnChars * w + w, "»", platform::kTextLeft);
      return;
    }
    ++drawn;
    const bool atCursor = selected && d.columnCursor == visible;
    highlighted |= atCursor;
    const auto [kind, element] = CandidateFace(dialog, word);
    if (atCursor) {
      services::SetSystemColours(canvas, 1);
    } else {
      MeetingElementColours(canvas, kind, element);
    }
    DrawPiece(canvas, rect, x, x + kCodeChars * w, CodeOfElement(kind, element), platform::kTextLeft);
    // The chosen test comes before the greyed one, so a chosen candidate stays highlighted even
    // when one of its elements is busy.
    if (word == chosen) {
      services::SetSystemColours(canvas, 1);
    } else if (CandidateGreyed(word, group)) {
      services::SetSystemColours(canvas, 10);
    } else {
      MeetingElementColours(canvas, kind, element);
    }
    // Within the 14 widths of a column, the code takes 0 to 5, the level 5.5 to 10.5, the number
    // of teachers 11 to 12 and the mark 12.5 to 13.5.
    DrawPiece(canvas, rect, x + kCodeChars * w + w / 2, x + 2 * kCodeChars * w + w / 2, LevelOfElement(kind, element),
              platform::kTextLeft);
    services::SetSystemColours(canvas, 0);
    DrawPiece(canvas, rect, x + 11 * w, x + 12 * w, std::to_string(DistinctTeachers(word)), platform::kTextLeft);
    int level = 0;
    DrawPiece(canvas, rect, x + 12 * w + w / 2, x + 13 * w + w / 2, std::string(1, MeetingCandidateMark(word, true, &level)),
              platform::kTextLeft);
  }
  const int cursorColumn = d.columnCursor - d.firstColumn;
  // The cursor may stand on a column without a candidate, where the loop highlighted nothing; a
  // bar as wide as a code then shows it. With the cursor at 5 and firstColumn 3, the bar starts at
  // 28 widths.
  if (selected && !highlighted && cursorColumn > 0 && cursorColumn <= d.visibleColumns) {
    const int x = rect.left + kColumnChars * w * cursorColumn;
    canvas.FillRect({x, rect.top, x + kCodeChars * w, rect.bottom},
                    platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
  }
}

void DrawRow(WindowHandle dialog, const platform::DrawItemInfo& item) {
  const MeetingFinderState& s = MeetingFinder();
  // A row number outside rowGroup, such as -1, is left undrawn; the lookups below need a valid
  // one.
  if (item.item < 0 || item.item >= static_cast<int>(s.rowGroup.size()) || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const int w = MeetingCharWidth();
  const int row = item.item;
  const int group = s.rowGroup[row];
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  if (selected && Dialog().columnCursor == 0) {
    services::SetSystemColours(canvas, 1);
  } else {
    MeetingElementColours(canvas, model::kGroups, group);
  }
  DrawPiece(canvas, item.rect, 0, kCodeChars * w, CodeOfElement(model::kGroups, group), platform::kTextLeft);
  const int chosen = ChosenCandidate(row) & kCandidateNumber;
  if (chosen != 0) {
    services::SetSystemColours(canvas, 1);
    // The chosen candidate's number takes the place where the group's level otherwise stands.
    DrawPiece(canvas, item.rect, kCodeChars * w + w / 2, 10 * w + w / 2, std::to_string(chosen), platform::kTextCentre);
  } else {
    MeetingElementColours(canvas, model::kGroups, group);
    DrawPiece(canvas, item.rect, kCodeChars * w + w / 2, 10 * w + w / 2, LevelOfElement(model::kGroups, group),
              platform::kTextLeft);
  }
  services::SetSystemColours(canvas, 0);
  DrawPiece(canvas, item.rect, 11 * w, 13 * w, std::to_string(s.groupCandidateCount[group]), platform::kTextCentre);
  // The line falls at 13.5 widths, between the group's part and the first candidate at 14.
  const int line = item.rect.left + 13 * w + w / 2;
  canvas.MoveTo({line, item.rect.top});
  canvas.LineTo({line, item.rect.bottom});
  DrawCandidates(dialog, canvas, item.rect, row, selected);
}

// ---- The row list's mouse and arrows.

void ScrollColumnsTo(WindowHandle dialog, int first) {
  FinderDialog& d = Dialog();
  // With 12 columns of which 5 fit, the largest first column is 7. Callers may pass a value out of
  // range, since it is clamped here, and an unchanged position costs no repaint.
  const int largest = std::max(0, MeetingFinder().maxColumns - d.visibleColumns);
  first = std::clamp(first, 0, largest);
  if (first == d.firstColumn) return;
  d.firstColumn = first;
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kColumnBar), first);
  RepaintRows(dialog);
}

// Answers true for the left and right arrows it has handled and false for other keys. The column
// moves first and the view follows, so ShowMeetingCursor sees both in their final state.
bool RowListKey(WindowHandle dialog, const Message& key) {
  if (key.id != platform::Msg::KeyDown) return false;
  FinderDialog& d = Dialog();
  if (key.key == platform::key::kLeft) {
    if (d.columnCursor >= 1) --d.columnCursor;
    // Scrolls back when the cursor steps onto the last column hidden on the left: with firstColumn
    // 3 and the cursor going from 4 to 3, firstColumn becomes 2 and column 3 shows again.
    if (d.firstColumn > 0 && d.firstColumn >= d.columnCursor) ScrollColumnsTo(dialog, d.firstColumn - 1);
    ShowMeetingCursor(dialog);
    return true;
  }
  if (key.key == platform::key::kRight) {
    if (d.columnCursor + 1 < MeetingFinder().maxColumns) ++d.columnCursor;
    // With 5 visible columns and firstColumn 0, moving to column 6 sets firstColumn to 1, which
    // shows columns 2 to 6.
    if (d.columnCursor - d.firstColumn > d.visibleColumns) ScrollColumnsTo(dialog, d.firstColumn + 1);
    ShowMeetingCursor(dialog);
    return true;
  }
  return false;
}

bool RowListMouse(WindowHandle dialog, const Message& m) {
  if (m.id != platform::Msg::LeftButtonDown) return false;
  FinderDialog& d = Dialog();
  const WindowHandle list = RowList(dialog);
  const int rows = platform::ListCount(list);
  // The bottom of the last row bounds the clicks that count, so a click in the empty space below
  // leaves the cursor where it is; an empty list gives 0.
  const int lastBottom = rows > 0 ? platform::ListItemRect(list, rows - 1).bottom : 0;
  if (m.point.x < d.visibleColumns * kColumnChars * MeetingCharWidth() && m.point.y < lastBottom) {
    int column = m.point.x / (kColumnChars * MeetingCharWidth());
    // The group's column does not scroll, so the offset is added to the others alone. With
    // characters 8 wide a column is 112, and x = 250 falls in column 2; with firstColumn 3 that is
    // column 5.
    if (column > 0) column += d.firstColumn;
    d.columnCursor = column;
    const int row = platform::ListItemFromPoint(list, m.point);
    // The row is set here because ShowMeetingCursor reads the list's current row straight
    // afterwards.
    if (row >= 0) platform::SetListCurrent(list, row);
    ShowMeetingCursor(dialog);
  }
  // False in both cases, so the click is not claimed and the list can still treat it as its own.
  return false;
}

void OnColumnScroll(WindowHandle dialog, const Message& m) {
  const int first = Dialog().firstColumn;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: ScrollColumnsTo(dialog, first - 1); break;
    case platform::ScrollCode::LineDown: ScrollColumnsTo(dialog, first + 1); break;
    case platform::ScrollCode::PageUp:
    // The ends of the bar share the page step of 5 columns rather than jumping to the first or
    // last one.
    case platform::ScrollCode::Top: ScrollColumnsTo(dialog, first - 5); break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: ScrollColumnsTo(dialog, first + 5); break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: ScrollColumnsTo(dialog, m.scrollPosition); break;
    default: break;
  }
  // The arrow keys are caught by a filter on the row list, so the focus goes back there after the
  // bar is used.
  platform::FocusItem(dialog, kRowList);
}

// ---- Opening.

void HideWithoutCell(WindowHandle dialog) {
  for (int id : {kPutOrTake, kHideCandidate, kTeachersToLeaveOut}) platform::ShowItem(dialog, id, false);
  const int first = Units() ? kMarksLabel : kIgnoreLabel;
  // Walks a run of consecutive control ids, so those from 150 to 156 must stay together. Units
  // lose just 155 and 156, blocks the whole run.
  for (int id = first; id <= kCursorMarks; ++id) platform::ShowItem(dialog, id, false);
}

void SetUpColumns(WindowHandle dialog) {
  FinderDialog& d = Dialog();
  // A list 700 wide with characters 8 wide gives 700 / 112 = 6 columns. The lower bound of 1 keeps
  // a very narrow list usable.
  d.visibleColumns = std::max(1, platform::ClientRect(RowList(dialog)).Width() / (kColumnChars * MeetingCharWidth()));
  d.firstColumn = 0;
  d.columnCursor = 0;
  const WindowHandle bar = platform::DialogItem(dialog, kColumnBar);
  const int maxColumns = MeetingFinder().maxColumns;
  if (d.visibleColumns < maxColumns) {
    // The bar's upper end is the same limit that ScrollColumnsTo clamps to: 9 columns with 6
    // visible scroll from 0 to 3.
    platform::SetScrollControl(bar, 0, maxColumns - d.visibleColumns, 1, 0);
    platform::EnableItem(dialog, kColumnBar, true);
  } else {
    platform::EnableItem(dialog, kColumnBar, false);
  }
}

// Builds the window's contents in a fixed order: the dialog state is reset, compatibility marked,
// the list filled and its first row selected, the columns measured, and last the cursor shown,
// which needs what went before.
void OnCreateFinder(WindowHandle dialog, int item) {
  if (IsLargeLayout(dialog)) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  Dialog() = FinderDialog{};
  ui::ScrollDialogList(dialog);
  if (Units()) platform::SetItemText(dialog, kNumberLabel, services::LoadResString(kStrUnitNumber));
  const MeetingFinderState& s = MeetingFinder();
  if (!MeetingCellSet()) {
    HideWithoutCell(dialog);
  } else {
    // Options 0 means that no compatibility rule is relaxed at the start.
    MarkCompatibleCandidates(s.cell, 0);
    if (item == 0) {
      // Day and period are kept from 0 and shown from 1: day 2, period 0 reads "3-1" after the
      // caption's text.
      platform::SetDialogCaption(dialog, services::LoadResString(kStrCellCaption) +
                                             static_cast<char>('1' + model::DayOfPlacement(s.cell)) + "-" +
                                             std::to_string(model::PeriodOfPlacement(s.cell) + 1));
    }
  }
  const WindowHandle list = RowList(dialog);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(list, MeetingRowHeight());
  FillMeetingRowList(dialog);
  platform::SetListCurrent(list, 0);
  SetUpColumns(dialog);
  platform::SetControlKeyFilter(list, [dialog](Message& key) { return RowListKey(dialog, key); });
  platform::SetControlMouseFilter(list, [dialog](const Message& m) { return RowListMouse(dialog, m); });
  // The busy map lives in the shared state, not in the window, so marks from before this opening
  // are wiped before the first paint.
  std::fill(MeetingFinder().busy.begin(), MeetingFinder().busy.end(), 0);
  platform::FocusItem(dialog, kRowList);
  services::ShellState().helpContextId = kMeetingHelpTopic;
  ShowMeetingCursor(dialog);
}

// ---- Commands.

void ChooseCandidateAtCursor(WindowHandle dialog) {
  const int row = SelectedRow(dialog);
  if (row < 0 || Dialog().columnCursor == 0) return;
  // ChooseCandidate wants a position in the full list. If the second candidate is hidden, column 2
  // is the third one, index 2.
  const int index = VisibleCandidateIndex(MeetingFinder().rowGroup[row], Dialog().columnCursor);
  if (index < 0) return;
  ChooseCandidate(row, index);
  ShowMeetingCursor(dialog);
}

void HideCursorCandidate(WindowHandle dialog) {
  if (!MeetingCellSet() || SelectedRow(dialog) < 0 || Dialog().cursorCandidate == 0) return;
  HideCandidate(Dialog().cursorCandidate);
  RepaintRows(dialog);
  // The column stays as it was, so the next visible candidate moves under the cursor and has to be
  // looked up anew.
  ShowMeetingCursor(dialog);
}

void PutOrTakeAtCursor(WindowHandle dialog) {
  const int row = SelectedRow(dialog);
  if (!MeetingCellSet() || row < 0 || Dialog().cursorCandidate == 0) return;
  // cursorCandidate is a number, while the placing works by position in the group's list; a
  // negative position means that the number is not in it.
  const int index = CandidateIndex(MeetingFinder().rowGroup[row], Dialog().cursorCandidate);
  if (index >= 0) PutOrTakeCandidateAtCell(row, index, ReadMeetingIgnoreOptions(dialog));
  RepaintRows(dialog);
  ShowMeetingCursor(dialog);
}

void ApplyIgnoreOptions(WindowHandle dialog) {
  if (!MeetingCellSet()) return;
  MeetingFinderState& s = MeetingFinder();
  // Marks, choices and busy elements rest on the old rules, so they go together before the
  // candidates are marked again; changing an option therefore drops the choices made in the rows.
  std::fill(s.candidateMarks.begin(), s.candidateMarks.end(), 0);
  std::fill(s.rowChoice.begin(), s.rowChoice.end(), -1);
  std::fill(s.busy.begin(), s.busy.end(), 0);
  MarkCompatibleCandidates(s.cell, ReadMeetingIgnoreOptions(dialog));
  ShowMeetingCursor(dialog);
  RepaintRows(dialog);
}

// A refill of the rows leaves no row selected: the cursor goes to the row
// given, and the panes describe the group now standing there at once.
void KeepCursorRow(WindowHandle dialog, int row) {
  platform::SetListCurrent(RowList(dialog), std::max(row, 0));
  ShowMeetingCursor(dialog);
}

void OrderRows(WindowHandle dialog) {
  FinderDialog& d = Dialog();
  d.rowsSorted = !d.rowsSorted;
  // The selected row is read before the refill, which loses it, and ReorderRows answers with the
  // row to select afterwards.
  const int selected = ReorderRows(d.rowsSorted, SelectedRow(dialog));
  FillMeetingRowList(dialog);
  KeepCursorRow(dialog, selected);
}

void SearchCover(WindowHandle dialog) {
  // Read before the command, which can refill the list; KeepCursorRow then selects the same
  // position, though another group may stand there.
  const int row = SelectedRow(dialog);
  // rowsSorted goes by reference: the search can leave the rows sorted, and the next press of the
  // order button must toggle from that state.
  RunMeetingCoverCommand(dialog, Dialog().rowsSorted);
  KeepCursorRow(dialog, row);
}

void LeaveOutTeachers(WindowHandle dialog) {
  const int row = SelectedRow(dialog);
  RunTeachersToLeaveOutCommand(dialog);
  KeepCursorRow(dialog, row);
}

void CopyOrderToData() {
  if (services::AskYesNoById(kStrCopyOrder, services::kStyleQuestion | services::kStyleSecondDefault) ==
      platform::kAnswerYes) {
    CopyRowOrderToGroupOrder();
  }
}

void CloseFinder(WindowHandle dialog, int result) {
  // The position is read while the window still exists, and for the large layout alone, as the
  // other one is centred at each opening.
  if (IsLargeLayout(dialog)) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, result);
}

void SwitchLayout(WindowHandle dialog) {
  services::ShellState().preferences[kPreferenceByte] ^= kLargeLayoutBit;
  // Must be set before closing: the loop in OpenMeetingFinderDialog tests it and opens the other
  // template, so the result 1 given here does not reach the caller.
  MeetingFinder().reopen = true;
  CloseFinder(dialog, 1);
}

bool OnFinderCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    // Enter chooses the candidate under the cursor when the row list has the focus and otherwise
    // does nothing; it does not close the dialog.
    case 1:
      if (platform::FocusedWindow() == RowList(dialog)) {
        ShowMeetingCursor(dialog);
        ChooseCandidateAtCursor(dialog);
      }
      return true;
    case kRowList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowMeetingCursor(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) {
        ShowMeetingCursor(dialog);
        ChooseCandidateAtCursor(dialog);
      }
      return true;
    case ui::kRecordGridControl: ui::DialogGridClick(dialog); return true;
    case kBySubject: RepaintRows(dialog); return true;
    case kPutOrTake: PutOrTakeAtCursor(dialog); return true;
    case kHideCandidate: HideCursorCandidate(dialog); return true;
    case kIgnoreQuestion:
    case kIgnoreBang:
    case kIgnoreNo:
    case kIgnoreFixed:
    case kIgnoreSubjects:
    case kIgnoreRooms: ApplyIgnoreOptions(dialog); return true;
    case kSearch: SearchCover(dialog); return true;
    case kTeachersToLeaveOut: LeaveOutTeachers(dialog); return true;
    case kPrint:
      PrintMeetingGroups(dialog);
      services::ShellState().activeDialog = dialog;
      return true;
    case kOrder: OrderRows(dialog); return true;
    case kOrderToData: CopyOrderToData(); return true;
    case kAccept: CloseFinder(dialog, 1); return true;
    // Escape or the cancel button ends with -1, the negative result on which the caller may offer
    // to give up the changes to units.
    case 2: CloseFinder(dialog, -1); return true;
    case kHelpButton: services::ShowContextHelp(dialog); return true;
    case kLayout:
    case kLayoutKey: SwitchLayout(dialog); return true;
    case kRowHeightUp:
    case kRowHeightDown:
      ui::HandleListLayoutCommandFor(dialog, m.commandId, kRowLayoutId, false, model::kGroups, kRowList, 0);
      // The caret is put back on the selected row after the height change, so that both stay on
      // the same line.
      platform::SetListCaret(RowList(dialog), SelectedRow(dialog));
      return true;
    default: return false;
  }
}

std::intptr_t ProfEtcpDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    // As with WM_INITDIALOG, 0 says that the focus was already set, here on the row list.
    case platform::Msg::Create: OnCreateFinder(dialog, static_cast<int>(m.createParam)); return 0;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = MeetingRowHeight();
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == ui::kRecordGridControl) {
        ui::PaintDialogGrid(dialog, *m.drawItem, CursorRecord());
      } else if (m.drawItem->controlId == kRowList) {
        DrawRow(dialog, *m.drawItem);
      }
      return 1;
    case platform::Msg::HScroll:
      if (m.control == platform::DialogItem(dialog, kColumnBar)) OnColumnScroll(dialog, m);
      return 1;
    case platform::Msg::VScroll: ui::ScrollDialogGrid(dialog, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnFinderCommand(dialog, m) ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

// Gives the character for a candidate and, through level, the worst level found; level is filled
// whichever character is returned, and EnableCursorButtons relies on that. For units, standing at
// the cell comes first, then the code letter of a fixed unit, then the level. Without a meeting
// cell the level is 0.
char MeetingCandidateMark(int candidate, bool withIncompatible, int* level) {
  const MeetingFinderState& s = MeetingFinder();
  *level = 0;
  if (MeetingCellSet()) {
    if (withIncompatible) *level = IncompatibleFixedOnDay(candidate, model::DayOfPlacement(s.cell));
    for (int t : PartsOf(candidate).teachers) {
      // The highest mark wins: teachers with marks 1 and 3 give level 3.
      if (t != 0) *level = std::max(*level, TeacherMark(t));
    }
  }
  if (Units()) {
    const int placement = CandidatePlacement(candidate);
    if (MeetingCellSet() && placement == s.cell) return kAtCellMark;
    if (CandidateFixCode(candidate) != 0) return model::GetUnitCodeLetter(candidate);
  }
  // Levels from 4 up become 'I' before the table is read, so the index into it stays below 4.
  return *level >= kIncompatibleLevel ? kIncompatibleMark : model::kMarkCharacters[*level];
}

void MeetingElementColours(platform::Canvas& canvas, int kind, int element) {
  // A negative answer means that no colours of its own were set for the element, and the plain
  // system colours are used so that the last piece's colours do not carry over.
  if (ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), kMeetingViewType) < 0) {
    services::SetSystemColours(canvas, 0);
  }
}

// Column widths are divided by this value, so a character width not yet measured must not give 0.
int MeetingCharWidth() { return std::max(1, ui::ElementLists().charWidth); }

int MeetingRowHeight() {
  // The upper bound is raised to at least 1; std::clamp also needs it to be no lower than the
  // minimum.
  return std::clamp(ui::ListRowHeight(kRowLayoutId), ui::MinListRowHeight(), std::max(1, ui::MaxListRowHeight()));
}

namespace {

std::string CodeLevelText(int kind, int element) {
  char text[16] = {};
  model::FormatCodeLevel(kind, element, text);
  // The end is looked for within the 16 bytes, so text that fills the buffer without a terminator
  // is not read past its end.
  return std::string(text, std::find(text, text + sizeof text, '\0'));
}

}  // namespace

std::string CodeOfElement(int kind, int element) {
  // Cut while the text still has one byte per character; cutting the UTF-8 form could split an
  // accented letter.
  return platform::Utf8From1252(CodeLevelText(kind, element).substr(0, kCodeChars));
}

std::string LevelOfElement(int kind, int element) {
  const std::string text = CodeLevelText(kind, element);
  // The level is the five characters after the code: "MAT  1A" gives "1A". The length test is
  // needed because substr throws when the start lies beyond the end.
  return platform::Utf8From1252(text.size() > kCodeChars ? text.substr(kCodeChars, kCodeChars) : std::string());
}

// Puts the rows on screen in the order of rowOrder. The list comes out with no row selected, so
// callers select one and show the cursor afterwards.
void FillMeetingRowList(WindowHandle dialog) {
  MeetingFinderState& s = MeetingFinder();
  const WindowHandle list = RowList(dialog);
  platform::ListReset(list);
  for (int g : s.rowOrder) {
    const std::string code = CodeOfElement(model::kGroups, g);
    platform::ListAddItem(list, code.substr(0, 1) + std::to_string(g), g);
  }
  // Painting and commands find a row's group through rowGroup, so it must be brought level with
  // the list just filled.
  s.rowGroup = s.rowOrder;
  RepaintRows(dialog);
}

int ReadMeetingIgnoreOptions(WindowHandle dialog) {
  const int boxes[] = {kIgnoreQuestion, kIgnoreBang, kIgnoreNo, kIgnoreFixed, kIgnoreSubjects, kIgnoreRooms};
  int options = 0;
  for (int bit = 0; bit < 6; ++bit) {
    // A box's place in the array is its bit: the first and fourth checked give 1 + 8 = 9.
    // Reordering the array would change what the options mean to the functions that receive them.
    if (platform::ItemCheck(dialog, boxes[bit]) == platform::CheckState::Checked) options |= 1 << bit;
  }
  return options;
}

int OpenMeetingFinderDialog(WindowHandle owner) {
  MeetingFinderState& s = MeetingFinder();
  int result = 0;
  do {
    // Cleared at each turn, or one switch of layout would reopen the dialog without end. The
    // preference is read again below because SwitchLayout has just flipped it.
    s.reopen = false;
    const bool large = (services::ShellState().preferences[kPreferenceByte] & kLargeLayoutBit) != 0;
    result = platform::RunModalDialog(large ? "ProfEtcp1" : "ProfEtcp", owner, ProfEtcpDlgProc, s.item);
  } while (s.reopen);
  return result;
}

}  // namespace tutorships
