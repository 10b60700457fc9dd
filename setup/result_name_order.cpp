// PidePrefGrabarPC: the number of timetables that Poner/Cambiar makes one
// after another and the order of the score codes that name their result
// files.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "files/run_parameter_block.h"
#include "files/run_parameter_fields.h"
#include "model/model.h"
#include "model/records/day_tables.h"
#include "platform/controls.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/option_dialog_mechanics.h"
#include "setup/run_option_dialogs.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Edits a number of runs and an ordered list of codes in one modal dialog. Create copies the
// stored order into a static working copy and fills the list boxes; appending and removing then
// change the working copy and the order list together, so row n of that list is codes[n]. Accept
// copies the order back and stores the number, which is also the dialog result. A cancel returns
// -1.
constexpr int kCodePosition = 199;
constexpr int kCodeList = 200;
constexpr int kOrderPosition = 201;
constexpr int kOrderList = 202;
constexpr int kRemove = 203;
constexpr int kStartsEdit = 800;
constexpr int kOrderAccept = 99;
constexpr int kStrFirstCode = 13899;   // code k is string 13899 + k
constexpr int kOneShiftCodes = 9;
constexpr int kTwoShiftCodes = 12;
constexpr int kStrAlreadyChosen = 286;  // "Este campo está ya seleccionado"
constexpr int kStrNoStarts = 4929;      // "El número de veces a empezar es 0"
constexpr int kOrderHelpContext = 31163;
constexpr files::RunField kStartsField{kStartsEdit, 0, files::FieldWidth::kInt32, 0, 999999, 0};

// The first count entries are nonzero codes and the rest are 0. Every change keeps this, since the
// zero marks the end of the order when it is loaded again.
struct OrderState {
  std::array<std::uint8_t, files::kResultScoreCodeCount> codes{};  // the working order, 0 after the last
  int count = 0;
};
OrderState& Order() {
  static OrderState state;
  return state;
}

// Codes 10 to 12 are offered only when the day has afternoon periods. The same limit decides which
// stored codes are accepted on Create.
int ListedCodes() { return model::DayTables().afternoonPeriodCount > 0 ? kTwoShiftCodes : kOneShiftCodes; }

void AppendCode(WindowHandle d) {
  const int position = platform::ListCurrent(platform::DialogItem(d, kCodeList));
  if (position < 0) return;
  OrderState& o = Order();
  // Codes start at 1 because 0 ends the order. This relies on the list keeping the order in which
  // Create filled it: row 0 is code 1, shown with string 13900.
  const auto code = static_cast<std::uint8_t>(position + 1);
  if (std::find(o.codes.begin(), o.codes.begin() + o.count, code) != o.codes.begin() + o.count) {
    services::ShowErrorById(kStrAlreadyChosen);
    return;
  }
  // A full order ignores a further code without a message; a repeated one has already been
  // reported above.
  if (o.count >= files::kResultScoreCodeCount) return;
  o.codes[static_cast<std::size_t>(o.count++)] = code;
  platform::ListAddItem(platform::DialogItem(d, kOrderList), services::LoadResString(kStrFirstCode + code));
}

void RemoveCode(WindowHandle d) {
  const WindowHandle list = platform::DialogItem(d, kOrderList);
  const int position = platform::ListCurrent(list);
  OrderState& o = Order();
  if (position < 0 || position >= o.count) return;
  // Closes the gap by moving the later codes one place down. Removing position 1 from 3, 1, 5, 0
  // gives 3, 5, 0, 0. The last entry is cleared afterwards because the move leaves its old value
  // there.
  std::copy(o.codes.begin() + position + 1, o.codes.end(), o.codes.begin() + position);
  o.codes.back() = 0;
  --o.count;
  platform::ListDeleteItem(list, position);
  // No row stays selected, as "Borrar" is grey until one is chosen.
  platform::SetListCurrent(list, -1);
  platform::EnableItem(d, kRemove, false);
}

void OnCreateOrder(WindowHandle d) {
  OptionDialogs().spinRepeat = 0;
  services::ShellState().helpContextId = kOrderHelpContext;
  services::CentreDialog(d);
  for (int id : {kCodeList, kOrderPosition, kOrderList}) {
    platform::SetControlFont(platform::DialogItem(d, id), services::ShellState().fonts.listFont);
  }
  const WindowHandle codes = platform::DialogItem(d, kCodeList);
  for (int k = 1; k <= ListedCodes(); ++k) platform::ListAddItem(codes, services::LoadResString(kStrFirstCode + k));
  // The limit is applied while the number is still unsigned. A value such as 4000000000 would turn
  // negative in the signed conversion, but here becomes 999999.
  ShowFieldValue(d, kStartsField, static_cast<std::int32_t>(std::min<std::uint32_t>(files::TimetablesToMake(), 999999)));
  OrderState& o = Order();
  // The state is static and would otherwise still hold the order of the previous run of the
  // dialog.
  o = OrderState{};
  for (std::uint8_t code : files::ResultScoreCodes()) {
    // Loading stops at the first unusable code and does not skip it. With nine listed codes, a
    // stored 2, 11, 4 is loaded as 2 alone.
    if (code == 0 || code > ListedCodes()) break;
    o.codes[static_cast<std::size_t>(o.count++)] = code;
    platform::ListAddItem(platform::DialogItem(d, kOrderList), services::LoadResString(kStrFirstCode + code));
  }
  platform::EnableItem(d, kRemove, false);
}

void OnAcceptOrder(WindowHandle d) {
  const OrderState& o = Order();
  std::copy(o.codes.begin(), o.codes.end(), files::ResultScoreCodes().begin());
  std::int32_t starts = 0;
  // With an empty order the number is not read at all: 0 is stored and returned without a
  // question.
  if (o.count > 0 && o.codes[0] <= ListedCodes()) {
    starts = TakeFieldValue(d, kStartsField);
    // A zero number with codes chosen needs a confirmation. Any answer but yes returns before
    // EndDialog, so the dialog stays open for a correction.
    if (starts == 0 && services::AskContinueById(kStrNoStarts, '\n') != platform::kAnswerYes) return;
  }
  files::SetTimetablesToMake(static_cast<std::uint32_t>(starts));
  platform::EndDialog(d, starts);
}

void OnOrderCommand(WindowHandle d, const Message& m) {
  switch (m.commandId) {
    case kCodeList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        // Positions are shown from 1; with no current row the -1 becomes 0.
        platform::SetItemInt(d, kCodePosition, platform::ListCurrent(m.control) + 1);
      } else if (m.notifyCode == platform::notify::kListDoubleClick) {
        AppendCode(d);
      }
      return;
    case kOrderList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        const int position = platform::ListCurrent(m.control);
        platform::SetItemInt(d, kOrderPosition, position + 1);
        platform::EnableItem(d, kRemove, position >= 0);
      }
      return;
    case kRemove: RemoveCode(d); return;
    case kOrderAccept:
      // Enter in the list of codes appends the code instead.
      if (platform::FocusedWindow() == platform::DialogItem(d, kCodeList)) {
        AppendCode(d);
      } else {
        OnAcceptOrder(d);
      }
      return;
    case kCancel: platform::EndDialog(d, -1); return;
    case services::kHelpCommand: services::ShowContextHelp(d); return;
    default: return;
  }
}

std::intptr_t PidePrefGrabarPCDlgProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnCreateOrder(m.window); return 1;
    case Msg::Command: OnOrderCommand(m.window, m); return 1;
    case Msg::VScroll: return RouteSpinScroll(m.window, m, [](int control) { return control == kStartsEdit ? &kStartsField : nullptr; }) ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

int RunPidePrefGrabarPC() {
  return services::RunDialogInModalLevel("PidePrefGrabarPC", services::ShellState().mainWindow, PidePrefGrabarPCDlgProc);
}

}  // namespace setup
