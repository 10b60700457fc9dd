// The add-block dialogs: the element lists to choose from, the entries of
// the block being built row by row, its common days, and the buttons that
// take the last choice back, store the block and change the layout.
#include "blocks/add_block_dialogs.h"

#include <string>
#include <vector>

#include "blocks/common_days_dialog.h"
#include "blocks/pending_block.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/entry_build_lists.h"
#include "ui/notes_editor.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kPendingDaysEdit = 104;
constexpr int kPendingDaysUpDown = 105;
constexpr int kRemoveLast = ui::kBuildRemoveLast;
constexpr int kCodeBox = 700;
constexpr int kStoreButton = ui::kBuildAddButton;
constexpr int kEnterCommand = 1;
constexpr int kLeave = 2;
constexpr int kLayoutButton = 11000;
constexpr int kAddBlockHelp = 31008;
constexpr int kStoreKey = services::KeyCommand(platform::key::kF8);
constexpr int kLayoutPreference = 399;
constexpr std::uint8_t kPlainLayoutBit = 0x08;
constexpr std::uint8_t kTeachersLayoutBit = 0x10;
constexpr int kPlainListLayouts = 8;      // + kind
constexpr int kTeachersListLayouts = 10;  // + kind
constexpr int kReopen = 1;
constexpr int kLeft = -2;

// What one add command works with: which of the two it is and
// how many blocks it stored so far.
struct AddBlockSession {
  bool withTeachers = false;
  int stored = 0;
};
AddBlockSession& Session() {
  static AddBlockSession session;
  return session;
}

bool WithTeachers() { return Session().withTeachers; }
std::uint8_t LayoutBit() { return WithTeachers() ? kTeachersLayoutBit : kPlainLayoutBit; }
bool LargerLayout() { return services::pref::AnyBit(kLayoutPreference, LayoutBit()); }
ui::BuildLists Lists() { return {WithTeachers(), WithTeachers() ? kTeachersListLayouts : kPlainListLayouts}; }
std::vector<PendingRow> Rows() { return PendingRows(CurrentPendingBlock(), WithTeachers()); }

void FillEntryRows(WindowHandle dialog) { ui::FillChosenRows(dialog, Rows()); }

// The common days in the edit and the up-down, the code in its box.
void ShowHeader(WindowHandle dialog) {
  const int header = CurrentPendingBlock().header;
  platform::SetItemInt(dialog, kPendingDaysEdit, model::BlockCommonDays(header));
  platform::SetUpDownPosition(platform::DialogItem(dialog, kPendingDaysUpDown), model::BlockCommonDays(header));
  platform::SetItemText(dialog, kCodeBox, BlockCommonDaysCode(header));
}

// The controls follow the block: without teachers everything waits for a
// first subject; with teachers the lists open in the order subject,
// teacher, then groups or the next subject.
void EnablePendingControls(WindowHandle dialog) {
  const PendingBlock& block = CurrentPendingBlock();
  const bool any = !block.words.empty();
  platform::EnableItem(dialog, kRemoveLast, any);
  if (!WithTeachers()) {
    platform::EnableItem(dialog, kStoreButton, any);
    platform::EnableItem(dialog, ui::kBuildGroupList, any);
    platform::EnableItem(dialog, ui::kBuildSearchButtons + 1, any);
    if (!any) platform::FocusItem(dialog, ui::kBuildSubjectList);
    return;
  }
  ui::EnableBuildListsInTurn(dialog, block.state, any);
}

void ChooseFromList(WindowHandle dialog, int control) {
  const int element = ui::ElementAtBuildList(dialog, Lists(), control);
  if (element < 0 || !AddToPendingBlock(CurrentPendingBlock(), WithTeachers(), Lists().KindOf(control), element)) return;
  FillEntryRows(dialog);
  EnablePendingControls(dialog);
}

void RemoveLast(WindowHandle dialog) {
  RemoveLastFromPendingBlock(CurrentPendingBlock(), WithTeachers());
  FillEntryRows(dialog);
  EnablePendingControls(dialog);
}

// Leaving the common days: the number kept within 0 to 16 goes into the header.
void OnDaysEditLeft(WindowHandle dialog) {
  const int days = ClampedCommonDays(dialog, kPendingDaysEdit);
  if (platform::ItemText(dialog, kPendingDaysEdit) != std::to_string(days)) platform::SetItemInt(dialog, kPendingDaysEdit, days);
  PendingBlock& block = CurrentPendingBlock();
  block.header = (block.header & ~0x1F) | days;
  platform::SetUpDownPosition(platform::DialogItem(dialog, kPendingDaysUpDown), days);
}

// "Añadir (f8)": the block is stored; one added as the last block makes way
// for the next, one inserted before others ends the dialog.
void StoreBlock(WindowHandle dialog) {
  OnDaysEditLeft(dialog);
  PendingBlock& block = CurrentPendingBlock();
  if (!platform::ItemEnabled(dialog, kStoreButton) || !StorePendingBlock(block, WithTeachers())) return;
  ++Session().stored;
  if (model::BlockCount() != block.insertAt) {
    platform::EndDialog(dialog, kLeft);
    return;
  }
  model::SetListCursorOf(model::kCountBlocks, model::BlockCount() - 1);
  ResetPendingBlock(block, block.insertAt + 1);
  FillEntryRows(dialog);
  EnablePendingControls(dialog);
  ShowHeader(dialog);
}

// Enter on an element list chooses its current row (on "Añadir (f8)" the
// button presses itself).
void OnEnter(WindowHandle dialog) {
  const int focused = platform::WindowId(platform::FocusedWindow());
  if (Lists().KindOf(focused) >= 0) ChooseFromList(dialog, focused);
}

void Leave(WindowHandle dialog) {
  if (LargerLayout()) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, kLeft);
}

// "Tamaño (f11)": the other layout, with the same block.
void SwitchLayout(WindowHandle dialog) {
  OnDaysEditLeft(dialog);
  services::pref::ToggleBits(kLayoutPreference, LayoutBit());
  platform::EndDialog(dialog, kReopen);
}

// F2: the focused element list; else the subjects (without teachers: the
// groups when they have the focus), or the teachers while a teacher is due.
void SearchFocusedList(WindowHandle dialog) {
  const int focused = platform::WindowId(platform::FocusedWindow());
  if (Lists().KindOf(focused) >= 0) {
    ui::SearchBuildList(dialog, Lists(), focused);
  } else {
    ui::SearchBuildList(dialog, Lists(), platform::ItemEnabled(dialog, ui::kBuildSubjectList) ? ui::kBuildSubjectList : ui::kBuildTeacherList);
  }
}

void EditCommonDays(WindowHandle dialog) {
  OnDaysEditLeft(dialog);
  PendingBlock& block = CurrentPendingBlock();
  const int header = AskBlockCommonDays(dialog, block.header);
  if (header < 0 || header == block.header) return;
  block.header = header;
  ShowHeader(dialog);
}

std::intptr_t OnAddBlockCreate(WindowHandle dialog) {
  if (LargerLayout()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kAddBlockHelp;
  ui::FillBuildLists(dialog, Lists());
  platform::SetEditLimit(platform::DialogItem(dialog, kPendingDaysEdit), kCommonDaysDigits);
  platform::SetUpDownRange(platform::DialogItem(dialog, kPendingDaysUpDown), 0, kMaxCommonDays);
  ShowHeader(dialog);
  CurrentPendingBlock().state = PendingStateFromWords(CurrentPendingBlock());
  FillEntryRows(dialog);
  EnablePendingControls(dialog);
  return 0;
}

std::intptr_t OnAddBlockCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (Lists().KindOf(id) >= 0) {
    if (ui::OnBuildListNotify(dialog, Lists(), m)) ChooseFromList(dialog, id);
    return 1;
  }
  switch (id) {
    case ui::kBuildChosenRows:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
        ui::OnChosenRowSelected(dialog, Rows());
      }
      break;
    case kPendingDaysEdit:
      if (m.notifyCode == platform::notify::kEditKillFocus) OnDaysEditLeft(dialog);
      break;
    case kPendingDaysUpDown: break;
    case kCodeBox: EditCommonDays(dialog); break;
    case kEnterCommand: OnEnter(dialog); break;
    case kStoreButton:
    case kStoreKey: StoreBlock(dialog); break;
    case kRemoveLast: RemoveLast(dialog); break;
    case kLeave: Leave(dialog); break;
    case ui::kBuildSearchButtons: ui::SearchBuildList(dialog, Lists(), ui::kBuildSubjectList); break;
    case ui::kBuildSearchButtons + 1: ui::SearchBuildList(dialog, Lists(), ui::kBuildGroupList); break;
    case ui::kBuildSearchButtons + 3: ui::SearchBuildList(dialog, Lists(), ui::kBuildTeacherList); break;
    case ui::kSearchKey: SearchFocusedList(dialog); break;
    case kLayoutButton:
    case ui::kLayoutKey: SwitchLayout(dialog); break;
    case ui::kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: ui::OnBuildListLayoutCommand(dialog, Lists(), id); break;
  }
  return 1;
}

void OnDrawItem(const platform::DrawItemInfo& item) {
  if (item.controlId == kCodeBox) {
    DrawCommonDaysCodeBox(item, BlockCommonDaysCode(CurrentPendingBlock().header));
  } else {
    ui::DrawBuildItem(item, Lists(), Rows());
  }
}

std::intptr_t AddBlockProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnAddBlockCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureBuildItem(*m.measureItem, Lists());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) OnDrawItem(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnAddBlockCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunAddBlockDialog(WindowHandle owner, bool withTeachers, int insertAt) {
  Session() = AddBlockSession{withTeachers, 0};
  ResetPendingBlock(CurrentPendingBlock(), insertAt);
  const ui::DialogListContext previous = ui::ElementLists().context;
  int result = kReopen;
  while (result == kReopen) {
    const std::string name = std::string(withTeachers ? "AnadeBloquePr" : "AnadeBloque") + (LargerLayout() ? "1" : "");
    result = services::RunDialogInModalLevel(name, owner, AddBlockProcedure);
  }
  ui::ElementLists().context = previous;
  return Session().stored;
}

}  // namespace blocks
