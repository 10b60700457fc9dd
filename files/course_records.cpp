/*
 * Keeps the course table as one byte vector of fixed-size records, with the count repeated in the
 * model's header. Access goes through CourseRecordCount, which takes the smaller of the two, so an
 * accepted index lies inside the vector. Insertion and removal shift the later records and end in
 * SetCourseCount, which brings vector and header back into step. Views and pointers into the table
 * hold only until the next such change.
 */
#include "files/course_records.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "files/timetable_state.h"
#include "model/model.h"
#include "services/byte_fields.h"

namespace files {
namespace {

constexpr std::size_t kCodeLength = 12;
constexpr std::size_t kNameOffset = 12;
constexpr std::size_t kNameLength = 80;
constexpr std::size_t kShortNameOffset = 92;
constexpr std::size_t kShortNameLength = 8;
constexpr std::size_t kRecordSize = static_cast<std::size_t>(kCourseRecordSize);

std::string_view CourseBytes(int course, std::size_t offset, std::size_t length) {
  if (course < 0 || course >= CourseRecordCount()) return {};
  const std::vector<std::uint8_t>& records = TimetableFile().courseRecords;
  const std::size_t at = static_cast<std::size_t>(course) * kRecordSize + offset;
  const std::string_view bytes(reinterpret_cast<const char*>(records.data()) + at, length);
  // A NUL ends the text early; without one, find gives npos and the full length is kept.
  return bytes.substr(0, std::min(bytes.find('\0'), length));
}

}  // namespace

int CourseRecordCount() {
  // A partial record at the end is not counted: 250 bytes with a header count of 3 give 2 courses.
  const std::size_t held = TimetableFile().courseRecords.size() / kRecordSize;
  return static_cast<int>(std::min(held, static_cast<std::size_t>(std::max(model::CourseCount(), 0))));
}

std::string CourseName(int course) {
  std::string name(CourseBytes(course, kNameOffset, kNameLength));
  // For a name of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole string
  // is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

namespace {

// A blank-padded field of the course as stored.
std::string PaddedField(int course, std::size_t offset, std::size_t length) {
  std::string field(CourseBytes(course, offset, length));
  if (course >= 0 && course < CourseRecordCount()) field.resize(length, ' ');
  return field;
}

}  // namespace

std::string CourseShortName(int course) { return PaddedField(course, kShortNameOffset, kShortNameLength); }

std::string CourseCode(int course) { return PaddedField(course, 0, kCodeLength); }

namespace {

// The count follows the records held, so the table is written whole.
void SetCourseCount(int count) {
  // The size is already right after an insertion, so nothing is allocated here; after a removal
  // this cuts records beyond the header's count.
  TimetableFile().courseRecords.resize(static_cast<std::size_t>(count) * kRecordSize);
  services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, count);
}

}  // namespace

std::uint8_t* CourseRecordData(int course) {
  if (course < 0 || course >= CourseRecordCount()) return nullptr;
  return TimetableFile().courseRecords.data() + static_cast<std::size_t>(course) * kRecordSize;
}

int FindCourseByCode(std::string_view code) {
  if (code.empty() || code.size() > kCodeLength) return -1;
  std::string padded(code);
  padded.resize(kCodeLength, ' ');
  for (int course = 0; course < CourseRecordCount(); ++course) {
    if (std::memcmp(CourseRecordData(course), padded.data(), kCodeLength) == 0) return course;
  }
  return -1;
}

bool ReserveCourses(int count) {
  const std::size_t wanted = static_cast<std::size_t>(CourseRecordCount()) + static_cast<std::size_t>(std::max(count, 0));
  try {
    // Insertions up to this number then need no further memory, so a caller can learn of a
    // shortage before changing anything.
    TimetableFile().courseRecords.reserve(std::min<std::size_t>(wanted, kMaxCourses) * kRecordSize);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

int InsertBlankCourse(int at) {
  const int count = CourseRecordCount();
  if (count >= kMaxCourses || at < 0 || at > count) return -1;
  std::vector<std::uint8_t>& records = TimetableFile().courseRecords;
  try {
    // Drops bytes beyond the counted records, so that an insertion at the count lands right after
    // the last course.
    records.resize(static_cast<std::size_t>(count) * kRecordSize);
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(at) * kRecordSize), kRecordSize, ' ');
  } catch (const std::bad_alloc&) {
    return -1;
  }
  SetCourseCount(count + 1);
  return at;
}

// The courses after it move down by one; links to them are not adjusted here.
void RemoveCourse(int at) {
  const int count = CourseRecordCount();
  if (at < 0 || at >= count) return;
  std::vector<std::uint8_t>& records = TimetableFile().courseRecords;
  const auto first = records.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(at) * kRecordSize);
  records.erase(first, first + static_cast<std::ptrdiff_t>(kRecordSize));
  SetCourseCount(count - 1);
}

}  // namespace files
