#pragma once
// The main-menu commands of two cross-totals windows and the units button of
// the dialog that asks whether to count blocks or units, shared by the tests
// that open those windows.
namespace apptest {

inline constexpr int kSubjectsByGroups = 5285;
inline constexpr int kTeachersByLevelsOfGroups = 6698;
inline constexpr int kUnitsButton = 101;

}  // namespace apptest
