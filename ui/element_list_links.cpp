/*
 * Holds the one shared set of links and answers count and order queries with defaults while a link
 * is unregistered.
 */
#include "ui/element_list_links.h"

namespace ui {

ElementListLinks& ElementLinks() {
  static ElementListLinks links;
  return links;
}

int LinkedElementCount(int kind) { return ElementLinks().count ? ElementLinks().count(kind) : 0; }

int LinkedElementAt(int kind, int position) {
  return ElementLinks().elementAt ? ElementLinks().elementAt(kind, position) : position;
}

}  // namespace ui
