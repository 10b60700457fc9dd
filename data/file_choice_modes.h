#pragma once
// The data file kind of the timetable and the modes of files::ChooseDataFile
// that the data window's commands use.

namespace data {

constexpr int kTimetableKind = 6;
constexpr int kModeOpen = 0;
constexpr int kModeSave = 1;
constexpr int kModeSaveAs = 3;

}  // namespace data
