#pragma once
// Files that a crash must never leave half-written: saved data of the game
// and of the platform stand-ins.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zk {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);

// The temporary file a replace writes first.
inline std::filesystem::path TempFileOf(const std::filesystem::path& file) { return WithSuffix(file, ".tmp"); }

// Writes `bytes` to a temporary file, syncs it, renames it over `file` and
// syncs the folder, creating the folder when missing: afterwards the file is
// either the old one or the new one, whole. Returns an error text, empty on
// success. `onHalfWritten` runs after the first half is written (tests).
std::string ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                  const std::function<void()>& onHalfWritten = {});

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

// Renames an unusable file to "<file>.corrupt-<UTC stamp>" (with -1, -2 …
// when taken). Returns where it went, or nullopt with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace zk
