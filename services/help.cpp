/*
 * Turns a help request into the path of an HTML page beside the start page and opens it in the
 * browser. Topic and index requests go through OpenOrReport, which shows the failure itself, so
 * callers need not report it again. The start page's path comes from the shell state, which also
 * keeps the last page opened.
 */
#include "services/help.h"

#include <filesystem>

#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "platform/os.h"

namespace services {
namespace {

constexpr int kStrHelpTopicError = 4226;
constexpr int kStrNoBrowser = 16966;  // "No se pudo abrir un navegador para mostrar la ayuda. ..."

enum class HelpOpening { Opened, NoPage, NoBrowser };

std::string HelpFolderOf(const std::string& startPage) {
  return std::filesystem::path(startPage).parent_path().string() + "/";
}

HelpOpening OpenHelpPage(const std::string& page) {
  auto& state = ShellState();
  // Without a configured start page nothing is opened, even if the page asked for exists.
  if (state.helpFilePath.empty() || !std::filesystem::exists(page)) return HelpOpening::NoPage;
  if (!platform::OpenInBrowser(page)) return HelpOpening::NoBrowser;
  // Recorded after the browser accepted the page, so a failed request leaves the former one in
  // place.
  state.lastHelpPage = page;
  return HelpOpening::Opened;
}

// A page that exists but finds no browser to show it is named, not called
// missing.
bool OpenOrReport(const std::string& page) {
  switch (OpenHelpPage(page)) {
    case HelpOpening::Opened: return true;
    case HelpOpening::NoBrowser: ShowErrorByIdWithText(kStrNoBrowser, page, '\n'); return false;
    case HelpOpening::NoPage: break;
  }
  ReportHelpFileError();
  return false;
}

}  // namespace

std::string HelpStartPagePath(const std::string& programFolder) {
  return programFolder + kHelpFolder + kHelpStartPage;
}

void ShowContextHelp(platform::WindowHandle) { OpenHelpTopic(ShellState().helpContextId); }

bool OpenHelpTopic(int contextId) {
  const std::string& start = ShellState().helpFilePath;
  if (contextId == 0) return OpenOrReport(start);
  // With a start page "ayuda/index.html", topic 12 opens "ayuda/12.html".
  return OpenOrReport(HelpFolderOf(start) + std::to_string(contextId) + ".html");
}

bool OpenHelpIndex() { return OpenOrReport(HelpFolderOf(ShellState().helpFilePath) + kHelpIndexPage); }

void ReportHelpFileError() {
  const std::string& start = ShellState().helpFilePath;
  // A missing start page is taken to mean that the help as a whole is absent; otherwise just the
  // topic is.
  if (!std::filesystem::exists(start)) {
    ShowFileNotFound(start);
  } else {
    ShowErrorById(kStrHelpTopicError);
  }
}

}  // namespace services
