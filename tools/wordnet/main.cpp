// Turns a dictd database into a word list for the dictionary writer:
//   uydict_wordnet INDEX DATA OUT

#include <exception>
#include <iostream>

#include "tools/wordnet/DictdImport.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: uydict_wordnet INDEX DATA OUT\n";
    return 2;
  }
  try {
    const auto entries = uydict::wordnet::ImportDictd(argv[1], argv[2]);
    if (entries.empty()) throw std::runtime_error("the database holds no entry");
    uydict::wordlist::WriteWordList(argv[3], entries);
    std::cout << argv[3] << ": " << entries.size() << " headwords\n";
  } catch (const std::exception& e) {
    std::cerr << "uydict_wordnet: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
