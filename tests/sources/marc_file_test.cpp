#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "sources/files/marc_file.h"
#include "sources_test_support.h"

namespace {

using sources_test::FixturePath;
using sources_test::ReadAll;
using sources_test::TempDir;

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
                 {"three-records-second-bad.xml", 3}};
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
    EXPECT_EQ(ReadAll(reader, dir.Write("xmlend", "<?xml version=\"1.0\"?><marc:record><marc:leader>x</marc:leader></marc:record>")).size(), 1u);
    // A segmented file whose length is not a number ends reading.
    EXPECT_TRUE(ReadAll(reader, dir.Write("badseg", "0abcd00000z000000000000000000000000000")).empty());
    // The next file of another format is read in its own format.
    ReadAll(reader, FixturePath("chabon.xml"));
    EXPECT_EQ(ReadAll(reader, FixturePath("chabon.mrc")).size(), 2u);
    EXPECT_EQ(reader.FileFormat(), Utf8MarcFileClass::Format::Iso2709);
}

}  // namespace
