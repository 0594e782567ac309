#include "data/FavoritesStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/ns/Console.h"
#include "platform/ns/DateText.h"
#include "platform/ns/Folders.h"
#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {
namespace {

constexpr std::string_view kDatabaseFileName = "favorites.db";
// A statement waits this long for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kCreateTable =
    "CREATE TABLE Favorites (Keyword TEXT, DictionaryId TEXT, Date TEXT)";
constexpr const char* kInsert =
    "INSERT INTO Favorites (Keyword, DictionaryId, Date) VALUES (:keyword, :dictionaryId, :date)";
constexpr const char* kDeleteKeyword = "DELETE FROM Favorites WHERE Keyword = :keyword";
constexpr const char* kSelectKeyword = "SELECT Keyword FROM Favorites WHERE Keyword = :keyword";
constexpr const char* kSelectAll = "SELECT Keyword, DictionaryId, Date FROM Favorites ORDER BY rowid DESC";
constexpr const char* kDeleteAll = "DELETE FROM Favorites";

constexpr std::string_view kCreateFailureLine = "Creating the favourites database failed: ";
constexpr std::string_view kMovedAsideLine = "The favourites file was not a database; it was kept as ";
// Every SQLite database file begins with these 16 bytes.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
constexpr std::string_view kFailureLine = "A favourites database operation failed: ";


class SqliteError : public IoError {
 public:
  using IoError::IoError;
};

class Connection {
 public:
  // Never creates the file: a missing database is a failure, not a new empty one.
  explicit Connection(const std::filesystem::path& path) {
    const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      sqlite3_close_v2(db_);
      throw SqliteError(message + " (" + path.string() + ")");
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Write-ahead journal: readers never block the writer. New databases are made in this mode
    // (it is kept in the file); this moves a database made before. Should the switch fail, the
    // statement still runs in the mode the file has.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  }
  ~Connection() { sqlite3_close_v2(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* Get() const { return db_; }
  [[noreturn]] void Fail() const { throw SqliteError(sqlite3_errmsg(db_)); }

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(const Connection& connection, const char* sql) : connection_(connection) {
    if (sqlite3_prepare_v2(connection.Get(), sql, -1, &stmt_, nullptr) != SQLITE_OK) connection.Fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(const char* name, std::u16string_view value) {
    const int index = sqlite3_bind_parameter_index(stmt_, name);
    const std::string utf8 = ns::Utf16ToUtf8(value);
    if (index == 0 || sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()),
                                        SQLITE_TRANSIENT) != SQLITE_OK) {
      connection_.Fail();
    }
    return *this;
  }

  // True while a row is there to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    connection_.Fail();
  }

  void Run() {
    while (Step()) {
    }
  }

  int Column(std::string_view name) const {
    for (int i = 0, n = sqlite3_column_count(stmt_); i < n; ++i) {
      if (name == sqlite3_column_name(stmt_, i)) return i;
    }
    throw SqliteError("No column " + std::string(name));
  }

  // An SQL NULL reads as the empty text.
  std::u16string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? ns::Utf8ToUtf16(std::string_view(text, static_cast<std::size_t>(bytes))) : std::u16string();
  }

 private:
  const Connection& connection_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs an operation; a failure becomes one console line and the fallback result.
template <typename Result, typename Operation>
Result Guarded(std::string_view line, Result fallback, Operation operation) {
  try {
    return operation();
  } catch (const std::exception& e) {
    ns::Console::WriteLine(std::string(line) + e.what());
    return fallback;
  }
}

std::mutex& CreationLock() {
  static std::mutex lock;
  return lock;
}

enum class FileKind { Missing, Empty, Database, Other };

FileKind KindOf(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return FileKind::Missing;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size == 0) return FileKind::Empty;
  std::ifstream in(path, std::ios::binary);
  std::string head(kSqliteHeader.size(), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  return in && head == kSqliteHeader ? FileKind::Database : FileKind::Other;
}

// Renames a file that is not a database out of the way, to the first free name with a suffix, so
// that nothing the user had is lost.
void MoveAside(const std::filesystem::path& path) {
  for (int n = 1;; ++n) {
    std::filesystem::path aside = path;
    aside += ".not-a-database-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(aside, ec)) continue;
    // link then unlink, so that a name taken meanwhile is never overwritten.
    if (link(path.c_str(), aside.c_str()) != 0) {
      if (errno == EEXIST) continue;
      throw IoError("Cannot move " + path.string() + " aside: " + std::strerror(errno));
    }
    unlink(path.c_str());
    ns::Console::WriteLine(std::string(kMovedAsideLine) + aside.string());
    return;
  }
}

}  // namespace

std::filesystem::path FavoritesStore::GetDatabasePath() const { return ns::Folders::Current()->Library() / kDatabaseFileName; }

bool FavoritesStore::DatabaseExists() const { return KindOf(GetDatabasePath()) == FileKind::Database; }

bool FavoritesStore::CreateDatabase() {
  return Guarded(kCreateFailureLine, false, [this] {
    std::lock_guard lock(CreationLock());
    const auto path = GetDatabasePath();
    switch (KindOf(path)) {
      case FileKind::Database:
        return true;  // made by another caller while this one waited
      case FileKind::Empty:
        unlink(path.c_str());  // holds nothing: counts as missing
        break;
      case FileKind::Other:
        MoveAside(path);
        break;
      case FileKind::Missing:
        break;
    }
    ns::CreateFolders(path.parent_path());
    // The database is made under a temporary name and linked into place once its table exists,
    // so no other connection ever opens a database without the table.
    std::string temp = path.string() + ".tmp-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) throw IoError("Cannot create a temporary file beside " + path.string());
    close(fd);
    struct RemoveTemp {
      const std::string& name;
      ~RemoveTemp() { unlink(name.c_str()); }
    } removeTemp{temp};
    {
      Connection connection(temp);
      Statement(connection, kCreateTable).Run();
      // The last connection to close puts the journal back into the file, so the database is
      // whole when it is linked into place.
    }
    if (link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) {
      throw IoError("Cannot put the database in place: " + std::string(std::strerror(errno)));
    }
    return true;
  });
}

bool FavoritesStore::Add(std::u16string_view keyword, std::u16string_view dictionaryId) {
  return Guarded(kFailureLine, false, [&] {
    Connection connection(GetDatabasePath());
    Statement(connection, kInsert)
        .Bind(":keyword", keyword)
        .Bind(":dictionaryId", dictionaryId)
        .Bind(":date", ns::DateText::Now())
        .Run();
    return true;
  });
}

bool FavoritesStore::Delete(std::u16string_view keyword) {
  return Guarded(kFailureLine, false, [&] {
    Connection connection(GetDatabasePath());
    Statement(connection, kDeleteKeyword).Bind(":keyword", keyword).Run();
    return true;
  });
}

bool FavoritesStore::Contains(std::u16string_view keyword) {
  return Guarded(kFailureLine, false, [&] {
    Connection connection(GetDatabasePath());
    Statement select(connection, kSelectKeyword);
    return select.Bind(":keyword", keyword).Step();
  });
}

std::vector<Favorite> FavoritesStore::LoadAll() {
  if (!DatabaseExists()) return {};
  return Guarded(kFailureLine, std::vector<Favorite>(), [&] {
    Connection connection(GetDatabasePath());
    Statement select(connection, kSelectAll);
    std::vector<Favorite> list;
    const int keyword = select.Column("Keyword");
    const int id = select.Column("DictionaryId");
    const int date = select.Column("Date");
    while (select.Step()) list.push_back({select.Text(keyword), select.Text(id), select.Text(date)});
    return list;
  });
}

void FavoritesStore::DeleteAll() {
  Guarded(kFailureLine, false, [&] {
    Connection connection(GetDatabasePath());
    Statement(connection, kDeleteAll).Run();
    return true;
  });
}

}  // namespace uydict
