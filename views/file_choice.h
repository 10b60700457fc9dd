#pragma once
// The kind and the modes that the views pass when they ask for a timetable
// file (files::ChooseDataFile).

namespace views {

constexpr int kTimetableKind = 6;
constexpr int kModeOpen = 0;
constexpr int kModeSave = 1;
constexpr int kModeSaveAs = 3;

}  // namespace views
