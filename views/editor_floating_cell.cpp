// The floating cell of the editor (ProgCasVerEdi): the window that follows
// the pointer while a unit is dragged, one cell per unit of the moved chain.
// It hands the focus back to the editor.
#include <algorithm>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "views/editor_layout.h"
#include "views/editor_panes.h"
#include "views/editor_state.h"
#include "views/horizontal_editor.h"
#include "views/horizontal_rows.h"

namespace views {
namespace {

constexpr const char* kCellClass = "ProgCasVerEdi";
constexpr const char* kNoTeacherAbbreviation = "S.PR.";
constexpr const char* kNoTeacherShortLabel = "SP";

// The element a unit's cell names in the current element's row, as the
// horizontal form's rows name it; the subject of the first class for a unit
// of the chain without a class of that element. The horizontal form shows
// its two-character label ("SP" for no teacher), the editor the
// abbreviation ("S.PR.").
std::string UnitLabel(int unit) {
  const EditorState& e = Editor();
  CellLabel label = UnitCellLabel(unit, e.currentKind, e.currentElement);
  if (label.kind < 0) {
    model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& u) {
      if (label.kind < 0) label = {model::kSubjects, u.subject};
    });
  }
  const bool across = HorizontalFormOpen();
  if (label.kind == model::kTeachers && label.element == 0) return across ? kNoTeacherShortLabel : kNoTeacherAbbreviation;
  if (label.kind < 0 || label.element < 0 || label.element >= model::ElementCountOfKind(label.kind)) return {};
  const std::uint8_t* record = model::ElementRecordAt(label.kind, label.element);
  if (across) return platform::Utf8From1252(ShortElementLabel(record, label.kind));
  const std::uint8_t* a = model::Abbreviation(record);
  std::string text;
  for (int i = 0; i < 5 && a[i] != 0; ++i) text += static_cast<char>(a[i]);
  return platform::Utf8From1252(text);
}

void PaintFloatingCellWindow(platform::WindowHandle window) {
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  PaintFloatingCell(dc);
  platform::EndPaint(window, info);
}

std::intptr_t ProgCasVerEdiWndProc(const platform::Message& m) {
  if (m.id == platform::Msg::SetFocus && Editor().frame != platform::kNoWindow) {
    platform::GiveFocus(Editor().frame);
    return 0;
  }
  if (m.id == platform::Msg::Paint) {
    PaintFloatingCellWindow(m.window);
    return 0;
  }
  return platform::DefaultProcedure(m);
}

}  // namespace

void PaintFloatingCell(platform::Canvas& dc) {
  const EditorState& e = Editor();
  if (HorizontalLayoutMode() == 10 || !model::IsValidUnit(e.movedUnit)) return;
  const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
  const int width = e.geometry.zoomedCellWidth;
  const int height = e.geometry.zoomedCellHeight;
  const bool across = HorizontalFormOpen();
  int unit = e.movedLeader;
  for (int i = 0; i < std::max(1, e.chainLengthShown); ++i) {
    const bool grabbed = unit == e.movedUnit;
    platform::Rect cell = across ? platform::Rect{i * width, 0, (i + 1) * width, height}
                                 : platform::Rect{0, i * height, width, (i + 1) * height};
    dc.FillRect(cell, platform::SolidBrush(platform::SystemColour(grabbed ? platform::SysColour::Highlight : platform::SysColour::ButtonFace)));
    dc.SetTextColour(platform::SystemColour(grabbed ? platform::SysColour::HighlightText : platform::SysColour::ButtonText));
    dc.SetBackMode(platform::BackMode::Transparent);
    const std::string text = e.unitList != 0 ? std::to_string(unit) : UnitLabel(unit);
    dc.DrawText(cell, text, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
    unit = model::NextUnitInChain(unit);
  }
  dc.SelectFont(previous);
}

bool RegisterFloatingCellClass() {
  if (platform::WindowClassRegistered(kCellClass)) return true;
  platform::WindowClass c;
  c.name = kCellClass;
  c.procedure = ProgCasVerEdiWndProc;
  return platform::RegisterWindowClass(c);
}

}  // namespace views
