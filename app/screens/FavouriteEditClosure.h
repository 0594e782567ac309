#pragma once
// One queued deletion of the favourites list: the deleted row's keyword and the source that
// queued it, whose mode is read when the work item runs.

#include <memory>
#include <string>

#include "app/screens/FavorateViewController.h"

namespace uydict {

class FavouriteEditClosure {
 public:
  FavouriteEditClosure(std::u16string keyword,
                       std::shared_ptr<FavorateViewController::FavoratetSource> source)
      : Keyword(std::move(keyword)), Source(std::move(source)) {}

  // On a pool worker: deletes every favourite with the keyword, with a store of its own.
  void DeleteFavourite() const;

  std::u16string Keyword;
  std::shared_ptr<FavorateViewController::FavoratetSource> Source;
};

}  // namespace uydict
