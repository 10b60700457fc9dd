#pragma once
// Sizes of the model's fixed byte blocks and the bounds of the week, apart
// from the layouts of those blocks so that the model state can be declared
// before the accessors that read it.
namespace model {

constexpr int kModelHeaderSize = 1180;
constexpr int kParameterBlockSize = 10234;
constexpr int kMaxDays = 7;
constexpr int kMaxPeriods = 48;
constexpr int kMaxCells = 252;

}  // namespace model
