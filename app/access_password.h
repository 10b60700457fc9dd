#pragma once
// The access password kept in the settings file: asked at start-up, changed
// or removed by "Clave acceso...", with the offer to start only to view
// "horario.tod" without it.
#include <array>
#include <cstdint>

namespace app {

// Modes of AccessPasswordCheck.
constexpr int kPasswordAtStartUp = 128;
constexpr int kPasswordCheckCurrent = 0;
constexpr int kPasswordSetNew = 2;

// The 50-byte record at its offset of the settings file. The password is
// never stored: bytes 0-7 hold a random salt, 8-39 the PBKDF2-HMAC-SHA-256
// key derived from the password's bytes with that salt.
constexpr int kPasswordRecordSize = 50;
using PasswordRecord = std::array<std::uint8_t, kPasswordRecordSize>;
constexpr int kPasswordSaltOffset = 0;
constexpr int kPasswordSaltSize = 8;
constexpr int kPasswordKeyOffset = 8;
constexpr int kPasswordSetOffset = 40;
constexpr int kPasswordSchemeOffset = 41;
constexpr int kPasswordLengthOffset = 42;
constexpr int kPasswordViewOnlyOffset = 43;
constexpr std::uint8_t kPasswordSchemePbkdf2 = 1;
constexpr int kPasswordIterations = 100000;

// 1 to go on, 0 to stop (at start-up the program then ends).
int AccessPasswordCheck(int mode);

// Command 1017: the current password (when one is set), then the new one.
void ChangeAccessPassword();

}  // namespace app
