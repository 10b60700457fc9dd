#pragma once
// The lines of a form template (".imp"): each places a text in a rectangle
// given in millimetres, a literal, an answer typed while the forms print,
// or a value taken from the element's timetable, the element itself, its
// tutor or the period times.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

constexpr int kTemplateNumbers = 11;
constexpr std::size_t kTemplateLineLimit = 255;

// The numbers of a line, in order: left, top, right, bottom (mm), row,
// column, subject, group, room and teacher numbers, length.
enum TemplateField { kLeftMm, kTopMm, kRightMm, kBottomMm, kRow, kColumn, kSubjectNumber, kGroupNumber, kRoomNumber,
                     kTeacherNumber, kLength };

struct TemplateLine {
  std::array<int, kTemplateNumbers> numbers{};
  int count = 0;                     // numbers read
  std::optional<std::string> text;   // a literal or an answer (code page 1252)
  bool nothing = false;              // a quote left open: the line draws nothing
  int Field(TemplateField f) const { return numbers[static_cast<std::size_t>(f)]; }
  // The characters it draws: its text's, else the length (0 without one).
  int Length() const;
};

// A question of a line ("¿...?"): the answer, or nothing when the line is
// to stay without text.
using TemplateQuestion = std::function<std::optional<std::string>(const std::string& question)>;

// One line without its line feed; `lastOfFile` for a line that ends the
// file without one. A question is asked through `ask` when given.
TemplateLine ParseTemplateLine(std::string_view line, bool lastOfFile, const TemplateQuestion& ask);

// The lines of a template file: the text of each, or nothing for a line of
// more than 255 characters (and the rest of the file).
std::vector<std::optional<std::string>> SplitTemplateLines(std::string_view file);

}  // namespace files
