#pragma once
// The calls from the files layer up to the layers above it, each registered
// at start-up (app/notifications_registration.cpp) by the window that serves
// it. An unregistered notification does nothing (or gives what its comment
// says).
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files/file_primitives.h"
#include "platform/types.h"

namespace files {

struct FileNotifications {
  // Registered by the main window: a timetable was read (after the header
  // blocks and the notes followed it), and the main menu and tool bar follow
  // the data present, whichever window read it.
  std::function<void()> timetableLoaded;
  // Registered by the main window: the header blocks were replaced (a
  // timetable or an environment file); the list font follows them.
  std::function<void()> headerBlocksChanged;
  // Registered by the notes editor: the notes text was replaced.
  std::function<void()> notesTextChanged;
  // Registered by the notes editor: its text is to be kept in
  // TimetableFile().notesText before a timetable is written.
  std::function<void()> collectNotesText;
  // Registered by the main window: the current file changed, and the status
  // lines show FileStatusText().
  std::function<void()> fileStatusChanged;
  // Registered by the main window: the open modeless dialog is to be closed
  // (after a load).
  std::function<void()> closeModelessDialog;
  // Registered by the main window: menu item 2200 + entry of the recent
  // files, its text and whether it is enabled; mode 2 refreshes the work
  // window's menu instead of the main one.
  std::function<void(int mode, int entry, const std::string& text, bool enabled)> setRecentFileItem;
  // Registered by the printed output: the logo bitmap written beside an
  // HTML page before it.
  std::function<void(const std::string& pagePath)> writeHtmlLogo;
  // The blocks window: the numbers of the selected blocks
  // of the current selection list, in display order (the units come from
  // the model's selection engine). Unregistered: none.
  std::function<std::vector<int>(int kind)> currentSelection;
  // The window kit: the correspondence dialog for the kind of
  // Correspondence().dialogKind (files/correspondence.h); 1 accepted, 0
  // cancelled. Unregistered: the automatic matching stands.
  std::function<int(platform::WindowHandle owner, int mode)> chooseCorrespondence;
};

FileNotifications& Notifications();

// The notifications of a load: NotifyTimetableLoaded raises the other two
// and then timetableLoaded.
void NotifyTimetableLoaded();
void NotifyHeaderBlocksChanged();
void NotifyNotesTextChanged();

// The data kinds whose formats belong to the window folders above (the
// interchange formats, the printed reports' files): each folder registers
// its reader, writer or importer at start-up; until then LoadDataFile and
// WriteDataFile report the kind as unreadable or unwritable.
//
// A reader takes the whole file image (version and kind bytes included) and
// returns 1 when the data were taken, 0 after its own message.
using DataKindReader = std::function<int(std::span<const std::uint8_t> image, const std::string& path, int kind)>;
// A writer appends the body of the file (after the version and kind bytes of
// the framed kinds) and returns false after its own message.
using DataKindWriter = std::function<bool(std::vector<std::uint8_t>& out, int kind)>;
// An importer of the text and dBASE kinds reads the open file itself.
using DataKindImporter = std::function<int(FileHandle file, const std::string& path, int kind)>;
// `largest`, when not 0, is the largest file of the kind: a longer one is
// refused before it is read (else the largest timetable bounds it).
void RegisterDataKindReader(int kind, DataKindReader reader, std::uint64_t largest = 0);
void RegisterDataKindWriter(int kind, DataKindWriter writer);
void RegisterDataKindImporter(int kind, DataKindImporter importer);

}  // namespace files
