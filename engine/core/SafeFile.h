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

// Every temporary file a replace writes first starts with this name; each
// save takes its own ("<file>.tmp-<pid>-<n>"), so two writers never share one.
inline std::filesystem::path TempFileOf(const std::filesystem::path& file) { return WithSuffix(file, ".tmp"); }
// Removes the temporary files interrupted saves of `file` left behind; call
// only while holding the data folder (DataFolderLock). Returns how many.
int RemoveLeftoverTemps(const std::filesystem::path& file);

// Writes `bytes` to a temporary file, syncs it, renames it over `file` and
// syncs the folder, creating the folder when missing: afterwards the file is
// either the old one or the new one, whole. Returns an error text, empty on
// success. `onHalfWritten` runs after the first half is written (tests).
std::string ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                  const std::function<void()>& onHalfWritten = {});

// Writes `bytes` to `file` in place (a picture, a device), every error checked,
// the close's included. Returns an error text, empty on success.
std::string WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

// The whole file, when it is a regular file of at most `maxBytes`; anything
// else (a folder, a FIFO, a device, a huge file) is refused without blocking.
// Returns an error text, empty on success.
std::string ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& out);

// Renames an unusable file to "<file>.corrupt-<UTC stamp>" (with -1, -2 …
// when taken). Returns where it went, or nullopt with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error);
// Writes `bytes` (the file as it was read) under the same kind of name and
// leaves `file` where it is.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::string_view bytes,
                                               std::string& error);

}  // namespace zk
