/*
 * Turns a small line-based Markdown into HTML, gathers help sections by topic number and lists
 * image targets. GuideHtml splits the text into lines, decides from a line's start which block it
 * opens, and passes the block's text to Inline for the markup within it; lists go to WriteList,
 * which advances the same line index. GuideSections cuts out the lines under a marked heading and
 * runs them through GuideHtml again. The line views point into the source text, which must stay
 * alive during the call, while the results own their strings.
 */
#include "app/guide_text.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace app {
namespace {

constexpr std::string_view kTopicMark = "<!-- ayuda ";
constexpr std::string_view kCommentEnd = "-->";
constexpr int kMaxHeading = 6;

// A final line break adds no empty line: "a\nb\n" gives two lines. The views borrow from text, so
// it must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Only spaces count as indentation; a tab is content, and a blank line gives 0.
int Indent(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? 0 : static_cast<int>(first);
}

std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

bool Blank(std::string_view line) { return Trimmed(line).empty(); }

// The level of a "#" heading, 0 for another line.
int HeadingLevel(std::string_view line) {
  int level = 0;
  while (level < static_cast<int>(line.size()) && line[level] == '#') ++level;
  // The space after the marks is required: "## Uso" gives 2, while "##Uso", a bare "##", seven
  // marks or an indented heading give 0.
  return level > 0 && level <= kMaxHeading && level < static_cast<int>(line.size()) && line[level] == ' ' ? level : 0;
}

// Call it only for a line whose HeadingLevel is above 0; the + 1 skips the space after the marks.
std::string_view HeadingText(std::string_view line) { return Trimmed(line.substr(HeadingLevel(line) + 1)); }

bool Comment(std::string_view line) { return Trimmed(line).substr(0, 4) == "<!--"; }

// The text after a list marker ("- " or "12. "), or npos when the line is no item.
std::size_t ItemTextStart(std::string_view trimmed) {
  if (trimmed.size() >= 2 && trimmed[0] == '-' && trimmed[1] == ' ') return 2;
  std::size_t digits = 0;
  while (digits < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[digits])) != 0) ++digits;
  // For "12. Aula" digits is 2, so the text starts at 4.
  if (digits > 0 && digits + 1 < trimmed.size() && trimmed[digits] == '.' && trimmed[digits + 1] == ' ') return digits + 2;
  return std::string_view::npos;
}

// Expects the trimmed text of an item: the first character is read unchecked, so an empty view is
// not allowed.
bool Ordered(std::string_view trimmed) { return trimmed[0] != '-'; }

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\n': out += "<br>"; break;
    default: out += c;
  }
}

// "[text](target)" at pos: the text and the target, and pos moved past it.
bool Bracketed(std::string_view text, std::size_t& pos, std::string_view& inner, std::string_view& target) {
  // pos must be on the "[". For "[a](b)" at 0, close is 2 and end is 5, giving "a", "b" and a new
  // pos of 6. A failed match leaves pos as it was.
  const std::size_t close = text.find("](", pos + 1);
  if (close == std::string_view::npos) return false;
  const std::size_t end = text.find(')', close + 2);
  if (end == std::string_view::npos) return false;
  inner = text.substr(pos + 1, close - pos - 1);
  target = text.substr(close + 2, end - close - 2);
  pos = end + 1;
  return true;
}

std::string Inline(std::string_view text) {
  std::string out;
  bool bold = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::string_view inner;
    std::string_view target;
    if (text.compare(pos, 2, "**") == 0) {
      out += bold ? "</strong>" : "<strong>";
      bold = !bold;
      pos += 2;
    } else if (text[pos] == '`' && text.find('`', pos + 1) != std::string_view::npos) {
      // Text between backquotes is only escaped, so ** inside it stays literal. A backquote with
      // no partner fails the test above and is written as a plain character.
      const std::size_t end = text.find('`', pos + 1);
      out += "<code>" + HtmlEscaped(text.substr(pos + 1, end - pos - 1)) + "</code>";
      pos = end + 1;
    } else if (text.compare(pos, 2, "![") == 0 && (++pos, Bracketed(text, pos, inner, target))) {
      out += "<img src=\"" + HtmlEscaped(target) + "\" alt=\"" + HtmlEscaped(inner) + "\">";
    } else if (text[pos] == '[' && Bracketed(text, pos, inner, target)) {
      // The link text has its own Inline call and so its own bold flag, which closes a strong tag
      // before the link's end tag.
      out += "<a href=\"" + HtmlEscaped(target) + "\">" + Inline(inner) + "</a>";
    } else {
      AppendEscaped(out, text[pos]);
      ++pos;
    }
  }
  // An unpaired ** is closed here so that bold cannot run on into the next block.
  if (bold) out += "</strong>";
  return out;
}

// Writes the lists that start at line i, nested by indentation, and moves i
// past them.
void WriteList(const std::vector<std::string_view>& lines, std::size_t& i, std::string& out) {
  // Line i must be an item. Its indentation and marker settle the whole list's level and tag, and
  // it passes the loop's test, so i moves by at least one line.
  const int indent = Indent(lines[i]);
  const char* tag = Ordered(Trimmed(lines[i])) ? "ol" : "ul";
  out += std::string("<") + tag + ">\n";
  while (i < lines.size() && !Blank(lines[i]) && Indent(lines[i]) == indent &&
         ItemTextStart(Trimmed(lines[i])) != std::string_view::npos) {
    const std::string_view trimmed = Trimmed(lines[i]);
    std::string text(trimmed.substr(ItemTextStart(trimmed)));
    ++i;
    // Deeper lines without a marker continue the item's text, joined by a space.
    while (i < lines.size() && !Blank(lines[i]) && Indent(lines[i]) > indent &&
           ItemTextStart(Trimmed(lines[i])) == std::string_view::npos) {
      text += ' ';
      text += Trimmed(lines[i]);
      ++i;
    }
    out += "<li>" + Inline(text);
    // The loop above has taken the deeper plain lines, so a deeper line left here is an item, as
    // WriteList requires. The nested list is written before the closing tag to sit inside its
    // parent item.
    if (i < lines.size() && !Blank(lines[i]) && Indent(lines[i]) > indent) {
      out += "\n";
      WriteList(lines, i, out);
    }
    out += "</li>\n";
  }
  out += std::string("</") + tag + ">\n";
}

// The topics a "<!-- ayuda ... -->" line names.
std::vector<int> TopicsOf(std::string_view line) {
  std::vector<int> topics;
  line = Trimmed(line);
  if (line.substr(0, kTopicMark.size()) != kTopicMark) return topics;
  const std::size_t end = line.find(kCommentEnd);
  // "<!-- ayuda 1128 31153 -->" leaves "1128 31153 " to read. Without a closing mark the count is
  // clamped to the line's end, and reading stops at the first word that is no number.
  std::istringstream in(std::string(line.substr(kTopicMark.size(), end - kTopicMark.size())));
  for (int topic = 0; in >> topic;) topics.push_back(topic);
  return topics;
}

std::string Joined(const std::vector<std::string_view>& lines, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    text += lines[i];
    text += '\n';
  }
  return text;
}

}  // namespace

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) AppendEscaped(out, c);
  return out;
}

std::string GuideHtml(std::string_view markdown, int headingShift) {
  const std::vector<std::string_view> lines = Lines(markdown);
  std::string out;
  std::size_t i = 0;
  while (i < lines.size()) {
    const std::string_view line = lines[i];
    const std::string_view trimmed = Trimmed(line);
    if (Blank(line) || Comment(line)) {
      ++i;
    } else if (const int level = HeadingLevel(line); level > 0) {
      // With a shift of 1, level 2 becomes h3 and level 6 stays h6.
      const std::string tag = "h" + std::to_string(std::min(level + headingShift, kMaxHeading));
      out += "<" + tag + ">" + Inline(HeadingText(line)) + "</" + tag + ">\n";
      ++i;
    } else if (trimmed.substr(0, 3) == "```") {
      out += "<pre>";
      // Code lines are not trimmed, which keeps their indentation. The break is added after
      // escaping, since HtmlEscaped would turn it into a br tag. An unclosed block runs to the
      // last line.
      for (++i; i < lines.size() && Trimmed(lines[i]).substr(0, 3) != "```"; ++i) out += HtmlEscaped(lines[i]) + "\n";
      out += "</pre>\n";
      ++i;
    } else if (ItemTextStart(trimmed) != std::string_view::npos) {
      WriteList(lines, i, out);
    } else {
      std::string text(trimmed);
      // The first line is taken without a test, so the outer loop advances even when no other
      // branch matches.
      for (++i; i < lines.size() && !Blank(lines[i]) && HeadingLevel(lines[i]) == 0 && !Comment(lines[i]) &&
                ItemTextStart(Trimmed(lines[i])) == std::string_view::npos;
           ++i) {
        text += ' ';
        text += Trimmed(lines[i]);
      }
      out += "<p>" + Inline(text) + "</p>\n";
    }
  }
  return out;
}

TopicSections GuideSections(std::string_view markdown) {
  const std::vector<std::string_view> lines = Lines(markdown);
  TopicSections sections;
  // Stops one short because a heading needs a following line to hold its topics. The index is not
  // moved past a section, so marked subsections also get entries of their own.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const int level = HeadingLevel(lines[i]);
    const std::vector<int> topics = level > 0 ? TopicsOf(lines[i + 1]) : std::vector<int>{};
    if (topics.empty()) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && (HeadingLevel(lines[end]) == 0 || HeadingLevel(lines[end]) > level)) ++end;
    // Skips the heading and its topic line. The shift puts direct subheadings at h3 whatever the
    // section's level: for a level 3 section it is -1, so level 4 becomes 3.
    const GuideSection section{std::string(HeadingText(lines[i])), GuideHtml(Joined(lines, i + 2, end), 2 - level)};
    for (int topic : topics) sections[topic].push_back(section);
  }
  return sections;
}

std::vector<std::string> GuideImages(std::string_view markdown) {
  std::vector<std::string> images;
  for (std::size_t pos = markdown.find("!["); pos != std::string_view::npos; pos = markdown.find("![", pos)) {
    // Moves onto the "[" for Bracketed, and also ensures that a failed match does not find the
    // same "!" again.
    ++pos;
    std::string_view inner;
    std::string_view target;
    if (Bracketed(markdown, pos, inner, target) &&
        std::find(images.begin(), images.end(), target) == images.end()) {
      // Kept once, in order of first appearance.
      images.emplace_back(target);
    }
  }
  return images;
}

}  // namespace app
