/*
 * Deletes the keyword from a new favourites store unless the source is missing or shows history.
 */
#include "app/screens/FavouriteEditClosure.h"

#include "data/FavoritesStore.h"

namespace uydict {

void FavouriteEditClosure::DeleteFavourite() const {
  if (!Source || Source->IsHistory()) return;
  FavoritesStore().Delete(Keyword);
}

}  // namespace uydict
