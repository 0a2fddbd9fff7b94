// Field and subfield editing: filing by key, rewriting, inserting, subfield repairs.

#include <gtest/gtest.h>

#include "record/cataloguing/record_cataloguing.h"
#include "record/marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

using marc_test::BuildRecord;
using marc_test::Tags;

namespace {

// An authority record whose fields are keyed by tag.
void NewTagKeyedRecord(Utf8MarcRecordClass& record, bool paired880 = false) {
    record.ClearFldOrder("A");
    record.SetFldOrder("A", "001", "999", 6);
    if (paired880) record.SetFldOrder("A", "880", "880", 8);
    record.NewRecord("z", "");
}

}  // namespace

TEST(MarcRecordEdit, FldAddRepairsAndRefusals) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    const int count = record.FldCount();

    record.FldAdd("100", "1 ", "\x1F" "6100-01\x1F" "aName");
    EXPECT_EQ(record.FldTag(), "880") << "a field whose $6 names its own tag";
    {
        Utf8MarcRecordClass other;
        other.NewRecord("z", "");
        other.FldAdd("007", "", "ta\x1F" "6007-01");
        EXPECT_EQ(other.FldTag(), "007") << "a control field holds no linkage";
        EXPECT_EQ(other.FldText(), "ta\x1F" "6007-01");
    }

    record.FldAdd("008", "", "0123456789");
    EXPECT_EQ(record.FldCount(), count + 1) << "a second 008 only overwrites the first";
    EXPECT_EQ(record.Get008Value(0, 10), "0123456789");

    for (const char* bad : {"10", "1A0", "", "1000"}) record.FldAdd(bad, "  ", "\x1F" "ax");
    EXPECT_EQ(record.FldCount(), count + 1);

    record.FldAdd("670", "1", "text");
    EXPECT_EQ(record.FldInd(), "1 ");
    EXPECT_EQ(record.FldText(), "\x1F" "atext");
    record.FldAdd("670", "#7", "\x1F" "bb");
    EXPECT_EQ(record.FldInd(), " 7");
    // A lower-case letter is an indicator value (local and obsolete ones are letters).
    record.FldAdd("670", "x7", "\x1F" "bb");
    EXPECT_EQ(record.FldInd(), "x7");
    record.FldAdd("001", "12", "\x1F" "an123");
    EXPECT_EQ(record.FldText(), "n123");
    EXPECT_EQ(record.FldInd(), "");
    EXPECT_TRUE(record.FldIsControl());

    Utf8MarcRecordClass auth;
    auth.SetMarcRecordIn(BuildRecord({{"001", "n  00000001"}, {"100", "1 \x1F" "aName"}}));
    // An 008 keeps the length it is given, short or long (the validator names a wrong one).
    auth.FldAdd("008", "", "0123456789");
    EXPECT_EQ(auth.FldText(), "0123456789");
    auth.FldDelete();
    auth.FldAdd("008", "", std::string(45, 'x'));
    EXPECT_EQ(auth.FldText(), std::string(45, 'x')) << "an 008 added after the 008 was deleted is kept";
    EXPECT_EQ(Tags(auth), "001 100 008");
    EXPECT_EQ(auth.Get008Value(0, 3), "xxx");

    Utf8MarcRecordClass holdings;
    holdings.NewRecord("u", "");
    holdings.FldDelete();
    holdings.FldAdd("008", "", "0123456789");
    EXPECT_EQ(holdings.FldText().size(), 10u);
}

TEST(MarcRecordEdit, OrdinaryPlacementFilesByKey) {
    Utf8MarcRecordClass record;
    NewTagKeyedRecord(record);
    record.FldAdd("670", "  ", "\x1F" "afirst");
    EXPECT_FALSE(record.MarcRecordModified());
    record.FldAdd("100", "1 ", "\x1F" "aName");
    record.FldAdd("670", "  ", "\x1F" "asecond");
    EXPECT_EQ(Tags(record), "005 008 100 670 670");
    EXPECT_TRUE(record.MarcRecordModified());
    record.FldFindFirst("670", "");
    EXPECT_EQ(record.FldText(), "\x1F" "afirst") << "equal keys keep their arrival order";

    Utf8MarcRecordClass unordered;
    NewTagKeyedRecord(unordered);
    unordered.SetTestFieldOrder(false);
    unordered.FldAdd("670", "  ", "\x1F" "afirst");
    unordered.FldAdd("100", "1 ", "\x1F" "aName");
    EXPECT_EQ(Tags(unordered), "005 008 670 100");
    EXPECT_TRUE(unordered.FldsOutOfOrder());

    // Under the initial rules every key is the same: arrival order.
    Utf8MarcRecordClass arrival;
    arrival.NewRecord("z", "");
    arrival.FldAdd("670", "  ", "\x1F" "afirst");
    arrival.FldAdd("100", "1 ", "\x1F" "aName");
    EXPECT_EQ(Tags(arrival), "005 008 670 100");
}

TEST(MarcRecordEdit, PairedFieldsFileTogether) {
    Utf8MarcRecordClass record;
    NewTagKeyedRecord(record, true);
    record.FldAdd("880", "1 ", "\x1F" "6100-01/(N\x1F" "aИмя");
    record.FldAdd("670", "  ", "\x1F" "aSource");
    record.FldAdd("100", "1 ", "\x1F" "6880-01\x1F" "aName");
    EXPECT_EQ(Tags(record), "005 008 100 880 670");
    record.FldAdd("400", "1 ", "\x1F" "6880-02\x1F" "aOther");
    record.FldAdd("880", "1 ", "\x1F" "6400-02\x1F" "aДругой");
    EXPECT_EQ(Tags(record), "005 008 100 880 400 880 670");
}

TEST(MarcRecordEdit, ReplaceInPlaceOrRefile) {
    Utf8MarcRecordClass record;
    NewTagKeyedRecord(record);
    record.FldAdd("100", "1 ", "\x1F" "aName");
    record.FldAdd("670", "  ", "\x1F" "aSource");
    record.FldAdd("400", "1 ", "\x1F" "aVariant");
    const int count = record.FldCount();

    record.FldFindFirst("400", "");
    const int entry = record.FldPointer();
    record.SetFldTag("410");
    EXPECT_EQ(record.FldPointer(), entry) << "the key still lies between its neighbours";
    EXPECT_EQ(record.FldCount(), count);

    record.SetFldTag("700");
    EXPECT_EQ(record.FldCount(), count + 1);
    EXPECT_EQ(record.FldPointer(), record.FldCount() - 1);
    const int refiled = record.FldPointer();
    EXPECT_EQ(Tags(record), "005 008 100 670 700");
    record.SetFldPointer(refiled);

    record.SetFldTag("7A0");
    EXPECT_EQ(record.FldTag(), "700") << "a tag that cannot be filed is refused";
    EXPECT_FALSE(record.FldDeleted());

    record.SetFldInd("2");
    EXPECT_EQ(record.FldInd(), "2 ");
    record.SetFldInd2("4");
    EXPECT_EQ(record.FldInd(), "24");
    record.SetFldInd2("");
    EXPECT_EQ(record.FldInd(), "2 ");

    record.SetFldText("plain");
    EXPECT_EQ(record.FldText(), "\x1F" "aplain");
    record.FldFindFirst("670", "");
    record.SetFldText("");
    EXPECT_EQ(record.FldText(), "");
    EXPECT_FALSE(record.FldDeleted());
    EXPECT_EQ(record.MarcRecordOut().find("Source"), std::string::npos);

    record.FldFindFirst("100", "");
    record.FldMoveFirst(true);
    const int first = record.FldPointer();
    record.FldChangedClearAll();
    EXPECT_EQ(record.FldPointer(), first);
    EXPECT_FALSE(record.FldChanged());
}

TEST(MarcRecordEdit, InsertsLinkDirectlyOrFallBackToFiling) {
    Utf8MarcRecordClass record;
    NewTagKeyedRecord(record);
    record.FldAdd("100", "1 ", "\x1F" "aName");
    record.FldAdd("670", "  ", "\x1F" "aone");
    record.FldAdd("670", "  ", "\x1F" "atwo");
    record.FldFindFirst("670", "two");
    ASSERT_EQ(record.FldText(), "\x1F" "atwo");

    record.FldInsertBefore("670", "  ", "\x1F" "abetween");
    EXPECT_FALSE(record.FldChanged()) << "a direct insert is not marked";
    record.FldFindFirst("670", "");
    std::string order;
    do order += record.SfdText() + ","; while (record.FldFindNext("", "") && record.SfdMoveFirst(true));
    EXPECT_EQ(order, "one,between,two,");

    record.FldFindFirst("100", "");
    record.FldInsertBefore("670", "  ", "\x1F" "alater");
    EXPECT_TRUE(record.FldChanged()) << "filed through FldAdd";
    EXPECT_EQ(Tags(record), "005 008 100 670 670 670 670");

    const int count = record.FldCount();
    record.FldInsertAfter("500", "1", "\x1F" "ax");
    EXPECT_EQ(record.FldCount(), count) << "a one-character indicator value is refused";
}

TEST(MarcRecordEdit, SubfieldLoadingRules) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "1"},
                                        {"010", "  \x1F" "a  n 79021164 "},
                                        {"100", "1 \x1F" "a  Name  \x1F" "d\x1F" "q(Q)\x1F" "c"},
                                        {"500", "  no delimiter"}}));
    record.FldFindFirst("010", "");
    EXPECT_EQ(record.SfdText(), "  n 79021164 ");
    record.FldFindFirst("100", "");
    // The empty $d stays, and so does the empty $c at the field's end: a record read keeps
    // its empty subfields where they stand.
    EXPECT_EQ(record.FldText(), "\x1F" "aName\x1F" "d\x1F" "q(Q)\x1F" "c");
    record.FldFindFirst("500", "");
    EXPECT_EQ(record.FldText(), "\x1F" "ano delimiter") << "a data field's text gets a leading $a";
    EXPECT_FALSE(record.MarcRecordModified());
}

TEST(MarcRecordEdit, SfdAddRepairsAndPlacement) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    record.FldAdd("670", "  ", "\x1F" "ax");
    for (const char* code : {"", " ", "ab"}) {
        record.SfdAdd(code, "y");
        EXPECT_EQ(record.SfdCode(), "9");
    }
    EXPECT_TRUE(record.MarcRecordModified());

    Utf8MarcRecordClass control;
    control.NewRecord("z", "");
    control.FldAdd("001", "", "old");
    control.SfdAdd("x", "new");
    EXPECT_EQ(control.FldText(), "new");
    EXPECT_FALSE(control.MarcRecordModified());

    record.FldAdd("100", "1 ", "\x1F" "aName\x1F" "bII");
    record.SfdAdd("6", "880-01");
    EXPECT_EQ(record.FldText(), "\x1F" "6880-01\x1F" "aName\x1F" "bII");

    record.SfdAdd("c", "");
    EXPECT_EQ(record.FldText(), "\x1F" "6880-01\x1F" "aName\x1F" "bII") << "an empty text is refused";

    record.SfdMoveFirst(true);
    do record.SfdDelete(false); while (record.SfdMoveNext(true));
    record.SfdAdd("a", "Fresh");
    EXPECT_EQ(record.SfdPointer(), 0);
    EXPECT_EQ(record.FldText(), "\x1F" "aFresh");

    record.FldAdd("853", "  ", "\x1F" "8x");
    record.SfdInsertAfter("a", "");
    EXPECT_EQ(record.FldText(), "\x1F" "8x\x1F" "a");

    record.FldAdd("100", "1 ", "\x1F" "aSmith, John");
    EXPECT_EQ(record.SfdNormNaco(),
              record.NormString("Smith", true, "V") + ", " + record.NormString("John", true, "P"));
    record.FldAdd("100", "1 ", "\x1F" "aSmith,");
    EXPECT_EQ(record.SfdNormNaco(), record.NormString("Smith,", true, "P"));

    record.FldAdd("010", "  ", "\x1F" "a n1 ");
    record.SfdInsertBefore("z", " n2 ");
    EXPECT_EQ(record.SfdText(), " n2 ");
    record.FldAdd("100", "1 ", "\x1F" "aA");
    record.SfdInsertBefore("q", " (B) ");
    EXPECT_EQ(record.SfdText(), "(B)");

    Utf8MarcRecordClass auth;
    auth.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"010", "  \x1F" "an1\x1F" "zn2"}}));
    auth.FldFindFirst("010", "");
    auth.SfdFindFirst("a", "");
    auth.SfdChange("a", " n3 ");
    auth.SfdFindFirst("z", "");
    auth.SfdChange("z", " n4 ");
    EXPECT_EQ(auth.FldText(), "\x1F" "a n3 \x1F" "zn4");
}

TEST(MarcRecordEdit, SubfieldChangesAndDelete245H) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle\x1F" "h[sound recording] :\x1F" "bsub"}},
                                       "00000nam a2200000 a 4500"));
    record.FldFindFirst("245", "");
    record.SfdFindFirst("h", "");
    record.SfdDelete(true);
    EXPECT_EQ(record.FldText(), "\x1F" "aTitle :\x1F" "bsub");

    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle\x1F" "h[map]"}}, "00000nam a2200000 a 4500"));
    record.FldFindFirst("245", "");
    record.SfdFindFirst("h", "");
    record.SfdDelete(true);
    EXPECT_EQ(record.FldText(), "\x1F" "aTitle.");

    record.SetMarcRecordIn(BuildRecord({{"001", "1"}, {"245", "10\x1F" "aTitle\x1F" "h[map]"}}, "00000nam a2200000 a 4500"));
    record.FldFindFirst("245", "");
    record.SfdFindFirst("h", "");
    record.SfdDelete(false);
    EXPECT_EQ(record.FldText(), "\x1F" "aTitle");

    record.SfdFindFirst("a", "");
    record.SetSfdText("\x1F" "kNew");
    EXPECT_EQ(record.FldText(), "\x1F" "kNew") << "the deleted $h is gone after the rewrite";
    record.SfdMoveFirst(true);
    record.SetSfdCode("a");
    EXPECT_EQ(record.FldText(), "\x1F" "aNew");
    record.SfdMoveFirst(true);
    record.SetSfdText("Other");
    EXPECT_EQ(record.FldText(), "\x1F" "aOther");

    record.SfdMoveFirst(true);
    record.SfdShiftLeft();
    EXPECT_EQ(record.FldText(), "\x1F" "aOther");
}

TEST(MarcRecordEdit, DuplicateDeviNumbers) {
    Utf8MarcRecordClass record;
    record.NewRecord("z", "");
    record.FldAdd("035", "  ", "\x1F" "a(OCoLC)ocm00012345");
    EXPECT_EQ(record.SfdText(), "(OCoLC)ocm00012345") << "the switch is off by default";

    record.SetRemoveDuplicateDeviNumbers(true);
    record.FldAdd("035", "  ", "\x1F" "a(OCoLC)ocm00054321");
    EXPECT_EQ(record.SfdText(), "(OCoLC)ocm54321");
    record.FldAdd("035", "  ", "\x1F" "aocm54321");
    EXPECT_TRUE(record.FldDeleted()) << "the new 035 repeats a number";
    EXPECT_EQ(record.SfdText(), "(OCoLC)ocm54321");
    record.FldAdd("035", "  ", "\x1F" "z(OCoLC)ocm54321");
    EXPECT_FALSE(record.FldDeleted());
    EXPECT_EQ(Tags(record), "005 008 035 035 035");

    std::string out;
    for (const char* text : {"12345", "OCM12345", "oc012345"}) EXPECT_FALSE(NormalizeDeviNumber(record, text, out)) << text;
    ASSERT_TRUE(NormalizeDeviNumber(record, "ocn123456789", out));
    EXPECT_EQ(out, "(OCoLC)ocn123456789");
    record.SetDeviNumbersHaveLeadingZeroes(true);
    ASSERT_TRUE(NormalizeDeviNumber(record, "(OCoLC)ocm00012345", out));
    EXPECT_EQ(out, "(OCoLC)ocm00012345");
    record.SetRemoveDeviAlphabeticPrefix(true);
    ASSERT_TRUE(NormalizeDeviNumber(record, "oc12345", out));
    EXPECT_EQ(out, "(OCoLC)00012345");
}

TEST(MarcRecordEdit, RemoveNonfilingCharacters) {
    Utf8MarcRecordClass record;
    struct Case {
        const char* kind;
        const char* tag;
        const char* indicators;
        std::string text;
        std::string expected;
        const char* indicatorsAfter;
    };
    const std::string d = kDelim;
    for (const Case& c : {
             Case{"B", "245", "14", d + "aThe cat" + d + "ba tale", d + "aCat" + d + "ba tale", "10"},
             Case{"A", "130", " 4", "Les mis\xC3\xA9rables", "Mis\xC3\xA9rables", " 0"},
             Case{"B", "130", "4 ", "Les mis\xC3\xA9rables", "Mis\xC3\xA9rables", "0 "},
             Case{"B", "630", "4 ", d + "6880-01" + d + "aThe end", d + "6880-01" + d + "aEnd", "0 "},
             Case{"B", "245", "1 ", d + "aThe cat", d + "aThe cat", "10"},
             Case{"A", "100", "1 ", d + "aThe cat", d + "aThe cat", "1 "},
             Case{"B", "245", "19", d + "aThe", d + "a", "10"},
             Case{"B", "245", "14", d + "a\xC2\x98The \xC2\x9C" "cat", d + "aCat", "10"},
             Case{"B", "245", "10", "A \xC2\x98la\xC2\x9C" "b", "A b", "10"},
             Case{"H", "245", "14", d + "aThe cat", d + "aThe cat", "14"},
         }) {
        std::string indicators = c.indicators;
        EXPECT_EQ(RemoveNonfilingCharacters(record, c.kind, c.tag, indicators, c.text, true), c.expected) << c.text;
        EXPECT_EQ(indicators, c.indicatorsAfter) << c.text;
    }
    std::string text = "no marks";
    EXPECT_FALSE(RemoveNonfilingZone(record, text));
    text = d + "a\xC2\x98The cat" + d + "bx";
    EXPECT_TRUE(RemoveNonfilingZone(record, text));
    EXPECT_EQ(text, d + "a" + d + "bx");
    text = "The \xC2\x9C" "cat";
    EXPECT_TRUE(RemoveNonfilingZone(record, text));
    EXPECT_EQ(text, "Cat");
}

TEST(MarcRecordEdit, EntryLimitIsRefusedClearly) {
    Utf8MarcRecordClass record;
    NewTagKeyedRecord(record);
    record.FldAdd("500", "  ", "");
    while (record.FldCount() < Utf8MarcRecordClass::kMaxEntries) record.FldInsertAfter("500", "  ", "");
    EXPECT_EQ(record.LastStoreError(), "");
    record.FldAdd("500", "  ", "\x1F" "alast");
    EXPECT_EQ(record.FldCount(), Utf8MarcRecordClass::kMaxEntries);
    EXPECT_NE(record.LastStoreError(), "");
    record.FldMoveLast(false);
    record.SetFldTag("100");  // would need a new entry to re-file
    EXPECT_EQ(record.FldTag(), "500");
    EXPECT_FALSE(record.FldDeleted());
}
