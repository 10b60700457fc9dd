#pragma once
// Common dialogs: open and save file, colour, font, print set-up and folder
// choice. Under the test driver they are answered by script
// (platform/testing/chooser_script.h) and never shown.
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "platform/font_record.h"
#include "platform/types.h"

namespace platform {

struct FileFilter {
  std::string description;  // UTF-8, e.g. "Horarios (*.tod)"
  std::string patterns;     // ';'-separated masks, e.g. "*.tod;*.to7"
};

struct FileChooserSpec {
  WindowHandle owner = kNoWindow;
  std::string title;                    // UTF-8; empty: "Abrir" or "Guardar como"
  std::vector<FileFilter> filters;
  int filterIndex = 0;                  // the filter shown first (from 0)
  std::string defaultExtension;         // without dot; added when the name has none
  std::filesystem::path startFolder;
  std::string proposedName;             // UTF-8 file name shown at start
  bool askOverwrite = false;            // save: ask before replacing a file
  bool fileMustExist = false;           // open: only existing files
  bool pathMustExist = true;            // the folder of the name must exist
};

struct FileChoice {
  std::filesystem::path path;
  int filterIndex = 0;  // the filter in use when the user confirmed
};

// The chosen file, or nothing when cancelled.
std::optional<FileChoice> ChooseFileToOpen(const FileChooserSpec& spec);
std::optional<FileChoice> ChooseFileToSave(const FileChooserSpec& spec);

using CustomColours = std::array<ColourRef, 16>;
// The chosen colour, or nothing when cancelled. The custom colours are shown
// and take what the user changed in them (also when cancelled: the caller
// decides whether to store them).
std::optional<ColourRef> ChooseColour(WindowHandle owner, ColourRef initial, CustomColours& custom);

// The chosen font as a record, or nothing when cancelled. Sizes are offered
// from minPoints to maxPoints (0, 0: any size); the height is stored for the
// screen's resolution. pointTenths, when given, receives the size chosen in
// tenths of a point.
std::optional<FontRecord> ChooseFont(WindowHandle owner, const FontRecord& initial,
                                     int minPoints = 0, int maxPoints = 0, int* pointTenths = nullptr);

// The record with its size kept from minPoints to maxPoints at the screen's
// resolution, as the font chooser keeps the size chosen (0, 0: any size). A
// height of 0, the default size, stays.
FontRecord FontWithSizeInRange(FontRecord record, int minPoints, int maxPoints);

// The print set-up dialog: printer and orientation for later jobs
// (print.h), opened on the chosen printer with the orientation given. False
// when cancelled or when there is no printer.
bool ChoosePrintSetup(WindowHandle owner, bool landscape = false);

// The chosen folder, or nothing when cancelled.
std::optional<std::filesystem::path> ChooseFolder(WindowHandle owner, std::string_view title,
                                                  const std::filesystem::path& start);

}  // namespace platform
