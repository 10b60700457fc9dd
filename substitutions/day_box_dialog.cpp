// "Impresión recuadro sustituciones por columna" (RecuadroImpreSusHo): the
// date of the day boxes, the widths of their fields, the blocks per row and
// the four lines of notes under the table.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "substitutions/day_box_layout.h"
#include "substitutions/day_box_prints.h"
#include "substitutions/substitutions_window.h"
#include "ui/date_dialog.h"

namespace substitutions {
namespace {

// The seven number edits take 2000 to 2006 and the notes start at 2007, so an eighth number would
// collide with the first note.
constexpr int kFirstNumberEdit = 2000;
constexpr int kFirstNumberUpDown = 1900;
constexpr int kFirstNoteEdit = 2007;
constexpr int kDefaultsButton = 997;
constexpr int kDayBoxHelpTopic = 31115;
constexpr int kNumberLimit = 40;
constexpr int kNoteLimit = 60;
// Two bytes less than the slot, so a stored note is always followed by zeros.
constexpr int kNoteStored = 62;
constexpr std::size_t kShortCaptionCut = 12;  // " por columna"
constexpr std::array<int, files::kDayBoxNumbers> kDayBoxDefaults = {11, 10, 8, 8, 5, 10, 1};
// The first six entries are field widths and the last is the blocks per row. A minimum of 0 lets
// subject, group and room be hidden; the period and both teacher columns always stay.
constexpr std::array<int, files::kDayBoxNumbers> kDayBoxMinima = {5, 5, 0, 0, 0, 5, 1};

// The dialog procedure receives only messages, so AskDayBoxSettings leaves the caption choice and
// the start date in these statics before it runs the dialog.
bool& ShortCaption() {
  static bool shortCaption = false;
  return shortCaption;
}

std::uint32_t& DayBoxStart() {
  static std::uint32_t start = 0;
  return start;
}

int ClampedNumber(int n, int value) { return std::clamp(value, kDayBoxMinima[static_cast<std::size_t>(n)], kNumberLimit); }

// The stored number, or its default when none was ever stored.
int StoredNumber(int n) {
  // Number 0 has a minimum of 5 and is clamped before it is stored, so a 0 there shows that this
  // dialog has never saved its numbers, and all of them take their defaults.
  const bool stored = files::DayBoxNumber(0) != 0;
  return ClampedNumber(n, stored ? files::DayBoxNumber(n) : kDayBoxDefaults[static_cast<std::size_t>(n)]);
}

// Slots start at bytes 0, 64, 128 and 192 of the shared notes text; the printing code reads them
// with the same stride.
std::uint8_t* NoteSlot(int line) { return SubstitutionsRun().notesText.data() + kDayBoxNoteSlot * line; }

std::intptr_t OnCreateDayBoxDialog(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kDayBoxHelpTopic;
  if (ShortCaption()) {
    std::string caption = platform::DialogCaption(dialog);
    // A caption no longer than the cut stays whole, since the subtraction would wrap around.
    caption.resize(caption.size() > kShortCaptionCut ? caption.size() - kShortCaptionCut : caption.size());
    platform::SetDialogCaption(dialog, caption);
  }
  ui::StartDateFields(dialog, DayBoxStart());
  for (int n = 0; n < files::kDayBoxNumbers; ++n) {
    platform::SetUpDownRange(platform::DialogItem(dialog, kFirstNumberUpDown + n), kDayBoxMinima[static_cast<std::size_t>(n)], kNumberLimit);
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstNumberEdit + n), 2);
    platform::SetItemInt(dialog, kFirstNumberEdit + n, StoredNumber(n));
  }
  for (int line = 0; line < kDayBoxNoteLines; ++line) {
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstNoteEdit + line), kNoteLimit);
    const auto* note = reinterpret_cast<const char*>(NoteSlot(line));
    // strnlen keeps the read inside the slot even if it holds no zero.
    platform::SetItemText(dialog, kFirstNoteEdit + line, platform::Utf8From1252(std::string(note, ::strnlen(note, kDayBoxNoteSlot))));
  }
  return 1;
}

// The numbers and the notes as typed; the printer choice of the button.
void AcceptDayBoxDialog(platform::WindowHandle dialog, bool defaults) {
  bool changed = false;
  for (int n = 0; n < files::kDayBoxNumbers; ++n) {
    // The edits accept any two digits, so the range is enforced here: 99 becomes 40, and 3 in the
    // first field becomes 5.
    const int value = ClampedNumber(n, platform::ItemInt(dialog, kFirstNumberEdit + n));
    // The comparison must come before the store. On a first acceptance the stored 0 of number 0
    // differs from any clamped value, so the change flag is set even if the user kept the
    // defaults.
    changed = changed || files::DayBoxNumber(n) != value;
    files::DayBoxNumber(n) = static_cast<std::uint8_t>(value);
  }
  if (changed) model::Model().modifiedFlags |= kViewChanged;
  for (int line = 0; line < kDayBoxNoteLines; ++line) {
    std::string note = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstNoteEdit + line));
    note.resize(std::min<std::size_t>(note.size(), kNoteStored));
    // Clearing the whole slot first removes the tail of a longer old note; otherwise "XY" over
    // "ABCDE" would read back as "XYCDE".
    std::fill_n(NoteSlot(line), kDayBoxNoteSlot, 0);
    std::copy(note.begin(), note.end(), NoteSlot(line));
  }
  services::PrintJob& job = services::PrintEngine();
  // The bit is cleared as well as set, so a defaults request from an earlier print does not carry
  // over to plain acceptance.
  job.requestFlags = static_cast<std::uint8_t>(defaults ? job.requestFlags | services::kRequestDefaults
                                                        : job.requestFlags & ~services::kRequestDefaults);
  // The date travels back as the dialog result, and AskDayBoxSettings casts it to unsigned again.
  // Numbers and notes are already stored by then.
  platform::EndDialog(dialog, static_cast<int>(ui::ShowDateWeekday(dialog)));
}

std::intptr_t RecuadroImpreSusHoDlgProc(const platform::Message& m) {
  if (m.id == platform::Msg::Create) return OnCreateDayBoxDialog(m.window);
  // The date fields see each message before the command switch and may consume it.
  if (ui::OnDateFieldsMessage(m.window, m)) return 1;
  if (m.id != platform::Msg::Command) return 0;
  switch (m.commandId) {
    case 1: AcceptDayBoxDialog(m.window, false); return 1;
    case kDefaultsButton: AcceptDayBoxDialog(m.window, true); return 1;
    case 2: platform::EndDialog(m.window, 0); return 1;
    case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
    default: return 0;
  }
}

}  // namespace

DayBoxWidths DayBoxWidthsInUse() {
  DayBoxWidths w;
  for (int f = 0; f < kDayBoxFields; ++f) {
    w.typed[static_cast<std::size_t>(f)] = StoredNumber(f);
    // A shown field takes one character more than typed and a hidden one takes none: 11 becomes
    // 12, 0 stays 0. The default widths give a period column of 12 and blocks of 46 characters.
    w.used[static_cast<std::size_t>(f)] = w.typed[static_cast<std::size_t>(f)] + (w.typed[static_cast<std::size_t>(f)] != 0 ? 1 : 0);
  }
  w.perRow = StoredNumber(kDayBoxFields);
  return w;
}

std::uint32_t AskDayBoxSettings(platform::WindowHandle owner, std::uint32_t start, bool shortCaption) {
  ShortCaption() = shortCaption;
  DayBoxStart() = start;
  const int result = services::RunDialogInModalLevel("RecuadroImpreSusHo", owner, RecuadroImpreSusHoDlgProc);
  // A dialog that could not run gives 0 like a cancelled one, so the caller needs a single test.
  return result == platform::kDialogFailed ? 0 : static_cast<std::uint32_t>(result);
}

}  // namespace substitutions
