#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "record/marc_record_test_support.h"
#include "record/model/load_report_lines.h"
#include "record/model/record_text_tally.h"
#include "record/model/utf8_marc_record.h"
#include "record/order/filing_changes.h"

namespace {

using marc_test::BuildRecord;

// The lines File, Open lists of what filing changed: a record as a file holds it against
// the same record in filing order (MARC 21 files 001, 003, 005, 008 in tag order).
TEST(FilingChanges, NameTheFieldsAndSubfieldsFilingMoved) {
    const std::string control = "00000nz  a2200000n  4500";
    const std::vector<std::pair<std::string, std::string>> filed = {
        {"001", "n  79054321"}, {"005", "20240101000000.0"}, {"008", "790115n| azannaabn          |a aac      "},
        {"100", "1 \x1F" "aOrtega, Marta,\x1F" "d1948-"}, {"500", "1 \x1F" "wr\x1F" "iDerivative:\x1F" "aRuiz, Ana"}};
    auto with = [&](std::vector<std::pair<std::string, std::string>> fields) { return BuildRecord(fields, control); };
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> read;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"in filing order", filed, {}},
        {"005 and 008 before the 001", {filed[1], filed[2], filed[0], filed[3], filed[4]},
         {"The fields were put in filing order: the file gave 005, 008 before fields that file ahead of them."}},
        {"subfields of the 500 in another order",
         {filed[0], filed[1], filed[2], filed[3], {"500", "1 \x1F" "wr\x1F" "aRuiz, Ana\x1F" "iDerivative:"}},
         {"Field 500: the subfields were put in filing order."}},
        // A field whose text changed is another difference, not filing.
        {"text changed", {filed[0], filed[1], filed[2], {"100", "1 \x1F" "aOrtega, M."}, filed[4]}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FilingChangesBetween(with(c.read), with(filed)), c.lines) << c.name;
}

// Which field of the file is which filed field: the search for each goes on after the
// field found last and wraps round to the start, two fields of one tag are told apart by
// their text (not by its length), and a field whose precomposed characters reading
// decomposed is found by its decomposed text. The cases run in turn, then again in the
// other order: what one comparison found is not carried into the next.
TEST(FilingChanges, FindEachFieldOfTheFileAmongTheFiledFields) {
    const std::string control = "00000nz  a2200000n  4500";
    using Fields = std::vector<std::pair<std::string, std::string>>;
    const std::pair<std::string, std::string> f001 = {"001", "n  79054321"}, f005 = {"005", "20240101000000.0"},
                                              f100 = {"100", "1 \x1F" "aOrtega, Marta"},
                                              dance = {"650", " 0\x1F" "aDance."}, music = {"650", " 0\x1F" "aMusic."},
                                              f670 = {"670", "  \x1F" "aMusic of Spain, 1990"};
    const Fields filed = {f001, f005, f100, dance, music, f670};
    // "Jos\u00e9" precomposed in the file and decomposed (e and U+0301) as the record holds it.
    const std::pair<std::string, std::string> precomposed = {"100", "1 \x1F" "aOrtega, Jos\xC3\xA9"},
                                              decomposed = {"100", "1 \x1F" "aOrtega, Jose\xCC\x81"};
    struct Case {
        const char* name;
        Fields read, filed;
        std::vector<std::string> lines;
    };
    const std::string moved = "The fields were put in filing order: the file gave ";
    const std::string ahead = " before fields that file ahead of them.";
    const Case cases[] = {
        {"the last field given first", {f670, f001, f005, f100, dance, music}, filed, {moved + "670" + ahead}},
        {"two fields of one tag and one length given in the other order", {f001, f005, f100, music, dance, f670}, filed,
         {moved + "650" + ahead}},
        {"two fields of one tag given in their order", filed, filed, {}},
        {"a field given twice, each found once", {f001, f005, f100, music, music, f670},
         {f001, f005, f100, music, music, f670}, {}},
        {"a decomposed field given before the 001", {precomposed, f001, f005, f670}, {f001, f005, decomposed, f670},
         {moved + "100" + ahead}},
        {"a decomposed field in its place", {f001, f005, precomposed, f670}, {f001, f005, decomposed, f670}, {}},
        {"the subfields of a field given before the 001 in another order",
         {{"670", "  \x1F" "b1990\x1F" "aMusic"}, f001, f005, f100}, {f001, f005, f100, {"670", "  \x1F" "aMusic\x1F" "b1990"}},
         {moved + "670" + ahead, "Field 670: the subfields were put in filing order."}},
    };
    for (int round = 0; round < 2; ++round)
        for (size_t n = 0; n < std::size(cases); ++n) {
            const Case& c = cases[round == 0 ? n : std::size(cases) - 1 - n];
            EXPECT_EQ(FilingChangesBetween(BuildRecord(c.read, control), BuildRecord(c.filed, control)), c.lines)
                << c.name << (round == 0 ? "" : " (again)");
            // Both given as the fields their texts hold, as records give them.
            EXPECT_EQ(FilingChangesBetween(c.read, c.filed), c.lines) << c.name << " (as fields)" << (round == 0 ? "" : " (again)");
        }
}

// A file's record whose directory is no run of whole entries (a length or position that
// is not all digits, a field that runs past the record's end, a length of nothing) is not
// compared: reading it reported what is wrong, and no field can be said to have moved.
TEST(FilingChanges, NameNothingForADirectoryThatIsNoRunOfWholeEntries) {
    const std::string control = "00000nz  a2200000n  4500";
    const std::vector<std::pair<std::string, std::string>> filed = {
        {"001", "n  79054321"}, {"005", "20240101000000.0"}, {"100", "1 \x1F" "aOrtega, Marta,\x1F" "d1948-"}};
    const std::string inFiling = BuildRecord(filed, control);
    const std::string read = BuildRecord({filed[1], filed[0], filed[2]}, control);
    const std::vector<std::string> moved = {
        "The fields were put in filing order: the file gave 005 before fields that file ahead of them."};
    ASSERT_EQ(FilingChangesBetween(read, inFiling), moved);
    // Octet 24 + 12 * entry + place: the entry's length is at places 3 to 6, its starting
    // position at 7 to 11; the base address of data is at octets 12 to 16.
    struct Case {
        const char* name;
        size_t at;
        std::string octets;
    };
    const Case cases[] = {
        {"a letter in the second entry's length", 24 + 12 + 5, "x"},
        {"a blank in the third entry's starting position", 24 + 24 + 11, " "},
        {"a blank before the last digit of the third entry's starting position", 24 + 24 + 10, " "},
        {"the first entry's length nothing", 24 + 3, "0000"},
        {"the third entry running past the record's end", 24 + 24 + 3, "9999"},
        {"the third entry starting past the record's end", 24 + 24 + 7, "99999"},
        {"a letter in the base address of data", 16, "x"},
        {"a base address beyond the record", 12, "99999"},
    };
    for (const Case& c : cases) {
        std::string damaged = read;
        damaged.replace(c.at, c.octets.size(), c.octets);
        EXPECT_EQ(FilingChangesBetween(damaged, inFiling), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(FilingChangesBetween(read, damaged), std::vector<std::string>{}) << c.name << " (filed)";
    }
}

// The record road: the file's text read into a record, which files its fields by the
// shipped order files, and the lines told against that record as it is held (nothing
// written), the same as against its written text. MARC 21 files 001, 003, 005 and 008 in
// tag order.
TEST(FilingChanges, TheRecordAsHeldGivesTheLinesOfItsWrittenText) {
    const std::string control = "00000nz  a2200000n  4500";
    const std::pair<std::string, std::string> f001 = {"001", "n  79054321"}, f005 = {"005", "20240101000000.0"},
                                              f008 = {"008", "790115n| azannaabn          |a aac      "},
                                              f100 = {"100", "1 \x1F" "aOrtega, Marta,\x1F" "d1948-"},
                                              alif = {"670", "  \x1F" "aQur\xCA\xBC\x61n, 1990"},
                                              f670 = {"670", "  \x1F" "b1990\x1F" "aMusic"};
    const std::string moved = "The fields were put in filing order: the file gave ";
    const std::string ahead = " before fields that file ahead of them.";
    std::string writtenText;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> read;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"in filing order", {f001, f005, f008, f100}, {}},
        {"005 and 008 before the 001", {f005, f008, f001, f100}, {moved + "005, 008" + ahead}},
        {"a field holding the alif before the 001", {alif, f001, f005, f100}, {moved + "670" + ahead}},
    };
    for (const Case& c : cases) {
        const std::string read = BuildRecord(c.read, control);
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetMarcRecordIn(read);
        const long writes = RecordTextTallies().Writes;
        std::vector<std::string> held;
        AddFilingLines(held, "", read, record, writtenText);
        EXPECT_EQ(RecordTextTallies().Writes, writes) << c.name << ": nothing written";
        EXPECT_EQ(held, c.lines) << c.name;
        std::vector<std::string> written;
        AddFilingLines(written, "", read, record.MarcRecordOut());
        EXPECT_EQ(held, written) << c.name << ": against the written text";
    }
    {
        // The reader takes a right half ring for the alif; one the record came to hold since
        // is written as the alif, and so the field is the file's still.
        const std::string read = BuildRecord({alif, f001, f005, f100}, control);
        Utf8MarcRecordClass record;
        record.SetFldOrderFolder(DARO_CONFIG_DIR);
        record.SetMarcRecordIn(read);
        ASSERT_TRUE(record.FldFindFirst("670", "") && record.SfdFindFirst("a", ""));
        record.SetSfdText("Qur\xCA\xBE\x61n, 1990");
        std::vector<std::string> held;
        AddFilingLines(held, "", read, record, writtenText);
        EXPECT_EQ(held, std::vector<std::string>{moved + "670" + ahead}) << "a right half ring held";
    }
    // Subfields the record files in another order are told the same way.
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    const std::string read = BuildRecord({f001, f005, f100, f670}, control);
    record.SetMarcRecordIn(read);
    std::vector<std::string> held, written;
    AddFilingLines(held, "", read, record, writtenText);
    AddFilingLines(written, "", read, record.MarcRecordOut());
    EXPECT_EQ(held, written);
}

// A field whose precomposed characters reading decomposed is found by its decomposed text,
// which the record read keeps from its own reading (FieldTextsDecomposedLast) for the lines
// to take in place of decomposing the file's text again. "Jos\u00e9" decomposes to "e" and
// U+0301 (Unicode NFD); a record with nothing to decompose keeps none, never those of the
// record read before it.
TEST(FilingChanges, TheRecordsOwnDecompositionsAreThoseOfTheFilesText) {
    const std::string control = "00000nz  a2200000n  4500";
    const std::pair<std::string, std::string> f001 = {"001", "n  79054321"}, f005 = {"005", "20240101000000.0"},
                                              f100 = {"100", "1 \x1F" "aOrtega, Jos\xC3\xA9"},
                                              f670 = {"670", "  \x1F" "aMusic of Spain, 1990"};
    const std::string read = BuildRecord({f100, f001, f005, f670}, control);
    Utf8MarcRecordClass record;
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    record.SetMarcRecordIn(read);
    const KnownDecompositions expected = {{"\x1F" "aOrtega, Jos\xC3\xA9", "\x1F" "aOrtega, Jose\xCC\x81"}};
    EXPECT_EQ(record.FieldTextsDecomposedLast(), expected);
    const std::vector<std::string> moved = {
        "The fields were put in filing order: the file gave 100 before fields that file ahead of them."};
    EXPECT_EQ(FilingChangesBetween(read, record.MarcRecordOut(), record.FieldTextsDecomposedLast()), moved);
    // A decomposition given is the one taken: a wrong one loses the field.
    const KnownDecompositions wrong = {{"\x1F" "aOrtega, Jos\xC3\xA9", "\x1F" "aOrtega, Jose"}};
    EXPECT_EQ(FilingChangesBetween(read, record.MarcRecordOut(), wrong), std::vector<std::string>{});
    record.SetMarcRecordIn(BuildRecord({f001, f005, f670}, control));
    EXPECT_EQ(record.FieldTextsDecomposedLast(), KnownDecompositions{});
}

// Over every ISO 2709 file of the fixtures (LC's, OCLC's and others' records, in UTF-8 and
// MARC-8, damaged ones among them): each text a record keeps as decomposed is what
// decomposing its text gives, and the lines told with the record's decompositions are the
// lines of decomposing every field of the file again.
TEST(FilingChanges, TheRecordsOwnDecompositionsGiveTheLinesOfDecomposingAgain) {
    Utf8MarcRecordClass record, decomposer;
    record.SetFldOrderFolder(DARO_CONFIG_DIR);
    size_t records = 0, decomposed = 0, told = 0;
    marc_test::ForEachFixtureIso2709Record([&](const std::string& read, const std::string& where) {
        ++records;
        record.SetMarcRecordIn(read);
        for (const auto& [before, after] : record.FieldTextsDecomposedLast()) {
            bool changed = false;
            EXPECT_EQ(after, decomposer.DecomposeUnicodeCharactersInString(before, changed)) << where;
            EXPECT_TRUE(changed) << where;
            ++decomposed;
        }
        const std::string written = record.MarcRecordOut();
        const std::vector<std::string> lines = FilingChangesBetween(read, written, record.FieldTextsDecomposedLast());
        EXPECT_EQ(lines, FilingChangesBetween(read, written)) << where;
        if (!lines.empty() && !record.FieldTextsDecomposedLast().empty()) ++told;
    });
    EXPECT_GE(records, 2800u);
    EXPECT_GE(decomposed, 150u);
    EXPECT_GE(told, 10u);
}

// A MARCXML record longer than a leader can state, handed on as the record read, against
// the record the opening took it into (filed by the shipped order files): told as the text
// the record read is written as tells it against that record (the road before, which wrote
// it), nothing written.
TEST(FilingChanges, ALongRecordAsReadHeldIsComparedAsItIsHeld) {
    for (const char* file : {"long_lc_auth.xml", "long_marcxml.xml"}) {
        std::ifstream in(std::string(DARO_FIXTURES_DIR) + "/scripts/records/" + file, std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(xml.empty()) << file;
        Utf8MarcRecordClass asRead, filed;
        asRead.SetFldOrderFolder(DARO_CONFIG_DIR);
        filed.SetFldOrderFolder(DARO_CONFIG_DIR);
        asRead.SetXmlRecordIn(xml);
        ASSERT_GT(asRead.MarcRecordOutLength(), 99999u) << file;
        ASSERT_TRUE(filed.TakeRecordOf(asRead)) << file;
        const long writes = RecordTextTallies().Writes;
        std::vector<std::string> held;
        AddFilingLines(held, "", asRead, filed);
        EXPECT_EQ(RecordTextTallies().Writes, writes) << file << ": nothing written";
        std::vector<std::string> fromText;
        std::string written;
        AddFilingLines(fromText, "", asRead.MarcRecordOut(), filed, written);
        EXPECT_EQ(held, fromText) << file;
    }
}

}  // namespace
