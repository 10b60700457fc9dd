/*
 * Moves a sheet's widths and titles between the settings record and the controls of an option
 * dialog. Controls are found by number, the first of their series plus the index in the record, so
 * the numbering of the dialog and the order of the widths must agree. A shared flag is raised
 * while code writes to the width boxes, which lets ClampTypedSheetWidth tell its own changes from
 * typing. EndSheetOptions closes the dialog and leaves the output target and the print request in
 * shared state.
 */
#include "print/sheets/sheet_option_controls.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/output_lists.h"
#include "print/print_state.h"
#include "print/view_widths.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kSheetTitleChars = 30;
constexpr int kSheetWidthDigits = 2;

// Set while the boxes are filled, so that their change notifications are
// not taken for typing.
bool& FillingSheetBoxes() {
  static bool filling = false;
  return filling;
}

bool HasItem(platform::WindowHandle dialog, int id) { return platform::DialogItem(dialog, id) != platform::kNoWindow; }

}  // namespace

void TakeViewWidthsWhenSheetKeepsNone(SheetSettings& settings, bool withRooms) {
  // On a reopened dialog the widths already in the record stand, zeros included.
  if (PrintState().dialogReentry) return;
  // Cleared before the call so that a leftover room width does not pass for a kept one, and again
  // after it because the views may supply one.
  if (!withRooms) settings.widths[model::kRooms] = 0;
  TakeViewWidthsWhenNoneKept(settings.widths, kSheetExtraHeight + 1, ClampSheetWidth);
  if (!withRooms) settings.widths[model::kRooms] = 0;
}

void ShowSheetSettings(platform::WindowHandle dialog, const SheetSettings& settings) {
  FillingSheetBoxes() = true;
  for (int i = 0; i < kSheetWidthValues; ++i) {
    const platform::WindowHandle upDown = platform::DialogItem(dialog, kFirstSheetUpDown + i);
    // Dialogs differ in the boxes they have; a width is shown only when both its edit and its
    // up-down exist.
    if (upDown == platform::kNoWindow || !HasItem(dialog, kFirstSheetEdit + i)) continue;
    platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, kFirstSheetEdit + i));
    platform::SetUpDownRange(upDown, 0, SheetWidthLimit(i));
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstSheetEdit + i), kSheetWidthDigits);
    platform::SetItemInt(dialog, kFirstSheetEdit + i, settings.widths[static_cast<std::size_t>(i)] & 0xFFFF);
  }
  // The flag covers the width boxes alone; the titles below are set with it down.
  FillingSheetBoxes() = false;
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    platform::SetControlFont(platform::DialogItem(dialog, kFirstSheetTitleEdit + t), services::ShellState().fonts.listFont);
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstSheetTitleEdit + t), kSheetTitleChars);
    platform::SetItemText(dialog, kFirstSheetTitleEdit + t, platform::Utf8From1252(settings.titles[static_cast<std::size_t>(t)]));
  }
}

void ReadSheetSettingsBoxes(platform::WindowHandle dialog, SheetSettings& settings) {
  for (int i = 0; i < kSheetWidthValues; ++i) {
    if (!HasItem(dialog, kFirstSheetEdit + i)) continue;
    settings.widths[static_cast<std::size_t>(i)] = ClampSheetWidth(i, platform::ItemInt(dialog, kFirstSheetEdit + i));
  }
  for (int t = 0; t < kSheetColumnTitles; ++t) {
    std::string title = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstSheetTitleEdit + t));
    // Cut after the conversion to code page 1252, where 31 bytes are 31 characters, which leaves
    // the record room for the closing zero.
    title.resize(std::min<std::size_t>(title.size(), kSheetTitleBytes - 1));
    settings.titles[static_cast<std::size_t>(t)] = title;
  }
}

void EndSheetOptions(platform::WindowHandle dialog, int button, int chosen) {
  // Any button but the HTML one means the printer, the defaults button included; that one also
  // sets a request flag.
  PrintState().outputTarget = button == kHtmlButton ? kOutputHtml : kOutputPrinter;
  services::PrintEngine().requestFlags = button == kDefaultsButton ? services::kRequestDefaults : 0;
  model::Model().modifiedFlags |= model::kModifiedAny | model::kModifiedEnvironment;
  platform::EndDialog(dialog, chosen);
}

void ClampTypedSheetWidth(platform::WindowHandle dialog, int id) {
  if (FillingSheetBoxes()) return;
  // The id must be one of the width edits, since the index is taken from it. For id 2005 the index
  // is 5 and the limit 10, so a typed 45 becomes 10; for id 2004 the limit is 60 and 45 stays.
  const int index = id - kFirstSheetEdit;
  const int high = index == model::kTeachers ? kTeacherWidthTyped : SheetWidthLimit(index);
  const int typed = platform::ItemInt(dialog, id);
  const int value = std::clamp(typed, 0, high);
  // A value within range is not written back, so the box is left alone while the user types.
  if (value == typed) return;
  // Writing the number sets off another change notification, which the flag makes this function
  // ignore.
  FillingSheetBoxes() = true;
  platform::SetItemInt(dialog, id, value);
  FillingSheetBoxes() = false;
}

}  // namespace print
