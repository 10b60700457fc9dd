#pragma once
// Hook between the common dialogs and the test driver: when a recorder is
// set, every dialog request goes to it instead of the screen, and its reply
// stands for what the user chose. Set only by platform/testing.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/choosers.h"

namespace platform {

enum class ChooserKind { OpenFile, SaveFile, Colour, Font, PrintSetup, Folder };

// What a dialog was opened with.
struct ChooserRequest {
  ChooserKind kind = ChooserKind::OpenFile;
  WindowHandle owner = kNoWindow;
  std::string title;                 // as shown
  FileChooserSpec file;              // OpenFile, SaveFile
  std::filesystem::path startFolder; // Folder
  ColourRef colour = 0;              // Colour: initial
  CustomColours customColours{};     // Colour
  FontRecord font{};                 // Font: initial
  int minPoints = 0;                 // Font
  int maxPoints = 0;
  bool landscape = false;            // PrintSetup: the orientation preselected
};

// What the user did: accepted with these values, or cancelled.
struct ChooserReply {
  bool accepted = false;
  std::filesystem::path path;        // OpenFile, SaveFile, Folder
  int filterIndex = -1;              // file dialogs: -1 keeps the filter the caller named
  ColourRef colour = 0;              // Colour
  std::optional<CustomColours> customColours;  // Colour: changed custom colours
  FontRecord font{};                 // Font
  int pointTenths = 0;               // Font: the size chosen, in tenths of a point (0: from the height)
  std::string printer;               // PrintSetup
  bool landscape = false;            // PrintSetup
};

using ChooserRecorder = std::function<ChooserReply(const ChooserRequest&)>;
void SetChooserRecorder(ChooserRecorder recorder);

}  // namespace platform
