#pragma once
// Reads of a number of bytes known beforehand (a table whose size was
// taken), which fail when the file gives fewer.
#include <cstdint>
#include <span>

#include "files/file_primitives.h"

namespace files {

// Reads exactly buffer.size() bytes at offset: false after the arrow cursor
// and "Error al leer el archivo" when the read fails or the file gives fewer
// bytes (it shrank since its size was taken).
bool ReadExactlyAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> buffer);

}  // namespace files
