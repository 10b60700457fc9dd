// The guide's Markdown as HTML, and its sections as help topics.
#include <gtest/gtest.h>

#include "app/guide_text.h"

namespace {

// Runs one small guide through the HTML conversion, the list of its images and the split into help
// topics. The sample holds the cases that are easy to get wrong: characters to escape, an item
// continued on a second line, a nested list, and two sections whose markers share topic 31153.
constexpr const char* kGuide =
    "# Guía\n"
    "\n"
    "Texto con **negrita**, `código` y <etiqueta> & más.\n"
    "\n"
    "## Primer paso\n"
    "<!-- ayuda 1128 31153 -->\n"
    "\n"
    "1. Pulse \"Defecto 1\":\n"
    "   la colocación empieza.\n"
    "2. Espere.\n"
    "   - durante\n"
    "   - al final\n"
    "\n"
    "![El panel](img/panel.png)\n"
    "\n"
    "### Detalle\n"
    "\n"
    "Más texto.\n"
    "\n"
    "## Segundo paso\n"
    "<!-- ayuda 31153 -->\n"
    "\n"
    "Fuera de la sección.\n";

TEST(GuideTextTest, MarkdownBecomesHtml) {
  const std::string html = app::GuideHtml(kGuide);
  EXPECT_NE(html.find("<h1>Guía</h1>"), std::string::npos);
  EXPECT_NE(html.find("<p>Texto con <strong>negrita</strong>, <code>código</code> y &lt;etiqueta&gt; &amp; más.</p>"),
            std::string::npos);
  // The continued line joins its item with a space, and the inner list closes before the item that
  // holds it.
  EXPECT_NE(html.find("<ol>\n<li>Pulse &quot;Defecto 1&quot;: la colocación empieza.</li>\n<li>Espere.\n<ul>\n"
                      "<li>durante</li>\n<li>al final</li>\n</ul>\n</li>\n</ol>"),
            std::string::npos);
  EXPECT_NE(html.find("<p><img src=\"img/panel.png\" alt=\"El panel\"></p>"), std::string::npos);
  // The topic markers are for the split alone and must not reach the reader.
  EXPECT_EQ(html.find("ayuda"), std::string::npos);
  EXPECT_EQ(app::GuideImages(kGuide), std::vector<std::string>{"img/panel.png"});
}

TEST(GuideTextTest, MarkedSectionsGoToTheirTopics) {
  const app::TopicSections sections = app::GuideSections(kGuide);
  ASSERT_EQ(sections.size(), 2u);
  ASSERT_EQ(sections.at(31153).size(), 2u);
  const app::GuideSection& section = sections.at(31153).front();
  EXPECT_EQ(section.title, "Primer paso");
  EXPECT_EQ(sections.at(1128).front().html, section.html);
  EXPECT_EQ(sections.at(31153).back().title, "Segundo paso");  // a topic named twice has both
  EXPECT_NE(section.html.find("<h3>Detalle</h3>\n<p>Más texto.</p>"), std::string::npos);  // its subsection
  // A section ends at the next heading of its level, and its own heading is kept apart as the
  // title.
  EXPECT_EQ(section.html.find("Fuera de la sección"), std::string::npos);
  EXPECT_EQ(section.html.find("Primer paso"), std::string::npos);
}

}  // namespace
