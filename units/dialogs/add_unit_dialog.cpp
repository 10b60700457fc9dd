// The dialog "AnadeUnidad": three element lists to choose from, the unit
// being built line by line, and the buttons that take the last choice back,
// add the unit and change the layout.
#include "units/dialogs/add_unit_dialog.h"

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/entry_build_lists.h"
#include "ui/notes_editor.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr const char* kAddUnitTemplate = "AnadeUnidad";
constexpr const char* kLargerAddUnitTemplate = "AnadeUnidad1";
constexpr int kRemoveLast = ui::kBuildRemoveLast;
constexpr int kAddButton = ui::kBuildAddButton;
constexpr int kLeave = 2;
constexpr int kEnterCommand = 1;
constexpr int kAddUnitHelp = 31009;
constexpr int kF8Command = 31119;
constexpr int kAddUnitLayoutPreference = 399;
constexpr std::uint8_t kAddUnitLayoutBit = 0x20;
constexpr int kFirstListLayout = 140;  // + kind
constexpr int kLeftWithSalir = -2;
constexpr ui::BuildLists kUnitLists{true, kFirstListLayout};

void FillUnitLines(WindowHandle dialog) { ui::FillChosenRows(dialog, CurrentUnitBuild().lines); }

void EnableAddUnitControls(WindowHandle dialog) {
  ui::EnableBuildListsInTurn(dialog, CurrentUnitBuild().state, !CurrentUnitBuild().words.empty());
}

void ChooseFromList(WindowHandle dialog, int control) {
  // A negative element means no usable row. A refused element also stops here, so the rows and the
  // enabled lists are redrawn only when the build has changed.
  const int element = ui::ElementAtBuildList(dialog, kUnitLists, control);
  if (element < 0 || !AddToUnitBuild(CurrentUnitBuild(), kUnitLists.KindOf(control), element)) return;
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
  // F8 and Enter reach this function as well as the button, so the state is tested here: an entry
  // still waiting for its teacher is not stored.
  if (build.state != kBuildHasTeacher) return;
  const int added = StoreBuiltUnit(build);
  // With 20 units and insert number 21, the result 21 equals the new count and the dialog stays
  // open for unit 22. With insert number 5 the result 5 differs from 21, so the dialog ends and
  // returns 5. A failed insertion ends it with 0.
  if (added == 0 || added != model::UnitCount()) {
    platform::EndDialog(dialog, added);
    return;
  }
  // The cursor counts from 0 and unit numbers from 1, hence the subtraction.
  model::SetListCursorOf(model::kCountUnits, added - 1);
  build = UnitBuild{{}, {}, kBuildEmpty, build.insertNumber + 1};
  FillUnitLines(dialog);
  EnableAddUnitControls(dialog);
}

void OnEnter(WindowHandle dialog) {
  // Enter arrives as command 1 whatever control has the focus, so the focus decides what it does:
  // choose from a list, add the unit, or nothing at all. It does not close the dialog.
  const int focused = platform::WindowId(platform::FocusedWindow());
  if (kUnitLists.KindOf(focused) >= 0) {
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
  // The bit is switched before reopening so that LargerLayout already answers for the new layout.
  // The choices survive because they are held in CurrentUnitBuild and not in the window.
  services::pref::ToggleBits(kAddUnitLayoutPreference, kAddUnitLayoutBit);
  platform::ReopenInOtherLayout(dialog);
}

// F2 searches the element list that has the focus.
void SearchFocusedList(WindowHandle dialog) {
  const int focused = platform::WindowId(platform::FocusedWindow());
  // With the focus outside the lists, the build state serves as an offset from the subject list,
  // so the search goes to the list for the element expected next. The search buttons use the same
  // offsets: 0 subjects, 1 groups, 3 teachers.
  ui::SearchBuildList(dialog, kUnitLists,
                      kUnitLists.KindOf(focused) >= 0 ? focused : ui::kBuildSubjectList + CurrentUnitBuild().state);
}

std::intptr_t OnCreateAddUnit(WindowHandle dialog) {
  if (LargerLayout()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kAddUnitHelp;
  ui::FillBuildLists(dialog, kUnitLists);
  // Needed here because the dialog can be created with a build already under way, after a change
  // of layout; the rows and the enabled lists are then rebuilt from it.
  FillUnitLines(dialog);
  EnableAddUnitControls(dialog);
  return 0;
}

std::intptr_t OnAddUnitCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // List notifications are taken out before the switch, so they never reach the layout commands in
  // its default case. Only a notification that OnBuildListNotify accepts as a choice changes the
  // build.
  if (kUnitLists.KindOf(id) >= 0) {
    if (ui::OnBuildListNotify(dialog, kUnitLists, m)) ChooseFromList(dialog, id);
    return 1;
  }
  switch (id) {
    case ui::kBuildChosenRows:
      if (m.notifyCode == platform::notify::kListSelChange) ui::OnChosenRowSelected(dialog, CurrentUnitBuild().lines);
      break;
    case kEnterCommand: OnEnter(dialog); break;
    case kAddButton: AddBuiltUnit(dialog); break;
    case kF8Command: AddBuiltUnit(dialog); break;
    case kRemoveLast: RemoveLast(dialog); break;
    case kLeave: Leave(dialog); break;
    case ui::kBuildSearchButtons: ui::SearchBuildList(dialog, kUnitLists, ui::kBuildSubjectList); break;
    case ui::kBuildSearchButtons + 1: ui::SearchBuildList(dialog, kUnitLists, ui::kBuildGroupList); break;
    case ui::kBuildSearchButtons + 3: ui::SearchBuildList(dialog, kUnitLists, ui::kBuildTeacherList); break;
    case ui::kSearchKey: SearchFocusedList(dialog); break;
    case ui::kLayoutKey: SwitchAddUnitLayout(dialog); break;
    case ui::kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: ui::OnBuildListLayoutCommand(dialog, kUnitLists, id); break;
  }
  return 1;
}

std::intptr_t AddUnitProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateAddUnit(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureBuildItem(*m.measureItem, kUnitLists);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) ui::DrawBuildItem(*m.drawItem, kUnitLists, CurrentUnitBuild().lines);
      return 1;
    case platform::Msg::Command: return OnAddUnitCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunAddUnitDialog(WindowHandle owner, int insertNumber) {
  // The build is a static object shared by the dialog's functions, so it is emptied before the run
  // and again afterwards; no choice passes from one run to the next.
  CurrentUnitBuild() = UnitBuild{{}, {}, kBuildEmpty, insertNumber};
  // The list context is shared with other dialogs; it is saved here and put back after the run so
  // that the caller finds its own again.
  const ui::DialogListContext previous = ui::ElementLists().context;
  const int result = services::RunDialogInModalLevel(LargerLayout() ? kLargerAddUnitTemplate : kAddUnitTemplate, owner,
                                                     AddUnitProcedure);
  ui::ElementLists().context = previous;
  CurrentUnitBuild() = UnitBuild{};
  // A dialog that could not be opened is reported like one left with "Salir", so the caller does
  // not take the failure code for a unit number.
  return result == platform::kDialogFailed ? kLeftWithSalir : result;
}

}  // namespace units
