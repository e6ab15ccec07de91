#pragma once
// The renderer's texture pages as kept on the CPU: rasterised sprites and glyphs packed on
// shelves, each with its edge pixels repeated once around it so filtering never reads a
// neighbour. The GL side uploads what changed since it last looked.

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Where an image landed: its texels, without the repeated edge.
struct AtlasSlot {
  int page = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class AtlasPages {
 public:
  // Every GL ES 2 device of the last decade takes 2048 textures; one page then holds the whole
  // interface, so screens batch into few draw calls.
  static constexpr int kDefaultPageSize = 2048;
  static constexpr int kDefaultMaxPages = 8;

  struct Page {
    std::vector<std::uint8_t> pixels;  // premultiplied RGBA, top row first
    // Rows [dirtyTop, dirtyBottom) changed since the last TakeDirtyRows.
    int dirtyTop = 0;
    int dirtyBottom = 0;
  };

  explicit AtlasPages(int pageSize = kDefaultPageSize, int maxPages = kDefaultMaxPages);

  int PageSize() const { return pageSize_; }
  // The largest side an image may have.
  int MaxImageSide() const { return pageSize_ - 2; }

  // Copies `rgba` (width x height, premultiplied, top row first) in. Nothing when the image is
  // larger than a page, or every page is full: the caller draws without it and may Clear().
  std::optional<AtlasSlot> Add(int width, int height, const std::uint8_t* rgba);
  // Drops every image and page. Slots handed out before are no longer valid.
  void Clear();
  // Counts the clears, so the GL side knows to start its textures afresh.
  std::uint64_t Generation() const { return generation_; }
  // Set when an image found no room; cleared by Clear().
  bool Exhausted() const { return exhausted_; }

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const Page& GetPage(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  // The changed rows of a page, now counted as uploaded; nullopt when nothing changed.
  std::optional<std::pair<int, int>> TakeDirtyRows(int index);

 private:
  struct Shelf {
    int page;
    int y;
    int height;
    int used;
  };

  bool Place(int cellWidth, int cellHeight, int& page, int& x, int& y);

  int pageSize_;
  int maxPages_;
  std::vector<Page> pages_;
  std::vector<int> pageFill_;  // rows taken by shelves, per page
  std::vector<Shelf> shelves_;
  std::uint64_t generation_ = 0;
  bool exhausted_ = false;
};

}  // namespace platform
