#include "web/cache/authority_cache.h"

#include <gtest/gtest.h>

#include "record/marc_record_test_support.h"

namespace {

std::string RecordWith(const std::string& lccn, const std::string& heading) {
  return marc_test::BuildRecord({{"001", "x"}, {"010", "  \x1F" "a" + lccn}, {"100", "1 \x1F" "a" + heading}});
}

std::string Heading(Utf8MarcRecordClass& record) {
  for (const FieldView field : record.FindFields("100"))
    for (const SubfieldView sub : field.Subfields())
      if (sub.Code == "a") return std::string(sub.Text);
  return "";
}

TEST(AuthorityCache, KeyForms) {
  struct Case {
    const char* lccn;
    const char* key;
  } cases[] = {{" n 79021164 ", "N79021164"}, {"N79021164", "N79021164"}, {"sh 85 075772", "SH85075772"},
               {"   ", ""}, {"", ""}, {"n\t79", "N\t79"}};
  for (const Case& c : cases) EXPECT_EQ(AuthorityCacheClass::SuperNormalizedLCCN(c.lccn), c.key) << c.lccn;
}

TEST(AuthorityCache, FoundUnderAnyWritingOfTheLccnAndTheFirstRecordStays) {
  AuthorityCacheClass cache;
  const std::string twain = RecordWith("n  79021164", "Twain, Mark");
  cache.AddByString("n 79021164", twain);
  cache.AddByString("N79021164", RecordWith("n  79021164", "Clemens, Samuel"));
  std::string record;
  ASSERT_TRUE(cache.ExistsAndReturnRecord("  N79021164 ", record));
  EXPECT_EQ(record, twain);
  EXPECT_TRUE(cache.ExistsOnly("n79021164"));
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_FALSE(cache.ExistsOnly(""));
  EXPECT_FALSE(cache.ExistsOnly("n79021165"));
}

TEST(AuthorityCache, RefusesEmptyKeysEmptyTextsAndOtherForms) {
  AuthorityCacheClass cache;
  cache.AddByString("", RecordWith("n1", "A"));
  cache.AddByString("  ", RecordWith("n1", "A"));
  cache.AddByString("n1", "");
  cache.AddByString("n2", "<marcxml:record/>");
  EXPECT_EQ(cache.Count(), 0);
  std::string untouched = "before";
  EXPECT_FALSE(cache.ExistsAndReturnRecord("n1", untouched));
  EXPECT_EQ(untouched, "before");
  // A refused text does not block the key: a later good record is kept.
  cache.AddByString("n1", RecordWith("n1", "A"));
  EXPECT_TRUE(cache.ExistsOnly("n1"));
}

TEST(AuthorityCache, LoadsARecordOnlyWhenTheObjectHoldsAnother) {
  AuthorityCacheClass cache;
  cache.AddByString("n 79021164", RecordWith("n  79021164", "Twain, Mark"));

  Utf8MarcRecordClass same;
  same.SetMarcRecordIn(RecordWith(" n  79021164 ", "Twain, Mark, edited"));
  EXPECT_TRUE(cache.ExistsAndReturnMARC("n79021164", same));
  EXPECT_EQ(Heading(same), "Twain, Mark, edited");

  for (const std::string& other : {RecordWith("n  80000001", "Other"),
                                   marc_test::BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aNo 010"}}),
                                   marc_test::BuildRecord({{"001", "x"}, {"010", "  \x1F" "zn79021164"}})}) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(other);
    EXPECT_TRUE(cache.ExistsAndReturnMARC("N79021164", record));
    EXPECT_EQ(Heading(record), "Twain, Mark");
  }

  Utf8MarcRecordClass untouched;
  untouched.SetMarcRecordIn(RecordWith("n1", "Kept"));
  EXPECT_FALSE(cache.ExistsAndReturnMARC("n2", untouched));
  EXPECT_EQ(Heading(untouched), "Kept");
}

TEST(AuthorityCache, AddByMarcStoresTheTransmissionForm) {
  AuthorityCacheClass cache;
  Utf8MarcRecordClass record;
  record.SetMarcRecordIn(RecordWith("n1", "Twain, Mark"));
  cache.AddByMARC("n1", record);
  std::string stored;
  ASSERT_TRUE(cache.ExistsAndReturnRecord("N1", stored));
  EXPECT_EQ(stored, record.MarcRecordOut());
  Utf8MarcRecordClass empty;
  cache.AddByMARC("n2", empty);
  EXPECT_FALSE(cache.ExistsOnly("n2"));
}

TEST(AuthorityCache, ResetForgetsEveryKeyAndNumbersAfresh) {
  AuthorityCacheClass& cache = AuthorityCache();
  cache.Reset();
  for (int i = 1; i <= 12; ++i) cache.AddByString("n" + std::to_string(i), RecordWith("n" + std::to_string(i), "H"));
  EXPECT_EQ(cache.Count(), 12);
  EXPECT_EQ(cache.EntryNumber("n12"), 12);
  cache.Reset();
  EXPECT_FALSE(cache.ExistsOnly("n1"));
  EXPECT_EQ(cache.Count(), 0);
  cache.AddByString("n5", RecordWith("n5", "H"));
  EXPECT_EQ(cache.EntryNumber("n5"), 1);
  cache.Reset();
}

}  // namespace
