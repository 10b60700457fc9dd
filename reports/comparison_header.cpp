// The comparison report over the header blocks of the file: the data font,
// the print settings, the generator run block, the dialog sizes and the
// ParameterBlock part by part.
#include <array>
#include <string>

#include "files/timetable_state.h"
#include "model/model.h"
#include "reports/comparison_report.h"
#include "services/byte_fields.h"

namespace reports {
namespace {

// Compares the header blocks of two timetable file images byte by byte and adds the differences to
// a report. CompareHeaderBlocks first walks a table of fixed file ranges, then hands views of both
// ParameterBlocks to CompareParameterBlock, which goes through that block part by part in offset
// order. The report's detail flag picks the form throughout: short lines naming what differs, or
// headings with the differing positions. Parts stored as tables go through RowwisePart, which
// separates the order of reporting from the order of storage.
constexpr int kStrDataFont = 7345;           // "Letra de datos\n"
constexpr int kStrPrintOptions = 7346;       // "Datos de impresión\n"
constexpr int kStrPrintFills = 7347;         // "Fondo de impresión\n"
constexpr int kStrPrintFonts = 7348;         // "Fuentes de impresión\n"
constexpr int kStrRunBlock = 7349;           // "Datos de Poner/Cambiar\n"
constexpr int kStrDialogSizes = 7350;        // "Anchura/altura diálogos\n"
constexpr int kStrInitialConditions = 7351;  // "Condiciones Iniciales"
constexpr int kStrStaggering = 7352;         // "Escalonamiento "
constexpr int kStrPeriodTimes = 7353;        // "Comienzo-final horas\n"
constexpr int kStrPeriodLabels = 7354;       // "Caracteres ID horas\n"
constexpr int kStrRespectStaggering = 7355;  // "Respetar escalonamiento "
constexpr int kStrFlagByte8 = 7356;
constexpr int kStrFlagByte9 = 7357;
constexpr int kStrGroupSetRow = 7358;        // "Horas incompatibles para grupos: "
constexpr int kStrCellSetRow = 7359;         // "Conjunto no simultáneo "
constexpr int kStrTeacherSetRow = 7360;      // "Horas incompatibles profesores: "
constexpr int kStrPeriodTypes = 7361;        // "Tipo hora - D"
constexpr int kStrDayCells = 7362;           // "Horas de los días"
constexpr int kStrBands = 7363;              // "Franjas"
constexpr int kStrBandPeriods = 7364;        // "Horas para franjas"
constexpr int kStrGlobalLimits = 7365;       // "Limitar mx.globales"
constexpr int kStrGlobalCells = 7366;        // "Casillas mx-mn globales\n"
constexpr int kStrCodes = 7367;              // "Códigos "
constexpr int kStrPartialMaxima = 7368;      // "MxParciales u horas dobles\n"
constexpr int kStrCellSet = 7369;            // "Conjunto de casillas no simultáneo "
constexpr int kStrStaggeredCells = 7370;     // "Conjunto de casillas escalonado "
// String ids run parallel to the condition words: word 5, at bytes 10 and 11 of the block, takes
// its name from string 6005.
constexpr int kFirstConditionName = 6000;    // + word: the name of a ParameterBlock word

// The parts of the ParameterBlock, by offset within it.
constexpr int kConditionWords = 256;
// The block stores one row of these columns per period, but the report is grouped by column.
constexpr int kStaggeringColumns = model::kPeriodSettingsRow;
constexpr int kPeriodTimesWords = 96;
constexpr int kPeriodLabelsSize = 96;
constexpr int kFlagBytes = 10;
// The first eight flag bytes share one numbered text; the remaining two have a string each.
constexpr int kStaggeringFlags = 8;
constexpr int kSetRows = model::kNonSimultaneousRow;
// The 64 set rows fall into three ranges with their own headings: 0 to 15 for groups, 16 to 39 for
// cell sets and 40 to 63 for teachers.
constexpr int kFirstCellSetRow = 16;
constexpr int kFirstTeacherSetRow = 40;
constexpr int kPeriodTypesSize = model::kMaxPeriods;
constexpr int kDayCellWords = model::kDayCellTablesStride / 2;
// Offsets written as plain numbers are tied to their neighbours by the assertions below: 8730 plus
// 48 periods gives 8778, plus 4 groups of 8 bytes gives 8810.
constexpr int kBandPeriodsOffset = 8730;
constexpr int kGlobalLimitsOffset = 8778;
constexpr int kGlobalLimitGroups = 4;
constexpr int kGlobalLimitBytes = 8;
constexpr int kGlobalCellsOffset = 8810;
constexpr int kGlobalCellsSize = 256;
constexpr int kCodeBytes = 12;
constexpr int kCellSetSize = 256;
// The last part takes whatever remains up to the end of the block, so a change of the block size
// moves its end without leaving bytes uncompared.
constexpr int kStaggeredCellsSize = model::kParameterBlockSize - model::kCellBytes2Offset;
// From here the assertions form a chain in which each part must begin exactly where the one before
// it ends. Together with the first part at offset 0 and the last one running to the end, this
// proves that the parts cover the block with no gap or overlap. A resized part stops the build
// until its neighbours agree.
static_assert(kConditionWords * 2 == model::kPeriodSettingsOffset);
static_assert(model::kPeriodStartOffset == model::kPeriodSettingsOffset + model::kMaxPeriods * kStaggeringColumns);
static_assert(model::kPeriodLabelOffset == model::kPeriodStartOffset + 2 * kPeriodTimesWords);
static_assert(model::kDaySettingsOffset == model::kPeriodLabelOffset + kPeriodLabelsSize);
static_assert(model::kNonSimultaneousOffset == model::kDaySettingsOffset + kFlagBytes);
static_assert(model::kPeriodOptionOffset == model::kNonSimultaneousOffset + 2 * model::kMaxPeriods * kSetRows);
static_assert(model::kDayCellTablesOffset == model::kPeriodOptionOffset + kPeriodTypesSize);
static_assert(kBandPeriodsOffset == model::kDayCellTablesOffset + model::kMaxDays * model::kDayCellTablesStride);
static_assert(kGlobalLimitsOffset == kBandPeriodsOffset + model::kMaxPeriods);
static_assert(kGlobalCellsOffset == kGlobalLimitsOffset + kGlobalLimitGroups * kGlobalLimitBytes);
static_assert(model::kPeriodCodesOffset == kGlobalCellsOffset + kGlobalCellsSize);
static_assert(model::kPeriodValuesOffset == model::kPeriodCodesOffset + model::kMaxPeriods * kCodeBytes);
static_assert(model::kCellBytes1Offset == model::kPeriodValuesOffset + model::kMaxPeriods);
static_assert(model::kCellBytes2Offset == model::kCellBytes1Offset + kCellSetSize);

// One block of the header compared: the summary line, or in detail the
// same text as heading of the differing byte offsets.
struct HeaderBlock {
  // Counted from the start of the file image, unlike the offsets of the ParameterBlock parts,
  // which count from the start of that block.
  int offset;
  int size;
  int stringId;
};
// The order of the entries is the order of their lines in the report.
constexpr std::array<HeaderBlock, 6> kHeaderBlocks = {{
    {files::kScreenFontOffset, files::kScreenFontSize, kStrDataFont},
    {files::kPrintOptionsOffset, files::kPrintOptionsSize, kStrPrintOptions},
    {files::kDisplayBlockOffset, files::kDisplayBlockSize, kStrPrintFills},
    {files::kPrintFontBlockOffset, files::kPrintFontBlockSize, kStrPrintFonts},
    {files::kRunOptionsOffset, files::kRunOptionsSize, kStrRunBlock},
    {files::kListLayoutOffset, files::kListLayoutSize, kStrDialogSizes},
}};

// The two ParameterBlocks, read by offset within them.
struct ComparedParameters {
  ComparedBytes other;
  ComparedBytes own;
  int OtherByte(int at) const { return other[static_cast<std::size_t>(at)]; }
  int OwnByte(int at) const { return own[static_cast<std::size_t>(at)]; }
  // The argument is a byte offset even for a word, so callers holding a word index must double it
  // first.
  int OtherWord(int at) const { return services::ReadU16(other.data() + at); }
  int OwnWord(int at) const { return services::ReadU16(own.data() + at); }
  bool ByteDiffers(int at) const { return OtherByte(at) != OwnByte(at); }
  bool WordDiffers(int at) const { return OtherWord(at) != OwnWord(at); }
  ComparedBytes OtherPart(int at, int size) const { return other.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(size)); }
  ComparedBytes OwnPart(int at, int size) const { return own.subspan(static_cast<std::size_t>(at), static_cast<std::size_t>(size)); }
  // Both sides are cut with the same offset and size, so equal positions in the two views always
  // refer to the same field.
  bool PartDiffers(int at, int size) const { return BytesDiffer(OtherPart(at, size), OwnPart(at, size)); }
};

// Puts nothing between text and number, so the string has to end in its own space: "Escalonamiento
// " with 3 gives "Escalonamiento 3".
std::string Numbered(int id, int n) { return ReportText(id) + std::to_string(n); }
// For strings stored without a line feed; using it on one that already ends in a line feed would
// leave an empty line in the report.
std::string Line(int id) { return ReportText(id) + "\n"; }

// A part compared whole: the summary line when it differs; in detail the
// heading and its differing byte offsets (or word indexes).
void ComparePart(ComparisonReport& r, const ComparedParameters& p, int at, int size, const std::string& summary,
                 const std::string& heading, bool words) {
  // The summary form tests the part itself before adding anything, while the detail form always
  // passes both views on to the reporting helper. Positions there are relative to the part, not to
  // the whole block.
  if (!r.detail) {
    if (p.PartDiffers(at, size)) r.Add(summary);
  } else if (words) {
    ReportDifferingWords(r, p.OtherPart(at, size), p.OwnPart(at, size), heading);
  } else {
    ReportDifferingBytes(r, p.OtherPart(at, size), p.OwnPart(at, size), heading);
  }
}

// A part of `rows` rows compared row by row: in detail a heading per row
// with the differing indexes within it; in the summary `summary` once when
// any row differs, or the row's line for each differing row.
struct RowwisePart {
  // Rows and columns are those of the report. The differs function maps them to a storage offset,
  // so a table stored by period can still be reported by column or by set.
  int rows;
  int columns;
  // The functions passed in this file capture the compared parameters by reference, so a
  // RowwisePart must not outlive the call that builds it.
  std::function<bool(int row, int column)> differs;
  std::function<std::string(int row)> heading;
};

// Stops at the first difference, since the summary needs only to know that there is one.
bool RowDiffers(const RowwisePart& part, int row) {
  for (int c = 0; c < part.columns; ++c) {
    if (part.differs(row, c)) return true;
  }
  return false;
}

void ReportRows(ComparisonReport& r, const RowwisePart& part) {
  for (int row = 0; row < part.rows; ++row) {
    // The row is fixed for each call and only the column index varies, so the positions listed
    // under a heading are columns within that row.
    ReportDiffering(r, part.heading(row), static_cast<std::size_t>(part.columns),
                    [&](std::size_t c) { return part.differs(row, static_cast<int>(c)); });
  }
}

void CompareRowwise(ComparisonReport& r, const RowwisePart& part, const std::string& summaryOnce) {
  if (r.detail) {
    ReportRows(r, part);
    return;
  }
  // The summary names the part as a whole: the first differing row adds the text and ends the
  // search, so ten differing rows still give a single line.
  for (int row = 0; row < part.rows; ++row) {
    if (RowDiffers(part, row)) {
      r.Add(summaryOnce);
      return;
    }
  }
}

void CompareConditionWords(ComparisonReport& r, const ComparedParameters& p) {
  if (r.detail) {
    // The helper takes byte views, hence twice the word count: 256 words are 512 bytes.
    ReportDifferingWords(r, p.OtherPart(0, 2 * kConditionWords), p.OwnPart(0, 2 * kConditionWords),
                         ReportText(kStrInitialConditions));
    return;
  }
  for (int word = 0; word < kConditionWords; ++word) {
    if (!p.WordDiffers(2 * word)) continue;
    const std::string name = ReportText(kFirstConditionName + word);
    // A word whose string is empty still gets a recognisable line, made of the general title and
    // its index, such as "Condiciones Iniciales 12". The line feed is added separately because
    // neither form brings one.
    r.Add(name.empty() ? ReportText(kStrInitialConditions) + " " + std::to_string(word) : name);
    r.LineFeed();
  }
}

// 48 periods x 8 columns: by column.
void CompareStaggering(ComparisonReport& r, const ComparedParameters& p) {
  const RowwisePart columns{kStaggeringColumns, model::kMaxPeriods,
                            [&p](int column, int period) {
                              // Storage runs period by period, so the period is multiplied by the
                              // row length: with 8 columns, period 2 and column 3 lie 19 bytes
                              // into the part.
                              return p.ByteDiffers(model::kPeriodSettingsOffset + period * kStaggeringColumns + column);
                            },
                            [](int column) { return Numbered(kStrStaggering, column + 1) + "\n"; }};
  if (r.detail) {
    ReportRows(r, columns);
    return;
  }
  // Unlike CompareRowwise, the summary goes on after a difference and gives every differing column
  // its own line, numbered from 1.
  for (int column = 0; column < kStaggeringColumns; ++column) {
    if (RowDiffers(columns, column)) r.Add(columns.heading(column));
  }
}

void CompareFlagBytes(ComparisonReport& r, const ComparedParameters& p) {
  if (r.detail) {
    // In detail all ten bytes go under the one heading, including the two that have their own
    // texts in the summary.
    ReportDifferingBytes(r, p.OtherPart(model::kDaySettingsOffset, kFlagBytes), p.OwnPart(model::kDaySettingsOffset, kFlagBytes),
                         ReportText(kStrRespectStaggering));
    return;
  }
  for (int b = 0; b < kFlagBytes; ++b) {
    if (!p.ByteDiffers(model::kDaySettingsOffset + b)) continue;
    // Flags are numbered from 1 in the text, so byte 0 is shown as 1 and byte 7 as 8.
    if (b < kStaggeringFlags) {
      r.Add(Numbered(kStrRespectStaggering, b + 1) + "\n");
    } else {
      r.AddString(b == kStaggeringFlags ? kStrFlagByte8 : kStrFlagByte9);
    }
  }
}

std::string SetRowHeading(int row) {
  // Each range restarts its numbering at 0: row 17 is cell set 1 and row 40 is teacher row 0. The
  // tests rely on going upwards, since each one assumes that the lower ranges are already
  // excluded.
  if (row < kFirstCellSetRow) return ReportText(kStrGroupSetRow) + " " + std::to_string(row);
  if (row < kFirstTeacherSetRow) return ReportText(kStrCellSetRow) + " " + std::to_string(row - kFirstCellSetRow);
  return ReportText(kStrTeacherSetRow) + " " + std::to_string(row - kFirstTeacherSetRow);
}

// 48 periods x 64 rows of words: by row, the differing periods.
void CompareNonSimultaneousSets(ComparisonReport& r, const ComparedParameters& p) {
  const RowwisePart rows{kSetRows, model::kMaxPeriods,
                         [&p](int row, int period) {
                           // The index is computed in words and then doubled to bytes: period 2,
                           // row 17 is word 2 * 64 + 17 = 145, which lies 290 bytes into the part.
                           return p.WordDiffers(model::kNonSimultaneousOffset + 2 * (period * kSetRows + row));
                         },
                         SetRowHeading};
  CompareRowwise(r, rows, "\n");
}

void CompareDayCells(ComparisonReport& r, const ComparedParameters& p) {
  // The stride is in bytes and the column count is half of it, so each day is compared over its
  // full stride.
  const RowwisePart days{model::kMaxDays, kDayCellWords,
                         [&p](int day, int word) {
                           return p.WordDiffers(model::kDayCellTablesOffset + day * model::kDayCellTablesStride + 2 * word);
                         },
                         [](int day) { return ReportText(kStrDayCells) + " " + std::to_string(day + 1) + "\n"; }};
  CompareRowwise(r, days, Line(kStrDayCells));
}

void CompareGlobalLimits(ComparisonReport& r, const ComparedParameters& p) {
  // Group 2, byte 3 is read at 8778 + 2 * 8 + 3 = 8797 and reported under the number 3, as groups
  // are counted from 1 in the headings.
  const RowwisePart groups{kGlobalLimitGroups, kGlobalLimitBytes,
                           [&p](int group, int b) { return p.ByteDiffers(kGlobalLimitsOffset + group * kGlobalLimitBytes + b); },
                           [](int group) { return ReportText(kStrGlobalLimits) + " " + std::to_string(group + 1) + "\n"; }};
  CompareRowwise(r, groups, Line(kStrGlobalLimits));
}

void ComparePeriodCodes(ComparisonReport& r, const ComparedParameters& p) {
  // Each period owns 12 consecutive bytes, and in detail a difference is located by period first
  // and then by byte within its code.
  const RowwisePart codes{model::kMaxPeriods, kCodeBytes,
                          [&p](int period, int b) { return p.ByteDiffers(model::kPeriodCodesOffset + period * kCodeBytes + b); },
                          [](int period) { return Numbered(kStrCodes, period + 1) + "\n"; }};
  CompareRowwise(r, codes, Line(kStrCodes));
}

void CompareParameterBlock(ComparisonReport& r, const ComparedParameters& p) {
  // The calls follow the offsets of the parts, so the report reads in the order of the block; a
  // new part belongs at its place both here and in the chain of assertions.
  CompareConditionWords(r, p);
  CompareStaggering(r, p);
  const std::string times = ReportText(kStrPeriodTimes);
  // The string already ends in a line feed, so the same text serves as summary line and as detail
  // heading. The only part compared here as words, so its positions count words and not bytes.
  ComparePart(r, p, model::kPeriodStartOffset, 2 * kPeriodTimesWords, times, times, true);
  const std::string labels = ReportText(kStrPeriodLabels);
  ComparePart(r, p, model::kPeriodLabelOffset, kPeriodLabelsSize, labels, labels, false);
  CompareFlagBytes(r, p);
  CompareNonSimultaneousSets(r, p);
  // This string has no line feed of its own: the summary adds one, while the detail heading is
  // passed without it.
  ComparePart(r, p, model::kPeriodOptionOffset, kPeriodTypesSize, Line(kStrPeriodTypes), ReportText(kStrPeriodTypes), false);
  CompareDayCells(r, p);
  // Summary and detail use different strings for this part.
  ComparePart(r, p, kBandPeriodsOffset, model::kMaxPeriods, Line(kStrBands), ReportText(kStrBandPeriods), false);
  CompareGlobalLimits(r, p);
  const std::string cells = ReportText(kStrGlobalCells);
  ComparePart(r, p, kGlobalCellsOffset, kGlobalCellsSize, cells, cells, false);
  ComparePeriodCodes(r, p);
  const std::string partial = ReportText(kStrPartialMaxima);
  ComparePart(r, p, model::kPeriodValuesOffset, model::kMaxPeriods, partial, partial, false);
  ComparePart(r, p, model::kCellBytes1Offset, kCellSetSize, Line(kStrCellSet), Line(kStrCellSet), false);
  ComparePart(r, p, model::kCellBytes2Offset, kStaggeredCellsSize, Line(kStrStaggeredCells), Line(kStrStaggeredCells), false);
}

}  // namespace

void CompareHeaderBlocks(ComparisonReport& report, const ComparedTimetable& other, const ComparedTimetable& own) {
  for (const HeaderBlock& block : kHeaderBlocks) {
    const ComparedBytes a = other.Bytes(static_cast<std::size_t>(block.offset), static_cast<std::size_t>(block.size));
    const ComparedBytes b = own.Bytes(static_cast<std::size_t>(block.offset), static_cast<std::size_t>(block.size));
    if (report.detail) {
      // Called without testing for a difference first, as in ComparePart; only the summary branch
      // decides here whether a line is added.
      ReportDifferingBytes(report, a, b, ReportText(block.stringId));
    } else if (BytesDiffer(a, b)) {
      report.AddString(block.stringId);
    }
  }
  // The temporary pair of views lives until this call returns, which is long enough for the
  // lambdas that refer to it.
  CompareParameterBlock(report, {other.Bytes(files::kParameterBlockOffset, model::kParameterBlockSize),
                                 own.Bytes(files::kParameterBlockOffset, model::kParameterBlockSize)});
}

}  // namespace reports
