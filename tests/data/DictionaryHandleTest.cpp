/*
 * Tests that dictionary handles compare and hash by their record's Id alone, and that a handle
 * opens its database lazily. GetDatabase opens and keeps the database, a failed open keeps nothing
 * so a later call tries again, and SetDatabase(nullptr) drops what is kept so the next call opens
 * a new one. Info builds the shared records that both tests hand to handles.
 */
#include "data/DictionaryHandle.h"

#include <gtest/gtest.h>

#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "data/TextFile.h"
#include "script/Error.h"
#include "tests/support/TempDir.h"
#include "tools/DictionaryWriter.h"

namespace uydict {
namespace {

// Builds a record with only an Id and a data path; every other field stays at its default, and the
// path is empty unless one is given.
std::shared_ptr<const DictionaryInfo> Info(std::u16string id, std::u16string path = {}) {
  auto info = std::make_shared<DictionaryInfo>();
  info->SetId(std::move(id));
  info->SetDatabasePath(std::move(path));
  return info;
}

TEST(DictionaryHandle, EqualAndHashedById) {
  auto one = Info(u"ug_en");
  auto other = std::make_shared<DictionaryInfo>(*one);
  other->SetName(u"another title");
  other->SetEnabled(false);
  // c differs from a only in letter case, so the test expects Ids to be compared case-sensitively.
  const DictionaryHandle a(one, nullptr), b(other, nullptr), c(Info(u"UG_EN"), nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<DictionaryHandle>()(a), std::hash<DictionaryHandle>()(b));
  EXPECT_FALSE(a == c);
  const DictionaryHandle empty(nullptr, nullptr);
  EXPECT_FALSE(a == empty);
  EXPECT_TRUE(DictionaryHandle().Info());  // the default handle has a fresh record
}

TEST(DictionaryHandle, OpensOnFirstUseAndAgainAfterClearing) {
  testsupport::TempDir dir;
  const auto path = dir / (std::string("ug_en") + std::string(dictformat::kHeadwordExtension));
  DictionaryHandle handle(Info(u"ug_en", PathToText(path)), nullptr);
  EXPECT_EQ(handle.Database(), nullptr);

  // Missing files: the error reaches the caller and nothing is kept, so the next call tries again.
  EXPECT_THROW(handle.GetDatabase(), FileNotFoundError);
  EXPECT_EQ(handle.Database(), nullptr);

  // The dictionary is written only after the failed call, which shows the handle did not remember
  // the failure.
  WriteDictionary(path, {{u"alma", u"apple"}});
  const auto first = handle.GetDatabase();
  ASSERT_TRUE(first);
  EXPECT_EQ(handle.GetDatabase(), first);
  handle.SetDatabase(nullptr);  // as on a memory warning
  const auto second = handle.GetDatabase();
  // After the clear, a fresh database object is opened, not the earlier one handed back.
  EXPECT_NE(second, first);
  EXPECT_EQ(handle.Database(), second);

  // A handle without a record yields null instead of throwing.
  DictionaryHandle noRecord(nullptr, nullptr);
  EXPECT_EQ(noRecord.GetDatabase(), nullptr);
}

}  // namespace
}  // namespace uydict
