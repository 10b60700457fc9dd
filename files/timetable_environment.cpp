/*
 * Replaces the header blocks, print fonts and parameters of the open timetable with those of an
 * environment image. The checks all run on a local copy of the parameters, and only then is shared
 * state written. The day tables are rebuilt and the change is announced last, once the new blocks
 * are in place.
 */
#include "files/timetable_environment.h"

#include <algorithm>
#include <cstring>

#include "services/message_boxes.h"
#include "files/files.h"
#include "files/timetable_reader.h"
#include "model/model.h"
#include "services/print_fonts.h"

namespace files {

int LoadEnvironment(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != static_cast<std::size_t>(kEnvironmentFileSize)) {
    services::ShowErrorById(kStrWrongLength);
    return 0;
  }
  // The exact length tested above keeps this copy within the image.
  std::array<std::uint8_t, kParameterBlockSize> parameters{};
  std::memcpy(parameters.data(), bytes.data() + kParameterBlockOffset, kParameterBlockSize);
  if (ValidateParameterBlock(parameters) != 1) return 0;
  if (const int fault = CheckWeekShape(parameters); fault != 0) {
    services::ShowErrorById(fault);
    return 0;
  }
  TimetableFileState& file = TimetableFile();
  ReadHeaderBlocks(bytes, file.header);
  std::copy_n(bytes.data() + kPrintFontBlockOffset, kPrintFontBlockSize, services::PrintFontBlock().begin());
  model::Model().parameters = parameters;
  // The cell count comes from the days and periods now in force, so the map is sized after the
  // parameters are stored; its old contents give way to zeros.
  if (SessionMapActive(file.adminCodes)) {
    const std::uint64_t cells = static_cast<std::uint64_t>(model::DayCount()) * model::PeriodsPerDay();
    file.sessionMap.assign(SessionMapBytes(model::ElementCount(model::kCountGroups), cells), 0);
  }
  model::BuildDayTables();
  NotifyHeaderBlocksChanged();
  return 1;
}

}  // namespace files
