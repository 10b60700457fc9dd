/*
 * Locates groups, records and fields of a Delphos export for the TaggedExportReader base by
 * scanning the text for tokens kept as string resources. A group gives its number and announced
 * count, a record its start, a field its value by name, and one closing tag ends both record and
 * group. Positions are byte offsets into the text, and the scans written here stop at its size
 * when they find nothing. The four common tokens are loaded once in the constructor, those of a
 * group at each Token call.
 */
#include "files/delphos_export_shape.h"

#include <algorithm>
#include <array>

#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrDelphosSeq = 10291;             // "seq="
constexpr int kStrDelphosFieldName = 10293;       // "salida dato="
constexpr int kStrDelphosRecordCount = 10294;     // "REGISTROS_RECUPERADOS" between quotes, then '>'
constexpr int kStrDelphosListEnd = 10295;         // "/listasal>"
constexpr int kFirstDelphosGroupString = 10300;   // + 8 x group: its name, record prefix, fields
// Eight strings hold the name, the record prefix and up to six fields; kDelphosSubjects, with six,
// fills its whole run from 10308 to 10315.
constexpr int kDelphosGroupStride = 8;

constexpr std::array<int, kDelphosGroupCount> kFieldCounts = {2, 6, 3, 2, 3, 3};

}  // namespace

DelphosExportShape::DelphosExportShape(std::span<const std::uint8_t> text)
    : TaggedExportReader(text),
      seq_(services::LoadResString(kStrDelphosSeq)),
      fieldName_(services::LoadResString(kStrDelphosFieldName)),
      recordCount_(services::LoadResString(kStrDelphosRecordCount)),
      listEnd_(services::LoadResString(kStrDelphosListEnd)) {}

std::string DelphosExportShape::Token(int group, int index) const {
  return services::LoadResString(kFirstDelphosGroupString + kDelphosGroupStride * group + index);
}

std::size_t DelphosExportShape::ReadGroupStart(std::size_t position, int& group, long long& count) const {
  const std::size_t n = Size();
  group = -1;
  count = -1;
  for (; position < n && Data()[position] != '>'; ++position) {
    if (!Match(position, seq_)) continue;
    // Skips one character more than the token, the quote that opens the value. A name that matches
    // no group leaves group at -1, and no count is then looked for.
    position += seq_.size() + 1;
    for (int g = 0; g < kDelphosGroupCount && group < 0; ++g) {
      if (Match(position, GroupName(g))) group = g;
    }
    break;
  }
  while (position < n && Data()[position] != '>') ++position;
  if (group < 0 || position >= n) return std::min(position, n);
  // The count is the text of the next tag, the salida of the records found.
  for (std::size_t at = position + 1; at < n; ++at) {
    if (Match(at, recordCount_)) {
      // Stops on the token's last character, its '>', so the number begins one further on.
      position = at + recordCount_.size() - 1;
      count = ReadRecordCount(Data(), position + 1, n);
      break;
    }
    if (Data()[at] == '>') break;
  }
  return position;
}

int DelphosExportShape::MostRecords(int /*group*/) const {
  // The cap of 2^30 keeps the cast within int for any size.
  return static_cast<int>(std::min<std::size_t>(Size(), 1u << 30));
}

std::size_t DelphosExportShape::RecordsStart(std::size_t position) const {
  return std::min(Size(), SkipPastClosingTag(Data(), position, Size()));
}

ImportStop DelphosExportShape::FindRecordStart(int group, std::size_t& position) {
  const std::size_t n = Size();
  if (group == kDelphosGroups) {
    bool found = false;
    position = FindSeqRecordStart(Data(), position, n, seq_, RecordPrefix(group), found);
    // Fewer groups than announced: the rest of the file is not read.
    return found ? ImportStop::None : StopImport(ImportEnd::Whole);
  }
  // The '>' of the next tag: the record's start, whose name the fields that
  // follow confirm or not.
  if (position < n && Data()[position] == '>') ++position;
  while (position < n && Data()[position] != '>') ++position;
  return position < n ? ImportStop::None : ImportStop::Import;
}

int DelphosExportShape::FieldCount(int group) const { return kFieldCounts[static_cast<std::size_t>(group)]; }

ImportStop DelphosExportShape::ReadField(int group, int field, std::size_t& position, std::string_view& value) const {
  return ReadFieldValue(Data(), position, Size(), fieldName_, Token(group, 2 + field), value);
}

std::size_t DelphosExportShape::PastRecord(std::size_t position) const {
  for (; position < Size(); ++position) {
    if (Match(position, listEnd_)) return position + listEnd_.size();
  }
  return Size();
}

}  // namespace files
