/*
 * Runs the shell's small option dialogs and stores what they set in the program preferences, the
 * print labels or the centre name. Each Run function gives Run a template name and a dialog
 * procedure; the procedure fills the controls on Create and handles the buttons on Command. Some
 * dialogs return their choice as bits in the result, so -1 is kept for a cancelled or failed
 * dialog and 0 is a valid answer. The print strings dialog differs from the rest: it writes each
 * label as its field loses the focus, and PrintStringsCommand can put the old labels back
 * afterwards.
 */
#include "app/option_dialogs.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/app_state.h"
#include "app/data_file_modes.h"
#include "app/data_guards.h"
#include "app/main_window.h"
#include "app/tool_bar.h"
#include "files/files.h"
#include "files/files.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/centre_name.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace app {
namespace {

using platform::WindowHandle;

constexpr int kAccept = 1;
constexpr int kCancel = 2;
constexpr int kStrAbandonChanges = 6;


// A dialog that could not be run gives -1, the same as Cancelar, so callers have one value to test
// for "nothing accepted".
int Run(const char* name, platform::DialogProcedure procedure) {
  const int result = services::RunDialogInModalLevel(name, MainWindow(), procedure);
  return result == platform::kDialogFailed ? -1 : result;
}

// Centres the dialog and sets its help topic.
void OpenOptionDialog(WindowHandle dialog, int helpTopic) {
  services::CentreDialog(dialog);
  // Topic 0 leaves the current help topic as it is.
  if (helpTopic != 0) services::ShellState().helpContextId = helpTopic;
}

// Commands every option dialog shares: Cancelar ends with -1 and Ayuda opens
// the help. False when the command is another.
bool CommonCommand(const platform::Message& m) {
  if (m.commandId == kCancel) {
    platform::EndDialog(m.window, -1);
    return true;
  }
  if (m.commandId == services::kHelpCommand) {
    services::ShowContextHelp(m.window);
    return true;
  }
  return false;
}

// The result of check boxes: bit i for box ids[i].
int CheckedBits(WindowHandle dialog, std::initializer_list<int> ids) {
  int bits = 0;
  int bit = 0;
  for (int id : ids) {
    // A negative id has no box but still uses up its bit, so the later boxes keep their places.
    // With ids 105 to 108, ticking 105 and 107 gives 1 + 4 = 5.
    if (id >= 0 && services::IsItemChecked(dialog, id)) bits |= 1 << bit;
    ++bit;
  }
  return bits;
}

// ---- PosicTamanVen
constexpr int kFollowResizeBox = 101;

std::intptr_t PosicTamanVenDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OpenOptionDialog(m.window, 1020);
      services::SetItemChecked(m.window, kFollowResizeBox,
                               services::pref::AnyBit(services::pref::kResizeOptions, kFollowMainResizeBit));
      return 1;
    case platform::Msg::Command:
      if (CommonCommand(m)) return 1;
      if (m.commandId == kAccept) {
        // Clears just this dialog's bit and sets it again if the box is ticked, so the other
        // options in the same byte are kept.
        std::uint8_t options = services::pref::Byte(services::pref::kResizeOptions) & ~kFollowMainResizeBit;
        if (services::IsItemChecked(m.window, kFollowResizeBox)) options |= kFollowMainResizeBit;
        services::pref::SetByte(services::pref::kResizeOptions, options);
        // The four boxes are not stored: they go back to the caller as bits 0 to 3. Accepting with
        // none ticked gives 0, which is not the -1 of Cancelar.
        platform::EndDialog(m.window, CheckedBits(m.window, {105, 106, 107, 108}));
      }
      return 1;
    default: return 0;
  }
}

// ---- TooltipsVenPri
constexpr int kBarTipsBox = 200;
constexpr int kRunTipsBox = 201;

std::intptr_t TooltipsVenPriDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      OpenOptionDialog(m.window, 1037);
      const std::uint8_t tips = services::pref::Byte(kToolTipsPreference);
      services::SetItemChecked(m.window, kBarTipsBox, (tips & 1) != 0);
      services::SetItemChecked(m.window, kRunTipsBox, (tips & 2) != 0);
      return 1;
    }
    case platform::Msg::Command:
      if (CommonCommand(m)) return 1;
      if (m.commandId == kAccept) {
        // The byte is built anew from the two boxes: bit 0 for the tool bar's tips, bit 1 for the
        // second box.
        std::uint8_t tips = 0;
        const WindowHandle bar = AppState().toolBar;
        // The tips of the bar are switched at once, which needs the bar to exist; the second box
        // is only stored.
        if (bar != platform::kNoWindow) {
          const bool barTips = services::IsItemChecked(m.window, kBarTipsBox);
          if (barTips) tips |= 1;
          platform::ActivateToolBarTips(bar, barTips);
        }
        if (services::IsItemChecked(m.window, kRunTipsBox)) tips |= 2;
        services::pref::SetByte(kToolTipsPreference, tips);
        platform::EndDialog(m.window, 1);
      }
      return 1;
    default: return 0;
  }
}

// ---- CursoSiguiente: bit i of the result for the box of entry i; bit 4 has none.
constexpr int kNoBox = -1;
struct NextCourseBox {
  int id;
  bool initially;
};
// The position in the table is the bit number in the result, so entries must not be reordered or
// removed. Accepting the boxes as they first appear gives bits 0, 2, 3, 5, 6, 7 and 9, that is
// 749.
constexpr NextCourseBox kNextCourseBoxes[] = {{800, true},  {801, false}, {802, true}, {803, true},
                                              {kNoBox, false}, {805, true}, {900, true}, {901, true},
                                              {902, false}, {903, true}, {904, false}};

std::intptr_t CursoSiguienteDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OpenOptionDialog(m.window, 1084);
      // The boxes start from the table each time the dialog opens; earlier choices are not
      // remembered.
      for (const NextCourseBox& box : kNextCourseBoxes) {
        if (box.id != kNoBox) services::SetItemChecked(m.window, box.id, box.initially);
      }
      return 1;
    case platform::Msg::Command:
      if (CommonCommand(m)) return 1;
      if (m.commandId == kAccept) {
        int bits = 0;
        for (std::size_t i = 0; i < std::size(kNextCourseBoxes); ++i) {
          const int id = kNextCourseBoxes[i].id;
          if (id != kNoBox && services::IsItemChecked(m.window, id)) bits |= 1 << i;
        }
        platform::EndDialog(m.window, bits);
      }
      return 1;
    default: return 0;
  }
}

// ---- MenusContexto
constexpr int kContextList = 200;
constexpr int kAllRows = 150;
// The row number is the bit number in the stored mask, here bits 0 to 11. Changing the order would
// give masks already stored another meaning; new rows belong at the end.
constexpr int kContextRowStrings[] = {529, 530, 531, 532, 6261, 6262, 6263, 6264, 6265, 6266, 6267, 4892};
constexpr unsigned kTextRowFlags = 197;

// Whether the next press of the all-rows button selects or clears. Opening the dialog sets it to
// false, so the first press selects.
struct ContextMenusDialog {
  bool allToggle = false;
};
ContextMenusDialog& ContextMenus() {
  static ContextMenusDialog d;
  return d;
}

WindowHandle ContextList(WindowHandle dialog) { return platform::DialogItem(dialog, kContextList); }

void OpenContextMenus(WindowHandle dialog) {
  OpenOptionDialog(dialog, 994);
  const WindowHandle list = ContextList(dialog);
  const int mask = services::pref::Int16(kContextMenuMaskPreference);
  // Stays 0 when the mask selects no row, so that a Shift-click range then starts at the first
  // row. A mask of 5 selects rows 0 and 2 and leaves 2 here.
  int last = 0;
  for (std::size_t row = 0; row < std::size(kContextRowStrings); ++row) {
    platform::ListAddItem(list, services::LoadResString(kContextRowStrings[row]));
    if (((mask >> row) & 1) != 0) {
      platform::SetListSelected(list, static_cast<int>(row), true);
      last = static_cast<int>(row);
    }
  }
  // The Shift-click range starts at the last row selected, in this list.
  ui::ElementLists().shift = {last, platform::ListSelectedCount(list), list};
  ContextMenus().allToggle = false;
}

void AcceptContextMenus(WindowHandle dialog) {
  const WindowHandle list = ContextList(dialog);
  // Starts from the stored mask and changes just the bits that have a row, so higher bits are
  // kept: 0x1005 with only row 1 selected becomes 0x1002.
  int mask = services::pref::Int16(kContextMenuMaskPreference);
  for (std::size_t row = 0; row < std::size(kContextRowStrings); ++row) {
    const int bit = 1 << row;
    mask = platform::ListSelected(list, static_cast<int>(row)) ? (mask | bit) : (mask & ~bit);
  }
  services::pref::SetInt16(kContextMenuMaskPreference, mask);
  platform::EndDialog(dialog, 1);
}

std::intptr_t MenusContextoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OpenContextMenus(m.window); return 1;
    case platform::Msg::MeasureItem:
      m.measureItem->height = services::ShellState().fonts.boldLineHeight;
      return 1;
    case platform::Msg::DrawItem:
      ui::DrawListItem(*m.drawItem, kTextRowFlags, ui::kColourBySelection);
      return 1;
    case platform::Msg::Command:
      if (CommonCommand(m)) return 1;
      switch (m.commandId) {
        case kAccept: AcceptContextMenus(m.window); break;
        case kAllRows:
          // Follows the presses of the button, not the rows: after the user changes single rows by
          // hand, the next press still does the opposite of the last one.
          ContextMenus().allToggle = !ContextMenus().allToggle;
          // Row -1 stands for all the rows of the list at once.
          platform::SetListSelected(ContextList(m.window), -1, ContextMenus().allToggle);
          break;
        case kContextList:
          if (m.notifyCode == platform::notify::kListSelChange) {
            // The selection change arrives after the click; the caret row is the one clicked, and
            // the range runs to it from the row kept in the shared Shift state.
            ui::ShiftSelectRange(m.window, platform::ListCaret(ContextList(m.window)), kContextList);
          }
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

// ---- CadenasImpresion
constexpr int kFirstLabelEdit = 200;
// Follows from the number of labels, since the label fields have consecutive ids from 200: slot n
// is edited in field 200 + n.
constexpr int kLastLabelEdit = kFirstLabelEdit + files::kPrintLabelCount - 1;
constexpr int kLastEnterEdit = 217;
constexpr int kCentreNameEdit = 230;
constexpr int kLogoHeightEdit = 231;
constexpr int kLogoWidthEdit = 232;
constexpr int kLogoSizeLimit = 9999;
constexpr int kLabelsAccept = 101;
constexpr int kLabelsCancel = 102;
constexpr int kSaveLabels = 103;
constexpr int kLoadLabels = 104;
// One byte less than the slot, to leave room for the closing zero.
constexpr int kLabelLimit = files::kPrintLabelSize - 1;
constexpr int kCentreNameLimit = 100;
constexpr int kModeSaveAs = 3;

std::string LabelText(int slot) {
  const auto& labels = files::PrintLabels();
  const auto* begin = labels.data() + slot * files::kPrintLabelSize;
  // The text ends at the first zero, or after kLabelLimit bytes when there is none, so reading
  // never runs into the next slot.
  const auto* end = std::find(begin, begin + kLabelLimit, std::uint8_t{0});
  return platform::Utf8From1252(std::string(begin, end));
}

void StoreLabel(WindowHandle dialog, int slot) {
  // Converted before it is measured, because the slot holds cp1252 bytes: "Año" takes three there
  // but four in UTF-8.
  const std::string text = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstLabelEdit + slot));
  auto* at = files::PrintLabels().data() + slot * files::kPrintLabelSize;
  // Clearing the whole slot first removes the tail of a longer old text and leaves the last byte
  // zero, as the copy stops before it.
  std::fill_n(at, files::kPrintLabelSize, std::uint8_t{0});
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), kLabelLimit), at);
}

// Used on opening and again after a labels file has been loaded, so that the fields show the new
// contents.
void FillPrintStrings(WindowHandle dialog) {
  for (int slot = 0; slot < files::kPrintLabelCount; ++slot) {
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstLabelEdit + slot), kLabelLimit);
    platform::SetItemText(dialog, kFirstLabelEdit + slot, LabelText(slot));
  }
  platform::SetEditLimit(platform::DialogItem(dialog, kCentreNameEdit), kCentreNameLimit);
  platform::SetItemText(dialog, kCentreNameEdit, CentreName());
  platform::SetItemInt(dialog, kLogoHeightEdit, services::pref::Int16(services::pref::kLogoHeight));
  platform::SetItemInt(dialog, kLogoWidthEdit, services::pref::Int16(services::pref::kLogoWidth));
}

// The logo's size in tenths of a millimetre, kept when the dialog is accepted.
void StoreLogoSize(WindowHandle dialog) {
  // Keeps the value within 0 to 9999, which also fits the 16-bit preference: 12000 is stored as
  // 9999 and -5 as 0.
  const auto value = [dialog](int id) { return std::clamp(static_cast<int>(platform::ItemInt(dialog, id)), 0, kLogoSizeLimit); };
  services::pref::SetInt16(services::pref::kLogoHeight, value(kLogoHeightEdit));
  services::pref::SetInt16(services::pref::kLogoWidth, value(kLogoWidthEdit));
}

// Takes over a field as soon as the focus leaves it, so the labels and the centre name change
// while the dialog is still open. The id must be the centre name's or a label's, which
// EditNotification has checked.
void LeaveEdit(WindowHandle dialog, int id) {
  if (id == kCentreNameEdit) {
    // Cut after conversion, so the 99 counts cp1252 bytes. The main window's title is brought up
    // to date straight away.
    services::SetCentreName(platform::Cp1252FromUtf8(platform::ItemText(dialog, id)).substr(0, kCentreNameLimit - 1));
    UpdateMainTitle();
  } else {
    StoreLabel(dialog, id - kFirstLabelEdit);
  }
}

// Enter moves on from the first eighteen fields and presses the button that
// has the focus; anywhere else it does nothing.
void PressEnter(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  // Compares the focused window with fields 200 to 217 in turn. Moving the focus also makes the
  // field being left store its text through the kill-focus notification.
  for (int id = kFirstLabelEdit; id <= kLastEnterEdit; ++id) {
    if (platform::DialogItem(dialog, id) == focus) {
      platform::GiveFocus(platform::NextTabItem(dialog, focus));
      return;
    }
  }
  if (focus == platform::DialogItem(dialog, kLabelsCancel)) platform::EndDialog(dialog, -1);
  if (focus == platform::DialogItem(dialog, kLabelsAccept)) platform::EndDialog(dialog, 0);
}

void EditNotification(WindowHandle dialog, int id, int code) {
  const bool isLabel = id >= kFirstLabelEdit && id <= kLastLabelEdit;
  // The logo fields do not pass: they are not stored on leaving but read by StoreLogoSize.
  if (!isLabel && id != kCentreNameEdit) return;
  if (code == platform::notify::kEditKillFocus) LeaveEdit(dialog, id);
  // Selecting the whole text lets the user replace it just by typing.
  if (code == platform::notify::kEditSetFocus) platform::SelectAllEditText(platform::DialogItem(dialog, id));
}

std::intptr_t CadenasImpresionDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OpenOptionDialog(m.window, 1018);
      FillPrintStrings(m.window);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        // Enter reaches a dialog as command 1, so here it must not accept by itself; the accept
        // button has its own id, 101.
        case kAccept: PressEnter(m.window); break;
        case kLabelsAccept:
          StoreLogoSize(m.window);
          platform::EndDialog(m.window, 0);
          break;
        case kCancel:
        // Labels already stored are not undone here. The -1 tells PrintStringsCommand to compare
        // them with its copy.
        case kLabelsCancel: platform::EndDialog(m.window, -1); break;
        case kSaveLabels: files::ChooseDataFile(m.window, files::kKindPrintLabels, kModeSaveAs); break;
        case kLoadLabels:
          // The fields are filled again only when a file was really loaded; otherwise what the
          // user has typed stays.
          if (files::ChooseDataFile(m.window, files::kKindPrintLabels, kModeOpen) == 1) FillPrintStrings(m.window);
          break;
        case services::kHelpCommand: services::ShowContextHelp(m.window); break;
        default: EditNotification(m.window, m.commandId, m.notifyCode); break;
      }
      return 1;
    default: return 0;
  }
}

// ---- About
constexpr int kProgramLines = 99;
constexpr int kVersionLine = 103;
constexpr int kCentreLine = 104;
constexpr int kMemoryLine = 111;
constexpr int kStrVersion = 498;
constexpr int kStrKilobytes = 842;
constexpr const char* kProgramNameLines[] = {"VAKO", "Programa de horarios", "para colegios de primaria", ""};

std::intptr_t AboutDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      // The four lines go to the consecutive items 99 to 102; the last is empty.
      for (int line = 0; line < 4; ++line) platform::SetItemText(m.window, kProgramLines + line, kProgramNameLines[line]);
      platform::SetItemText(m.window, kVersionLine, services::LoadResString(kStrVersion));
      std::string centre = CentreName();
      // Looks for a no-break space, two bytes in UTF-8, and turns the first one into a line break,
      // so a centre name can be shown on two lines.
      if (const std::size_t at = centre.find("\xC2\xA0"); at != std::string::npos) centre.replace(at, 2, "\n");
      platform::SetItemText(m.window, kCentreLine, centre);
      platform::SetItemText(m.window, kMemoryLine,
                            std::to_string(platform::TotalPhysicalMemory() / 1024) + services::LoadResString(kStrKilobytes));
      return 1;
    }
    // Any command closes the box, whichever button or key it comes from.
    case platform::Msg::Command: platform::EndDialog(m.window, 1); return 1;
    default: return 0;
  }
}

}  // namespace

int RunWindowPlacementDialog() { return Run("PosicTamanVen", PosicTamanVenDlgProc); }
int RunToolTipsDialog() { return Run("TooltipsVenPri", TooltipsVenPriDlgProc); }
int RunNextCourseDialog() { return Run("CursoSiguiente", CursoSiguienteDlgProc); }
int RunContextMenusDialog() { return Run("MenusContexto", MenusContextoDlgProc); }

void PrintStringsCommand() {
  // A real copy, taken before the dialog runs, because the fields write straight into the labels.
  const auto copy = files::PrintLabels();
  // Nothing is asked when the dialog was accepted or the labels are the same as before; a dialog
  // that could not be run also ends here, since it changed nothing.
  if (Run("CadenasImpresion", CadenasImpresionDlgProc) != -1 || files::PrintLabels() == copy) return;
  // The second button is the default, so pressing Enter does not discard the work. Any answer but
  // yes keeps the changed labels.
  if (services::AskYesNoById(kStrAbandonChanges, services::kStyleExclamation | services::kStyleSecondDefault) ==
      platform::kAnswerYes) {
    files::PrintLabels() = copy;
  }
}

void ShowAboutDialog() { Run("About", AboutDlgProc); }

}  // namespace app
