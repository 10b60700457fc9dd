#pragma once
// A timetable in every older layout the upgrade chain reads: as the versions
// 7 to 18 wrote it ("NAME_vN.tod") and as the legacy layouts ("NAME.toN").
#include <string>
#include <vector>

#include "legacy_timetable_images.h"
#include "old_timetable_images.h"

namespace old_images {

struct OldFile {
  std::string name;
  Bytes bytes;
};

// The captured timetable in every older layout, with its level and type names.
inline std::vector<OldFile> OldFilesOf(const files::TimetableImage& image, const std::string& stem) {
  OldSchool school = SchoolOf(image);
  school.names = NamesOf(image);
  std::vector<OldFile> files;
  for (int version = 7; version <= 18; ++version) {
    files.push_back({stem + "_v" + std::to_string(version) + ".tod", VersionImage(version, school)});
  }
  for (int layout = 3; layout <= 7; ++layout) {
    files.push_back({stem + ".to" + std::to_string(layout), LegacyImage(layout, school)});
  }
  return files;
}

}  // namespace old_images
