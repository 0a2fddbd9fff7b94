// The order LC writes a person's name in a 678 (DCM Z1 678; LC's notes write Chinese,
// Japanese and Korean names surname first, "Mo Yan", "Han Kang", and a person known in the
// West by the Western order of the name, "Osamu Shimomura", as the person's sources and
// record give it).
#include <gtest/gtest.h>

#include "fields/note678/name_order.h"
#include "iso2709_builder.h"
#include "record/model/utf8_marc_record.h"

namespace {

using namespace Generate678FromAuthority1;

TEST(Note678NameOrder, WhatTheRecordSaysOfThePersonDecides) {
    struct Case {
        const char* why;
        test_records::Fields fields;
        bool surnameFirst;
    };
    const Case cases[] = {
        {"born in Japan, writes in English, of the United States",
         {{"100", "1 $aShimomura, Osamu,$d1928-2018"}, {"370", "  $aFukuchiyama-shi (Japan)$cUnited States"},
          {"377", "  $aeng"}},
         false},
        {"born in Japan, of the United States",
         {{"100", "1 $aShimomura, Osamu,$d1928-2018"}, {"370", "  $aFukuchiyama-shi (Japan)$cUnited States"}},
         false},
        {"born in Japan, the source writes the Western order, no other word",
         {{"100", "1 $aShimomura, Osamu,$d1928-2018"}, {"370", "  $aFukuchiyama-shi (Japan)"},
          {"670", "  $aLuminous pursuit, 2017:$bt.p. (Osamu Shimomura)"}},
         false},
        {"a variant in kanji beside English-language sources",
         {{"100", "1 $aSuzuki, Toshio,$d1948 August 19-"}, {"400", "1 $a\xE9\x88\xB4\xE6\x9C\xA8\xE6\x95\x8F\xE5\xA4\xAB"},
          {"670", "  $aPrincess Mononoke, 2000:$bcredits (Toshio Suzuki)"}},
         true},
        {"writes in Japanese, born in Japan",
         {{"100", "1 $aMurakami, Haruki,$d1949-"}, {"370", "  $aKyoto (Japan)"}, {"377", "  $ajpn"}},
         true},
        {"born in China, nothing else", {{"100", "1 $aMo, Yan,$d1955-"}, {"370", "  $aGaomi Xian (China)"}}, true},
        {"writes in Korean", {{"100", "1 $aHan, Kang,$d1970-"}, {"377", "  $akor"}}, true},
        {"of Japan, the source writes the Western order",
         {{"100", "1 $aShimomura, Osamu"}, {"370", "  $cJapan"}, {"670", "  $aA book:$b(Osamu Shimomura)"}},
         true},
        {"no East Asian language anywhere", {{"100", "1 $aHalvorsen, Ingrid"}, {"370", "  $aOslo (Norway)"}}, false},
    };
    for (const Case& c : cases) {
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(test_records::BuildRecord("     nz  a22     n  4500", c.fields));
        const std::string heading = c.fields[0].second.substr(4, c.fields[0].second.find("$d") == std::string::npos
                                                                    ? std::string::npos
                                                                    : c.fields[0].second.find("$d") - 4);
        EXPECT_EQ(HeadingWrittenSurnameFirst(record, heading), c.surnameFirst) << c.why;
    }
}

TEST(Note678NameOrder, AVariantKeepsTheOrderOfItsRomanization) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(test_records::BuildRecord(
        "     nz  a22     n  4500", {{"100", "1 $aShimomura, Osamu,$d1928-2018"},
                                     {"370", "  $aFukuchiyama-shi (Japan)$cUnited States"},
                                     {"377", "  $aeng"},
                                     {"400", "1 $aSimomura, Osamu"}}));
    EXPECT_FALSE(HeadingWrittenSurnameFirst(record, "Shimomura, Osamu,"));
    EXPECT_TRUE(RomanizedEastAsianName(record, "Simomura, Osamu"));
    EXPECT_EQ(SurnameFirst("Simomura, Osamu,"), "Simomura Osamu");
}

}  // namespace
