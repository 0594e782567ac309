/*
 * Builds images three ways: from a PNG file, whose pixel size comes from its header alone, from
 * pixels in memory, or by name from the main bundle. Named picks a file by screen scale and hands
 * it to FromFile, which gets the size from PngSize and the scale from ScaleFromName. Images that
 * are found go into a static cache keyed by bundle folder and name, so later lookups return the
 * same shared object.
 */
#include "platform/ui/Image.h"

#include <array>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "platform/ns/Bundle.h"
#include "platform/ns/Text.h"
#include "platform/ui/Screen.h"

namespace ui {

namespace {

// Most significant byte first: bytes 00 00 01 2C give 300.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// Reads the size from a PNG's signature and IHDR chunk, the first 24 bytes of the file.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // A file shorter than 24 bytes fails the read and yields no size.
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) {
    return std::nullopt;
  }
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (head[i] != kSignature[i]) return std::nullopt;
  }
  // Bytes 8 to 11 hold the first chunk's length, which the PNG format fixes at 13 for IHDR, and
  // bytes 12 to 15 hold its type.
  if (BigEndian32(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' ||
      head[15] != 'R') {
    return std::nullopt;
  }
  const std::uint32_t width = BigEndian32(&head[16]);
  const std::uint32_t height = BigEndian32(&head[20]);
  // The format allows up to 2^31 - 1; zero is invalid.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
  return std::make_pair(static_cast<int>(width), static_cast<int>(height));
}

double ScaleFromName(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  // The stem must be longer than the suffix: "icon@2x" gives 2, while a file named only "@2x.png"
  // gives 1.
  if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@3x") == 0) return 3;
  if (stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0) return 2;
  return 1;
}

}  // namespace

// A scale of zero, a negative scale or NaN becomes 1, so Size never divides by zero.
Image::Image(int pixelWidth, int pixelHeight, double scale)
    : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), scale_(scale > 0 ? scale : 1) {}

ui::Size Image::Size() const {
  // Pixels over scale: 200 by 100 pixels at scale 2 are 100 by 50 points.
  return ui::Size{pixelWidth_ / scale_, pixelHeight_ / scale_};
}

std::shared_ptr<Image> Image::FromFile(const std::filesystem::path& path) {
  const auto size = PngSize(path);
  if (!size) return nullptr;
  auto image = std::make_shared<Image>(size->first, size->second, ScaleFromName(path));
  image->file_ = path;
  return image;
}

std::shared_ptr<Image> Image::FromPixels(int pixelWidth, int pixelHeight, double scale,
                                         std::vector<std::uint32_t> pixels) {
  auto image = std::make_shared<Image>(pixelWidth > 0 ? pixelWidth : 0,
                                       pixelHeight > 0 ? pixelHeight : 0, scale);
  // The product uses the clamped sizes stored in the image; on a mismatch pixels_ stays empty.
  if (pixels.size() == static_cast<std::size_t>(image->pixelWidth_) *
                           static_cast<std::size_t>(image->pixelHeight_)) {
    image->pixels_ = std::move(pixels);
  }
  return image;
}

std::shared_ptr<Image> Image::Named(std::u16string_view name) {
  const auto bundle = ns::Bundle::Main();
  static std::map<std::pair<std::filesystem::path, std::u16string>, std::shared_ptr<Image>> cache;
  const auto key = std::make_pair(bundle->Folder(), std::u16string(name));
  // Only images that are found are cached, so a missing one is looked up again on each call.
  if (const auto it = cache.find(key); it != cache.end()) return it->second;

  std::u16string base(name);
  std::u16string type = u"png";
  // A dot at index 0 is no extension: ".hidden" is looked up as ".hidden.png", while "a.b.png"
  // splits into base "a.b" and type "png".
  if (const auto dot = base.rfind(u'.'); dot != std::u16string::npos && dot > 0) {
    type = base.substr(dot + 1);
    base.resize(dot);
  }
  std::shared_ptr<Image> image;
  if (Screen::Main().Scale() >= 2) {
    if (const auto path = bundle->PathForResource(base + u"@2x", type)) image = FromFile(*path);
  }
  if (!image) {
    if (const auto path = bundle->PathForResource(base, type)) image = FromFile(*path);
  }
  // A screen of a smaller scale (a window made smaller for a small display) takes the @2x form
  // when that is the only one, drawn at its own scale, rather than no image at all.
  if (!image) {
    if (const auto path = bundle->PathForResource(base + u"@2x", type)) image = FromFile(*path);
  }
  if (image) cache.emplace(key, image);
  return image;
}

}  // namespace ui
