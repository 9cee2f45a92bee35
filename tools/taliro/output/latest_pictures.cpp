/*
 * Each tile has one slot, at its number less one, which a newer picture overwrites.
 */
#include "taliro/output/latest_pictures.h"

namespace taliro::tools {

void LatestPictures::stored(const StoredPicture& picture) {
  // Size 0 marks an empty slot, so such a picture is not stored.
  if (picture.tileNumber < 1 || picture.tileNumber > core::tileCount || picture.size == 0) return;
  latest_[static_cast<std::size_t>(picture.tileNumber - 1)] = picture;
}

std::optional<StoredPicture> LatestPictures::smallest() const {
  std::optional<StoredPicture> best;
  for (const StoredPicture& picture : latest_) {
    if (picture.size > 0 && (!best || picture.size < best->size)) best = picture;
  }
  return best;
}

}  // namespace taliro::tools
