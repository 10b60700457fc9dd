#pragma once
// The help topics that dialogs and windows set while they are open, besides
// those of the main menu's commands: each with the title of its help page.
#include <string>
#include <vector>

namespace app {

// Every topic of the table.
std::vector<int> DialogHelpTopicIds();

// The title of a topic's page: the caption of the dialog it belongs to, or
// its own title; empty when the page takes the title of the main-menu
// command of the same number, or when the topic is not in the table.
std::string DialogHelpTopicTitle(int topic);

}  // namespace app
