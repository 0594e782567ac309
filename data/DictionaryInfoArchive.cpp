#include "data/DictionaryInfoArchive.h"

#include <cereal/archives/portable_binary.hpp>

#include <sstream>
#include <streambuf>

#include "data/DictionaryInfoValues.h"
#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict {
namespace {

// Counts and lengths are written by hand rather than with cereal's container support, so that a
// damaged length is checked against the bytes that are left before anything is allocated.

class Writer {
 public:
  explicit Writer(std::ostream& out) : ar_(out, cereal::PortableBinaryOutputArchive::Options::LittleEndian()) {}

  template <typename T>
  void Number(T value) { ar_(value); }
  void Flag(bool value) { ar_(static_cast<std::uint8_t>(value ? 1 : 0)); }
  void Text(const std::u16string& text) {
    ar_(static_cast<std::uint64_t>(text.size()));
    ar_(cereal::binary_data(text.data(), text.size() * sizeof(char16_t)));
  }
  void MaybeText(const std::optional<std::u16string>& text) {
    Flag(text.has_value());
    if (text) Text(*text);
  }

 private:
  cereal::PortableBinaryOutputArchive ar_;
};

// A read-only stream buffer over the bytes, which knows how many are left.
class ViewBuffer : public std::streambuf {
 public:
  explicit ViewBuffer(std::string_view bytes) {
    char* p = const_cast<char*>(bytes.data());
    setg(p, p, p + bytes.size());
  }
  std::size_t Left() const { return static_cast<std::size_t>(egptr() - gptr()); }
};

class Reader {
 public:
  explicit Reader(ViewBuffer& buffer)
      : buffer_(buffer), stream_(&buffer), ar_(stream_, cereal::PortableBinaryInputArchive::Options::LittleEndian()) {}

  template <typename T>
  T Number() {
    T value{};
    ar_(value);
    return value;
  }
  bool Flag() {
    const auto byte = Number<std::uint8_t>();
    if (byte > 1) throw FormatError("Damaged order file: bad flag");
    return byte == 1;
  }
  // A count of items that take at least minBytes each.
  std::size_t Count(std::size_t minBytes) {
    const auto n = Number<std::uint64_t>();
    if (n > buffer_.Left() / minBytes) throw FormatError("Damaged order file: bad length");
    return static_cast<std::size_t>(n);
  }
  std::u16string Text() {
    std::u16string text(Count(sizeof(char16_t)), u'\0');
    ar_(cereal::binary_data(text.data(), text.size() * sizeof(char16_t)));
    return text;
  }
  std::optional<std::u16string> MaybeText() {
    if (!Flag()) return std::nullopt;
    return Text();
  }
  std::size_t Left() const { return buffer_.Left(); }

 private:
  ViewBuffer& buffer_;
  std::istream stream_;
  cereal::PortableBinaryInputArchive ar_;
};

// The smallest encoded record: every text empty, every optional text absent.
constexpr std::size_t kMinRecordBytes = 8 * 3 + 1 * 4 + 1 * 3 + 4 * 5;

void WriteRecord(Writer& w, const DictionaryInfo& r) {
  w.Text(r.Id());
  w.Flag(r.Enabled());
  w.Text(r.Name());
  w.MaybeText(r.ExtraText1());
  w.MaybeText(r.ExtraText2());
  w.Number(r.SourceLanguage());
  w.Number(r.TargetLanguage());
  w.MaybeText(r.Note());
  w.Flag(r.ExtraFlag());
  w.Flag(r.SplitDefinitions());
  w.Number(r.FirstNumber());
  w.MaybeText(r.Description());
  w.Number(r.Number());
  w.Number(r.SecondNumber());
  w.Text(r.DatabasePath());
}

DictionaryInfo ReadRecord(Reader& r) {
  DictionaryInfo info;
  info.SetId(r.Text());
  if (!metadata::IsSafeId(info.Id())) {
    throw FormatError("Order file holds an unsafe dictionary Id \"" + ns::Utf16ToUtf8(info.Id()) + "\"");
  }
  info.SetEnabled(r.Flag());
  info.SetName(r.Text());
  info.SetExtraText1(r.MaybeText());
  info.SetExtraText2(r.MaybeText());
  info.SetSourceLanguage(r.Number<std::int32_t>());
  info.SetTargetLanguage(r.Number<std::int32_t>());
  info.SetNote(r.MaybeText());
  info.SetExtraFlag(r.Flag());
  info.SetSplitDefinitions(r.Flag());
  info.SetFirstNumber(r.Number<std::int32_t>());
  info.SetDescription(r.MaybeText());
  info.SetNumber(r.Number<float>());
  info.SetSecondNumber(r.Number<std::int32_t>());
  info.SetDatabasePath(r.Text());
  return info;
}

}  // namespace

std::string DictionaryInfoArchive::Encode(const SavedOrder& order) {
  std::ostringstream out(std::ios::binary);
  out.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
  {
    Writer w(out);
    w.Number(kFormatVersion);
    w.Text(order.bundleVersion);
    w.Number(static_cast<std::uint64_t>(order.metadataFiles.size()));
    for (const auto& name : order.metadataFiles) w.Text(name);
    w.Number(static_cast<std::uint64_t>(order.records.size()));
    for (const auto& record : order.records) WriteRecord(w, record);
  }
  return std::move(out).str();
}

std::optional<SavedOrder> DictionaryInfoArchive::Decode(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  ViewBuffer buffer(bytes.substr(kMagic.size()));
  try {
    Reader r(buffer);
    if (r.Number<std::uint32_t>() != kFormatVersion) return std::nullopt;
    SavedOrder order;
    order.bundleVersion = r.Text();
    for (std::size_t n = r.Count(sizeof(std::uint64_t)); n > 0; --n) order.metadataFiles.push_back(r.Text());
    for (std::size_t n = r.Count(kMinRecordBytes); n > 0; --n) order.records.push_back(ReadRecord(r));
    if (r.Left() != 0) throw FormatError("Damaged order file: bytes after the end");
    return order;
  } catch (const cereal::Exception& e) {
    throw FormatError(std::string("Damaged order file: ") + e.what());
  }
}

}  // namespace uydict
