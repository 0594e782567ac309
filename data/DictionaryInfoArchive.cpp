/*
 * Turns a saved dictionary order (bundle version, metadata file names, dictionary records) into
 * bytes and back. Encode writes the magic, then a little-endian cereal archive holding the format
 * version and the fields, then a CRC-32 of all of it. Decode reads the version on its own, accepts
 * the current or the earlier version, checks the checksum only for the current one, then reads the
 * archive again from its start. An unknown magic or version yields nothing; damaged content throws
 * FormatError, with cereal's own exceptions turned into it.
 */
#include "data/DictionaryInfoArchive.h"

#include <cereal/archives/portable_binary.hpp>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <streambuf>

#include "data/DictionaryInfoValues.h"
#include "platform/ns/Text.h"
#include "script/Error.h"
#include "script/LanguageCodes.h"

namespace uydict {
namespace {

// Counts and lengths are written by hand rather than with cereal's container support, so that a
// damaged length is checked against the bytes that are left before anything is allocated.

class Writer {
 public:
  explicit Writer(std::ostream& out) : ar_(out, cereal::PortableBinaryOutputArchive::Options::LittleEndian()) {}

  template <typename T>
  void Number(T value) { ar_(value); }
  // One byte, 1 or 0; Reader::Flag rejects any other value.
  void Flag(bool value) { ar_(static_cast<std::uint8_t>(value ? 1 : 0)); }
  // The count is in UTF-16 units and the bytes are twice that: u"ab" is an 8-byte count of 2, then
  // 4 bytes.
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
  // setg wants non-const pointers; only a get area is set over the bytes.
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
    // The string is allocated only after Count has bounded its length by the bytes left.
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

constexpr std::size_t kChecksumBytes = 4;

// Feeding the bytes in pieces of at most 2^30 gives the same CRC as one call over all of them.
std::uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes at most a uInt at a time.
  while (!bytes.empty()) {
    const auto n = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), n);
    bytes.remove_prefix(n);
  }
  return static_cast<std::uint32_t>(crc);
}

// Only a number listed in kLanguageCodes passes.
std::int32_t LanguageField(Reader& r) {
  const auto code = r.Number<std::int32_t>();
  const bool known = std::any_of(kLanguageCodes.begin(), kLanguageCodes.end(),
                                 [code](const LanguageCode& c) { return c.number == code; });
  if (!known) throw FormatError("Damaged order file: language " + std::to_string(code));
  return code;
}

// The smallest encoded record: every text empty, every optional text absent.
constexpr std::size_t kMinRecordBytes = 8 * 3 + 1 * 4 + 1 * 3 + 4 * 5;

// The field order must match ReadRecord exactly; kMinRecordBytes counts this layout: 3 texts of an
// 8-byte count, 4 presence flags, 3 flags and 5 four-byte numbers, 51 bytes.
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
  // The Id is checked before any other field is read, so an unsafe one stops the decode at once.
  if (!metadata::IsSafeId(info.Id())) {
    throw FormatError("Order file holds an unsafe dictionary Id \"" + ns::Utf16ToUtf8(info.Id()) + "\"");
  }
  info.SetEnabled(r.Flag());
  info.SetName(r.Text());
  info.SetExtraText1(r.MaybeText());
  info.SetExtraText2(r.MaybeText());
  info.SetSourceLanguage(LanguageField(r));
  info.SetTargetLanguage(LanguageField(r));
  info.SetNote(r.MaybeText());
  info.SetExtraFlag(r.Flag());
  info.SetSplitDefinitions(r.Flag());
  info.SetFirstNumber(r.Number<std::int32_t>());
  info.SetDescription(r.MaybeText());
  const auto number = r.Number<float>();
  // Parsed from a metadata file's decimal text, never infinite or not a number.
  if (!std::isfinite(number)) throw FormatError("Damaged order file: a number out of range");
  info.SetNumber(number);
  info.SetSecondNumber(r.Number<std::int32_t>());
  info.SetDatabasePath(r.Text());
  return info;
}

}  // namespace

std::string DictionaryInfoArchive::Encode(const SavedOrder& order) {
  std::ostringstream out(std::ios::binary);
  out.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
  {
    // Its own block ends the archive's use of the stream before str() takes the bytes.
    Writer w(out);
    w.Number(kFormatVersion);
    w.Text(order.bundleVersion);
    w.Number(static_cast<std::uint64_t>(order.metadataFiles.size()));
    for (const auto& name : order.metadataFiles) w.Text(name);
    w.Number(static_cast<std::uint64_t>(order.records.size()));
    for (const auto& record : order.records) WriteRecord(w, record);
  }
  std::string bytes = std::move(out).str();
  // The checksum covers the magic and the archive and is appended low byte first: 0x12345678 adds
  // 78 56 34 12.
  const std::uint32_t crc = Crc32(bytes);
  for (std::size_t i = 0; i < kChecksumBytes; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return bytes;
}

std::optional<SavedOrder> DictionaryInfoArchive::Decode(std::string_view bytes) {
  // Without the magic this is not an order file: nullopt, not an error.
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  // The version comes before the payload, in the archive's own form: read it on its own first.
  std::uint32_t version = 0;
  try {
    // A remainder too short for the archive's start makes cereal throw, which becomes FormatError.
    ViewBuffer head(bytes.substr(kMagic.size()));
    version = Reader(head).Number<std::uint32_t>();
  } catch (const cereal::Exception& e) {
    throw FormatError(std::string("Damaged order file: ") + e.what());
  }
  // An unknown version is not treated as damage.
  if (version != kFormatVersion && version != kEarlierFormatVersion) return std::nullopt;
  // The earlier version carries no checksum, so all of bytes is its payload.
  std::string_view payload = bytes;
  if (version == kFormatVersion) {
    // Too short to hold the magic and the checksum.
    if (bytes.size() < kMagic.size() + kChecksumBytes) throw FormatError("Damaged order file: no checksum");
    payload = bytes.substr(0, bytes.size() - kChecksumBytes);
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < kChecksumBytes; ++i) {
      stored |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[payload.size() + i])) << (8 * i);
    }
    if (stored != Crc32(payload)) throw FormatError("Damaged order file: the checksum does not match");
  }
  // Starts again right after the magic, so the archive reads its version a second time.
  ViewBuffer buffer(payload.substr(kMagic.size()));
  try {
    Reader r(buffer);
    r.Number<std::uint32_t>();  // the version, read above
    SavedOrder order;
    order.earlierFormat = version != kFormatVersion;
    order.bundleVersion = r.Text();
    // Each name takes at least its 8-byte count, which bounds how many names there can be.
    for (std::size_t n = r.Count(sizeof(std::uint64_t)); n > 0; --n) order.metadataFiles.push_back(r.Text());
    // Each record takes at least kMinRecordBytes (51).
    for (std::size_t n = r.Count(kMinRecordBytes); n > 0; --n) order.records.push_back(ReadRecord(r));
    // Bytes left over after the last record fail the decode.
    if (r.Left() != 0) throw FormatError("Damaged order file: bytes after the end");
    return order;
  } catch (const cereal::Exception& e) {
    throw FormatError(std::string("Damaged order file: ") + e.what());
  }
}

}  // namespace uydict
