// "ProfTotPre": the teachers with the classes a view concerns, their share
// of the view's cells and the cells they keep available; those below their
// share stand out, can be kept as a saved selection and the list printed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "model/records/element_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/title_step.h"
#include "reports/preference_totals.h"
#include "reports/preference_totals_summary.h"
#include "reports/preference_totals_window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/numbers.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kStrListBelowShare = 4528;
constexpr int kStrListColumns = 4529;
constexpr int kStrFirstViewName = 4530;
constexpr int kStrTeacherListTitle = 810;
constexpr int kStrListFontTooLarge = 221;
constexpr int kBelowField = 100;
constexpr int kColumnsField = 101;
constexpr int kTeacherList = 2000;
constexpr int kShareListPrintButton = 998;
constexpr int kSaveSelectionButton = 999;
constexpr int kTeacherListReportBit = 1;
constexpr int kTeacherListReportKind = 0;
constexpr int kTeacherListFontCategories = 19;
constexpr int kTeacherListChars = 75;
constexpr int kLeastListLines = 21;
constexpr int kLeastListChars = 73;
constexpr int kSelectionMarks = 5;
constexpr int kDataAndEnvironmentChanged = 6;
constexpr unsigned kShareCellText = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// The view the open list shows.
int& ShownViewSlot() {
  // Kept outside the dialog because creation, painting, saving and printing each read it;
  // ShowTeacherShareList sets it before the dialog runs.
  static int view = 0;
  return view;
}
int ShownView() { return ShownViewSlot(); }

// What a teacher's row shows for the view.
struct ShareRow {
  std::int64_t classes = 0;
  std::int64_t shareHundredths = 0;
  int value = 0;
};

// Count 0 is split between views 1 and 2 in the proportion of the first two pair figures, so those
// two views together give back all three counts. A teacher beyond the count table gets zero
// counts, and the view must be 0 to 2 because it picks a pair of the summary.
ShareRow ShareRowOf(int teacher, int view) {
  const PreferenceTotals& t = PreferenceTotalsState();
  const auto& P = t.summary.pairs;
  const std::array<std::uint8_t, 3> c = static_cast<std::size_t>(teacher) < t.classCounts.size()
                                            ? t.classCounts[static_cast<std::size_t>(teacher)]
                                            : std::array<std::uint8_t, 3>{};
  const bool twoHalves = model::DayTables().dayHalfCount == 2;
  ShareRow row;
  if (view == 0 && !twoHalves) return row;
  const std::int64_t halves = P[0] + P[1];
  // Rounded to the nearest: with P[0] = 30, P[1] = 20 and c[0] = 7 this is (7 * 20 + 25) / 50 = 3,
  // so view 1 takes the other 4 and view 2 these 3. Without two halves, or with both figures 0,
  // nothing is moved and nothing is divided.
  const std::int64_t t0 = twoHalves && halves > 0 ? (c[0] * P[1] + halves / 2) / halves : 0;
  row.classes = view == 0 ? c[0] : view == 1 ? c[0] + c[1] - t0 : c[2] + t0;
  const std::int64_t first = P[static_cast<std::size_t>(2 * view)];
  const std::int64_t second = P[static_cast<std::size_t>(2 * view + 1)];
  // The share keeps two decimals and drops the rest: 7 classes with 30 and 20 give 7 * 20 * 100 /
  // 50 = 280, that is 2.8. With both figures 0 it stays 0.
  if (first + second > 0) row.shareHundredths = row.classes * second * 100 / (first + second);
  row.value = ComputeTeacherFreeShare(teacher)[static_cast<std::size_t>(view)];
  return row;
}

// Takes at most length bytes and stops at the first zero, so a field that fills its whole width
// needs no terminator.
std::string Text1252(const char* text, std::size_t length) {
  return platform::Utf8From1252(std::string(text, std::find(text, text + length, '\0')));
}

// List rows count from 0 and order positions from 1; position 0 is left out of the list, which is
// why the loops over positions start at 1.
int TeacherAtRow(int row) { return model::ElementAtOrderPosition(model::kTeachers, row + 1); }

bool BelowShare(int teacher, int view) {
  const PreferenceTotals& t = PreferenceTotalsState();
  return static_cast<std::size_t>(teacher) < t.shareFlags.size() && (t.shareFlags[static_cast<std::size_t>(teacher)] >> view & 1) != 0;
}

// Paints from the row number alone: the teacher, the colours and the figures are looked up again
// at each paint, so the item's text is not used.
void DrawShareRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const int view = ShownView();
  const int teacher = TeacherAtRow(item.item);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  // Being below the share wins over the teacher's own colours; a negative result from the element
  // colours falls back to the plain system colours.
  if (BelowShare(teacher, view)) {
    services::SetSystemColours(canvas, 1);
  } else if (ui::SetElementColours(canvas, model::kTeachers, item.item + 1, ui::kViewDialogs) < 0) {
    services::SetSystemColours(canvas, 0);
  }
  // The background is painted in the colour just chosen, so the colours must be set before this;
  // the text is then drawn transparent over it.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int w = std::max(ui::ElementLists().charWidth, 1);
  int x = item.rect.left;
  const auto cell = [&](int columns, const std::string& text, unsigned align) {
    platform::Rect r{x, item.rect.top, x + columns * w, item.rect.bottom};
    canvas.DrawText(r, text, kShareCellText | align);
    x += columns * w;
  };
  char code[16] = {};
  model::FormatCodeLevel(model::kTeachers, teacher, code);
  char name[48] = {};
  model::FormatNameLevel(model::kTeachers, teacher, name);
  const ShareRow row = ShareRowOf(teacher, view);
  cell(4, std::to_string(item.item + 1), platform::kTextCentre);
  cell(6, Text1252(code, 5), platform::kTextLeft);
  cell(6, Text1252(code + 5, 5), platform::kTextLeft);
  cell(36, Text1252(name, 35), platform::kTextLeft);
  cell(5, std::to_string(row.classes), platform::kTextCentre);
  cell(6, services::FormatHundredths(static_cast<int>(row.shareHundredths)), platform::kTextCentre);
  cell(5, std::to_string(row.value), platform::kTextCentre);
  canvas.SetBackMode(platform::BackMode::Opaque);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
  services::SetSystemColours(canvas, 0);
}

void OnCreateShareList(WindowHandle dialog) {
  const int view = ShownView();
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, ShareViewCaption(view));
  const int below = PreferenceTotalsState().summary.belowShare[static_cast<std::size_t>(view)];
  platform::SetItemText(dialog, kBelowField, services::LoadResString(kStrListBelowShare) + std::to_string(below));
  platform::SetItemText(dialog, kColumnsField, services::LoadResString(kStrListColumns) + services::LoadResString(kStrFirstViewName + view));
  const WindowHandle list = platform::DialogItem(dialog, kTeacherList);
  platform::SetListItemHeight(list, ui::ElementLists().textHeight + 1);
  // Each item only has to exist, because its index gives the order position when it is painted.
  // With one record or none the list stays empty.
  for (int pos = 1; pos < model::ElementCountOfKind(model::kTeachers); ++pos) platform::ListAddItem(list, std::to_string(pos));
}

// "Guardar selección prof.": the teachers below their share become saved
// selection n, the others leave it.
void SaveShareSelection(WindowHandle dialog) {
  const int n = ui::AskSelectionNumber(dialog, 0, model::kTeachers);
  services::ShellState().helpContextId = kPreferenceTotalsCommand;
  // A number outside 0 to 4 ends the command with no mark changed.
  if (n < 0 || n >= kSelectionMarks) return;
  bool changed = false;
  // Runs over teacher numbers, not order positions, and includes record 0. The bit is written for
  // every teacher, so one who is no longer below the share loses an old mark.
  for (int t = 0; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    const bool on = BelowShare(t, ShownView());
    changed = changed || (model::TestElementMarkBit(n, t, model::kTeachers) != 0) != on;
    model::SetElementMarkBit(n, t, model::kTeachers, on ? 1 : 0);
  }
  // Saving the same selection twice does not flag the data as modified.
  if (changed) model::Model().modifiedFlags |= kDataAndEnvironmentChanged;
}

// One printed row, after a new page when it does not fit: the position, the
// code and level, the name and the view's three figures, each in its own
// box, the figures centred as in the list.
int PrintShareRow(int position, int view) {
  services::PrintJob& job = services::PrintEngine();
  // The page break comes before the row is drawn, so a row is not split between pages; a failed
  // new page returns 1 and the caller stops the list.
  if (job.linePosition + job.lineHeight > job.bodyHeight && services::NewPrintPage(services::kFooterNumbered) != 0) return 1;
  const int teacher = TeacherAtRow(position - 1);
  char code[16] = {};
  model::FormatCodeSpaceLevel(model::kTeachers, teacher, code);
  char name[48] = {};
  model::FormatNameLevel(model::kTeachers, teacher, name);
  const ShareRow row = ShareRowOf(teacher, view);
  const int y = job.headerHeight + job.linePosition;
  int x = job.leftMargin;
  const auto cell = [&](int columns, const std::string& text, unsigned align) {
    services::DrawPrintText(text, {x, y, x + columns * job.charWidth, y + job.lineHeight}, kShareCellText | align);
    x += columns * job.charWidth;
  };
  cell(4, std::to_string(position), platform::kTextLeft);
  cell(12, Text1252(code, 11), platform::kTextLeft);
  cell(36, Text1252(name, 35), platform::kTextLeft);
  cell(5, std::to_string(row.classes), platform::kTextCentre);
  cell(6, services::FormatHundredths(static_cast<int>(row.shareHundredths)), platform::kTextCentre);
  cell(5, std::to_string(row.value), platform::kTextCentre);
  job.linePosition += job.lineHeight;
  return 0;
}

void PrintTeacherShareList(WindowHandle dialog) {
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  if (print::RunTitleStep(dialog, kStrTeacherListTitle, kTeacherListReportBit) == 0) return;
  // Repeats until the chosen font leaves enough room or the set-up returns 0; the printer is
  // released before each new attempt.
  for (;;) {
    job.requiredCharsPerLine = kTeacherListChars;
    if (services::SetUpPrinter(dialog, kTeacherListReportKind, kTeacherListFontCategories) == 0) return;
    // Two lines are kept back from the body. With lines of 40 and a position of 0, a body of 1000
    // leaves 920, which is 23 lines and enough; 900 leaves 820, 20 lines, and is refused.
    job.bodyHeight -= 2 * job.lineHeight;
    if ((job.bodyHeight - job.linePosition) / std::max(1, job.lineHeight) >= kLeastListLines && job.charsPerLine >= kLeastListChars) break;
    services::ShowErrorById(kStrListFontTooLarge);
    services::ReleasePrinterForAnotherSetUp();
  }
  if (services::StartPrintJob(dialog, services::LoadResString(kStrTeacherListTitle))) {
    bool stopped = false;
    for (int pos = 1; pos < model::ElementCountOfKind(model::kTeachers) && !stopped; ++pos) {
      stopped = PrintShareRow(pos, ShownView()) != 0;
    }
    // After a failed page break the closing of the page is skipped, but the job is ended and the
    // printer released in either case.
    if (!stopped) services::EndPrintPage(services::kFooterNumbered);
  }
  services::EndPrintJob(dialog);
  services::ReleasePrinter();
}

std::intptr_t ProfTotPreDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreateShareList(m.window); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawShareRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kShareListPrintButton) PrintTeacherShareList(m.window);
      if (m.commandId == kSaveSelectionButton) SaveShareSelection(m.window);
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, 1);
      return 1;
    default: return 0;
  }
}

}  // namespace

void ShowTeacherShareList(WindowHandle owner, int view) {
  // Must come before the dialog runs, because its creation already reads the view for the caption
  // and the count below the share.
  ShownViewSlot() = view;
  services::RunDialogInModalLevel("ProfTotPre", owner, ProfTotPreDlgProc, view);
}

}  // namespace reports
