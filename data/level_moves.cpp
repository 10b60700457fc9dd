// MueveNiveles and MueveTipos: the rows in the order being built, marked
// with the list's selection, a row dragged to its new place, the marked ones
// moved by "Mover selección" and a double click on the destination, and, for
// levels, sorted by abbreviation or with the blank or unused ones sent to the
// end. The last row (the fictitious level, the last type) stays.
#include "data/level_moves.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/level_drag_row.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_list.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kMovesList = 200;
constexpr int kPrompt = 99;
constexpr int kRowNumber = 100;
constexpr int kKindLabel = 101;
constexpr int kSortByAbbreviation = 107;
constexpr int kMoveSelection = 108;
constexpr int kUnmarkAll = 109;
constexpr int kMovesAccept = 110;
constexpr int kBlanksLast = 150;
constexpr int kUnusedLast = 151;
constexpr int kLevelRowsPerColumn = 21;
constexpr int kLevelColumns = 3;
constexpr int kTypeRowsPerColumn = 8;
constexpr int kTypeColumns = 2;
constexpr int kLevelNumberCells = 9;
constexpr int kGreyRowStyle = 2;

struct MoveDialog {
  const LevelMoveRows* rows = nullptr;
  LevelOrder order{};
  std::vector<bool> marks;        // by row number
  bool moveMode = false;          // "Mover selección" waits for its destination
  WindowHandle list = platform::kNoWindow;
  WindowHandle dialog = platform::kNoWindow;
  // A drag: the point where the button went down on a row (while `pressed`),
  // the dragged position (-1 none), the floating row and where it was grasped.
  bool pressed = false;
  platform::Point start{};
  int dragged = -1;
  platform::Point grasp{};
  WindowHandle dragRow = platform::kNoWindow;
};
MoveDialog& D() {
  static MoveDialog dialog;
  return dialog;
}

int Rows() { return D().rows->levels ? files::kLevelSlots : files::kTypeSlots; }
int Movable() { return Rows() - 1; }
bool Levels() { return D().rows->levels; }
const std::string& Abbreviation(int row) { return D().rows->records[static_cast<std::size_t>(row)].first; }
const std::string& Name(int row) {
  const auto& record = D().rows->records[static_cast<std::size_t>(row)];
  return Levels() ? record.second : record.first;
}
bool Marked(int row) { return D().marks[static_cast<std::size_t>(row)]; }
int MarkedCount() {
  return static_cast<int>(std::count(D().marks.begin(), D().marks.begin() + Movable(), true));
}

// ---- The order.

void ClearRowMarks() { std::fill(D().marks.begin(), D().marks.end(), false); }

// The list's selection, position by position, as the marks of the rows.
void MarksFromSelection() {
  if (D().moveMode) return;
  for (int p = 0; p < Movable(); ++p) D().marks[static_cast<std::size_t>(D().order[p])] = platform::ListSelected(D().list, p);
}

void SelectionFromMarks(WindowHandle dialog) {
  platform::SetListSelected(D().list, -1, false);
  for (int p = 0; p < Movable(); ++p) {
    if (Marked(D().order[p])) platform::SetListSelected(D().list, p, true);
  }
  platform::EnableItem(dialog, kMoveSelection, MarkedCount() > 0);
  platform::EnableItem(dialog, kUnmarkAll, MarkedCount() > 0);
  platform::RedrawList(D().list);
}

// The positions that take part in a sort: the marked ones when two or more
// are marked, else every movable one.
std::vector<int> SortedPositions() {
  std::vector<int> positions;
  const bool onlyMarked = MarkedCount() >= 2;
  for (int p = 0; p < Movable(); ++p) {
    if (!onlyMarked || Marked(D().order[p])) positions.push_back(p);
  }
  return positions;
}

int CompareAbbreviations(const std::string& a, const std::string& b) {
  const std::string left = (a + "     ").substr(0, 5);
  const std::string right = (b + "     ").substr(0, 5);
  return model::CompareTextNoCase(left.c_str(), right.c_str(), 5);
}

void SortByAbbreviation() {
  const std::vector<int> positions = SortedPositions();
  LevelOrder& order = D().order;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < positions.size(); ++j) {
      const std::string& candidate = Abbreviation(order[positions[j]]);
      if (candidate.empty()) continue;
      if (best == i || CompareAbbreviations(candidate, Abbreviation(order[positions[best]])) < 0) best = j;
    }
    if (best == i || Abbreviation(order[positions[i]]).empty()) continue;
    if (CompareAbbreviations(Abbreviation(order[positions[best]]), Abbreviation(order[positions[i]])) < 0) {
      std::swap(order[positions[i]], order[positions[best]]);
    }
  }
}

// Each position whose row is to go to the end takes the next later row that
// is not, so those rows gather at the end in their order.
template <typename Last>
void SendToEnd(Last last) {
  const std::vector<int> positions = SortedPositions();
  LevelOrder& order = D().order;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (!last(order[positions[i]])) continue;
    for (std::size_t j = i + 1; j < positions.size(); ++j) {
      if (last(order[positions[j]])) continue;
      std::swap(order[positions[i]], order[positions[j]]);
      break;
    }
  }
}

// ---- Drawing.

// What a row shows after its position: a level's abbreviation in five
// cells, ":" and its name; a type's name. The floating row of a drag shows it
// alone.
std::string LabelText(int row) {
  if (!Levels()) return Name(row);
  return (Abbreviation(row) + "     ").substr(0, 5) + ":" + Name(row);
}

std::string LevelRowText(int position) {
  const int row = D().order[position];
  if (!Levels()) {
    return std::string(1, static_cast<char>(D().rows->typeLetters[position])) + ": " + LabelText(row);
  }
  std::string number = std::to_string(position + 1);
  number.insert(0, 2 - std::min<std::size_t>(number.size(), 2), ' ');
  return number + ")" + LabelText(row);
}

// A level row in character cells of the list font, whatever the widths of
// its letters: the number right-aligned in cells 0-1, ")" in 2, the
// abbreviation from 3, ":" in 8 and the name from 9 on.
void DrawLevelCells(platform::Canvas& canvas, const platform::Rect& rect, int position, int row) {
  const int cell = ui::ElementLists().charWidth;
  platform::Rect number{rect.left, rect.top, rect.left + 2 * cell, rect.bottom};
  canvas.DrawText(number, std::to_string(position + 1), platform::kTextRight | platform::kTextSingleLine);
  canvas.TextOut(rect.left + 2 * cell, rect.top, ")");
  canvas.TextOut(rect.left + 3 * cell, rect.top, platform::Utf8From1252(Abbreviation(row)));
  canvas.TextOut(rect.left + (kLevelNumberCells - 1) * cell, rect.top, ":");
  canvas.TextOut(rect.left + kLevelNumberCells * cell, rect.top, platform::Utf8From1252(Name(row)));
}

void DrawLevelRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= Rows()) return;
  platform::Canvas& canvas = *item.canvas;
  const int row = D().order[item.item];
  const bool fixed = item.item == Movable() || (D().moveMode && Marked(row));
  const bool selected = (item.state & platform::itemstate::kSelected) != 0 && !(D().moveMode && !Marked(row));
  services::SetSystemColours(canvas, fixed ? kGreyRowStyle : (selected ? 1 : 0));
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  if (!Levels()) {
    canvas.TextOut(item.rect.left, item.rect.top, platform::Utf8From1252(LevelRowText(item.item)));
  } else {
    DrawLevelCells(canvas, item.rect, item.item, row);
  }
  services::SetSystemColours(canvas, 0);
}

void RefillList() {
  platform::ListReset(D().list);
  for (int p = 0; p < Rows(); ++p) platform::ListAddItem(D().list, platform::Utf8From1252(LevelRowText(p)));
}

void ShowRowNumber(WindowHandle dialog, int position) {
  platform::SetItemText(dialog, kRowNumber, position >= 0 ? std::to_string(position + 1) : std::string());
}

void SetPrompt(WindowHandle dialog, bool choosing) {
  platform::SetItemText(dialog, kPrompt, choosing ? services::LoadResString(kStrChooseTarget) : std::string());
}

void AfterReorder(WindowHandle dialog) {
  RefillList();
  SelectionFromMarks(dialog);
}

// ---- Dragging a row.

void PlaceDragRow(platform::Point mouse) {
  const platform::Rect r = platform::ListItemRect(D().list, D().dragged);
  const platform::Point topLeft{mouse.x - D().grasp.x, mouse.y - D().grasp.y};
  ShowDragRow(D().dragRow, {topLeft.x, topLeft.y, topLeft.x + r.Width(), topLeft.y + r.Height()},
              LabelText(D().order[D().dragged]));
}

// Once the mouse has gone half a character from where the button went down,
// the row under that point (not the fixed one) is dragged: marked, floating
// under the mouse, and the mouse captured by the list.
void StartDragFarEnough(platform::Point mouse) {
  const int halfWidth = ui::ElementLists().charWidth / 2;
  const int halfHeight = ui::ElementLists().textHeight / 2;
  if (std::abs(mouse.x - D().start.x) <= halfWidth && std::abs(mouse.y - D().start.y) <= halfHeight) return;
  const int position = platform::ListItemFromPoint(D().list, D().start);
  D().pressed = false;
  if (position < 0 || position >= Movable()) return;
  if (!platform::ListSelected(D().list, position)) {
    platform::SetListSelected(D().list, position, true);
    MarksFromSelection();
    SelectionFromMarks(D().dialog);
  }
  SetPrompt(D().dialog, true);
  D().dragged = position;
  const platform::Rect r = platform::ListItemRect(D().list, position);
  D().grasp = {D().start.x - r.left, D().start.y - r.top};
  PlaceDragRow(mouse);
  platform::CaptureMouse(D().list);
}

// The dragged row dropped on position t: when t is unmarked and more levels
// are marked, the question whether the marked ones all go around t; else
// only the dragged row moves there.
void DropDraggedRow(int target) {
  const int from = D().dragged;
  if (target < 0 || target == from) return;
  bool asked = false;
  if (!Marked(D().order[target]) && MarkedCount() > 1) {
    asked = true;
    if (services::AskYesNoById(kStrMoveSelection, services::kStyleQuestion) == platform::kAnswerYes) {
      MoveMarkedAround(D().order, Movable(), D().marks, target);
      ClearRowMarks();
      return;
    }
  }
  const int moved = D().order[from];
  MoveLevelPosition(D().order, Movable(), from, target);
  if (asked) return;
  D().marks[static_cast<std::size_t>(moved)] = false;
  platform::SetListCaret(D().list, target);
}

void EndDrag(platform::Point mouse) {
  platform::ReleaseMouse();
  SetPrompt(D().dialog, false);
  HideDragRow(D().dragRow);
  DropDraggedRow(platform::ListItemFromPoint(D().list, mouse));
  D().dragged = -1;
  const int caret = platform::ListCaret(D().list);
  AfterReorder(D().dialog);
  platform::SetListCaret(D().list, caret);
  ShowRowNumber(D().dialog, caret);
}

// The list's mouse before the list sees it: the moves and the release of a
// drag are the dialog's; the rest goes on to the list.
bool LevelListDragProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::LeftButtonDown:
      D().pressed = true;
      D().start = m.point;
      return false;
    case platform::Msg::MouseMove:
      if ((m.modifiers & platform::mod::kLeftButton) == 0) {
        D().pressed = false;
        return false;
      }
      if (D().dragged >= 0) {
        PlaceDragRow(m.point);
        return true;
      }
      if (D().pressed) StartDragFarEnough(m.point);
      return D().dragged >= 0;
    case platform::Msg::LeftButtonUp:
      D().pressed = false;
      if (D().dragged < 0) return false;
      EndDrag(m.point);
      return true;
    default: return false;
  }
}

// ---- The dialog.

void OnCreateMoves(WindowHandle dialog) {
  services::CentreDialog(dialog);
  D().dialog = dialog;
  D().list = platform::DialogItem(dialog, kMovesList);
  const platform::Rect client = platform::ClientRect(D().list);
  const int columns = Levels() ? kLevelColumns : kTypeColumns;
  const int rows = Levels() ? kLevelRowsPerColumn : kTypeRowsPerColumn;
  platform::SetListColumnWidth(D().list, client.Width() / columns);
  platform::SetListItemHeight(D().list, std::max(client.Height() / rows, 1));
  RefillList();
  platform::SetItemText(dialog, kKindLabel, platform::ItemText(dialog, kKindLabel) +
                                               services::LoadResString(kStrKindNames + D().rows->kind));
  ClearRowMarks();
  SelectionFromMarks(dialog);
  D().dragRow = CreateDragRow(D().list);
  platform::SetControlMouseFilter(D().list, LevelListDragProc);
}

void OnDestinationChosen(WindowHandle dialog, int target) {
  D().moveMode = false;
  SetPrompt(dialog, false);
  if (target < 0) return;
  if (Marked(D().order[target])) {
    platform::SetListSelected(D().list, -1, false);
    platform::SetListSelected(D().list, target, true);
    MarksFromSelection();
    SelectionFromMarks(dialog);
    return;
  }
  MoveMarkedAround(D().order, Movable(), D().marks, target);
  ClearRowMarks();
  AfterReorder(dialog);
}

void OnListNotice(WindowHandle dialog, int notice) {
  const int caret = platform::ListCaret(D().list);
  ShowRowNumber(dialog, caret);
  if (notice == platform::notify::kListDoubleClick && D().moveMode) {
    OnDestinationChosen(dialog, caret);
    return;
  }
  if (notice != platform::notify::kListSelChange) return;
  if (caret == Movable()) platform::SetListSelected(D().list, caret, false);  // the fixed row is never marked
  MarksFromSelection();
  platform::EnableItem(dialog, kMoveSelection, MarkedCount() > 0);
  platform::EnableItem(dialog, kUnmarkAll, MarkedCount() > 0);
  platform::RedrawList(D().list);
}

void Reorder(WindowHandle dialog, int command) {
  MarksFromSelection();
  switch (command) {
    case kSortByAbbreviation: SortByAbbreviation(); break;
    case kBlanksLast: SendToEnd([](int row) { return Abbreviation(row).empty(); }); break;
    default: SendToEnd([](int row) { return !D().rows->used[static_cast<std::size_t>(row)]; }); break;
  }
  AfterReorder(dialog);
}

std::intptr_t MueveNivelesDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreateMoves(m.window); return 1;
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: DrawLevelRow(*m.drawItem); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kMovesList: OnListNotice(m.window, m.notifyCode); return 1;
        case kSortByAbbreviation:
        case kBlanksLast:
        case kUnusedLast: Reorder(m.window, m.commandId); return 1;
        case kMoveSelection:
          MarksFromSelection();
          D().moveMode = true;
          SetPrompt(m.window, true);
          platform::RedrawList(D().list);
          return 1;
        case kUnmarkAll:
          ClearRowMarks();
          SelectionFromMarks(m.window);
          return 1;
        case 1:
        case kMovesAccept: platform::EndDialog(m.window, 1); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

void MoveMarkedAround(LevelOrder& order, int movable, const std::vector<bool>& marked, int target) {
  if (target < 0 || target >= movable) return;
  std::vector<int> before;
  std::vector<int> markedBefore;
  std::vector<int> markedAfter;
  std::vector<int> after;
  for (int p = 0; p < movable; ++p) {
    const int entry = order[static_cast<std::size_t>(p)];
    const bool isMarked = p != target && marked[static_cast<std::size_t>(entry)];
    if (p < target) (isMarked ? markedBefore : before).push_back(entry);
    if (p > target) (isMarked ? markedAfter : after).push_back(entry);
  }
  std::vector<int> result = before;
  result.insert(result.end(), markedBefore.begin(), markedBefore.end());
  result.push_back(order[static_cast<std::size_t>(target)]);
  result.insert(result.end(), markedAfter.begin(), markedAfter.end());
  result.insert(result.end(), after.begin(), after.end());
  std::copy(result.begin(), result.end(), order.begin());
}

void MoveLevelPosition(LevelOrder& order, int movable, int from, int to) {
  if (from < 0 || from >= movable || to < 0 || to >= movable) return;
  const auto first = order.begin();
  if (from < to) {
    std::rotate(first + from, first + from + 1, first + to + 1);
  } else {
    std::rotate(first + to, first + from, first + from + 1);
  }
}

int MoveLevelsOrTypes(WindowHandle owner, const LevelMoveRows& rows, LevelOrder& order) {
  MoveDialog& d = D();
  d = {};
  d.rows = &rows;
  d.order = order;
  d.marks.assign(files::kLevelSlots + 1, false);
  const int answer = services::RunDialogInModalLevel(rows.levels ? "MueveNiveles" : "MueveTipos", owner, MueveNivelesDlgProc);
  if (answer == 1) order = d.order;
  d = {};
  return answer == 1 ? 1 : -1;
}

}  // namespace data
