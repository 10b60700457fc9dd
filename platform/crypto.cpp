/*
 * Derives a fixed-size key from a password with PBKDF2 over SHA-256, fills buffers from the
 * system's random generator, and compares byte strings in a time that does not depend on where
 * they differ. The functions share no state.
 */
#include "platform/crypto.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <algorithm>
#include <cassert>

namespace platform {

std::array<std::uint8_t, kSha256Size> DerivePasswordKey(std::string_view password,
                                                        std::span<const std::uint8_t> salt, int iterations) {
  // Callers must pass a positive count; the assert is gone in builds with NDEBUG.
  assert(iterations > 0);
  const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
      QCryptographicHash::Sha256, QByteArray(password.data(), static_cast<qsizetype>(password.size())),
      QByteArray(reinterpret_cast<const char*>(salt.data()), static_cast<qsizetype>(salt.size())), iterations,
      kSha256Size);
  assert(key.size() == kSha256Size);
  std::array<std::uint8_t, kSha256Size> out{};
  std::copy_n(reinterpret_cast<const std::uint8_t*>(key.constData()), kSha256Size, out.begin());
  return out;
}

void FillSecureRandom(std::span<std::uint8_t> bytes) {
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(QRandomGenerator::system()->generate() & 0xFF);
}

bool EqualInConstantTime(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  // Unequal lengths return early, so the timing can show the length but not the content.
  if (a.size() != b.size()) return false;
  std::uint8_t difference = 0;
  // Collects differing bits without leaving the loop; one differing byte keeps the result nonzero.
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<std::uint8_t>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace platform
