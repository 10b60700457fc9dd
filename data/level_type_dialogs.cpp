// "Editar niveles..." and "Editar tipos...": the 63 level labels and the 16
// type labels of the data window's kind, reordered with the move dialog,
// kept in ".niv" and ".tip" files and read back paired with the current
// ones, and every element kept on its level or types whatever the order. "Editar cargos..." edits the 63 teacher posts
// the same way as levels, without moving or renumbering anything.
#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "data/bulk_commands.h"
#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/level_correspondence.h"
#include "data/level_moves.h"
#include "files/files.h"
#include "files/exact_read.h"
#include "files/label_files.h"
#include "model/lists/element_renumbering.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/label_print.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace data {
namespace {

using files::kFictitiousLevelSlot;
using files::kLevelFileSize;
using files::kLevelSlots;
using files::kTypeFileSize;
using files::kTypeSlots;
using files::LabelRecords;
using platform::Message;
using platform::WindowHandle;

// Slot s has its first box at 256 + s and its second at 512 + s. The slot is recovered by
// subtraction elsewhere, so the ids must stay consecutive and the two ranges must not meet.
constexpr int kFirstLabelBox = 256;
constexpr int kSecondBox = 512;
constexpr int kMove = 95;
constexpr int kLabelsSave = 97;
constexpr int kLabelsLoad = 98;
constexpr int kLabelsPrint = 99;
constexpr int kLabelsAccept = 101;
constexpr int kLevelsHelp = 31022;
constexpr int kTypesHelp = 31023;
constexpr int kStrLevelCaptionTail = 494;  // ": Siglas - Nombre"
constexpr int kStrRepeatedLevel = 4480;    // "Repetida abreviatura en niveles: "
constexpr int kStrFictitious = 4237;       // "FIC  FICTICIOS"
constexpr int kUndoLevels = 21;
constexpr int kUndoTypes = 23;
constexpr int kEditLevelsCommand = 1241;
constexpr int kUndoPosts = 34;
constexpr int kPostLabelGroup = 4;
constexpr int kTeacherPostField = 120;
constexpr int kAcceptMode = 1;
constexpr int kCancelMode = 2;
constexpr int kStrWrongFileLength = 160;
constexpr int kStrLabelDataError = 164;

// The state of the one label dialog: the opening command sets the kind and the two flags, and
// creating the dialog resets the correspondence.
struct LabelDialog {
  int kind = 0;
  bool levels = true;  // two boxes per slot: abbreviation and name (levels and posts)
  // Set together with `levels`, because posts use the same two boxes per slot. Code that treats
  // posts apart must therefore test this flag before `levels`.
  bool posts = false;
  LevelOrder correspondence{};  // entry j: the old slot now at slot j
};
// One static instance serves every call, since the dialog procedure receives only a message. Only
// one label dialog can be open at a time.
LabelDialog& OpenLabels() {
  static LabelDialog dialog;
  return dialog;
}

int Slots() { return OpenLabels().levels ? kLevelSlots : kTypeSlots; }
// The slot that may not be edited; none among the posts.
int FixedSlot() {
  // -1 matches no slot; the focus handling tests for it before adding it to a box id.
  if (OpenLabels().posts) return -1;
  return OpenLabels().levels ? kFictitiousLevelSlot : kTypeSlots - 1;
}
// The group and the first slot of the labels in the name list.
int LabelGroup() { return OpenLabels().posts ? kPostLabelGroup : OpenLabels().kind; }
// Type labels share the group of their kind with the levels, starting at their own slot, while
// posts have a group of their own.
int FirstLabelSlot() {
  if (OpenLabels().posts) return model::kPostLabelSlot;
  return OpenLabels().levels ? 0 : model::kTypeLabelSlot;
}
// A flat index over all groups, as SetLabel takes it; LabelAt takes the group and the slot
// separately.
int LabelIndex(int slot) { return LabelGroup() * model::kLabelsPerKind + FirstLabelSlot() + slot; }

// A stored label is a length byte followed by its characters, with no reliance on a terminating
// zero.
std::string Label(int slot) {
  const std::uint8_t* label = model::LabelAt(LabelGroup(), FirstLabelSlot() + slot);
  return std::string(reinterpret_cast<const char*>(label + 1), label[0]);
}

// Labels are held in code page 1252, one byte per character, so the five-character split can count
// bytes; only the controls' texts are UTF-8.
std::string Utf8(const std::string& cp1252) { return platform::Utf8From1252(cp1252); }
std::string Box(WindowHandle dialog, int id) { return platform::Cp1252FromUtf8(platform::ItemText(dialog, id)); }
// Points into the model's header itself: a letter written through it changes the model at once,
// without waiting for "Aceptar".
std::uint8_t* TypeLetters() { return model::Model().header.data() + model::kTypeLettersOffset + 16 * OpenLabels().kind; }

// The boxes' texts as file records (40 bytes per slot).
LabelRecords RecordsFromBoxes(WindowHandle dialog) {
  LabelRecords records;
  for (int s = 0; s < Slots(); ++s) {
    records.push_back({Box(dialog, kFirstLabelBox + s), OpenLabels().levels ? Box(dialog, kSecondBox + s) : std::string()});
  }
  return records;
}

// In the type dialog the second boxes are left alone: they hold the letters, which belong to the
// position and don't travel with a moved label.
void FillBoxes(WindowHandle dialog, const LabelRecords& records) {
  for (int s = 0; s < Slots() && s < static_cast<int>(records.size()); ++s) {
    platform::SetItemText(dialog, kFirstLabelBox + s, Utf8(records[static_cast<std::size_t>(s)].first));
    if (OpenLabels().levels) platform::SetItemText(dialog, kSecondBox + s, Utf8(records[static_cast<std::size_t>(s)].second));
  }
}

// Splits each level or post label back into its two boxes: "MAT  Ciencias" gives "MAT" and
// "Ciencias". StoreAndEnd joins them the same way.
LabelRecords StoredRecords() {
  LabelRecords records;
  for (int s = 0; s < Slots(); ++s) {
    const std::string label = Label(s);
    if (!OpenLabels().levels) {
      records.push_back({label, ""});
      continue;
    }
    std::string abbreviation = label.substr(0, std::min<std::size_t>(label.size(), 5));
    // For an all-blank abbreviation the search gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    abbreviation.erase(abbreviation.find_last_not_of(' ') + 1);
    records.push_back({abbreviation, label.size() > 5 ? label.substr(5) : std::string()});
  }
  return records;
}

// ---- Renumbering the elements through the correspondence.

// The first real element: rooms and teachers begin with "no room" and "no
// teacher".
int FirstElement(int kind) { return kind == model::kRooms || kind == model::kTeachers ? 1 : 0; }

// Reads the correspondence backwards, from old slot to new. With entries 2, 0, 1 at the start, old
// slot 2 is found at position 0 and old slot 0 at position 1. A slot that appears nowhere keeps
// its number, and the first match wins.
int NewSlotOf(int old) {
  const auto& c = OpenLabels().correspondence;
  for (int j = 0; j < Slots(); ++j) {
    if (c[static_cast<std::size_t>(j)] == old) return j;
  }
  return old;
}

// Moves whatever refers to a level of this kind to its new slot. Each value is read and written
// once, because mapping it a second time would send it to a wrong slot.
void RenumberLevels() {
  const int kind = OpenLabels().kind;
  for (int e = FirstElement(kind); e < model::ElementCountOfKind(kind); ++e) {
    model::Record r = model::ElementRecordAt(kind, e);
    // Values outside the slots are no level of the table and stay as they are.
    if (model::Level(r) < kLevelSlots) model::SetLevel(r, NewSlotOf(model::Level(r)));
    const int second = model::ElementSubLevel(kind, e);
    if (second >= 0 && second < kLevelSlots) model::SetElementSubLevel(kind, e, NewSlotOf(second));
  }
  if (kind == model::kSubjects) model::RenumberDistributionLevels(false, NewSlotOf);
  if (kind != model::kTeachers) return;
  model::RenumberDistributionLevels(true, NewSlotOf);
  // The low seven bits of this subject byte hold a teacher level, so reordering the teachers'
  // levels must change the subjects too. Bit 7 is kept: 0x83 becomes 0x85 when level 3 moves to
  // slot 5.
  for (int s = 0; s < model::ElementCountOfKind(model::kSubjects); ++s) {
    std::uint8_t& department = model::SubjectRecord(s)[162];
    if ((department & 0x7F) < kLevelSlots) department = static_cast<std::uint8_t>((department & 0x80) | NewSlotOf(department & 0x7F));
  }
}

// Builds each element's type mask anew: bit t comes from the old bit that the correspondence names
// for t. If entry 0 is 2, an element with only old bit 2 set (mask 4) gets bit 0 (mask 1). The old
// mask is read first, so no bit is overwritten before use.
void RenumberTypes() {
  const int kind = OpenLabels().kind;
  for (int e = FirstElement(kind); e < model::ElementCountOfKind(kind); ++e) {
    model::Record r = model::ElementRecordAt(kind, e);
    const int old = model::TypeBits(r);
    int bits = 0;
    for (int t = 0; t < kTypeSlots; ++t) bits |= ((old >> OpenLabels().correspondence[static_cast<std::size_t>(t)]) & 1) << t;
    model::SetTypeBits(r, bits);
  }
}

// The abbreviation of a stored level label: its first five characters
// without the trailing blanks.
std::string StoredAbbreviation(int kind, int level) {
  const std::uint8_t* label = model::LabelAt(kind, level);
  std::string abbreviation(reinterpret_cast<const char*>(label + 1), std::min<int>(label[0], 5));
  abbreviation.erase(abbreviation.find_last_not_of(' ') + 1);
  return abbreviation;
}

}  // namespace

// Returns 1 when the abbreviations are distinct or the user accepts the repetition, and 0 when the
// user declines. It asks about the first repeated pair only, and leaves out the fictitious slot.
int CheckLevelAbbreviations(int kind) {
  for (int a = 0; a < kFictitiousLevelSlot; ++a) {
    const std::string first = StoredAbbreviation(kind, a);
    // Unnamed levels may be as many as the user likes; they don't count as repeated.
    if (first.empty()) continue;
    for (int b = a + 1; b < kFictitiousLevelSlot; ++b) {
      const std::string second = StoredAbbreviation(kind, b);
      if (second != first) continue;  // "AB" and "ab" are two levels
      // Slots count from 0 but the user sees them from 1: slots 0 and 3 are shown as "1-4".
      const std::string numbers = std::to_string(a + 1) + "-" + std::to_string(b + 1) + "\n" + services::LoadResString(services::kStrContinue);
      return services::AskYesNoByIdWithText(kStrRepeatedLevel, services::kStyleQuestion, numbers) == platform::kAnswerYes ? 1 : 0;
    }
  }
  return 1;
}

namespace {

// Stores the labels (mode 1 "Aceptar", 2 "Cancelar"), renumbers and ends.
void StoreAndEnd(WindowHandle dialog, int mode) {
  int flag = mode;
  const LabelRecords records = RecordsFromBoxes(dialog);
  for (int s = 0; s < Slots(); ++s) {
    const auto& [first, second] = records[static_cast<std::size_t>(s)];
    std::string label = first;
    if (OpenLabels().levels && !second.empty()) {
      // Padding to five characters puts the name at a fixed place, where StoredRecords looks for
      // it: "AB" and "Norte" give "AB   Norte". Without a name nothing is padded.
      label.resize(5, ' ');
      label += second;
    }
    // SetLabel may change the flag through the pointer, so its former value is kept. Cancelling
    // ends here only if the flag was and remains "cancel" and the call gives 0; otherwise the loop
    // goes on and finishes as when accepting.
    const int before = flag;
    if (model::SetLabel(LabelIndex(s), label, &flag) == 0 && before == kCancelMode && flag == kCancelMode) {
      platform::EndDialog(dialog, -1);
      return;
    }
  }
  if (OpenLabels().posts) {
    platform::EndDialog(dialog, 1);
  } else if (OpenLabels().levels) {
    RenumberLevels();
    // The check reads the stored labels, so it must come after the loop above.
    platform::EndDialog(dialog, CheckLevelAbbreviations(OpenLabels().kind));
  } else {
    RenumberTypes();
    platform::EndDialog(dialog, 1);
  }
}

// ---- Moving: the boxes and the correspondence follow the new order.

bool IsLevelUsed(int level, int kind) {
  for (int e = FirstElement(kind); e < model::ElementCountOfKind(kind); ++e) {
    if (model::Level(model::ElementRecordAt(kind, e)) == level) return true;
  }
  return false;
}

// Works on the boxes' present texts, so edits not yet accepted move along with their rows. The
// model's elements are untouched until the labels are stored.
void MoveLabels(WindowHandle dialog) {
  LevelMoveRows rows;
  rows.levels = OpenLabels().levels;
  rows.kind = OpenLabels().kind;
  rows.records = RecordsFromBoxes(dialog);
  rows.typeLetters = TypeLetters();
  // The elements still carry their old numbers while the dialog is open, so a row is looked up by
  // its old slot and not by its position.
  for (int s = 0; s < Slots(); ++s) rows.used.push_back(IsLevelUsed(OpenLabels().correspondence[static_cast<std::size_t>(s)], OpenLabels().kind));
  LevelOrder order{};
  std::iota(order.begin(), order.end(), 0);
  if (MoveLevelsOrTypes(dialog, rows, order) != 1) return;
  // A copy is needed because the loop overwrites the entries it reads from. Successive moves
  // combine: entries 2, 0, 1 with the order 1, 0, 2 become 0, 2, 1.
  const LevelOrder before = OpenLabels().correspondence;
  LabelRecords moved(rows.records.size());
  for (int p = 0; p < Slots(); ++p) {
    const auto from = static_cast<std::size_t>(order[static_cast<std::size_t>(p)]);
    moved[static_cast<std::size_t>(p)] = rows.records[from];
    OpenLabels().correspondence[static_cast<std::size_t>(p)] = before[from];
  }
  FillBoxes(dialog, moved);
}

// ---- Files.

void SaveFile(WindowHandle dialog) {
  // The file takes what the boxes show, including edits not yet accepted.
  const std::vector<std::uint8_t> bytes = files::LabelFileBytes(RecordsFromBoxes(dialog), OpenLabels().levels);
  files::ChooseAndWriteFileByMask(dialog, OpenLabels().levels ? files::kLevelMask : files::kTypeMask, -1, bytes);
}

// The user pairs the boxes' levels or types with the file's; each slot's
// elements then go to the file slot paired with it. False when cancelled.
bool TakeFileCorrespondence(WindowHandle dialog, const LabelRecords& file) {
  const LabelRecords current = RecordsFromBoxes(dialog);
  std::vector<int> fileSlotOf;
  if (ChooseLevelCorrespondence(dialog, OpenLabels().levels, current, file, fileSlotOf) != 1) return false;
  // Read from a copy, since targets may cross: when slots 0 and 3 are paired with each other's
  // place, each needs the entry the other one overwrites.
  const LevelOrder before = OpenLabels().correspondence;
  for (int s = 0; s < Slots(); ++s) {
    const int target = fileSlotOf[static_cast<std::size_t>(s)];
    // A negative target marks a slot left unpaired, which changes no entry.
    if (target >= 0) OpenLabels().correspondence[static_cast<std::size_t>(target)] = before[static_cast<std::size_t>(s)];
  }
  return true;
}

// Every check comes before the boxes are touched, so a wrong or unreadable file leaves the dialog
// as it was. Loaded labels reach the model only when stored.
void LoadFile(WindowHandle dialog) {
  files::FileHandle file = files::ChooseAndOpenFileByMask(dialog, OpenLabels().levels ? files::kLevelMask : files::kTypeMask, -1);
  if (file == files::kNoFile) return;
  const std::int64_t size = platform::FileSize(file);
  const std::size_t expected = OpenLabels().levels ? kLevelFileSize : kTypeFileSize;
  if (size != static_cast<std::int64_t>(expected)) {
    files::CloseFileChecked(file);
    services::ShowErrorById(kStrWrongFileLength);
    return;
  }
  std::vector<std::uint8_t> bytes(expected);
  const bool read = files::ReadExactlyAt(file, 0, bytes);
  files::CloseFileChecked(file);
  if (!read) return;
  LabelRecords records;
  if (!files::ReadLabelFile(bytes, OpenLabels().levels, records)) {
    services::ShowErrorById(kStrLabelDataError);
    return;
  }
  // The file's text for the fictitious level is replaced with the program's own, since that slot
  // cannot be edited.
  if (FixedSlot() == kFictitiousLevelSlot) {
    const std::string fictitious = platform::Cp1252FromUtf8(services::LoadResString(kStrFictitious));
    records[kFictitiousLevelSlot] = {fictitious.substr(0, 5), fictitious.size() > 5 ? fictitious.substr(5) : ""};
  }
  // Posts need no pairing because storing them renumbers nothing. Cancelling the pairing keeps
  // both the boxes and the correspondence.
  if (!OpenLabels().posts && !TakeFileCorrespondence(dialog, records)) return;
  FillBoxes(dialog, records);
}

// ---- The dialogs.

void SetUpBoxes(WindowHandle dialog) {
  // The five-character limit matches the fixed width of the abbreviation in a stored label. For
  // types the first box takes the whole name and the second a single letter.
  for (int s = 0; s < Slots(); ++s) {
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstLabelBox + s), OpenLabels().levels ? 5 : 32);
    platform::SetEditLimit(platform::DialogItem(dialog, kSecondBox + s), OpenLabels().levels ? 32 : 1);
  }
}

void Print(WindowHandle dialog) {
  if (OpenLabels().posts) {
    print::PrintTeacherPostNames(dialog, RecordsFromBoxes(dialog));
  } else if (OpenLabels().levels) {
    print::PrintLevelNames(dialog, RecordsFromBoxes(dialog));
  } else {
    print::PrintTypeNames(dialog, RecordsFromBoxes(dialog), TypeLetters());
  }
}

std::intptr_t OnCreateLabels(WindowHandle dialog) {
  services::CentreDialog(dialog);
  LabelDialog& d = OpenLabels();
  // Starts from "nothing moved" at each opening. When the dialog is reopened after a declined
  // repetition the elements are already renumbered, and a leftover correspondence would move them
  // again.
  std::iota(d.correspondence.begin(), d.correspondence.end(), 0);
  if (!d.posts) {
    std::string caption = platform::DialogCaption(dialog) + services::LoadResString(kStrKindNames + d.kind);
    if (d.levels) caption += services::LoadResString(kStrLevelCaptionTail);
    platform::SetDialogCaption(dialog, caption);
    services::ShellState().helpContextId = d.levels ? kLevelsHelp : kTypesHelp;
  }
  SetUpBoxes(dialog);
  FillBoxes(dialog, StoredRecords());
  // The letters are not part of the label records, so they are filled in separately from the
  // model.
  if (!d.levels) {
    for (int t = 0; t < kTypeSlots; ++t) {
      platform::SetItemText(dialog, kSecondBox + t, Utf8(std::string(1, static_cast<char>(TypeLetters()[t]))));
    }
  }
  return 1;
}

// Tells whether Enter was pressed inside a label box, where it steps to the next control and
// doesn't accept.
bool InSlotBox(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  for (int s = 0; s < Slots(); ++s) {
    if (focus == platform::DialogItem(dialog, kFirstLabelBox + s) || focus == platform::DialogItem(dialog, kSecondBox + s)) return true;
  }
  return false;
}

std::intptr_t LabelDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateLabels(m.window);
    case platform::Msg::Command: {
      const int id = m.commandId;
      if (!OpenLabels().levels && id >= kSecondBox && id < kSecondBox + kTypeSlots &&
          m.notifyCode == platform::notify::kEditKillFocus) {
        const std::string letter = Box(m.window, id);
        // Stored as soon as the box loses the focus; an emptied box keeps the former letter.
        if (!letter.empty()) TypeLetters()[id - kSecondBox] = static_cast<std::uint8_t>(letter[0]);
        return 1;
      }
      if (id >= kFirstLabelBox && id < kSecondBox + kLevelSlots && m.notifyCode == platform::notify::kEditSetFocus) {
        // The fixed slot is not edited: its boxes pass the focus on to "Aceptar".
        if (FixedSlot() >= 0 && (id == kFirstLabelBox + FixedSlot() || id == kSecondBox + FixedSlot())) {
          platform::GiveFocus(platform::DialogItem(m.window, kLabelsAccept));
        } else {
          platform::SetEditSelection(platform::DialogItem(m.window, id), 0, -1);
        }
        return 1;
      }
      switch (id) {
        case kMove: MoveLabels(m.window); return 1;
        case kLabelsSave: SaveFile(m.window); return 1;
        case kLabelsLoad: LoadFile(m.window); return 1;
        case kLabelsPrint: Print(m.window); return 1;
        case kLabelsAccept: StoreAndEnd(m.window, kAcceptMode); return 1;
        // Command 1 is the standard OK id, which Windows sends for Enter.
        case 1:
          if (InSlotBox(m.window)) {
            platform::GiveFocus(platform::NextTabItem(m.window, platform::FocusedWindow()));
          } else {
            StoreAndEnd(m.window, kAcceptMode);
          }
          return 1;
        case 2: StoreAndEnd(m.window, kCancelMode); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    }
    default: return 0;
  }
}

}  // namespace

void EditLevelsOrTypes(int commandId) {
  LabelDialog& d = OpenLabels();
  d.kind = DataWindow().kind;
  d.levels = commandId == kEditLevelsCommand;
  d.posts = false;
  // Taken once, before the loop, so undoing returns to the state before the first opening even if
  // the dialog is shown several times.
  model::TakeUndoSnapshot(d.levels ? kUndoLevels : kUndoTypes, d.kind);
  int answer = 0;
  do {
    answer = services::RunDialogInModalLevel(d.levels ? "NivelesDatos" : "TiposDatos", DataWindow().window, LabelDlgProc);
  } while (answer == 0);
  if (answer > 0) RedisplayCurrentElement();
}

void EditTeacherPosts() {
  // The defaults leave `levels` true, which gives posts their two boxes per slot.
  OpenLabels() = {};
  OpenLabels().kind = model::kTeachers;
  OpenLabels().posts = true;
  model::TakeUndoSnapshot(kUndoPosts, model::kTeachers);
  if (services::RunDialogInModalLevel("CargosProfesores", DataWindow().window, LabelDlgProc) <= 0) return;
  RedisplayCurrentElement();
  RedisplayField(kTeacherPostField);
}

}  // namespace data
