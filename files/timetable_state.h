#pragma once
// The parts of an open timetable that travel with its file but have no place
// in the model's tables: the header blocks owned by the print, view and run
// settings (the print fonts and the centre name live with the print
// services: services/print_fonts.h, services/centre_name.h), the administration codes state with its course and code records,
// the session map and the notes text. One state
// object, reached through TimetableFile().
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/timetable_layout.h"

namespace files {

struct HeaderBlocks {
  std::array<std::uint8_t, kScreenFontSize> screenFont{};
  std::array<std::uint8_t, kPrintOptionsSize> printOptions{};
  std::array<std::uint8_t, kDisplayBlockSize> periodFills{};
  std::array<std::uint8_t, kRunOptionsSize> runOptions{};
  std::array<std::uint8_t, kListLayoutSize> listLayouts{};
  std::array<std::uint8_t, kReservedBlockSize> reserved{};
};

struct TimetableFileState {
  HeaderBlocks header;
  std::array<std::uint8_t, kAdminCodesSize> adminCodes{};
  std::vector<std::uint8_t> courseRecords;                 // C records of 100 bytes
  std::array<std::vector<std::uint8_t>, 4> codeRecords;    // 16-byte codes per kind
  std::vector<std::uint8_t> sessionMap;                    // words; empty when absent
  std::string notesText;                                   // code page 1252 bytes
};

TimetableFileState& TimetableFile();

// True when the administration codes are active for the system that keeps a
// session map.
bool SessionMapActive(const std::array<std::uint8_t, kAdminCodesSize>& adminCodes);
// Bytes of the session map: a word per cell for each group and one more.
std::uint64_t SessionMapBytes(int groups, std::uint64_t cells);
bool CodesActive(const std::array<std::uint8_t, kAdminCodesSize>& adminCodes);

}  // namespace files
