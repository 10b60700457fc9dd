// The comparison report over the model part of the file: the counts, the
// ModelHeader, the codes state and the course records, the level and type
// labels, and the element records of each kind.
#include <string>
#include <vector>

#include "files/timetable_state.h"
#include "model/model.h"
#include "reports/comparison_report.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace reports {
namespace {

constexpr int kStrCourse = 7372;            // "Curso: "
// The ids of the five list names must stay consecutive and in the order of the counts, because
// CompareCounts reaches them by adding an index.
constexpr int kStrFirstListCount = 7373;    // "bloques", "clapro", "unidades", "incomp", "gru_mul"
constexpr int kStrModelHeader = 7378;       // "Estructura xx\n"
constexpr int kStrCodesState = 7379;        // "Estructura Seneca\n"
constexpr int kStrLabels = 7380;            // "Niveles, tipos, nombre selecciones\n"
constexpr int kStrSubstitutionKinds = 7381; // "Tipos de sustituciones\n"
constexpr int kStrTeacherWeekGaps = 7382;   // "Huecos profesores semana\n"
constexpr int kStrFirstKindPlural = 529;    // "Asignaturas" ...
constexpr int kStrFirstKindSingular = 512;  // "Asignatura" ...

constexpr int kCountedEntries = 9;
constexpr int kSubstitutionKindLabels = 20;
// Element bytes the summary leaves out or reads in part.
constexpr int kComparedLevelMask = 0x3F;
// The byte holds a 1-based number: 0 means the group has no extra record, 1 the first record after
// the ordinary groups.
constexpr int kGroupExtraRecordByte = 149;
constexpr int kGroupLeftOutByte = 172;
constexpr int kOtherKindsLeftOutByte = 160;
// The summary gathers this byte into one line for all teachers instead of reporting each teacher.
constexpr int kTeacherWeekGapsByte = 158;

// Reads directly from the image without the clamping that Bytes does, so the image must hold the
// whole ModelHeader.
int StoredInt(const ComparedTimetable& t, int offset) {
  return services::ReadI32(t.file.image.data() + files::kModelHeaderOffset + offset);
}

// A different count only adds a line here; the later steps still run, and CompareKindRecords walks
// just the elements both sides have.
void CompareCounts(ComparisonReport& r, const ComparedTimetable& other, const ComparedTimetable& own) {
  if (StoredInt(other, model::kCourseCountOffset) != StoredInt(own, model::kCourseCountOffset)) {
    r.DifferentCountLine(kStrCourse);
  }
  for (int i = 0; i < kCountedEntries; ++i) {
    if (other.Count(i) == own.Count(i)) continue;
    // The two groups of names lie in separate id ranges. The first list count, i equal to
    // kCountBlocks, gives 7373 + 0, "bloques", and the next one 7374, "clapro".
    const int name = i < model::kElementKindCount ? kStrFirstKindPlural + i : kStrFirstListCount + i - model::kCountBlocks;
    r.DifferentCountLine(name);
  }
}

// Detail only: the ModelHeader, the codes state and the course records.
void CompareStoredBlocks(ComparisonReport& r, const ComparedTimetable& other, const ComparedTimetable& own) {
  // The numbers written are byte offsets from the start of the block, not positions in the file.
  ReportDifferingBytes(r, other.Bytes(files::kModelHeaderOffset, files::kModelHeaderSize),
                       own.Bytes(files::kModelHeaderOffset, files::kModelHeaderSize), ReportText(kStrModelHeader));
  ReportDifferingBytes(r, other.Bytes(files::kAdminCodesOffset, files::kAdminCodesSize),
                       own.Bytes(files::kAdminCodesOffset, files::kAdminCodesSize), ReportText(kStrCodesState));
  const int courses = StoredInt(own, model::kCourseCountOffset);
  // With different course counts the records are left alone, as CompareCounts has already reported
  // that difference.
  if (courses == 0 || StoredInt(other, model::kCourseCountOffset) != courses) return;
  // All course records are compared as one run of bytes, so a reported offset divided by
  // kCourseRecordSize gives the course, counted from 0, and the remainder the byte within it.
  const auto bytes = static_cast<std::size_t>(courses) * files::kCourseRecordSize;
  ReportDifferingBytes(r, other.Bytes(files::kCourseRecordsOffset, bytes), own.Bytes(files::kCourseRecordsOffset, bytes),
                       ReportText(kStrCourse));
}

// The counted labels of a NameList (its walk has been measured).
std::vector<ComparedBytes> Labels(const ComparedTimetable& t) {
  const ComparedBytes list = t.file.NameList();
  std::vector<ComparedBytes> labels;
  for (std::size_t pos = 0; pos < list.size();) {
    // A label is its count byte plus that many characters: a count of 3 takes 4 bytes. An empty
    // label still takes 1, so the walk moves on at each step, and the last label is cut at the end
    // of the list.
    const std::size_t length = std::min<std::size_t>(1u + list[pos], list.size() - pos);
    labels.push_back(list.subspan(pos, length));
    pos += length;
  }
  return labels;
}

// Compares `count` labels from index `first` on; the numbers reported start again at 0 for each
// call.
void ReportDifferingLabels(ComparisonReport& r, const std::vector<ComparedBytes>& other,
                           const std::vector<ComparedBytes>& own, std::size_t first, std::size_t count,
                           const std::string& heading) {
  const auto label = [](const std::vector<ComparedBytes>& labels, std::size_t i) {
    // A label beyond the end of a list becomes an empty span. It differs from a stored empty
    // label, which still has its count byte, but equals another absent one.
    return i < labels.size() ? labels[i] : ComparedBytes{};
  };
  ReportDiffering(r, heading, count,
                  [&](std::size_t i) { return BytesDiffer(label(other, first + i), label(own, first + i)); });
}

void CompareLabels(ComparisonReport& r, const ComparedTimetable& other, const ComparedTimetable& own) {
  if (!r.detail) {
    // The summary compares the lists whole and writes one line, without telling which label
    // differs.
    if (BytesDiffer(other.file.NameList(), own.file.NameList())) r.AddString(kStrLabels);
    return;
  }
  const std::vector<ComparedBytes> a = Labels(other);
  const std::vector<ComparedBytes> b = Labels(own);
  std::string heading = ReportText(kStrLabels);
  // The line feed becomes a space so that the name of the kind, added in the loop, stays on the
  // same heading line.
  if (!heading.empty() && heading.back() == '\n') heading.back() = ' ';
  for (int kind = 0; kind < model::kElementKindsWithLabels; ++kind) {
    ReportDifferingLabels(r, a, b, static_cast<std::size_t>(kind * model::kLabelsPerKind), model::kLabelsPerKind,
                          heading + ReportText(kStrFirstKindPlural + kind) + "\n");
  }
  // The substitution labels come right after the last kind's labels in the same list.
  ReportDifferingLabels(r, a, b, model::kElementKindsWithLabels * model::kLabelsPerKind, kSubstitutionKindLabels,
                        ReportText(kStrSubstitutionKinds));
}

// The records of one kind on one side, and a group's extra record.
struct KindRecords {
  // The section may hold more records than `count`, since the extra records of the groups follow
  // the ordinary ones. Record does no check of its own, so Holds must be asked first for the same
  // index.
  ComparedBytes section;
  int size = 0;
  int count = 0;  // records of the ElementCounts entry (groups: ordinary ones)
  ComparedBytes Record(int index) const {
    return section.subspan(static_cast<std::size_t>(index) * static_cast<std::size_t>(size), static_cast<std::size_t>(size));
  }
  // Tests that the end of the record lies within the section. With records of 100 bytes and a
  // section of 300, index 2 ends at 300 and fits, while index 3 would end at 400. The sign is
  // tested before the cast, which would turn a negative index into a huge one.
  bool Holds(int index) const { return index >= 0 && (static_cast<std::size_t>(index) + 1) * static_cast<std::size_t>(size) <= section.size(); }
};

KindRecords RecordsOf(const ComparedTimetable& t, int kind) {
  // The kind number serves as section slot and as count index alike, so these numberings must
  // agree.
  return {t.Section(kind), model::RecordSize(kind), t.Count(kind)};
}

// Whether the summary compares byte `at` of a record of the kind, and how.
bool SummaryComparesByte(int kind, int at) {
  if (at == model::kOrderWordOffset || at == model::kOrderWordOffset + 1 || at == model::kMarkByteOffset) return false;
  return at != (kind == model::kGroups ? kGroupLeftOutByte : kOtherKindsLeftOutByte);
}

// The offsets where two records differ, by the summary's rules or whole.
std::vector<int> DifferingOffsets(int kind, ComparedBytes other, ComparedBytes own, bool summary, bool& weekGapsDiffer) {
  // Both records must be equally long, because the walk follows the size of `own` and indexes
  // `other` with the same offset.
  std::vector<int> offsets;
  for (int at = 0; at < static_cast<int>(own.size()); ++at) {
    int a = other[static_cast<std::size_t>(at)];
    int b = own[static_cast<std::size_t>(at)];
    if (summary) {
      if (!SummaryComparesByte(kind, at)) continue;
      // Only the low six bits count in the summary: 0x42 and 0x02 both become 0x02 and are taken
      // as equal.
      if (at == model::kLevelByteOffset) {
        a &= kComparedLevelMask;
        b &= kComparedLevelMask;
      }
      if (kind == model::kTeachers && at == kTeacherWeekGapsByte) {
        // The flag is only raised, so it keeps a difference found in an earlier teacher. The
        // offset is not listed, and a teacher differing in this byte alone gets no line.
        weekGapsDiffer = weekGapsDiffer || a != b;
        continue;
      }
    }
    if (a != b) offsets.push_back(at);
  }
  return offsets;
}

struct ElementDifference {
  std::vector<int> record;
  std::vector<int> extra;  // offsets in the group's extra record
};

// A group's extra record on both sides when both have one; false when the
// number points outside the records.
bool ExtraRecords(const KindRecords& other, const KindRecords& own, ComparedBytes otherGroup, ComparedBytes ownGroup,
                  ComparedBytes& otherExtra, ComparedBytes& ownExtra) {
  const int a = otherGroup[kGroupExtraRecordByte];
  const int b = ownGroup[kGroupExtraRecordByte];
  // When either side has no extra record, both output spans stay empty and the caller skips the
  // comparison. This is not a data error.
  if (a == 0 || b == 0) return true;
  // Each side resolves its own number, so the two records may stand at different places. With 30
  // ordinary groups, number 2 is index 30 + 2 - 1 = 31.
  const int otherIndex = other.count + a - 1;
  const int ownIndex = own.count + b - 1;
  if (!other.Holds(otherIndex) || !own.Holds(ownIndex)) return false;
  otherExtra = other.Record(otherIndex);
  ownExtra = own.Record(ownIndex);
  return true;
}

void WriteElementDifference(ComparisonReport& r, int kind, int element, const ElementDifference& d) {
  r.Add(ReportText(kStrFirstKindSingular + kind) + " " + std::to_string(element) + "\n");
  // The summary ends with the name and number of the element; the offsets are written only in
  // detail.
  if (!r.detail) return;
  bool first = true;
  const auto write = [&](const std::string& offset) {
    if (!first) r.Add("-");
    r.Add(offset);
    first = false;
  };
  // Walking the offsets merges both lists in ascending order, the record's before the extra's.
  // Record offsets 3 and 17 with extra offset 17 give "3-17-m17".
  for (int at = 0; at < model::RecordSize(kind); ++at) {
    if (std::find(d.record.begin(), d.record.end(), at) != d.record.end()) write(std::to_string(at));
    if (std::find(d.extra.begin(), d.extra.end(), at) != d.extra.end()) write("m" + std::to_string(at));
  }
  r.LineFeed();
}

// False after "Error de datos".
bool CompareKindRecords(ComparisonReport& r, int kind, const KindRecords& other, const KindRecords& own,
                        bool& weekGapsDiffer) {
  const int count = std::min(other.count, own.count);
  for (int element = 0; element < count; ++element) {
    // The stored count may promise more records than the section holds, so each one is checked
    // before it is read.
    if (!other.Holds(element) || !own.Holds(element)) return false;
    const ComparedBytes a = other.Record(element);
    const ComparedBytes b = own.Record(element);
    ElementDifference d;
    d.record = DifferingOffsets(kind, a, b, !r.detail, weekGapsDiffer);
    if (kind == model::kGroups) {
      ComparedBytes extraA, extraB;
      if (!ExtraRecords(other, own, a, b, extraA, extraB)) return false;
      bool unused = false;
      // The extra record is compared whole even in the summary, so the flag passed here is not
      // touched.
      if (!extraA.empty()) d.extra = DifferingOffsets(kind, extraA, extraB, false, unused);
    }
    if (!d.record.empty() || !d.extra.empty()) WriteElementDifference(r, kind, element, d);
  }
  return true;
}

}  // namespace

bool CompareModelSections(ComparisonReport& report, const ComparedTimetable& other, const ComparedTimetable& own) {
  CompareCounts(report, other, own);
  if (report.detail) CompareStoredBlocks(report, other, own);
  CompareLabels(report, other, own);
  // Shared by all kinds and raised only by the summary's rules, so in detail the line after the
  // loop is not written.
  bool weekGapsDiffer = false;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    if (!CompareKindRecords(report, kind, RecordsOf(other, kind), RecordsOf(own, kind), weekGapsDiffer)) {
      // Lines already added stay in the report text; the false result tells the caller to stop.
      services::ShowErrorById(files::kMsgDataError);
      return false;
    }
  }
  if (weekGapsDiffer) report.AddString(kStrTeacherWeekGaps);
  return true;
}

}  // namespace reports
