// Writes starting inputs for fuzz_dictionary_file into the folder it is given: small dictionaries
// made by the dictionary writer, so the fuzzer begins from well-formed files.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/DictionaryFormat.h"
#include "fuzz/data/DictionaryFileInput.h"
#include "tools/DictionaryWriter.h"

namespace {

// Reads a whole file as bytes, with no text-mode translation.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  // A missing or extra argument prints the usage and exits with 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: seed_dictionary_file FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  // The scratch folder is named with the process id, so separate runs do not share it. It is
  // removed at the end.
  const auto folder =
      std::filesystem::temp_directory_path() / ("uydict-seed-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto work = folder / "work.dic";
  struct Seed {
    const char* name;
    std::vector<uydict::WordListEntry> entries;
    std::int32_t recordsPerBlock;
  };
  // One, two and three records per block give single-record blocks as well as full and partly
  // filled ones. seed-small's second definition keeps its embedded zero because of the explicit
  // length of 3. seed-cases has one word in three casings and an empty definition.
  const Seed seeds[] = {
      {"seed-small", {{u"ab", u"x"}, {u"b", std::u16string(u"y\0z", 3)}}, 1},
      {"seed-cases",
       {{u"Kiwi", u"1"}, {u"kiwi", u"2"}, {u"KIWI", u"3"}, {u"mango", u""}, {u"a", u"4"},
        {u"\u0626\u0627", u"5"}},
       2},
      // Vowel-initial words behind the prefix letter, and near neighbours for the suggestions.
      {"seed-suggest",
       {{u"\u0626\u0627\u0644\u0645\u0627", u"1"}, {u"\u0626\u0627\u0646\u0627", u"2"},
        {u"\u0626\u0627\u062A\u0627", u"3"}, {u"\u0626\u0627\u062A", u"4"},
        {u"\u0627\u0644\u0645\u0627", u"5"}, {u"\u0628\u0627\u0644\u0627", u"6"},
        {u"\u0628\u0627\u0632\u0627\u0631", u"7"}, {u"abcdef", u"8"}, {u"Abcdex", u"9"}},
       3},
  };
  for (const auto& seed : seeds) {
    uydict::DictionaryWriterOptions options;
    options.recordsPerBlock = seed.recordsPerBlock;
    options.splitCaseRuns = true;
    // Each seed overwrites the same work.dic before its three files are read back.
    uydict::WriteDictionary(work, seed.entries, options);
    // The fields are listed in the order index, headwords, definitions, which is the order
    // SplitInput takes them back out of the fuzz input.
    uydict::fuzzing::DictionaryFiles files{
        Read(uydict::dictformat::SiblingPath(work, uydict::dictformat::kIndexExtension)),
        Read(work),
        Read(uydict::dictformat::SiblingPath(work, uydict::dictformat::kDefinitionsExtension))};
    std::ofstream(out / seed.name, std::ios::binary) << uydict::fuzzing::JoinInput(files);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
