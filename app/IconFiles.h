#pragma once
// The game's icon as files, drawn by the art code: the sizes desktops and
// browsers ask for, the maskable ones of a web app, and a favicon.
#include <filesystem>
#include <string>
#include <vector>

namespace zk {

struct IconFile {
  std::string name;  // e.g. "zembrak-48.png"
  int size = 0;      // pixels a side
  bool maskable = false;
};

// Every PNG that WriteIcons writes.
const std::vector<IconFile>& IconFiles();
inline constexpr const char* kFaviconName = "favicon.ico";
// The pictures inside the favicon, each a PNG of IconFiles().
const std::vector<int>& FaviconSizes();

// Draws every icon and writes it into `dir` (made when missing). Returns an
// error text naming the file, empty on success.
std::string WriteIcons(const std::filesystem::path& dir);

}  // namespace zk
