#pragma once
// The upward calls of the lower layers that the shell serves, registered in
// this one place at start-up: those of the model (model/notifications.h,
// with the placement engine's services), of the files layer
// (files/notifications.h), of the shell services (services/notifications.h)
// and of the window kit (ui/notifications.h).

namespace app {

void RegisterNotifications();

}  // namespace app
