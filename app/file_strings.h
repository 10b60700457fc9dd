#pragma once
// The ids of the file messages several commands show.

namespace app {

constexpr int kStrFileExists = 169;  // "Este archivo existe ya"

}  // namespace app
