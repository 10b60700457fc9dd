// "Imprimir selección..." of the blocks and units windows: the records of the
// selection as rows of cells under a title with the selection's description
// and a line of totals, then again for the next values of the criteria,
// stepped like an odometer (the last criterion first), as many criteria as
// the options allow.
#include <algorithm>
#include <array>
#include <set>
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

constexpr int kSelectionReportKind = 31;
constexpr int kSelectionReportBit = 1 << 1;
constexpr int kSelectionChars = 60;
constexpr int kListFooterLines = 2;  // kept by SetUpListPrinter
constexpr int kSelectionTotalsChars = 20;
constexpr int kTypeTotalsChars = 8;
constexpr int kSelectionHourTypes = 8;
constexpr int kStrMatchedHoursLabel = 593;  // "THS:"

using KeptCriterionValues = std::array<std::int32_t, model::kCriterionSlots>;

// What sets the blocks' selection print apart from the units'.
struct SelectionPrintKind {
  int command;
  int titleId;    // of the title dialog
  int headingId;  // the page header's title and the listings' heading
  int categories;
  int footerLines;
  int secondTotalId;  // the label of the second total
  std::vector<int> (*records)();
  std::string (*describe)(const std::uint8_t* state);
  CellsOf cellsOf;
  // The totals of the last rebuild and the two of them the first line shows.
  const model::SelectionTotals& (*totals)();
  std::int32_t model::SelectionTotals::*firstTotal;
  std::int32_t model::SelectionTotals::*secondTotal;
  // Steps the criteria ('+'): how many changed; *ends when the kind stops at
  // this step whatever the count.
  int (*step)(std::uint8_t* state, bool* ends);
  // Rebuilds the offsets and the list after a step; false when it failed.
  bool (*rebuild)();
};

std::vector<int> SelectedBlocks() {
  const model::SelectionList& list = model::BlockSelectionList();
  return {list.items.begin(), list.items.begin() + std::clamp<std::ptrdiff_t>(list.count, 0, static_cast<std::ptrdiff_t>(list.items.size()))};
}

int StepBlockCriteria(std::uint8_t* state, bool* ends) {
  *ends = false;
  return model::StepBlockCriterionValue('+', state);
}

// The units' print ends when the first criterion wraps: it runs from the
// selected value to the last.
int StepUnitCriteria(std::uint8_t* state, bool* ends) { return model::StepCriterionValue('+', state, ends); }

bool RebuildSelectedBlocks() { return model::BuildBlockOffsets() != nullptr && model::RebuildBlockSelection() != nullptr; }

bool RebuildSelectedUnits() { return model::RebuildUnitIndex() != nullptr && model::RebuildUnitSelection() != nullptr; }

constexpr SelectionPrintKind kBlockSelectionPrint = {
    .command = 1255,
    .titleId = 811,    // "Listado de bloques"
    .headingId = 536,  // "Bloques"
    .categories = 31,  // the cells print in the fonts of their element kinds
    .footerLines = 2,
    .secondTotalId = 594,  // "TUS:"
    .records = SelectedBlocks,
    .describe = model::DescribeBlockSelection,
    .cellsOf = BlockCells,
    .totals = model::BlockSelectionTotals,
    .firstTotal = &model::SelectionTotals::matchedClassHours,
    .secondTotal = &model::SelectionTotals::matchedBlockHours,
    .step = StepBlockCriteria,
    .rebuild = RebuildSelectedBlocks,
};
constexpr SelectionPrintKind kUnitSelectionPrint = {
    .command = 1385,
    .titleId = 812,    // "Listado de unidades"
    .headingId = 537,  // "Unidades"
    .categories = 1,
    .footerLines = 4,
    .secondTotalId = 592,  // "TU:"
    .records = model::SelectedUnits,
    .describe = model::DescribeUnitSelection,
    .cellsOf = UnitCells,
    .totals = model::UnitSelectionTotals,
    .firstTotal = &model::SelectionTotals::entries,
    .secondTotal = &model::SelectionTotals::units,
    .step = StepUnitCriteria,
    .rebuild = RebuildSelectedUnits,
};

// The printer set up for rows of 60 characters, the kind's footer lines
// kept: false when the user gave up.
bool SetUpSelectionPrinter(platform::WindowHandle owner, const SelectionPrintKind& kind) {
  if (!SetUpListPrinter(owner, kSelectionReportKind, kind.categories, kSelectionChars, kSelectionChars)) return false;
  services::PrintJob& job = services::PrintEngine();
  job.bodyHeight -= (kind.footerLines - kListFooterLines) * job.lineHeight;
  return true;
}

bool SelectionFits(int lines) {
  const services::PrintJob& job = services::PrintEngine();
  return job.linePosition + lines * job.lineHeight <= job.bodyHeight;
}

void SelectionAdvance(int lines) { services::PrintEngine().linePosition += lines * services::PrintEngine().lineHeight; }

void DrawSelectionTotal(int chars, int width, const std::string& text) {
  const services::PrintJob& job = services::PrintEngine();
  const int x = job.leftMargin + chars * job.charWidth;
  const int y = job.headerHeight + job.linePosition;
  services::DrawPrintText(text, {x, y, x + width * job.charWidth, y + job.lineHeight},
                          platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
}

KeptCriterionValues SelectionCriterionValues(const std::uint8_t* state) {
  KeptCriterionValues values{};
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) values[static_cast<std::size_t>(slot)] = model::CriterionValue(state, slot);
  return values;
}

enum class SelectionPrintStep { kTitle, kRows, kTotals, kNext, kDone };

// The listings of the print, one per value of the stepped criteria.
class SelectionPages {
 public:
  SelectionPages(const SelectionPrintKind& kind, const BlockUnitListOptions& options, int conditions)
      : kind_(kind), options_(options), conditions_(conditions), kept_(SelectionCriterionValues(model::ActiveSelectionState().data())) {
    records_ = kind_.records();
    printed_.insert(kept_);
  }
  ~SelectionPages() {
    std::uint8_t* state = model::ActiveSelectionState().data();
    for (int slot = 0; slot < model::kCriterionSlots; ++slot) model::SetCriterionValue(state, slot, kept_[static_cast<std::size_t>(slot)]);
  }

  void Run() {
    services::PrintJob& job = services::PrintEngine();
    bool firstPage = true;
    while (step_ != SelectionPrintStep::kDone && services::ShellState().stopFlag == 0) {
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
      case SelectionPrintStep::kTitle: return Title();
      case SelectionPrintStep::kRows: return Rows();
      case SelectionPrintStep::kTotals: return Totals();
      case SelectionPrintStep::kNext: return Next();
      case SelectionPrintStep::kDone: return true;
    }
    return true;
  }

  bool Title() {
    if (!SelectionFits(3)) return false;
    const services::PrintJob& job = services::PrintEngine();
    const std::string text = services::LoadResString(kind_.headingId) + kind_.describe(model::ActiveSelectionState().data());
    const int y = job.headerHeight + job.linePosition;
    services::PrintEngine().fontCategory = services::kCategoryTitle;
    services::DrawPrintText(text, {job.leftMargin, y, job.pageWidth, y + job.lineHeight * 3 / 2},
                            platform::kTextLeft | platform::kTextNoPrefix);
    SelectionAdvance(2);
    cursor_ = {};
    step_ = SelectionPrintStep::kRows;
    return true;
  }

  bool Rows() {
    if (!DrawCellListPage(cursor_, records_, kind_.cellsOf, options_)) return false;
    if (!records_.empty()) SelectionAdvance(1);
    step_ = SelectionPrintStep::kTotals;
    return true;
  }

  bool Totals() {
    const bool types = model::HourTypesDefined();
    if (!SelectionFits(types ? 2 : 1)) return false;
    const model::SelectionTotals& all = kind_.totals();
    DrawSelectionTotal(0, kSelectionTotalsChars, services::LoadResString(kStrMatchedHoursLabel) + std::to_string(all.*kind_.firstTotal));
    DrawSelectionTotal(kSelectionTotalsChars, kSelectionTotalsChars, services::LoadResString(kind_.secondTotalId) + std::to_string(all.*kind_.secondTotal));
    if (types) {
      SelectionAdvance(1);
      for (int t = 0; t < kSelectionHourTypes; ++t) {
        DrawSelectionTotal(t * kTypeTotalsChars, kTypeTotalsChars,
               "T" + std::to_string(t + 1) + ":" + std::to_string(all.hourTypes[static_cast<std::size_t>(t)]));
      }
    }
    SelectionAdvance(2);
    step_ = SelectionPrintStep::kNext;
    return true;
  }

  // Steps the criteria to the next listing; the job ends after the last.
  // Values that come back to ones already printed end it as well: a value
  // off its wheel (one the dialog let through above the wheel's top) never
  // comes back to the kept one.
  bool Next() {
    std::uint8_t* state = model::ActiveSelectionState().data();
    bool ends = false;
    const int changed = kind_.step(state, &ends);
    if (changed == 0 || ends || changed > conditions_ || !printed_.insert(SelectionCriterionValues(state)).second || !kind_.rebuild()) {
      services::EndPrintPage(services::kFooterNumbered);
      step_ = SelectionPrintStep::kDone;
      return true;
    }
    records_ = kind_.records();
    step_ = SelectionPrintStep::kTitle;
    return (options_.bits & kListPageByCondition) == 0;
  }

  const SelectionPrintKind& kind_;
  const BlockUnitListOptions& options_;
  int conditions_;
  KeptCriterionValues kept_;
  std::set<KeptCriterionValues> printed_;
  std::vector<int> records_;
  CellListCursor cursor_;
  SelectionPrintStep step_ = SelectionPrintStep::kTitle;
};

void PrintSelectionOfKind(platform::WindowHandle owner, const SelectionPrintKind& kind, int conditions, const BlockUnitListOptions& options) {
  int& command = services::ShellState().currentCommandId;
  command = kind.command;
  services::PrintEngine().requestFlags = 0;
  if (RunTitleStep(owner, kind.titleId, kSelectionReportBit) != 0 && SetUpSelectionPrinter(owner, kind)) {
    const std::string heading = services::LoadResString(kind.headingId);
    services::PrintEngine().title = heading;
    if (services::StartPrintJob(owner, heading)) {
      SelectionPages(kind, options, conditions).Run();
      services::EndPrintJob(owner);
    }
    services::ReleasePrinter();
  }
  command = 0;
}

}  // namespace

void PrintBlockSelection(platform::WindowHandle owner, int conditions, const BlockUnitListOptions& options) {
  PrintSelectionOfKind(owner, kBlockSelectionPrint, conditions, options);
}

void PrintUnitSelection(platform::WindowHandle owner, int conditions, const BlockUnitListOptions& options) {
  PrintSelectionOfKind(owner, kUnitSelectionPrint, conditions, options);
}

}  // namespace print
