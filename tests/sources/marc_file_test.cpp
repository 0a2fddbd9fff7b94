#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "iso2709_builder.h"
#include "platform/files.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"
#include "sources/files/marcxml_splitter.h"
#include "sources_test_support.h"

namespace {

using sources_test::FixturePath;
using sources_test::ReadAll;
using sources_test::TempDir;

std::string LeftPad(size_t n) {
    std::string text = std::to_string(n);
    return std::string(text.size() < 5 ? 5 - text.size() : 0, '0') + text;
}

TEST(MarcFileReader, ReadsEveryIso2709FixtureAsTheRecordModelSplitsIt) {
    for (const char* name : {"camel.usmarc", "chabon.mrc", "auth-subset100.mrc", "hebrew.marc"}) {
        std::string content;
        ASSERT_TRUE(ReadWholeFile(FixturePath(name), content));
        std::vector<std::string> expected;
        for (size_t start = 0, end; (end = content.find('\x1D', start)) != std::string::npos; start = end + 1) {
            expected.push_back(content.substr(start, end + 1 - start));
        }
        Utf8MarcFileClass reader;
        const auto records = ReadAll(reader, FixturePath(name));
        EXPECT_EQ(records, expected) << name;
        EXPECT_EQ(reader.FileFormat(), Utf8MarcFileClass::Format::Iso2709);
        Utf8MarcRecordClass record;
        for (const auto& r : records) EXPECT_TRUE(record.IsMarc(r)) << name;
    }
}

TEST(MarcFileReader, ReportsBrokenFilesWithoutCrashing) {
    for (const char* name : {"baddir.usmarc", "badldr.usmarc", "bad_oversize_field_bad_directory.mrc",
                             "chabon-bad-subfields-element.xml", "chabon-missing-subfield-code.xml",
                             "three-records-second-bad.xml"}) {
        Utf8MarcFileClass reader;
        const auto records = ReadAll(reader, FixturePath(name));
        Utf8MarcRecordClass record;
        for (const auto& r : records) {
            if (reader.FileFormat() == Utf8MarcFileClass::Format::MarcXml) {
                record.SetXmlRecordIn(r);
            } else {
                record.SetMarcRecordIn(r);
            }
        }
        EXPECT_TRUE(reader.EndOfFile()) << name;
    }
}

TEST(MarcFileReader, ReadsMarcXmlRecordsOfEachPrefixForm) {
    struct Case {
        const char* file;
        size_t count;
    } cases[] = {{"chabon.xml", 2}, {"batch-ns.xml", 10}, {"utf8.xml", 1}, {"evergreen-auth_lc.xml", 14},
                 {"namespace.xml", 1}};
    for (const auto& c : cases) {
        Utf8MarcFileClass reader;
        const auto records = ReadAll(reader, FixturePath(c.file));
        EXPECT_EQ(reader.FileFormat(), Utf8MarcFileClass::Format::MarcXml) << c.file;
        ASSERT_EQ(records.size(), c.count) << c.file;
        Utf8MarcRecordClass record;
        for (const auto& r : records) {
            record.SetXmlRecordIn(r);
            EXPECT_TRUE(record.FldFindFirst("245", "") || record.FldFindFirst("1", "")) << c.file;
        }
    }
}

TEST(MarcFileReader, ReadsSegmentedRecordsCutToTheirLeaderLength) {
    std::string iso;
    ASSERT_TRUE(ReadWholeFile(FixturePath("chabon.mrc"), iso));
    Utf8MarcFileClass reader;
    const auto records = ReadAll(reader, FixturePath("chabon-segmented.seg"));
    EXPECT_EQ(reader.FileFormat(), Utf8MarcFileClass::Format::Segmented);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0] + records[1], iso);
}

TEST(MarcFileReader, SkipsAByteOrderMarkInEveryFormat) {
    TempDir dir;
    for (const char* name : {"chabon.mrc", "chabon.xml", "chabon-segmented.seg"}) {
        std::string content;
        ASSERT_TRUE(ReadWholeFile(FixturePath(name), content));
        const auto withMark = dir.Write("bom", "\xEF\xBB\xBF" + content);
        Utf8MarcFileClass plain, marked;
        EXPECT_EQ(ReadAll(marked, withMark), ReadAll(plain, FixturePath(name))) << name;
        EXPECT_EQ(marked.FileFormat(), plain.FileFormat()) << name;
    }
}

TEST(MarcFileReader, JunkBetweenRecordsAndEarlyTerminators) {
    TempDir dir;
    std::string iso;
    ASSERT_TRUE(ReadWholeFile(FixturePath("chabon.mrc"), iso));
    const std::string first = iso.substr(0, iso.find('\x1D') + 1);
    const std::string second = iso.substr(first.size());
    Utf8MarcFileClass reader;
    EXPECT_EQ(ReadAll(reader, dir.Write("crlf", first + "\r\n" + second + "\r\n" + first + "\r\n")),
              (std::vector<std::string>{first, second, first}));

    // A stated length of 01000 with the terminator at 990: cut there, the rest read on.
    std::string record = first;
    record.replace(0, 5, "01000");
    std::string padded = record.substr(0, record.size() - 1) + std::string(990 - record.size(), 'x') + "\x1D";
    ASSERT_EQ(padded.size(), 990u);
    const std::string file = padded + second;
    const auto records = ReadAll(reader, dir.Write("early", file + std::string(100, ' ')));
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].size(), 990u);
    EXPECT_EQ(records[0].substr(0, 5), "00990");
    EXPECT_EQ(records[1], second);
}

TEST(MarcFileReader, ShortTruncatedAndMissingFilesYieldNothing) {
    TempDir dir;
    std::string iso;
    ASSERT_TRUE(ReadWholeFile(FixturePath("chabon.mrc"), iso));
    Utf8MarcFileClass reader;
    EXPECT_TRUE(ReadAll(reader, dir.Write("short", "00028nz  a2200000n  4500\x1E\x1D")).empty());
    EXPECT_TRUE(ReadAll(reader, dir.Path() / "missing.mrc").empty());
    // A folder in place of the file: no records, and no abort.
    std::filesystem::create_directories(dir.Path() / "folder.mrc");
    EXPECT_TRUE(ReadAll(reader, dir.Path() / "folder.mrc").empty());
    EXPECT_TRUE(ReadAll(reader, dir.Write("cut", iso.substr(0, iso.size() - 10))).size() == 1);
    Utf8MarcRecordClass record;
    for (const auto& r : ReadAll(reader, dir.Write("noxmldecl", "<collection><record><leader>00000nz  a2200000n  4500</leader></record></collection>"))) {
        EXPECT_FALSE(record.IsMarc(r));
    }
    EXPECT_TRUE(ReadAll(reader, dir.Write("xmlcut", "<?xml version=\"1.0\"?><collection><record><leader>x</leader>")).empty());
    EXPECT_FALSE(reader.ReadWhole());
    EXPECT_EQ(ReadAll(reader, dir.Write("xmlend", "<?xml version=\"1.0\"?><marc:record><marc:leader>x</marc:leader></marc:record>")).size(), 1u);
    // A segmented file whose length is not a number ends reading.
    EXPECT_TRUE(ReadAll(reader, dir.Write("badseg", "0abcd00000z000000000000000000000000000")).empty());
    // The next file of another format is read in its own format.
    ReadAll(reader, FixturePath("chabon.xml"));
    EXPECT_EQ(ReadAll(reader, FixturePath("chabon.mrc")).size(), 2u);
    EXPECT_EQ(reader.FileFormat(), Utf8MarcFileClass::Format::Iso2709);
}

TEST(MarcFileReader, TellsMarcXmlByItsFirstElement) {
    const std::string slim = "http://www.loc.gov/MARC21/slim";
    const std::pair<std::string, bool> cases[] = {
        {"<?xml version=\"1.0\"?><anything/>", true},
        {"<collection xmlns=\"" + slim + "\"><record>", true},
        {"<record><leader>00000nz  a2200000n  4500</leader>", true},
        {"\r\n  <!-- made by hand --><?app x?><!DOCTYPE collection>\n<collection>", true},
        {"<marcxml:record xmlns:marcxml=\"" + slim + "\">", true},
        {"<marc:collection>", true},
        {"<m:record xmlns:m=\"" + slim + "\">", true},
        {"<m:record xmlns:m='" + slim + "'>", true},
        {"<m:record xmlns:m=\"http://example.org/other\">", false},
        {"<records>", false},
        {"<collections>", false},
        {"<html><body>", false},
        {"<!-- only a comment -->", false},
        {"00714cam  22002051  4500001001300000", false},
    };
    for (const auto& [head, xml] : cases) EXPECT_EQ(Utf8MarcFileClass::LooksLikeMarcXml(head), xml) << head;
}

TEST(MarcFileReader, MarcXmlWithoutDeclarationIsReadWithItsPrefix) {
    TempDir dir;
    // As the national library's service hands a record out: no declaration, the prefix
    // bound on the record itself; and a collection that binds the prefix for its records.
    const std::string slim = "http://www.loc.gov/MARC21/slim";
    const std::string one = "<marcxml:record xmlns:marcxml=\"" + slim +
                            "\"><marcxml:leader>00000nz  a2200000n  4500</marcxml:leader>"
                            "<marcxml:controlfield tag=\"001\">n  79021164</marcxml:controlfield>"
                            "<marcxml:datafield tag=\"100\" ind1=\"1\" ind2=\" \"><marcxml:subfield code=\"a\">Tolkien, J. R. R."
                            "</marcxml:subfield></marcxml:datafield></marcxml:record>";
    const std::string collection = "<m:collection xmlns:m=\"" + slim + "\">\n" + one + "\n<m:record>" +
                                   "<m:leader>00000nz  a2200000n  4500</m:leader><m:datafield tag=\"151\" ind1=\" \" ind2=\" \">"
                                   "<m:subfield code=\"a\">Paris (France)</m:subfield></m:datafield></m:record></m:collection>";
    Utf8MarcFileClass reader;
    const auto single = ReadAll(reader, dir.Write("single.xml", one));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(reader.FileFormat(), Utf8MarcFileClass::Format::MarcXml);
    EXPECT_EQ(reader.ReadProblems(), "");
    const auto both = ReadAll(reader, dir.Write("collection.xml", collection));
    ASSERT_EQ(both.size(), 2u);
    // The collection's binding travels with the record that relies on it.
    EXPECT_EQ(both[1].rfind("<m:record xmlns:m=\"" + slim + "\">", 0), 0u) << both[1];
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetXmlRecordIn(single[0]);
    ASSERT_TRUE(record.FldFindFirst("100", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aTolkien, J. R. R.");
    record.SetXmlRecordIn(both[1]);
    ASSERT_TRUE(record.FldFindFirst("151", ""));
    EXPECT_EQ(record.FldText(), "\x1F" "aParis (France)");
}

TEST(MarcFileReader, MarcXmlThatIsNotWellFormedIsNamedAtItsPlace) {
    TempDir dir;
    std::string chabon;
    ASSERT_TRUE(ReadWholeFile(FixturePath("chabon.xml"), chabon));
    const size_t second = chabon.find("<record", chabon.find("</record>"));
    ASSERT_NE(second, std::string::npos);
    const long secondLine = 1 + static_cast<long>(std::count(chabon.begin(), chabon.begin() + static_cast<long>(second), '\n'));
    struct Case {
        const char* name;
        std::string text;
        size_t records;
        std::vector<std::string> told;
    };
    // A closing tag misspelt inside the second record: no field takes in the next one,
    // the record is not read at all.
    std::string misspelt = chabon;
    const size_t close = misspelt.find("</datafield>", second);
    misspelt.replace(close, 12, "</datafeld>");
    const long closeLine = 1 + static_cast<long>(std::count(misspelt.begin(), misspelt.begin() + static_cast<long>(close), '\n'));
    const Case cases[] = {
        {"three-records-second-bad", "", 1, {"line 72,", "the record that begins at line 55"}},
        {"truncated", chabon.substr(0, second + 300), 1,
         {"not well formed at line", "the record that begins at line " + std::to_string(secondLine)}},
        {"misspelt", misspelt, 1, {"at line " + std::to_string(closeLine) + ",", "1 record before that place"}},
    };
    for (const Case& c : cases) {
        const auto file = c.text.empty() ? FixturePath(std::string(c.name) + ".xml") : dir.Write(c.name, c.text);
        Utf8MarcFileClass reader;
        const auto records = ReadAll(reader, file);
        EXPECT_EQ(records.size(), c.records) << c.name;
        EXPECT_FALSE(reader.ReadWhole()) << c.name;
        for (const std::string& part : c.told)
            EXPECT_NE(reader.ReadProblems().find(part), std::string::npos) << c.name << ": " << reader.ReadProblems();
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        for (const std::string& r : records) {
            record.SetXmlRecordIn(r);
            for (const FieldView field : record.Fields())
                for (const SubfieldView sub : field.Subfields())
                    EXPECT_EQ(sub.Text.find('<'), std::string_view::npos) << c.name << ": " << sub.Text;
        }
    }
}

// A document in an encoding the parser converts through the system's converter (a name
// it does not know itself, "U-TF8"), with octets the converter refuses. The converter drops
// them and reads on, and the parser's count of what it consumed runs past the places of
// the elements (it took in a blank, the "<" of a next tag or text after a record's end
// tag): the reading stops where the parse stood when they were met, and says so. What was
// read before is each record's text as it stands in the file, and no record read holds
// the dropped octets' neighbours run together.
TEST(MarcFileReader, MarcXmlInAConvertedDocumentStopsAtOctetsOfAnotherEncoding) {
    const std::string slim = " xmlns=\"http://www.loc.gov/MARC21/slim\"";
    const auto record = [](int number, const std::string& title) {
        return "<record>\n<leader>00759cam a2200229 a 4500</leader>\n<controlfield tag=\"001\">" +
               std::to_string(number) + "</controlfield>\n<datafield tag=\"245\" ind1=\"1\" ind2=\"0\">" +
               "<subfield code=\"a\">" + title + "</subfield></datafield>\n</record>\n";
    };
    // Enough records before the refused octets for a first piece of the file of its own.
    std::string before;
    int count = 0;
    while (before.size() < (1u << 17)) before += record(++count, "Summerland");
    struct Case {
        const char* name;
        std::string document;
        size_t atLeast;  // records read before the reading stopped
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"U-TF8\"?>";
    const std::vector<Case> cases = {
        {"a blank after the record", head + "<record" + slim + ">\n</record>\n\xFF\xFF\xFF\xFF\xFF", 0},
        {"a next tag begun", head + "<record" + slim + ">\n</record>\n  <\xFF\xFF\x7F" "ag", 0},
        {"text after the record", head + "<record>\n</record>d\x92", 0},
        {"names joined", head + "<recor\xF5" "d></record\xD4>>\x92", 0},
        {"in a later piece", head + "<collection" + slim + ">\n" + before + record(0, "Title \xF5" "bad") +
                                 record(0, "Last") + "</collection>\n",
         static_cast<size_t>(count) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Utf8MarcFileClass reader;
        reader.OpenFile(dir.Write("converted.xml", c.document).string());
        std::vector<std::string> records;
        for (std::string text; reader.ReadNextRecord(text);) records.push_back(text);
        EXPECT_FALSE(reader.ReadWhole());
        EXPECT_NE(reader.ReadProblems().find("not of the document's declared encoding"), std::string::npos)
            << reader.ReadProblems();
        EXPECT_GE(records.size(), c.atLeast);
        for (const std::string& text : records) {
            EXPECT_TRUE(text.ends_with("</record>")) << text;
            EXPECT_EQ(text.find("Title bad"), std::string::npos);
            MarcXmlRecordSplitter alone;
            alone.Feed(text, true);
            MarcXmlRecordText again;
            ASSERT_TRUE(alone.NextRecord(again));
            EXPECT_EQ(again.Text, text);
        }
        reader.CloseFile();
    }
}

// The record's text keeps its entity references as written, with the document's type
// (and so its own entity declarations) before it; the record reader expands the internal
// entity, never reads the external one or the external type, and tells the one it left.
TEST(MarcFileReader, MarcXmlInternalEntitiesAreExpandedAndNothingOutsideIsRead) {
    TempDir dir;
    dir.Write("secret.txt", "SECRET CONTENT");
    // A document type whose external file is not even well formed: read, it would stop the parser.
    dir.Write("broken.dtd", "<!ENTITY % broken");
    const std::string secret = (dir.Path() / "secret.txt").string();
    const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE collection SYSTEM \"" + (dir.Path() / "broken.dtd").string() +
                             "\" [\n<!ENTITY inner \"EXPANDED\">\n<!ENTITY outer SYSTEM \"file://" + secret +
                             "\">\n]>\n<collection><record><leader>00000nz  a2200000n  4500</leader>"
                             "<datafield tag=\"670\" ind1=\" \" ind2=\" \"><subfield code=\"a\">&inner; &outer; &amp;</subfield>"
                             "</datafield></record></collection>";
    Utf8MarcFileClass reader;
    const auto records = ReadAll(reader, dir.Write("entities.xml", text));
    ASSERT_EQ(records.size(), 1u) << reader.ReadProblems();
    EXPECT_NE(records[0].find("&inner; &outer; &amp;"), std::string::npos) << records[0];
    const size_t element = records[0].find("<record");
    ASSERT_NE(element, std::string::npos);
    EXPECT_NE(records[0].rfind("<!ENTITY inner \"EXPANDED\">", element), std::string::npos) << records[0];
    EXPECT_EQ(records[0].find("EXPANDED", element), std::string::npos);
    EXPECT_EQ(records[0].find("SECRET"), std::string::npos);
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetXmlRecordIn(records[0]);
    const std::string written = record.MarcRecordOut();
    EXPECT_NE(written.find("\x1F" "aEXPANDED  &"), std::string::npos) << written;
    EXPECT_EQ(written.find("SECRET"), std::string::npos);
    EXPECT_NE(record.LoadReport().find("The MARCXML refers to an external entity (\"file://" + secret +
                                       "\"); it was not read, and its text is missing."),
              std::string::npos)
        << record.LoadReport();
    EXPECT_EQ(record.LoadReport().find("not well formed"), std::string::npos) << record.LoadReport();
}

// A record longer than the 99999 octets its leader can state (a 100 and 2,600 670s, the
// leader saying 99999) is handed on as it stands, its leader untouched, and the record
// model reads every field of it.
TEST(MarcFileReader, ARecordLongerThanALeaderCanStateIsHandedOnWhole) {
    test_records::Fields fields = {{"001", "n00000001"}, {"100", "1 \x1F" "aDoe, Jane"}};
    for (int i = 0; i < 2600; ++i)
        fields.emplace_back("670", "  \x1F" "aSource " + std::to_string(100000 + i) + ", a line of text to fill it out");
    test_records::Layout wrapped;
    wrapped.numbers = test_records::NumberRule::LowDigits;
    std::string longRecord = test_records::BuildRecordWith(wrapped, "00000nz  a2200000n  4500", fields);
    ASSERT_GT(longRecord.size(), 99999u);
    longRecord.replace(0, 5, "99999");
    TempDir dir;
    Utf8MarcFileClass reader;
    const auto records = ReadAll(reader, dir.Write("long", longRecord));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], longRecord);
    EXPECT_TRUE(reader.ReadWhole());
    EXPECT_EQ(reader.ReadProblems(), "At octet 1 (record 1): the record is " + std::to_string(longRecord.size()) +
                                         " octets long, longer than the 99999 octets a leader can state (it says "
                                         "\"99999\"); it was read up to its record terminator.\n");
    Utf8MarcRecordClass record;
    record.SetMarcRecordIn(records[0]);
    EXPECT_EQ(record.FldCount(), 2602) << record.LoadReport();
}

TEST(MarcFileReader, TellsWhatItCouldNotReadInIso2709) {
    TempDir dir;
    std::string iso;
    ASSERT_TRUE(ReadWholeFile(FixturePath("chabon.mrc"), iso));
    const std::string first = iso.substr(0, iso.find('\x1D') + 1);
    const std::string second = iso.substr(first.size());
    std::string longer = first;
    longer.replace(0, 5, LeftPad(first.size() + 1));
    struct Case {
        const char* name;
        std::string text;
        size_t records;
        bool whole;
        std::string told;  // "" for nothing told
    };
    // A blank of the second record's 008 made a field terminator: the directory still
    // agrees with itself and gives the fields, but the record is not read as it stands.
    const size_t base = static_cast<size_t>(std::stoul(second.substr(12, 5)));
    const size_t blank = second.find(' ', base + 30);
    std::string innerTerminator = second;
    innerTerminator[blank] = '\x1E';
    const std::string at2 = "At octet " + std::to_string(first.size() + 1);
    const Case cases[] = {
        {"clean", first + "\r\n" + second + "\x1A", 2, true, ""},
        // Skipped octets are input lost: told, and the file was not read whole.
        {"junk", first + "GARBAGE" + second, 2, false,
         at2 + " (before record 2): 7 octets that cannot start a record were skipped."},
        // Junk of digits, and the first octets of a record cut off, are skipped as well.
        {"digit-junk", first + "12345" + second, 2, false,
         at2 + " (before record 2): 5 octets that cannot start a record were skipped."},
        {"cut-off-next", first + second.substr(0, 10) + second, 2, false,
         at2 + " (before record 2): 10 octets that cannot start a record were skipped."},
        // One octet shorter than its leader says: read to its terminator, the length mended.
        {"short-by-one", longer + second, 2, true,
         "At octet 1 (record 1): the record length in the leader is \"" + LeftPad(first.size() + 1) + "\""},
        // A length of letters: the record is read whole, not from the digits of its leader.
        {"letters", first + "abcde" + second.substr(5), 2, false,
         at2 + " (record 2): the record length in the leader is \"abcde\", not a number; the record was read up to "
               "its record terminator (" + std::to_string(second.size()) + " octets)."},
        {"inner-terminator", first + innerTerminator, 2, false,
         at2 + " (record 2): directory entry 3 (tag 008): a field terminator stands inside the field, at octet 243 "
               "of the record; the fields were read as the directory gives them."},
        {"cut", first + second.substr(0, second.size() - 40), 1, false, at2 + " (record 2): the file ends inside a record"},
        {"tail", first + "\x1E\x1E", 1, false,
         at2 + " (after the last record): 2 octets that cannot start a record were skipped."},
        {"cut-off-at-end", first + second.substr(0, 10), 1, false, at2 + ": 10 octets after the last record were skipped."},
        {"no-record", std::string(40, 'x'), 0, false, "The file holds no MARC record."},
        // A file whose first record lost its leader: its directory's digits are no leader
        // (yaz-marcdump reads the second record only).
        {"no-leader", first.substr(24) + second, 1, false,
         "At octet 1 (before record 1) of " + (dir.Path() / "no-leader").string() + ": " +
             std::to_string(first.size() - 24) + " octets up to a record terminator have no leader: in their first 24 (\"" +
             first.substr(24, 24) + "\") digits stand where a leader holds its record status, type of record and "
             "bibliographic level (Leader/05-07); they were not read as a record."},
        {"no-leader-alone", first.substr(24), 0, false, "The file holds no MARC record."},
        // Text with digits and structure octets: no directory follows what would be its leader.
        {"text", "Minutes, page 12 of the letters: nothing here is MARC.\x1E and on\x1E\x1D" + first, 1, false,
         "At octet 15 (before record 1) of " + (dir.Path() / "text").string() + ": 50 octets up to a record "
             "terminator have no leader: in their first 24 (\"12 of the letters: nothi\") no directory follows "
             "them; they were not read as a record."},
        {"long-filler", first + std::string(65, '\0') + second, 2, false,
         at2 + " (before record 2): 65 octets that cannot start a record were skipped."},
        {"line-ends", first + "\r\n" + std::string(20, '\0') + second, 2, true, ""},
    };
    for (const Case& c : cases) {
        Utf8MarcFileClass reader;
        const auto records = ReadAll(reader, dir.Write(c.name, c.text));
        EXPECT_EQ(records.size(), c.records) << c.name;
        EXPECT_EQ(reader.ReadWhole(), c.whole) << c.name << ": " << reader.ReadProblems();
        if (c.told.empty()) { EXPECT_EQ(reader.ReadProblems().find("skipped"), std::string::npos) << c.name; }
        else EXPECT_NE(reader.ReadProblems().find(c.told), std::string::npos) << c.name << ": " << reader.ReadProblems();
    }
    Utf8MarcFileClass reader;
    EXPECT_TRUE(ReadAll(reader, dir.Path()).empty());
    EXPECT_FALSE(reader.ReadWhole());
    EXPECT_NE(reader.ReadProblems().find("is a folder"), std::string::npos) << reader.ReadProblems();
    EXPECT_TRUE(ReadAll(reader, dir.Path() / "missing.mrc").empty());
    EXPECT_NE(reader.ReadProblems().find("could not be opened"), std::string::npos);
    EXPECT_TRUE(ReadAll(reader, dir.Write("empty.xml", "<?xml version=\"1.0\"?><collection/>")).empty());
    EXPECT_EQ(reader.ReadProblems(), "The file holds no MARCXML record element.\n");
}

}  // namespace

namespace {

// The fields of a record, one line each: the tag, then the indicators and the text of a
// data field ("$" for each delimiter), or the control field's text.
std::vector<std::string> FieldLines(Utf8MarcRecordClass& record) {
    std::vector<std::string> lines;
    for (const FieldView field : record.Fields()) {
        std::string line(field.Tag());
        if (field.IsControl()) {
            line += " " + std::string(field.ControlData());
        } else {
            line += " " + std::string(field.Indicators()) + " ";
            for (const SubfieldView sub : field.Subfields()) line += "$" + std::string(sub.Code) + std::string(sub.Text);
        }
        lines.push_back(line);
    }
    return lines;
}

// The record text the file reader gave, read once with the elements its parse gathered
// (`once`) and again from its text alone (`alone`), both to UTF-8.
void ReadOnBothRoads(Utf8MarcFileClass& reader, const std::string& text, Utf8MarcRecordClass& once,
                     Utf8MarcRecordClass& alone) {
    once.SetCharacterSetOut("U");
    reader.LoadXmlRecord(once, text);
    alone.SetCharacterSetOut("U");
    alone.SetXmlRecordIn(text);
}

}  // namespace

// A MARCXML file's records are parsed once, as the file is read: the fields built from the
// elements its parser found must be the ones the record's text gives when it is parsed on
// its own, with the same load report. Where the record's text alone reads otherwise (a
// document type, another encoding, a record nested deeper than the elements are gathered),
// the record is read from its text. The fields are those MARC 21 and XML's namespace rules
// give each document.
TEST(MarcFileReader, MarcXmlRecordsReadOnceGiveWhatTheirTextGives) {
    const std::string slim = "http://www.loc.gov/MARC21/slim";
    const std::string leader = "<leader>00000nz  a2200000n  4500</leader>";
    const std::string n1 = "<controlfield tag=\"001\">n1</controlfield>";
    const auto datafield = [](const std::string& tag, const std::string& ind, const std::string& inner,
                              const std::string& prefix = "") {
        return "<" + prefix + "datafield tag=\"" + tag + "\" ind1=\"" + ind.substr(0, 1) + "\" ind2=\"" + ind.substr(1, 1) +
               "\">" + inner + "</" + prefix + "datafield>";
    };
    std::string deep = "<collection xmlns=\"" + slim + "\"><record>";
    for (int i = 0; i < 140; ++i) deep += "<x>";
    deep += leader + n1;
    for (int i = 0; i < 140; ++i) deep += "</x>";
    deep += "</record></collection>";
    struct Case {
        const char* name;
        std::string document;
        bool once;  // read from the elements the file's parser found
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"default namespace on the collection",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection xmlns=\"" + slim + "\">\n<record>\n  " + leader + "\n  " +
             n1 + "\n  " + datafield("100", "1 ", "\n    <subfield code=\"a\">Smith, John,</subfield>\n    <subfield code=\"d\">1900-1980</subfield>\n  ") +
             "\n</record>\n</collection>\n",
         true, {"001 n1", "100 1  $aSmith, John,$d1900-1980"}},
        {"prefix bound on the collection",
         "<marc:collection xmlns:marc=\"" + slim + "\"><marc:record><marc:leader>00000nz  a2200000n  4500</marc:leader>" +
             datafield("151", "  ", "<marc:subfield code=\"a\">Paris (France)</marc:subfield>", "marc:") +
             "</marc:record></marc:collection>",
         true, {"151    $aParis (France)"}},
        {"record with its own prefix in a collection of the default namespace",
         "<collection xmlns=\"" + slim + "\"><marc:record xmlns:marc=\"" + slim + "\">" + leader + n1 +
             "</marc:record></collection>",
         true, {"001 n1"}},
        {"prefix bound nowhere, as web services write it",
         "<?xml version=\"1.0\"?><collection><marcxml:record><marcxml:leader>00000nz  a2200000n  4500</marcxml:leader>" +
             datafield("110", "2 ", "<marcxml:subfield code=\"a\">Unesco</marcxml:subfield>", "marcxml:") +
             "</marcxml:record></collection>",
         true, {"110 2  $aUnesco"}},
        {"CDATA, a comment, a processing instruction and an element inside a subfield",
         "<collection xmlns=\"" + slim + "\"><record>" + leader +
             datafield("670", "  ", "<subfield code=\"a\">Smith, <![CDATA[J. & Co]]><!-- note --><?pi x?> <i>Ltd.</i></subfield>") +
             "</record></collection>",
         true, {"670    $aSmith, J. & Co Ltd."}},
        {"character references and predefined entities, in text and attributes",
         "<collection xmlns=\"" + slim + "\"><record>" + leader +
             "<datafield tag=\"245\" ind1=\"1\" ind2=\"&#48;\"><subfield code=\"&#97;\">Caf&#xE9; &amp; &lt;b&gt;"
             "</subfield></datafield>" +
             "</record></collection>",
         true, {"245 10 $aCafe\xCC\x81 & <b>"}},
        {"internal document type subset",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE collection [<!ENTITY pub \"Verlag\">]>\n<collection xmlns=\"" + slim +
             "\"><record>" + leader + datafield("670", "  ", "<subfield code=\"a\">&pub;, 1999</subfield>") +
             "</record></collection>",
         false, {"670    $aVerlag, 1999"}},
        {"another encoding declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<collection xmlns=\"" + slim + "\"><record>" + leader +
             datafield("100", "1 ", "<subfield code=\"a\">Caf\xE9</subfield>") + "</record></collection>",
         false, {"100 1  $aCafe\xCC\x81"}},
        {"record nested deeper than the elements are gathered", deep, false, {"001 n1"}},
        // Only the attributes tag, ind1, ind2 and code name a field's tag, its indicators and
        // a subfield's code; names that begin or end like them name nothing.
        // Only the elements leader, controlfield, datafield and subfield are read.
        {"elements whose names begin or end like the ones read",
         "<collection xmlns=\"" + slim + "\"><record><lead>x</lead><leaders>x</leaders>" + leader +
             "<controlfields tag=\"001\">x</controlfields><control tag=\"001\">x</control>" + n1 +
             "<datafields tag=\"100\" ind1=\"1\" ind2=\" \"><subfield code=\"a\">x</subfield></datafields>" +
             datafield("100", "1 ", "<subfields code=\"b\">x</subfields><sub code=\"c\">x</sub><s code=\"d\">x</s>"
                                    "<subfield code=\"a\">Smith</subfield>") +
             "</record></collection>",
         true, {"001 n1", "100 1  $aSmith"}},
        // A namespace declared again inside the record holds for the element that declares
        // it and what it holds: a subfield in a namespace other than MARC 21's is not read,
        // after elements of its field's namespace declared the same way, once that
        // declaration has ended.
        {"namespaces declared again inside the record",
         "<collection xmlns=\"" + slim + "\" xmlns:m=\"" + slim + "\"><record>" + leader +
             "<datafield xmlns=\"" + slim + "\" tag=\"100\" ind1=\"1\" ind2=\" \"><subfield code=\"a\">Smith</subfield>"
             "</datafield>"
             "<m:datafield xmlns=\"http://www.loc.gov/MARC21/slin\" tag=\"110\" ind1=\"2\" ind2=\" \">"
             "<subfield code=\"a\">Other</subfield></m:datafield>" +
             datafield("151", "  ", "<subfield code=\"a\">Paris</subfield>") +
             "<x:datafield xmlns:x=\"" + slim + "\" tag=\"150\" ind1=\" \" ind2=\"0\"><x:subfield code=\"a\">Maps</x:subfield>"
             "</x:datafield></record></collection>",
         true, {"100 1  $aSmith", "151    $aParis", "150  0 $aMaps"}},
        {"attributes whose names begin like the ones read",
         "<collection xmlns=\"" + slim + "\"><record>" + leader +
             "<datafield t=\"500\" ta=\"500\" tags=\"500\" tag=\"100\" i=\"9\" ind=\"9\" ind12=\"9\" ind3=\"9\" ind1=\"1\" "
             "ind21=\"9\" ind2=\"0\"><subfield c=\"x\" cod=\"x\" codes=\"x\" code=\"a\">Smith</subfield></datafield>"
             "</record></collection>",
         true, {"100 10 $aSmith"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        Utf8MarcFileClass reader;
        reader.OpenFile(dir.Write("case.xml", c.document).string());
        std::string text;
        ASSERT_TRUE(reader.ReadNextRecord(text)) << c.name << ": " << reader.ReadProblems();
        EXPECT_EQ(reader.XmlRecordParsed(), c.once) << c.name;
        Utf8MarcRecordClass once, alone;
        ReadOnBothRoads(reader, text, once, alone);
        EXPECT_EQ(FieldLines(once), c.fields) << c.name;
        EXPECT_EQ(once.MarcRecordOut(), alone.MarcRecordOut()) << c.name;
        EXPECT_EQ(once.LoadReport(), alone.LoadReport()) << c.name;
        EXPECT_FALSE(reader.ReadNextRecord(text)) << c.name;
        EXPECT_TRUE(reader.ReadWhole()) << c.name << ": " << reader.ReadProblems();
    }
}

// What the reader tells of a record's elements is the same on both roads: a subfield in no
// namespace inside a field of the slim namespace, a code that is no letter or digit, an
// indicator of two characters, blanks at a subfield's ends, a field without subfields, a
// tag that is not three digits.
TEST(MarcFileReader, MarcXmlRecordsReadOnceTellWhatTheirTextTells) {
    const std::string slim = "http://www.loc.gov/MARC21/slim";
    const std::string document =
        "<m:collection xmlns:m=\"" + slim + "\"><m:record><m:leader>00000nz  a2200000n  4500</m:leader>"
        "<m:datafield tag=\"100\" ind1=\"10\" ind2=\" \"><subfield code=\"a\">Doe, Jane</subfield></m:datafield>"
        "<m:datafield tag=\"400\" ind1=\"1\" ind2=\" \"><m:subfield code=\"&amp;\">x</m:subfield>"
        "<m:subfield code=\"A\">Doe, J.</m:subfield></m:datafield>"
        "<m:datafield tag=\"410\" ind1=\"2\" ind2=\" \"><m:subfield code=\"a\">  Doe Press </m:subfield>"
        "<m:subfield code=\"b\">Maps </m:subfield></m:datafield>"
        "<m:datafield tag=\"500\" ind1=\" \" ind2=\" \"></m:datafield>"
        "<m:datafield tag=\"6x0\" ind1=\" \" ind2=\"0\"><m:subfield code=\"a\">Topic</m:subfield></m:datafield>"
        "</m:record></m:collection>";
    TempDir dir;
    Utf8MarcFileClass reader;
    reader.OpenFile(dir.Write("told.xml", document).string());
    std::string text;
    ASSERT_TRUE(reader.ReadNextRecord(text)) << reader.ReadProblems();
    ASSERT_TRUE(reader.XmlRecordParsed());
    Utf8MarcRecordClass once, alone;
    ReadOnBothRoads(reader, text, once, alone);
    EXPECT_EQ(FieldLines(once), (std::vector<std::string>{"100 1  $aDoe, Jane", "400 1  $aDoe, J.",
                                                          "410 2  $aDoe Press$bMaps", "6x0 "}));
    // The field whose tag holds a letter is kept as it stands, as the ISO 2709 road keeps it
    // (and yaz-marcdump reads it: "6x0  0 $a Topic").
    EXPECT_NE(once.MarcRecordOut().find("6x00010"), std::string::npos);
    EXPECT_NE(once.MarcRecordOut().find(std::string(" 0\x1F" "aTopic\x1E")), std::string::npos);
    EXPECT_EQ(once.LoadReport(), alone.LoadReport());
    for (const char* told : {"a subfield element in no namespace was read as the field's subfield",
                             "the first indicator \"10\" is longer than one character",
                             "a subfield with the code \"&\", which is no lower-case letter or digit, was skipped",
                             "the subfield code \"A\" was read as \"a\"",
                             "Field 500: the data field holds no subfield",
                             "Field 410 (occurrence 1): the blanks at the start or end of 2 subfields ($a $b) were removed.",
                             "Field 6x0: the tag is not three digits; the field was kept as it is."})
        EXPECT_NE(once.LoadReport().find(told), std::string::npos) << told << "\n" << once.LoadReport();
}

// A MARCXML file in UTF-16, little- or big-endian after its byte order mark, longer than a
// piece of the file is read in: every record is read, its text as UTF-8, a letter outside
// ASCII and one outside the Basic Multilingual Plane (a surrogate pair) included, wherever
// the pieces end.
TEST(MarcFileReader, MarcXmlInUtf16IsReadWholeInPieces) {
    const std::string slim = "http://www.loc.gov/MARC21/slim";
    // U+00E9 and U+1D11E, written as UTF-8 here and as UTF-16 in the file.
    const std::u32string accented = U"Caf\u00E9 \U0001D11E";
    const int count = 700;
    std::u32string document = U"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<collection xmlns=\"";
    document += std::u32string(slim.begin(), slim.end()) + U"\">\n";
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        document += U"<record><leader>00000nz  a2200000n  4500</leader><controlfield tag=\"001\">n" +
                    std::u32string(number.begin(), number.end()) +
                    U"</controlfield><datafield tag=\"100\" ind1=\"1\" ind2=\" \"><subfield code=\"a\">" + accented +
                    U"</subfield></datafield></record>\n";
    }
    document += U"</collection>\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        std::string octets;
        auto unit = [&](char32_t u) {
            const char high = static_cast<char>(u >> 8 & 0xFF), low = static_cast<char>(u & 0xFF);
            octets += bigEndian ? high : low;
            octets += bigEndian ? low : high;
        };
        unit(0xFEFF);
        for (const char32_t c : document) {
            if (c < 0x10000) {
                unit(c);
            } else {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
        }
        ASSERT_GT(octets.size(), 3u * 65536);
        TempDir dir;
        Utf8MarcFileClass reader;
        reader.OpenFile(dir.Write("utf16.xml", octets).string());
        std::string text;
        int read = 0;
        while (reader.ReadNextRecord(text)) {
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            reader.LoadXmlRecord(record, text);
            const std::vector<std::string> fields = {"001 n" + std::to_string(read),
                                                     "100 1  $aCafe\xCC\x81 \xF0\x9D\x84\x9E"};
            EXPECT_EQ(FieldLines(record), fields) << "record " << read;
            ++read;
        }
        EXPECT_EQ(read, count);
        EXPECT_TRUE(reader.ReadWhole()) << reader.ReadProblems();
    }
}

// Records of one collection written in turn with the default namespace and with a prefix:
// each record's text declares the binding of the name it is written with, whatever the
// record before it used, as the namespace rules bind it in the document.
TEST(MarcFileReader, MarcXmlRecordsInTurnDeclareTheirOwnBinding) {
    const std::string slim = "http://www.loc.gov/MARC21/slim";
    const std::string leader = "<leader>00000nz  a2200000n  4500</leader>";
    const std::string document = "<collection xmlns=\"" + slim + "\" xmlns:m=\"" + slim + "\">\n<record>" + leader +
                                 "</record>\n<m:record><m:leader>00000nz  a2200000n  4500</m:leader></m:record>\n"
                                 "<m:record><m:leader>00000nz  a2200000n  4500</m:leader></m:record>\n<record>" +
                                 leader + "</record>\n</collection>\n";
    TempDir dir;
    Utf8MarcFileClass reader;
    const auto records = ReadAll(reader, dir.Write("turns.xml", document));
    ASSERT_EQ(records.size(), 4u) << reader.ReadProblems();
    const std::string bare = "<record xmlns=\"" + slim + "\">" + leader + "</record>";
    const std::string prefixed =
        "<m:record xmlns:m=\"" + slim + "\"><m:leader>00000nz  a2200000n  4500</m:leader></m:record>";
    EXPECT_EQ(records[0], bare);
    EXPECT_EQ(records[1], prefixed);
    EXPECT_EQ(records[2], prefixed);
    EXPECT_EQ(records[3], bare);
}

// A collection may bind several prefixes (and the default namespace) to the slim namespace,
// and its records use them all: the record's text declares each of them, so that it reads on
// its own as in the document, and both roads read every field and subfield, as
// yaz-marcdump -i marcxml reads them (001 n1, 003 DLC, 100 1_ $a Doe, Jane $d 1900- $q (Jane
// Anne)), with nothing to tell.
TEST(MarcFileReader, MarcXmlPrefixesBoundOnTheCollectionAreDeclaredInTheRecordText) {
    const std::string slim = "http://www.loc.gov/MARC21/slim";
    const std::string document =
        "<marc:collection xmlns:marc=\"" + slim + "\" xmlns:m=\"" + slim + "\" xmlns=\"" + slim +
        "\"><marc:record><marc:leader>00000nz  a2200000n  4500</marc:leader>"
        "<m:controlfield tag=\"001\">n1</m:controlfield><controlfield tag=\"003\">DLC</controlfield>"
        "<marc:datafield tag=\"100\" ind1=\"1\" ind2=\" \"><marc:subfield code=\"a\">Doe, Jane</marc:subfield>"
        "<m:subfield code=\"d\">1900-</m:subfield><subfield code=\"q\">(Jane Anne)</subfield></marc:datafield>"
        "</marc:record></marc:collection>";
    TempDir dir;
    Utf8MarcFileClass reader;
    reader.OpenFile(dir.Write("prefixes.xml", document).string());
    std::string text;
    ASSERT_TRUE(reader.ReadNextRecord(text)) << reader.ReadProblems();
    ASSERT_TRUE(reader.XmlRecordParsed());
    EXPECT_EQ(text.rfind("<marc:record xmlns:marc=\"" + slim + "\" xmlns:m=\"" + slim + "\" xmlns=\"" + slim + "\">", 0), 0u)
        << text;
    Utf8MarcRecordClass once, alone;
    ReadOnBothRoads(reader, text, once, alone);
    const std::vector<std::string> fields = {"001 n1", "003 DLC", "100 1  $aDoe, Jane$d1900-$q(Jane Anne)"};
    EXPECT_EQ(FieldLines(once), fields);
    EXPECT_EQ(FieldLines(alone), fields);
    EXPECT_EQ(once.LoadReport(), "");
    EXPECT_EQ(alone.LoadReport(), "");
}

namespace {

namespace fs = std::filesystem;

// A file that holds no records and whose read never ends (/dev/zero) or waits for a
// writer for good (a pipe), opened by name or through a link: refused by name at once,
// no record, the reader ready for the next file.
TEST(MarcFileReader, ADeviceAPipeOrASocketIsRefusedByName) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "records.mrc";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.Path() / "zero.mrc");
    fs::create_symlink(pipe, dir.Path() / "pipe-link.mrc");
    const fs::path socketFile = dir.Path() / "records.sock";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketFile.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketFile.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    struct Case {
        fs::path file;
        std::string told;
    };
    const Case cases[] = {
        {"/dev/zero", "/dev/zero is a character device, not a file of records.\n"},
        {pipe, pipe.string() + " is a named pipe, not a file of records.\n"},
        {socketFile, socketFile.string() + " is a socket, not a file of records.\n"},
        {dir.Path() / "zero.mrc", (dir.Path() / "zero.mrc").string() + " is a link to /dev/zero, a character device, not a file of records.\n"},
        {dir.Path() / "pipe-link.mrc", (dir.Path() / "pipe-link.mrc").string() + " is a link to " + pipe.string() +
                                           ", a named pipe, not a file of records.\n"},
    };
    Utf8MarcFileClass reader;
    for (const Case& c : cases) {
        const auto began = std::chrono::steady_clock::now();
        EXPECT_TRUE(ReadAll(reader, c.file).empty()) << c.file;
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5)) << c.file;
        EXPECT_FALSE(reader.ReadWhole()) << c.file;
        EXPECT_EQ(reader.ReadProblems(), c.told);
    }
    ::close(listener);
    EXPECT_EQ(ReadAll(reader, FixturePath("chabon.mrc")).size(), 2u);
    EXPECT_TRUE(reader.ReadWhole()) << reader.ReadProblems();
}

// A file that grows while it is read is read up to the size it had when it was opened,
// in each format, and that is told: the records added meanwhile are not handed out.
TEST(MarcFileReader, AFileThatGrowsWhileItIsReadIsReadUpToItsSizeAtTheOpening) {
    TempDir dir;
    std::string two;
    ASSERT_TRUE(ReadWholeFile(FixturePath("chabon.mrc"), two));
    const std::string first = two.substr(0, two.find('\x1D') + 1);
    const std::string xmlRecord = "<record><leader>00000nz  a2200000n  4500</leader>"
                                  "<controlfield tag=\"001\">n1</controlfield></record>";
    const std::string xmlStart = "<?xml version=\"1.0\"?>\n<collection xmlns=\"http://www.loc.gov/MARC21/slim\">";
    struct Case {
        std::string name, atOpening, added;
        size_t records;
    };
    const Case cases[] = {
        {"iso.mrc", first, two.substr(first.size()), 1},
        {"records.xml", xmlStart + xmlRecord, xmlRecord + "</collection>", 1},
    };
    for (const Case& c : cases) {
        const fs::path file = dir.Write(c.name, c.atOpening);
        Utf8MarcFileClass reader;
        reader.OpenFile(file.string());
        {
            std::ofstream grow(file, std::ios::binary | std::ios::app);
            grow << c.added;
        }
        std::vector<std::string> records;
        for (std::string text; reader.ReadNextRecord(text);) records.push_back(text);
        EXPECT_EQ(records.size(), c.records) << c.name;
        EXPECT_NE(reader.ReadProblems().find("The file grew while it was read: it was read up to the " +
                                             std::to_string(c.atOpening.size()) + " octets it held when it was opened."),
                  std::string::npos)
            << c.name << ": " << reader.ReadProblems();
        EXPECT_FALSE(reader.ReadWhole()) << c.name;
    }
}

}  // namespace
