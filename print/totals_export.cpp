// "Salida html..." and "Salida dbf..." of the cross table of totals: the
// questions of each, and the dBASE table with a numeric field per column.
#include "print/totals_export.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/dbase_table.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "print/dbase/dbf_table_writer.h"
#include "print/html_output.h"
#include "print/output_texts.h"
#include "print/totals_writers.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "ui/notifications.h"

namespace print {
namespace {

constexpr int kStrTotalsRecordLabel = 4013;  // "Totales"
constexpr int kStrTotalsField = 5329;        // "TOTALES"
constexpr int kStrAskNameField = 5330;
constexpr int kStrAskSeparateLevels = 5331;
constexpr int kStrValuesClipped = 5332;
constexpr int kStrWriteOemTotals = 376;
constexpr int kStrTotalsDone = 621;
constexpr int kStrTotalsRowKindPlural = 529;
constexpr int kTotalsLabelWidth = 11;
constexpr int kTotalsNumberWidth = 5;
constexpr int kTotalsLargestNumber = 99999;
constexpr int kDbfFieldNameChars = 10;
constexpr int kLevelHeadingChars = 5;
constexpr char kKindLetters[] = "AGLPH";
constexpr int kRowLabelSlot[] = {2, 17, 12, 7};  // "ABRE_ASIG", "ABRE_GRUP", "ABRE_AULA", "ABRE_PROF"
constexpr int kRowNameSlotStep = 2;              // "NOMB_..." two slots further

// The export running: the table of the window and the options asked.
struct TotalsExportRun {
  const TotalsCrossTable* table = nullptr;
  TotalsExportOptions options;
  bool clipped = false;
};

TotalsExportRun& TotalsRun() {
  static TotalsExportRun run;
  return run;
}

// Points the export at the table for the length of one command.
class TotalsRunScope {
 public:
  explicit TotalsRunScope(const TotalsCrossTable& table) { TotalsRun() = {&table, {}, false}; }
  ~TotalsRunScope() { TotalsRun() = {}; }
  TotalsRunScope(const TotalsRunScope&) = delete;
  TotalsRunScope& operator=(const TotalsRunScope&) = delete;
};

std::string TrimmedCut(std::string text, std::size_t length) {
  // Cut first and trimmed afterwards, so that blanks the cut leaves at the end go too: "AB  CD"
  // cut to 4 gives "AB".
  text.resize(std::min(text.size(), length));
  TrimTrailingBlanks(text);
  return text;
}

bool TwoLevelFields(const TotalsCrossTable& t) { return ShownTotalsLevels(t) == kTotalsBothLevels; }

// The numeric field of a value: right-aligned in 5 characters, blanks for 0;
// a value above 99999 is written as 99999.
void AppendDbfNumber(std::vector<std::uint8_t>& out, int value, bool& clipped) {
  if (value > kTotalsLargestNumber) {
    clipped = true;
    value = kTotalsLargestNumber;
  }
  std::string text = value == 0 ? std::string() : std::to_string(value);
  text.insert(0, static_cast<std::size_t>(std::max(0, kTotalsNumberWidth - static_cast<int>(text.size()))), ' ');
  files::AppendDbfField(out, text, kTotalsNumberWidth, false);
}

// A count or total as its fields: both levels in two, else the one value.
void AppendDbfPair(std::vector<std::uint8_t>& out, const TotalsCrossTable& t, const TotalsPair& pair, bool& clipped) {
  if (TwoLevelFields(t)) {
    AppendDbfNumber(out, pair[0], clipped);
    AppendDbfNumber(out, pair[1], clipped);
  } else {
    AppendDbfNumber(out, TotalsPairValue(t, pair), clipped);
  }
}

// The order here is the order in which WriteTotalsDbf fills a record: row label, name if asked
// for, the columns, then the total. A field added in one place must be added in the other, or the
// values shift under the wrong names.
std::vector<files::DbfField> TotalsDbfFields(const TotalsCrossTable& t, const TotalsExportOptions& options) {
  std::vector<files::DbfField> fields{{DbfNameSlot(kRowLabelSlot[t.rowKind & 3]), 'C', kTotalsLabelWidth, 0}};
  if (options.names) fields.push_back({DbfNameSlot(kRowLabelSlot[t.rowKind & 3] + kRowNameSlotStep), 'C', kMaxNameLength, 0});
  std::vector<std::string> stems;
  // The leading letter keeps a name from starting with a digit and tells the kind of the columns;
  // columns by level take N instead.
  const char prefix = t.byLevels ? 'N' : kKindLetters[t.columnKind & 3];
  for (std::size_t c = 0; c < t.columns.size(); ++c) {
    stems.push_back(SanitizeDbfFieldName(std::string(1, prefix) + "_" + TotalsColumnText(t, static_cast<int>(c))));
  }
  stems.push_back(platform::Cp1252FromUtf8(services::LoadResString(kStrTotalsField)));
  // The total's name goes through the same check as the columns, so it cannot clash with one of
  // them.
  for (const std::string& name : UniqueDbfFieldNames(stems, TwoLevelFields(t))) fields.push_back({name, 'N', kTotalsNumberWidth, 0});
  return fields;
}

void ChooseTotalsFile(platform::WindowHandle owner, int kind) {
  if (files::ChooseInterchangeFile(owner, kind - files::kKindInterchangeBase, true) != 1) return;
  // Read after the file step, because the writer sets the flag while it writes the table.
  if (TotalsRun().clipped) services::ShowNoticeById(kStrValuesClipped);
  services::ShowNoticeById(kStrTotalsDone);
}

}  // namespace

// For a pair of 3 and 4 this gives 3, 4 or their sum 7, depending on the levels the window shows.
int TotalsPairValue(const TotalsCrossTable& t, const TotalsPair& pair) {
  switch (ShownTotalsLevels(t)) {
    case kTotalsFirstLevel: return pair[0];
    case kTotalsSecondLevel: return pair[1];
    default: return pair[0] + pair[1];
  }
}

std::string TotalsRowLabel(const TotalsCrossTable& t, int row) {
  char text[16] = {};
  model::FormatCodeSpaceLevel(t.rowKind, row, text);
  return TrimmedCut(text, kTotalsLabelWidth);
}

std::string TotalsColumnText(const TotalsCrossTable& t, int column) {
  const int key = t.columns[static_cast<std::size_t>(column)];
  if (t.byLevels) {
    char text[64] = {};
    model::LevelLabelText(t.columnKind, key, text);
    return TrimmedCut(text, kLevelHeadingChars);
  }
  const std::uint8_t* abbreviation = model::Abbreviation(model::ElementRecordAt(t.columnKind, key));
  // The abbreviation is taken by its fixed length rather than up to a closing zero, then its
  // trailing blanks are dropped.
  return TrimmedCut(std::string(reinterpret_cast<const char*>(abbreviation), model::kAbbreviationLength), model::kAbbreviationLength);
}

// Letters become capitals and whatever is not a plain letter or digit, accented letters included,
// an underscore; those at the end are dropped. " c.nat. " gives "C_NAT", and a text of blanks
// gives an empty name.
std::string SanitizeDbfFieldName(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  text.erase(0, first);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) c = '_';
  }
  while (!text.empty() && text.back() == '_') text.pop_back();
  return text;
}

// Numbers repeated names from 2 on and keeps them within 10 characters. Two stems "A_MAT" give
// "A_MAT" and "A_MAT2"; with two levels they give "A_MAT1" and "A_MAT2", then "A_MAT21" and
// "A_MAT22".
std::vector<std::string> UniqueDbfFieldNames(const std::vector<std::string>& stems, bool twoLevels) {
  std::vector<std::string> names;
  const auto taken = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); };
  const std::size_t levelChars = twoLevels ? 1 : 0;
  for (const std::string& stem : stems) {
    for (int number = 1;; ++number) {
      const std::string suffix = number == 1 ? std::string() : std::to_string(number);
      // The stem is shortened to leave room for the number and the level digit: at two levels a
      // repeat numbered 2 keeps 8 characters of it.
      const std::string base = stem.substr(0, kDbfFieldNameChars - levelChars - suffix.size()) + suffix;
      const std::vector<std::string> fields = twoLevels ? std::vector<std::string>{base + "1", base + "2"} : std::vector<std::string>{base};
      // Both level names must be free before either is taken, so the two fields of a column share
      // their base.
      if (std::none_of(fields.begin(), fields.end(), taken)) {
        names.insert(names.end(), fields.begin(), fields.end());
        break;
      }
    }
  }
  return names;
}

void WriteTotalsDbf(std::vector<std::uint8_t>& out, const TotalsCrossTable& t, const TotalsExportOptions& options, bool oem,
                    bool& clipped) {
  // The table is appended to whatever out already holds, so its start is kept for FinishDbfTable.
  const std::size_t start = out.size();
  files::AppendDbfHeader(out, TotalsDbfFields(t, options));
  clipped = false;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    out.push_back(files::kDbfLiveRecord);
    files::AppendDbfField(out, TotalsRowLabel(t, t.rows[r]), kTotalsLabelWidth, oem);
    if (options.names) files::AppendDbfField(out, GetElementNameCut(t.rowKind, t.rows[r], kMaxNameLength), kMaxNameLength, oem);
    for (std::size_t c = 0; c < t.columns.size(); ++c) AppendDbfPair(out, t, t.Cell(r, c), clipped);
    AppendDbfPair(out, t, t.rowTotals[r], clipped);
  }
  // The last record holds the column totals under its own label, with a blank name field when
  // names are written, to keep the fields in line with the header.
  out.push_back(files::kDbfLiveRecord);
  files::AppendDbfField(out, platform::Cp1252FromUtf8(services::LoadResString(kStrTotalsRecordLabel)), kTotalsLabelWidth, oem);
  if (options.names) files::AppendDbfField(out, "", kMaxNameLength, oem);
  for (const TotalsPair& total : t.columnTotals) AppendDbfPair(out, t, total, clipped);
  if (!t.byLevels) {
    AppendDbfNumber(out, t.grandTotal, clipped);
  } else {
    AppendDbfPair(out, t, {t.firstLevelTotal, t.secondLevelTotal}, clipped);
  }
  // One record more than the rows, for the totals.
  files::FinishDbfTable(out, start, static_cast<std::uint32_t>(t.rows.size() + 1));
}

void ExportTotalsHtmlCommand(platform::WindowHandle owner, const TotalsCrossTable& table) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // Without a registered question the export goes on; a refusal ends it before anything is
  // changed.
  if (confirm && !confirm()) return;
  const TotalsRunScope scope(table);
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = 0;
  job.backgroundChoice = 0;
  HtmlOutputAsk ask;
  ask.namesKind = table.byLevels ? table.rowKind : -1;
  // Takes ask by reference because the answer about the names is read when this runs, not when it
  // is set up. The question about separate levels is put when both levels are shown; cancelling it
  // returns false, while yes and no both go on.
  ask.beforeFile = [&table, &ask] {
    TotalsRun().options.names = ask.names;
    if (ShownTotalsLevels(table) != kTotalsBothLevels) return true;
    const int answer = services::AskYesNoCancelById(kStrAskSeparateLevels, services::kStyleYesNoCancel | services::kStyleQuestion);
    TotalsRun().options.separateLevels = answer == platform::kAnswerYes;
    return answer == platform::kAnswerYes || answer == platform::kAnswerNo;
  };
  if (RunHtmlOutput(owner, kHtmlTotalsKind, {}, &ask)) services::ShowNoticeById(kStrTotalsDone);
}

void ExportTotalsDbfCommand(platform::WindowHandle owner, const TotalsCrossTable& table) {
  const int oem = services::AskYesNoCancelById(kStrWriteOemTotals, services::kStyleYesNoCancel | services::kStyleQuestion);
  // Cancelling here leaves the shared OEM setting untouched.
  if (oem != platform::kAnswerYes && oem != platform::kAnswerNo) return;
  // Set up before the remaining questions, since their answers are stored in the run it starts.
  const TotalsRunScope scope(table);
  DbfOemText() = oem == platform::kAnswerYes;
  if (table.byLevels) {
    const std::string plural = services::LoadResString(kStrTotalsRowKindPlural + (table.rowKind & 3));
    const int names = services::AskYesNoCancelByIdWithText(
        kStrAskNameField, services::kStyleYesNoCancel | services::kStyleQuestion | services::kStyleSecondDefault, plural);
    if (names != platform::kAnswerYes && names != platform::kAnswerNo) return;
    TotalsRun().options.names = names == platform::kAnswerYes;
  }
  ChooseTotalsFile(owner, kDbfTotalsKind);
}

// Has to run before either export command, as the commands reach these writers through the file
// kind. With no command running the table is null and the writers return false without adding to
// the output.
void RegisterTotalsExports() {
  files::RegisterDataKindWriter(kHtmlTotalsKind, [](std::vector<std::uint8_t>& out, int) {
    const TotalsExportRun& run = TotalsRun();
    if (run.table == nullptr) return false;
    WriteTotalsHtml(out, *run.table, run.options);
    return true;
  });
  files::RegisterDataKindWriter(kDbfTotalsKind, [](std::vector<std::uint8_t>& out, int) {
    // Held by non-const reference so that the clipped flag reaches ChooseTotalsFile, which shows
    // the notice.
    TotalsExportRun& run = TotalsRun();
    if (run.table == nullptr) return false;
    WriteTotalsDbf(out, *run.table, run.options, DbfOemText(), run.clipped);
    return true;
  });
}

}  // namespace print
