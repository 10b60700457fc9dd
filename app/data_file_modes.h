#pragma once
// The modes of files::ChooseDataFile the commands and dialogs ask for.

namespace app {

constexpr int kModeOpen = 0;
constexpr int kModeSave = 1;

}  // namespace app
