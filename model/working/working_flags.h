#pragma once
// Flags that several files of the working timetable share.
namespace model {

// A period byte: the period is a double period.
constexpr int kDoublePeriodBit = 0x80;
// CheckMultipleRooms: the checks whose failures are shown.
constexpr int kRoomChecksShown = 15;

}  // namespace model
