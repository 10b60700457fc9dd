// The general initial condition behind a field: the respect word of the
// ParameterBlock that says how the generator respects the field, the choice
// of a field that has one and the dialog that edits the word.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "editors/choice_family.h"
#include "editors/data_window_host.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/field_availability.h"
#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Both texts are found by adding the word number to a base: word 59 has its label in string 6059
// and its explanation in string 2059.
constexpr int kWordLabelBase = 6000;
constexpr int kWordExplanationBase = 2000;
constexpr int kFieldList = 200;
constexpr int kFieldNumber = 201;
constexpr int kWordLabel = 2000;
constexpr int kWordExplanation = 99;
constexpr int kModeCombo = 2001;
constexpr int kCmdChooseField = 2570;

// Says where the condition of a field is edited. A word above 0 is a parameter word edited here, 0
// sends the user to the field itself and -1 to a command of the main window. Fields may share a
// word: 26 and 42 both use 44.
struct FieldWord {
  int code;
  int word;
};
constexpr FieldWord kFieldWords[] = {
    {22, -1},  {34, -1},  {88, -1}, {105, -1}, {107, -1}, {130, -1}, {23, 0},  {31, 0},   {33, 0},   {41, 0},
    {61, 0},   {68, 0},   {77, 0},  {81, 0},   {84, 0},   {90, 0},   {112, 0}, {113, 0},  {24, 59},  {26, 44},
    {42, 44},  {47, 43},  {79, 58}, {80, 45},  {86, 35},  {92, 36},  {96, 37}, {100, 90}, {101, 91}, {103, 41},
    {109, 34}};

struct MainCommand {
  int code;
  int command;
};
// Each code with word -1 in the table above needs an entry here; without one,
// EditFieldInitialCondition would find no command and do nothing.
constexpr MainCommand kMainCommands[] = {{22, 1016}, {34, 1284}, {88, 1045}, {105, 1046}, {107, 17430}, {130, 1048}};

// Carries the word into RespectWordProc, which reads it again on each message, so it must not
// change while the dialog is open.
int& CurrentRespectWord() {
  static int word = 0;
  return word;
}

int FieldCodeAt(int kind, int position) {
  const auto fields = model::ElementFieldList(kind);
  // Position 0 is the first editable field. Outside the range the code is 0, which is not in the
  // table, so its respect word comes out as -2.
  return position >= 0 && position < model::EditableFieldCount(kind) ? fields[static_cast<std::size_t>(position)] : 0;
}

// ---- SeleccionaCondiniCampo.

struct FieldChoice {
  // The list shows a subset of the fields, so a row is not a field position. With positions {2, 5,
  // 9}, row 1 stands for position 5; the list must therefore keep the order in which the rows were
  // added.
  int kind = 0;
  int current = 0;
  std::vector<int> positions;  // of the listed fields
};

FieldChoice& Choice() {
  static FieldChoice choice;
  return choice;
}

std::intptr_t ChooseFieldProc(const Message& m) {
  const WindowHandle list = platform::DialogItem(m.window, kFieldList);
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      FieldChoice& c = Choice();
      int selected = 0;
      for (int position : c.positions) {
        // The count before adding is the row this field is about to get. If the current field is
        // not listed, the first row stays selected.
        if (position == c.current) selected = platform::ListCount(list);
        platform::ListAddItem(list, FieldLabelWithoutColon(c.kind, position));
      }
      platform::SetListCurrent(list, selected);
      platform::SetItemInt(m.window, kFieldNumber, selected + 1);
      platform::FocusItem(m.window, kFieldList);
      return 0;
    }
    case platform::Msg::Command:
      if (m.commandId == kFieldList && m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemInt(m.window, kFieldNumber, platform::ListCurrent(list) + 1);
        return 1;
      }
      if ((m.commandId == kFieldList && m.notifyCode == platform::notify::kListDoubleClick) || m.commandId == 1) {
        const int row = platform::ListCurrent(list);
        const auto& positions = Choice().positions;
        // Ends with the field position, not the row; no valid row gives -1, the same as
        // cancelling.
        platform::EndDialog(m.window, row >= 0 && row < static_cast<int>(positions.size()) ? positions[row] : -1);
        return 1;
      }
      if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
        return 1;
      }
      return 0;
    default: return 0;
  }
}

// ---- PideValorCondIniDato.

std::intptr_t RespectWordProc(const Message& m) {
  const WindowHandle combo = platform::DialogItem(m.window, kModeCombo);
  const int word = CurrentRespectWord();
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      platform::SetItemText(m.window, kWordLabel, services::LoadResString(kWordLabelBase + word));
      std::string explanation = services::LoadResString(kWordExplanationBase + word);
      // Cuts the explanation at its last opening bracket: "Text (a) (b)" is shown as "Text (a) ".
      // Without a bracket it is shown whole.
      if (const std::size_t open = explanation.rfind('('); open != std::string::npos) explanation.erase(open);
      platform::SetItemText(m.window, kWordExplanation, explanation);
      FillRespectCombo(combo, word, word == 59 || word == 45);
      return 1;
    }
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == kAcceptButton) {
        // The choice must be stored before the dialog ends, while the combo still exists.
        // Cancelling skips this and leaves the word as it was.
        StoreRespectCombo(combo, word);
        platform::EndDialog(m.window, 1);
        return 1;
      }
      if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
        return 1;
      }
      return 0;
    default: return 0;
  }
}

}  // namespace

// Gives -2 for a field without an entry, which keeps it apart from -1, a condition edited through
// a main window command.
int RespectWordOfField(int code) {
  for (const FieldWord& f : kFieldWords) {
    if (f.code == code) return f.word;
  }
  return -2;
}

int RunSeleccionaCondiniCampo(WindowHandle owner, int kind, int currentPosition) {
  FieldChoice& c = Choice();
  // Replaces the whole object, so no rows remain from an earlier use of the dialog.
  c = FieldChoice{kind, currentPosition, {}};
  for (int position = 0; position < model::EditableFieldCount(kind); ++position) {
    const int code = FieldCodeAt(kind, position);
    // Accepting -1 and above takes in the three kinds of entry and leaves out just the -2 of
    // unlisted fields. If nothing qualifies the dialog still opens, with an empty list, and yields
    // -1.
    if (!IsFieldUnavailable(kind, code) && RespectWordOfField(code) >= -1) c.positions.push_back(position);
  }
  const int result = services::RunDialogInModalLevel("SeleccionaCondiniCampo", owner, ChooseFieldProc);
  return result == platform::kDialogFailed ? -1 : result;
}

int RunPideValorCondIniDato(WindowHandle owner, int word) {
  // The dialog reads the word while it is being created, so it is set first.
  CurrentRespectWord() = word;
  const int result = services::RunDialogInModalLevel("PideValorCondIniDato", owner, RespectWordProc);
  return result == platform::kDialogFailed ? -1 : result;
}

// Finds the field, asks for another one if it has no usable condition, then goes by its respect
// word: to the field itself, to a main window command or to the dialog for the word.
void EditFieldInitialCondition(int command) {
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  if (t.window == platform::kNoWindow) return;
  int position = t.fieldPosition;
  // A position left pending by another part of the program takes precedence over the current
  // field, except when the user asked to choose. It is cleared in either case, so it serves for
  // one command at most.
  if (command != kCmdChooseField && Editors().pendingFieldPosition >= 0) position = Editors().pendingFieldPosition;
  Editors().pendingFieldPosition = -1;
  int code = FieldCodeAt(t.kind, position);
  int word = RespectWordOfField(code);
  // A field out of range has code 0 and word -2, so it also ends up in the choice dialog.
  if (command == kCmdChooseField || word == -2 || IsFieldUnavailable(t.kind, code)) {
    position = RunSeleccionaCondiniCampo(t.window, t.kind, position);
    if (position < 0) return;
    code = FieldCodeAt(t.kind, position);
    word = RespectWordOfField(code);
  }
  // No general word to edit: the field is made current, and focused if its control exists and is
  // enabled.
  if (word == 0) {
    DataWindow().MakeFieldCurrent(code);
    const WindowHandle control = platform::ChildById(t.window, code);
    if (control != platform::kNoWindow && platform::WindowEnabled(control)) platform::GiveFocus(control);
  } else if (word == -1) {
    for (const MainCommand& c : kMainCommands) {
      if (c.code != code) continue;
      // Packs element, field code and a teacher mark into one number: teacher 5 with field 88
      // gives 5 * 65536 + 88 * 256 + 3 = 350211. The codes in the table fit in their eight bits,
      // and a missing element counts as 0.
      Editors().pendingInitialCondition = (std::max(t.element, 0) << 16) | (code << 8) | (t.kind == model::kTeachers ? 3 : 0);
      // The command is posted, so it is handled after this function has returned; the pending
      // value above has to be stored before it.
      platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(c.command));
    }
  } else if (word > 0) {
    RunPideValorCondIniDato(t.window, word);
  }
}

}  // namespace editors
