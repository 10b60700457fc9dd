#pragma once
// A timetable in every older layout the upgrade chain reads: as the versions
// 7 to 18 wrote it ("NAME_vN.tod") and as the legacy layouts ("NAME.toN").
#include <string>
#include <vector>

#include "legacy_timetable_images.h"
#include "old_timetable_images.h"
#include "services/byte_fields.h"

namespace old_images {

struct OldFile {
  std::string name;
  Bytes bytes;
};

// The captured timetable in every older layout, with its level and type
// names, period times and labels and its selection states.
inline std::vector<OldFile> OldFilesOf(const files::TimetableImage& image, const std::string& stem) {
  OldSchool school = SchoolOf(image);
  school.names = NamesOf(image);
  school.laterParameters.assign(image.parameters.begin() + 512, image.parameters.end());
  school.header.assign(image.header.begin(), image.header.end());
  std::vector<OldFile> files;
  for (int version = 7; version <= 18; ++version) {
    OldSchool old = school;
    // The words that version 11 moved out of the ParameterBlock (the groups'
    // distance, a teacher value, the period pieces) hold other settings now.
    if (version <= 10) {
      for (const std::size_t offset : {18, 32, 34, 36, 48, 68}) services::WriteU16(old.parameters.data() + offset, 0);
    }
    files.push_back({stem + "_v" + std::to_string(version) + ".tod", VersionImage(version, old)});
  }
  for (int layout = 3; layout <= 7; ++layout) {
    files.push_back({stem + ".to" + std::to_string(layout), LegacyImage(layout, school)});
  }
  return files;
}

}  // namespace old_images
