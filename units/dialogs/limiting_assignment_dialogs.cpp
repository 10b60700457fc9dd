// The dialog "AsignaLimitadores", for groups and for rooms.
#include "units/dialogs/limiting_assignment_dialogs.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_row_texts.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr const char* kAssignmentTemplate = "AsignaLimitadores";
constexpr int kKindLabel = 201;
constexpr int kStrAssignKindPlurals = 529;  // + kind
constexpr int kAssignList = 200;
constexpr int kFirstGRadio = 1000;
constexpr int kAssignedCount = 1010;
constexpr int kFirstGRows = 1020;
constexpr int kFirstGCount = 1040;
constexpr int kGs = 10;
constexpr int kAssignAccept = 1;
constexpr int kAssignCancel = 2;
constexpr int kGroupAssignmentHelp = 31097;
constexpr int kRoomAssignmentHelp = 31098;
constexpr int kStrRoomsDoNotMatch = 431;

// The working copy of the dialog that is open. RunAssignment fills it before the dialog runs and
// resets it afterwards, so the caller's table stays as it was until the dialog is accepted. There
// is a single copy, so two assignments cannot be open at once.
struct AssignmentDialog {
  int kind = 0;
  std::vector<int> g;                 // per element, kNoLimitingGroup for none
  std::array<int, kGs> rows{};        // the rows of each G the groups' dialog gave (rooms)
  int current = 0;                    // the G a click gives
};
AssignmentDialog& Assign() {
  static AssignmentDialog state;
  return state;
}

// List rows follow the order positions of the kind while g is indexed by element number, so a row
// must pass through here before it is used as an index.
int ElementAtRow(int row) { return model::ElementAtOrderPosition(Assign().kind, row); }

std::string RowText(int element) {
  std::string text = platform::Utf8From1252(ui::ElementAbbreviation(Assign().kind, element));
  const int g = Assign().g[static_cast<std::size_t>(element)];
  return g == kNoLimitingGroup ? text : text + " - G" + std::to_string(g);
}

// Also takes kNoLimitingGroup, which counts the elements without a G.
int CountOfG(int g) { return static_cast<int>(std::count(Assign().g.begin(), Assign().g.end(), g)); }

// The multiple-group rows of the G: in the groups' dialog those of the
// groups it holds now, so that they follow each click.
int RowsOfG(int g) {
  if (Assign().kind == model::kGroups) return RowsOfLimitingGroup(Assign().g, g);
  return Assign().rows[static_cast<std::size_t>(g)];
}

void ShowCounts(WindowHandle dialog) {
  for (int g = 0; g < kGs; ++g) {
    platform::SetItemInt(dialog, kFirstGCount + g, CountOfG(g));
    platform::SetItemInt(dialog, kFirstGRows + g, RowsOfG(g));
  }
  // The assigned elements are the total less those without a G: 20 elements with 5 of them at -1
  // show 15.
  platform::SetItemInt(dialog, kAssignedCount, static_cast<int>(Assign().g.size()) - CountOfG(kNoLimitingGroup));
}

// A click gives the element the chosen G, or takes it back.
void AssignRow(WindowHandle dialog, int row) {
  // A row of -1 or one past the table is dropped here, before it can index g.
  if (row < 0 || row >= static_cast<int>(Assign().g.size())) return;
  const int element = ElementAtRow(row);
  int& g = Assign().g[static_cast<std::size_t>(element)];
  // With G3 current, an element at G1 moves to G3, and one already at G3 goes back to none.
  g = g == Assign().current ? kNoLimitingGroup : Assign().current;
  const WindowHandle list = platform::DialogItem(dialog, kAssignList);
  // The new text takes the place of the old at the same index, so the other rows keep the
  // positions that ElementAtRow relies on.
  platform::ListDeleteItem(list, row);
  platform::ListInsertItem(list, row, RowText(element));
  ShowCounts(dialog);
}

// The last G with rows: the rooms' check runs from G1 to it.
int LastGWithRows() {
  // Stays 0 when no G from G1 on has rows; RoomsMatchRows then compares nothing and passes.
  int last = 0;
  for (int g = 1; g < kGs; ++g) {
    if (RowsOfG(g) > 0) last = g;
  }
  return last;
}

// Each G from G1 holds as many rooms as its rows exceed the next G's; at
// the first that does not, "¿Continuar?" decides.
bool RoomsMatchRows() {
  const int last = LastGWithRows();
  for (int g = 1; g <= last; ++g) {
    // Rows of 6, 4 and 1 for G1 to G3 call for 2, 3 and 1 rooms: 6 - 4, 4 - 1 and 1 - 0.
    const int next = g < last ? RowsOfG(g + 1) : 0;
    // A G with fewer rows than the next gives a negative difference, which no count can equal:
    // rows of 2 and then 5 always lead to the question.
    if (CountOfG(g) == RowsOfG(g) - next) continue;
    // The answer settles the whole check: after a yes the later Gs are not compared.
    return services::AskContinueById(kStrRoomsDoNotMatch, '\n') == platform::kAnswerYes;
  }
  return true;
}

std::intptr_t OnCreateAssignment(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const bool rooms = Assign().kind == model::kRooms;
  services::ShellState().helpContextId = rooms ? kRoomAssignmentHelp : kGroupAssignmentHelp;
  platform::SetItemText(dialog, kKindLabel, services::LoadResString(kStrAssignKindPlurals + Assign().kind));
  const WindowHandle list = platform::DialogItem(dialog, kAssignList);
  for (int row = 0; row < static_cast<int>(Assign().g.size()); ++row) platform::ListAddItem(list, RowText(ElementAtRow(row)));
  Assign().current = rooms ? 1 : 0;
  // The rooms' dialog offers G1 up to the last G with rows, and the groups' dialog offers all ten.
  // Clicks on rooms do not alter the rows, so enabling the buttons once is enough.
  const int last = rooms ? LastGWithRows() : kGs - 1;
  for (int g = 0; g < kGs; ++g) platform::EnableItem(dialog, kFirstGRadio + g, g <= last && (!rooms || g > 0));
  platform::CheckRadioItem(dialog, kFirstGRadio, kFirstGRadio + kGs - 1, kFirstGRadio + Assign().current);
  ShowCounts(dialog);
  return 0;
}

std::intptr_t OnAssignmentCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // The radio ids are consecutive, so 1003 chooses G3. The choice acts on later clicks only and
  // changes no element by itself.
  if (id >= kFirstGRadio && id < kFirstGRadio + kGs) {
    Assign().current = id - kFirstGRadio;
    return 1;
  }
  switch (id) {
    case kAssignList:
      if (m.notifyCode == platform::notify::kListSelChange) AssignRow(dialog, platform::ListCurrent(platform::DialogItem(dialog, kAssignList)));
      break;
    case kAssignAccept:
      // Groups are accepted without a check. For rooms, a refused question leaves the dialog open
      // with the assignments made so far.
      if (Assign().kind != model::kRooms || RoomsMatchRows()) platform::EndDialog(dialog, 1);
      break;
    case kAssignCancel: platform::EndDialog(dialog, -1); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: break;
  }
  return 1;
}

std::intptr_t AssignmentProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateAssignment(m.window);
    case platform::Msg::Command: return OnAssignmentCommand(m.window, m);
    default: return 0;
  }
}

int RunAssignment(WindowHandle owner, int kind, std::vector<int>& table, const std::array<int, kGs>& rows) {
  Assign() = AssignmentDialog{kind, table, rows, 0};
  // Gives g exactly one entry per element: a shorter table, even an empty one, is filled up with
  // no G and a longer one is cut. The row functions index g by element and depend on this.
  Assign().g.resize(static_cast<std::size_t>(model::ElementCountOfKind(kind)), kNoLimitingGroup);
  const int result = services::RunDialogInModalLevel(kAssignmentTemplate, owner, AssignmentProcedure);
  if (result == 1) table = Assign().g;
  Assign() = AssignmentDialog{};
  // Any result other than 1 is reported as a cancel, and the caller's table has then not been
  // written.
  return result == 1 ? 1 : -1;
}

}  // namespace

int RowsOfLimitingGroup(const std::vector<int>& groupG, int g) {
  int rows = 0;
  for (std::size_t group = 0; group < groupG.size(); ++group) {
    // The result of IsMultipleGroup is added as a number, not tested as a flag, so a group
    // contributes as many rows as it returns.
    if (groupG[group] == g) rows += model::IsMultipleGroup(static_cast<int>(group));
  }
  return rows;
}

int RunLimitingGroupAssignment(WindowHandle owner, std::vector<int>& groupG) {
  // The rows are left at zero because for groups RowsOfG counts them from the table being edited.
  return RunAssignment(owner, model::kGroups, groupG, {});
}

int RunLimitingRoomAssignment(WindowHandle owner, const std::vector<int>& groupG, std::vector<int>& roomG) {
  std::array<int, kGs> rows{};
  // Computed once, before the dialog opens, since the groups' table is fixed while rooms are
  // assigned.
  for (int g = 0; g < kGs; ++g) rows[static_cast<std::size_t>(g)] = RowsOfLimitingGroup(groupG, g);
  return RunAssignment(owner, model::kRooms, roomG, rows);
}

}  // namespace units
