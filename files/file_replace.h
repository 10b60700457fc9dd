#pragma once
// Saving bytes as a whole file so that a crash, a full disk or a power cut at
// any moment leaves the user's path holding either the old file or the new
// one, byte for byte, and so that nobody who may write to the folder can turn
// the save against another file.
#include <cstdint>
#include <span>
#include <string>

namespace files {

// Writes `bytes` as the file at `path` by the write mode of WriteDataFile
// (replace: a copy of the old file goes to the trash; keep a backup: the old
// file stays under its backup name, the previous backup goes to the trash;
// any other mode: no backup). A link at `path` is followed and the file it
// names replaced; the new file keeps the old one's permissions. A temporary
// file an interrupted save left beside the file is removed first.
// 1 when the new file is in place; -1 after a message otherwise ("Error al
// abrir el archivo" and the path for a read-only file, a folder or a file
// that cannot be made; the old file is then untouched).
int ReplaceFileWithBytes(const std::string& path, std::span<const std::uint8_t> bytes, int mode);

// The same for a file of a name the program gives in a folder of its own: a
// link found at `path` is replaced by the new file, and the file it names is
// left alone.
int ReplaceFileNotFollowingLinks(const std::string& path, std::span<const std::uint8_t> bytes, int mode);

}  // namespace files
