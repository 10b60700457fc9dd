// The comparison report over the sections after the lists: the generating
// block map, the substitutions, the timetable notes, and in detail the
// session map of the administration codes and the notes text.
#include <array>
#include <string>

#include "files/timetable_state.h"
#include "model/model.h"
#include "reports/comparison_report.h"
#include "services/byte_fields.h"

namespace reports {
namespace {

constexpr int kStrBlockMap = 7391;           // "blogenuni nº: "
constexpr int kStrSubstitutions = 7392;      // "Sustituciones"
constexpr int kStrSubstituteSubjects = 7393; // "Asignaturas sustitutas"
constexpr int kStrSubstitutionPeriods = 7394;  // "horas de sustituciones"
constexpr int kStrSubstitution = 7395;       // "sustitución nº: "
constexpr int kStrSubstitutePair = 7396;     // "asig.sustit. nº: "
constexpr int kStrSessionMap = 7397;         // "Datos Itaca\n"
constexpr int kStrEditor = 7398;             // "Editor\n"

// A pair is two 16-bit words, which is why the word counts are halved before they are used as pair
// counts.
constexpr int kPairBytes = 4;

// Only units that both files have are compared; extra units of the longer map get no line here.
// With 3 and 5 units, 8 bytes are taken from each map: entry 0, which the loop passes over, and
// the 16-bit entries of units 1 to 3.
void CompareBlockMap(ComparisonReport& r, const ComparedTimetable& other, const ComparedTimetable& own) {
  const std::int64_t units = std::min(other.file.measure.unitCount, own.file.measure.unitCount);
  const ComparedBytes a = other.Bytes(other.file.mapStart, 2 * (static_cast<std::size_t>(units) + 1));
  const ComparedBytes b = own.Bytes(own.file.mapStart, 2 * (static_cast<std::size_t>(units) + 1));
  for (std::int64_t unit = 1; unit <= units; ++unit) {
    const auto at = static_cast<std::size_t>(2 * unit);
    if (services::ReadU16(a.data() + at) != services::ReadU16(b.data() + at)) r.NumberedLine(kStrBlockMap, unit);
  }
}

// The substitution section: its header's periods, record and word counts
// (0 when the file keeps none), its records and its word pairs.
struct Substitutions {
  std::int64_t periods = 0;
  std::int64_t records = 0;
  std::int64_t words = 0;
  ComparedBytes recordBytes;
  ComparedBytes pairBytes;
};

Substitutions SubstitutionsOf(const ComparedTimetable& t) {
  Substitutions s;
  const ComparedBytes section = t.Bytes(t.substitutionStart, t.substitutionLength);
  // A section too short for its header leaves all counts at 0 and both spans empty, so the
  // comparison loops have nothing to read.
  if (section.size() < model::kSubstitutionHeaderSize) return s;
  s.periods = services::ReadI32(section.data() + model::kSubstitutionPeriodsOffset);
  s.records = services::ReadI32(section.data() + model::kSubstitutionRecordCountOffset);
  s.words = services::ReadI32(section.data() + model::kSubstitutionWordCountOffset);
  // The header holds no offset for the pairs: they begin where the records end, and that depends
  // on the record size, which grows out of the periods. The pair span simply takes the rest of the
  // section, so the word count must bound any walk over it.
  const auto recordBytes = static_cast<std::size_t>(s.records * model::SubstitutionRecordSize(s.periods));
  s.recordBytes = section.subspan(model::kSubstitutionHeaderSize, recordBytes);
  s.pairBytes = section.subspan(model::kSubstitutionHeaderSize + recordBytes);
  return s;
}

// Both sides must have the same periods, because the record size is worked out from b and applied
// to a as well; the caller checks this first. Records are matched by position, so one inserted
// record can make the ones after it differ too.
void CompareSubstitutionRecords(ComparisonReport& r, const Substitutions& a, const Substitutions& b) {
  const auto size = static_cast<std::size_t>(model::SubstitutionRecordSize(b.periods));
  for (std::int64_t i = 0; i < std::min(a.records, b.records); ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * size;
    if (BytesDiffer(a.recordBytes.subspan(at, size), b.recordBytes.subspan(at, size))) r.NumberedLine(kStrSubstitution, i + 1);
  }
  // Halving drops an odd last word: with 7 and 10 words, three pairs are compared.
  for (std::int64_t pair = 0; pair < std::min(a.words, b.words) / 2; ++pair) {
    const std::size_t at = static_cast<std::size_t>(pair) * kPairBytes;
    if (BytesDiffer(a.pairBytes.subspan(at, kPairBytes), b.pairBytes.subspan(at, kPairBytes))) {
      r.NumberedLine(kStrSubstitutePair, pair);
    }
  }
}

void CompareSubstitutions(ComparisonReport& r, const ComparedTimetable& other, const ComparedTimetable& own) {
  const Substitutions a = SubstitutionsOf(other);
  const Substitutions b = SubstitutionsOf(own);
  // Without detail, unequal counts give a single line and the items are not compared. In detail,
  // unequal record or word counts are reported and the common part is still compared.
  if (!r.detail) {
    if (a.periods != b.periods || a.records != b.records || a.words != b.words) {
      r.DifferentCountLine(kStrSubstitutions);
    } else {
      CompareSubstitutionRecords(r, a, b);
    }
    return;
  }
  // Different periods mean different record sizes, so records at the same index would no longer
  // start at the same byte; nothing further can be matched.
  if (a.periods != b.periods) {
    r.DifferentCountLine(kStrSubstitutionPeriods);
    return;
  }
  if (a.records != b.records) r.DifferentCountLine(kStrSubstitutions);
  if (a.words != b.words) r.DifferentCountLine(kStrSubstituteSubjects);
  CompareSubstitutionRecords(r, a, b);
}

void CompareSessionMaps(ComparisonReport& r, const ComparedTimetable& other, const ComparedTimetable& own) {
  const bool a = KeepsSessionMap(other);
  const bool b = KeepsSessionMap(own);
  if (a != b) {
    r.AddString(kStrSessionMap);
    return;
  }
  if (!a || own.sessionMapLength == 0) return;
  // The words are compared one by one only when the group count, the first two parameter words and
  // the length all agree. Otherwise a single line stands for the whole map.
  const bool sameShape = other.Count(model::kCountGroups) == own.Count(model::kCountGroups) &&
                         other.file.ParameterWord(0) == own.file.ParameterWord(0) &&
                         other.file.ParameterWord(1) == own.file.ParameterWord(1);
  if (!sameShape || other.sessionMapLength != own.sessionMapLength) {
    r.AddString(kStrSessionMap);
    return;
  }
  ReportDifferingWords(r, other.Bytes(other.sessionMapStart, other.sessionMapLength),
                       own.Bytes(own.sessionMapStart, own.sessionMapLength), ReportText(kStrSessionMap));
}

}  // namespace

bool CompareTrailingSections(ComparisonReport& report, ComparedTimetable& other, ComparedTimetable& own) {
  // Both files must be located before the starts and lengths below are used. On failure no line
  // has been added to the report by this function.
  if (!LocateTrailingSections(other) || !LocateTrailingSections(own)) return false;
  CompareBlockMap(report, other, own);
  CompareSubstitutions(report, other, own);
  if (BytesDiffer(other.Bytes(other.notesStart, other.notesLength), own.Bytes(own.notesStart, own.notesLength))) {
    report.AddString(kStrComparisonOtherNotes);
  }
  if (!report.detail) return true;
  CompareSessionMaps(report, other, own);
  // No separate length is used for the text: the size of the whole image serves as an upper bound
  // for what follows editorStart.
  const ComparedBytes otherText = other.Bytes(other.editorStart, other.file.image.size());
  const ComparedBytes ownText = own.Bytes(own.editorStart, own.file.image.size());
  if (BytesDiffer(otherText, ownText)) report.AddString(kStrEditor);
  return true;
}

}  // namespace reports
