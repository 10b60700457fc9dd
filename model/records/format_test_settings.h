#pragma once
// The settings of the format test kept in the timetable's header: where the
// last test stopped (the kind of element, 0 none, 1-3 groups, rooms,
// teachers, 4 the placing of groups, and its display position) and the
// option byte (bits 0-3 the chosen rows of the dialog, bit 6 the conditions
// stay as they are, bit 7 permitted formats may be changed).
namespace model {

constexpr int kFormatTestNoStop = 0;
constexpr int kFormatTestPlacing = 4;

constexpr int kFormatRowsMask = 0x0F;
constexpr int kFormatKeepConditions = 0x40;
constexpr int kFormatMayChange = 0x80;

int FormatTestStopKind();
int FormatTestStopPosition();
void SetFormatTestStop(int kind, int position);
int FormatTestOptions();
void SetFormatTestOptions(int options);

}  // namespace model
