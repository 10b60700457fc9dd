/*
 * Writes the open timetable as a data file and loads such a file into a timetable that keeps its
 * own elements. Writing puts out the header, a short record per element, a marker, the lists and
 * the generating block map; loading relies on that same order, so both must change together. On
 * loading, the file's elements are first matched to current ones or added, and the resulting
 * number maps rewrite the file's lists before these replace the model's.
 */
#include "files/data_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "files/byte_buffers.h"
#include "files/correspondence.h"
#include "files/file_messages.h"
#include "files/notifications.h"
#include "files/substitutions_file.h"
#include "files/timetable_image.h"
#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/timetable_model.h"
#include "model/lists/element_renumbering.h"
#include "model/lists/entry_lists.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/wait_cursor.h"

namespace files {
namespace {

constexpr std::size_t kShortRecordsOffset = kHeaderBlocksOffset + kModelHeaderSize;
// OtherSubjectFormat and OtherLevel in files/correspondence.cpp read these same two places.
constexpr int kShortSubjectFormat = 40;
constexpr int kShortLevel = 48;
constexpr int kSubjectFormatBytes = 8;

// The list sections of the file in the order they follow marker 4.
constexpr int kListSlots[] = {model::kBlockTable,         model::kTeacherClassListTable, model::kUnitTable,
                              model::kUnitRelationTable,  model::kBlockSecondTable,      model::kDistributionPairTable,
                              model::kDistributionNoteTable};

void AppendShortRecord(Bytes& out, int kind, const std::uint8_t* record) {
  std::uint8_t s[kShortRecordSize] = {};
  std::copy_n(record, model::kCodeOffset, s);
  if (kind == model::kSubjects) std::copy_n(record + model::kSubjectFormatOffset, kSubjectFormatBytes, s + kShortSubjectFormat);
  // Keeps the low six bits and drops the two above: 0xC5 becomes 0x05.
  s[kShortLevel] = record[model::kLevelByteOffset] & 0x3F;
  out.insert(out.end(), s, s + kShortRecordSize);
}

// Reads a 32-bit count without a length test, so the sections have to be measured first.
int FileCount(ConstSpan image, int kind) {
  return services::ReadI32(image.data() + kHeaderBlocksOffset + model::kElementCountsOffset + 4 * kind);
}

// A placement outside the open timetable's week (the file may come from a
// school with more days or periods) leaves its unit unplaced.
void UnplaceUnitsOutsideTheWeek() {
  for (int u = 1; u <= model::UnitCount(); ++u) {
    const model::Words head = model::UnitEntryListAt(u);
    const int word = model::WordAt(head, 0);
    if (!model::IsPlacedHeader(word)) continue;
    const int placement = model::PlacementOfHeader(word);
    if (model::DayOfPlacement(placement) < model::DayCount() && model::PeriodOfPlacement(placement) < model::PeriodsPerDay()) {
      continue;
    }
    // The placement fills the low 11 bits and the rest of the header word is kept, so 0xA8C3
    // becomes 0xA800 combined with kNotPlaced.
    model::SetWordAt(head, 0, (word & ~0x7FF) | model::kNotPlaced);
  }
}

// The model keeps its elements and everything else; its lists become the
// file's, renumbered into the current elements. False after "Error de datos"
// when the model's own lists cannot be walked (nothing is taken then).
bool TakeOverLists(Bytes& file, const SectionMeasure& m, const model::ElementRenumbering& maps) {
  // Captured after the matching, so the image already holds the elements added there.
  TimetableImage image;
  if (!CaptureTimetableImage(image)) {
    services::ShowErrorById(kMsgDataError);
    return false;
  }
  // Gives a view into the file's bytes, so the renumbering below changes what is then copied into
  // the image.
  const auto section = [&](int slot) { return std::span<std::uint8_t>(file).subspan(m.starts[slot], m.lengths[slot]); };
  model::RenumberEntrySection(section(model::kBlockTable), maps);
  model::RenumberEntrySection(section(model::kUnitTable), maps);
  model::RenumberDistributionPairs(section(model::kDistributionPairTable), maps);
  model::RenumberDistributionNotes(section(model::kDistributionNoteTable), maps);
  for (int slot : kListSlots) {
    const std::span<std::uint8_t> bytes = section(slot);
    image.tables[slot].assign(bytes.begin(), bytes.end());
  }
  // The map is the last part of the file, so its start is counted back from the measured end.
  const std::size_t mapBytes = GeneratingBlockMapBytes(m.unitCount);
  image.generatingBlockMap.assign(file.begin() + static_cast<std::ptrdiff_t>(m.end - mapBytes),
                                  file.begin() + static_cast<std::ptrdiff_t>(m.end));
  SetImageCount(image, model::kCountBlocks, static_cast<int>(m.blockCount));
  SetImageCount(image, model::kCountUnits, static_cast<int>(m.unitCount));
  ApplyTimetableImage(std::move(image));
  // The class lists are in the file's teacher order until here.
  model::RenumberModelClassLists(maps);
  // Has to follow ApplyTimetableImage, because it reads and changes the units of the model itself.
  UnplaceUnitsOutsideTheWeek();
  model::MarkDataModified();
  return true;
}

// Every element of the file has a current counterpart afterwards (matched,
// or added after the user agreed); false after a refusal or a full kind.
bool MapEveryFileElement(model::ElementRenumbering& maps) {
  CorrespondenceState& c = Correspondence();
  int mode = kAddAsk;
  for (int k = 0; k < model::kElementKindCount; ++k) {
    for (int j = 0; j < c.other[k].count; ++j) {
      // The returned mode goes into the next call, across kinds too; whether the element now has a
      // counterpart shows only in the map.
      mode = AddMissingElement(mode, k, j);
      if (c.otherToCurrent[k][j] < 0) {
        services::ShowErrorText(services::LoadResString(kStrKindPlural + k) + "\n" +
                                services::LoadResString(kStrMissingElements));
        return false;
      }
    }
    // The map has spare entries past the file's elements, so only the first count entries are
    // taken.
    maps.to[k].assign(c.otherToCurrent[k].begin(), c.otherToCurrent[k].begin() + c.other[k].count);
  }
  return true;
}

}  // namespace

void AppendShortRecords(Bytes& out, int kind, const std::uint8_t* records, int count) {
  const int size = model::RecordSize(kind);
  for (int i = 0; i < count; ++i) AppendShortRecord(out, kind, records + i * size);
}

std::optional<model::ElementRenumbering> MatchShortRecords(const std::array<const std::uint8_t*, 4>& records,
                                                           const std::array<int, 4>& counts) {
  CorrespondenceState& c = Correspondence();
  for (int k = 0; k < model::kElementKindCount; ++k) c.other[k] = {records[k], counts[k], kShortRecordSize};
  c.reducedRecords = true;
  // Runs on every return. Maps left behind would keep their old size at the next
  // AllocCorrespondenceMaps, and a flag left set would make full records be read at the short
  // offsets.
  struct Restored {
    ~Restored() {
      FreeCorrespondenceMaps(kModeAllIncomplete);
      Correspondence().reducedRecords = false;
    }
  } restored;
  // All dialogs come before the first addition, so a cancelled one has added nothing.
  if (ChooseCorrespondences(services::ShellState().mainWindow, kModeAllIncomplete) == 0) return std::nullopt;
  model::ElementRenumbering maps;
  if (!MapEveryFileElement(maps)) return std::nullopt;
  return maps;
}

bool AppendDataFileBody(Bytes& out) {
  TimetableImage image;
  if (!CaptureWholeTimetable(image)) {
    services::ShowErrorById(kMsgDataError);
    return false;
  }
  out.insert(out.end(), image.header.begin(), image.header.end());
  for (int k = 0; k < model::kElementKindCount; ++k) AppendShortRecords(out, k, image.tables[k].data(), ImageCount(image, k));
  out.push_back(kEntriesMarker);
  for (int slot : kListSlots) out.insert(out.end(), image.tables[slot].begin(), image.tables[slot].end());
  out.insert(out.end(), image.generatingBlockMap.begin(), image.generatingBlockMap.end());
  return true;
}

int LoadDataFileImage(ConstSpan image) {
  SectionMeasure m;
  // The size is tested first, so the version and kind bytes are read only from an image that
  // passes it.
  int fault = image.size() < kHeaderBlocksOffset || image[0] != kCurrentVersion || image[1] != kDataFileKind
                  ? kMsgDataError
                  : MeasureDataFileSections(image, kDataFileKind, m);
  // Bytes left over after the last section are a fault as well.
  if (fault == 0 && m.end != image.size()) fault = kStrWrongLength;
  if (fault != 0) {
    services::ShowErrorById(fault);
    return 0;
  }
  if (m.blockCount > kMaxListRecords || m.unitCount > kMaxListRecords) {
    services::ShowErrorById(m.blockCount > kMaxListRecords ? kStrTooManyBlocks : kStrTooManyUnits);
    return 0;
  }
  std::array<const std::uint8_t*, 4> records{};
  std::array<int, 4> counts{};
  // The records lie kind after kind at 50 bytes each: with counts 10, 20, 5 and 8 the kinds start
  // 0, 500, 1500 and 1750 bytes after this offset.
  std::size_t at = kShortRecordsOffset;
  for (int k = 0; k < model::kElementKindCount; ++k) {
    records[k] = image.data() + at;
    counts[k] = FileCount(image, k);
    at += static_cast<std::size_t>(counts[k]) * kShortRecordSize;
  }
  const std::optional<model::ElementRenumbering> maps = MatchShortRecords(records, counts);
  if (!maps) return 0;
  // The image is read-only and the renumbering works in place, so it gets a copy.
  Bytes file(image.begin(), image.end());
  const services::WaitCursor wait;
  return TakeOverLists(file, m, *maps) ? 1 : 0;
}

void RegisterDataFileKind() {
  // The name and the number passed to the reader play no part for this kind.
  RegisterDataKindReader(kDataFileKind, [](ConstSpan image, const std::string&, int) { return LoadDataFileImage(image); },
                         kLargestDataFile);
  RegisterDataKindWriter(kDataFileKind, [](Bytes& out, int) { return AppendDataFileBody(out); });
}

}  // namespace files
