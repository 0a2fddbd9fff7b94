/*
 * Checks how Utf8MarcRecordClass writes a MARC record as an XML document and that writing leaves
 * the record as it was. The string helpers are tested first on plain text, then XMLRecordOut on
 * small records, and last on the records of real files. A small record is made with BuildRecord,
 * loaded with SetMarcRecordIn and written by form number; the document is searched for octets,
 * compared whole, or read back through SetXmlRecordIn. Character sets are chosen before loading.
 * The tests share no record, and the last one needs yaz-marcdump on the path, while xmllint is
 * used if it is there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"

namespace {

using marc_test::BuildRecord;
using marc_test::Fixture;
using marc_test::RunCommand;
using marc_test::Records;

// The form number handed to XMLRecordOut. Numbers outside the known forms, such as -1, 6 and 99,
// give an empty string instead of a document.
const int kMarcXml = 0;

// Binary mode keeps the CR LF pairs and the MARC delimiters as they are. The stream closes on
// return, so a program started afterwards finds the whole text on disk.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// yaz-marcdump's line form without its leader line and its warnings.
std::string YazFields(const std::string& options, const std::string& path) {
    std::istringstream lines(RunCommand("yaz-marcdump " + options + " -o line '" + path + "' 2>/dev/null"));
    std::string line, out;
    bool first = true;
    while (std::getline(lines, line)) {
        // Blank lines and lines that open with "(" are dropped before the leader is looked for, so
        // a message printed ahead of the record is not mistaken for it.
        if (line.empty() || line[0] == '(') continue;
        if (first) {
            first = false;
            continue;
        }
        out += line + "\n";
    }
    return out;
}

// Tag, indicators and text of every undeleted field, one a line, sorted: the record
// files what it reads by its own order rules. The MARCXML reader keeps one 005 and one
// 008, so a record with two of them (hebrew.marc) is compared on its other fields.
std::string FieldLines(Utf8MarcRecordClass& record) {
    std::vector<std::string> lines;
    // Moves the record's own field cursor and leaves it at the end, so a caller has to search
    // again before it reads a field. A record without fields gives an empty string.
    if (record.FldMoveTop())
        while (record.FldMoveNext(true)) {
            if (record.FldTag() == "005" || record.FldTag() == "008") continue;
            lines.push_back(record.FldTag() + "|" + record.FldInd() + "|" + record.FldText());
        }
    // Sorting drops no duplicates: a field that is held twice on one side and once on the other
    // still makes the texts differ.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

TEST(XmlWriterHelpers, QuoteTagAndEscape) {
    // AddQuotes and XmlTags escape nothing, so the text has to be escaped before it is wrapped.
    EXPECT_EQ(Utf8MarcRecordClass::AddQuotes("a&b"), "\"a&b\"");
    // The closing tag takes only the name before the first blank: the attributes of
    // "marc:datafield tag=..." are not repeated in it.
    EXPECT_EQ(Utf8MarcRecordClass::XmlTags("marc:datafield tag=\"245\" ind1=\"1\"", "x"),
              "<marc:datafield tag=\"245\" ind1=\"1\">x</marc:datafield>");
    EXPECT_EQ(Utf8MarcRecordClass::XmlTags("leader", "<b>"), "<leader><b></leader>");
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"&<", "&amp;&lt;"},
        {"\"'", "&quot;&apos;"},
        {"a>b", "a&gt;b"},
        {"&amp;", "&amp;amp;"},
        {"AT&T <x> \"y\" 'z'", "AT&amp;T &lt;x&gt; &quot;y&quot; &apos;z&apos;"},
    };
    // An ampersand is escaped even where it already opens an entity, so "&amp;" becomes
    // "&amp;amp;". Escaping a text twice therefore changes it.
    for (const auto& c : cases) EXPECT_EQ(Utf8MarcRecordClass::XmlConditionText(c.in), c.out) << c.in;
}

// A control character becomes its picture at U+2400 plus its code: 0x07 gives U+2407, octets E2 90
// 87. Octets that are not UTF-8 become U+FFFD one by one, so the surrogate ED A0 80 counts three
// and the cut sequence E2 82 counts two. U+FFFE is proper UTF-8 but not allowed in XML, and as one
// character it counts once.
TEST(XmlWriterHelpers, WellFormedTextReplacesWhatXmlCannotHold) {
    struct Case {
        std::string in, out;
        long replaced;
    } cases[] = {
        {"tab\there\r\n", "tab\there\r\n", 0},
        {"bell\x07", "bell\xE2\x90\x87", 1},
        {std::string("\x01\x1B", 2), "\xE2\x90\x81\xE2\x90\x9B", 2},
        {"caf\xC3\xA9", "caf\xC3\xA9", 0},
        {"\xE2\x81\xB0\xF0\x9F\x98\x80", "\xE2\x81\xB0\xF0\x9F\x98\x80", 0},
        {"bad \xC3 x", "bad \xEF\xBF\xBD x", 1},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", 2},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", 3},
        {"\xEF\xBF\xBE", "\xEF\xBF\xBD", 1},
        {"cut \xE2\x82", "cut \xEF\xBF\xBD\xEF\xBF\xBD", 2},
    };
    for (const auto& c : cases) {
        long replaced = 0;
        EXPECT_EQ(Utf8MarcRecordClass::XmlWellFormedText(c.in, replaced), c.out) << c.in;
        EXPECT_EQ(replaced, c.replaced) << c.in;
    }
}

TEST(XmlRecordOut, WritesTheMarcXmlLayout) {
    Utf8MarcRecordClass record;
    // The literals are split after \x1F because a following "a" or "d" is a hex digit and would be
    // read as part of the escape. The two characters before the first delimiter are the
    // indicators.
    record.SetMarcRecordIn(BuildRecord({{"001", "n 123"}, {"100", "1 \x1F" "aSmith & <Co>,\x1F" "d1900-"},
                                        {"400", "1 \x1F" "a\"Q\" O'Brien"}}));
    const std::string xml = record.XMLRecordOut(kMarcXml);
    // The comparison is octet for octet: a blank stands before the first CR LF, the last subfield
    // shares its line with the closing datafield tag, and nothing follows the closing collection
    // tag. The leader is the record's first 20 characters with "4500" after them.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?> \r\n"
        "<marc:collection xmlns:marc=\"http://www.loc.gov/MARC21/slim\"\r\n"
        "     xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\r\n"
        "     xsi:schemaLocation=\"http://www.loc.gov/MARC21/slim "
        "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd\">\r\n"
        "\t<marc:record>\r\n"
        "\t\t<marc:leader>" + record.Leader().substr(0, 20) + "4500</marc:leader>\r\n"
        "\t\t<marc:controlfield tag=\"001\">n 123</marc:controlfield>\r\n"
        "\t\t<marc:datafield tag=\"100\" ind1=\"1\" ind2=\" \">\r\n"
        "\t\t\t<marc:subfield code=\"a\">Smith &amp; &lt;Co&gt;,</marc:subfield>\r\n"
        "\t\t\t<marc:subfield code=\"d\">1900-</marc:subfield></marc:datafield>\r\n"
        "\t\t<marc:datafield tag=\"400\" ind1=\"1\" ind2=\" \">\r\n"
        "\t\t\t<marc:subfield code=\"a\">&quot;Q&quot; O&apos;Brien</marc:subfield></marc:datafield>\r\n"
        "\t</marc:record>\r\n"
        "</marc:collection>";
    EXPECT_EQ(xml, expected);
}

TEST(XmlRecordOut, NamespaceAndSchemaAreSettings) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}}));
    record.SetMarcXmlNamespace("urn:ns");
    record.SetMarcXmlSchemaLocation("urn:schema.xsd");
    record.SetXmlSchemaInstanceNamespace("urn:xsi");
    const std::string xml = record.XMLRecordOut(kMarcXml);
    // The namespace setting shows up twice, as the value of xmlns:marc and as the first half of
    // the schemaLocation pair.
    EXPECT_NE(xml.find("xmlns:marc=\"urn:ns\"\r\n     xmlns:xsi=\"urn:xsi\"\r\n"
                       "     xsi:schemaLocation=\"urn:ns urn:schema.xsd\">"),
              std::string::npos);
}

TEST(XmlRecordOut, SkipsDeletedFieldsAndSubfieldsAndEmptyDataFields) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aKeep\x1F" "dDrop"},
                                        {"400", "1 \x1F" "aGone"}, {"500", "  \x1F" "aAlso gone"},
                                        {"670", "  \x1F" "aSource"}}));
    // Deleting works on what the cursors stand on, so the field is found first, then the subfield
    // in it.
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    ASSERT_TRUE(record.SfdFindFirst("d", ""));
    record.SfdDelete(false);
    ASSERT_TRUE(record.FldFindFirst("400", ""));
    ASSERT_TRUE(record.SfdFindFirst("a", ""));
    record.SfdDelete(false);
    ASSERT_TRUE(record.FldFindFirst("500", ""));
    record.FldDelete();
    const std::string xml = record.XMLRecordOut(kMarcXml);
    EXPECT_NE(xml.find("Keep"), std::string::npos);
    EXPECT_NE(xml.find("Source"), std::string::npos);
    EXPECT_EQ(xml.find("Drop"), std::string::npos);
    // Field 400 itself was not deleted, but it lost its only subfield, and a data field with
    // nothing left in it must not appear as an empty element.
    EXPECT_EQ(xml.find("tag=\"400\""), std::string::npos);
    EXPECT_EQ(xml.find("gone"), std::string::npos);
}

TEST(XmlRecordOut, OtherFormsAreEmptyAndCursorsAndSetAreKept) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aA\x1F" "dB"}, {"670", "  \x1F" "aS"}}));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    ASSERT_TRUE(record.SfdFindFirst("d", ""));
    // The cursors are put on the second subfield of a middle field, so a writer that walks the
    // record and stops at either end would be noticed.
    const int field = record.FldPointer();
    const int subfield = record.SfdPointer();
    for (int form : {-1, 6, 99, kMarcXml}) {
        const std::string xml = record.XMLRecordOut(form);
        EXPECT_EQ(xml.empty(), form != kMarcXml) << form;
        EXPECT_EQ(record.FldPointer(), field) << form;
        EXPECT_EQ(record.SfdPointer(), subfield) << form;
        EXPECT_EQ(record.SfdText(), "B") << form;
    }
}

// XML holds no control character but tab and the line breaks: a control field keeps its
// positions with the fill character, a subfield loses the octet, each told; what is written
// reads back as what the record then holds. A superscript zero is a character like any
// other and is written as it is.
TEST(XmlRecordOut, ControlsNeverReachTheDocumentRawAndSuperscriptZeroStays) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x\x07y"}, {"034", "  \x1F" "d45\xE2\x81\xB0\x1B" "N"}}));
    const std::string xml = record.XMLRecordOut(kMarcXml);
    EXPECT_EQ(xml.find('\x07'), std::string::npos);
    EXPECT_EQ(xml.find('\x1B'), std::string::npos);
    // XMLRecordOut does not use the control pictures that XmlWellFormedText puts in: 0x07 turns
    // into "|" in field 001 and 0x1B vanishes from 034.
    EXPECT_EQ(xml.find("\xE2\x90"), std::string::npos);
    EXPECT_NE(xml.find(">x|y<"), std::string::npos);
    EXPECT_NE(xml.find(">45\xE2\x81\xB0N<"), std::string::npos);
    // The count covers replaced and dropped characters alike, one for each line of the report.
    EXPECT_EQ(record.XmlCharactersReplaced(), 2);
    EXPECT_EQ(record.XmlRecordOutReport(),
              "Field 001: the control character 0x07 was written as the fill character \"|\".\n"
              "Field 034 $d: the control character 0x1B was left out.\n");
    Utf8MarcRecordClass back;
    back.SetXmlRecordIn(xml);
    EXPECT_EQ(back.LoadReport(), "");
    ASSERT_TRUE(back.FldFindFirst("034", ""));
    EXPECT_EQ(back.FldText(), "\x1F" "d45\xE2\x81\xB0N");
}

TEST(XmlRecordOut, ShortLeaderStillEndsIn4500) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}}));
    record.SetLeader("01234cz");
    const std::string xml = record.XMLRecordOut(kMarcXml);
    // The expected text starts from the leader the record holds after SetLeader. If that is still
    // the seven characters, the document has "01234cz4500", with no padding before the "4500".
    EXPECT_NE(xml.find("<marc:leader>" + record.Leader().substr(0, std::min<size_t>(20, record.Leader().size())) +
                       "4500</marc:leader>"),
              std::string::npos);
}

TEST(XmlRecordOut, Marc8RecordIsWrittenInUtf8AndStaysMarc8) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetCharacterSetOut("M");
    // MARC-8: acute (E2) before e.
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aCaf\xE2" "e"}}, "00000nz   2200000n  4500"));
    // Loading must not have switched the output set; otherwise the later check that it is still
    // "M" would prove nothing.
    ASSERT_EQ(record.CharacterSetOut(), "M");
    const std::string before = record.FldFindFirst("100", "") ? record.FldText() : "";
    const std::string xml = record.XMLRecordOut(kMarcXml);
    // MARC-8 puts the mark before its letter and Unicode after it, so E2 "e" becomes "e" and
    // U+0301 (CC 81). The pair stays decomposed and is not joined into one character.
    EXPECT_NE(xml.find("Cafe\xCC\x81"), std::string::npos) << xml;
    EXPECT_EQ(record.CharacterSetOut(), "M");
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), before);
}

TEST(XmlRecordOut, Marc8MarksBeforeEscapedCharactersStayOutOfTheEntities) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetCharacterSetOut("M");
    // MARC-8: cedilla (F0) before "<", acute (E2) before "&", and a plain acute before e.
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aCaf\xE2" "e \xF0<b> \xE2&c"}},
                                       "00000nz   2200000n  4500"));
    const std::string xml = record.XMLRecordOut(1);
    ASSERT_FALSE(xml.empty());
    // Each mark follows the character it was written before, escaped or not.
    EXPECT_NE(xml.find("Cafe\xCC\x81 &lt;\xCC\xA7" "b&gt; &amp;\xCC\x81" "c"), std::string::npos) << xml;
    // If the text were escaped before conversion, the mark would stand before "&lt;" and move in
    // behind the "&", which breaks the entity.
    EXPECT_EQ(xml.find("&\xCC"), std::string::npos) << xml;
}

// A text that designates Cyrillic and never ASCII back: the escaped "<" after it is an
// entity still, and the letters after it stay Cyrillic.
TEST(XmlRecordOut, Marc8EscapedCharacterAfterADesignationStaysAnEntity) {
    // ESC ( N makes the octets that follow Cyrillic, so the letters of an entity put in before
    // conversion would turn Cyrillic as well. Here "d<a&d" has to give three Cyrillic letters with
    // two intact entities between them.
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetCharacterSetOut("M");
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "a\x1B(Nd<a&d"}}, "00000nz   2200000n  4500"));
    for (const int form : {0, 1}) {
        const std::string xml = record.XMLRecordOut(form);
        // Basic Cyrillic: "d" is U+0414, "a" U+0410.
        EXPECT_NE(xml.find("\xD0\x94&lt;\xD0\x90&amp;\xD0\x94"), std::string::npos) << form << xml;
    }
}

// Writing changes nothing in the record: the cursors of a MARC-8 record stay where they
// were in every form, the record writes the same octets afterwards, and a field the
// record holds without indicators is written with blank ones (the schema wants two).
TEST(XmlRecordOut, WritingLeavesTheRecordAndItsCursorsAlone) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetIn("M");
    record.SetCharacterSetOut("M");
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aCaf\xE2" "e\x1F" "d1900"},
                                        {"CAT", "\x1F" "alocal"}, {"670", "  \x1F" "aSource\x1F" "bp. 1"}},
                                       "00000nz   2200000n  4500"));
    ASSERT_TRUE(record.FldFindFirst("670", ""));
    ASSERT_TRUE(record.SfdFindFirst("b", ""));
    const int field = record.FldPointer(), subfield = record.SfdPointer();
    // Taken after the cursors were noted, so the checks in the loop also show that MarcRecordOut
    // does not move them.
    const std::string before = record.MarcRecordOut();
    for (int form = 0; form <= 5; ++form) {
        const std::string xml = record.XMLRecordOut(form);
        EXPECT_EQ(record.FldPointer(), field) << form;
        EXPECT_EQ(record.SfdPointer(), subfield) << form;
        EXPECT_EQ(record.SfdText(), "p. 1") << form;
        EXPECT_EQ(record.CharacterSetOut(), "M") << form;
        EXPECT_EQ(xml.find("ind1=\"\""), std::string::npos) << form;
    }
    EXPECT_EQ(record.MarcRecordOut(), before);
    const std::string xml = record.XMLRecordOut(kMarcXml);
    EXPECT_NE(xml.find("tag=\"CAT\" ind1=\" \" ind2=\" \""), std::string::npos) << xml;
    EXPECT_NE(xml.find("Cafe\xCC\x81"), std::string::npos) << xml;
}

// A cursor that skipped past a deleted last field stands on no field and no subfield, and
// stays there.
TEST(XmlRecordOut, WritingLeavesACursorPastTheLastFieldThere) {
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(BuildRecord({{"001", "x"}, {"100", "1 \x1F" "aName"}}, "00000nz   2200000n  4500"));
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    record.FldDelete();
    ASSERT_TRUE(record.FldMoveFirst(true));
    EXPECT_FALSE(record.FldMoveNext(true));
    const int field = record.FldPointer(), subfield = record.SfdPointer();
    // Runs from -1 to 6 so that refused forms are covered too. The documents are ignored; only the
    // cursor values from before the loop count.
    for (int form = -1; form <= 6; ++form) {
        record.XMLRecordOut(form);
        EXPECT_EQ(record.FldPointer(), field) << form;
        EXPECT_EQ(record.SfdPointer(), subfield) << form;
    }
}

// Every record of the real files: well formed, read back to the same fields, and read
// by yaz-marcdump with the same fields as the record itself.
TEST(XmlRecordOut, RealRecordsRoundTrip) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("daro_xml_out_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The shell prints a path only if xmllint is installed. Without it the well-formedness check
    // is skipped and the test goes on.
    const bool haveXmllint = !RunCommand("command -v xmllint").empty();
    long checked = 0;
    for (const char* name : {"camel.usmarc", "chabon.mrc", "auth-subset100.mrc", "hebrew.marc",
                             "lul_fre_100.mrc"}) {
        const std::vector<std::string> records = Records(Fixture(name));
        ASSERT_FALSE(records.empty()) << name;
        std::string documents;
        int number = 0;
        for (const std::string& text : records) {
            // Counted before the skip below, so the number in a failure message is the record's
            // place in its file.
            ++number;
            Utf8MarcRecordClass record;
            record.SetMarcRecordIn(text);
            if (record.MarcRecordIn().empty()) continue;
            const std::string xml = record.XMLRecordOut(kMarcXml);
            ASSERT_FALSE(xml.empty()) << name << " " << number;
            EXPECT_EQ(record.XmlCharactersReplaced(), 0) << name << " " << number;

            Utf8MarcRecordClass back;
            back.SetXmlRecordIn(xml);
            EXPECT_EQ(FieldLines(back), FieldLines(record)) << name << " " << number;
            // Only positions 6 and 7 are compared, because the leader also holds lengths and
            // addresses that depend on how the record is laid out.
            EXPECT_EQ(back.Leader().substr(6, 2), record.Leader().substr(6, 2)) << name << " " << number;
            for (const char* tag : {"005", "008"}) {
                if (!record.FldFindFirst(tag, "")) continue;
                ASSERT_TRUE(back.FldFindFirst(tag, "")) << name << " " << number << " " << tag;
                const std::string kept = back.FldText();
                bool held = false;
                // The reader may keep any one of several equal tags, so its text has to match one
                // of them. With 008 fields A and B and B kept, the first pass leaves held false
                // and the second sets it.
                for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, ""))
                    held = held || record.FldText() == kept;
                EXPECT_TRUE(held) << name << " " << number << " " << tag;
            }

            const std::string xmlPath = (dir / ("r" + std::to_string(number) + ".xml")).string();
            WriteFile(xmlPath, xml);
            // yaz on the first ten records of each file (the whole set is slow to spawn).
            if (number <= 10) {
                const std::string isoPath = (dir / "r.mrc").string();
                WriteFile(isoPath, record.MarcRecordOut());
                const std::string fromXml = YazFields("-i marcxml", xmlPath);
                // Without this check, two runs of yaz-marcdump that both printed nothing would
                // pass as equal.
                EXPECT_FALSE(fromXml.empty()) << name << " " << number;
                EXPECT_EQ(fromXml, YazFields("-i marc", isoPath)) << name << " " << number;
            }
            ++checked;
        }
        if (haveXmllint) {
            // The pattern stands outside the quotes so that the shell expands it. Error output is
            // merged in, so "0\n" means both a zero exit status and no message.
            EXPECT_EQ(RunCommand("xmllint --noout '" + dir.string() + "'/r*.xml 2>&1; echo $?"), "0\n") << name;
        }
        // The next file reuses the names from r1.xml on, and leftovers of a longer one would be
        // checked again under the wrong name. Skipped records left no file, and removing a missing
        // file does no harm.
        for (int i = 1; i <= number; ++i) std::filesystem::remove(dir / ("r" + std::to_string(i) + ".xml"));
    }
    std::filesystem::remove_all(dir);
    // Keeps the test from passing when many records fail to load and are skipped.
    EXPECT_GT(checked, 140);
}

}  // namespace
