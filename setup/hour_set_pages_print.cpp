// "Imprimir" of the hour-set and band pages: an "x" per set or band of each
// period, then the choices of each set or band.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/hour_sets.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "setup/conditions_frame.h"
#include "setup/hour_set_pages.h"
#include "setup/parameter_access.h"
#include "setup/period_grid.h"

namespace setup {
namespace {

// Builds the printed tables of the hour-set and band pages and hands them to PrintPeriodTable.
// PeriodColumns prepares the part common to both, with widths, headings and a callback that
// produces the row of a period; each print function then adds footer rows with the choices per
// set, band or pair. Headings come from the open dialog and values from the parameters, so the
// dialog must still exist while printing is prepared.
constexpr int kHourSetFirstHeading = 200;
constexpr int kHourSetsTitle = 943;
constexpr int kBandsTitle = 4130;
constexpr int kHourSetsLine = 59;
constexpr int kBandsLine = 79;
constexpr int kStrSubjects = 516;      // "Asignaturas"
constexpr int kStrRespect = 781;       // "Respetar:"
constexpr int kStrRespectLetters = 785;  // "NoQuImSi"
constexpr int kStrReduce = 776;        // "Disminuir:"
constexpr int kStrRespectFree = 4131;  // "Respetar mín."
constexpr int kStrRespectDouble = 4132;  // "Respetar máx.dob."
// Indexed by the stored choice, in the order of the page's combo; the first entry uses a shorter
// text than the combo does.
constexpr int kImpliedTexts[] = {611, 610, 612};  // "C.máximos", "Todas", "Personalizado"
constexpr int kPeriodColumns = 4;

std::string Char1252(std::uint8_t c) { return platform::Utf8From1252(std::string(1, static_cast<char>(c))); }

std::string RespectLetters(int value) {
  const std::string letters = services::LoadResString(kStrRespectLetters);
  // Each choice has two letters, so value 2 starts at 4 and gives "Im". Only the two low bits
  // count, which lets PrintBands pass a whole pair word: 0x0402 also gives "Im". A text that is
  // too short gives an empty string.
  const std::size_t at = static_cast<std::size_t>(2 * (value & 3));
  return at + 2 <= letters.size() ? letters.substr(at, 2) : std::string();
}

// The period columns, an "x" per set, then a blank and the left character,
// and the right character.
std::vector<std::string> HourSetPeriodRow(int p, bool bands) {
  const std::uint8_t* block = model::Parameters();
  // Periods are shown counted from 1. Characters take one byte per period but times take a word,
  // hence the doubled index: the start for p = 3 lies 6 bytes into its block.
  std::vector<std::string> row = {std::to_string(p + 1), Char1252(block[model::kPeriodLabelOffset + p]),
                                  GridTimeText(model::ParameterWord(model::kPeriodStartOffset + 2 * p)),
                                  GridTimeText(model::ParameterWord(model::kPeriodEndOffset + 2 * p))};
  const int count = bands ? model::kBands : model::kHourSets;
  const int byte = block[(bands ? model::kBandsOffset : model::kHourSetsOffset) + p];
  for (int c = 0; c < count; ++c) {
    // The same bit layout as the page's checks: bands begin at bit 2, hour sets at bit 0.
    const bool in = (byte & (1 << (bands ? c + 2 : c))) != 0;
    // Two blanks stand in for "x " so that the left character keeps its place in the column.
    row.push_back((in ? "x " : "  ") + Char1252(block[model::kPeriodLabelOffset + p]));
  }
  row.push_back(Char1252(block[model::kPeriodLabel2Offset + p]));
  return row;
}

std::vector<std::string> Heading(platform::WindowHandle dialog, int columns) {
  std::vector<std::string> heading;
  // The heading controls have consecutive ids from 200, in the order of the printed columns.
  for (int i = 0; i < columns; ++i) heading.push_back(platform::ItemText(dialog, kHourSetFirstHeading + i));
  return heading;
}

// A footer row: its label over the period columns, then a text per set.
std::vector<std::string> FooterRow(const std::string& label, int count, const std::function<std::string(int)>& text) {
  // The label and three empty cells fill the four period columns, so the first text falls under
  // the first set or band. The last column gets no cell.
  std::vector<std::string> row = {label, "", "", ""};
  for (int k = 0; k < count; ++k) row.push_back(text(k));
  return row;
}

// The period columns of the table with one column per set or band.
PeriodTablePrint PeriodColumns(platform::WindowHandle dialog, bool bands) {
  PeriodTablePrint table;
  table.widths = {3, 2, 6, 6};
  const int count = bands ? model::kBands : model::kHourSets;
  for (int k = 0; k < count; ++k) table.widths.push_back(bands ? 10 : 8);
  table.widths.push_back(2);
  // The number of headings must match the widths above: four period columns, one per set or band,
  // and the right character.
  table.heading = Heading(dialog, kPeriodColumns + count + 1);
  // The flag is captured by value because the callback is called after this function has returned.
  table.row = [bands](int p) { return HourSetPeriodRow(p, bands); };
  return table;
}

}  // namespace

void PrintDifferentiatedHours(platform::WindowHandle dialog) {
  PeriodTablePrint table = PeriodColumns(dialog, false);
  // Three footer rows: subjects, respect and reduction. The limit of 2 on the subject choice keeps
  // a larger stored value inside the three texts.
  table.footer = {
      FooterRow(services::LoadResString(kStrSubjects) + ": ", model::kHourSets,
                [](int k) { return services::LoadResString(kImpliedTexts[std::min(model::GetImpliedSubjectsChoice(k), 2)]); }),
      FooterRow(services::LoadResString(kStrRespect), model::kHourSets,
                [](int k) { return RespectLetters(UnsignedWord(model::kHourSetRespectWord + k)); }),
      FooterRow(services::LoadResString(kStrReduce), model::kHourSets,
                [](int k) { return std::to_string(UnsignedWord(model::kHourSetReductionWord + k)); })};
  PrintPeriodTable(dialog, kHourSetsTitle, kHourSetsLine, table);
}

void PrintBands(platform::WindowHandle dialog) {
  PeriodTablePrint table = PeriodColumns(dialog, true);
  // The second footer row has one text per pair, not per band, so its texts do not stand under the
  // bands they speak of and have to name them.
  table.footer = {
      FooterRow(services::LoadResString(kStrRespectFree) + ": ", model::kBands,
                [](int i) { return RespectLetters(UnsignedWord(model::kBandFreeRespectWord + i)); }),
      FooterRow(services::LoadResString(kStrRespectDouble) + ": ", model::kBandPairs, [](int k) {
        // With k = 0 and the word 0x0402 the text is "1 y 4: Im": the partner comes from the high
        // byte and the letters from the low bits.
        const int pair = UnsignedWord(model::kBandPairWord + k);
        return std::to_string(2 * k + 1) + " y " + std::to_string(pair >> 8) + ": " + RespectLetters(pair);
      })};
  PrintPeriodTable(dialog, kBandsTitle, kBandsLine, table);
}

}  // namespace setup
