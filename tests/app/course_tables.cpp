/*
 * Takes snapshots of the open timetable as its file image would hold it, and checks that writing
 * and reading it back changes nothing. The round trip applies the image it read to the model, so
 * the open timetable is replaced on the way. A lookup by abbreviation lets tests find elements
 * again after a command has renumbered them.
 */
#include "course_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "files/timetable_model.h"
#include "files/timetable_reader.h"
#include "files/timetable_writer.h"
#include "model/model.h"

namespace apptest {
namespace {

files::TimetableImage CaptureCourseImage() {
  files::TimetableImage image;
  EXPECT_TRUE(files::CaptureTimetableImage(image));
  return image;
}

}  // namespace

CourseTables CourseTablesNow() {
  const files::TimetableImage image = CaptureCourseImage();
  return {image.tables,
          {image.header.begin(), image.header.end()},
          {image.parameters.begin(), image.parameters.end()},
          {image.substitutionHeader.begin(), image.substitutionHeader.end()}};
}

void ExpectCourseRoundTrip() {
  const CourseTables before = CourseTablesNow();
  const std::vector<std::uint8_t> bytes = files::SerializeTimetableImage(CaptureCourseImage());
  files::TimetableImage image;
  ASSERT_EQ(files::ReadTimetableImage(bytes, [](std::span<std::uint8_t>) { return 1; }, files::ReaderTexts{}, image).fault, 0);
  files::ApplyTimetableImage(std::move(image));
  CourseTables after = CourseTablesNow();
  // The reader makes the no-room and no-teacher records afresh.
  for (int kind : {model::kRooms, model::kTeachers}) {
    // Only record 0 of each kind is copied over, so a difference in any other room or teacher
    // still fails the comparison.
    std::copy_n(before.tables[kind].begin(), model::RecordSize(kind), after.tables[kind].begin());
  }
  EXPECT_TRUE(after == before);
}

int ElementAbbreviated(int kind, const std::string& abbreviation) {
  std::string padded = abbreviation;
  // Records hold abbreviations filled with blanks to a fixed length, so 1A must be padded to
  // match; a longer text is cut.
  padded.resize(model::kAbbreviationLength, ' ');
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    if (std::string(reinterpret_cast<const char*>(model::Abbreviation(model::ElementRecordAt(kind, e))), padded.size()) == padded) {
      return e;
    }
  }
  return -1;
}

}  // namespace apptest
