#include "views/move_preview_pane.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "views/editor_layout.h"
#include "views/editor_options.h"
#include "views/editor_state.h"
#include "views/move_internal.h"
#include "views/unit_move.h"

namespace views {
namespace {

constexpr const char* kPaneClass = "ProgUnisVerEdi";
constexpr int kNotEvaluated = -2;
constexpr int kStrChainDoesNotFit = 202;
constexpr int kStrNoClassCell = 203;

struct PaneState {
  int lastCell = kNotEvaluated;
  std::vector<std::string> rows;
};

PaneState& Pane() {
  static PaneState state;
  return state;
}

std::string Abbreviation(int kind, int element) {
  if (kind < 0 || kind > 3 || element < 0 || element >= model::ElementCountOfKind(kind)) return "     ";
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text(5, ' ');
  for (std::size_t i = 0; i < 5 && a[i] != 0; ++i) text[i] = static_cast<char>(a[i]);
  return text;
}

// A unit that would leave: its element (or "I"), fix letter, place and classes.
std::string UnitRow(const generator::PreviewEntry& entry) {
  const int unit = entry.value;
  std::string row = entry.code == generator::kPreviewIncompatible ? "I    " : Abbreviation(entry.code, entry.element);
  row += ' ';
  row += model::GetUnitCodeLetter(unit);
  const int cell = model::UnitCellInWorkingTimetable(unit);
  const int periods = model::PeriodsPerDay();
  row += cell == model::kNoCell ? " 0 0 " : " " + std::to_string(cell / periods + 1) + " " + std::to_string(cell % periods + 1) + " ";
  model::ForEachUnitEntry(unit, [&](model::ConstWords entryWords, const model::UnpackedUnitEntry& u) {
    row += Abbreviation(model::kSubjects, u.subject) + ' ' + Abbreviation(model::kTeachers, u.teacher) + ' ';
    if (u.room != 0 && !EditorOption(kPrefHideRooms)) row += Abbreviation(model::kRooms, u.room) + ' ';
    model::ForEachGroupOfEntry(entryWords, [&](model::ConstWords, int g) { row += Abbreviation(model::kGroups, g) + ' '; });
  });
  return row;
}

// A broken condition: its code, then its elements or "- " and its name.
std::string ConditionRow(const generator::PreviewEntry& entry) {
  const int bit = entry.code - generator::kPreviewConditionBase;
  std::string row = generator::ConditionCode(bit) + ' ';
  const model::BaseTables& b = model::Working().base;
  const int count = b.conditionElementCounts.empty() ? 0 : std::min<int>(b.conditionElementCounts[static_cast<std::size_t>(bit)], model::kConditionElementSlots);
  const bool noElements = bit == 31 || bit == 56 || bit >= 93 || bit == 81 || count == 0;
  if (noElements) return row + "- " + generator::ConditionShortName(bit);
  for (int i = 0; i < count; ++i) {
    const int code = b.conditionElementCodes[static_cast<std::size_t>(bit * model::kConditionElementSlots + i)];
    row += Abbreviation(code >> 12, code & 0xFFF) + ' ';
  }
  return row;
}

void Evaluate(int cell) {
  EditorState& e = Editor();
  PaneState& p = Pane();
  p.lastCell = cell;
  p.rows.clear();
  e.unitsThatWillJump = 0;
  const int periods = model::PeriodsPerDay();
  if (cell < 0 || cell >= model::Working().cellsPerWeek) return;
  int unit = e.movedUnit;
  const int start = MovedChainStartPeriod(unit, cell % periods, cell / periods);
  if (start < 0) {
    p.rows.push_back(platform::Cp1252FromUtf8(services::LoadResString(kStrChainDoesNotFit)));
    return;
  }
  if (model::IsNoClassCell(cell / periods, start)) {
    p.rows.push_back(platform::Cp1252FromUtf8(services::LoadResString(kStrNoClassCell)));
    return;
  }
  generator::Preview().settings.options = (EditorOption(kPrefMoveView, 0x01) ? generator::kPreviewListConditions : 0) |
                                          (EditorOption(kPrefMoveView, 0x02) ? generator::kPreviewCountTeachers : 0);
  model::CurrentRunOptions().editorFlag = true;
  generator::PreviewUnitMove(unit, cell / periods * periods + start);
  const generator::MovePreview& preview = generator::Preview();
  e.unitsThatWillJump = preview.displaced;
  for (int i = 0; i < preview.count; ++i) {
    const generator::PreviewEntry& entry = preview.entries[static_cast<std::size_t>(i)];
    if (entry.code >= generator::kPreviewFirstMessage) {
      p.rows.push_back(platform::Cp1252FromUtf8(services::LoadResString(entry.code)));
    } else if (entry.code >= generator::kPreviewConditionBase) {
      p.rows.push_back(ConditionRow(entry));
    } else {
      p.rows.push_back(UnitRow(entry));
    }
  }
}

void Paint(platform::WindowHandle window) {
  const EditorState& e = Editor();
  if (MoveUnderWay(e.moveMode) && e.currentCell != Pane().lastCell) Evaluate(e.currentCell);
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  dc.FillRect(platform::ClientRect(window), platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
  const int line = FontLineHeight() + 1;
  int y = 0;
  for (const std::string& row : Pane().rows) {
    dc.TextOut(2 * FontCharWidth(), y, platform::Utf8From1252(row));
    y += line;
  }
  dc.SelectFont(previous);
  platform::EndPaint(window, info);
}

std::intptr_t ProgUnisVerEdiWndProc(const platform::Message& m) {
  if (m.id == platform::Msg::Paint) {
    Paint(m.window);
    return 0;
  }
  return platform::DefaultProcedure(m);
}

}  // namespace

bool RegisterMovePreviewPaneClass() {
  if (platform::WindowClassRegistered(kPaneClass)) return true;
  platform::WindowClass c;
  c.name = kPaneClass;
  c.procedure = ProgUnisVerEdiWndProc;
  return platform::RegisterWindowClass(c);
}

void ShowUnitsPaneForMove() {
  EditorState& e = Editor();
  const platform::WindowHandle pane = EditorChild(kMovePreviewPane);
  if (!MoveUnderWay(e.moveMode) || pane == platform::kNoWindow) return;
  if (platform::WindowVisible(pane)) {
    platform::InvalidateWindow(pane);
    return;
  }
  if (HorizontalFormOpen()) platform::MoveWindowTo(pane, CoveredHorizontalArea());
  ShowElementLists(false);
  Pane().lastCell = kNotEvaluated;
  const int own = model::UnitCellInWorkingTimetable(e.movedUnit);
  if (platform::MouseCaptor() == e.frame && (!model::IsValidUnit(e.movedUnit) || own == model::kNoCell)) e.currentCell = -1;
  platform::ShowWindowAs(pane, platform::ShowMode::ShowNoActivate);
  platform::InvalidateWindow(pane);
}

void HideUnitsPaneAfterMove() {
  const platform::WindowHandle pane = EditorChild(kMovePreviewPane);
  if (pane != platform::kNoWindow) platform::ShowWindowAs(pane, platform::ShowMode::Hide);
  Pane() = PaneState{};
}

std::vector<std::string> MovePreviewPaneRows() {
  std::vector<std::string> rows;
  for (const std::string& row : Pane().rows) rows.push_back(platform::Utf8From1252(row));
  return rows;
}

}  // namespace views
