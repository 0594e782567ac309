// Builds one dictionary of the bundle:
//   uydict_bundle_dictionary WORDLIST METADATA_TEMPLATE OUTPUT.dic OUTPUT.ini

#include <exception>
#include <iostream>

#include "tools/bundledict/BundleDictionary.h"

// Runs BundleDictionary from the command line: exactly four arguments, exit 2 on wrong usage, 1
// with the message on any exception, and 0 after printing the headword count.
int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: uydict_bundle_dictionary WORDLIST METADATA_TEMPLATE OUTPUT.dic OUTPUT.ini\n";
    return 2;
  }
  try {
    const auto count = uydict::bundle::BundleDictionary(argv[1], argv[2], argv[3], argv[4]);
    std::cout << argv[3] << ": " << count << " headwords\n";
  } catch (const std::exception& e) {
    std::cerr << "uydict_bundle_dictionary: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
