#pragma once
// Element files: the records of one element kind with the kind's labels,
// saved, read in place of the kind's elements (matched with the current ones
// when those are used) or appended to them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace files {

// Data kinds: element files 0 to 3 (the kind), the same files appended (16 to 19).
constexpr int kKindFirstElementFile = 0;
constexpr int kKindLastElementFile = 3;
constexpr int kKindAppendElementsBase = 16;

// The body of an element file of the kind (after the version and kind
// bytes): the ModelHeader, the kind's 84 labels, marker k, the records.
void AppendElementFileBody(std::vector<std::uint8_t>& out, int kind);

// Reads an element file image of the kind (version and kind bytes
// included): 1 when its elements were taken, 0 after a message or when the
// user declined (nothing changed then).
int LoadElementFile(std::span<const std::uint8_t> image, int kind);
// Appends the elements of an element file image behind the current ones.
int AppendElementFile(std::span<const std::uint8_t> image, int kind);

// Re-attaches the level of an element to the kind's current labels by the
// text of its label among `labels` (84 counted strings): an equal label
// (case aside) among the first 64, else the first empty one takes the text.
// 1 when an equal label was found.
int RelinkElementLevel(int kind, int element, std::span<const std::uint8_t> labels);

// The settings of a new group record (a tutor group of no room, the ring of
// itself, weight 1.0) and of a new teacher record (the default conditions).
void SetNewGroupFields(std::uint8_t* record, int number);
void SetNewTeacherFields(std::uint8_t* record);
// The settings of a new element n of any kind (subjects: one-period
// lessons in every term).
void SetNewElementFields(int kind, std::uint8_t* record, int number);

// "Figura en" with one line per use bit (model/lists/element_use.h), UTF-8.
std::string DescribeElementUse(int useBits);

// The readers and writers of the element files, the data file and the
// substitutions file, registered with the common reader and writer.
void RegisterElementDataKinds();

}  // namespace files
