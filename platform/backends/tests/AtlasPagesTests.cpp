/*
 * Checks how images are packed into square texture pages with a one-pixel ring of repeated edge
 * around each. Test images carry their own coordinates and a tag in their pixels, so reading a
 * page back shows which image landed where. The tests cover placement, the page limit with a fresh
 * start after it, and the reporting of changed rows.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/backends/AtlasPages.h"

namespace platform {
namespace {

// An image whose every pixel says where it is and which image it belongs to.
std::vector<std::uint8_t> Image(int width, int height, std::uint8_t tag) {
  // Red holds x, green y and blue the tag. Coordinates are cut to a byte, so they stay distinct
  // only up to 256 pixels a side.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag, 255});
    }
  }
  return pixels;
}

// Pages are square, so PageSize is also the row length; four bytes make a pixel.
std::array<std::uint8_t, 4> PageAt(const AtlasPages& pages, int page, int x, int y) {
  const auto& pixels = pages.GetPage(page).pixels;
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pages.PageSize()) +
                          static_cast<std::size_t>(x)) *
                         4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

TEST(AtlasPagesTest, ImagesLandApartWithTheirEdgesRepeatedAround) {
  AtlasPages pages(64, 1);
  std::vector<AtlasSlot> slots;
  for (std::uint8_t tag = 1; tag <= 6; ++tag) {
    // Sizes run from 7x5 to 12x10, so the pixel (2, 3) checked below exists in each image.
    const int width = 6 + tag;
    const int height = 4 + tag;
    const auto image = Image(width, height, tag);
    const auto slot = pages.Add(width, height, image.data());
    ASSERT_TRUE(slot) << int(tag);
    slots.push_back(*slot);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const AtlasSlot& s = slots[i];
    const auto tag = static_cast<std::uint8_t>(i + 1);
    EXPECT_EQ(PageAt(pages, 0, s.x + 2, s.y + 3), (std::array<std::uint8_t, 4>{2, 3, tag, 255}));
    // The ring around the image repeats its edge.
    EXPECT_EQ(PageAt(pages, 0, s.x - 1, s.y - 1), (std::array<std::uint8_t, 4>{0, 0, tag, 255}));
    EXPECT_EQ(PageAt(pages, 0, s.x + s.width, s.y + 1),
              (std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(s.width - 1), 1, tag, 255}));
    EXPECT_EQ(PageAt(pages, 0, s.x + 1, s.y + s.height),
              (std::array<std::uint8_t, 4>{1, static_cast<std::uint8_t>(s.height - 1), tag, 255}));
    for (std::size_t j = 0; j < i; ++j) {
      const AtlasSlot& o = slots[j];
      // A ring ends at x + width, so x + width + 1 is the first free column. Rings may touch but
      // not share a pixel.
      const bool apart = s.x + s.width + 1 <= o.x - 1 || o.x + o.width + 1 <= s.x - 1 ||
                         s.y + s.height + 1 <= o.y - 1 || o.y + o.height + 1 <= s.y - 1;
      EXPECT_TRUE(apart) << "images " << i << " and " << j << " overlap with their edges";
    }
  }
}

TEST(AtlasPagesTest, FullPagesOpenNewOnesUpToTheLimitThenStartAfresh) {
  AtlasPages pages(32, 2);
  const auto image = Image(30, 30, 1);
  // 31 pixels and a ring need 33, one more than the page has; 30 need exactly 32 and fill it. The
  // refusal for size must not count as running out of pages, as the check of Exhausted below
  // shows.
  EXPECT_FALSE(pages.Add(31, 31, Image(31, 31, 1).data())) << "larger than a page with its edge";
  EXPECT_EQ(pages.Add(30, 30, image.data())->page, 0);
  EXPECT_EQ(pages.Add(30, 30, image.data())->page, 1);
  EXPECT_FALSE(pages.Exhausted());
  EXPECT_FALSE(pages.Add(30, 30, image.data()));
  EXPECT_TRUE(pages.Exhausted());

  const std::uint64_t generation = pages.Generation();
  // Clearing drops the pages and the exhausted state together, and raises the generation by one.
  pages.Clear();
  EXPECT_EQ(pages.Generation(), generation + 1);
  EXPECT_EQ(pages.PageCount(), 0);
  EXPECT_FALSE(pages.Exhausted());
  EXPECT_TRUE(pages.Add(30, 30, image.data()));
}

TEST(AtlasPagesTest, DirtyRowsCoverEverythingAddedSinceTheLastLook) {
  AtlasPages pages(64, 1);
  const auto small = Image(10, 10, 1);
  const auto tall = Image(10, 20, 2);
  pages.Add(10, 10, small.data());
  // Ten rows plus the ring above and below make 12. Taking the rows also resets them, so asking
  // again gives nothing.
  EXPECT_EQ(pages.TakeDirtyRows(0), (std::pair<int, int>{0, 12}));
  EXPECT_FALSE(pages.TakeDirtyRows(0));
  pages.Add(10, 20, tall.data());
  pages.Add(10, 10, small.data());
  const auto rows = pages.TakeDirtyRows(0);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->first, 0) << "the second small image shares the first shelf";
  // Of these 38 rows, 22 are the tall image's 20 and its ring; the rest is the room above it.
  EXPECT_GE(rows->second, 16 + 22);
  // Asking for a page that does not exist gives nothing.
  EXPECT_FALSE(pages.TakeDirtyRows(5));
}

}  // namespace
}  // namespace platform
