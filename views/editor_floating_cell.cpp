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
#include "views/editor_options.h"
#include "views/editor_panes.h"
#include "views/editor_state.h"

namespace views {
namespace {

constexpr const char* kCellClass = "ProgCasVerEdi";
constexpr const char* kNoTeacherAbbreviation = "S.PR.";

std::string FloatingAbbreviation(int kind, int element) {
  if (kind == model::kTeachers && element == 0) return kNoTeacherAbbreviation;
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text;
  for (int i = 0; i < 5 && a[i] != 0; ++i) text += static_cast<char>(a[i]);
  return platform::Utf8From1252(text);
}

// The element a unit shows in the current element's row: a subject's row
// the teacher, a room's the teacher (or the group with "Horario aulas
// grupos"), a teacher's the group (or the subject), a group's the subject.
std::string UnitLabel(int unit) {
  const int kind = Editor().currentKind;
  std::string label;
  bool first = true;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& u) {
    if (!first) return;
    first = false;
    const int group = model::EntryHasNoGroups(entry) ? -1 : model::WordAt(model::EntryGroups(entry), 0);
    if (kind == model::kSubjects || (kind == model::kRooms && !RoomsShowGroups())) {
      label = FloatingAbbreviation(model::kTeachers, u.teacher);
    } else if ((kind == model::kRooms || kind == model::kTeachers) && group >= 0) {
      label = FloatingAbbreviation(model::kGroups, group);
    } else {
      label = FloatingAbbreviation(model::kSubjects, u.subject);
    }
  });
  return label;
}

void PaintFloatingCell(platform::WindowHandle window) {
  const EditorState& e = Editor();
  platform::PaintInfo info;
  platform::Canvas dc = platform::BeginPaint(window, info);
  if (HorizontalLayoutMode() == 10 || !model::IsValidUnit(e.movedUnit)) {
    platform::EndPaint(window, info);
    return;
  }
  const platform::Font previous = dc.SelectFont(services::ShellState().fonts.listFont);
  const int width = e.geometry.zoomedCellWidth;
  const int height = e.geometry.zoomedCellHeight;
  int unit = e.movedLeader;
  for (int i = 0; i < std::max(1, e.chainLengthShown); ++i) {
    const bool grabbed = unit == e.movedUnit;
    platform::Rect cell{0, i * height, width, (i + 1) * height};
    dc.FillRect(cell, platform::SolidBrush(platform::SystemColour(grabbed ? platform::SysColour::Highlight : platform::SysColour::ButtonFace)));
    dc.SetTextColour(platform::SystemColour(grabbed ? platform::SysColour::HighlightText : platform::SysColour::ButtonText));
    dc.SetBackMode(platform::BackMode::Transparent);
    const std::string text = e.unitList != 0 ? std::to_string(unit) : UnitLabel(unit);
    dc.DrawText(cell, text, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
    unit = model::NextUnitInChain(unit);
  }
  dc.SelectFont(previous);
  platform::EndPaint(window, info);
}

std::intptr_t ProgCasVerEdiWndProc(const platform::Message& m) {
  if (m.id == platform::Msg::SetFocus && Editor().frame != platform::kNoWindow) {
    platform::GiveFocus(Editor().frame);
    return 0;
  }
  if (m.id == platform::Msg::Paint) {
    PaintFloatingCell(m.window);
    return 0;
  }
  return platform::DefaultProcedure(m);
}

}  // namespace

bool RegisterFloatingCellClass() {
  if (platform::WindowClassRegistered(kCellClass)) return true;
  platform::WindowClass c;
  c.name = kCellClass;
  c.procedure = ProgCasVerEdiWndProc;
  return platform::RegisterWindowClass(c);
}

}  // namespace views
