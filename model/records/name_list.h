#pragma once
// The NameList: 419 counted strings (level, type and further labels of each
// kind, then the labels of group 4: substitution types and teacher posts).
#include <cstdint>
#include <span>
#include <string_view>

namespace model {

constexpr int kLabelsPerKind = 84;
constexpr int kElementKindsWithLabels = 4;
constexpr int kNoLevelValue = 63;
constexpr int kNameListStrings = 419;
constexpr int kGroup4Labels = 83;
constexpr int kTypeLabelSlot = 64;
constexpr int kPostLabelSlot = 20;

// Byte offset of counted string n; n above 419 reads as 356. A list that
// ends early gives its size.
int CountedStringOffset(std::span<const std::uint8_t> list, int n);
// Address of the counted string of label group `group`, slot `slot`.
std::uint8_t* LabelAt(int group, int slot);
// Total length of the model's list in bytes.
int NameListLength();

// Blank-fills `width` characters of the field and copies the label's first
// characters; returns the label's length.
int CopyCountedString(const std::uint8_t* label, char* field, int width);

// Replaces counted string n (cp1252 bytes). changeFlag 1 or 2 governs the
// question and the modified mark (see name_list.cpp). Returns 1, or 0 on
// refusal or out of memory.
int SetLabel(int n, std::string_view text, int* changeFlag);

// Start-up block of the list (1,024 bytes). Returns 0 after "No hay memoria".
int AllocateNameList();
// Rebuilds the defaults of a new timetable. Returns 0 after "No hay memoria".
int ResetNameList();

// "CODE :name" texts; each returns the length written (0 for an empty result).
int LevelLabelText(int kind, int level, char* text);
int Group4LabelText(int n, char* text);
int TypeLabelText(int kind, int type, char* text);
int DepartmentText(int level, char* text);
// The level n + 1 right-aligned in two characters, ")" and a blank, then
// from the fifth character the department text of n (kind 3) or the level
// label of the kind. Returns the label function's length (without the four
// characters of the number).
int FormatNumberedLevelLabel(int kind, int n, char* text);
// Above 62 the long "SIN DEPTO" text, else the numbered department label.
int GetDepartmentLabel(int level, char* text);

}  // namespace model
