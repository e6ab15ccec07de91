/*
 * Packs RGBA images into square page buffers, shelf by shelf, for a reader that uploads the rows
 * that changed. Adding an image finds a spot, copies the pixels with a one-pixel repeated border
 * and widens the page's dirty range, which taking the dirty rows resets. Space is not given back
 * image by image: when the pages are full an add fails and sets a flag, and clearing drops
 * everything and bumps the generation.
 */
#include "platform/backends/AtlasPages.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The repeated edge on each side.
constexpr int kPad = 1;

}  // namespace

AtlasPages::AtlasPages(int pageSize, int maxPages)
    : pageSize_(std::max(8, pageSize)), maxPages_(std::max(1, maxPages)) {}

bool AtlasPages::Place(int cellWidth, int cellHeight, int& page, int& x, int& y) {
  // The lowest shelf that takes the cell without wasting much of its height.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves_) {
    // A 24-row shelf takes cells 16 to 24 rows high: 16 allows 16 + 8 = 24, while 15 allows just
    // 23 and goes elsewhere.
    if (shelf.height < cellHeight || shelf.height > cellHeight + std::max(8, cellHeight / 2)) continue;
    if (shelf.used + cellWidth > pageSize_) continue;
    if (!best || shelf.height < best->height) best = &shelf;
  }
  if (!best) {
    // Shelves come in steps of 8 rows, so glyphs of one size share them.
    const int height = std::min(pageSize_, (cellHeight + 7) / 8 * 8);
    int target = -1;
    for (int i = 0; i < PageCount(); ++i) {
      if (pageFill_[static_cast<std::size_t>(i)] + height <= pageSize_) {
        target = i;
        break;
      }
    }
    if (target < 0) {
      if (PageCount() >= maxPages_) return false;
      Page fresh;
      fresh.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_) * 4, 0);
      pages_.push_back(std::move(fresh));
      pageFill_.push_back(0);
      target = PageCount() - 1;
    }
    int& fill = pageFill_[static_cast<std::size_t>(target)];
    // The old fill is the new shelf's top row, so it must be read before the height is added.
    shelves_.push_back({target, fill, height, 0});
    fill += height;
    // push_back may move the shelves, so the pointer is taken after it.
    best = &shelves_.back();
  }
  page = best->page;
  x = best->used;
  y = best->y;
  best->used += cellWidth;
  return true;
}

std::optional<AtlasSlot> AtlasPages::Add(int width, int height, const std::uint8_t* rgba) {
  // Too large for any page: starting the pages afresh would not help, so this is no exhaustion.
  if (width <= 0 || height <= 0 || width > MaxImageSide() || height > MaxImageSide() || !rgba)
    return std::nullopt;
  const int cellWidth = width + 2 * kPad;
  const int cellHeight = height + 2 * kPad;
  int pageIndex = 0;
  int cellX = 0;
  int cellY = 0;
  if (!Place(cellWidth, cellHeight, pageIndex, cellX, cellY)) {
    exhausted_ = true;
    return std::nullopt;
  }
  Page& page = pages_[static_cast<std::size_t>(pageIndex)];
  const auto stride = static_cast<std::size_t>(pageSize_) * 4;
  const auto row = static_cast<std::size_t>(width) * 4;
  // Source row for each cell row: the first and last are repeated.
  for (int cy = 0; cy < cellHeight; ++cy) {
    // With a height of 4, cell rows 0 to 5 read source rows 0, 0, 1, 2, 3, 3; the copies below do
    // the same sideways, which fills the corners too.
    const int sy = std::clamp(cy - kPad, 0, height - 1);
    const std::uint8_t* source = rgba + static_cast<std::size_t>(sy) * row;
    std::uint8_t* target = page.pixels.data() + static_cast<std::size_t>(cellY + cy) * stride +
                           static_cast<std::size_t>(cellX) * 4;
    std::memcpy(target, source, 4);
    std::memcpy(target + 4, source, row);
    std::memcpy(target + 4 + row, source + row - 4, 4);
  }
  // Equal bounds mean a clean page; merging with its 0, 0 would stretch the range up to row 0.
  if (page.dirtyTop == page.dirtyBottom) {
    page.dirtyTop = cellY;
    page.dirtyBottom = cellY + cellHeight;
  } else {
    page.dirtyTop = std::min(page.dirtyTop, cellY);
    page.dirtyBottom = std::max(page.dirtyBottom, cellY + cellHeight);
  }
  return AtlasSlot{pageIndex, cellX + kPad, cellY + kPad, width, height};
}

void AtlasPages::Clear() {
  pages_.clear();
  pageFill_.clear();
  shelves_.clear();
  exhausted_ = false;
  ++generation_;
}

std::optional<std::pair<int, int>> AtlasPages::TakeDirtyRows(int index) {
  if (index < 0 || index >= PageCount()) return std::nullopt;
  Page& page = pages_[static_cast<std::size_t>(index)];
  if (page.dirtyTop == page.dirtyBottom) return std::nullopt;
  const std::pair<int, int> rows{page.dirtyTop, page.dirtyBottom};
  page.dirtyTop = page.dirtyBottom = 0;
  return rows;
}

}  // namespace platform
