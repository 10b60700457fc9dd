// The dialog "AnadeUnidad": three element lists to choose from, the unit
// being built line by line, and the buttons that take the last choice back,
// add the unit and change the layout.
#include "units/dialogs/add_unit_dialog.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/system_colours.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/element_list_editing.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr const char* kAddUnitTemplate = "AnadeUnidad";
constexpr const char* kLargerAddUnitTemplate = "AnadeUnidad1";
constexpr int kAddUnitSubjectList = 100;
constexpr int kAddUnitGroupList = 101;
constexpr int kUnitLines = 102;
constexpr int kAddUnitTeacherList = 103;
constexpr int kLineNumber = 202;
constexpr int kAddUnitDescription = 400;
constexpr int kRemoveLast = 402;
constexpr int kAddButton = 25;
constexpr int kLeave = 2;
constexpr int kEnterCommand = 1;
constexpr int kSearchButtons = 990;  // + the list's offset from 100
constexpr int kHint = 1102;
constexpr int kListCaptions = 1200;  // + the list's offset from 100
constexpr int kAddUnitHelp = 31009;
constexpr int kF8Command = 31119;
constexpr int kAddUnitLayoutPreference = 399;
constexpr std::uint8_t kAddUnitLayoutBit = 0x20;
constexpr int kFirstListLayout = 140;  // + kind
constexpr int kLeftWithSalir = -2;
constexpr int kDescriptionLength = 200;

int KindOfList(int control) {
  switch (control) {
    case kAddUnitSubjectList: return model::kSubjects;
    case kAddUnitGroupList: return model::kGroups;
    case kAddUnitTeacherList: return model::kTeachers;
    default: return -1;
  }
}

void ShowDescription(WindowHandle dialog, int kind, int element) {
  char text[kDescriptionLength] = {};
  model::DescribeElementShort(element, kind, text);
  platform::SetItemText(dialog, kAddUnitDescription, platform::Utf8From1252(text));
}

// The element under the cursor of an element list, -1 when none.
int ElementAtListCursor(WindowHandle dialog, int control) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, control));
  const int kind = KindOfList(control);
  if (row < 0 || kind < 0 || row >= model::ElementCountOfKind(kind)) return -1;
  return model::ElementAtOrderPosition(kind, row);
}

void OnElementSelected(WindowHandle dialog, int control) {
  const int element = ElementAtListCursor(dialog, control);
  if (element < 0) return;
  model::SetListCursorOf(KindOfList(control), platform::ListCurrent(platform::DialogItem(dialog, control)));
  ShowDescription(dialog, KindOfList(control), element);
}

void OnLineSelected(WindowHandle dialog) {
  const int line = platform::ListCurrent(platform::DialogItem(dialog, kUnitLines));
  const UnitBuild& build = CurrentUnitBuild();
  if (line < 0 || line >= static_cast<int>(build.lines.size())) return;
  platform::SetItemText(dialog, kLineNumber, std::to_string(line + 1));
  ShowDescription(dialog, build.lines[static_cast<std::size_t>(line)].kind, build.lines[static_cast<std::size_t>(line)].element);
}

void FillUnitLines(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kUnitLines);
  platform::ListReset(list);
  for (const UnitBuildLine& line : CurrentUnitBuild().lines) {
    platform::ListAddItem(list, platform::Utf8From1252(ui::ElementAbbreviation(line.kind, line.element)));
  }
  platform::SetListCurrent(list, platform::ListCount(list) - 1);
}

// The controls follow the build: the lists open in the order subject,
// teacher, then groups or the next subject.
void EnableAddUnitControls(WindowHandle dialog) {
  const UnitBuild& build = CurrentUnitBuild();
  platform::EnableItem(dialog, kRemoveLast, !build.words.empty());
  platform::EnableItem(dialog, kAddButton, build.state == kBuildHasTeacher);
  const bool subjects = build.state != kBuildNeedsTeacher;
  const bool groups = build.state == kBuildHasTeacher;
  const bool teachers = build.state == kBuildNeedsTeacher;
  platform::EnableItem(dialog, kAddUnitSubjectList, subjects);
  platform::EnableItem(dialog, kSearchButtons, subjects);
  platform::EnableItem(dialog, kAddUnitGroupList, groups);
  platform::EnableItem(dialog, kSearchButtons + 1, groups);
  platform::EnableItem(dialog, kAddUnitTeacherList, teachers);
  platform::EnableItem(dialog, kSearchButtons + 3, teachers);
  platform::FocusItem(dialog, kAddUnitSubjectList + build.state);
}

void ChooseFromList(WindowHandle dialog, int control) {
  const int element = ElementAtListCursor(dialog, control);
  if (element < 0 || !AddToUnitBuild(CurrentUnitBuild(), KindOfList(control), element)) return;
  FillUnitLines(dialog);
  EnableAddUnitControls(dialog);
}

void RemoveLast(WindowHandle dialog) {
  RemoveLastFromUnitBuild(CurrentUnitBuild());
  FillUnitLines(dialog);
  EnableAddUnitControls(dialog);
}

// "Añadir (f8)": the unit stored; a unit added as the last one becomes the
// current unit and the dialog waits for the next.
void AddBuiltUnit(WindowHandle dialog) {
  UnitBuild& build = CurrentUnitBuild();
  if (build.state != kBuildHasTeacher) return;
  const int added = StoreBuiltUnit(build);
  if (added == 0 || added != model::UnitCount()) {
    platform::EndDialog(dialog, added);
    return;
  }
  model::SetListCursorOf(model::kCountUnits, added - 1);
  build = UnitBuild{{}, {}, kBuildEmpty, build.insertNumber + 1};
  FillUnitLines(dialog);
  EnableAddUnitControls(dialog);
}

void OnEnter(WindowHandle dialog) {
  const int focused = platform::WindowId(platform::FocusedWindow());
  if (KindOfList(focused) >= 0) {
    ChooseFromList(dialog, focused);
  } else if (focused == kAddButton) {
    AddBuiltUnit(dialog);
  }
}

bool LargerLayout() { return services::pref::AnyBit(kAddUnitLayoutPreference, kAddUnitLayoutBit); }

void Leave(WindowHandle dialog) {
  if (LargerLayout()) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, kLeftWithSalir);
}

void SwitchAddUnitLayout(WindowHandle dialog) {
  services::pref::ToggleBits(kAddUnitLayoutPreference, kAddUnitLayoutBit);
  platform::ReopenInOtherLayout(dialog);
}

void SearchInList(WindowHandle dialog, int control) {
  if (!platform::ItemEnabled(dialog, control)) return;
  ui::SelectListItemByKey(dialog, control, KindOfList(control), false);
  OnElementSelected(dialog, control);
}

// F2 searches the element list that has the focus.
void SearchFocusedList(WindowHandle dialog) {
  const int focused = platform::WindowId(platform::FocusedWindow());
  SearchInList(dialog, KindOfList(focused) >= 0 ? focused : kAddUnitSubjectList + CurrentUnitBuild().state);
}

std::intptr_t OnCreateAddUnit(WindowHandle dialog) {
  if (LargerLayout()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kAddUnitHelp;
  for (int control : {kAddUnitSubjectList, kAddUnitGroupList, kAddUnitTeacherList}) {
    const int kind = KindOfList(control);
    const WindowHandle list = platform::DialogItem(dialog, control);
    platform::SetListItemHeight(list, ui::ListRowHeight(kFirstListLayout + kind));
    ui::FillElementList(list, kind, kFirstListLayout + kind);
    platform::SetItemText(dialog, kListCaptions + control - kAddUnitSubjectList,
                          ui::ElementKindName(kind) + ": " + std::to_string(model::ElementCountOfKind(kind)));
    const int row = model::ListCursorOf(kind);
    if (row >= 0 && row < platform::ListCount(list)) platform::SetListCurrent(list, row);
  }
  platform::SetListItemHeight(platform::DialogItem(dialog, kUnitLines), ui::ElementLists().textHeight + 2);
  ui::ShowAddEditHint(dialog, kHint);
  FillUnitLines(dialog);
  EnableAddUnitControls(dialog);
  return 0;
}

std::intptr_t OnAddUnitCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (KindOfList(id) >= 0) {
    ui::ElementLists().context = {kFirstListLayout + KindOfList(id), id, KindOfList(id)};
    if (m.notifyCode == platform::notify::kListSelChange) OnElementSelected(dialog, id);
    if (m.notifyCode == platform::notify::kListDoubleClick &&
        !ui::AddOrEditFromElementList(dialog, id, KindOfList(id), kFirstListLayout + KindOfList(id), false)) {
      ChooseFromList(dialog, id);
    }
    return 1;
  }
  switch (id) {
    case kUnitLines:
      if (m.notifyCode == platform::notify::kListSelChange) OnLineSelected(dialog);
      break;
    case kEnterCommand: OnEnter(dialog); break;
    case kAddButton: AddBuiltUnit(dialog); break;
    case kF8Command: AddBuiltUnit(dialog); break;
    case kRemoveLast: RemoveLast(dialog); break;
    case kLeave: Leave(dialog); break;
    case kSearchButtons: SearchInList(dialog, kAddUnitSubjectList); break;
    case kSearchButtons + 1: SearchInList(dialog, kAddUnitGroupList); break;
    case kSearchButtons + 3: SearchInList(dialog, kAddUnitTeacherList); break;
    case ui::kSearchKey: SearchFocusedList(dialog); break;
    case ui::kLayoutKey: SwitchAddUnitLayout(dialog); break;
    case ui::kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: {
      const ui::DialogListContext& c = ui::ElementLists().context;
      if (KindOfList(c.controlId) >= 0) ui::HandleListLayoutCommandFor(dialog, id, c.listId, false, c.kind, c.controlId, 0);
      break;
    }
  }
  return 1;
}

// A line of the unit: the element's abbreviation and level text on the
// element's colours unless selected.
void DrawUnitLine(const platform::DrawItemInfo& item) {
  const UnitBuild& build = CurrentUnitBuild();
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(build.lines.size())) return;
  const UnitBuildLine& line = build.lines[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  if (!selected && ui::SetElementColours(canvas, line.kind, model::OrderPositionOf(line.kind, line.element), ui::kViewDialogs) >= 0 &&
      ui::HasCurrentColourBrush()) {
    canvas.FillRect(item.rect, ui::CurrentColourBrush());
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  const ui::ElementRowParts parts = ui::ElementRowTexts(line.kind, line.element, false);
  const int cw = std::max(ui::ElementLists().charWidth, 1);
  constexpr unsigned kFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  platform::Rect first{item.rect.left + cw / 2, item.rect.top, item.rect.left + 7 * cw, item.rect.bottom};
  platform::Rect level{first.right, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.DrawText(first, platform::Utf8From1252(parts.first), kFlags);
  canvas.DrawText(level, platform::Utf8From1252(parts.level), kFlags);
  services::SetSystemColours(canvas, 0);
}

void DrawAddUnitItem(const platform::DrawItemInfo& item) {
  const int kind = KindOfList(item.controlId);
  if (kind >= 0) {
    ui::DrawElementItem(item, static_cast<unsigned>(kind), ui::kColourBySelection, ui::kViewDialogs,
                        ui::ListRowWord(kFirstListLayout + kind), 0);
  } else if (item.controlId == kUnitLines) {
    DrawUnitLine(item);
  }
}

std::intptr_t AddUnitProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateAddUnit(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr && KindOfList(m.measureItem->controlId) >= 0) {
        ui::MeasureListItem(*m.measureItem, kFirstListLayout + KindOfList(m.measureItem->controlId), 0);
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawAddUnitItem(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnAddUnitCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunAddUnitDialog(WindowHandle owner, int insertNumber) {
  CurrentUnitBuild() = UnitBuild{{}, {}, kBuildEmpty, insertNumber};
  const ui::DialogListContext previous = ui::ElementLists().context;
  const int result = services::RunDialogInModalLevel(LargerLayout() ? kLargerAddUnitTemplate : kAddUnitTemplate, owner,
                                                     AddUnitProcedure);
  ui::ElementLists().context = previous;
  CurrentUnitBuild() = UnitBuild{};
  return result == platform::kDialogFailed ? kLeftWithSalir : result;
}

}  // namespace units
