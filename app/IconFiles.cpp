/*
 * Draws each icon at its own size, encodes it as PNG and writes it to a folder, keeping the
 * encoded bytes of the plain icons that FaviconSizes() names. Those bytes are then packed
 * unchanged into one ICO file. The first failure ends the work with its reason as the returned
 * text, leaving the files already written in place; an empty string means success.
 */
#include "app/IconFiles.h"

#include <SDL_image.h>

#include <cstdint>

#include "app/render/PngFile.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "scene/art/IconArt.h"

namespace zk {
namespace {

// Low byte first, as ICO wants its numbers: 32 in two bytes becomes 20 00 in hex.
void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// An ICO whose pictures are PNGs, as every browser and desktop reads them.
std::string Favicon(const std::vector<std::pair<int, std::string>>& pngs) {
  constexpr uint32_t kHeader = 6;
  constexpr uint32_t kEntry = 16;
  std::string out;
  PutLe(out, 0, 2);  // reserved
  PutLe(out, 1, 2);  // an icon, not a cursor
  PutLe(out, static_cast<uint32_t>(pngs.size()), 2);
  // Picture data starts after the header and all the entries: with three pictures at 6 + 3 * 16 =
  // 54. Each entry then moves the offset on by its PNG's length.
  uint32_t offset = kHeader + kEntry * static_cast<uint32_t>(pngs.size());
  for (const auto& [size, png] : pngs) {
    PutLe(out, static_cast<uint32_t>(size >= 256 ? 0 : size), 1);  // 0 stands for 256
    PutLe(out, static_cast<uint32_t>(size >= 256 ? 0 : size), 1);
    PutLe(out, 0, 1);   // no palette
    PutLe(out, 0, 1);   // reserved
    PutLe(out, 1, 2);   // planes
    PutLe(out, 32, 2);  // bits a pixel
    PutLe(out, static_cast<uint32_t>(png.size()), 4);
    PutLe(out, offset, 4);
    offset += static_cast<uint32_t>(png.size());
  }
  // The pictures must follow in the order of their entries, or the offsets written above would
  // point at the wrong ones.
  for (const auto& entry : pngs) out += entry.second;
  return out;
}

}  // namespace

const std::vector<IconFile>& IconFiles() {
  static const std::vector<IconFile> files = [] {
    std::vector<IconFile> f;
    for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) f.push_back({"zembrak-" + std::to_string(size) + ".png", size});
    for (int size : {192, 512}) f.push_back({"zembrak-maskable-" + std::to_string(size) + ".png", size, true});
    return f;
  }();
  return files;
}

const std::vector<int>& FaviconSizes() {
  // Each size here needs a plain icon of the same size in IconFiles(); one without a match would
  // be left out of the favicon with no error.
  static const std::vector<int> sizes = {16, 32, 48};
  return sizes;
}

std::string WriteIcons(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) return "cannot make the folder " + dir.string();
  std::vector<std::pair<int, std::string>> favicon;
  for (const IconFile& icon : IconFiles()) {
    const Image image = icon.maskable ? art::MaskableIcon(icon.size) : art::Icon(icon.size);
    std::string png;
    const std::filesystem::path file = dir / icon.name;
    if (!EncodePng(image, png)) return "cannot encode " + file.string() + " (" + IMG_GetError() + ")";
    if (std::string why = WriteWholeFile(file, png); !why.empty()) return why;
    for (int size : FaviconSizes()) {
      // Maskable icons are kept out, so a size present in both lists could not enter the favicon
      // twice.
      if (!icon.maskable && icon.size == size) favicon.emplace_back(size, png);
    }
  }
  const std::filesystem::path file = dir / kFaviconName;
  if (std::string why = WriteWholeFile(file, Favicon(favicon)); !why.empty()) return why;
  // The one added is the favicon, which IconFiles() does not list: 11 PNGs make 12 files.
  Log::Info("Icons: {} files written to {}", IconFiles().size() + 1, dir.string());
  return {};
}

}  // namespace zk
