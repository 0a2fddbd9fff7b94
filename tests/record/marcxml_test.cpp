#include <gtest/gtest.h>

#include <string>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "chars/entity_tables.h"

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

// The markup decoding's 243 names (HTML 4.01's less Alpha, Prime, Scaron, scaron, Yuml, yuml,
// circ, tilde, euro and weierp, and "apos") answer to their decimal code point too, all
// but forty of them.
TEST(XmlEntitiesTable, HoldsTheRowsOfTheListWithTheirNumericKeys) {
    int withKey = 0;
    for (const EntityRow& row : kEntityRows) withKey += row.decimalKey != 0 ? 1 : 0;
    EXPECT_EQ(withKey, 243 - 40);
}

TEST(XmlUnconditionText, ReadsEachReferenceOnceAsTheOneReaderDoes) {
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
        // A reference ends at its ";": without one it is text.
        {"&amp x", "&amp x"},
        {"tail &amp", "tail &amp"},
        {"&nbsp x", "&nbsp x"},
        {"&eacute;", "e\xCC\x81"},
        {"&#233;", "e\xCC\x81"},
        {"&#xE9;", "e\xCC\x81"},
        {"&#XE9;", "e\xCC\x81"},
        {"&Uuml;", "U\xCC\x88"},
        {"&#220;", "\xC3\x9C"},
        {"&mdash;", "--"},
        {"&#8212;", "\xE2\x80\x94"},
        {"&times;", "x"},
        {"&#215;", "\xC3\x97"},
        {"&#38;", "&"},
        {"&#180;", "\xCC\x81"},
        {"&#208;", "\xC3\x90"},  // ETH, U+00D0 (HTML named character references)
        {"a\xC2\xA0" "b", "a b"},
        {"&#160;", "\xC2\xA0"},
        {"&nbsp;", " "},
        {" ab \xC2", "ab"},
        {"\xC2\xA9", "\xC2\xA9"},
        {"a\nb\r", "ab"},
        {"&lt&#59;", "&lt;"},
        {"&euro;", "&euro;"},
        {"&Alpha;", "&Alpha;"},
        {"&#8364;", "\xE2\x82\xAC"},
        {"&#913;", "\xCE\x91"},
        {"&#12a;", "&#12a;"},
        {"&#x4G;", "&#x4G;"},
        {"&x41;", "&x41;"},
        {"&#;", "&#;"},
        {"&#x;", "&#x;"},
        {"&x;", "&x;"},
        {"&#xe9;", "e\xCC\x81"},  // the table's text, as "&eacute;" and "&#233;" give
        {"&shy;x", "x"},
        {"&ldquo;&rsquo;&lsaquo;", "\"\xE2\x80\x99'"},
        {"&frac34; &ETH;", "3/4 \xC3\x90"},
        {"&frac12; &minus; &Lmidot; &acute;", "1/2 - L\xC2\xB7 \xCC\x81"},
        {"&#99999999999;", "&#99999999999;"},
        // Control octets never come in through a numeric reference.
        {"a&#10;b", "a&#10;b"},
        {"&#29;&#x1E;&#31;&#0;", "&#29;&#x1E;&#31;&#0;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record.XmlUnconditionText(c.in), c.out) << c.in;
    }
}

// The XML 1.0 recommendation's own examples of references (its section on character and
// entity references and its appendix on their expansion): each reading reads a reference
// once, a name no table holds stays, and a number that is no character stays.
TEST(XmlUnconditionText, ReadsTheXmlRecommendationsExamples) {
    Utf8MarcRecordClass record;
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Type <key>less-than</key> (&#x3C;) to save options.", "Type <key>less-than</key> (<) to save options."},
        // A name no table holds stays a reference, as an HTML reader keeps it.
        {"This document was prepared on &docdate; and is classified &security-level;.",
         "This document was prepared on &docdate; and is classified &security-level;."},
        // The appendix's entity value, read once: the character references alone, then the
        // text it gives when it is used.
        {"An ampersand (&#38;#38;) may be escaped numerically (&#38;#38;#38;)",
         "An ampersand (&#38;) may be escaped numerically (&#38;#38;)"},
        {"An ampersand (&#38;) may be escaped numerically (&#38;#38;) or with a general entity (&amp;amp;).",
         "An ampersand (&) may be escaped numerically (&#38;) or with a general entity (&amp;)."},
        {"&#37;zz;", "%zz;"},
        {"&#60;!ENTITY tricky \"error-prone\" >", "<!ENTITY tricky \"error-prone\" >"},
        {"&lt; &gt; &amp; &apos; &quot;", "< > & ' \""},
        {"&#xD800; &#x110000; &#0;", "&#xD800; &#x110000; &#0;"},
    };
    for (const auto& c : cases) EXPECT_EQ(record.XmlUnconditionText(c.in), c.out) << c.in;
}

TEST(XmlUnconditionText, LeavesTextAloneOutsideUtf8Mode) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("M");
    EXPECT_EQ(record.XmlUnconditionText("a&amp;\r\nb"), "a&amp;\r\nb");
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
    // The leader as the record gives it, as yaz-marcdump -i marcxml -o line reads it.
    EXPECT_EQ(record.Leader(), "01234cz  a2200289n  4500");
    EXPECT_EQ(record.MarcRecordIn(), "");
    EXPECT_EQ(FieldWithIndicators(record, "001"), "|n  123");
    EXPECT_EQ(FieldWithIndicators(record, "005"), "|20200101120000.0");
    EXPECT_EQ(FieldWithIndicators(record, "008"), "|" + std::string(40, 'x'));
    EXPECT_EQ(FieldWithIndicators(record, "100"), "10|\x1F" "aSmith, Jo&hn,   Jr.\x1F" "d1900-");
    // Blanks around "=" are XML; a character reference is the character it names, and is
    // decomposed like it.
    EXPECT_EQ(FieldWithIndicators(record, "670"), "1 |\x1F" "aCafe\xCC\x81 e\xCC\x81\x1F" "b");
    // The field of the tag holding a letter (4X0) is kept as it stands, as the ISO 2709 road
    // and yaz-marcdump keep it; the subfield without a code is skipped, and the 500 with it.
    EXPECT_EQ(record.FldCount(), 6);
    EXPECT_NE(record.LoadReport().find("Field 4X0: the tag is not three digits; the field was kept as it is."),
              std::string::npos);
}

TEST(XmlRecordIn, KeepsTheLeaderAsGivenAndMendsOnlyWhatIsNoLeader) {
    // `yaz` is yaz-marcdump's reading of the same MARCXML (-i marcxml -o line, its leader
    // line); where the record differs, `leader` says so and `told` is the load report's line.
    struct Case {
        const char* name;
        std::string given;
        std::string leader;
        std::string told;
    };
    const std::vector<Case> cases = {
        // Leader/08 "a" (archival control) and Leader/17 "7" (minimal level) of a bibliographic
        // record; yaz: "01234cam a2200289 a 4500" and "00000nas a22000007a 4500".
        {"archival control", "01234cam a2200289 a 4500", "01234cam a2200289 a 4500", ""},
        {"minimal level", "00000nas a22000007a 4500", "00000nas a22000007a 4500", ""},
        // Leader/17 "o" (incomplete) and Leader/05 "d" (deleted) of an authority record.
        {"incomplete authority", "00000dz  a2200000o  4500", "00000dz  a2200000o  4500", ""},
        // A classification record (Leader/06 w) with Leader/17 blank: yaz "00000nw  a2200000   4500"
        // keeps it, and no "n" is put there.
        {"classification", "00000nw  a2200000   4500", "00000nw  a2200000   4500", ""},
        // Positions of another system's writing ("-" for a blank) are characters: kept, as
        // yaz keeps them ("-----nas-a22-----z--4500", telling only the base address).
        {"dashes", "-----nas-a22-----z--4500", "-----nas-a22-----z--4500", ""},
        // MARCXML is Unicode: a Leader/09 blank (MARC-8) is read as "a" and told; yaz keeps the
        // blank.
        {"MARC-8 claim", "01234dam  2200289 a 4500", "01234dam a2200289 a 4500",
         "Leader/09 is \" \", but MARCXML is Unicode; it was read as \"a\" (UCS/Unicode).\n"},
        // yaz cuts a longer leader at 24 ("00000cz  a2200000o  4500").
        {"long", "00000cz  a2200000o  45000X", "00000cz  a2200000o  4500",
         "The leader holds 26 octets, not 24; the octets after the 24th were left out.\n"},
        // A short leader: yaz fills the missing positions with "#" and tells each; the record
        // fills them from a new record's leader and says so.
        {"short", "00000cz  a2200000o", "00000cz  a2200000o  4500",
         "The leader holds 18 octets, not 24; Leader/18 on were taken from a new record's leader (\"  4500\").\n"},
        // A control octet is no character: a blank, as the ISO 2709 road reads it (after the
        // parse's own line, which names its place in the text: octet 59 is Leader/17).
        {"control octet", "00000cz  a2200000\x01  4500", "00000cz  a2200000   4500",
         "The MARCXML holds 1 control octet that XML does not allow (the first at octet 59); they were read as "
         "they stand.\nLeader/17 holds the octet 0x01, which is no character; it was read as a blank.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Utf8MarcRecordClass record;
        record.SetXmlRecordIn(Wrap(c.given, "<datafield tag=\"245\" ind1=\"0\" ind2=\"0\"><subfield code=\"a\">T</subfield></datafield>"));
        EXPECT_EQ(record.Leader(), c.leader);
        // The record's kind follows Leader/06: an authority record is one.
        EXPECT_EQ(record.IsAuthority(), c.leader[6] == 'z');
        EXPECT_EQ(record.LoadReport(), c.told);
        const std::string iso = record.MarcRecordOut();
        ASSERT_GE(iso.size(), 24u);
        // The ISO 2709 leader: the lengths and the base address counted, the rest as read
        // (10-11 and 20-23 as the format has them).
        EXPECT_EQ(iso.substr(5, 5), c.leader.substr(5, 5));
        EXPECT_EQ(iso.substr(17, 3), c.leader.substr(17, 3));
    }
}

TEST(XmlRecordIn, AFieldWhoseLinkageNamesItsOwnTagIsFiledAs880AsOnTheIso2709Road) {
    // MARC 21: the $6 of a field names the 880 it links ("880-01"); the $6 of an 880 names
    // the field it pairs with ("400-01"). A 400 whose $6 is "400-01" is an 880.
    const std::string fields =
        "<datafield tag=\"100\" ind1=\"1\" ind2=\" \"><subfield code=\"a\">Name</subfield></datafield>"
        "<datafield tag=\"400\" ind1=\"1\" ind2=\" \"><subfield code=\"6\">400-01</subfield>"
        "<subfield code=\"a\">Other</subfield></datafield>"
        "<datafield tag=\"400\" ind1=\"1\" ind2=\" \"><subfield code=\"6\">880-01</subfield>"
        "<subfield code=\"a\">Latin</subfield></datafield>";
    Utf8MarcRecordClass xml;
    xml.SetXmlRecordIn(Wrap(kAuthLeader, fields));
    Utf8MarcRecordClass iso;
    iso.SetMarcRecordIn(marc_test::BuildRecord({{"100", marc_test::Dollars("1 ", "$aName")},
                                                {"400", marc_test::Dollars("1 ", "$6400-01$aOther")},
                                                {"400", marc_test::Dollars("1 ", "$6880-01$aLatin")}}));
    std::string xmlTags, isoTags;
    for (const FieldView field : xml.Fields()) xmlTags += std::string(field.Tag()) + " ";
    for (const FieldView field : iso.Fields()) isoTags += std::string(field.Tag()) + " ";
    // Filed where the ISO 2709 road files the same fields (the 880 beside its pair).
    EXPECT_EQ(xmlTags, isoTags);
    EXPECT_NE(xmlTags.find("880"), std::string::npos);
    EXPECT_EQ(xml.LoadReport(),
              "Field 400: its $6 (400-01) names its own tag, as an 880 names its pair; it was filed as 880.\n");
}

TEST(XmlRecordIn, ChoosesOnePrefixForTheWholeText) {
    Utf8MarcRecordClass record;
    const std::string fields = "<marc:datafield tag=\"100\"><marc:subfield code=\"a\">Prefixed</marc:subfield></marc:datafield>";
    record.SetXmlRecordIn(Wrap(kAuthLeader, fields + "<datafield tag=\"110\"><subfield code=\"a\">Plain</subfield></datafield>", "marc:"));
    EXPECT_EQ(marc_test::Tags(record), "100");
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

    // A data field with a control tag keeps its indicators in the control field's text:
    // a control octet given as one is stored as a blank there too, and told.
    record.SetXmlRecordIn(Wrap(kAuthLeader,
                               "<datafield tag=\"001\" ind1=\"\x1D\" ind2=\"0\"><subfield code=\"a\">a00001508</subfield>"
                               "</datafield><datafield tag=\"003\" ind1=\"\x1E\" ind2=\"\x01\"><subfield code=\"a\">x</subfield>"
                               "</datafield>"));
    EXPECT_EQ(FieldWithIndicators(record, "001"), "| 0\x1F" "aa00001508");
    EXPECT_EQ(FieldWithIndicators(record, "003"), "|  \x1F" "ax");
    for (const char* told : {"Field 001: the indicators \"?0\" hold a value that is no digit, lower-case letter or blank",
                             "Field 003: the indicators \"??\" hold a value"})
        EXPECT_NE(record.LoadReport().find(told), std::string::npos) << told << "\n" << record.LoadReport();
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
                             "Field 500: a subfield element without a code was skipped.",
                             "Field 500: the data field holds no subfield; it was not kept.",
                             "Field 670: a subfield with the code \"$\", which is no lower-case letter or digit, was skipped.",
                             "A control field element without a tag was skipped."})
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

namespace {

// What the XML says is what the record holds: each case a MARCXML text, the tag of a field
// and that field as read ("<none>" when there is none), and a line the load report holds
// ("" for an empty report).
struct XmlReadCase {
    const char* name;
    std::string body;
    std::string tag;
    std::string field;
    std::string told;
};

}  // namespace

TEST(XmlRecordIn, ReadsTheTextAsXml) {
    const XmlReadCase cases[] = {
        {"a comment is no field",
         "<!-- <datafield tag=\"500\"><subfield code=\"a\">old</subfield></datafield> -->\n"
         "<datafield tag=\"670\"><subfield code=\"a\">Src<!-- note --></subfield></datafield>",
         "500", "<none>", ""},
        {"a comment inside a subfield is no text",
         "<datafield tag=\"670\"><subfield code=\"a\">Src<!-- note -->, p. 2</subfield></datafield>", "670",
         "  |\x1F" "aSrc, p. 2", ""},
        {"a processing instruction is no text",
         "<?page 1?><datafield tag=\"670\"><subfield code=\"a\">A<?x y?>B</subfield></datafield>", "670",
         "  |\x1F" "aAB", ""},
        {"CDATA is text",
         "<datafield tag=\"670\"><subfield code=\"a\"><![CDATA[AT&T <Labs>]]></subfield></datafield>", "670",
         "  |\x1F" "aAT&T <Labs>", ""},
        {"blanks around the equals sign",
         "<datafield tag = \"100\" ind1 = '1' ind2\n=\" \"><subfield code =\"a\">Name</subfield></datafield>", "100",
         "1 |\x1F" "aName", ""},
        {"a control field's references are decoded",
         "<controlfield tag=\"001\">a&amp;b&#x41;</controlfield>", "001", "|a&bA", ""},
        {"a declared entity",
         "", "670", "  |\x1F" "aDeclared text", ""},
        {"an empty subfield after another is kept",
         "<datafield tag=\"670\"><subfield code=\"a\">Src</subfield><subfield code=\"b\"></subfield></datafield>", "670",
         "  |\x1F" "aSrc\x1F" "b", ""},
        {"no 005 or 008 is made", "<controlfield tag=\"001\">n  1</controlfield>", "008", "<none>", ""},
        {"a control octet XML does not allow is read as it stands",
         "<datafield tag=\"670\"><subfield code=\"a\">A\x1B(B</subfield></datafield>", "670",
         "  |\x1F" "aA\x1B(B", "The MARCXML holds 1 control octet that XML does not allow (the first at octet"},
        {"an octet that is not UTF-8 is read as Windows Latin-1, and what follows as XML",
         "<datafield tag=\"670\"><subfield code=\"a\">Caf\xE9 &amp; co</subfield></datafield>", "670",
         "  |\x1F" "aCafe\xCC\x81 & co", "The MARCXML holds 1 octet that is not UTF-8 (the first at octet"},
        {"a document that is not well formed is named",
         "<datafield tag=\"670\"><subfield code=\"a\">A</subfield></datafield><datafield tag=\"500\">", "670",
         "  |\x1F" "aA", "The MARCXML is not well formed at line"},
        {"a subfield code of two letters",
         "<datafield tag=\"670\"><subfield code=\"ab\">A</subfield><subfield code=\"c\">C</subfield></datafield>", "670",
         "  |\x1F" "cC", "Field 670: a subfield with the code \"ab\", which is no lower-case letter or digit, was skipped."},
    };
    for (const XmlReadCase& c : cases) {
        std::string text = Wrap(kAuthLeader, c.body);
        if (std::string(c.name) == "a declared entity")
            text = "<?xml version=\"1.0\"?>\n<!DOCTYPE record [<!ENTITY src \"Declared text\">]>\n<record><leader>" +
                   kAuthLeader + "</leader><datafield tag=\"670\"><subfield code=\"a\">&src;</subfield></datafield></record>";
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetXmlRecordIn(text);
        EXPECT_EQ(FieldWithIndicators(record, c.tag), c.field) << c.name;
        if (c.told.empty())
            EXPECT_EQ(record.LoadReport(), "") << c.name;
        else
            EXPECT_NE(record.LoadReport().find(c.told), std::string::npos) << c.name << "\n" << record.LoadReport();
    }
}

// Records are read one after another by the same reader: whatever the one before declared
// or broke (an encoding, entities, a cut-off element, a namespace), the next reads by its own
// text alone. The later record's "é" is UTF-8, its "&src;" names nothing it declares.
TEST(XmlRecordIn, ReadsEachRecordByItsOwnTextAlone) {
    const std::string slim = "<record xmlns=\"http://www.loc.gov/MARC21/slim\"><leader>" + kAuthLeader + "</leader>";
    const std::string before[] = {
        Wrap(kAuthLeader, "<datafield tag=\"670\"><subfield code=\"a\">Plain</subfield></datafield>"),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<record><leader>" + kAuthLeader +
            "</leader><datafield tag=\"670\"><subfield code=\"a\">Caf\xE9</subfield></datafield></record>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE record [<!ENTITY src \"Declared text\">]>\n<record><leader>" +
            kAuthLeader + "</leader><datafield tag=\"670\"><subfield code=\"a\">&src;</subfield></datafield></record>",
        slim + "<datafield tag=\"670\"><subfield code=\"a\">Cut</subfield></datafield><datafield tag=\"500\" ind1",
        slim + "<datafield tag=\"670\"><subfield code=\"a\">Slim</subfield></datafield></record>",
    };
    const std::string plain = Wrap(kAuthLeader, "<datafield tag=\"670\"><subfield code=\"a\">Ren\xC3\xA9</subfield></datafield>");
    const std::string undeclared = Wrap(kAuthLeader, "<datafield tag=\"670\"><subfield code=\"a\">A&src;</subfield></datafield>");
    for (const std::string& first : before) {
        for (int round = 0; round < 2; ++round) {
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            record.SetXmlRecordIn(first);
            record.SetXmlRecordIn(plain);
            EXPECT_EQ(FieldWithIndicators(record, "670"), "  |\x1F" "aRene\xCC\x81") << first;
            EXPECT_EQ(record.LoadReport(), "") << first;
            record.SetXmlRecordIn(first);
            record.SetXmlRecordIn(undeclared);
            EXPECT_EQ(FieldWithIndicators(record, "670"), "  |\x1F" "aA") << first;
            EXPECT_NE(record.LoadReport().find("The MARCXML is not well formed at line"), std::string::npos) << first;
        }
    }
}

// The record status and Leader/18 come from the record, so a deleted or corrected record
// stays one; the fields are the record's, in its order (as ISO 2709 input keeps them), with
// no 005 or 008 of the day.
TEST(XmlRecordIn, KeepsTheRecordStatusAndOnlyTheFieldsItHolds) {
    for (const char status : {'a', 'c', 'd', 'n', 'p', 's', 'x'}) {
        std::string leader = kAuthLeader;
        leader[5] = status;
        leader[18] = 'c';
        Utf8MarcRecordClass record;
        record.SetXmlRecordIn(Wrap(leader, "<controlfield tag=\"003\">DLC</controlfield>"
                                           "<controlfield tag=\"005\">20200101120000.0</controlfield>"
                                           "<controlfield tag=\"001\">n  1</controlfield>"
                                           "<datafield tag=\"100\"><subfield code=\"a\">A</subfield></datafield>"));
        EXPECT_EQ(record.Leader().substr(5, 1), std::string(1, status));
        EXPECT_EQ(record.Leader().substr(18, 1), "c");
        EXPECT_EQ(marc_test::Tags(record), "003 005 001 100");
        const std::string out = record.MarcRecordOut();
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[5], status);
        EXPECT_EQ(out.substr(24, 3) + out.substr(36, 3) + out.substr(48, 3), "003005001");
    }
}

// A record longer than ISO 2709 can hold is read whole from MARCXML and written whole as
// MARCXML. Its ISO 2709 text, which carries it between the program's parts, states 99999
// for its length and the positions beyond (the directory's lengths stay true) and reads
// back whole; the error names the limit, so that no MARC file gets it.
TEST(XmlRecordIn, ReadsARecordLongerThanIso2709CanHold) {
    std::string body = "<datafield tag=\"100\"><subfield code=\"a\">Long, Record</subfield></datafield>";
    for (int i = 0; i < 2600; ++i)
        body += "<datafield tag=\"670\"><subfield code=\"a\">Source number " + std::to_string(i) +
                ", with a citation long enough to fill the record</subfield></datafield>\n";
    Utf8MarcRecordClass record;
    record.SetXmlRecordIn(Wrap(kAuthLeader, body));
    EXPECT_EQ(record.FldCount(), 2601);
    const std::string carried = record.MarcRecordOut();
    EXPECT_NE(record.MarcRecordOutError().find("longer than the 99,999 octets ISO 2709 can hold"), std::string::npos)
        << record.MarcRecordOutError();
    // Leader 24, directory 12 a field and its terminator, each field's octets and its
    // terminator, the record terminator: what the text must come to.
    size_t expected = 24 + 1 + 1;
    for (FieldView field : record.Fields()) {
        expected += 12 + 1;
        if (field.IsControl()) {
            expected += field.ControlData().size();
            continue;
        }
        expected += field.Indicators().size();
        for (SubfieldView sub : field.Subfields()) expected += 1 + sub.Code.size() + sub.Text.size();
    }
    ASSERT_EQ(carried.size(), expected);
    EXPECT_EQ(carried.substr(0, 5), "99999");
    EXPECT_EQ(carried.substr(12, 5), "31237");
    EXPECT_EQ(carried.substr(24 + 12 * 2600 + 7, 5), "99999") << "the last field starts beyond 99999";
    Utf8MarcRecordClass back;
    back.SetMarcRecordIn(carried);
    ASSERT_EQ(back.FldCount(), record.FldCount()) << back.LoadReport();
    back.FldMoveLast(true);
    EXPECT_EQ(back.FldText(), "\x1F" "aSource number 2599, with a citation long enough to fill the record");
    EXPECT_EQ(Utf8MarcRecordClass::Iso2709TooLongProblem(carried.size()),
              "The record is " + std::to_string(carried.size()) +
                  " octets long, longer than the 99,999 octets ISO 2709 can hold.");
    EXPECT_EQ(Utf8MarcRecordClass::Iso2709TooLongProblem(99999), "");
    const std::string xml = record.XMLRecordOut(0);
    EXPECT_NE(xml.find("Source number 2599,"), std::string::npos);
    Utf8MarcRecordClass again;
    again.SetXmlRecordIn(xml);
    EXPECT_EQ(again.FldCount(), 2601);
}
