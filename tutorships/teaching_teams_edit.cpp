// The teacher and room changes of the subjects view: the teacher of the
// cursor's class chosen in a dialog (for blocks the one every blocks view
// shares, with each teacher's classes), a teacher taken from one cell and
// dropped on another (by F9 twice or by dragging it), and the room of a
// block's class among the rooms that fit the block. Every change writes the block or unit entries in place;
// the tables keep their entries and the grid repaints from the data.
#include <algorithm>
#include <string>

#include "blocks/blocks.h"
#include "model/lists/block_column_fields.h"
#include "blocks/generated_units.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/services.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tutorships/teaching_teams_window.h"
#include "ui/element_list.h"
#include "ui/teacher_questions.h"
#include "units/units.h"

namespace tutorships {
namespace {

constexpr int kStrTeacherInBlock = 184;     // "El profesor está ya en el bloque"
constexpr int kStrTeacherInUnit = 4788;     // "El profesor está ya en la unidad"
constexpr int kStrUnplaceUnits = 4780;      // "Se pondrán a 0-0 las unidades implicadas..."
constexpr int kTeamTeacherBits = 0x1FF;         // teacher word bits 0-8
constexpr int kSubjectFlagBits = 0xF000;    // subject word bits 12-15
constexpr int kBlockTeacherFlags = 0x3000;  // teacher word bits 12-13
constexpr int kUnitSubjectFlags = 0xC000;   // subject word bits 14-15: fixed and tutor teacher
constexpr int kTeacherWordIndex = 2;  // room, subject, teacher

// Steps after the new teacher of a block's class is known: the fixed or
// tutor question, the tutorship offer, and the words.
bool WriteBlockTeacher(int firstEntry, int oldTeacher, int newTeacher) {
  const TeamEntry& entry = TeamEntryAt(firstEntry);
  const model::Words w = TeamEntryWords(entry);
  const int subjectWord = model::WordAt(w, 1);
  blocks::BlockChangeScope change;
  if (!change.Allow(entry.number)) return false;
  if (oldTeacher != 0 && ui::AskClearFixedOrTutorTeacher(subjectWord) != 0) return false;
  units::OfferTeacherAsTutor(model::EntrySubject(w), model::FirstApplyingGroup(w), oldTeacher, newTeacher);
  int subject = subjectWord & ~kSubjectFlagBits;
  int teacher = (model::WordAt(w, 2) & ~kTeamTeacherBits) | newTeacher;
  if (newTeacher != 0) subject |= model::kEntryRoomFixed;
  else teacher &= ~kBlockTeacherFlags;
  model::SetWordAt(w, 1, subject);
  model::SetWordAt(w, 2, teacher);
  model::UpdateEntryFlagBits(kTeamsFromBlocks);
  model::MarkDataModified();
  change.Changed(entry.number);
  return true;
}

// Whether the block can take the teacher in the entry's place: nothing
// repeated in the block once it is there.
bool BlockAcceptsTeacher(int firstEntry, int teacher) {
  const TeamEntry& e = TeamEntryAt(firstEntry);
  const model::Words w = TeamEntryWords(e);
  const int kept = model::WordAt(w, 2);
  model::SetWordAt(w, 2, (kept & ~kTeamTeacherBits) | teacher);
  const int problem = model::TestBlockRecord(model::kTeachers, teacher, e.number);
  model::SetWordAt(w, 2, kept);
  return problem == 0;
}

// The entries of the class from its first one: all of its length.
template <typename Visit>
void ForEachClassEntry(int firstEntry, Visit visit) {
  const int length = TeamClassLength(firstEntry);
  for (int i = firstEntry; i < firstEntry + length; ++i) visit(TeamEntryAt(i));
}

// "Se pondrán a 0-0 las unidades implicadas...", once, at the first placed
// unit of the class, unless not to be asked again in this window: false
// after No; Cancel goes on and asks no more.
bool ConfirmUnplacing(int firstEntry) {
  if (services::pref::AnyBit(services::pref::kChangeQuestionOptions, services::pref::kDoNotAskAgainBit)) return true;
  bool placed = false;
  ForEachClassEntry(firstEntry, [&](const TeamEntry& e) { placed = placed || (model::GetUnitPlacementWord(e.number) & 0x7FF) != model::kNotPlaced; });
  if (!placed) return true;
  const int answer = services::AskYesNoCancelById(kStrUnplaceUnits, services::kStyleExclamation | services::kStyleSecondDefault);
  if (answer == platform::kAnswerNo) return false;
  if (answer == platform::kAnswerCancel) {
    services::pref::SetByte(services::pref::kChangeQuestionOptions,
                            services::pref::Byte(services::pref::kChangeQuestionOptions) | services::pref::kDoNotAskAgainBit);
  }
  return true;
}

// The new teacher into every entry of the units' class: the fixed and tutor
// flags of the subject cleared, the teacher's own flags (bits 9-15) kept;
// every unit's chain taken out of the timetable and the last unit marked
// changed.
bool WriteUnitsTeacher(int firstEntry, int oldTeacher, int newTeacher) {
  const model::Words first = TeamEntryWords(TeamEntryAt(firstEntry));
  if (oldTeacher != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(first, 1)) != 0) return false;
  units::OfferTeacherAsTutor(model::EntrySubject(first), model::FirstApplyingGroup(first), oldTeacher, newTeacher);
  int last = 0;
  ForEachClassEntry(firstEntry, [&](const TeamEntry& e) {
    const model::Words w = TeamEntryWords(e);
    model::SetWordAt(w, 1, model::WordAt(w, 1) & ~kUnitSubjectFlags);
    model::SetWordAt(w, 2, (model::WordAt(w, 2) & ~kTeamTeacherBits) | newTeacher);
    model::UnplaceUnitChain(e.number);
    last = e.number;
  });
  model::MarkUnitChanged(last);
  model::UpdateEntryFlagBits(kTeamsFromUnits);
  model::MarkDataModified();
  return true;
}

bool UnitHasTeacher(int unit, int teacher) {
  bool found = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) { found = found || e.teacher == teacher; });
  return found;
}

bool TeachersRepeatAllowed() { return (model::RepetitionOptions() & model::kRepeatTeachersAllowed) != 0; }

void RepaintPane() { platform::InvalidateWindow(TeamsPane()); }

void ShowDragBox(bool shown) {
  const platform::WindowHandle box = platform::ChildById(TeamsPane(), kTeamsDragBoxId);
  if (box != platform::kNoWindow) platform::ShowWindowAs(box, shown ? platform::ShowMode::Normal : platform::ShowMode::Hide);
  Teams().boxShown = shown;
}

void PlaceDragBox(platform::Point mouse) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const platform::WindowHandle box = platform::ChildById(TeamsPane(), kTeamsDragBoxId);
  if (box == platform::kNoWindow) return;
  const platform::Point o = Teams().boxOffset;
  const int x = mouse.x - o.x;
  const int y = mouse.y - o.y;
  platform::MoveWindowTo(box, {x, y, x + g.cellWidth - std::max(ui::ElementLists().charWidth, 1), y + g.cellHeight});
}

// While a teacher is dragged past an edge of the cells, the grid scrolls a
// line that way at each move.
void ScrollWhileDragging(platform::Point mouse) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const platform::Rect client = platform::ClientRect(TeamsPane());
  platform::Message m;
  m.window = TeamsPane();
  if (g.verticalRange > 0 && (mouse.y < g.cellHeight || mouse.y > client.bottom)) {
    m.id = platform::Msg::VScroll;
    m.scrollCode = mouse.y < g.cellHeight ? platform::ScrollCode::LineUp : platform::ScrollCode::LineDown;
    platform::SendMsg(TeamsPane(), m);
  }
  if (g.horizontalRange > 0 && (mouse.x < 0 || mouse.x > client.right)) {
    m.id = platform::Msg::HScroll;
    m.scrollCode = mouse.x < 0 ? platform::ScrollCode::LineUp : platform::ScrollCode::LineDown;
    platform::SendMsg(TeamsPane(), m);
  }
}

void StartDrag(platform::Point mouse) {
  TeachingTeamsState& s = Teams();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const std::uint32_t hit = TeamPaneCellAt(s.pressPoint);
  if (hit == services::kNoGridCell) return;
  const int column = static_cast<int>(hit & 0xFFFF);
  const int row = static_cast<int>(hit >> 16);
  const TeamCell cell = GetTeamCell(g.firstRow + row, g.firstColumn + column);
  if (cell.element < 0) return;
  s.pick = cell.element;
  s.boxOffset = {s.pressPoint.x - column * g.cellWidth, s.pressPoint.y - (row + 1) * g.cellHeight};
  const platform::WindowHandle box = platform::ChildById(TeamsPane(), kTeamsDragBoxId);
  if (box != platform::kNoWindow) {
    char text[16] = {};
    model::FormatCodeLevel(model::kTeachers, s.pick, text);
    platform::SetWindowTitle(box, platform::Utf8From1252(std::string(text, 5)));
  }
  PlaceDragBox(mouse);
  ShowDragBox(true);
  platform::CaptureMouse(TeamsPane());
}

}  // namespace

void ChangeCellTeacher(int firstEntry, int currentTeacher) {
  if (firstEntry < 0) return;
  const TeamEntry& e = TeamEntryAt(firstEntry);
  if (!TeamsFromUnits()) {
    const model::Words teacherWord = TeamEntryWords(e) + kTeacherWordIndex * model::kWordBytes;
    if (blocks::ChangeBlockEntryElement(TeamsFrame(), e.number, teacherWord, model::kColumnTeacher) >= 0) RepaintPane();
    return;
  }
  const int chosen = units::ChooseTeacherForEntry(TeamsFrame(), e.number, TeamEntryWords(e), true);
  if (chosen == units::kTeachersExchanged) {
    model::MarkUnitChanged(e.number);
    RepaintPane();
    return;
  }
  if (chosen < 0 || chosen == currentTeacher) return;
  if (ConfirmUnplacing(firstEntry)) WriteUnitsTeacher(firstEntry, currentTeacher, chosen);
  RepaintPane();
}

bool DropPickedTeacher(int visibleRow, int visibleColumn) {
  const TeachingTeamsState& s = Teams();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const TeamCell cell = GetTeamCell(g.firstRow + visibleRow, g.firstColumn + visibleColumn);
  if (cell.element < 0 || s.pick < 0 || s.pick == cell.element) return false;
  const TeamEntry& e = TeamEntryAt(cell.firstEntry);
  if (!TeamsFromUnits()) {
    if (!BlockAcceptsTeacher(cell.firstEntry, s.pick)) {
      services::ShowErrorById(kStrTeacherInBlock);
      return false;
    }
    return WriteBlockTeacher(cell.firstEntry, cell.element, s.pick);
  }
  if (s.pick != 0 && !TeachersRepeatAllowed() && UnitHasTeacher(e.number, s.pick)) {
    services::ShowErrorById(kStrTeacherInUnit);
    return false;
  }
  if (!ConfirmUnplacing(cell.firstEntry)) return false;
  return WriteUnitsTeacher(cell.firstEntry, cell.element, s.pick);
}

void TakeOrDropTeacher() {
  TeachingTeamsState& s = Teams();
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  if (s.pick < 0) {
    const TeamCell cell = TeamsCursorCell();
    if (cell.element < 0) return;
    s.pick = cell.element;
  } else {
    DropPickedTeacher(g.cursorRow, g.cursorColumn);
    s.pick = -1;
    if (s.boxShown) ShowDragBox(false);
    RepaintPane();
  }
  RepaintTeamCursor();
  platform::InvalidateWindow(TeamsChild(kTeamsPickField));
}

void CancelTeacherPick() {
  TeachingTeamsState& s = Teams();
  if (s.pick < 0 || s.boxShown) return;
  s.pick = -1;
  RepaintTeamCursor();
  platform::InvalidateWindow(TeamsChild(kTeamsPickField));
}

void ChangeCellRoom() {
  const TeamCell cell = TeamsCursorCell();
  if (cell.element < 0 || TeamsFromUnits() || Teams().pick >= 0) return;
  const TeamEntry& e = TeamEntryAt(cell.firstEntry);
  if (blocks::ChangeBlockEntryElement(TeamsFrame(), e.number, TeamEntryWords(e), model::kColumnRoom) >= 0) RepaintPane();
}

void OnTeamPaneMouseMove(const platform::Message& m) {
  TeachingTeamsState& s = Teams();
  if ((m.modifiers & platform::mod::kLeftButton) == 0) {
    s.dragArmed = false;
    return;
  }
  if (!s.dragArmed) {
    s.dragArmed = true;
    s.pressPoint = m.point;
    return;
  }
  if (s.boxShown) {
    PlaceDragBox(m.point);
    ScrollWhileDragging(m.point);
    return;
  }
  if (s.pick >= 0) return;
  const int dx = std::abs(m.point.x - s.pressPoint.x);
  const int dy = std::abs(m.point.y - s.pressPoint.y);
  const auto& fonts = services::ShellState().fonts;
  if (2 * dx > std::max(fonts.fixedCharWidth, 1) || 2 * dy > std::max(fonts.fixedLineHeight, 1)) StartDrag(m.point);
}

void OnTeamPaneButtonUp(const platform::Message& m) {
  TeachingTeamsState& s = Teams();
  s.dragArmed = false;
  if (!s.boxShown) return;
  platform::ReleaseMouse();
  ShowDragBox(false);
  const std::uint32_t hit = TeamPaneCellAt(m.point);
  if (hit != services::kNoGridCell) {
    const int column = static_cast<int>(hit & 0xFFFF);
    const int row = static_cast<int>(hit >> 16);
    DropPickedTeacher(row, column);
    s.pick = -1;
    MoveTeamCursor(column, row);
  }
  s.pick = -1;
  RepaintPane();
  RepaintTeamCursor();
}

}  // namespace tutorships
