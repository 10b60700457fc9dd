/*
 * Writes the selected blocks or units as a small timetable of their own, and adds such a file's
 * records to the current lists. Writing takes the framing from a captured image whose counts are
 * changed, then copies the records byte for byte. Loading first validates the whole image, then
 * matches the file's elements with the current ones, renumbers a copy of the section and appends
 * it. An image captured before matching is put back if appending fails.
 */
#include "files/partial_lists_file.h"

#include <array>
#include <optional>
#include <string>

#include "files/byte_buffers.h"
#include "files/data_file.h"
#include "files/data_kinds.h"
#include "files/small_formats.h"
#include "files/file_messages.h"
#include "files/notifications.h"
#include "files/timetable_image.h"
#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/timetable_model.h"
#include "files/timetable_writer.h"
#include "model/lists/block_append.h"
#include "model/lists/element_renumbering.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"

namespace files {
namespace {

int PartialListOf(int kind) { return kind == kKindPartialBlocks ? model::kBlockTable : model::kUnitTable; }

// The words of one record of a measured section from `pos`: its head word,
// its entries each ending in an end word, and the end word of the record.
std::vector<int> SectionRecordWords(ConstSpan section, std::size_t& pos) {
  std::vector<int> words;
  const auto take = [&] {
    const int word = services::ReadU16(&section[pos]);
    words.push_back(word);
    pos += 2;
    return word;
  };
  take();
  // An end word is looked for only where an entry may start or after its three fixed words, so the
  // same value among those three closes nothing. An entry of three fixed words and one more gives
  // head, 3 words, 1 word, end, end: 7 words, and `pos` moves 14 bytes. The reads have no limit of
  // their own; the section must be properly closed.
  while (services::ReadU16(&section[pos]) != model::kEndWord) {
    for (int fixed = 0; fixed < 3; ++fixed) take();
    while (take() != model::kEndWord) {
    }
  }
  take();
  return words;
}

// The section's element numbers name elements of the file.
bool NamesOnlyFileElements(const ElementNumberMaxima& maxima, const std::array<int, 4>& counts) {
  // Element numbers count from 0, so with 5 subjects the highest one allowed is 4.
  return maxima.subject < counts[model::kSubjects] && maxima.group < counts[model::kGroups] &&
         maxima.room < counts[model::kRooms] && maxima.teacher < counts[model::kTeachers];
}

int StoredElementCount(ConstSpan image, int index) {
  return services::ReadI32(image.data() + kModelHeaderOffset + model::kElementCountsOffset + 4 * index);
}

// Appends each record of the renumbered section; units come unplaced. False
// after the list's own message (too many records, no memory).
bool AppendSectionRecords(ConstSpan section, int kind) {
  std::size_t pos = 0;
  while (services::ReadU16(&section[pos]) != model::kEndWord) {
    std::vector<int> words = SectionRecordWords(section, pos);
    if (kind == kKindPartialBlocks) {
      if (model::AppendBlockRecord(words) == 0) return false;
      continue;
    }
    // The low 11 bits hold the placement from the file, which means nothing in this timetable; the
    // bits above them are kept.
    words[0] = (words[0] & ~0x7FF) | model::kNotPlaced;
    if (model::AppendUnit(words) == 0) return false;
  }
  return true;
}

}  // namespace

bool AppendPartialListsBody(Bytes& out, int kind) {
  TimetableImage image;
  if (!CaptureWholeTimetable(image)) {
    services::ShowErrorById(kMsgDataError);
    return false;
  }
  const int list = PartialListOf(kind);
  const std::vector<int> selected = SelectedListRecords(list);
  // Only the captured image gets these counts; the model keeps its own.
  SetImageCount(image, model::kCountBlocks, kind == kKindPartialBlocks ? static_cast<int>(selected.size()) : 0);
  SetImageCount(image, model::kCountUnits, kind == kKindPartialUnits ? static_cast<int>(selected.size()) : 0);
  AppendTimetableFraming(out, image);
  for (int number : selected) {
    const model::ConstWords record = list == model::kBlockTable ? model::BlockRecordAt(number) : model::UnitEntryListAt(number);
    std::size_t pos = 0;
    const ConstSpan rest(record, static_cast<std::size_t>(model::ListTableEnd(record) - record));
    // The words themselves are not needed here: the walk serves to move `pos` to the record's
    // length in bytes.
    SectionRecordWords(rest, pos);
    out.insert(out.end(), record, record + pos);
  }
  // This end word closes the section and is written even when nothing is selected; the reader
  // stops its record loop on it.
  out.push_back(0xFF);
  out.push_back(0xFF);
  return true;
}

int LoadPartialListsFile(ConstSpan image, int kind) {
  SectionMeasure m;
  int fault = MeasureTimetableFraming(image, m);
  std::size_t length = 0;
  std::int64_t count = 0;
  std::array<int, 4> counts{};
  for (int k = 0; fault == 0 && k < model::kElementKindCount; ++k) counts[k] = StoredElementCount(image, k);
  // The section must end exactly where the image does, so bytes left over after it are a data
  // error too.
  if (fault == 0 && MeasureEntryListSection(image, m.end, length, count, m.maxima, fault) != image.size()) {
    fault = kMsgDataError;
  }
  if (fault == 0 && !NamesOnlyFileElements(m.maxima, counts)) fault = kMsgDataError;
  if (fault != 0) {
    services::ShowErrorById(fault);
    return 0;
  }
  const bool blocks = kind == kKindPartialBlocks;
  // Tested before anything is changed, so a refusal here needs no restoring.
  if ((blocks ? model::BlockCount() : model::UnitCount()) + count > kMaxListRecords) {
    services::ShowErrorById(blocks ? kStrTooManyBlocks : kStrTooManyUnits);
    return 0;
  }
  Bytes shortRecords[4];
  std::array<const std::uint8_t*, 4> records{};
  for (int k = 0; k < model::kElementKindCount; ++k) {
    AppendShortRecords(shortRecords[k], k, image.data() + m.starts[k], counts[k]);
    // These are bare pointers into shortRecords, which must stay alive and unchanged until the
    // matching is done.
    records[k] = shortRecords[k].data();
  }
  TimetableImage kept;
  if (!CaptureTimetableImage(kept)) {
    services::ShowErrorById(kMsgDataError);
    return 0;
  }
  const std::optional<model::ElementRenumbering> maps = MatchShortRecords(records, counts);
  if (!maps) return 0;
  const services::WaitCursor wait;
  // Renumbering writes in place and the image is read-only, hence the copy.
  Bytes section(image.begin() + static_cast<std::ptrdiff_t>(m.end), image.end());
  model::RenumberEntrySection(section, *maps);
  if (!AppendSectionRecords(section, kind)) {
    // Records before the failing one are already in the list, so the whole captured state is put
    // back.
    ApplyTimetableImage(std::move(kept));
    return 0;
  }
  // The tutor class mark follows this timetable's tutors, not the file's.
  model::UpdateEntryFlagBits(PartialListOf(kind));
  model::MarkDataModified();
  return 1;
}

void RegisterPartialListKinds() {
  for (int kind : {kKindPartialBlocks, kKindPartialUnits}) {
    RegisterDataKindReader(kind, [](ConstSpan image, const std::string&, int k) { return LoadPartialListsFile(image, k); });
    RegisterDataKindWriter(kind, [](Bytes& out, int k) { return AppendPartialListsBody(out, k); });
  }
}

}  // namespace files
