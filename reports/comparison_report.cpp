/*
 * Finds the variable parts at the end of a timetable image and supplies the line formats the
 * report's comparisons share. LocateTrailingSections moves one cursor over them, each start
 * depending on the length before it, and must succeed before the trailing offsets of a
 * ComparedTimetable are used. Sections are handed out as views into the image, so the image must
 * outlive them. The ReportDiffering functions append to the report's text and write their heading
 * only once a first difference turns up.
 */
#include "reports/comparison_report.h"

#include <array>

#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace reports {
namespace {

bool TrailingDataError() {
  services::ShowErrorById(files::kMsgDataError);
  return false;
}

// The substitution section from the cursor, measured by its own periods
// field: absent when fewer bytes than its header remain.
bool SkipSubstitutionSection(files::ByteCursor& cur) {
  // Too few bytes for a header is not an error: the cursor stays put, and the section's length
  // comes out as 0.
  if (!cur.Has(model::kSubstitutionHeaderSize)) return true;
  const std::uint8_t* header = cur.Here(model::kSubstitutionHeaderSize);
  const std::int64_t periods = services::ReadI32(header + model::kSubstitutionPeriodsOffset);
  const std::int64_t records = services::ReadI32(header + model::kSubstitutionRecordCountOffset);
  const std::int64_t words = services::ReadI32(header + model::kSubstitutionWordCountOffset);
  // Negative values must be refused before the casts below, which would turn them into huge
  // lengths.
  if (periods < 0 || periods > model::kMaxPeriods || records < 0 || words < 0) return false;
  return cur.Skip(model::kSubstitutionHeaderSize) &&
         cur.Skip(static_cast<std::uint64_t>(records) * static_cast<std::uint64_t>(model::SubstitutionRecordSize(periods))) &&
         cur.Skip(2 * static_cast<std::uint64_t>(words));
}

// The session map is kept when the codes of its system are active and it
// fits before the end, as the reader takes it.
std::size_t SessionMapLength(const ComparedTimetable& t, const files::ByteCursor& cur) {
  if (!KeepsSessionMap(t)) return 0;
  const std::uint64_t cells = static_cast<std::uint64_t>(t.file.ParameterWord(0)) * t.file.ParameterWord(1);
  const std::uint64_t bytes = files::SessionMapBytes(t.Count(model::kCountGroups), cells);
  // A map that does not fit counts as absent, so the bytes at that place fall to the notes text
  // instead.
  return cur.Has(bytes) ? static_cast<std::size_t>(bytes) : 0;
}

}  // namespace

ComparedBytes ComparedTimetable::Bytes(std::size_t start, std::size_t length) const {
  const ComparedBytes image(file.image);
  // A start past the end gives an empty span and a long length is cut: from 100 bytes, start 90
  // and length 20 give 10. This test also keeps the subtraction from wrapping.
  if (start > image.size()) return {};
  return image.subspan(start, std::min(length, image.size() - start));
}

ComparedBytes ComparedTimetable::Section(int slot) const {
  return Bytes(file.measure.starts[static_cast<std::size_t>(slot)], file.measure.lengths[static_cast<std::size_t>(slot)]);
}

bool KeepsSessionMap(const ComparedTimetable& t) {
  // Zeros fill whatever a short image leaves uncopied; Bytes returns at most kAdminCodesSize, so
  // the copy fits.
  std::array<std::uint8_t, files::kAdminCodesSize> codes{};
  const ComparedBytes stored = t.Bytes(files::kAdminCodesOffset, files::kAdminCodesSize);
  std::copy(stored.begin(), stored.end(), codes.begin());
  return files::SessionMapActive(codes);
}

bool LocateTrailingSections(ComparedTimetable& t) {
  const ComparedBytes image(t.file.image);
  t.file.mapStart = t.file.measure.end;
  files::ByteCursor cur(image, t.file.mapStart);
  // The block map has one 16-bit word per unit and one more: 10 units take 22 bytes.
  if (!cur.Skip(2 * (static_cast<std::uint64_t>(t.file.measure.unitCount) + 1))) return TrailingDataError();
  t.substitutionStart = cur.Pos();
  if (!SkipSubstitutionSection(cur)) return TrailingDataError();
  t.substitutionLength = cur.Pos() - t.substitutionStart;
  t.notesStart = cur.Pos();
  t.notesLength = files::NoteSectionLength(image.subspan(t.notesStart), model::kTimetableNoteEnd);
  // A length of 0 is taken as failure here, unlike the substitutions and the session map, where it
  // means absent.
  if (t.notesLength == 0) return TrailingDataError();
  cur.Skip(t.notesLength);
  t.sessionMapStart = cur.Pos();
  t.sessionMapLength = SessionMapLength(t, cur);
  cur.Skip(t.sessionMapLength);
  t.editorStart = cur.Pos();
  return true;
}

std::string ReportText(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

void ComparisonReport::AddString(int id) { text += ReportText(id); }

// With kStrBlock's "Bloque nº: " and 3 the line reads "Bloque nº: 3".
void ComparisonReport::NumberedLine(int id, std::int64_t n) {
  AddString(id);
  AddNumber(n);
  LineFeed();
}

void ComparisonReport::DifferentCountLine(int nameId) {
  AddString(kStrComparisonDifferentCount);
  AddString(nameId);
  LineFeed();
}

// Differences at 2 and 5 give the heading and then "2-5"; without differences the text is left
// unchanged.
bool ReportDiffering(ComparisonReport& report, std::string_view heading, std::size_t count,
                     const std::function<bool(std::size_t)>& differs) {
  bool any = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!differs(i)) continue;
    if (!any) {
      report.Add(heading);
      if (heading.empty() || heading.back() != '\n') report.LineFeed();
    } else {
      report.Add("-");
    }
    report.AddNumber(static_cast<std::int64_t>(i));
    any = true;
  }
  if (any) report.LineFeed();
  return any;
}

// Only the length both sides share is compared, so a difference in size has to be reported by the
// caller.
bool ReportDifferingBytes(ComparisonReport& report, ComparedBytes other, ComparedBytes own, std::string_view heading) {
  return ReportDiffering(report, heading, std::min(other.size(), own.size()),
                         [&](std::size_t i) { return other[i] != own[i]; });
}

// The numbers written are word indexes: a difference in bytes 6 or 7 appears as 3. An odd last
// byte is left out.
bool ReportDifferingWords(ComparisonReport& report, ComparedBytes other, ComparedBytes own, std::string_view heading) {
  return ReportDiffering(report, heading, std::min(other.size(), own.size()) / 2, [&](std::size_t i) {
    return services::ReadU16(other.data() + 2 * i) != services::ReadU16(own.data() + 2 * i);
  });
}

bool BytesDiffer(ComparedBytes other, ComparedBytes own) {
  // The sizes are compared first because std::equal reads as many bytes from `own` as `other` has.
  return other.size() != own.size() || !std::equal(other.begin(), other.end(), own.begin());
}

}  // namespace reports
