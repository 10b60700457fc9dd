#pragma once
// The program's help: HTML pages beside the program, opened in the user's
// browser at the page of the topic in progress.
#include <string>

#include "platform/types.h"

namespace services {

constexpr int kHelpCommand = 1161;
constexpr const char* kHelpFolder = "ayuda/";
constexpr const char* kHelpStartPage = "index.html";
constexpr const char* kHelpIndexPage = "glosario.html";

// The start page of the help below the given folder (ends in '/').
std::string HelpStartPagePath(const std::string& programFolder);

// Opens the help at the help context id of the dialog or command in progress
// (the start page for 0). The window is the caller's and is not used.
void ShowContextHelp(platform::WindowHandle window);

// Opens the help at a topic (0: the start page), or at its glossary; on
// failure reports it with ReportHelpFileError. True when a page was opened.
bool OpenHelpTopic(int contextId);
bool OpenHelpIndex();

// Reports a failed help request: the help missing ("No se encuentra el
// archivo" and its path) or the topic missing (string 4226).
void ReportHelpFileError();

}  // namespace services
