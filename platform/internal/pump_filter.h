#pragma once
// Inside the window layer only: how the long-work pump sees events while it
// runs. No Qt header here.
#include <functional>

#include "platform/message.h"
#include "platform/types.h"

class QEvent;
class QObject;

namespace platform {

// True when the pump takes the event: input is recorded or dropped.
bool PumpFilters(QObject* receiver, QEvent* event);
// True when a posted message is kept back until the long work ends.
bool PumpHoldsBack(const Message& message);
// A window has painted: the long work may draw over it.
void NotePaintedDuringPump(WindowHandle window);

// Set only by the test driver: called by every PumpLongWork of long work
// before it handles what is pending.
void SetPumpObserver(std::function<void()> observer);

}  // namespace platform
