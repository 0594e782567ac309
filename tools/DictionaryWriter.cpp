/*
 * Builds a dictionary's headword, definitions and index files from word-list entries.
 * WriteDictionary normalises and checks every headword, sorts a permutation of indices rather than
 * the entries, then walks that order once: it decides per record whether a block begins, appends
 * to in-memory headword and index buffers, and streams each definition straight into its staged
 * file. Each StagedFile writes to a ".tmp" beside its target and deletes it on destruction unless
 * committed, so a throw before the renames leaves the old files untouched. All three files are
 * closed, which checks their writes and sets their mode, before the first rename.
 */
#include "tools/DictionaryWriter.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>
#include <unordered_set>

#include "data/DictionaryFileDefaults.h"
#include "data/DictionaryFormat.h"
#include "platform/ns/ReplaceFile.h"
#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {
namespace {

// Held as int64 so that sums of sizes can be compared with the format's 32-bit limit without
// overflowing.
constexpr std::int64_t kMaxInt32 = std::numeric_limits<std::int32_t>::max();

// Writes one file through a temporary beside it; Commit renames it into place.
class StagedFile {
 public:
  // trunc discards whatever a leftover temporary held; failure to create it throws before anything
  // is written.
  explicit StagedFile(std::filesystem::path path)
      : path_(std::move(path)), temp_(path_.string() + ".tmp") {
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) throw IoError("cannot create " + temp_.string());
  }
  // Errors are swallowed because this destructor may run while an exception from WriteDictionary
  // unwinds.
  ~StagedFile() {
    if (!committed_) {
      out_.close();
      std::error_code ignored;
      std::filesystem::remove(temp_, ignored);
    }
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // A failed write is not reported here; it stays in the stream's state until Close tests it.
  void Write(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The files go into the bundle, which every account reads, whatever the umask.
  void Close() {
    // The test after close catches a failure of any earlier Write as well as of the close itself.
    out_.close();
    if (!out_) throw IoError("cannot write " + temp_.string());
    std::error_code ec;
    std::filesystem::permissions(temp_, ns::kReadableByAll, ec);
    if (ec) throw IoError("cannot set the mode of " + temp_.string() + ": " + ec.message());
  }
  void Commit() {
    std::error_code ec;
    // committed_ is set only after a successful rename, so a failed rename still lets the
    // destructor remove the temporary.
    std::filesystem::rename(temp_, path_, ec);
    if (ec) throw IoError("cannot replace " + path_.string() + ": " + ec.message());
    committed_ = true;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path temp_;
  std::ofstream out_;
  bool committed_ = false;
};

}  // namespace

DictionaryWriteSummary WriteDictionary(const std::filesystem::path& headwordPath,
                                       std::vector<WordListEntry> entries,
                                       const DictionaryWriterOptions& options) {
  // Rejected even when bytesPerBlock decides fullness instead.
  if (options.recordsPerBlock < 1) throw Error("a block needs room for at least one record");
  // primary orders the file and defines the case runs of the options; exact breaks its ties and
  // tells exactly equal headwords apart.
  const StringComparison primary = DictionaryFileDefaults::GetComparer(false);
  const StringComparison exact = DictionaryFileDefaults::GetComparer(true);
  for (auto& e : entries) {
    // Sort what the file will hold: a lone surrogate is stored as U+FFFD, which sorts elsewhere.
    e.headword = ns::Utf8ToUtf16(ns::Utf16ToUtf8(e.headword));
    if (e.headword.empty()) throw FormatError("a headword is empty");
    // The headword file ends each word with a 0 byte, so one inside a headword would cut its
    // record short.
    if (e.headword.find(u'\0') != std::u16string::npos) {
      throw FormatError("a headword holds U+0000, the record terminator");
    }
  }
  // Sorting indices leaves entries in place for the pointer kept in previous; stable_sort keeps
  // two headwords equal under both comparisons in the order the word list gave them.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = primary(entries[a].headword, entries[b].headword);
    return c != 0 ? c < 0 : exact(entries[a].headword, entries[b].headword) < 0;
  });
  // The record count and the index's offsets are 32-bit.
  if (entries.size() > static_cast<std::size_t>(kMaxInt32)) throw FormatError("too many headwords");

  const std::unordered_set<std::u16string> starts(options.blockStarts.begin(),
                                                  options.blockStarts.end());
  // Drawn once per stored definition in sorted order, so the same seed and entries give the same
  // key bytes.
  std::mt19937_64 keys(options.seed);

  if (headwordPath.has_parent_path()) std::filesystem::create_directories(headwordPath.parent_path());
  // All three are opened before the loop, so a FormatError thrown inside it destroys them
  // uncommitted.
  StagedFile headwordFile(headwordPath);
  StagedFile definitionsFile(dictformat::SiblingPath(headwordPath, dictformat::kDefinitionsExtension));
  StagedFile indexFile(dictformat::SiblingPath(headwordPath, dictformat::kIndexExtension));

  DictionaryWriteSummary summary;
  std::string headwords;
  std::string index;
  std::string definition;
  std::int64_t definitionsSize = 0;
  std::int64_t blockBytes = 0;
  std::int32_t blockRecords = 0;
  // Points into entries, which is not resized after sorting, so the pointer stays valid.
  const std::u16string* previous = nullptr;
  for (std::size_t r = 0; r < order.size(); ++r) {
    const WordListEntry& e = entries[order[r]];
    const std::string word = ns::Utf16ToUtf8(e.headword);
    // Both the block size and the 2^31 checks use this size.
    const std::int64_t recordSize = static_cast<std::int64_t>(word.size()) + dictformat::kRecordOverhead;

    bool newBlock = previous == nullptr;
    if (!newBlock) {
      // Example: with bytesPerBlock 100, a block holding 90 bytes and a 15-byte record, 105 > 100
      // makes it full; with bytesPerBlock 0 and the default 64, the 65th record finds it full.
      const bool full = options.bytesPerBlock > 0 ? blockBytes + recordSize > options.bytesPerBlock
                                                  : blockRecords >= options.recordsPerBlock;
      // The exact test makes only the first of a run of equal headwords start a block, whether or
      // not the block is full.
      const bool forced = starts.count(e.headword) != 0 && exact(*previous, e.headword) != 0;
      // A lambda so that the neighbour comparisons run only when a full block must decide; true
      // when the record differs ignoring case from both the previous and the next headword.
      const auto alone = [&] {
        return primary(*previous, e.headword) != 0 &&
               (r + 1 == order.size() || primary(e.headword, entries[order[r + 1]].headword) != 0);
      };
      newBlock = forced || (full && (options.splitCaseRuns || alone()));
    }
    if (newBlock) {
      // Checked before the block's offset goes into the index, whose fields are 32-bit.
      if (static_cast<std::int64_t>(headwords.size()) + recordSize > kMaxInt32) {
        throw FormatError("the headword file would pass 2^31 bytes");
      }
      // Each index entry gives the offset of the block's first record in the headword file and
      // that word's byte length.
      dictformat::AppendInt32(index, static_cast<std::int32_t>(headwords.size()));
      dictformat::AppendInt32(index, static_cast<std::int32_t>(word.size()));
      summary.blockFirstWords.push_back(e.headword);
      blockBytes = 0;
      blockRecords = 0;
    }

    definition = ns::Utf16ToUtf8(e.definition);
    std::int64_t length = 0;
    // An empty definition with the option off takes no bytes, length 0 and no draw from the
    // generator.
    if (!definition.empty() || options.keyOnlyEmptyDefinitions) {
      const auto key = static_cast<char>(options.keyByte ? *options.keyByte : keys() & 0xFF);
      for (char& c : definition) c = static_cast<char>(c ^ key);
      // Counts the key byte plus the masked text: "abc" gives 4.
      length = static_cast<std::int64_t>(definition.size()) + 1;
      if (length > kMaxInt32) throw FormatError("a definition is longer than 2^31 bytes");
      definitionsFile.Write(std::string_view(&key, 1));
      definitionsFile.Write(definition);
    }

    headwords += word;
    headwords.push_back('\0');
    // The offset where this definition's key byte lies; a definition of length 0 gets the offset
    // of the next one stored.
    dictformat::AppendInt64(headwords, definitionsSize);
    dictformat::AppendInt32(headwords, static_cast<std::int32_t>(length));
    // Checked after appending, since a record may pass the limit even when its block's start did
    // not.
    if (static_cast<std::int64_t>(headwords.size()) > kMaxInt32) {
      throw FormatError("the headword file would pass 2^31 bytes");
    }
    definitionsSize += length;
    blockBytes += recordSize;
    ++blockRecords;
    previous = &e.headword;
  }
  // The headword and index buffers are written whole only now, after every record passed its
  // checks.
  headwordFile.Write(headwords);
  indexFile.Write(index);
  // Every file is closed, and so checked, before any is renamed, so a write failure in one leaves
  // all three old files in place.
  headwordFile.Close();
  definitionsFile.Close();
  indexFile.Close();
  headwordFile.Commit();
  definitionsFile.Commit();
  indexFile.Commit();

  summary.records = static_cast<std::int32_t>(entries.size());
  summary.blocks = static_cast<std::int32_t>(summary.blockFirstWords.size());
  return summary;
}

}  // namespace uydict
