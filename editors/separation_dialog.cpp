// The separation of classes in a room (ElijaSeparacionAula) or in a group
// (ElijaSeparacionGrupo): the number of blank cells required between two
// classes and what counts as separated, in one word.
#include <string>

#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/number_edits.h"
#include "editors/room_conditions.h"
#include "editors/string_ids.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Asks for a separation word in a modal dialog and, for a room or group already in the model,
// writes a changed word into field 61 or 68 of its record. Both entry points first fill one shared
// Separation, because the dialog procedure receives nothing but a message and reads what it is
// editing from there. Creation shows the stored word, acceptance rebuilds it from the controls,
// and the result returns through the modal run. For a group still to be added no record is written
// and the caller gets the word.
constexpr int kSeparationDescription = 98;
constexpr int kFirstSeparationRadio = 400;
constexpr int kLastSeparationRadio = 404;
// 1280 is 5 << 8, one past the last of the five radios, so below it word >> 8 stays within 0 to 4.
constexpr int kRadioWordLimit = 1280;  // words from here on carry no radio choice
constexpr NumberEdit kSeparationCells{200, 300, 0, 126, 3, 0};
constexpr int kStrGroupNotSeparatedMultiple = 5354;
constexpr int kRoomSeparationHelp = 31110;
constexpr int kGroupSeparationHelp = 31180;

struct Separation {
  int kind = model::kRooms;
  int element = 0;          // -1: a group still to be added
  std::string description;  // of a group still to be added (UTF-8)
  int initialCells = 0;
  int combo() const { return kind == model::kRooms ? 2042 : 2092; }
  int respectWord() const { return kind == model::kRooms ? 42 : 92; }
  // The room's topic serves also a group still to be added from the units
  // window.
  int help() const { return kind == model::kGroups && element >= 0 ? kGroupSeparationHelp : kRoomSeparationHelp; }
};

// Serves one dialog at a time: the next opening overwrites it, so a second one must not start
// while the first still reads it.
Separation& OpenSeparation() {
  static Separation s;
  return s;
}

// The low seven bits hold the cells and the bits from 8 up the radio choice: 515 (0x203) means 3
// cells and the third radio, 402. A negative element has no record to read, so the caller's cells
// are used and the radio part comes out as 0.
int StoredWord(int kind, int element) {
  if (element < 0) return OpenSeparation().initialCells & 0x7F;
  const model::Record r = model::ElementRecordAt(kind, element);
  return kind == model::kRooms ? model::RoomField61(r) : model::GroupField68(r);
}

void OnCreateSeparation(WindowHandle dialog) {
  const Separation& s = OpenSeparation();
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = s.help();
  if (s.element < 0) {
    platform::SetItemText(dialog, kSeparationDescription, s.description);
  } else {
    // The model writes its text in code page 1252 while the controls take UTF-8, so the line is
    // converted; a new group's description is UTF-8 already.
    char line[100] = {};
    model::DescribeElementLine(s.element, s.kind, line);
    platform::SetItemText(dialog, kSeparationDescription, platform::Utf8From1252(line));
  }
  const int word = StoredWord(s.kind, s.element);
  SetUpNumberEdit(dialog, kSeparationCells, word & 0x7F);
  if (word < kRadioWordLimit) platform::CheckRadioItem(dialog, kFirstSeparationRadio, kLastSeparationRadio, kFirstSeparationRadio + (word >> 8));
  FillRespectCombo(platform::DialogItem(dialog, s.combo()), s.respectWord(), false);
}

// The cells, and for a separation the first checked choice in bits 8-10.
int AcceptedWord(WindowHandle dialog) {
  const int cells = TypedNumber(dialog, kSeparationCells);
  // Zero cells means no separation, so the radio choice is dropped and the word is plain 0.
  // Otherwise 5 cells with radio 402 give 5 | (2 << 8) = 517. With no radio checked the cells
  // stand alone, which reads back as the first radio.
  if (cells == 0) return 0;
  for (int id = kFirstSeparationRadio; id <= kLastSeparationRadio; ++id) {
    if (platform::ItemCheck(dialog, id) == platform::CheckState::Checked) return cells | ((id - kFirstSeparationRadio) << 8);
  }
  return cells;
}

std::intptr_t SeparationProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateSeparation(dialog); return 1;
    case platform::Msg::ControlColour: return PaintNumberEdit(dialog, kSeparationCells, m.controlColour);
    case platform::Msg::Command:
      switch (m.commandId) {
        case 200:
          // Clamping waits until the field loses the focus, so a half-typed number is not altered.
          if (m.notifyCode == platform::notify::kEditKillFocus) ClampTypedNumber(dialog, kSeparationCells);
          return 1;
        case 1:
        case kAcceptButton:
          // The respect word is stored here and not by the caller, so it is kept even when the
          // separation word turns out unchanged. Cancelling skips it.
          StoreRespectCombo(platform::DialogItem(dialog, OpenSeparation().combo()), OpenSeparation().respectWord());
          ui::EndChoice(dialog, m.commandId, AcceptedWord(dialog));
          return 1;
        case 2: ui::EndChoice(dialog, m.commandId, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Returns the accepted word, or -1 after cancelling, a failed dialog or a refusal. The element
// must already be in the model, because its record is fetched first; multiple rooms and groups are
// refused before the dialog opens.
int ChooseSeparation(WindowHandle owner, int kind, int element) {
  const model::Record r = model::ElementRecordAt(kind, element);
  if (kind == model::kRooms && model::RoomMultiple(r) != 0) {
    services::ShowNoticeById(kStrNotEquivalentSeparatedMultiple);
    return -1;
  }
  if (kind == model::kGroups && model::GroupMultiple(r) != 0) {
    services::ShowNoticeById(kStrGroupNotSeparatedMultiple);
    return -1;
  }
  OpenSeparation() = {kind, element, {}, 0};
  const char* name = kind == model::kRooms ? "ElijaSeparacionAula" : "ElijaSeparacionGrupo";
  int result = services::RunDialogInModalLevel(name, owner, SeparationProcedure);
  if (result == platform::kDialogFailed) result = -1;
  // Comparing with the stored word keeps an acceptance without changes from marking the data as
  // modified. A result of 0 is a real value that clears the separation, hence the test for >= 0.
  if (result >= 0 && result != StoredWord(kind, element)) {
    model::GiveFieldToElement(kind, element, kind == model::kRooms ? 61 : 68, r, r, result, 1);
    MarkModified();
  }
  // Stands outside the test above, so it runs for a room after cancelling too.
  if (kind == model::kRooms) WarnEquivalentAndSeparated(element);
  return result;
}

// Returns the new word for the caller to keep, or -1. At opening the dialog shows the low seven
// bits of cells with the first radio checked.
int ChooseNewGroupSeparation(WindowHandle owner, const std::string& description, int cells) {
  OpenSeparation() = {model::kGroups, -1, description, cells};
  const int result = services::RunDialogInModalLevel("ElijaSeparacionGrupo", owner, SeparationProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
