/*
 * Keeps one shared BlockRequests, built empty on the first call.
 */
#include "ui/block_requests.h"

namespace ui {

BlockRequests& BlockWindows() {
  static BlockRequests requests;
  return requests;
}

}  // namespace ui
