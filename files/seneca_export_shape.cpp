/*
 * Finds the groups, records and fields of the export by comparing tokens in the raw text. The
 * tokens are string resources: the attribute names are loaded once by the constructor, while group
 * names, record prefixes and field names are loaded through Token when asked for. The overrides
 * take a position and give back one further on, so a group's tag is read first and its records and
 * fields from where it ended. A table indexed by group supplies the field counts and record
 * limits.
 */
#include "files/seneca_export_shape.h"

#include <algorithm>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrSeq = 10091;            // "seq="
constexpr int kStrFieldName = 10093;      // "nombre_dato="
constexpr int kStrRecordCount = 10094;    // "registros="
constexpr int kFirstGroupString = 10100;  // + 8 x group: its name, record prefix, fields
constexpr int kGroupStringStride = 8;
constexpr int kStrSenecaName = 10186;     // "SENECA"; Rayuela 10188
constexpr int kSignatureLength = 6;

struct GroupShape {
  int fields;
  int maximum;  // most records read
};

// The rows stand in the order of SenecaGroup, because ShapeOf indexes them by group. The year has
// maximum 0 as it has no records. Six fields is the most a row can have: their names take indexes
// 2 to 7 of a stride of 8.
constexpr std::array<GroupShape, kSenecaGroupCount> kGroupShapes = {{
    {3, 0},
    {2, kMaxCourses},
    {3, model::kElementMaxima[model::kSubjects]},
    {5, model::kElementMaxima[model::kSubjects]},
    {2, model::kElementMaxima[model::kRooms]},
    {4, kMaxSchoolDays},
    {5, kMaxSchoolDays},
    {3, model::kElementMaxima[model::kGroups]},
    {6, model::kElementMaxima[model::kTeachers]},
}};

const GroupShape& ShapeOf(int group) { return kGroupShapes[static_cast<std::size_t>(group)]; }

}  // namespace

SenecaExportShape::SenecaExportShape(std::span<const std::uint8_t> text)
    : TaggedExportReader(text),
      seq_(services::LoadResString(kStrSeq)),
      fieldName_(services::LoadResString(kStrFieldName)),
      recordCount_(services::LoadResString(kStrRecordCount)) {}

// Index 0 is the group's name, 1 its record prefix and 2 onwards its fields. Group 3, index 2
// gives id 10100 + 24 + 2 = 10126.
std::string SenecaExportShape::Token(int group, int index) const {
  return services::LoadResString(kFirstGroupString + kGroupStringStride * group + index);
}

bool SenecaExportShape::SignatureFound(int system) const {
  const std::string name = services::LoadResString(system == kRayuela ? kStrSenecaName + 2 : kStrSenecaName);
  const std::string_view signature = std::string_view(name).substr(0, kSignatureLength);
  const std::string_view text(reinterpret_cast<const char*>(Data()), Size());
  // An empty signature would be found in every text, so it is ruled out first.
  return !signature.empty() && text.find(signature) != std::string_view::npos;
}

// Scans one tag up to its '>' and returns the position of that '>', or the text's size when the
// text ends first. The group stays -1 when no known name follows "seq", and the count stays -1
// when none is read.
std::size_t SenecaExportShape::ReadGroupStart(std::size_t position, int& group, long long& count) const {
  const std::size_t n = Size();
  group = -1;
  count = -1;
  bool seqSeen = false;
  for (; position < n && Data()[position] != '>'; ++position) {
    if (!seqSeen && Match(position, seq_)) {
      seqSeen = true;
      position += seq_.size() + 1;
      // The first name that matches in group order wins.
      for (int g = 0; g < kSenecaGroupCount && group < 0; ++g) {
        if (Match(position, GroupName(g))) group = g;
      }
      if (position >= n) return n;
    } else if (group > kSenecaYear && count < 0 && Match(position, recordCount_)) {
      // The count is taken only once the group is known, so it has to follow "seq" within the tag.
      position += recordCount_.size() + 1;
      count = position < n ? ReadRecordCount(Data(), position, n) : -1;
      if (position >= n) return n;
    }
  }
  return std::min(position, n);
}

int SenecaExportShape::MostRecords(int group) const { return ShapeOf(group).maximum; }

ImportStop SenecaExportShape::FindRecordStart(int group, std::size_t& position) {
  bool found = false;
  position = FindSeqRecordStart(Data(), position, Size(), seq_, RecordPrefix(group), found);
  return found ? ImportStop::None : ImportStop::Group;
}

int SenecaExportShape::FieldCount(int group) const { return ShapeOf(group).fields; }

ImportStop SenecaExportShape::ReadField(int group, int field, std::size_t& position, std::string_view& value) const {
  return ReadFieldValue(Data(), position, Size(), fieldName_, Token(group, 2 + field), value);
}

std::size_t SenecaExportShape::PastRecord(std::size_t position) const {
  return std::min(Size(), SkipPastClosingTag(Data(), position, Size()) + 1);
}

ImportStop SenecaExportShape::GroupStop(int group, ImportStop stop) const {
  return group == kSenecaSchoolDays && stop == ImportStop::Import ? ImportStop::Group : stop;
}

}  // namespace files
