/*
 * Parses section-and-key text into sections that hold keys, and writes the same shape back.
 * LoadText sorts each line with three ICU patterns, compiled once and shared, and tries them in a
 * fixed order: comment, header, then name=value. A line that matches none becomes a key without a
 * value. Sections and keys live in name tables keyed by folded name. A rename goes through the
 * owning table, so the item is filed again under its new name.
 */
#include "data/IniFile.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "data/TextFile.h"
#include "platform/ns/ReplaceFile.h"
#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {

namespace detail {

std::u16string FoldIniName(std::u16string_view trimmedName) {
  // Aliases the caller's text without copying it. foldCase gives the string its own buffer before
  // changing it, so the input is never written.
  icu::UnicodeString s(false, trimmedName.data(), static_cast<int32_t>(trimmedName.size()));
  s.foldCase();
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

}  // namespace detail

namespace {

std::u16string Trimmed(std::u16string_view name) { return std::u16string(ns::Trim(name)); }

// The three line patterns. A comment starts with ';' or '#'; a header is a name in brackets;
// a name-and-value line has everything after its first '=' as the value, blanks included.
// Blanks are Unicode White_Space, the same set that trimming removes, so that a trimmed name
// never reads back as a line of another kind.
constexpr std::u16string_view kCommentPattern = u"^\\p{White_Space}*[;#].*$";
constexpr std::u16string_view kSectionPattern = u"^\\p{White_Space}*\\[(.*)\\]\\p{White_Space}*$";
constexpr std::u16string_view kKeyPattern = u"^([^=]*)=(.*)$";

// The pattern is stored in the caller's slot. The returned reference is only valid while that slot
// keeps the pattern.
const icu::RegexPattern& Compiled(std::u16string_view text, std::unique_ptr<icu::RegexPattern>& slot) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  slot.reset(icu::RegexPattern::compile(
      icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())),
      UREGEX_CASE_INSENSITIVE | UREGEX_DOTALL, parseError, status));
  if (U_FAILURE(status) || !slot) throw Error("Bad metadata line pattern");
  return *slot;
}

// Compiled once; a pattern is immutable and each Load makes its own matchers.
struct LinePatterns {
  // The slots are declared before the references, so they exist when Compiled fills them.
  // Declaring the references first would fill slots that were not yet constructed.
  std::unique_ptr<icu::RegexPattern> commentSlot, sectionSlot, keySlot;
  const icu::RegexPattern& comment = Compiled(kCommentPattern, commentSlot);
  const icu::RegexPattern& section = Compiled(kSectionPattern, sectionSlot);
  const icu::RegexPattern& key = Compiled(kKeyPattern, keySlot);

  static const LinePatterns& Get() {
    // A function-local static is built once, even with concurrent first calls. A compile failure
    // throws from the first Get.
    static const LinePatterns patterns;
    return patterns;
  }
};

class LineMatcher {
 public:
  explicit LineMatcher(const icu::RegexPattern& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    matcher_.reset(pattern.matcher(status));
    if (U_FAILURE(status)) throw Error("Cannot make a metadata line matcher");
  }

  bool Matches(const icu::UnicodeString& line) {
    UErrorCode status = U_ZERO_ERROR;
    // matches() needs the whole line to fit the pattern. Group then reads from the line given
    // here, so that line must outlive the Group calls.
    matcher_->reset(line);
    const bool found = matcher_->matches(status) != 0;
    return U_SUCCESS(status) && found;
  }

  std::u16string Group(int32_t group) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString g = matcher_->group(group, status);
    if (U_FAILURE(status)) return {};
    return std::u16string(g.getBuffer(), static_cast<std::size_t>(g.length()));
  }

 private:
  std::unique_ptr<icu::RegexMatcher> matcher_;
};

}  // namespace

// --- IniKey ---

IniKey::IniKey(IniSection* section, std::u16string_view name) : section_(section), name_(Trimmed(name)) {}

bool IniKey::SetName(std::u16string_view newName) {
  return section_ != nullptr && section_->RenameKey(*this, newName);
}

// --- IniSection ---

IniSection::IniSection(IniFile* owner, std::u16string_view name) : owner_(owner), name_(Trimmed(name)) {}

std::shared_ptr<IniKey> IniSection::AddKey(std::u16string_view name) {
  const std::u16string trimmed = Trimmed(name);
  if (trimmed.empty()) return nullptr;
  // A name that folds the same as an existing key returns that key, keeping its first spelling.
  // "Name" then "NAME" gives one key, named "Name".
  return keys_.Add(trimmed, [&] { return std::make_shared<IniKey>(this, trimmed); });
}

std::shared_ptr<IniKey> IniSection::GetKey(std::u16string_view name) const { return keys_.Get(name); }

bool IniSection::RemoveKey(std::u16string_view name) { return keys_.Remove(name); }

bool IniSection::RemoveKey(const std::shared_ptr<IniKey>& key) { return keys_.Remove(key); }

bool IniSection::RemoveAllKeys() { return keys_.Clear(); }

bool IniSection::SetName(std::u16string_view newName) {
  return owner_ != nullptr && owner_->RenameSection(*this, newName);
}

std::vector<std::shared_ptr<IniKey>> IniSection::Keys() const { return keys_.Values(); }

bool IniSection::RenameKey(IniKey& key, std::u16string_view newName) {
  // name_ is passed by reference, so the table sets the new name only after the rename is
  // accepted.
  return keys_.Rename(key, key.name_, newName);
}

// --- IniFile ---

void IniFile::Load(const std::filesystem::path& path, bool merge) {
  if (!merge) RemoveAllSections();
  // The clear happens here when needed, so LoadText is always asked to merge and does not clear a
  // second time.
  LoadText(DecodeUtf8Text(ReadFileBytes(path)), true);
}

void IniFile::LoadText(std::u16string_view text, bool merge) {
  if (!merge) RemoveAllSections();
  const LinePatterns& patterns = LinePatterns::Get();
  LineMatcher comment(patterns.comment);
  LineMatcher section(patterns.section);
  LineMatcher key(patterns.key);
  std::shared_ptr<IniSection> current;
  for (std::u16string_view line : SplitLines(text)) {
    if (line.empty()) continue;
    const icu::UnicodeString u(false, line.data(), static_cast<int32_t>(line.size()));
    // Comments are tested before headers, so ";[x]" stays a comment. Headers are tested before
    // keys, so "[a=b]" is a section named "a=b".
    if (comment.Matches(u)) continue;
    if (section.Matches(u)) {
      current = AddSection(section.Group(1));
      continue;
    }
    // Lines before the first header belong to no section and are dropped.
    if (!current) continue;
    if (key.Matches(u)) {
      // For "Title = My Dict", the name " Title " trims to "Title", and the value " My Dict" keeps
      // its leading blank. A repeated key gets the later line's value.
      if (auto k = current->AddKey(key.Group(1))) k->SetValue(key.Group(2));
      continue;
    }
    // The whole line becomes a key name with no value. A line that trims to nothing adds no key.
    current->AddKey(line);
  }
}

std::optional<std::u16string> IniFile::GetKeyValue(std::u16string_view section,
                                                   std::u16string_view key) const {
  const auto s = GetSection(section);
  // A missing section or key gives empty text, not an absent value. Only a key without a value
  // gives nullopt.
  if (!s) return std::u16string();
  const auto k = s->GetKey(key);
  if (!k) return std::u16string();
  return k->Value();
}

std::u16string IniFile::SaveText() const {
  std::u16string out;
  // Sections and keys come out in the hash tables' order, which may differ from the order they
  // were read.
  for (const auto& s : Sections()) {
    out += u"[" + s->Name() + u"]\n";
    for (const auto& k : s->Keys()) {
      // A key without a value is written as its bare name and one with a value, even an empty
      // one, as name=value, so that reading the file back gives the same keys.
      out += k->Name();
      if (k->Value()) out += u"=" + *k->Value();
      out += u"\n";
    }
  }
  return out;
}

void IniFile::Save(const std::filesystem::path& path) const {
  ns::ReplaceFile(path, ns::Utf16ToUtf8(SaveText()));
}

std::shared_ptr<IniSection> IniFile::AddSection(std::u16string_view name) {
  const std::u16string trimmed = Trimmed(name);
  // The name is not checked for emptiness, so "[]" makes a section with an empty name.
  return sections_.Add(trimmed, [&] { return std::make_shared<IniSection>(this, trimmed); });
}

std::shared_ptr<IniSection> IniFile::GetSection(std::u16string_view name) const { return sections_.Get(name); }

bool IniFile::RemoveSection(std::u16string_view name) { return sections_.Remove(name); }

bool IniFile::RemoveSection(const std::shared_ptr<IniSection>& section) { return sections_.Remove(section); }

bool IniFile::RemoveAllSections() { return sections_.Clear(); }

bool IniFile::SetKeyValue(std::u16string_view section, std::u16string_view key,
                          std::optional<std::u16string> value) {
  // The section and key are made when missing. The result is false only when the key name trims to
  // nothing.
  const auto k = AddSection(section)->AddKey(key);
  if (!k) return false;
  k->SetValue(std::move(value));
  return true;
}

bool IniFile::RenameSection(std::u16string_view section, std::u16string_view newName) {
  const auto s = GetSection(section);
  return s && s->SetName(newName);
}

bool IniFile::RenameKey(std::u16string_view section, std::u16string_view key,
                        std::u16string_view newName) {
  const auto s = GetSection(section);
  if (!s) return false;
  const auto k = s->GetKey(key);
  return k && k->SetName(newName);
}

std::vector<std::shared_ptr<IniSection>> IniFile::Sections() const { return sections_.Values(); }

bool IniFile::RenameSection(IniSection& section, std::u16string_view newName) {
  return sections_.Rename(section, section.name_, newName);
}

}  // namespace uydict
