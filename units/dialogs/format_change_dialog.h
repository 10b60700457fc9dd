#pragma once
// "Cambiar formato": the new format of a class typed over its current one.
#include <string>
#include <string_view>

#include "platform/types.h"

namespace units {

// The format typed, at most as many characters as the week has days, each
// a chain length the day can hold; "Aceptar" stays greyed until the lengths
// add up to the class's sessions. 1 with `typed` holding the format after
// "Aceptar", 0 after "Cancelar".
int AskNewClassFormat(platform::WindowHandle owner, std::string_view current, int sessions, std::string& typed);

// The sessions a typed format stands for: each character upper-cased, a
// digit its value, a letter 10 for "A" and on.
int TypedFormatSessions(std::string_view format);

}  // namespace units
