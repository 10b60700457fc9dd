// "Editar dat&o..." (F8): the data of the editor's element in the
// single-element data window, over the editor, which waits disabled behind
// it and takes the edited data back when it closes.
#include "model/model.h"
#include "data/data.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "ui/element_list.h"
#include "views/command_ids.h"
#include "views/editor_layout.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_unit_commands.h"

namespace views {
namespace {

constexpr int kActionEditData = 238;  // "Editar dato"

// Before the window goes: the working timetable is loaded again from the
// edited data, the geometry comes back and the element's row shows its new
// texts at the same place, selected.
void TakeDataBack() {
  EditorState& e = Editor();
  if (e.frame == platform::kNoWindow || e.closing) return;
  model::LoadWorkingTimetable();
  model::RecountTeacherGroupOccupancy();
  RestoreEditorGeometry();
  if (HorizontalLayoutMode() != 0) return;
  const platform::WindowHandle list = EditorChild(kFirstListControl + e.currentKind);
  if (list != platform::kNoWindow) {
    ui::RefreshElementRow(list, e.currentKind, kFirstListLayout + e.currentKind,
                          model::OrderPositionOf(e.currentKind, e.currentElement));
  }
}

// Once it is gone the editor is current again.
void BackToEditor() {
  EditorState& e = Editor();
  if (e.frame == platform::kNoWindow || e.closing) return;
  platform::ActivateWindow(e.frame);
  platform::InvalidateWindow(e.frame, true);
  SelectEditorElement();
}

}  // namespace

void EditCurrentElementData() {
  EditorState& e = Editor();
  const int kind = e.currentKind;
  const int element = e.currentElement;
  if (element == 0 && (kind == model::kRooms || kind == model::kTeachers)) return;
  model::TakeUndoSnapshot(kActionEditData, (kind << kKindShift) + element);
  data::SingleElementReturn back;
  back.day = e.cursorDay;
  back.period = e.cursorPeriod;
  back.takeBack = TakeDataBack;
  back.afterClose = BackToEditor;
  if (data::OpenSingleElementDataWindow(kind, element, back) == platform::kNoWindow) RestoreEditorGeometry();
}

}  // namespace views
