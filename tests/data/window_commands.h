#pragma once
// The data window's menu commands the tests send, and the first
// abbreviation box of the label dialogs (levels, types, posts) they open.

namespace datatest {

constexpr int kDelete = 1211;
constexpr int kUndo = 1216;
constexpr int kEditLevels = 1241;
constexpr int kEditTypes = 1242;
constexpr int kSelectAll = 1247;

constexpr int kAbbreviationBox = 256;

}  // namespace datatest
