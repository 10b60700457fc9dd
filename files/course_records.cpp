#include "files/course_records.h"

#include <algorithm>
#include <string_view>

#include "files/timetable_state.h"
#include "model/model.h"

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
  return bytes.substr(0, std::min(bytes.find('\0'), length));
}

}  // namespace

int CourseRecordCount() {
  const std::size_t held = TimetableFile().courseRecords.size() / kRecordSize;
  return static_cast<int>(std::min(held, static_cast<std::size_t>(std::max(model::CourseCount(), 0))));
}

std::string CourseName(int course) {
  std::string name(CourseBytes(course, kNameOffset, kNameLength));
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

}  // namespace files
