#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/xml/xml_entities_table.h"

namespace {

std::string Wrap(const std::string& leader, const std::string& body, const std::string& prefix = "") {
    return "<?xml version=\"1.0\"?>\n<" + prefix + "record>\n  <" + prefix + "leader>" + leader + "</" + prefix +
           "leader>\n" + body + "</" + prefix + "record>\n";
}

std::string FieldWithIndicators(Utf8MarcRecordClass& record, const std::string& tag) {
    if (!record.FldFindFirst(tag, "")) return "<none>";
    return record.FldInd() + "|" + record.FldText();
}

const std::string kAuthLeader = "01234cz  a2200289n  4500";

TEST(XmlEntitiesTable, HoldsTheRowsOfTheListWithTheirNumericKeys) {
    EXPECT_EQ(kXmlEntityRowCount, 243);
    int withoutKey = 0;
    for (int i = 0; i < kXmlEntityRowCount; ++i) {
        if (kXmlEntityRows[i].NumericKey[0] == '\0') ++withoutKey;
    }
    EXPECT_EQ(withoutKey, 40);
}

TEST(XmlUnconditionText, DecodesReferencesOnceFromTheRight) {
    Utf8MarcRecordClass record;
    struct Case {
        std::string in, out;
    } cases[] = {
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"AT&T", "AT&T"},
        {"&;", "&;"},
        {"& ", "& "},
        {"&AMP;", "&AMP;"},
        {"&amp x", "& x"},
        {"tail &amp", "tail &"},
        {"&nbsp x", "  x"},
        {"&eacute;", "e\xCC\x81"},
        {"&#233;", "e\xCC\x81"},
        {"&#xE9;", "\xC3\xA9"},
        {"&#XE9;", "\xC3\xA9"},
        {"&Uuml;", "U\xCC\x88"},
        {"&#220;", "\xC3\x9C"},
        {"&mdash;", "--"},
        {"&#8212;", "\xE2\x80\x94"},
        {"&times;", "x"},
        {"&#215;", "\xC3\x97"},
        {"&#38;", "&"},
        {"&#180;", "\xCC\x81"},
        {"&#208;", "\xC4\x90"},
        {"a\xC2\xA0" "b", "a b"},
        {"&#160;", "\xC2\xA0"},
        {"&nbsp;", " "},
        {" ab \xC2", "ab"},
        {"\xC2\xA9", "\xC2\xA9"},
        {"a\nb\r", "ab"},
        {"&lt&#59;", "<"},
        {"&euro;", "&euro;"},
        {"&Alpha;", "&Alpha;"},
        {"&#8364;", "\xE2\x82\xAC"},
        {"&#913;", "\xCE\x91"},
        {"&#12a;", "&#12a;"},
        {"&#x4G;", "&#x4G;"},
        {"&x41;", "A"},
        {"&#;", ""},
        {"&#x;", ""},
        {"&x;", ""},
        {"&shy;x", "x"},
        {"&ldquo;&rsquo;&lsaquo;", "\"\"'"},
        {"&frac34; &ETH;", "3/4 \xC4\x90"},
        {"&#99999999999;", "&#99999999999;"},
        // Control octets never come in through a numeric reference.
        {"a&#10;b", "a&#10;b"},
        {"&#29;&#x1E;&#31;&#0;", "&#29;&#x1E;&#31;&#0;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record.XmlUnconditionText(c.in, true), c.out) << c.in;
    }
    EXPECT_EQ(record.XmlUnconditionText("&#233;", false), "e\xCC\x81");
    EXPECT_EQ(record.XmlUnconditionText("&#8364;", false), "&#8364;");
}

TEST(XmlUnconditionText, LeavesTextAloneOutsideUtf8Mode) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("M");
    EXPECT_EQ(record.XmlUnconditionText("a&amp;\r\nb", true), "a&amp;\r\nb");
}

TEST(XmlRecordIn, ReadsLeaderPositionsByKindAndFields) {
    Utf8MarcRecordClass record;
    record.SetXmlRecordIn(Wrap(kAuthLeader,
                               "<controlfield tag=\"001\">n  123</controlfield>\n"
                               "<controlfield tag='005'>20200101120000.0</controlfield>\n"
                               "<controlfield tag=\"008\">" + std::string(40, 'x') + "</controlfield>\n"
                               "<datafield ind2=\"0\" tag=\"100\" ind1=\"1\">\n"
                               "  <subfield code=\"a\">Smith, Jo&amp;hn,\n   Jr.</subfield>\n"
                               "  <subfield code=\"d\">1900-</subfield>\n"
                               "</datafield>\n"
                               "<datafield tag=\"670\" ind1 = \"1\">\n"
                               "  <subfield code=\"a\">Caf&eacute; &#xE9;</subfield>\n"
                               "  <subfield code=\"b\"></subfield>\n"
                               "</datafield>\n"
                               "<datafield tag=\"4X0\"><subfield code=\"a\">bad tag</subfield></datafield>\n"
                               "<datafield tag=\"500\"><subfield>no code</subfield></datafield>\n"));
    EXPECT_EQ(record.Leader(), "00000nz  a2200000n  4500");
    EXPECT_EQ(record.MarcRecordIn(), "");
    EXPECT_EQ(FieldWithIndicators(record, "001"), "|n  123");
    EXPECT_EQ(FieldWithIndicators(record, "005"), "|20200101120000.0");
    EXPECT_EQ(FieldWithIndicators(record, "008"), "|" + std::string(40, 'x'));
    EXPECT_EQ(FieldWithIndicators(record, "100"), "10|\x1F" "aSmith, Jo&hn,   Jr.\x1F" "d1900-");
    EXPECT_EQ(FieldWithIndicators(record, "670").substr(0, 14), "  |\x1F" "aCafe\xCC\x81 \xC3\xA9");
    EXPECT_EQ(record.FldCount(), 5);
}

TEST(XmlRecordIn, BibliographicKeepsThreePositionsAndHoldingsTwo) {
    Utf8MarcRecordClass record;
    record.SetXmlRecordIn(Wrap("01234dam  2200289ABC4500", "<datafield tag=\"245\"><subfield code=\"a\">T</subfield></datafield>"));
    EXPECT_EQ(record.Leader(), "00000nam a2200000ABC4500");
    record.SetXmlRecordIn(Wrap("01234cx  a2200289ABC4500", ""));
    EXPECT_EQ(record.Leader(), "00000nx  a2200000AB 4500");
    record.SetXmlRecordIn(Wrap("01234czq a2200289ABC4500", ""));
    EXPECT_EQ(record.Leader(), "00000nz  a2200000A  4500");
}

TEST(XmlRecordIn, ChoosesOnePrefixForTheWholeText) {
    Utf8MarcRecordClass record;
    const std::string fields = "<marc:datafield tag=\"100\"><marc:subfield code=\"a\">Prefixed</marc:subfield></marc:datafield>";
    record.SetXmlRecordIn(Wrap(kAuthLeader, fields + "<datafield tag=\"110\"><subfield code=\"a\">Plain</subfield></datafield>", "marc:"));
    EXPECT_EQ(marc_test::Tags(record), "005 008 100");
    record.SetXmlRecordIn(Wrap(kAuthLeader, "<marcxml:datafield tag=\"151\"><marcxml:subfield code=\"a\">Place</marcxml:subfield></marcxml:datafield>", "marcxml:"));
    EXPECT_EQ(FieldWithIndicators(record, "151"), "  |\x1F" "aPlace");
    record.SetXmlRecordIn(Wrap(kAuthLeader, "", "mx:"));
    EXPECT_EQ(record.FldCount(), 0);
    EXPECT_EQ(record.Leader(), "");
}

TEST(XmlRecordIn, EmptiesTheRecordForTextWithoutALeader) {
    Utf8MarcRecordClass record;
    record.SetXmlRecordIn(Wrap(kAuthLeader, "<datafield tag=\"100\"><subfield code=\"a\">X</subfield></datafield>"));
    ASSERT_GT(record.FldCount(), 0);
    record.SetXmlRecordIn("<html><body>Not found</body></html>");
    EXPECT_EQ(record.FldCount(), 0);
    record.SetXmlRecordIn(Wrap(kAuthLeader, ""));
    record.SetXmlRecordIn("");
    EXPECT_EQ(record.FldCount(), 0);
}

TEST(XmlRecordIn, TakesSelfClosingElementsAsEmpty) {
    Utf8MarcRecordClass record;
    record.SetXmlRecordIn(Wrap(kAuthLeader,
                               "<datafield tag=\"100\"><subfield code=\"a\"/><subfield code=\"d\">1900</subfield></datafield>"
                               "<controlfield tag=\"003\"/><controlfield tag=\"001\">x</controlfield>"));
    EXPECT_EQ(FieldWithIndicators(record, "100"), "  |\x1F" "a\x1F" "d1900");
    EXPECT_EQ(FieldWithIndicators(record, "003"), "|");
    EXPECT_EQ(FieldWithIndicators(record, "001"), "|x");
}

TEST(XmlRecordIn, KeepsStructureCharactersOutOfFields) {
    Utf8MarcRecordClass record;
    record.SetXmlRecordIn(Wrap(kAuthLeader,
                               "<controlfield tag=\"001\">a\x1E" "b</controlfield>"
                               "<datafield tag=\"100\"><subfield code=\"A\">x\x1F" "y\x1D</subfield>"
                               "<subfield code=\"$\">dropped</subfield></datafield>"));
    EXPECT_EQ(FieldWithIndicators(record, "001"), "|a[U+001E]b");
    EXPECT_EQ(FieldWithIndicators(record, "100"), "  |\x1F" "ax[U+001F]y[U+001D]");
}

TEST(XmlRecordIn, ScrewyDiacriticsBecomeCombiningMarks) {
    Utf8MarcRecordClass record;
    record.XmlRecordInWithScrewyDiacritics(
        Wrap(kAuthLeader, "<datafield tag=\"150\"><subfield code=\"a\">e\xB4 \xB4" "e n\x98 u\xA8 c\xB8</subfield></datafield>"), 1);
    EXPECT_EQ(FieldWithIndicators(record, "150"), "  |\x1F" "ae\xCC\x81 \xCC\x81" "e n\xCC\x83 u\xCC\x88 c\xCC\xA7");
}

TEST(XmlRecordIn, ReadsRealRecordsOfEachPrefixForm) {
    struct Case {
        std::string file, tag, begins;
    } cases[] = {
        {"chabon.xml", "245", "\x1F" "aThe amazing"},
        {"batch-ns.xml", "245", "\x1F" "a"},
        {"n2015013824.marcxml.xml", "1", "\x1F" "a"},
        {"utf8.xml", "245", "\x1F" "a"},
    };
    for (const auto& c : cases) {
        Utf8MarcRecordClass record;
        record.SetXmlRecordIn(marc_test::Fixture(c.file));
        ASSERT_TRUE(record.FldFindFirst(c.tag, "")) << c.file;
        EXPECT_EQ(record.FldText().substr(0, c.begins.size()), c.begins) << c.file;
        const std::string out = record.MarcRecordOut();
        EXPECT_TRUE(record.IsMarc(out)) << c.file;
    }
}

// What the reader does not take as written is in the load report with its field; a
// letter indicator and a prefix bound to the slim namespace are read as they are.
TEST(XmlRecordIn, ReportsEveryChangeWithItsField) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetXmlRecordIn(Wrap(kAuthLeader,
                               "<datafield tag=\"100\" ind1=\"#\" ind2=\"x\"><subfield code=\"a\">Name</subfield>"
                               "<subfields code=\"q\">not a subfield</subfields><subfield code=\"D\">1900</subfield></datafield>"
                               "<datafield tag=\"42\" ind1=\" \" ind2=\" \"><subfield code=\"a\">no tag</subfield></datafield>"
                               "<datafield tag=\"500\" ind1=\" \" ind2=\" \"><subfield>no code</subfield></datafield>"
                               "<datafield tag=\"670\" ind1=\"1\" ind2=\" \"><subfield code=\"$\">bad</subfield>"
                               "<subfield code=\"a\">Source</subfield></datafield>"
                               "<controlfield>nothing</controlfield>"));
    EXPECT_EQ(FieldWithIndicators(record, "100"), " x|\x1F" "aName\x1F" "d1900");
    EXPECT_EQ(FieldWithIndicators(record, "670"), "1 |\x1F" "aSource");
    EXPECT_EQ(FieldWithIndicators(record, "500"), "<none>");
    const std::string report = record.LoadReport();
    for (const char* told : {"Field 100: the indicators \"#x\" hold a value that is no digit, lower-case letter or blank",
                             "Field 100: the subfield code \"D\" was read as \"d\".",
                             "Field 42: the tag is not three digits; the field was skipped.",
                             "Field 500: a subfield element without a code or a content was skipped.",
                             "Field 500: the data field holds no subfield; it was not kept.",
                             "Field 670: a subfield with the code \"$\", which is no lower-case letter or digit, was skipped.",
                             "A control field element without a tag or a content was skipped."})
        EXPECT_NE(report.find(told), std::string::npos) << told << "\n" << report;
    EXPECT_EQ(report.find("not a subfield"), std::string::npos);

    record.SetXmlRecordIn(Wrap(kAuthLeader, "<m:datafield tag=\"151\" ind1=\" \" ind2=\" \"><m:subfield code=\"a\">Paris</m:subfield></m:datafield>",
                               "m:")
                              .replace(std::string("<?xml version=\"1.0\"?>\n<m:record").size(), 0,
                                       " xmlns:m=\"http://www.loc.gov/MARC21/slim\""));
    EXPECT_EQ(FieldWithIndicators(record, "151"), "  |\x1F" "aParis");
    EXPECT_EQ(record.LoadReport(), "");
}

}  // namespace
