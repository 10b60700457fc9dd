#pragma once
// The level and type label files: ".niv", 63 records of 40 bytes (the
// abbreviation, at most 5 characters, ended by a zero in bytes 0-5; the
// name, at most 32 characters, ended by a zero in bytes 6-38), and ".tip",
// 16 records of 40 bytes (the name, at most 32 characters, ended by a zero
// in bytes 0-32). Code page 1252, no header.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace files {

constexpr int kLevelSlots = 63;
constexpr int kTypeSlots = 16;
constexpr int kFictitiousLevelSlot = 62;
constexpr std::size_t kLabelRecordSize = 40;
constexpr std::size_t kLevelFileSize = kLevelSlots * kLabelRecordSize;
constexpr std::size_t kTypeFileSize = kTypeSlots * kLabelRecordSize;
static_assert(kLevelFileSize == 2520 && kTypeFileSize == 640);

// Per slot the abbreviation and the name (levels) or the name alone (types,
// in `first`).
using LabelRecords = std::vector<std::pair<std::string, std::string>>;

std::vector<std::uint8_t> LabelFileBytes(const LabelRecords& records, bool levels);
// False when the size is not the file's or a record lacks a terminating
// zero within its field.
bool ReadLabelFile(std::span<const std::uint8_t> bytes, bool levels, LabelRecords& records);

}  // namespace files
