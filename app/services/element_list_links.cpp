/*
 * Keeps the program's single ElementListLinks, built on the first call.
 */
#include "app/services/element_list_links.h"

namespace app {

ElementListLinks& ElementLinks() {
  static ElementListLinks links;
  return links;
}

}  // namespace app
