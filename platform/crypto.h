#pragma once
// Secrets: a salted key derivation of a password, random bytes from the
// system's secure source, and a comparison whose time does not depend on
// where two byte strings first differ.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

constexpr int kSha256Size = 32;

// PBKDF2 with HMAC-SHA-256 of the password bytes over the salt.
std::array<std::uint8_t, kSha256Size> DerivePasswordKey(std::string_view password,
                                                        std::span<const std::uint8_t> salt, int iterations);

// Fills the bytes from the operating system's cryptographic random source.
void FillSecureRandom(std::span<std::uint8_t> bytes);

// True when both spans hold the same bytes; every byte is visited.
bool EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace platform
