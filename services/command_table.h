#pragma once
// A window's command table: each command id (or run of ids) with the handler
// that carries it out. The window's dispatcher runs the handler its table
// finds and the same lookup tells whether a command reaches an action, so a
// menu item can never be offered by one and ignored by the other.
#include <cstddef>
#include <utility>

namespace services {

template <typename Handler>
struct CommandHandler {
  int id;
  Handler run;
  int last = 0;  // above id: the row serves every id from id to last
};

template <typename Handler, std::size_t N>
const CommandHandler<Handler>* FindCommandHandler(const CommandHandler<Handler> (&table)[N], int id) {
  for (const CommandHandler<Handler>& row : table) {
    if (id == row.id || (id > row.id && id <= row.last)) return &row;
  }
  return nullptr;
}

// Runs the handler of the command with the arguments given; false when the
// table holds no row for it.
template <typename Handler, std::size_t N, typename... Args>
bool RunCommandHandler(const CommandHandler<Handler> (&table)[N], int id, Args&&... args) {
  const CommandHandler<Handler>* row = FindCommandHandler(table, id);
  if (row == nullptr) return false;
  row->run(std::forward<Args>(args)...);
  return true;
}

}  // namespace services
