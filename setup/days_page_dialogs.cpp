// ElijaFondo, CopiarHora and the printout of the days-and-hours page.
#include "setup/days_page_dialogs.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs two small modal dialogs and prints the times of the week's periods. The pattern dialog gets
// its starting row through the create parameter and returns the chosen row as its result. The copy
// dialog can return just the source row, so its chosen days and periods travel in the static
// behind Choice, which RunCopiarHora reads once the dialog has closed. The copy, the lines of the
// period list and the printout read the times through the same word accessors, where a value below
// 0 means a cell without a time.
constexpr int kPatternList = 200;
constexpr int kFirstPattern = 6720;   // "A: Ninguno" .. "J: Diagon. cruzadas xx"
constexpr int kSourceList = 200;
constexpr int kTargetList = 300;
constexpr int kPeriodList = 100;
constexpr int kAllButton = 500;
constexpr int kStrGeneral = 6702;      // "Generales"
constexpr int kStrCopyIntoNoClass = 6703;  // "¿Copiar también en las casillas no válidas?"
constexpr int kPrintTitle = 6704;      // "Horas de los días"
constexpr int kStrNumber = 6705;       // "Nº"
constexpr int kStrLeftChar = 6706;     // "CI"

// Each period takes two bytes, hence 2 * p. A day has its own block, kDayCellTablesStride bytes
// apart, with the ends kSecondCellTableOffset bytes from the starts. Day and period count from 0
// and are not checked here.
int DayWord(int day, bool end, int p) {
  return model::ParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * day +
                              (end ? model::kSecondCellTableOffset : 0) + 2 * p);
}
void SetDayWord(int day, bool end, int p, int value) {
  model::SetParameterWord(model::kDayCellTablesOffset + model::kDayCellTablesStride * day +
                              (end ? model::kSecondCellTableOffset : 0) + 2 * p,
                          value);
}
int GeneralWord(bool end, int p) { return model::ParameterWord((end ? model::kPeriodEndOffset : model::kPeriodStartOffset) + 2 * p); }

// The source column of the copy: 0 the general times, d + 1 day d.
int SourceWord(int source, bool end, int p) { return source == 0 ? GeneralWord(end, p) : DayWord(source - 1, end, p); }

// A negative value becomes five dashes, so a cell with neither time gives 11 characters, which fit
// the 12 columns of the printout.
std::string Pair(int start, int end) {
  const auto text = [](int v) { return v < 0 ? std::string("-----") : GridTimeText(v); };
  return text(start) + "-" + text(end);
}

// ---- ElijaFondo.

std::intptr_t ElijaFondoDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      const WindowHandle list = platform::DialogItem(m.window, kPatternList);
      // Added in pattern order, row 0 from string 6720 and row 9 from 6729, so the row number can
      // serve as the pattern number.
      for (int i = 0; i < kPatterns; ++i) platform::ListAddItem(list, services::LoadResString(kFirstPattern + i));
      platform::SetListCurrent(list, static_cast<int>(m.createParam));
      return 1;
    }
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) ui::DrawListItem(*m.drawItem, 0, ui::kColourBySelection);
      return 1;
    case platform::Msg::Command:
      // A double click accepts like button 1. Cancel returns -1 because 0 is a valid pattern.
      if (m.commandId == 1 || (m.commandId == kPatternList && m.notifyCode == platform::notify::kListDoubleClick)) {
        platform::EndDialog(m.window, platform::ListCurrent(platform::DialogItem(m.window, kPatternList)));
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    default: return 0;
  }
}

// ---- CopiarHora.

struct CopyChoice {
  // Both arrays are indexed by list row, which equals the day or period number because the lists
  // are filled from 0 upwards.
  std::array<bool, model::kMaxDays> days{};
  std::array<bool, model::kMaxPeriods> periods{};
};
CopyChoice& Choice() {
  static CopyChoice choice;
  return choice;
}

// The reset also drops the selected periods, so after a change of source they must be selected
// again; UpdateAccept runs afterwards and disables the accept button.
void FillPeriodLines(WindowHandle dialog) {
  const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
  platform::ListReset(periods);
  const int source = platform::ListCurrent(platform::DialogItem(dialog, kSourceList));
  if (source < 0) return;
  for (int p = 0; p < Periods(); ++p) {
    platform::ListAddItem(periods, std::to_string(p + 1) + "  " + Pair(SourceWord(source, false, p), SourceWord(source, true, p)));
  }
  platform::EnableItem(dialog, kAllButton, true);
}

// The source needs no test of its own: the period list stays empty until one is chosen.
void UpdateAccept(WindowHandle dialog) {
  platform::EnableItem(dialog, 1, platform::ListSelectedCount(platform::DialogItem(dialog, kPeriodList)) > 0 &&
                                      platform::ListSelectedCount(platform::DialogItem(dialog, kTargetList)) > 0);
}

// "Todas": every line, or none when the line under the caret is selected.
void SelectAllLines(WindowHandle dialog) {
  const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
  // Without a caret the first row decides. With the caret on an unselected row 2, the first press
  // selects all the rows; the next finds row 2 selected and clears them.
  const int caret = std::max(platform::ListCurrent(periods), 0);
  const bool select = !platform::ListSelected(periods, caret);
  for (int row = 0; row < platform::ListCount(periods); ++row) platform::SetListSelected(periods, row, select);
}

std::intptr_t CopiarHoraDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  if (m.id == platform::Msg::Create) {
    services::CentreDialog(dialog);
    const WindowHandle sources = platform::DialogItem(dialog, kSourceList);
    // The general times must come first: SourceWord reads row 0 as general and row d + 1 as day d.
    platform::ListAddItem(sources, services::LoadResString(kStrGeneral));
    for (int d = 0; d < Days(); ++d) {
      platform::ListAddItem(sources, services::LoadResString(kStrFirstDayName + d));
      platform::ListAddItem(platform::DialogItem(dialog, kTargetList), services::LoadResString(kStrFirstDayName + d));
    }
    platform::EnableItem(dialog, kAllButton, false);
    UpdateAccept(dialog);
    return 1;
  }
  if (m.id != platform::Msg::Command) return 0;
  switch (m.commandId) {
    case kSourceList:
      if (m.notifyCode == platform::notify::kListSelChange) FillPeriodLines(dialog);
      break;
    case kPeriodList:
    case kTargetList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        ui::ShiftSelectRange(dialog, platform::ListCurrent(m.control), m.commandId);
      }
      break;
    case kAllButton: SelectAllLines(dialog); break;
    case 1: {
      CopyChoice& c = Choice();
      // The static outlives the dialog, so the marks of an earlier copy are wiped before the new
      // ones are set.
      c = CopyChoice{};
      for (int row : platform::ListSelectedItems(platform::DialogItem(dialog, kTargetList))) c.days[static_cast<std::size_t>(row)] = true;
      for (int row : platform::ListSelectedItems(platform::DialogItem(dialog, kPeriodList))) c.periods[static_cast<std::size_t>(row)] = true;
      platform::EndDialog(dialog, platform::ListCurrent(platform::DialogItem(dialog, kSourceList)));
      return 1;
    }
    case 2: platform::EndDialog(dialog, -1); return 1;
    default: return 0;
  }
  // Shared by the list and "Todas" commands, since selecting rows from code also changes whether
  // the copy can be accepted.
  UpdateAccept(dialog);
  return 1;
}

}  // namespace

int RunElijaFondo(WindowHandle owner, int current) {
  return platform::RunModalDialog("ElijaFondo", owner, ElijaFondoDlgProc, current);
}

void RunCopiarHora(WindowHandle owner) {
  const int source = services::RunDialogInModalLevel("CopiarHora", owner, CopiarHoraDlgProc);
  if (source < 0) return;
  const CopyChoice& c = Choice();
  bool asked = false;
  bool intoNoClass = false;
  for (int day = 0; day < Days(); ++day) {
    if (!c.days[static_cast<std::size_t>(day)]) continue;
    for (int p = 0; p < Periods(); ++p) {
      if (!c.periods[static_cast<std::size_t>(p)]) continue;
      // One missing time is enough to make the target a no-class cell. The question comes up at
      // the first such cell and its answer holds for the rest of the copy; after a "No" these
      // cells are skipped and the others still written.
      if (DayWord(day, false, p) < 0 || DayWord(day, true, p) < 0) {
        if (!asked) {
          asked = true;
          intoNoClass = services::AskYesNoById(kStrCopyIntoNoClass, services::kStyleQuestion | services::kStyleSecondDefault) ==
                        platform::kAnswerYes;
        }
        if (!intoNoClass) continue;
      }
      // If the source day is also a target, its cells get their own values back, so later days
      // still copy the same times.
      const int start = SourceWord(source, false, p);
      const int end = SourceWord(source, true, p);
      // A negative source value is stored as it is, which turns the target into a no-class cell
      // too.
      SetDayWord(day, false, p, start);
      SetDayWord(day, true, p, end);
    }
  }
}

void PrintDaysHours(WindowHandle dialog) {
  PeriodTablePrint table;
  // These widths add up to the 17 in the total passed to PrintPeriodTable, and each day adds 12:
  // five days give 77. A changed width must be changed there too.
  table.widths = {3, 2, 12};
  table.heading = {services::LoadResString(kStrNumber), services::LoadResString(kStrLeftChar), services::LoadResString(kStrGeneral)};
  for (int d = 0; d < Days(); ++d) {
    table.widths.push_back(12);
    table.heading.push_back(services::LoadResString(kStrFirstDayName + d));
  }
  // The cells must follow the order of the heading: number, label, general times, then the days.
  table.row = [](int p) {
    std::vector<std::string> row = {std::to_string(p + 1),
                                    platform::Utf8From1252(std::string(1, static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + p]))),
                                    Pair(GeneralWord(false, p), GeneralWord(true, p))};
    for (int d = 0; d < Days(); ++d) row.push_back(Pair(DayWord(d, false, p), DayWord(d, true, p)));
    return row;
  };
  table.extraRows = 2;
  PrintPeriodTable(dialog, kPrintTitle, 12 * Days() + 17, table);
}

}  // namespace setup
