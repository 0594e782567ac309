// uydict_dictwriter: turns a word list (tools/WordList.h) into the three files of a dictionary.
//   uydict_dictwriter [options] WORDLIST OUTPUT.dic
//     --records-per-block N   records per block (default 64)
//     --bytes-per-block N     cut blocks by size instead
//     --split-case-runs       let a block begin inside a run of headwords equal ignoring case
//     --block-start WORD      also begin a block at WORD (repeatable; escapes as in the word list)
//     --seed N                seed of the definitions' key bytes (default 1)
// The definitions and index files are written beside OUTPUT with their own extensions.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "tools/DictionaryWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: uydict_dictwriter [--records-per-block N | --bytes-per-block N] "
               "[--split-case-runs] [--block-start WORD]... [--seed N] WORDLIST OUTPUT.dic\n");
  return 2;
}

bool ParseNumber(const char* text, unsigned long long& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 10);
  return *text != '\0' && *end == '\0' && *text != '-';
}

}  // namespace

int main(int argc, char** argv) {
  uydict::DictionaryWriterOptions options;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    unsigned long long n = 0;
    if (arg == "--split-case-runs") {
      options.splitCaseRuns = true;
    } else if (arg == "--records-per-block" && hasValue && ParseNumber(argv[++i], n) && n >= 1 &&
               n <= 0x7FFFFFFF) {
      options.recordsPerBlock = static_cast<std::int32_t>(n);
    } else if (arg == "--bytes-per-block" && hasValue && ParseNumber(argv[++i], n) && n >= 1 &&
               n <= 0x7FFFFFFF) {
      options.bytesPerBlock = static_cast<std::int64_t>(n);
    } else if (arg == "--seed" && hasValue && ParseNumber(argv[++i], n)) {
      options.seed = n;
    } else if (arg == "--block-start" && hasValue) {
      try {
        const auto parsed = uydict::ParseWordList(std::string(argv[++i]) + "\t");
        if (parsed.size() != 1) return Usage();
        options.blockStarts.push_back(parsed[0].headword);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "uydict_dictwriter: --block-start: %s\n", e.what());
        return 2;
      }
    } else if (!arg.empty() && arg[0] != '-') {
      paths.push_back(arg);
    } else {
      return Usage();
    }
  }
  if (paths.size() != 2) return Usage();
  try {
    auto entries = uydict::ReadWordList(paths[0]);
    const auto summary = uydict::WriteDictionary(paths[1], std::move(entries), options);
    std::printf("%s: %d headwords in %d blocks\n", paths[1].c_str(), summary.records,
                summary.blocks);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "uydict_dictwriter: %s\n", e.what());
    return 1;
  }
}
