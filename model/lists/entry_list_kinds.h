#pragma once
// The kinds of entry list a teacher's classes are counted from
// (EntriesOfUnitOrBlock).
namespace model {

constexpr int kBlocksKind = 4;
constexpr int kUnitsKind = 6;

}  // namespace model
