/*
 * Keeps the pointer to the host in place; a do-nothing default replaces null, so callers need no
 * null test.
 */
#include "editors/data_window_host.h"

namespace editors {
namespace {

DataWindowHost& NoDataWindow() {
  static DataWindowHost none;
  return none;
}

DataWindowHost*& Host() {
  static DataWindowHost* host = &NoDataWindow();
  return host;
}

}  // namespace

DataWindowHost& DataWindow() { return *Host(); }

void SetDataWindowHost(DataWindowHost* host) { Host() = host != nullptr ? host : &NoDataWindow(); }

}  // namespace editors
