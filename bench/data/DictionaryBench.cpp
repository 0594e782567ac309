// Dictionary lookups and suggestions, ours against peers in the same run, on the same words:
//   - a generated Uyghur dictionary of 1,000,000 headwords, written by the dictionary writer into a
//     temporary folder at start;
//   - the bundle's WordNet dictionary (en_en) when the build has made it.
// Peers: SQLite keyed by the headword, mapped and wholly cached (prepared statements), and the
// whole dictionary in one arena with its keys folded once (the limit: no file, nothing to decode).
// For suggestions the peer is the careful plain ranking of the same candidates (a two-row distance
// that stops once it cannot keep the pair), and every list must be identical to ours.
//
// Every keystroke, lookup and suggestion is timed on its own; each benchmark reports the median
// and the 99th percentile of its calls as counters (the Time column is the whole run), and the
// table after the benchmarks gives the ratios.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/DictionaryFile.h"
#include "data/DictionaryFileDefaults.h"
#include "data/DictionaryFormat.h"
#include "data/SpellingSuggester.h"
#include "platform/ns/Text.h"
#include "tests/data/PlainSuggestions.h"
#include "bench/Percentile.h"
#include "bench/data/GeneratedDictionary.h"
#include "tools/DictionaryWriter.h"

namespace {

using Clock = std::chrono::steady_clock;
using uydict::DictEntry;
using uydict::DictionaryFile;

constexpr std::size_t kHeadwords = 1'000'000;
constexpr std::size_t kPageRows = 16;
constexpr std::size_t kTypedWords = 5000;  // four keystrokes each
constexpr std::size_t kLookups = 20000;
constexpr std::size_t kSuggestions = 150;
constexpr std::int32_t kMaxSuggestions = 15;
constexpr int kTimedPasses = 3;

// --- Measurements ------------------------------------------------------------------------------

// Wall-clock time, and the thread's CPU time, which leaves out the time the scheduler gave to
// other processes: on a busy machine the wall-clock tail is mostly theirs.
struct Stats {
  double median = 0;  // microseconds
  double p99 = 0;
  double cpuMedian = 0;
  double cpuP99 = 0;
  double reads = -1;  // per call, -1 when not counted
  std::size_t calls = 0;
};

using uydict::bench::Percentile;

Stats Summarize(const std::vector<double>& micros, const std::vector<double>& cpu,
                const std::vector<double>& reads) {
  Stats s;
  s.median = Percentile(micros, 0.5);
  s.p99 = Percentile(micros, 0.99);
  s.cpuMedian = Percentile(cpu, 0.5);
  s.cpuP99 = Percentile(cpu, 0.99);
  s.calls = micros.size();
  if (!reads.empty()) {
    double sum = 0;
    for (const double r : reads) sum += r;
    s.reads = sum / static_cast<double>(reads.size());
  }
  return s;
}

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Heap bytes in use, malloc and new alike (SQLite allocates with malloc).
std::int64_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
}

// results[dataset][operation][peer]
std::map<std::string, std::map<std::string, std::map<std::string, Stats>>> results;
std::map<std::string, std::vector<std::string>> notes;
std::vector<std::string> failures;

void Report(benchmark::State& state, const std::string& dataset, const std::string& op,
            const std::string& peer, const Stats& s) {
  results[dataset][op][peer] = s;
  state.counters["median_us"] = s.median;
  state.counters["p99_us"] = s.p99;
  state.counters["cpu_median_us"] = s.cpuMedian;
  state.counters["cpu_p99_us"] = s.cpuP99;
  if (s.reads >= 0) state.counters["reads"] = s.reads;
  state.counters["calls"] = static_cast<double>(s.calls);
}

using uydict::bench::TempFolder;
using uydict::bench::WordMaker;

// --- SQLite ------------------------------------------------------------------------------------

void Check(int rc, sqlite3* db, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
    throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "?"));
  }
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement(sqlite3* db, const char* sql) {
    Check(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), db, sql);
  }
  ~Statement() { sqlite3_finalize(stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

std::u16string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return ns::Utf8ToUtf16(
      std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& utf8) {
  sqlite3_bind_text(stmt, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_STATIC);
}

// The words table keyed by the headword (and the record's place, since a headword may repeat):
// WITHOUT ROWID, so that a row lies in the key's B-tree itself and a page of 16 rows is read from
// neighbouring pages, filled in headword order from our own file. English headwords are compared
// ignoring (ASCII) case, as ours are; Arabic-script ones have no case and compare as bytes.
void BuildSqlite(const std::filesystem::path& path, bool ignoreCase, const DictionaryFile& file) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(path.c_str(), &db), db, "open");
  Check(sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr,
                     nullptr),
        db, "pragma");
  Check(sqlite3_exec(db,
                     ignoreCase ? "CREATE TABLE words(word TEXT NOT NULL COLLATE NOCASE, n INTEGER "
                                  "NOT NULL, definition TEXT NOT NULL, PRIMARY KEY(word, n)) "
                                  "WITHOUT ROWID"
                                : "CREATE TABLE words(word TEXT NOT NULL, n INTEGER NOT NULL, "
                                  "definition TEXT NOT NULL, PRIMARY KEY(word, n)) WITHOUT ROWID",
                     nullptr, nullptr, nullptr),
        db, "create");
  Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
  {
    Statement insert(db, "INSERT INTO words(word, n, definition) VALUES(?1, ?2, ?3)");
    std::int64_t n = 0;
    for (const auto& e : file.EnumerateFrom(0, u"", true, false)) {
      const std::string w = ns::Utf16ToUtf8(e.Word);
      const std::string d = ns::Utf16ToUtf8(file.GetDefinition(e));
      BindText(insert.stmt, 1, w);
      sqlite3_bind_int64(insert.stmt, 2, n++);
      BindText(insert.stmt, 3, d);
      Check(sqlite3_step(insert.stmt), db, "insert");
      sqlite3_reset(insert.stmt);
    }
  }
  Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
  sqlite3_close(db);
}

// Read-only, the whole file mapped and a page cache that holds all of it, as a careful engineer
// would open a database that is read call after call.
struct SqlitePeer {
  sqlite3* db = nullptr;
  std::unique_ptr<Statement> prefix;
  std::unique_ptr<Statement> find;
  bool ignoreCase = false;
  std::int64_t pages = 0;  // pages fetched so far, from the cache or the file

  // mapped false: no map, so that every page the B-tree visits goes through the page cache and
  // is counted (SQLite counts no visit to a mapped page).
  SqlitePeer(const std::filesystem::path& path, bool ignoreCaseFlag, bool mapped = true)
      : ignoreCase(ignoreCaseFlag) {
    Check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db, "open");
    const auto bytes = static_cast<long long>(std::filesystem::file_size(path));
    const std::string pragmas = "PRAGMA mmap_size=" + std::to_string(mapped ? bytes + (1 << 20) : 0) +
                                "; PRAGMA cache_size=-" + std::to_string(bytes / 1024 + 1024) + ";";
    Check(sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr), db, "pragma");
    prefix = std::make_unique<Statement>(
        db,
        "SELECT word, definition FROM words WHERE word >= ?1 AND word < ?2 ORDER BY word LIMIT 16");
    find = std::make_unique<Statement>(db, "SELECT word, definition FROM words WHERE word = ?1");
  }
  ~SqlitePeer() {
    prefix.reset();
    find.reset();
    sqlite3_close(db);
  }

  // Pages the pager handed to the B-tree so far, from its cache or from the file (on a connection
  // without the map), kept as a running total so that any two calls' difference is what lay
  // between them.
  double PageReads() {
    for (const int op : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS}) {
      int current = 0;
      int highest = 0;
      sqlite3_db_status(db, op, &current, &highest, 1);
      pages += current;
    }
    return static_cast<double>(pages);
  }
};

// The first key after every text that begins with prefix: its last unit one higher. English
// prefixes are lower-cased first, so that the bound holds under the case-blind collation.
std::u16string UpperBound(std::u16string prefix) {
  prefix.back() = static_cast<char16_t>(prefix.back() + 1);
  return prefix;
}

std::u16string AsciiLower(std::u16string s) {
  for (auto& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return s;
}

// --- The in-memory limit -----------------------------------------------------------------------

// The whole dictionary in one arena: each headword, its key upper-cased once (the one-to-one
// mapping of the primary comparison, so the key has the word's length) and its definition, side
// by side, entries in file order. Searches compare the keys as plain code units, which is the
// primary comparison; exact lookups go through a hash of the keys. No file, nothing to decode:
// the limit.
class MemoryDictionary {
 public:
  struct Entry {
    std::uint32_t at;  // the word, then the key, then the definition
    std::uint32_t wordLength;
    std::uint32_t definitionLength;
  };

  void Add(std::u16string_view word, std::u16string_view definition) {
    entries_.push_back({static_cast<std::uint32_t>(arena_.size()),
                        static_cast<std::uint32_t>(word.size()),
                        static_cast<std::uint32_t>(definition.size())});
    arena_.append(word);
    for (const char16_t c : word) arena_.push_back(ns::ToUpperInvariant(c));
    arena_.append(definition);
  }
  // After the last Add: the arena no longer moves, so the hash may hold views into it.
  void Finish() {
    arena_.shrink_to_fit();
    entries_.shrink_to_fit();
    firstOf_.reserve(entries_.size());
    for (std::size_t i = entries_.size(); i-- > 0;) firstOf_[Key(i)] = static_cast<std::uint32_t>(i);
  }

  std::size_t Size() const { return entries_.size(); }
  std::u16string_view Word(std::size_t i) const {
    return std::u16string_view(arena_).substr(entries_[i].at, entries_[i].wordLength);
  }
  std::u16string_view Key(std::size_t i) const {
    return std::u16string_view(arena_).substr(entries_[i].at + entries_[i].wordLength,
                                              entries_[i].wordLength);
  }
  std::u16string_view Definition(std::size_t i) const {
    return std::u16string_view(arena_).substr(entries_[i].at + 2 * entries_[i].wordLength,
                                              entries_[i].definitionLength);
  }

  // The first entry whose key does not sort before key (already upper-cased).
  std::size_t LowerBound(std::u16string_view key) const {
    std::size_t lo = 0;
    std::size_t n = entries_.size();
    while (n > 0) {
      const std::size_t half = n / 2;
      if (Key(lo + half) < key) {
        lo += half + 1;
        n -= half + 1;
      } else {
        n = half;
      }
    }
    return lo;
  }
  // The first entry whose key equals key, or Size().
  std::size_t Equal(std::u16string_view key) const {
    const auto it = firstOf_.find(key);
    return it == firstOf_.end() ? entries_.size() : it->second;
  }

  std::size_t Bytes() const {
    return arena_.capacity() * sizeof(char16_t) + entries_.capacity() * sizeof(Entry);
  }

 private:
  std::u16string arena_;
  std::vector<Entry> entries_;
  std::unordered_map<std::u16string_view, std::uint32_t> firstOf_;
};

// The key upper-cased into a buffer that keeps its storage between calls.
std::u16string_view Folded(std::u16string_view key) {
  thread_local std::u16string buffer;
  buffer.resize(key.size());
  for (std::size_t i = 0; i < key.size(); ++i) buffer[i] = ns::ToUpperInvariant(key[i]);
  return buffer;
}

struct Row {
  std::u16string word;
  std::u16string definition;
};

// --- One dataset: a dictionary, its peers and its workload -------------------------------------

struct Dataset {
  std::string name;
  bool ignoreCase = false;  // English: SQLite's collation folds case as ours does
  std::filesystem::path dictionary;
  std::filesystem::path sqlite;
  std::shared_ptr<DictionaryFile> file;
  std::unique_ptr<SqlitePeer> peer;
  std::unique_ptr<SqlitePeer> counting;  // the same database unmapped, to count page visits
  MemoryDictionary memory;
  double memoryLoadMicros = 0;
  std::int64_t memoryBytes = 0;

  std::vector<std::u16string> keystrokes;
  std::vector<std::u16string> hits;
  std::vector<std::u16string> misses;
  std::vector<std::u16string> caseVariants;
  // name -> words; every word of one set draws its candidates from the same bucket
  std::vector<std::pair<std::string, std::vector<std::u16string>>> suggestions;
};

void LoadMemory(Dataset& d) {
  const std::int64_t before = HeapInUse();
  const auto t0 = Clock::now();
  for (const auto& e : d.file->EnumerateFrom(0, u"", true, false)) {
    d.memory.Add(e.Word, d.file->GetDefinition(e));
  }
  d.memory.Finish();
  d.memoryLoadMicros = Micros(t0, Clock::now());
  d.memoryBytes = HeapInUse() - before;
}

bool InMemory(const Dataset& d, std::u16string_view word) {
  return d.memory.Equal(Folded(word)) < d.memory.Size();
}

// Keystrokes: the first 1 to 4 letters of random headwords, as the word is typed.
void MakeWorkload(Dataset& d, std::uint64_t seed) {
  WordMaker maker(seed);
  for (std::size_t i = 0; i < kTypedWords; ++i) {
    const std::u16string w(d.memory.Word(maker.Index(d.memory.Size())));
    for (std::size_t k = 1; k <= 4 && k <= w.size(); ++k) d.keystrokes.push_back(w.substr(0, k));
  }
  for (std::size_t i = 0; i < kLookups; ++i) {
    const std::u16string w(d.memory.Word(maker.Index(d.memory.Size())));
    d.hits.push_back(w);
    std::u16string miss = maker.Misspell(w);
    while (InMemory(d, miss)) miss = maker.Misspell(miss);
    d.misses.push_back(miss);
    std::u16string variant = ns::ToUpperInvariant(w);
    if (variant != w) d.caseVariants.push_back(variant);
  }
}

std::size_t BucketSize(const DictionaryFile& file, char16_t letter) {
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;
  file.Find(std::u16string(1, letter), block, indexInBlock);
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e :
       file.EnumerateFrom(block, std::u16string(1, letter), true, true))
    ++n;
  return n;
}

// The letter that begins the most headwords, by the primary comparison.
char16_t LargestBucket(const Dataset& d, std::size_t& size) {
  std::map<char16_t, std::size_t> counts;
  for (std::size_t i = 0; i < d.memory.Size(); ++i) ++counts[d.memory.Key(i)[0]];
  const auto best =
      std::max_element(counts.begin(), counts.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  size = best->second;
  return best->first;
}

std::vector<std::u16string> Misspelt(const Dataset& d, WordMaker& maker, char16_t first,
                                     bool dropFirst) {
  std::vector<std::size_t> bucket;
  for (std::size_t i = 0; i < d.memory.Size(); ++i) {
    if (d.memory.Key(i)[0] == first && d.memory.Key(i).size() >= 3) bucket.push_back(i);
  }
  std::vector<std::u16string> words;
  while (words.size() < kSuggestions) {
    std::u16string w(d.memory.Word(bucket[maker.Index(bucket.size())]));
    if (dropFirst) {
      // Typed without the hamza that every vowel-initial word is written with.
      w.erase(0, 1);
      if (uydict::SpellingSuggester::kLetterSet.find(w[0]) == std::u16string_view::npos) continue;
    }
    words.push_back(maker.Misspell(w));
  }
  return words;
}

// --- The generated dictionary ------------------------------------------------------------------

TempFolder& Folder() {
  static TempFolder folder;
  return folder;
}

std::unique_ptr<Dataset> MakeGenerated() {
  auto d = std::make_unique<Dataset>();
  d->name = "generated";
  WordMaker maker(20240601);
  auto entries = uydict::bench::GeneratedEntries(kHeadwords, maker);
  d->dictionary = Folder().path() / "generated.dic";
  uydict::DictionaryWriterOptions options;
  options.recordsPerBlock = 48;
  const auto summary = uydict::WriteDictionary(d->dictionary, std::move(entries), options);
  d->file = DictionaryFile::Create(ns::Utf8ToUtf16(d->dictionary.string()));
  d->sqlite = Folder().path() / "generated.sqlite";
  BuildSqlite(d->sqlite, false, *d->file);
  std::size_t fewest = SIZE_MAX;
  std::size_t most = 0;
  for (std::int32_t b = 0; b < d->file->BlockCount(); ++b) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : d->file->EnumerateBlock(b)) ++n;
    fewest = std::min(fewest, n);
    most = std::max(most, n);
  }
  char line[200];
  std::snprintf(line, sizeof line,
                "%d headwords in %d blocks (%zu to %zu records each), .dic %.1f MB, .def %.1f MB",
                summary.records, summary.blocks, fewest, most,
                static_cast<double>(std::filesystem::file_size(d->dictionary)) / 1e6,
                static_cast<double>(std::filesystem::file_size(uydict::dictformat::SiblingPath(
                    d->dictionary, uydict::dictformat::kDefinitionsExtension))) /
                    1e6);
  notes[d->name].push_back(line);
  return d;
}

std::filesystem::path WordNetPath() {
  if (const char* env = std::getenv("UYDICT_BENCH_WORDNET")) return env;
  return std::filesystem::path(UYDICT_BUNDLE_DICTIONARIES) / "en_en.dic";
}

std::unique_ptr<Dataset> MakeWordNet() {
  const std::filesystem::path path = WordNetPath();
  auto d = std::make_unique<Dataset>();
  d->name = "wordnet";
  d->ignoreCase = true;
  d->dictionary = path;
  d->file = DictionaryFile::Create(ns::Utf8ToUtf16(path.string()));
  d->sqlite = Folder().path() / "wordnet.sqlite";
  BuildSqlite(d->sqlite, true, *d->file);
  char line[300];
  std::snprintf(line, sizeof line, "%s: %d blocks", path.string().c_str(), d->file->BlockCount());
  notes[d->name].push_back(line);
  return d;
}

void Prepare(Dataset& d, std::uint64_t seed) {
  LoadMemory(d);
  d.peer = std::make_unique<SqlitePeer>(d.sqlite, d.ignoreCase);
  d.counting = std::make_unique<SqlitePeer>(d.sqlite, d.ignoreCase, false);
  MakeWorkload(d, seed);
  WordMaker maker(seed + 1);
  std::size_t size = 0;
  const char16_t largest = LargestBucket(d, size);
  char line[200];
  std::snprintf(
      line, sizeof line,
      "largest first-letter bucket U+%04X: %zu headwords (%zu with the key's enumeration)",
      static_cast<unsigned>(largest), size, BucketSize(*d.file, largest));
  notes[d.name].push_back(line);
  d.suggestions.emplace_back("largest bucket", Misspelt(d, maker, largest, false));
  if (largest == uydict::SpellingSuggester::kPrefixLetter[0]) {
    d.suggestions.emplace_back("vowel-initial", Misspelt(d, maker, largest, true));
  } else if (!d.ignoreCase) {
    throw std::runtime_error("the prefix letter's bucket is not the largest");
  }
}

// Built on first use, so that a filter that leaves them out costs nothing.
Dataset& Get(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Dataset>> sets;
  auto& d = sets[name];
  if (!d) {
    const auto t0 = Clock::now();
    d = name == "generated" ? MakeGenerated() : MakeWordNet();
    Prepare(*d, name == "generated" ? 7 : 8);
    std::fprintf(stderr, "%s: set-up took %.1f s\n", name.c_str(), Micros(t0, Clock::now()) / 1e6);
  }
  return *d;
}

// --- The operations ----------------------------------------------------------------------------

double TotalReads(const DictionaryFile& f) {
  const auto r = f.Reads();
  return static_cast<double>(r.index + r.headwords + r.definitions);
}

// One keystroke as the search screen makes it: the prefix run, its first 16 rows and their
// definitions.
std::vector<Row> KeystrokeOurs(const DictionaryFile& file, const std::u16string& prefix) {
  std::vector<Row> rows;
  rows.reserve(kPageRows);
  auto [found, run] = file.FindPrefix(prefix);
  benchmark::DoNotOptimize(found);
  auto it = run.begin();
  while (it != run.end()) {
    rows.push_back({it->Word, file.GetDefinition(*it)});
    if (rows.size() == kPageRows) break;  // no advance past the page: that may read a block
    ++it;
  }
  return rows;
}

std::vector<Row> KeystrokeSqlite(SqlitePeer& peer, const std::u16string& prefix) {
  std::vector<Row> rows;
  rows.reserve(kPageRows);
  const std::u16string low = peer.ignoreCase ? AsciiLower(prefix) : prefix;
  const std::string lo = ns::Utf16ToUtf8(low);
  const std::string hi = ns::Utf16ToUtf8(UpperBound(low));
  sqlite3_stmt* s = peer.prefix->stmt;
  BindText(s, 1, lo);
  BindText(s, 2, hi);
  while (sqlite3_step(s) == SQLITE_ROW) rows.push_back({ColumnText(s, 0), ColumnText(s, 1)});
  sqlite3_reset(s);
  return rows;
}

std::vector<Row> KeystrokeMemory(const Dataset& d, const std::u16string& prefix) {
  std::vector<Row> rows;
  rows.reserve(kPageRows);
  const std::u16string_view key = Folded(prefix);
  for (std::size_t i = d.memory.LowerBound(key);
       i < d.memory.Size() && rows.size() < kPageRows && d.memory.Key(i).starts_with(key); ++i) {
    rows.push_back({std::u16string(d.memory.Word(i)), std::u16string(d.memory.Definition(i))});
  }
  return rows;
}

// A lookup as the entry page makes it: the entries of the word and their definitions.
std::vector<Row> FindOurs(const DictionaryFile& file, const std::u16string& key) {
  std::int32_t block = 0;
  std::int32_t indexInBlock = 0;
  std::vector<Row> rows;
  for (auto& e : file.Find(key, block, indexInBlock)) {
    std::u16string definition = file.GetDefinition(e);
    rows.push_back({std::move(e.Word), std::move(definition)});
  }
  return rows;
}

std::vector<Row> FindSqlite(SqlitePeer& peer, const std::u16string& key) {
  std::vector<Row> rows;
  const std::string k = ns::Utf16ToUtf8(key);
  sqlite3_stmt* s = peer.find->stmt;
  BindText(s, 1, k);
  while (sqlite3_step(s) == SQLITE_ROW) rows.push_back({ColumnText(s, 0), ColumnText(s, 1)});
  sqlite3_reset(s);
  return rows;
}

std::vector<Row> FindMemory(const Dataset& d, const std::u16string& key) {
  std::vector<Row> rows;
  const std::u16string_view folded = Folded(key);
  for (std::size_t i = d.memory.Equal(folded); i < d.memory.Size() && d.memory.Key(i) == folded;
       ++i) {
    rows.push_back({std::u16string(d.memory.Word(i)), std::u16string(d.memory.Definition(i))});
  }
  return rows;
}

// The distance a careful engineer writes for the plain ranking: two rows kept from pair to pair,
// no allocation per pair, and a stop as soon as a whole row exceeds the largest distance that the
// pair's longer length could still keep above the threshold. Scores as the similarity does.
class CarefulScore {
 public:
  CarefulScore(std::size_t wordLength, float threshold) : threshold_(threshold) {
    previous_.resize(wordLength + 1);
    current_.resize(wordLength + 1);
    // Longer lengths from the word's own to four more: the largest distance kept (-1 for none).
    for (std::size_t l = wordLength;
         l <= wordLength + uydict::SpellingSuggester::kMaxLengthDifference; ++l) {
      std::int32_t largest = -1;
      for (std::int32_t d = 0; d <= static_cast<std::int32_t>(l); ++d) {
        if (uydict::SpellingSuggester::Score(d, static_cast<std::int32_t>(l)) > threshold) {
          largest = d;
        }
      }
      largest_.push_back(largest);
    }
  }

  float operator()(std::u16string_view word, std::u16string_view text) {
    const std::size_t n = word.size();
    const std::size_t longest = std::max(n, text.size());
    const std::int32_t limit = largest_[longest - n];
    if (limit < 0) return 0;
    std::int32_t* previous = previous_.data();
    std::int32_t* current = current_.data();
    for (std::size_t i = 0; i <= n; ++i) previous[i] = static_cast<std::int32_t>(i);
    for (std::size_t j = 1; j <= text.size(); ++j) {
      current[0] = static_cast<std::int32_t>(j);
      std::int32_t rowLeast = current[0];
      for (std::size_t i = 1; i <= n; ++i) {
        const std::int32_t cost = word[i - 1] == text[j - 1] ? 0 : 1;
        current[i] = std::min({previous[i] + 1, current[i - 1] + 1, previous[i - 1] + cost});
        rowLeast = std::min(rowLeast, current[i]);
      }
      if (rowLeast > limit) return 0;  // no later row can come back under the limit
      std::swap(previous, current);
    }
    const std::int32_t d = previous[n];
    if (d > limit) return 0;
    const float score = uydict::SpellingSuggester::Score(d, static_cast<std::int32_t>(longest));
    return score > threshold_ ? score : 0;
  }

 private:
  float threshold_;
  std::vector<std::int32_t> previous_;
  std::vector<std::int32_t> current_;
  std::vector<std::int32_t> largest_;
};

std::vector<std::u16string> CarefulSuggestSpellings(const DictionaryFile& file,
                                                    std::u16string_view word,
                                                    std::int32_t language) {
  const float threshold = uydict::SpellingSuggester::ThresholdFor(language);
  const auto candidates = file.SpellingCandidates(word);
  if (!candidates) return {};
  CarefulScore score(candidates->first.size(), threshold);
  return uydict::testing::PlainSuggest(candidates->first, kMaxSuggestions, candidates->second,
                                       threshold, score);
}

std::vector<std::u16string> CandidatesOnly(const DictionaryFile& file, const std::u16string& word) {
  std::size_t units = 0;
  if (const auto candidates = file.SpellingCandidates(word)) {
    for (const auto& e : candidates->second) units += e.Word.size();
  }
  benchmark::DoNotOptimize(units);
  return {};
}

// Each row as its headword and definition. For the English dictionary the headword is
// upper-cased and the rows sorted, since the peers may order case variants differently.
std::vector<std::u16string> Comparable(const Dataset& d, const std::vector<Row>& rows) {
  std::vector<std::u16string> out;
  for (const auto& r : rows) {
    out.push_back((d.ignoreCase ? ns::ToUpperInvariant(r.word) : r.word) + u'\uFFFF' +
                  r.definition);
  }
  if (d.ignoreCase) std::sort(out.begin(), out.end());
  return out;
}

// Runs fn on every input once untimed (a warm page cache, warm statements), then kTimedPasses
// times timed per call, and gives each input the median of its timings: on a shared machine a
// single timing's tail is mostly other processes. Keeps each call's result of the first timed
// pass made comparable by keep, and its reads, outside the timing.
template <typename Input, typename Fn, typename Keep>
Stats TimeEach(const std::vector<Input>& inputs, Fn fn, const std::function<double()>& reads,
               std::vector<std::vector<std::u16string>>* outputs, Keep keep) {
  for (const auto& in : inputs) benchmark::DoNotOptimize(fn(in));
  std::vector<std::vector<double>> micros(inputs.size());
  std::vector<std::vector<double>> cpu(inputs.size());
  std::vector<double> readCounts;
  if (outputs) outputs->clear();
  for (int pass = 0; pass < kTimedPasses; ++pass) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const double r0 = reads && pass == 0 ? reads() : 0;
      const double c0 = ThreadMicros();
      const auto t0 = Clock::now();
      auto out = fn(inputs[i]);
      const auto t1 = Clock::now();
      const double c1 = ThreadMicros();
      micros[i].push_back(Micros(t0, t1));
      cpu[i].push_back(c1 - c0);
      if (pass != 0) continue;
      if (reads) readCounts.push_back(reads() - r0);
      if (outputs) outputs->push_back(keep(out));
    }
  }
  std::vector<double> medianMicros;
  std::vector<double> medianCpu;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    medianMicros.push_back(Percentile(micros[i], 0.5));
    medianCpu.push_back(Percentile(cpu[i], 0.5));
  }
  return Summarize(medianMicros, medianCpu, readCounts);
}

// The pages SQLite's B-tree visits per call, counted on the unmapped connection after a warm
// pass, untimed.
template <typename Input, typename Fn>
double PagesPerCall(SqlitePeer& counting, const std::vector<Input>& inputs, Fn fn) {
  for (const auto& in : inputs) benchmark::DoNotOptimize(fn(counting, in));
  const double before = counting.PageReads();
  for (const auto& in : inputs) benchmark::DoNotOptimize(fn(counting, in));
  return (counting.PageReads() - before) / static_cast<double>(inputs.size());
}

void Agree(const std::string& what, const std::vector<std::vector<std::u16string>>& a,
           const std::vector<std::vector<std::u16string>>& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differ += a[i] != b[i];
  if (a.size() != b.size() || differ) {
    failures.push_back(what + ": " + std::to_string(differ) + " of " + std::to_string(a.size()) +
                       " results differ");
  }
}

// --- Benchmarks --------------------------------------------------------------------------------

std::map<std::string, std::vector<std::vector<std::u16string>>> expected;

void BM_Keystroke(benchmark::State& state, std::string set, std::string peer) {
  Dataset& d = Get(set);
  for (auto _ : state) {
    std::vector<std::vector<std::u16string>> outputs;
    auto words = [&](const std::vector<Row>& rows) { return Comparable(d, rows); };
    Stats s;
    if (peer == "ours") {
      s = TimeEach(
          d.keystrokes, [&](const std::u16string& p) { return KeystrokeOurs(*d.file, p); },
          [&] { return TotalReads(*d.file); }, &outputs, words);
    } else if (peer == "sqlite") {
      s = TimeEach(
          d.keystrokes, [&](const std::u16string& p) { return KeystrokeSqlite(*d.peer, p); },
          nullptr, &outputs, words);
      s.reads = PagesPerCall(*d.counting, d.keystrokes, KeystrokeSqlite);
    } else {
      s = TimeEach(
          d.keystrokes, [&](const std::u16string& p) { return KeystrokeMemory(d, p); }, nullptr,
          &outputs, words);
    }
    Report(state, d.name, "keystroke", peer, s);
    const std::string key = d.name + " keystroke";
    if (peer == "memory") {
      expected[key] = outputs;
    } else if (expected.count(key)) {
      Agree(d.name + " keystroke " + peer, outputs, expected[key]);
    }
  }
}

void BM_Find(benchmark::State& state, std::string set, std::string kind, std::string peer) {
  Dataset& d = Get(set);
  const auto& keys = kind == "hit" ? d.hits : kind == "miss" ? d.misses : d.caseVariants;
  for (auto _ : state) {
    std::vector<std::vector<std::u16string>> outputs;
    auto comparable = [&](const std::vector<Row>& rows) { return Comparable(d, rows); };
    Stats s;
    if (peer == "ours") {
      s = TimeEach(
          keys, [&](const std::u16string& k) { return FindOurs(*d.file, k); },
          [&] { return TotalReads(*d.file); }, &outputs, comparable);
    } else if (peer == "sqlite") {
      s = TimeEach(
          keys, [&](const std::u16string& k) { return FindSqlite(*d.peer, k); }, nullptr, &outputs,
          comparable);
      s.reads = PagesPerCall(*d.counting, keys, FindSqlite);
    } else {
      s = TimeEach(
          keys, [&](const std::u16string& k) { return FindMemory(d, k); }, nullptr, &outputs,
          comparable);
    }
    Report(state, d.name, "find " + kind, peer, s);
    const std::string key = d.name + " find " + kind;
    if (peer == "memory") {
      expected[key] = outputs;
    } else if (expected.count(key)) {
      Agree(key + " " + peer, outputs, expected[key]);
    }
  }
}

void BM_Suggest(benchmark::State& state, std::string set, std::size_t which, std::string peer) {
  Dataset& d = Get(set);
  const auto& [name, words] = d.suggestions[which];
  const std::int32_t language = d.ignoreCase ? 1 : 0;
  for (auto _ : state) {
    std::vector<std::vector<std::u16string>> outputs;
    Stats s;
    auto same = [](const std::vector<std::u16string>& w) { return w; };
    if (peer == "ours") {
      s = TimeEach(
          words,
          [&](const std::u16string& w) {
            return d.file->SuggestSpellings(w, kMaxSuggestions, language);
          },
          [&] { return TotalReads(*d.file); }, &outputs, same);
    } else if (peer == "candidates only") {
      // The floor under any ranking: finding and reading the candidates, scoring none.
      s = TimeEach(
          words, [&](const std::u16string& w) { return CandidatesOnly(*d.file, w); },
          [&] { return TotalReads(*d.file); }, nullptr, same);
    } else {
      s = TimeEach(
          words,
          [&](const std::u16string& w) {
            return CarefulSuggestSpellings(*d.file, w, language);
          },
          [&] { return TotalReads(*d.file); }, &outputs, same);
    }
    Report(state, d.name, "suggest, " + name, peer, s);
    const std::string key = d.name + " suggest " + name;
    if (peer == "careful") {
      expected[key] = outputs;
    } else if (peer == "ours" && expected.count(key)) {
      Agree(key + " " + peer, outputs, expected[key]);
    }
  }
}

void BM_Open(benchmark::State& state, std::string set, std::string peer) {
  Dataset& d = Get(set);
  for (auto _ : state) {
    std::vector<double> micros;
    std::int64_t bytes = 0;
    if (peer == "ours") {
      const std::u16string path = ns::Utf8ToUtf16(d.dictionary.string());
      for (int i = 0; i < 200; ++i) {
        const std::int64_t before = HeapInUse();
        const auto t0 = Clock::now();
        auto file = DictionaryFile::Create(path);
        micros.push_back(Micros(t0, Clock::now()));
        bytes = HeapInUse() - before;
      }
    } else if (peer == "sqlite") {
      for (int i = 0; i < 200; ++i) {
        const std::int64_t before = HeapInUse();
        const auto t0 = Clock::now();
        auto p = std::make_unique<SqlitePeer>(d.sqlite, d.ignoreCase);
        micros.push_back(Micros(t0, Clock::now()));
        bytes = HeapInUse() - before;
      }
    } else {
      micros.push_back(d.memoryLoadMicros);
      bytes = d.memoryBytes;
    }
    Stats s = Summarize(micros, micros, {});
    Report(state, d.name, "open", peer, s);
    state.counters["heap_bytes"] = static_cast<double>(bytes);
    results[d.name]["open memory"][peer].median = static_cast<double>(bytes);
  }
}

void Register() {
  std::vector<std::string> sets = {"generated"};
  if (std::filesystem::exists(WordNetPath())) {
    sets.push_back("wordnet");
  } else {
    notes["wordnet"].push_back(
        WordNetPath().string() +
        " not found (build the bundle, or set UYDICT_BENCH_WORDNET): skipped");
  }
  auto reg = [](const std::string& name, auto fn) {
    benchmark::RegisterBenchmark(name.c_str(), fn)->Iterations(1)->Unit(benchmark::kMillisecond);
  };
  for (const std::string& n : sets) {
    for (const char* peer : {"memory", "ours", "sqlite"}) {
      reg("Keystroke/" + n + "/" + peer,
          [n, peer](benchmark::State& s) { BM_Keystroke(s, n, peer); });
    }
    // Arabic script has no letter case, so case variants are looked up in the English one only.
    for (const char* kind : {"hit", "miss", "case"}) {
      if (std::string(kind) == "case" && n == "generated") continue;
      for (const char* peer : {"memory", "ours", "sqlite"}) {
        reg(std::string("Find/") + kind + "/" + n + "/" + peer,
            [n, kind, peer](benchmark::State& s) { BM_Find(s, n, kind, peer); });
      }
    }
    // Every vowel-initial word of the generated dictionary draws from the largest bucket too.
    const std::vector<std::string> suggestions =
        n == "generated" ? std::vector<std::string>{"largest_bucket", "vowel-initial"}
                         : std::vector<std::string>{"largest_bucket"};
    for (std::size_t k = 0; k < suggestions.size(); ++k) {
      for (const char* peer : {"careful", "ours", "candidates only"}) {
        reg("Suggest/" + suggestions[k] + "/" + n + "/" +
                std::string(peer == std::string("candidates only") ? "candidates_only" : peer),
            [n, k, peer](benchmark::State& s) { BM_Suggest(s, n, k, peer); });
      }
    }
    for (const char* peer : {"ours", "sqlite", "memory"}) {
      reg("Open/" + n + "/" + peer, [n, peer](benchmark::State& s) { BM_Open(s, n, peer); });
    }
  }
}

std::string Number(double v) {
  char b[32];
  if (v >= 100) {
    std::snprintf(b, sizeof b, "%.0f", v);
  } else if (v >= 10) {
    std::snprintf(b, sizeof b, "%.1f", v);
  } else {
    std::snprintf(b, sizeof b, "%.2f", v);
  }
  return b;
}

// The machine's load averages (1, 5 and 15 minutes) and the cores this program may run on: other
// work on the machine shifts every figure.
std::string Machine() {
  std::string load = "?";
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    char b[64] = {};
    if (std::fgets(b, sizeof b, f)) {
      load = b;
      std::size_t spaces = 0;
      for (std::size_t i = 0; i < load.size(); ++i) {
        if (load[i] == ' ' && ++spaces == 3) load.resize(i);
      }
    }
    std::fclose(f);
  }
  cpu_set_t set;
  CPU_ZERO(&set);
  int cores = 0;
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
  return "load average " + load + ", running on " + std::to_string(cores) + " of " +
         std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores";
}

void PrintTables() {
  std::printf("\n%s\n", Machine().c_str());
  for (auto& [dataset, ops] : results) {
    std::printf("\n## %s\n", dataset.c_str());
    for (const auto& n : notes[dataset]) std::printf("%s\n", n.c_str());
    std::printf(
        "\n| operation | peer | ours median / p99 | peer median / p99 | peer / ours | "
        "ours CPU median / p99 | peer CPU median / p99 | peer / ours (CPU) | reads ours / peer |\n"
        "|---|---|---|---|---|---|---|---|---|\n");
    for (auto& [op, peers] : ops) {
      if (op == "open memory" || !peers.count("ours")) continue;
      const Stats& ours = peers["ours"];
      for (auto& [peer, s] : peers) {
        if (peer == "ours") continue;
        std::printf(
            "| %s | %s | %s / %s | %s / %s | %sx, %sx | %s / %s | %s / %s | %sx, %sx | %s / %s |\n",
            op.c_str(), peer.c_str(), Number(ours.median).c_str(), Number(ours.p99).c_str(),
            Number(s.median).c_str(), Number(s.p99).c_str(), Number(s.median / ours.median).c_str(),
            Number(s.p99 / ours.p99).c_str(), Number(ours.cpuMedian).c_str(),
            Number(ours.cpuP99).c_str(), Number(s.cpuMedian).c_str(), Number(s.cpuP99).c_str(),
            Number(s.cpuMedian / ours.cpuMedian).c_str(), Number(s.cpuP99 / ours.cpuP99).c_str(),
            ours.reads >= 0 ? Number(ours.reads).c_str() : "-",
            s.reads >= 0 ? Number(s.reads).c_str() : "-");
      }
    }
    std::printf(
        "(times in microseconds; reads per call: ours counts positioned reads, SQLite the pages "
        "its B-tree visits, counted on a connection without the map)\n");
    if (ops.count("open memory")) {
      std::printf("\nheap after opening:");
      for (auto& [peer, s] : ops["open memory"])
        std::printf(" %s %.0f KB;", peer.c_str(), s.median / 1024);
      std::printf("\n");
    }
  }
  for (auto& [dataset, n] : notes) {
    if (!results.count(dataset)) {
      std::printf("\n## %s\n", dataset.c_str());
      for (const auto& line : n) std::printf("%s\n", line.c_str());
    }
  }
  if (failures.empty()) {
    std::printf("\nAll result lists agree with the peers'.\n");
  } else {
    for (const auto& f : failures) std::printf("MISMATCH %s\n", f.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::fprintf(stderr, "%s\n", Machine().c_str());
  Register();
  benchmark::RunSpecifiedBenchmarks();
  PrintTables();
  benchmark::Shutdown();
  return failures.empty() ? 0 : 1;
}
