#include <gtest/gtest.h>

#include "iso2709_builder.h"
#include "marc_record_test_support.h"
#include "record/charset/record_scripts.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::D;

// A record of an 001 and one more field (records under 50 octets are refused).
std::string OneFieldRecord(const std::string& tag, const std::string& data) {
    return test_records::BuildRecordOfTexts("00000nz  a2200000n  4500", {{"001", "n  0000000000001"}, {tag, data}});
}

TEST(ScriptsOnRecord, SubfieldAndFieldTests) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(OneFieldRecord("400", "1 " + D + "a\xD0\x9C\xD0\xBE\xD1\x81" + D + "dx"));
    std::string letters;
    EXPECT_TRUE(record.VernacularDataCharacterize("\xCE\xB1", letters));
    EXPECT_EQ(letters, "G");
    EXPECT_FALSE(record.VernacularDataPresent("Latin"));
    EXPECT_FALSE(record.ContainsRightToLeftCharacters("Latin"));
    record.SetFldPointer(-1);
    EXPECT_FALSE(record.SfdContainsVernacularData());  // no field
    ASSERT_TRUE(record.FldFindFirst("400", ""));
    record.SetSfdPointer(-1);
    EXPECT_FALSE(record.SfdContainsVernacularData());  // no subfield
    ASSERT_TRUE(record.SfdMoveTop());
    EXPECT_FALSE(record.SfdContainsVernacularData());  // at the top
    ASSERT_TRUE(record.SfdMoveNext(true));
    EXPECT_TRUE(record.SfdContainsVernacularData());
    ASSERT_TRUE(record.SfdMoveNext(true));
    EXPECT_FALSE(record.SfdContainsVernacularData());
    EXPECT_TRUE(record.FldContainsVernacularData());
    EXPECT_EQ(record.SfdText(), "\xD0\x9C\xD0\xBE\xD1\x81");
    ASSERT_TRUE(record.SfdMoveFirst(true));
    record.SfdDelete(false);
    EXPECT_FALSE(record.FldContainsVernacularData());
    record.SetFldPointer(-1);
    EXPECT_FALSE(record.FldContainsVernacularData());
}

// A record kept in MARC-8 holds MARC-8 octets: its Latin diacritics (0xE2 acute, 0xE8
// umlaut) are Latin script, as the same record's UTF-8 text is, and only a non-Latin set
// (Cyrillic, Greek, Hebrew) counts as vernacular. A field's subfields are judged alike
// without the cursor (FieldHoldsVernacularData).
TEST(ScriptsOnRecord, ARecordKeptInMarc8IsJudgedByItsCharacters) {
    const struct {
        const char* text;  // UTF-8, decomposed
        bool vernacular;
    } cases[] = {
        {"So\xCC\x88ren, Anna", false},
        {"Se\xCC\x81" "bastien", false},
        {"Dvora\xCC\x8C" "k, Anto\xCC\x81n", false},
        {"Plain, Ada", false},
        {"\xD0\x9C\xD0\xBE\xD1\x81", true},
        {"\xCE\xB1\xCE\xB2", true},
        {"\xD7\x90\xD7\x91", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Utf8MarcRecordClass record;
        record.SetMarcRecordIn(OneFieldRecord("400", "1 " + D + "a" + c.text));
        // Told of the field as it is held, the cursor left where it is, in UTF-8 and in MARC-8.
        ASSERT_TRUE(record.Utf8Mode());
        record.FldMoveFirst(true);
        EXPECT_EQ(FieldHoldsVernacularData(record, *record.FindFields("400").begin()), c.vernacular);
        record.SetCharacterSetOut("M");
        ASSERT_FALSE(record.Utf8Mode());
        EXPECT_EQ(FieldHoldsVernacularData(record, *record.FindFields("400").begin()), c.vernacular);
        EXPECT_EQ(record.FldTag(), "001");
        ASSERT_TRUE(record.FldFindFirst("400", ""));
        EXPECT_EQ(record.FldContainsVernacularData(), c.vernacular);
        ASSERT_TRUE(record.SfdMoveFirst(true));
        EXPECT_EQ(record.SfdContainsVernacularData(), c.vernacular);
    }
}

TEST(LabelsOnRecord, OutputCharacterSetDecides) {
    Utf8MarcRecordClass record;
    EXPECT_EQ(record.TranslateLabelsIntoDiacritics("M<-umlaut->uller"), "M\xCC\x88uller");
    record.SetCharacterSetOut("M");
    EXPECT_EQ(record.TranslateLabelsIntoDiacritics("M<-umlaut->uller"), "M\xE8uller");
    EXPECT_EQ(record.TranslateLabelsIntoDiacritics("<-RTL-><-Hebrew letter alef->"), "&#x05d0;");
    record.SetCharacterSetOut("ULC");
    EXPECT_EQ(record.TranslateLabelsIntoDiacritics("<-RTL->"), "\xE2\x80\x8F");
}

TEST(DoubleWidthOnRecord, OptionConvertsLoadedRecord) {
    const std::string halves = D + "at" + "\xEF\xB8\xA0" + "s" + "\xEF\xB8\xA1" + "a";
    const std::string joined = D + "at" + "\xCD\xA1" + "sa";
    Utf8MarcRecordClass empty;
    empty.SetUseDoubleWidthDiacritics(true);
    EXPECT_TRUE(empty.UseDoubleWidthDiacritics());
    EXPECT_EQ(empty.AdjustDoubleHalfDiacritics(halves), joined);

    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(OneFieldRecord("100", "1 " + halves));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), halves);
    record.SetUseDoubleWidthDiacritics(true);
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), joined);
    record.SetUseDoubleWidthDiacritics(false);
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), halves);
    // With the option on, a record loaded with half pairs is joined on arrival.
    Utf8MarcRecordClass joining;
    joining.SetUseDoubleWidthDiacritics(true);
    joining.SetMarcRecordIn(OneFieldRecord("100", "1 " + halves));
    ASSERT_TRUE(joining.FldFindFirst("100", ""));
    EXPECT_EQ(joining.FldText(), joined);
}

TEST(DoubleWidthOnRecord, UnchangedFieldsKeepTheirChangeMark) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(OneFieldRecord("100", "1 " + D + "aPlain text"));
    record.SetUseDoubleWidthDiacritics(true);
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_FALSE(record.FldChanged());
}

TEST(DoubleWidthOnRecord, ControlFieldsAreNeverChanged) {
    const std::string halves = std::string("at") + "\xEF\xB8\xA0" + "s" + "\xEF\xB8\xA1" + "a";
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(OneFieldRecord("009", halves));
    record.SetUseDoubleWidthDiacritics(true);
    ASSERT_TRUE(record.FldFindFirst("009", ""));
    EXPECT_EQ(record.FldText(), halves);
}

}  // namespace
