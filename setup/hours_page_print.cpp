// "Imprimir" of the hours page: the period table with its set and type
// columns, and a footer with the teacher-incompatibility options.
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "setup/hours_page.h"
#include "setup/incompatibility_dialogs.h"
#include "setup/period_grid.h"

namespace setup {
namespace {

// Describes the printed table and passes it to PrintPeriodTable: widths, headings read from the
// open dialog, PeriodRow as the source of each row, and one footer line. All of these must keep
// the same column order, since they are matched by position.
constexpr int kTitle = 1015;
constexpr int kCharsPerLine = 99;
constexpr int kFirstHeading = 200;
constexpr int kStrCountGaps = 6639;
constexpr int kStrUnitsAffected = 6640;
// Four names of five letters run together and cut by choice number: Todas, Grupo, GrNMu, Perso. A
// name of another length would shift those after it.
constexpr char kScopeLetters[] = "TodasGrupoGrNMuPerso";
constexpr int kScopeLetterCount = 5;
constexpr int kFirstTeacherSetColumn = 8;

std::string Char(int offset) { return platform::Utf8From1252(std::string(1, static_cast<char>(model::Parameters()[offset]))); }

// The order of the pushes is the column order: period texts, one cell per set, types, right
// character.
std::vector<std::string> PeriodRow(int p) {
  std::vector<std::string> row = PeriodColumnTexts(p);
  for (int s = 0; s < model::kIncompatibilitySets; ++s) row.push_back(platform::Utf8From1252(model::FormatIncompatibilitySet(p, s)));
  row.push_back(model::FormatHourTypes(model::Parameters()[model::kPeriodOptionOffset + p]));
  row.push_back(Char(model::kPeriodLabel2Offset + p));
  return row;
}

std::vector<std::string> Footer() {
  std::vector<std::string> footer(13);
  // The top bit of this byte is a separate option, stored beside the two-bit choices that
  // UnitsAffectedChoice reads.
  if ((model::Parameters()[model::kTeacherSetScopeOffset] & 0x80) != 0) footer[0] = "x";
  footer[1] = services::LoadResString(kStrCountGaps);
  footer[5] = services::LoadResString(kStrUnitsAffected);
  for (int k = 0; k < 3; ++k) {
    // For k = 1 and choice 2, the letters from offset 10 on, GrNMu, go to column 9.
    footer[static_cast<std::size_t>(kFirstTeacherSetColumn + k)] =
        std::string(kScopeLetters + kScopeLetterCount * UnitsAffectedChoice(k), kScopeLetterCount);
  }
  return footer;
}

}  // namespace

void PrintHoursConditions(platform::WindowHandle dialog) {
  PeriodTablePrint table;
  // The widths add up to 99, the value of kCharsPerLine; widening one column means narrowing
  // another.
  table.widths = {3, 2, 6, 6, 9, 5, 5, 25, 13, 7, 7, 9, 2};
  for (std::size_t c = 0; c < table.widths.size(); ++c) {
    // The heading controls have consecutive ids, 200 to 212 for the 13 columns.
    table.heading.push_back(platform::ItemText(dialog, kFirstHeading + static_cast<int>(c)));
  }
  table.row = PeriodRow;
  table.footer = {Footer()};
  PrintPeriodTable(dialog, kTitle, kCharsPerLine, table);
}

}  // namespace setup
