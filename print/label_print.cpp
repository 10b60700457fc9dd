/*
 * Turns label records and the course table into fixed-width text lines and passes them, with a
 * title, a report number and a line width, to one shared titled listing. The builders do no
 * printing, so their column widths and the line widths given to the print have to be kept in step
 * by hand.
 */
#include "print/label_print.h"

#include <string_view>

#include "files/course_records.h"
#include "platform/text1252.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace print {
namespace {

constexpr int kStrLevelsTitle = 4372;   // "Impresión de niveles"
constexpr int kStrTypesTitle = 4373;    // "Impresión de tipos"
constexpr int kStrPostsTitle = 4563;    // "Impresión de cargos"
constexpr int kStrCoursesTitle = 4566;  // "Impresión de cursos"
constexpr int kLabelReport = 19;
constexpr int kPostReport = 0;
constexpr int kLabelLineChars = 50;
constexpr int kPostLineChars = 55;
// The sum of the columns CourseLines pads and the blanks between them: 3 + 1 + 8 + 1 + 80 + 1 +
// 12.
constexpr int kCourseLineChars = 106;
constexpr int kCoursesHelp = 31084;

// Cuts as well as pads, so the columns after it stay aligned: at width 6 a text of nine characters
// loses its last three.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::vector<std::string> NumberedLabelLines(const files::LabelRecords& records) {
  std::vector<std::string> lines;
  for (std::size_t slot = 0; slot < records.size(); ++slot) {
    const std::string number = std::to_string(slot + 1);
    // The length is held to 2 before the subtraction, which is unsigned and would wrap round from
    // slot 100 on. Slot 7 gets one blank in front, slot 12 none.
    lines.push_back(std::string(2 - std::min<std::size_t>(number.size(), 2), ' ') + number + "  " +
                    Padded(records[slot].first, 6) + records[slot].second);
  }
  return lines;
}

// The letters are indexed by slot with no length to check, so the caller must supply at least one
// byte per record.
std::vector<std::string> TypeLabelLines(const files::LabelRecords& records, const std::uint8_t* letters) {
  std::vector<std::string> lines;
  for (std::size_t slot = 0; slot < records.size(); ++slot) {
    lines.push_back(Padded(std::string(1, static_cast<char>(letters[slot])) + ":", 4) + records[slot].first);
  }
  return lines;
}

std::vector<std::string> CourseLines() {
  std::vector<std::string> lines;
  for (int course = 0; course < files::CourseRecordCount(); ++course) {
    lines.push_back(Padded(std::to_string(course + 1), 3) + " " + Padded(files::CourseShortName(course), 8) + " " +
                    Padded(files::CourseName(course), 80) + " " + Padded(files::CourseCode(course), 12));
  }
  return lines;
}

void PrintLevelNames(platform::WindowHandle owner, const files::LabelRecords& records) {
  services::PrintTitledListing(owner, kStrLevelsTitle, kLabelReport, kLabelLineChars, NumberedLabelLines(records));
}

void PrintTypeNames(platform::WindowHandle owner, const files::LabelRecords& records, const std::uint8_t* letters) {
  services::PrintTitledListing(owner, kStrTypesTitle, kLabelReport, kLabelLineChars, TypeLabelLines(records, letters));
}

void PrintTeacherPostNames(platform::WindowHandle owner, const files::LabelRecords& records) {
  services::PrintTitledListing(owner, kStrPostsTitle, kPostReport, kPostLineChars, NumberedLabelLines(records));
}

void PrintCourses(platform::WindowHandle owner) {
  // The help context is state shared with the shell; it is set before the listing starts and not
  // put back here.
  services::ShellState().helpContextId = kCoursesHelp;
  services::PrintTitledListing(owner, kStrCoursesTitle, kPostReport, kCourseLineChars, CourseLines());
}

}  // namespace print
