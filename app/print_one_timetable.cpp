/*
 * Runs the dialog that prints one kind of timetable per list row and shows beside each row how
 * often it was printed. Choosing a row may first ask how to sort its elements, then passes the row
 * to one of the print commands. The print engine reports back through its counting fields: a
 * finished job sets a flag there, and the next row repaint turns it into a count for the row
 * chosen last. Counters, last row and questions asked live in one static object, so the command
 * zeroes the counters before it opens the dialog.
 */
#include "app/print_one_timetable.h"

#include <array>
#include <string>

#include "app/app_state.h"
#include "app/main_window.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "print/print.h"
#include "tutorships/tutorships.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace app {
namespace {

using platform::WindowHandle;

constexpr int kPrintKindList = 200;
constexpr int kStrFirstRow = 6310;
constexpr int kStrSortLevelAbbreviation = 4190;
constexpr int kStrSortAbbreviationName = 4191;
constexpr int kStrSortNameAbbreviation = 4192;
constexpr int kSortAbbreviation = 2;
constexpr int kSortName = 3;
constexpr int kSortLevel = 4;
constexpr std::uint8_t kHandOrderBit = 0x80;
constexpr int kTeachers = 3;
constexpr int kFirstTeacherListRow = 18;
constexpr int kFirstTutorshipRow = 16;
constexpr int kFirstSmallRow = 13;  // "Pequeño por grupos", "... aulas", "... profesores"
constexpr int kFirstListingRow = 4;   // groups, rooms and teachers by day, by period, by day and period
constexpr int kLastListingRow = 12;
constexpr int kListedKinds = 3;
constexpr int kUnitsListKind = 6;
constexpr int kCounterChars = 8;

// lastRow is -1 when no print waits to be counted, and counters has one entry per list row.
struct PrintKindsDialog {
  std::array<std::int16_t, kPrintKindRows> counters{};
  int lastRow = -1;
  std::uint8_t askedKinds = 0;  // bit k: the sort question was asked for kind k
};

// The one instance outlives the dialog, so the counts can still be read after it closes, until the
// command runs again.
PrintKindsDialog& OpenPrintKindsDialog() {
  static PrintKindsDialog d;
  return d;
}

std::uint8_t* Header() { return model::Model().header.data(); }

// Each kind has eight bytes of sort keys in the header, so kind 2 starts 16 bytes after the
// offset. An order set by hand fails the test whatever the keys say, and the low two bits of the
// descending byte must be clear, one for each key compared.
bool SortedByLevelAndAbbreviation(int kind) {
  const std::uint8_t* header = Header();
  const std::uint8_t* keys = header + model::kSortKeysOffset + 8 * kind;
  return (header[model::kHandOrderOffset + kind] & kHandOrderBit) == 0 && keys[0] == kSortLevel &&
         keys[1] == kSortAbbreviation && (header[model::kSortDescendingOffset + kind] & 3) == 0;
}

// The kind's order becomes sorted by the two keys, both ascending, and its
// elements are sorted again at once, so that the print follows the new order.
void SortKind(int kind, int first, int second) {
  Header()[model::kHandOrderOffset + kind] &= ~kHandOrderBit;
  model::SetSortKeys(kind, {first, second});
  model::Model().modifiedFlags |= 6;
  model::BuildSortedElementOrder(kind);
}

// The sort question before a print: false when the user cancels.
bool OfferSort(int row) {
  const int style = services::kStyleExclamation | services::kStyleSecondDefault;
  // Rows 18 and 19 ask at every print, since they don't use askedKinds. Row 18 offers abbreviation
  // then name, row 19 name then abbreviation. Answering No prints in the present order.
  if (row >= kFirstTeacherListRow) {
    const bool byAbbreviation = row == kFirstTeacherListRow;
    const int answer = services::AskYesNoCancelById(
        byAbbreviation ? kStrSortAbbreviationName : kStrSortNameAbbreviation, style);
    if (answer == platform::kAnswerCancel) return false;
    if (answer == platform::kAnswerYes) {
      SortKind(kTeachers, byAbbreviation ? kSortAbbreviation : kSortName,
               byAbbreviation ? kSortName : kSortAbbreviation);
    }
    return true;
  }
  // Row 0 is printed without a question.
  if (row < 1) return true;
  // The rows repeat the kinds 1, 2, 3 from row 1 on: row 5 gives (5 - 1) % 3 + 1 = 2.
  const int kind = (row - 1) % 3 + 1;
  const std::uint8_t bit = static_cast<std::uint8_t>(1 << kind);
  if ((OpenPrintKindsDialog().askedKinds & bit) != 0) return true;
  if (!SortedByLevelAndAbbreviation(kind)) {
    const int answer = services::AskYesNoCancelById(kStrSortLevelAbbreviation, style);
    if (answer == platform::kAnswerCancel) return false;
    if (answer == platform::kAnswerYes) SortKind(kind, kSortLevel, kSortAbbreviation);
  }
  // The kind is marked after Yes, after No and when it was already sorted, so it is asked about at
  // most once while the dialog is open. Cancel returns earlier and leaves the bit clear, so the
  // next try asks again.
  OpenPrintKindsDialog().askedKinds |= bit;
  return true;
}

// The tests run from low rows to high, except that the teacher lists are taken out before the
// small timetables, which leaves rows 16 and 17 for the last branch. Those two print nothing when
// the unit index can't be rebuilt.
void RunRowPrint(WindowHandle dialog, int row) {
  if (row <= 3) {
    print::PrintTimetablesCommand(dialog, row);
  } else if (row <= kLastListingRow) {
    // Rows 4 to 12 form three groups of three: the remainder gives the kind and the quotient the
    // layout. Row 8 is listing 4, so kind 2 and layout 1.
    const int listing = row - kFirstListingRow;
    print::PrintListingsCommand(dialog, listing % kListedKinds + 1, listing / kListedKinds);
  } else if (row >= kFirstTeacherListRow) {
    print::PrintDataListCommand(dialog, kTeachers);
  } else if (row < kFirstTutorshipRow) {
    print::PrintSmallTimetablesCommand(dialog, row - kFirstSmallRow + 1);
  } else if (model::RebuildUnitIndex() != nullptr) {
    AppState().currentListKind = kUnitsListKind;
    tutorships::PrintTutorships(dialog, kUnitsListKind, row == kFirstTutorshipRow ? model::kGroups : model::kTeachers);
  }
}

// The dialog stays open afterwards, so several rows can be printed in turn.
void PrintRow(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kPrintKindList));
  if (row < 0 || row >= kPrintKindRows) return;
  if (!OfferSort(row)) return;
  // Set before the print starts, so that a job ending inside the call already has its row. A
  // cancelled sort question never gets here and leaves the earlier row in place.
  OpenPrintKindsDialog().lastRow = row;
  RunRowPrint(dialog, row);
}

std::intptr_t OnCreatePrintKinds(WindowHandle dialog) {
  OpenPrintKindsDialog().lastRow = -1;
  OpenPrintKindsDialog().askedKinds = 0;
  auto& engine = services::PrintEngine();
  // From here the engine knows which dialog counts its jobs. Clearing the flags keeps a job that
  // ended earlier from being counted.
  engine.countingDialog = dialog;
  engine.countingFlags = 0;
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kPrintKindList);
  int first = -1;
  for (int row = 0; row < kPrintKindRows; ++row) {
    platform::ListAddItem(list, services::LoadResString(kStrFirstRow + row));
    if (first < 0 && OpenPrintKindsDialog().counters[row] == 0) first = row;
  }
  // Selects the first row not yet printed, or row 0 when every row has a count. The command has
  // just zeroed the counters, so it opens on row 0.
  platform::SetListCurrent(list, first < 0 ? 0 : first);
  return 1;
}

// A job that ended well while the dialog was open counts for the row chosen
// last, on the next repaint.
void CountFinishedPrint() {
  auto& engine = services::PrintEngine();
  const int row = OpenPrintKindsDialog().lastRow;
  if (row >= 0 && row < kPrintKindRows && (engine.countingFlags & 1) != 0) {
    ++OpenPrintKindsDialog().counters[row];
    // Clearing both the row and the flag makes one finished job count once, although this runs for
    // every row drawn.
    OpenPrintKindsDialog().lastRow = -1;
    engine.countingFlags &= ~1;
  }
}

void DrawPrintKindRow(const platform::DrawItemInfo& item) {
  // A negative item means there is no row to draw, and it would index outside the counters.
  if (item.item < 0) return;
  // Must come before the counter is drawn, so that the new number appears in this repaint.
  CountFinishedPrint();
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int style = selected ? 1 : 0;
  services::SetSystemColours(canvas, style);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // The number is centred in a column eight characters wide, and the text starts at its right
  // edge. With a character width of 7 the column takes 56 pixels.
  const int counterWidth = kCounterChars * ui::ElementLists().charWidth;
  platform::Rect counter{item.rect.left, item.rect.top, item.rect.left + counterWidth, item.rect.bottom};
  canvas.DrawText(counter, std::to_string(OpenPrintKindsDialog().counters[item.item]), flags | platform::kTextCentre);
  platform::Rect text{counter.right, item.rect.top, item.rect.right, item.rect.bottom};
  canvas.DrawText(text, services::LoadResString(kStrFirstRow + item.item), flags);
  if (selected) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

std::intptr_t ImprimeHorarioDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreatePrintKinds(m.window);
    case platform::Msg::MeasureItem:
      // One and a half text lines in whole pixels: a text height of 13 gives 19.
      m.measureItem->height = ui::ElementLists().textHeight * 3 / 2;
      return 1;
    case platform::Msg::DrawItem: DrawPrintKindRow(*m.drawItem); return 1;
    case platform::Msg::Command:
      if (m.commandId == 2) {
        // The engine must let go of the window before it closes. The command clears the handle
        // again after the dialog returns, which covers any other way out.
        services::PrintEngine().countingDialog = platform::kNoWindow;
        platform::EndDialog(m.window, 0);
      } else if (m.commandId == 1 || (m.commandId == kPrintKindList && m.notifyCode == platform::notify::kListDoubleClick)) {
        PrintRow(m.window);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

void PrintOneTimetableCommand() {
  // A handle coming back means the work window is still open, so the dialog isn't shown.
  if (CloseWorkWindow() != platform::kNoWindow) return;
  OpenPrintKindsDialog().counters.fill(0);
  services::RunDialogInModalLevel("ImprimeHorario", services::ShellState().mainWindow, ImprimeHorarioDlgProc);
  services::PrintEngine().countingDialog = platform::kNoWindow;
}

// A row outside 0 to 19 gives 0 instead of reading past the array.
int PrintedCount(int row) { return row >= 0 && row < kPrintKindRows ? OpenPrintKindsDialog().counters[row] : 0; }

}  // namespace app
