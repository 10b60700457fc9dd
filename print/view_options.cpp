/*
 * Reads and writes view settings in two stores: most go straight to the program preferences, while
 * the split-class substitute sits in the model header and so stays with the timetable. The colour
 * mode packs several settings into one byte, which small readers pick apart.
 */
#include "print/view_options.h"

#include "files/print_settings.h"
#include "model/model.h"
#include "services/program_preferences.h"

namespace print {
namespace {

constexpr int kSplitSubstituteByte = model::kPrintViewOptionsOffset + 1;  // header byte 668
constexpr int kSubstituteMask = 0x2A;
constexpr int kNoColouring = 4;

}  // namespace

int ColourMode() { return services::pref::Byte(kPrefColourMode); }
void SetColourMode(int mode) { services::pref::SetByte(kPrefColourMode, mode & 0xFF); }

bool Option(int byte, std::uint8_t bit) { return services::pref::AnyBit(byte, bit); }

int ViewWidth(int which) { return services::pref::Int16(kPrefWidths + 2 * which); }
void SetViewWidth(int which, int value) { services::pref::SetInt16(kPrefWidths + 2 * which, value); }

// Low bits 4 to 7 all mean no colouring: mode 0x45 gives 4, while 0x43 gives 3.
int ColourTableOfMode(int mode) { return (mode & 7) > 3 ? kNoColouring : mode & 7; }
bool ColouringOn() { return ColourTableOfMode(ColourMode()) != kNoColouring; }
int GroupRoomColourRule() { return (ColourMode() >> 4) & 3; }
bool TeacherHourTypes() { return (ColourMode() & 0x08) != 0; }
bool TeacherSetMarks() { return (ColourMode() & 0x40) != 0; }

void SetViewOutputOptions() {
  model::Output() = model::OutputOptions{files::ViewLevel63OutputMask(), files::PrintTerm()};
}

// XOR with the same mask undoes itself, so the setter reuses it.
int SplitSubstitute() { return model::Model().header[kSplitSubstituteByte] ^ kSubstituteMask; }
void SetSplitSubstitute(int character) {
  model::Model().header[kSplitSubstituteByte] = static_cast<std::uint8_t>(character ^ kSubstituteMask);
}

}  // namespace print
