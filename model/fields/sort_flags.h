#pragma once
// The bits of an element's sort byte: the two search sets and the stale key
// colours (one bit per kind from kKeyColourStaleBit).
namespace model {

constexpr int kKeyColourStaleBit = 32;
constexpr int kSearchSet1 = 0x40;
constexpr int kSearchSet2 = 0x80;

}  // namespace model
