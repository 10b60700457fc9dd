/*
 * Cuts template text into lines and reads a line into its numbers and at most one text. LineReader
 * makes a single pass with one shared position: Read chooses a handler by the current character,
 * and the handler moves past what it took or marks the line as drawing nothing, so the loop ends.
 * The reader keeps only a view of the line and a reference to the callback, so both must outlive
 * it, as they do within ParseTemplateLine.
 */
#include "files/form_template.h"

#include <cctype>

namespace files {
namespace {

constexpr char kInvertedQuestion = '\xBF';  // "¿" in code page 1252

bool IsNumberChar(char c) { return c == ' ' || c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0; }

class LineReader {
 public:
  LineReader(std::string_view line, bool lastOfFile, const TemplateQuestion& ask)
      : line_(line), lastOfFile_(lastOfFile), ask_(ask) {}

  TemplateLine Read() {
    // Stopping at the eleventh number also keeps Number from writing past the array.
    while (at_ < line_.size() && line_[at_] != ';' && result_.count < kTemplateNumbers && !result_.nothing) {
      const char c = line_[at_];
      if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0) {
        Number();
      } else if (c == '"') {
        Quoted('"');
      } else if (result_.count == 4 && c == '\'') {
        // Single quotes and questions count only right after the four rectangle numbers, double
        // quotes anywhere; a later text replaces an earlier one.
        Quoted('\'');
      } else if (result_.count == 4 && c == kInvertedQuestion) {
        Question();
      } else {
        ++at_;
      }
    }
    return result_;
  }

 private:
  // A number: its sign and digits up to a blank; what follows up to the
  // first character that is not a blank, a digit or '-' belongs to it. At
  // the end of the line or before ';' it does not count.
  void Number() {
    bool negative = false;
    if (line_[at_] == '-') {
      negative = true;
      ++at_;
    }
    int value = 0;
    while (at_ < line_.size() && std::isdigit(static_cast<unsigned char>(line_[at_])) != 0) {
      value = value * 10 + (line_[at_] - '0');
      // Capped at each digit, so the next multiplication by ten still fits an int.
      if (value > 1000000) value = 1000000;
      ++at_;
    }
    while (at_ < line_.size() && IsNumberChar(line_[at_])) ++at_;
    if (at_ >= line_.size() || line_[at_] == ';') return;
    // In "12 34,5," the first number is 12: the blank and 34 are skipped, the comma is consumed
    // below, and 5 comes second.
    result_.numbers[static_cast<std::size_t>(result_.count++)] = negative ? -value : value;
    ++at_;
  }

  void Quoted(char quote) {
    const std::size_t end = line_.find(quote, at_ + 1);
    if (end == std::string_view::npos) {
      result_.nothing = true;
      return;
    }
    result_.text = std::string(line_.substr(at_ + 1, end - at_ - 1));
    at_ = end + 1;
  }

  void Question() {
    const std::size_t end = line_.find('?', at_ + 1);
    if (end == std::string_view::npos || (lastOfFile_ && end + 1 == line_.size())) {
      at_ = line_.size();
      return;
    }
    const std::string question(line_.substr(at_ + 1, end - at_ - 1));
    at_ = end + 1;
    if (ask_) result_.text = ask_(question);
  }

  std::string_view line_;
  bool lastOfFile_;
  const TemplateQuestion& ask_;
  std::size_t at_ = 0;
  TemplateLine result_;
};

}  // namespace

int TemplateLine::Length() const {
  // An empty text still wins over the length number and gives 0.
  if (text) return static_cast<int>(text->size());
  return count >= kTemplateNumbers ? Field(kLength) : 0;
}

TemplateLine ParseTemplateLine(std::string_view line, bool lastOfFile, const TemplateQuestion& ask) {
  return LineReader(line, lastOfFile, ask).Read();
}

std::vector<std::optional<std::string>> SplitTemplateLines(std::string_view file) {
  std::vector<std::optional<std::string>> lines;
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t end = file.find('\n', at);
    const std::size_t length = (end == std::string_view::npos ? file.size() : end) - at;
    if (length > kTemplateLineLimit) {
      lines.emplace_back();
      break;
    }
    lines.emplace_back(std::string(file.substr(at, length)));
    at = end == std::string_view::npos ? file.size() : end + 1;
  }
  return lines;
}

}  // namespace files
