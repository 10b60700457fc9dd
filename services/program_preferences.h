#pragma once
// Fields of the ProgramPreferences section of the settings file (1,252 bytes,
// kept in the shell state) that the shell reads and writes.
#include <cstdint>

namespace services::pref {

constexpr int kUnitsHideRooms = 82;      // bit 0: the units list shows no rooms
constexpr int kToolBarShown = 86;        // byte: show the tool bar
constexpr int kChangeCursor = 93;        // byte: "Cambiar cursor"
constexpr int kActiveColourSet = 101;    // byte 0..3
constexpr int kActiveColourTable = 102;  // byte 0..3
constexpr int kColourAssociation = 134;  // 4 bytes, one per element kind
// The data listings of blocks and units: bit 1 "Varios profesores a un
// aula", bit 2 "Sin Profesor, tomar el anterior".
constexpr int kDataListingOptions = 167;
constexpr int kSearchOptions = 168;      // byte
constexpr int kResizeOptions = 169;      // bit 0: follow main window size changes
constexpr int kStartOptions = 178;       // bit 3: "Recuperar último"
constexpr int kPossibilitiesOptions = 189;
constexpr int kPaneSplit = 204;          // signed 16-bit
constexpr int kViewTypeMasks = 224;      // 5 x 32-bit
constexpr int kViewColumnUnit = 282;     // signed 16-bit, tenths over the font width
constexpr int kViewRowHeight = 284;      // signed 16-bit, tenths over the font height
// Two 32-bit colours of alternating row or column backgrounds in lists and
// listings, each stored with its 24 colour bits flipped (0 is white).
constexpr int kListBackgroundColours = 292;
constexpr int kViewFont = 636;           // 60-byte font record
// The print job's page header and footer.
constexpr int kHeaderOptions = 108;      // bit 0 centre name, bit 1 logo
constexpr int kHtmlFooterMode = 109;     // bits 0-1: what separates the pages of an HTML output
constexpr int kPrintDateOptions = 169;   // bit 5: "Imprimir fecha y hora"
constexpr int kColourPrintMask = 320;    // 32-bit, one bit per report bit
constexpr int kSeveralFontsMask = 324;   // 32-bit, one bit per report bit
constexpr int kRightFooter = 696;        // 36 bytes, zero-terminated
constexpr int kRightFooterSize = 36;
constexpr int kLogoHeight = 1226;        // signed 16-bit, tenths of a millimetre; 0 = no logo
constexpr int kLogoWidth = 1228;         // signed 16-bit, tenths of a millimetre; 0 = from the bitmap
// The bulk room assignments' dialogs in their second layout: bit 0x04 the
// requests by teacher (AsignaGenAulasPr1), bit 0x20 the room lists of
// subjects and groups (AsignaGenAulasGr1), bit 0x40 the room distribution
// among classes (RepartoAulas1).
constexpr int kRoomAssignmentLayouts = 1233;
// The room reviews of the units window: bits 6 and 7 the second and third
// layout of the rooms of no group or teacher; bits 0, 2, 3 and 5 the mode,
// "dobles", "mixtas" and the going on to the next class of the class room
// assignment.
constexpr int kRoomReviewLayout = 1251;
constexpr int kClassRoomOptions = 1251;
constexpr int kCodeListOrder = 1240;     // bit 0: the code lists of the code dialogs in alphabetical order
// The SICE code dialogs' order per mode (subjects, groups, rooms, teachers,
// periods): bits 0-6 the column + 1 (0 the file's order), bit 7 descending.
constexpr int kSiceCodeOrders = 1242;    // 5 bytes
// The aspects the block comparisons compare (PideCosasCompararBlo): bit 0
// subjects, 1 groups, 2 rooms, 3 teachers, 4 common days, 5 flags.
constexpr int kBlockComparisonAspects = 1247;
// The substitutions window.
constexpr int kSubstitutionView = 13;             // bits 0-3 columns shown, bits 4-6 highlights
constexpr int kContextMenuMask = 66;              // 16-bit, one bit per window's context menu
// The ITACA code dialog's order per mode (subjects ... sessions): bits 0-6 the
// field (0 the file's order), bit 7 descending.
constexpr int kItacaCodeOrders = 68;              // 6 bytes
constexpr int kSubstitutionContextMenuBit = 0x0800;
constexpr int kSelectOnAddOptions = 169;          // bit 4: select the new date's records after adding
constexpr std::uint8_t kSelectOnAddBit = 0x10;
constexpr int kSubstitutionHighlight = 1216;      // bits 0-5 order of choice, bits 6-7 comparison
constexpr int kSubstitutionGoTo = 1217;           // bit 0 by record number, bit 1 select all
constexpr int kSubstitutionColours = 1218;        // 4 bytes, one per element kind
constexpr int kSubstitutionCellWidth = 1222;      // signed 16-bit, pixels
constexpr int kSubstitutionCellHeight = 1224;     // signed 16-bit, pixels
// They run back to back up to the logo's fields.
static_assert(kSubstitutionHighlight + 1 == kSubstitutionGoTo);
static_assert(kSubstitutionGoTo + 1 == kSubstitutionColours);
static_assert(kSubstitutionColours + 4 == kSubstitutionCellWidth);
static_assert(kSubstitutionCellWidth + 2 == kSubstitutionCellHeight);
static_assert(kSubstitutionCellHeight + 2 == kLogoHeight);
// The teaching teams window: its cell size and, over units, the place of
// its splitter bar (signed 16-bit pixels); its view options; the question
// on placed units not asked again until the window opens anew.
constexpr int kTeamsColumnWidth = 258;
constexpr int kTeamsRowHeight = 260;
constexpr int kTeamsSplitter = 262;
constexpr int kTeamsViewOptions = 169;
constexpr std::uint8_t kTeamsSkipEmptyCells = 0x40;
constexpr std::uint8_t kTeamsTeacherNames = 0x80;
constexpr int kChangeQuestionOptions = 179;
constexpr std::uint8_t kDoNotAskAgainBit = 0x04;
// The teacher assignment dialogs: two bits of layout size each (bits 0-1
// the class-teacher dialog, 2-3 by groups, 4-5 by subjects: 0 small, 1
// large); bit 0 of the other byte lists the subjects with classes left
// without teacher first ("Final").
constexpr int kAssignmentDialogSizes = 174;
constexpr int kAssignSubjectOrder = 132;
constexpr std::uint8_t kHeaderCentreName = 0x01;
constexpr std::uint8_t kHeaderLogo = 0x02;
constexpr std::uint8_t kPrintDateBit = 0x20;

constexpr std::uint8_t kRecoverLastBit = 0x08;
// kResizeOptions bit 2: classes in '-' periods stay out of a teacher's classes plus gaps.
constexpr std::uint8_t kClassesPlusGapsSkipBreaks = 0x04;

std::uint8_t Byte(int offset);
void SetByte(int offset, std::uint8_t value);
// Whether any bit of the mask is set in the byte, and a flip of those bits.
bool AnyBit(int offset, std::uint8_t mask);
void ToggleBits(int offset, std::uint8_t mask);
int Int16(int offset);
void SetInt16(int offset, int value);

}  // namespace services::pref
