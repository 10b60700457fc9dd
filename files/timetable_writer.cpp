/*
 * Turns a timetable image, or the header settings alone, into the bytes of a file by appending
 * block after block to one growing buffer. Both kinds of file share the run from the screen font
 * to the parameters, so a change there moves the layout of both. No length is written between the
 * blocks, so the order of the calls is itself the format.
 */
#include "files/timetable_writer.h"

#include "files/byte_buffers.h"
#include "model/records/element_kind.h"
#include "model/records/table_registry.h"
#include "services/print_fonts.h"

namespace files {
namespace {

template <typename Range>
void Append(Bytes& out, const Range& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// The header blocks before the reserved block.
void AppendHeaderBlocks(Bytes& out, const HeaderBlocks& header,
                        const std::array<std::uint8_t, kPrintFontBlockSize>& printFonts,
                        const std::array<std::uint8_t, kParameterBlockSize>& parameters) {
  Append(out, header.screenFont);
  Append(out, header.printOptions);
  Append(out, header.periodFills);
  // The fonts come from the caller: the image's own copy for a timetable, the services' block for
  // the environment file.
  Append(out, printFonts);
  Append(out, header.runOptions);
  Append(out, header.listLayouts);
  Append(out, parameters);
}

}  // namespace

Bytes SerializeEnvironment(const HeaderBlocks& header,
                           const std::array<std::uint8_t, kParameterBlockSize>& parameters) {
  Bytes out;
  out.reserve(kEnvironmentFileSize);
  out.push_back(kCurrentVersion);
  out.push_back(kEnvironmentKind);
  AppendHeaderBlocks(out, header, services::PrintFontBlock(), parameters);
  return out;
}

void AppendTimetableFraming(Bytes& out, const TimetableImage& image) {
  const TimetableFileState& file = image.file;
  AppendHeaderBlocks(out, file.header, image.printFonts, image.parameters);
  Append(out, file.header.reserved);
  Append(out, image.header);
  Append(out, file.adminCodes);
  Append(out, file.courseRecords);
  Append(out, image.nameList);
  for (int kind = 0; kind < model::kElementKindCount; ++kind) {
    // Code records stand before their kind byte and the table after it, so the codes of kind 1 lie
    // between the records of kind 0 and the byte 1.
    Append(out, file.codeRecords[kind]);
    out.push_back(static_cast<std::uint8_t>(kind));
    Append(out, image.tables[kind]);
  }
  out.push_back(kEntriesMarker);
}

Bytes SerializeTimetableImage(const TimetableImage& image) {
  const TimetableFileState& file = image.file;
  Bytes out{kCurrentVersion, kTimetableKind};
  AppendTimetableFraming(out, image);
  for (int slot : {model::kBlockTable, model::kTeacherClassListTable, model::kUnitTable,
                   model::kUnitRelationTable, model::kBlockSecondTable, model::kDistributionPairTable,
                   model::kDistributionNoteTable}) {
    Append(out, image.tables[slot]);
  }
  Append(out, image.generatingBlockMap);
  Append(out, image.substitutionHeader);
  Append(out, image.tables[model::kSubstitutionRecordTable]);
  Append(out, image.tables[model::kSubstitutionWordTable]);
  Append(out, image.tables[model::kTimetableNoteTable]);
  // Whether the map is present follows from the administration codes, which the framing has
  // already written, so no separate flag goes into the file.
  if (SessionMapActive(file.adminCodes)) Append(out, file.sessionMap);
  Append(out, file.notesText);
  return out;
}

}  // namespace files
