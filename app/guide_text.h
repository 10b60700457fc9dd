#pragma once
// The guide for the head of studies (docs/guia.md) as the help's source: its
// text in HTML, and the sections that help topics take as their pages.
//
// The guide is written in a small Markdown: "#" headings, paragraphs, "-" and
// "1." lists (nested by indentation), **bold**, `code`, [links](target),
// ![images](img/name.png) and ``` blocks. A heading followed by the line
//   <!-- ayuda 1128 31153 -->
// gives its section (down to the next heading of the same or a higher level)
// to the help topics it names; a topic named by several sections has them all.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct GuideSection {
  std::string title;  // the heading's text
  std::string html;   // the section's body, its subsections' headings from <h3> on
};

// The text with the HTML special characters escaped and line breaks as <br>.
std::string HtmlEscaped(std::string_view text);

// The Markdown as HTML; headings of level n become <h(n + shift)>, at most <h6>.
std::string GuideHtml(std::string_view markdown, int headingShift = 0);

// The sections of the guide by help topic, in the guide's order (a topic
// may be named by several sections).
using TopicSections = std::map<int, std::vector<GuideSection>>;
TopicSections GuideSections(std::string_view markdown);

// The image files the Markdown shows, as written (relative to the guide).
std::vector<std::string> GuideImages(std::string_view markdown);

}  // namespace app
