// Writes the help pages that ship beside the program into the given folder.
// Usage: vako_help_writer <folder> <guide.md> <windows.md>
#include <cstdio>
#include <string>

#include "app/help_pages.h"
#include "platform/resources.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <folder> <guide.md> <windows.md>\n", argv[0]);
    return 2;
  }
  if (const std::string fault = platform::LoadResources(); !fault.empty()) {
    std::fprintf(stderr, "%s\n", fault.c_str());
    return 1;
  }
  if (!app::WriteHelpPages(argv[1], argv[2], argv[3])) {
    std::fprintf(stderr, "cannot write the help pages into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
