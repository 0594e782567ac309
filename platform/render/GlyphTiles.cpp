#include "platform/render/GlyphTiles.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <list>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace render {

namespace {

// Wider than this a row is not kept (a text that runs far off the screen).
constexpr int kWidestRow = 8192;
// Rows of finished pixels take four bytes a pixel: a screenful at scale 2 is some 3 MB.
constexpr std::size_t kDefaultBudget = 32u << 20;
constexpr std::size_t kMostSeen = 4096;

// One block at one scale and offset within a pixel.
struct Placement {
  std::uint64_t layout;
  std::size_t index;
  unsigned serial;
  double scale;
  // The block's offset within a pixel. Glyph positions are rounded to whole device pixels where
  // they are drawn, so only a paint at the very same offset draws the very same pixels.
  double offsetX;
  double offsetY;
  // Finished pixels: the text's colour over the backdrop (channels, alpha last); a mask: none.
  bool finished;
  std::array<double, 4> colour;
  std::array<double, 4> backdrop;
  friend bool operator==(const Placement&, const Placement&) = default;
};

struct RowKey {
  Placement placement;
  long row;
  friend bool operator==(const RowKey&, const RowKey&) = default;
};

std::size_t Mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

struct PlacementHash {
  std::size_t operator()(const Placement& p) const {
    std::size_t h = std::hash<std::uint64_t>{}(p.layout);
    h = Mix(h, p.index);
    h = Mix(h, p.serial);
    h = Mix(h, std::hash<double>{}(p.scale));
    h = Mix(h, std::hash<double>{}(p.offsetX));
    h = Mix(h, std::hash<double>{}(p.offsetY));
    for (std::size_t i = 0; i < 4; ++i) {
      h = Mix(h, std::hash<double>{}(p.colour[i]));
      h = Mix(h, std::hash<double>{}(p.backdrop[i]));
    }
    return Mix(h, p.finished);
  }
};

struct RowKeyHash {
  std::size_t operator()(const RowKey& k) const {
    return Mix(PlacementHash{}(k.placement), static_cast<std::size_t>(k.row));
  }
};

// A row as kept: a mask (A8), or finished pixels (ARGB32).
struct Row {
  RowKey key;
  cairo_surface_t* surface;
  std::size_t bytes;
};

class Store {
 public:
  ~Store() {
    for (Row& row : lru_) cairo_surface_destroy(row.surface);
  }

  // The row's surface (a new reference), drawn by `make` when it is not kept.
  template <typename Make>
  cairo_surface_t* Get(const RowKey& key, Make make) {
    {
      const std::lock_guard lock(mutex_);
      if (const auto found = index_.find(key); found != index_.end()) {
        lru_.splice(lru_.begin(), lru_, found->second);
        return cairo_surface_reference(found->second->surface);
      }
    }
    cairo_surface_t* surface = make();
    const std::size_t bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                              static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    const std::lock_guard lock(mutex_);
    ++drawn_;
    if (key.placement.finished) ++finished_;
    if (const auto found = index_.find(key); found != index_.end()) return surface;  // raced
    lru_.push_front(Row{key, cairo_surface_reference(surface), bytes});
    index_.emplace(key, lru_.begin());
    bytes_ += bytes;
    Trim();
    return surface;
  }

  // True from the second time a placement is asked for.
  bool SeenBefore(const Placement& placement) {
    const std::lock_guard lock(mutex_);
    // A text moved to a new offset within a pixel on every frame (an animation) would make this
    // grow for as long as its layout lives; starting over costs each block one more first paint.
    if (seen_.size() >= kMostSeen) seen_.clear();
    return !seen_.insert(placement).second;
  }

  void Forget(std::uint64_t layout) {
    const std::lock_guard lock(mutex_);
    for (auto it = lru_.begin(); it != lru_.end();) {
      it = it->key.placement.layout == layout ? Drop(it) : std::next(it);
    }
    std::erase_if(seen_, [&](const Placement& p) { return p.layout == layout; });
  }

  std::uint64_t Drawn() {
    const std::lock_guard lock(mutex_);
    return drawn_;
  }
  std::uint64_t Finished() {
    const std::lock_guard lock(mutex_);
    return finished_;
  }
  std::size_t Bytes() {
    const std::lock_guard lock(mutex_);
    return bytes_;
  }
  std::size_t SetBudget(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    const std::size_t before = budget_;
    budget_ = bytes;
    Trim();
    return before;
  }

 private:
  using Iterator = std::list<Row>::iterator;

  Iterator Drop(Iterator it) {
    index_.erase(it->key);
    bytes_ -= it->bytes;
    cairo_surface_destroy(it->surface);
    return lru_.erase(it);
  }
  void Trim() {
    while (bytes_ > budget_ && !lru_.empty()) Drop(std::prev(lru_.end()));
  }

  std::mutex mutex_;
  std::list<Row> lru_;  // most recently used first
  std::unordered_map<RowKey, Iterator, RowKeyHash> index_;
  std::unordered_set<Placement, PlacementHash> seen_;
  std::size_t bytes_ = 0;
  std::size_t budget_ = kDefaultBudget;
  std::uint64_t drawn_ = 0;
  std::uint64_t finished_ = 0;
};

Store& TheStore() {
  static Store* store = new Store;  // never destroyed: layouts may end after static destruction
  return *store;
}

}  // namespace

std::uint64_t GlyphTiles::NewLayout() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void GlyphTiles::Forget(std::uint64_t layout) { TheStore().Forget(layout); }

std::uint64_t GlyphTiles::RowsDrawn() { return TheStore().Drawn(); }

std::uint64_t GlyphTiles::FinishedRowsDrawn() { return TheStore().Finished(); }

std::size_t GlyphTiles::BytesKept() { return TheStore().Bytes(); }

std::size_t GlyphTiles::SetBudget(std::size_t bytes) { return TheStore().SetBudget(bytes); }

bool GlyphTiles::Paint(cairo_t* cr, const Block& block, ui::Point topLeft, const ui::Color& color,
                       const Backdrop& backdropOf, const DrawLines& draw) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double scale = m.xx;
  if (m.xy != 0 || m.yx != 0 || m.yy != scale || !(scale > 0) || block.ink.IsEmpty()) return false;
  // The block's top left in device pixels: a whole pixel and the offset within it.
  double x = topLeft.x;
  double y = topLeft.y;
  cairo_user_to_device(cr, &x, &y);
  const double pixelX = std::floor(x);
  const double pixelY = std::floor(y);
  const double offsetX = x - pixelX;
  const double offsetY = y - pixelY;
  // The rows span the ink across, with pixels to spare: what is drawn passes the ink box pango
  // gives by a pixel or so (glyphs are placed at whole pixels, and antialiased).
  constexpr int kSpare = 2;
  const double inkLeft = offsetX + block.ink.MinX() * scale;
  const double inkRight = offsetX + block.ink.MaxX() * scale;
  const int left = static_cast<int>(std::floor(inkLeft)) - kSpare;
  const int width = static_cast<int>(std::ceil(inkRight)) + kSpare - left;
  if (width <= 0 || width > kWidestRow) return false;

  const Placement seen{block.layout, block.index, block.serial, scale, offsetX, offsetY, false, {}, {}};
  Store& store = TheStore();
  if (!store.SeenBefore(seen)) return false;

  // The rows stack down from the ink's top (relative to the block's pixel, pixels to spare
  // above and below) and end at its bottom, so a line of text is one short row.
  const int inkTop = static_cast<int>(std::floor(offsetY + block.ink.MinY() * scale)) - kSpare;
  const int inkBottom = static_cast<int>(std::ceil(offsetY + block.ink.MaxY() * scale)) + kSpare;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  double clipLeft = 0;
  double clipTop = 0;
  double clipRight = 0;
  double clipBottom = 0;
  cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
  const double top = std::max(clipTop - pixelY, static_cast<double>(inkTop));
  const double bottom = std::min(clipBottom - pixelY, static_cast<double>(inkBottom));
  const bool across = clipLeft < pixelX + left + width && clipRight > pixelX + left;
  if (across && top < bottom) {
    const long first = static_cast<long>(std::floor((top - inkTop) / kRowHeight));
    const long last = static_cast<long>(std::ceil((bottom - inkTop) / kRowHeight));
    // Rows of finished pixels where a solid colour lies under all of them that is painted (in
    // user space: the rows, within the clip).
    std::optional<ui::Color> backdrop;
    if (backdropOf) {
      const double areaLeft = std::max(clipLeft, pixelX + left);
      const double areaRight = std::min(clipRight, pixelX + left + width);
      backdrop = backdropOf(ui::Rect((areaLeft - m.x0) / scale, (pixelY + top - m.y0) / scale,
                                     (areaRight - areaLeft) / scale, (bottom - top) / scale));
    }
    const bool finished = backdrop.has_value();
    Placement placement = seen;
    if (finished) {
      placement.finished = true;
      placement.colour = {color.red, color.green, color.blue, color.alpha};
      placement.backdrop = {backdrop->red, backdrop->green, backdrop->blue, backdrop->alpha};
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    } else {
      cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    }
    for (long row = first; row < last; ++row) {
      const long rowTop = inkTop + row * kRowHeight;
      const int height = static_cast<int>(std::min<long>(kRowHeight, inkBottom - rowTop));
      cairo_surface_t* kept = store.Get(RowKey{placement, row}, [&] {
        cairo_surface_t* surface = cairo_image_surface_create(
            finished ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8, width, height);
        // Drawn under the very transform the block is painted under (pango and cairo place the
        // glyphs from it), the pixels moved to where the row lies on the target.
        cairo_surface_set_device_offset(surface, -(pixelX + left),
                                        -(pixelY + static_cast<double>(rowTop)));
        cairo_t* rowCr = cairo_create(surface);
        if (finished) {
          cairo_set_source_rgba(rowCr, backdrop->red, backdrop->green, backdrop->blue,
                                backdrop->alpha);
          cairo_paint(rowCr);
          cairo_set_source_rgba(rowCr, color.red, color.green, color.blue, color.alpha);
        } else {
          // Coverage only, glyph over glyph as they are laid over the target when drawn there,
          // so that the colour laid down through it gives the very same pixels.
          cairo_set_source_rgba(rowCr, 0, 0, 0, 1);
        }
        cairo_set_matrix(rowCr, &m);
        draw(rowCr, (static_cast<double>(rowTop) - offsetY) / scale,
             (static_cast<double>(rowTop + height) - offsetY) / scale);
        cairo_destroy(rowCr);
        cairo_surface_flush(surface);
        cairo_surface_set_device_offset(surface, 0, 0);  // laid down by its pixels from here on
        return surface;
      });
      const double rowX = pixelX + left;
      const double rowY = pixelY + static_cast<double>(rowTop);
      if (finished) {
        // The row's pixels as they stand, within the row only.
        cairo_set_source_surface(cr, kept, rowX, rowY);
        cairo_rectangle(cr, rowX, rowY, width, height);
        cairo_fill(cr);
      } else {
        cairo_mask_surface(cr, kept, rowX, rowY);
      }
      cairo_surface_destroy(kept);
    }
  }
  cairo_restore(cr);
  return true;
}

}  // namespace render
