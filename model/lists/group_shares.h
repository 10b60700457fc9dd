#pragma once
// Group shares: the part of a teacher that one class of a group needs (1.0
// for a group taught alone, 0.5 for each of two groups that always share
// one teacher), computed from the blocks or the units, and the mixed-class
// value of a unit (its teachers over the sum of its groups' shares).
#include <cstdint>
#include <vector>

namespace model {

constexpr int kSharesFromBlocks = 4;
constexpr int kSharesFromUnits = 6;
// Fixed shares (group byte 145 bit 6) are read from the group records and
// the computed ones written back into them.
constexpr int kSharesInRecords = 1;
// The computed shares stay in CalculatedGroupValues for the caller.
constexpr int kKeepShares = 2;
// An estimate for a group whose class holds no open group.
constexpr float kNoOpenGroupEstimate = 1000.0f;

// Computes the share of every group from the blocks (kSharesFromBlocks) or
// the valid units (kSharesFromUnits). Returns 0, or -1 when the occurrence
// index of the groups cannot be built (nothing changes then).
int ComputeGroupShares(int kind, int flags);

// The estimate of an open group's share in one block or unit: the distinct
// real teachers of the classes that hold a group of the group's classes,
// less the known shares of those groups, spread over their open groups
// (a negative share is open). Never below 0.
float EstimateOpenGroupShare(int kind, int group, int number, const std::vector<float>& shares);

// Teachers (those not excluded by the map, indexed by teacher) over the sum
// of the stored shares of the unit's (kind 6) or block's real groups; with
// no share the teachers less one. Returns 1 when the teachers outnumber it.
int MixedClassValue(int number, int kind, float* value, const std::uint8_t* excludedTeachers);

// Sets or clears the mixed-class flag of every valid unit.
void RefreshMixedClassFlags();
bool HasMixedClassFlag(int unit);

// The shares of the groups for the blocks (4) or units (6) stored in the
// group records (the fixed ones kept), for units the mixed-class flags, and
// the calculated group values: the shares computed with no share fixed.
void PrepareFormatTable(int kind);

// The calculated group values before they are shown: from the units when
// there are any (and their offsets build), else from the blocks.
void PrepareCalculatedGroupValues();

// The mixed classes to place: with the shares computed (and stored) from
// the units, 1 in the zeroed map (units + 1 bytes) for every unit that is
// no mixed class, or whose mixed value counting only the teachers of
// ordinary classes is at most 1, or that the free edge cells of one of its
// groups leave room for (the lowest values first). Returns 1 then; 0 without
// a map, or with only the units without the mixed-class flag marked (bit 0)
// when the shares cannot be computed.
int FillUnitFormatFlags(std::uint8_t* unitMap);
// 1 when every free cell of the unit lies in an edge period (the first or
// last period of a half day).
int OnlyEdgeCellsFree(int unit);
// The cells in edge periods where the group has no availability mark.
int CountFreeEdgeCells(int group);
// Sorts the unit positions by ascending mixed-class value (values indexed
// like the positions).
void SortUnitsByMixedValue(std::vector<int>& units, const std::vector<float>& values);
// One byte per teacher: 1 for the teachers of some valid unit without the
// mixed-class flag that has a real group.
std::vector<std::uint8_t> MarkTeachersOfOrdinaryClasses();

// The shares of the last computation that kept them, per group (empty when
// none was made).
const std::vector<float>& CalculatedGroupValues();

}  // namespace model
