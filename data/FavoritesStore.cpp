#include "data/FavoritesStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

}  // namespace

std::filesystem::path FavoritesStore::GetDatabasePath() const { return ns::Folders::Current()->Library() / kDatabaseFileName; }

bool FavoritesStore::DatabaseExists() const {
  std::error_code ec;
  return std::filesystem::exists(GetDatabasePath(), ec);
}

bool FavoritesStore::CreateDatabase() {
  return Guarded(kCreateFailureLine, false, [this] {
    std::lock_guard lock(CreationLock());
    if (DatabaseExists()) return true;  // made by another caller while this one waited
    const auto path = GetDatabasePath();
    std::filesystem::create_directories(path.parent_path());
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
