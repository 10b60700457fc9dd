#pragma once
// Our rectangle of a Qt rectangle: Qt's right and bottom edges lie inside
// the rectangle, ours just past it.
#include <QRect>

#include "platform/types.h"

namespace platform {

inline Rect FromQRect(const QRect& r) { return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

}  // namespace platform
