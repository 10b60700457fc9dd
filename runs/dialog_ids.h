#pragma once
// The command ids of the standard buttons that end the dialogs of the runs.

namespace runs {

constexpr int kCancel = 2;

}  // namespace runs
