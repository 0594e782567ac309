#pragma once
// The user's favourites, in an SQLite database in the Library folder. Every operation opens its
// own connection, runs one prepared statement with bound parameters and closes the connection,
// so callers on any thread may use their own store objects. The database is in write-ahead
// journal mode, so readers never block a writer. No failure reaches the caller: each
// writes one console line and gives false, an empty list or nothing.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace uydict {

// [0] keyword, [1] dictionary Id, [2] date text: the shape of a history entry too.
using Favorite = std::array<std::u16string, 3>;

class FavoritesStore {
 public:
  FavoritesStore() = default;

  std::filesystem::path GetDatabasePath() const;
  // True when the path holds an SQLite database; an empty file counts as missing.
  bool DatabaseExists() const;
  // Makes the database and its table unless another caller made it first. Creation is serialised
  // across the process, and the database appears under its name only once its table exists. An
  // empty file in its place is replaced; a file that is not a database is first renamed aside
  // (with a console line), so nothing is lost.
  bool CreateDatabase();
  bool Add(std::u16string_view keyword, std::u16string_view dictionaryId);
  // Deletes every favourite with that keyword.
  bool Delete(std::u16string_view keyword);
  bool Contains(std::u16string_view keyword);
  // Newest first; empty, and no file made, when the database does not exist.
  std::vector<Favorite> LoadAll();
  void DeleteAll();
};

}  // namespace uydict
