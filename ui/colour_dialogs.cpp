/*
 * Runs two modal dialogs, ColoresPon for the colour sets and tables and PonerColorEn for the views
 * in which a colour pair is used, and a direct edit of one cursor text colour. EditColourTables
 * saves the current colours, reads them back as one block and opens ColoresPon on it; the control
 * handlers change that block and repaint. The settings receive it on acceptance, or earlier when a
 * colour file command needs it. Block, shown set, shown table and swap state live in one static
 * object, so the block must be filled before the dialog opens. PonerColorEn writes its mask
 * straight to the preferences.
 */
#include "ui/colour_dialogs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <algorithm>

#include "files/files.h"
#include "files/settings_file.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_dialog_buttons.h"
#include "ui/colour_schemes.h"
#include "ui/colour_values.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"
#include "ui/string_ids.h"

namespace ui {
namespace {

using platform::WindowHandle;

// The records before kTablesRecord hold the slots of sets and cursor texts; the four tables of 64
// four-byte entries follow from record 5 on.
constexpr int kBlockSize = 21 * files::kColourRecordSize;
constexpr int kTablesRecord = 5;
constexpr int kTableBytes = kColourTableEntries * 4;
constexpr int kFirstSetRadio = 500;
constexpr int kFirstTableRadio = 600;
constexpr int kFirstSlotButton = 200;
constexpr int kLastSlotButton = 211;
constexpr int kCursorTextButton = 215;
// Equals kCursorTextButton minus kFirstSlotButton, 215 - 200 = 15, so SlotOfButton needs no
// special case for the cursor text.
constexpr int kCursorTextSlot = 15;
constexpr int kFirstWindowsBox = 400;
constexpr int kLastWindowsBox = 409;
constexpr int kFirstEntryButton = 1000;
constexpr int kLastEntryButton = 1063;
constexpr int kSwapBox = 650;
constexpr int kFirstPairButton = 700;
constexpr int kFirstSlotSample = 100;
constexpr int kTableSample = 120;
constexpr int kStrFirstSample = 512;
constexpr int kColoursHelpTopic = 1009;
constexpr int kStrAcceptHelp = 1984;
constexpr int kStrCancelHelp = 1985;
constexpr int kSaveColourFile = 521;
constexpr int kReadColourFile = 522;
constexpr int kSavePaletteFile = 531;
constexpr int kReadPaletteFile = 532;
constexpr int kColourFileVariant = 6;
constexpr int kPaletteFileVariant = 7;

// Working state of ColoresPon, kept between openings: EditColourTables refills the block and
// clears published, OnCreateColours sets the rest except focusedEntry, which keeps its last value.
struct ColourDialog {
  std::array<std::uint8_t, kBlockSize> block{};
  int shownSet = 0;
  int shownTable = 0;
  // Holds -1 while no entry waits for its partner.
  int swapFirst = -1;  // the entry remembered by the swap mode
  int focusedEntry = 0;  // the table entry the sample shows
  // Tells EditColourTables that a cancelled dialog must still put the old colours back, since the
  // settings already hold edited ones.
  bool published = false;  // the shown colours were put in place for a colour file
};

ColourDialog& Open() {
  static ColourDialog d;
  return d;
}

std::size_t SlotOffset(int record, int slot) {
  return static_cast<std::size_t>(record * files::kColourRecordSize + 4 * slot);
}
std::uint32_t SlotValue(int record, int slot) { return services::ReadU32(&Open().block[SlotOffset(record, slot)]); }
void SetSlotValue(int record, int slot, std::uint32_t value) {
  services::WriteU32(&Open().block[SlotOffset(record, slot)], value);
}
// Depends on the shown table: with table 2, entry 10 lies 2 * 256 + 40 = 552 bytes past the start
// of the tables. An entry number kept while the table changes therefore addresses another table's
// colour.
std::size_t EntryOffset(int entry) {
  return static_cast<std::size_t>(kTablesRecord * files::kColourRecordSize + Open().shownTable * kTableBytes + 4 * entry);
}
std::uint32_t EntryValue(int entry) { return services::ReadU32(&Open().block[EntryOffset(entry)]); }
void SetEntryValue(int entry, std::uint32_t value) { services::WriteU32(&Open().block[EntryOffset(entry)], value); }

// The record and slot a colour button edits: slots 0-11 of the shown set,
// slot 15 of the shown table's record for the cursor text.
int RecordOfButton(int id) { return id == kCursorTextButton ? Open().shownTable : Open().shownSet; }
int SlotOfButton(int id) { return id - kFirstSlotButton; }

// Turns a stored slot into the colour to paint, resolving values with a top byte. Slot 15 is
// handled here, black for such a value, because ColourValue answers slot 15 with the active
// table's text colour and ignores the set it is given.
platform::ColourRef ShownColour(int record, int slot) {
  const std::uint32_t value = SlotValue(record, slot);
  const auto set = std::span<const std::uint8_t>(Open().block).subspan(SlotOffset(record, 0), 4 * kColourSetSlots);
  return slot == kCursorTextSlot ? ((value >> 24) != 0 ? 0 : value) : ColourValue(slot, set);
}

// Slots 0 to 9 have a box, checked when the stored value carries a top byte. It must run again
// whenever another set is shown or the block is reread.
void ShowWindowsBoxes(WindowHandle dialog) {
  for (int id = kFirstWindowsBox; id <= kLastWindowsBox; ++id) {
    services::SetItemChecked(dialog, id, (SlotValue(Open().shownSet, id - kFirstWindowsBox) >> 24) != 0);
  }
}

void Repaint(WindowHandle dialog) { platform::InvalidateWindow(dialog); }

// The picker works on a one-element array. A zero result gives back the caller's colour, so
// callers cannot tell it from the same colour chosen again.
std::uint32_t ChooseColourFrom(WindowHandle dialog, std::uint32_t current) {
  std::array<std::uint32_t, 1> one = {current};
  if (ChooseColourForSlot(0, dialog, one) == 0) return current;
  return one[0];
}

// Changes the slot in the block only. A fixed colour chosen again unchanged returns early, without
// a repaint.
void ClickSlot(WindowHandle dialog, int id) {
  const int record = RecordOfButton(id);
  const int slot = SlotOfButton(id);
  const std::uint32_t chosen = ChooseColourFrom(dialog, ShownColour(record, slot));
  if (chosen == ShownColour(record, slot) && (SlotValue(record, slot) >> 24) == 0) return;
  SetSlotValue(record, slot, chosen);
  // Slots 10, 11 and 15 have no Windows box, so the test keeps them from clearing a control that
  // is not theirs.
  if (slot <= kLastWindowsBox - kFirstWindowsBox) services::SetItemChecked(dialog, kFirstWindowsBox + slot, false);
  Repaint(dialog);
}

void ClickWindowsBox(WindowHandle dialog, int id) {
  const int slot = id - kFirstWindowsBox;
  const int set = Open().shownSet;
  // When the box is cleared the slot still holds the marker, so ShownColour resolves it and the
  // system colour becomes the fixed value: the button keeps its look. Slot 3, an odd one, takes
  // the system window colour.
  SetSlotValue(set, slot, services::IsItemChecked(dialog, id) ? kWindowsColour : ShownColour(set, slot));
  Repaint(dialog);
}

// In swap mode the first click only remembers the entry and the second exchanges the two colours;
// outside it a click opens the picker. Clicks on entries 9 and 20 put the colour of 20 in 9 and
// that of 9 in 20. Clicking one entry twice leaves its colour alone and ends the swap.
void ClickEntry(WindowHandle dialog, int id) {
  const int entry = id - kFirstEntryButton;
  Open().focusedEntry = entry;
  if (services::IsItemChecked(dialog, kSwapBox)) {
    if (Open().swapFirst < 0) {
      Open().swapFirst = entry;
      return;
    }
    // Held aside because the next line overwrites its place.
    const std::uint32_t first = EntryValue(Open().swapFirst);
    SetEntryValue(Open().swapFirst, EntryValue(entry));
    SetEntryValue(entry, first);
    Open().swapFirst = -1;
  } else {
    SetEntryValue(entry, ChooseColourFrom(dialog, EntryValue(entry)));
  }
  Repaint(dialog);
}

// Table entries are painted from their raw stored value, slot buttons through ShownColour so that
// Windows colours are resolved.
void DrawColourButton(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const int id = item.controlId;
  platform::ColourRef colour = 0;
  if (id >= kFirstEntryButton && id <= kLastEntryButton) {
    colour = EntryValue(id - kFirstEntryButton);
  } else {
    colour = ShownColour(RecordOfButton(id), SlotOfButton(id));
  }
  canvas.FillRect(item.rect, platform::SolidBrush(colour));
  canvas.FrameRect(item.rect, platform::SolidBrush(0));
  // Marks the entry waiting for its swap partner. While none waits, -1 would match only id 999,
  // which is neither an entry nor a slot button.
  if (id - kFirstEntryButton == Open().swapFirst) canvas.InvertRect(item.rect);
}

// Samples 100 to 104 show a pair of the shown set, 105 uses slots 10 and 11, and 120 shows the
// focused table entry. For control 102 the sample is 2, so the text is slot 4, the background slot
// 5 and the label string 514.
void DrawSample(const platform::DrawItemInfo& item) {
  platform::Canvas& canvas = *item.canvas;
  const int sample = item.controlId - kFirstSlotSample;
  const int set = Open().shownSet;
  platform::ColourRef text = 0;
  platform::ColourRef back = 0xFFFFFF;
  std::string label;
  if (item.controlId == kTableSample) {
    const int entry = Open().focusedEntry;
    back = EntryValue(entry);
    // Only entry 0, the cursor's background, carries the cursor text colour;
    // every other cell's text is black.
    text = entry == 0 ? ShownColour(Open().shownTable, kCursorTextSlot) : 0;
    label = "Fondo " + std::to_string(entry + 1);
  } else if (sample <= 4) {
    text = ShownColour(set, 2 * sample);
    back = ShownColour(set, 2 * sample + 1);
    label = sample < 4 ? services::LoadResString(kStrFirstSample + sample) : "Valores";
  } else {
    // This sample has no background slot: slot 10 colours the text over the white default, and
    // slot 11 the frame drawn below.
    text = ShownColour(set, 10);
    label = "Impresión";
  }
  canvas.FillRect(item.rect, platform::SolidBrush(back));
  // The table sample gives 120 - 100 = 20 here and so gets no frame.
  if (sample == 5) canvas.FrameRect(item.rect, platform::SolidBrush(ShownColour(set, 11)));
  canvas.SetTextColour(text);
  canvas.SetBackMode(platform::BackMode::Transparent);
  platform::Rect r = item.rect;
  canvas.DrawText(r, label, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
}

// The colour files read and write the stored colours: the shown ones are put
// in place first, and what a read leaves (all of a colour file, or the
// palette colours read before an error) becomes the shown colours.
void ColourFileCommand(WindowHandle dialog, int variant, bool save) {
  auto& block = Open().block;
  // The file exchange works on the stored and loaded colours, not on the block, so a failed write
  // or load stops before a file is chosen.
  if (!files::WriteSettings(files::kColourTablesOffset, block) || !files::LoadColourValues()) return;
  // Set before the file choice, because from here on a cancelled ColoresPon has to restore the
  // earlier colours even if no file was read.
  Open().published = true;
  files::ChooseInterchangeFile(dialog, variant, save);
  if (save) return;
  // The loaded colours are saved first so that the next read brings them into the block; in the
  // other order the block would get back what was written above.
  files::SaveColourValues();
  files::ReadSettings(files::kColourTablesOffset, block);
  ShowWindowsBoxes(dialog);
  Repaint(dialog);
}

// Expects the block already filled by EditColourTables. The masks keep set and table within 0 to 3
// whatever byte the preferences hold, and a swap left half made at an earlier opening is dropped.
std::intptr_t OnCreateColours(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kColoursHelpTopic;
  Open().shownSet = services::pref::Byte(services::pref::kActiveColourSet) & 3;
  Open().shownTable = services::pref::Byte(services::pref::kActiveColourTable) & 3;
  Open().swapFirst = -1;
  platform::CheckRadioItem(dialog, kFirstSetRadio, kFirstSetRadio + 3, kFirstSetRadio + Open().shownSet);
  platform::CheckRadioItem(dialog, kFirstTableRadio, kFirstTableRadio + 3, kFirstTableRadio + Open().shownTable);
  ShowWindowsBoxes(dialog);
  return 1;
}

// The string of the help line for the control that took the focus (0: none).
int HelpLineString(int id) {
  if (id == 1) return kStrAcceptHelp;
  if (id == 2) return kStrCancelHelp;
  if (id >= kFirstSlotButton && id <= kFirstSlotButton + 7) return 12501;
  if (id == kFirstSlotButton + 8 || id == kFirstSlotButton + 9) return 12502;
  if (id == kFirstSlotButton + 10) return 12503;
  if (id == kLastSlotButton) return 12521;
  if (id == kCursorTextButton) return 12519;
  if (id >= kFirstWindowsBox && id <= kLastWindowsBox + 1) return 12504;
  if (id >= kFirstSetRadio && id <= kFirstSetRadio + 3) return 12500;
  if (id == kSaveColourFile) return 12515;
  if (id == kReadColourFile) return 12516;
  if (id == kSavePaletteFile) return 12517;
  if (id == kReadPaletteFile) return 12518;
  if (id >= kFirstTableRadio && id <= kFirstTableRadio + 3) return 12505;
  if (id == kSwapBox) return 12506;
  // The first seven entries have a help string each: entry 3, id 1003, gives 12510. The remaining
  // entries share 12514.
  if (id >= kFirstEntryButton && id <= kFirstEntryButton + 6) return 12507 + id - kFirstEntryButton;
  if (id > kFirstEntryButton + 6 && id <= kLastEntryButton) return 12514;
  return 0;
}

// A control took the focus: the help line explains it, and a table entry
// becomes the one the sample shows.
void ColourControlFocused(WindowHandle dialog, int id) {
  ShowColourHelpLine(dialog, HelpLineString(id));
  if (id >= kFirstEntryButton && id <= kLastEntryButton) {
    Open().focusedEntry = id - kFirstEntryButton;
    // Only the sample depends on the focused entry, so the rest of the dialog is not redrawn.
    platform::InvalidateWindow(platform::DialogItem(dialog, kTableSample));
  }
}

std::intptr_t OnCommandColours(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // Focus notices are tested first, since they carry the same ids as clicks and would otherwise
  // open the picker or switch the set.
  if (m.notifyCode == platform::notify::kButtonSetFocus) {
    ColourControlFocused(dialog, id);
  } else if (id >= kFirstSetRadio && id <= kFirstSetRadio + 3) {
    Open().shownSet = id - kFirstSetRadio;
    // The number of the shown set reaches the preferences at once, while edited colours wait in
    // the block.
    services::pref::SetByte(services::pref::kActiveColourSet, static_cast<std::uint8_t>(Open().shownSet));
    ShowWindowsBoxes(dialog);
    Repaint(dialog);
  } else if (id >= kFirstTableRadio && id <= kFirstTableRadio + 3) {
    Open().shownTable = id - kFirstTableRadio;
    services::pref::SetByte(services::pref::kActiveColourTable, static_cast<std::uint8_t>(Open().shownTable));
    // The remembered entry belongs to the table shown before; if it were kept, the next click
    // would swap within the new table.
    Open().swapFirst = -1;
    Repaint(dialog);
  } else if ((id >= kFirstSlotButton && id <= kLastSlotButton) || id == kCursorTextButton) {
    ClickSlot(dialog, id);
  } else if (id >= kFirstWindowsBox && id <= kLastWindowsBox) {
    ClickWindowsBox(dialog, id);
  } else if (id >= kFirstEntryButton && id <= kLastEntryButton) {
    ClickEntry(dialog, id);
  } else if (id >= kFirstPairButton && id <= kFirstPairButton + 4) {
    // The pair masks lie outside the block, so changes made there play no part when
    // EditColourTables compares the block with its copy.
    RunPonerColorEn(dialog, id - kFirstPairButton);
  } else if (id == kSaveColourFile || id == kReadColourFile) {
    ColourFileCommand(dialog, kColourFileVariant, id == kSaveColourFile);
  } else if (id == kSavePaletteFile || id == kReadPaletteFile) {
    ColourFileCommand(dialog, kPaletteFileVariant, id == kSavePaletteFile);
  } else if (id == kSwapBox) {
    // Switching the mode either way forgets a half-made swap.
    Open().swapFirst = -1;
  } else {
    HandleColourDialogButton(dialog, id);
  }
  return 1;
}

}  // namespace

// Number 0 empties the line, so the help of the control focused before does not linger.
void ShowColourHelpLine(WindowHandle dialog, int stringId) {
  platform::SetItemText(dialog, kHelpLine, stringId != 0 ? services::LoadResString(stringId) : std::string());
}

// Ends the dialog with 1 for button 1 and -1 for button 2; false leaves any other id to the
// caller.
bool HandleColourDialogButton(WindowHandle dialog, int id) {
  if (id == 1) {
    platform::EndDialog(dialog, 1);
  } else if (id == 2) {
    platform::EndDialog(dialog, -1);
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else {
    return false;
  }
  return true;
}

namespace {

// Draw items 100 to 105 and 120 go to DrawSample and the rest are taken as colour buttons, so a
// new kind of owner-drawn control would need its own branch here.
std::intptr_t ColoresPonDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateColours(m.window);
    case platform::Msg::DrawItem:
      if ((m.drawItem->controlId >= kFirstSlotSample && m.drawItem->controlId <= kFirstSlotSample + 5) ||
          m.drawItem->controlId == kTableSample) {
        DrawSample(*m.drawItem);
      } else {
        DrawColourButton(*m.drawItem);
      }
      return 1;
    case platform::Msg::Command: return OnCommandColours(m.window, m);
    default: return 0;
  }
}

// ---- PonerColorEn
constexpr int kViewList = 200;
constexpr int kAllViews = 150;
constexpr int kStrCaptionStart = 529;
constexpr int kStrChangedValues = 6260;
constexpr int kViewTypeStrings[] = {6261, 6262, 6263, 6264, 6265, 6266, 6267, 6268};
constexpr int kChangedValueStrings[] = {1012, 1013, 1014, 1016, 971};
constexpr unsigned kTextRowFlags = 197;

// Carries the pair from RunPonerColorEn into the dialog procedure; allToggle is the state last
// applied by the select-all button.
struct PairDialog {
  int pair = 0;
  bool allToggle = false;
};
PairDialog& Pair() {
  static PairDialog d;
  return d;
}

// Maps list rows to bits of the view type mask, in the order in which the Create branch adds the
// rows: for pairs 0 to 3, row 8 is bit 9 and row 11 is bit 19. Rows and bits must change together,
// 12 of each here and 9 for the changed values.
std::vector<int> ItemBits(int pair) {
  if (pair == kPairChangedValues) return {0, 1, 2, 3, 4, 5, 6, 7, 8};
  return {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 18, 19};
}

std::uint32_t PairMask(int pair) {
  return services::ReadU32(&services::ShellState().preferences[services::pref::kViewTypeMasks + 4 * pair]);
}

std::intptr_t PonerColorEnDlgProc(const platform::Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(dialog);
      const int pair = Pair().pair;
      const std::string kindName = services::LoadResString(pair < 4 ? kStrCaptionStart + pair : kStrChangedValues);
      platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + kindName);
      const WindowHandle list = platform::DialogItem(dialog, kViewList);
      std::vector<std::string> rows;
      for (int kind = 0; kind < 4; ++kind) rows.push_back(services::LoadResString(kStrCaptionStart + kind));
      if (pair < 4) {
        for (int id : kViewTypeStrings) rows.push_back(services::LoadResString(id));
      } else {
        for (int id : kChangedValueStrings) rows.push_back(services::LoadResString(id));
      }
      const std::vector<int> bits = ItemBits(pair);
      const std::uint32_t mask = PairMask(pair);
      for (std::size_t i = 0; i < rows.size() && i < bits.size(); ++i) {
        platform::ListAddItem(list, rows[i]);
        platform::SetListSelected(list, static_cast<int>(i), ((mask >> bits[i]) & 1) != 0);
      }
      ElementLists().shift = {-1, platform::ListSelectedCount(list)};
      // Starts at false so that the first press of the button selects the rows.
      Pair().allToggle = false;
      return 1;
    }
    case platform::Msg::MeasureItem:
      m.measureItem->height = services::ShellState().fonts.boldLineHeight;
      return 1;
    case platform::Msg::DrawItem: DrawListItem(*m.drawItem, kTextRowFlags, kColourBySelection); return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kViewList:
          if (m.notifyCode == platform::notify::kListSelChange) {
            ShiftSelectRange(dialog, platform::ListCaret(platform::DialogItem(dialog, kViewList)), kViewList);
          }
          break;
        case kAllViews:
          Pair().allToggle = !Pair().allToggle;
          platform::SetListSelected(platform::DialogItem(dialog, kViewList), -1, Pair().allToggle);
          break;
        case 1: {
          const int pair = Pair().pair;
          // Begins with the stored mask so that bits without a row survive: for pair 0, bit 8 has
          // no row and keeps its value.
          std::uint32_t mask = PairMask(pair);
          const std::vector<int> bits = ItemBits(pair);
          const WindowHandle list = platform::DialogItem(dialog, kViewList);
          for (std::size_t i = 0; i < bits.size(); ++i) {
            const std::uint32_t bit = 1u << bits[i];
            mask = platform::ListSelected(list, static_cast<int>(i)) ? (mask | bit) : (mask & ~bit);
          }
          services::WriteU32(&services::ShellState().preferences[services::pref::kViewTypeMasks + 4 * pair], mask);
          platform::EndDialog(dialog, 1);
          break;
        }
        case 2: platform::EndDialog(dialog, -1); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

void EditColourTables(WindowHandle owner) {
  // Brings the settings up to date with the colours in use, since the block is read from there
  // next.
  files::SaveColourValues();
  auto& block = Open().block;
  if (!files::ReadSettings(files::kColourTablesOffset, block)) return;
  // Serves both to detect changes and to restore the settings after a cancel.
  const auto copy = block;
  const auto activeCopy = services::ShellState().activeColourSet;
  Open().published = false;
  const int result = services::RunDialogInModalLevel("ColoresPon", owner, ColoresPonDlgProc);
  // Acceptance stores without a question. Otherwise the user is asked only if the block differs
  // from its copy, and an answer other than yes to abandoning the changes stores them too.
  const bool store = result == 1 ||
                     (block != copy && services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation |
                                                                                      services::kStyleSecondDefault) !=
                                           platform::kAnswerYes);
  if (!store) {
    // Without a colour file command the block was not written to the settings, so there is nothing
    // to undo.
    if (Open().published && files::WriteSettings(files::kColourTablesOffset, copy)) {
      files::LoadColourValues();
      services::ShellState().activeColourSet = activeCopy;
    }
    return;
  }
  if (!files::WriteSettings(files::kColourTablesOffset, block)) return;
  auto& active = services::ShellState().activeColourSet;
  // The set shown last becomes the active one, copied from its record: set 2 starts at 2 *
  // kColourRecordSize.
  std::copy_n(block.begin() + Open().shownSet * files::kColourRecordSize, active.size(), active.begin());
  files::LoadColourValues();
}

// The pair is clamped because it serves as an index into the masks. A failed dialog gives the same
// -1 as a cancelled one.
int RunPonerColorEn(WindowHandle owner, int pair) {
  Pair().pair = std::clamp(pair, 0, kPairChangedValues);
  const int result = services::RunDialogInModalLevel("PonerColorEn", owner, PonerColorEnDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

// Table numbers wrap to 0 to 3. The colour in use changes only after the picker gives a nonzero
// result, and it is saved at once.
int EditCursorTextColour(int table, platform::WindowHandle owner) {
  std::uint32_t& colour = services::ShellState().cursorTextColours[static_cast<std::size_t>(table & 3)];
  std::array<std::uint32_t, 1> one = {colour};
  if (ChooseColourForSlot(0, owner, one) == 0) return 0;
  colour = one[0];
  files::SaveColourValues();
  return 1;
}

}  // namespace ui
