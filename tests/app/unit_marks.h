#pragma once
// Marks the tests write into the units' words: the fix letter F of the
// relation word, and the mark of the link word that leads a chain.

namespace apptest {

constexpr int kFixedF = 0x8000;
constexpr int kLeadingMark = 0x8000;

}  // namespace apptest
