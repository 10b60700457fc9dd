// "Imprimir selección..." of the units window: the units of the selection as
// rows of cells under a title with the selection's description and a line
// of totals, then again for the next value of the last criteria, stepped
// like an odometer, as many criteria as the options allow.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/selection/listed_units.h"
#include "platform/text1252.h"
#include "print/cell_list_pages.h"
#include "print/list_printer.h"
#include "print/print.h"
#include "print/title_step.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kSelectionPrintCommand = 1385;
constexpr int kSelectionReportKind = 31;
constexpr int kSelectionReportBit = 1 << 1;
constexpr int kSelectionChars = 60;
constexpr int kFooterLines = 4;
constexpr int kListFooterLines = 2;  // kept by SetUpListPrinter
constexpr int kStrSelectionTitle = 812;  // "Listado de unidades"
constexpr int kStrSelectionUnits = 537;
constexpr int kSelectionTotalsChars = 20;
constexpr int kTypeTotalsChars = 8;
constexpr int kSelectionHourTypes = 8;

// The printer set up for rows of 60 characters, four lines kept for the
// footer: false when the user gave up.
bool SetUpSelectionPrinter(platform::WindowHandle owner) {
  if (!SetUpListPrinter(owner, kSelectionReportKind, 1, kSelectionChars, kSelectionChars)) return false;
  services::PrintJob& job = services::PrintEngine();
  job.bodyHeight -= (kFooterLines - kListFooterLines) * job.lineHeight;
  return true;
}

bool SelectionFits(int lines) {
  const services::PrintJob& job = services::PrintEngine();
  return job.linePosition + lines * job.lineHeight <= job.bodyHeight;
}

void SelectionAdvance(int lines) { services::PrintEngine().linePosition += lines * services::PrintEngine().lineHeight; }

void DrawAt(int chars, int width, const std::string& text) {
  const services::PrintJob& job = services::PrintEngine();
  const int x = job.leftMargin + chars * job.charWidth;
  const int y = job.headerHeight + job.linePosition;
  services::DrawPrintText(text, {x, y, x + width * job.charWidth, y + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
}

enum class BlockStep { kTitle, kRows, kTotals, kNext, kDone };

// The blocks of the print, one per value of the stepped criteria.
class SelectionPages {
 public:
  SelectionPages(const BlockUnitListOptions& options, int conditions) : options_(options), conditions_(conditions) {
    const std::uint8_t* state = model::ActiveSelectionState().data();
    for (int slot = 0; slot < model::kCriterionSlots; ++slot) kept_[static_cast<std::size_t>(slot)] = model::CriterionValue(state, slot);
    units_ = model::SelectedUnits();
  }
  ~SelectionPages() {
    std::uint8_t* state = model::ActiveSelectionState().data();
    for (int slot = 0; slot < model::kCriterionSlots; ++slot) model::SetCriterionValue(state, slot, kept_[static_cast<std::size_t>(slot)]);
  }

  void Run() {
    services::PrintJob& job = services::PrintEngine();
    bool firstPage = true;
    while (step_ != BlockStep::kDone && services::ShellState().stopFlag == 0) {
      if (job.page == nullptr) {
        if (!services::StartPrintPage(firstPage ? 1 : 0)) return;
        firstPage = false;
      }
      if (!StepOnPage()) {
        if (services::EndPrintPage(services::kFooterNumbered) != 0) return;
      }
    }
  }

 private:
  // One step on the page; false when the page is full.
  bool StepOnPage() {
    switch (step_) {
      case BlockStep::kTitle: return Title();
      case BlockStep::kRows: return Rows();
      case BlockStep::kTotals: return Totals();
      case BlockStep::kNext: return Next();
      case BlockStep::kDone: return true;
    }
    return true;
  }

  bool Title() {
    if (!SelectionFits(3)) return false;
    const services::PrintJob& job = services::PrintEngine();
    const std::string text = services::LoadResString(kStrSelectionUnits) + " " + model::DescribeUnitSelection(model::ActiveSelectionState().data());
    const int y = job.headerHeight + job.linePosition;
    services::PrintEngine().fontCategory = services::kCategoryTitle;
    services::DrawPrintText(text, {job.leftMargin, y, job.pageWidth, y + job.lineHeight * 3 / 2},
                            platform::kTextLeft | platform::kTextNoPrefix);
    SelectionAdvance(2);
    cursor_ = {};
    step_ = BlockStep::kRows;
    return true;
  }

  bool Rows() {
    if (!DrawCellListPage(cursor_, units_, UnitCells, options_)) return false;
    if (!units_.empty()) SelectionAdvance(1);
    step_ = BlockStep::kTotals;
    return true;
  }

  bool Totals() {
    const bool types = model::HourTypesDefined();
    if (!SelectionFits(types ? 2 : 1)) return false;
    const model::SelectionTotals& totals = model::UnitSelectionTotals();
    DrawAt(0, kSelectionTotalsChars, "THS:" + std::to_string(totals.entries));
    DrawAt(kSelectionTotalsChars, kSelectionTotalsChars, "TU:" + std::to_string(totals.units));
    if (types) {
      SelectionAdvance(1);
      for (int t = 0; t < kSelectionHourTypes; ++t) {
        DrawAt(t * kTypeTotalsChars, kTypeTotalsChars,
               "T" + std::to_string(t + 1) + ":" + std::to_string(totals.hourTypes[static_cast<std::size_t>(t)]));
      }
    }
    SelectionAdvance(2);
    step_ = BlockStep::kNext;
    return true;
  }

  // Steps the criteria to the next block; the job ends after the last.
  bool Next() {
    std::uint8_t* state = model::ActiveSelectionState().data();
    // The stepping ends after the last value: a wrap of the first criterion
    // would start the values over.
    bool wrappedRound = false;
    const int changed = model::StepCriterionValue('+', state, &wrappedRound);
    bool back = true;
    for (int slot = 0; slot < model::kCriterionSlots; ++slot) back = back && model::CriterionValue(state, slot) == kept_[static_cast<std::size_t>(slot)];
    if (changed == 0 || wrappedRound || changed > conditions_ || back || model::RebuildUnitIndex() == nullptr ||
        model::RebuildUnitSelection() == nullptr) {
      services::EndPrintPage(services::kFooterNumbered);
      step_ = BlockStep::kDone;
      return true;
    }
    units_ = model::SelectedUnits();
    step_ = BlockStep::kTitle;
    return (options_.bits & kListPageByCondition) == 0;
  }

  const BlockUnitListOptions& options_;
  int conditions_;
  std::array<std::int32_t, 5> kept_{};
  std::vector<int> units_;
  CellListCursor cursor_;
  BlockStep step_ = BlockStep::kTitle;
};

}  // namespace

void PrintUnitSelection(platform::WindowHandle owner, int conditions, const BlockUnitListOptions& options) {
  int& command = services::ShellState().currentCommandId;
  command = kSelectionPrintCommand;
  services::PrintEngine().requestFlags = 0;
  if (RunTitleStep(owner, kStrSelectionTitle, kSelectionReportBit) != 0 && SetUpSelectionPrinter(owner)) {
    services::PrintEngine().title = services::LoadResString(kStrSelectionUnits);
    if (services::StartPrintJob(owner, services::LoadResString(kStrSelectionUnits))) {
      SelectionPages(options, conditions).Run();
      services::EndPrintJob(owner);
    }
    services::ReleasePrinter();
  }
  command = 0;
}

}  // namespace print
