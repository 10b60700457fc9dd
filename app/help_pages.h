#pragma once
// The help pages that ship beside the program: an index with the main menu's
// tree, the guide for the head of studies, a page for every help topic the
// program can open (its title, the menu path and status line of a command,
// what its window or dialog shows and does, and the guide's section on it)
// and a glossary of the program's terms. They are written at build time from
// the program's own resources, the pages of the windows (docs/ventanas.md)
// and the guide (docs/guia.md), whose pictures are copied beside them.
#include <string>
#include <vector>

namespace app {

// The topics of the help-menu commands 1164 and 1166.
constexpr int kHelpMenuTopics[] = {3, 5};

// Every help topic the program can ask for: those of the main-menu
// commands, of the commands' dialogs and of the shell's own dialogs.
std::vector<int> HelpTopicIds();

// The page file of a topic inside the help folder ("1004.html").
std::string HelpTopicPage(int topic);

// Writes the pages into the folder (created when missing) from the guide at
// guidePath and the pages of the windows at windowsPath, both in the guide's
// Markdown (see app/guide_text.h); false when one cannot be read or a page or
// picture could not be written.
bool WriteHelpPages(const std::string& folder, const std::string& guidePath, const std::string& windowsPath);

}  // namespace app
