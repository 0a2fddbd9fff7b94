// The round-trip driver on records built to show what a writer must not change untold,
// every form, each output judged by yaz_judge against its input.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "iso2709_builder.h"
#include "yaz_judge.h"

#ifdef JUDGE_MARC_ROUNDTRIP
namespace {

using yaz_judge::Allowances;

struct DriverRun {
    std::string out, err;
};

DriverRun RunRoundTrip(const std::string& option, const std::string& input) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("judge_rows." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "in.mrc", std::ios::binary);
        f << input;
    }
    const std::string command = std::string("'") + JUDGE_MARC_ROUNDTRIP + "' " + option + " '" + (dir / "in.mrc").string() +
                                "' > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
    (void)std::system(command.c_str());
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    };
    DriverRun run{slurp(dir / "out"), slurp(dir / "err")};
    std::filesystem::remove_all(dir);
    return run;
}

std::vector<yaz_judge::Record> ReadXmlDocuments(const std::string& text) {
    std::vector<yaz_judge::Record> all;
    for (size_t at = text.find("<?xml"); at != std::string::npos;) {
        const size_t next = text.find("<?xml", at + 5);
        for (auto r : yaz_judge::ReadText(text.substr(at, next == std::string::npos ? std::string::npos : next - at))) {
            r.number = static_cast<int>(all.size()) + 1;
            all.push_back(r);
        }
        at = next;
    }
    return all;
}

struct Form {
    const char* option;
    Allowances allow;
};
const Form kForms[] = {{"", Allowances{}},
                       {"--utf8", Allowances::Utf8Road()},
                       {"--marc8", Allowances::Marc8Road()},
                       {"--xml", Allowances::Utf8Road()}};

// Every form of the driver on `records` (one ISO 2709 file of them): YAZ's reading of the
// output must equal its reading of the input, but for what the form may change.
void ExpectEveryFormKeeps(const std::string& records, bool marc8Form = true) {
    const auto in = yaz_judge::ReadText(records);
    for (const Form& form : kForms) {
        if (!marc8Form && std::string(form.option) == "--marc8") continue;
        SCOPED_TRACE(std::string("form '") + form.option + "'");
        const DriverRun run = RunRoundTrip(form.option, records);
        const auto out = std::string(form.option) == "--xml" ? ReadXmlDocuments(run.out) : yaz_judge::ReadText(run.out);
        std::string lines;
        int shown = 0;
        for (const auto& d : yaz_judge::Compare(in, out, form.allow)) {
            // MARCXML holds only "4500" at Leader/20-23, and the driver tells it for the record.
            const bool toldMap = d.tag == "LDR" && d.where >= "/20" && d.where <= "/23" &&
                                 run.err.find("record " + std::to_string(d.record) + " (") != std::string::npos &&
                                 run.err.find("Leader/20-23: \"" + in[d.record - 1].leader.substr(20, 4) + "\"") !=
                                     std::string::npos;
            if (!toldMap && ++shown <= 5) lines += d.ToString() + "\n";
        }
        EXPECT_EQ(lines, "") << run.err.substr(0, 2000);
    }
}

// An 008 of any length keeps it, octet for octet, under a leader of any kind: the
// validator names a wrong length; the writer neither pads nor cuts (a cut at octet 40
// would split the two-octet character standing across it).
TEST(RoundTripRows, An008KeepsTheLengthItHas) {
    const std::string nbsp = "\xC2\xA0";
    const std::vector<std::string> ascii = {std::string(18, '|'), "850604n| acannaabn          |a",
                                            "850604n| acannaabn          |a aaa  ",
                                            std::string(39, '|'), std::string(41, '|'), std::string(59, '|')};
    std::string wide;
    for (int i = 0; i < 59; ++i) wide += i % 2 ? nbsp : "|";
    // 59 characters in 88 octets, and an e-acute at octets 40-41. Not on the MARC-8 form: a
    // MARC-8 record's 008 is written as it stands, and YAZ reads those octets as MARC-8.
    const std::vector<std::string> utf8 = {wide, std::string(39, '|') + "\xC3\xA9" + std::string(5, '|')};
    for (const auto* f008s : {&ascii, &utf8}) {
        std::string records;
        for (const char kind : {'z', 'x', 'u'})
            for (const std::string& f008 : *f008s) {
                std::string leader = "00000nz  a2200000n  4500";
                leader[6] = kind;
                records += test_records::BuildRecord(leader, {{"001", "r1"}, {"008", f008}, {"100", "1 $aSmith, John"}});
            }
        ExpectEveryFormKeeps(records, f008s == &ascii);
    }
}

// A file's "45 0" at Leader/20-23 is written as read; a left-to-right mark MARC-8 lacks is
// kept as its character reference on the MARC-8 form.
TEST(RoundTripRows, TheLeaderAndEveryCharacterAsRead) {
    const std::string records =
        test_records::BuildRecord("00000nz  a2200000n  45 0", {{"001", "r1"}, {"100", "1 $aMaloy, Eileen"}}) +
        test_records::BuildRecord("00000nz  a2200000n  4500",
                                  {{"001", "r2"}, {"100", "1 $aAli"}, {"400", "1 $a\xD8\xB9\xD9\x84\xD9\x8A\xE2\x80\x8E"}});
    ExpectEveryFormKeeps(records);
}

// Every form of the driver on `input`, whose first record YAZ reads as `in`: each
// difference is a field's subfields put in another order, told for the record (its place
// in the file `place`) in the line that names the field. Gives how many there were.
int ExpectFilingToldOnEveryForm(const std::string& input, const std::vector<yaz_judge::Record>& in,
                                const std::string& place) {
    int reordered = 0;
    for (const Form& form : kForms) {
        SCOPED_TRACE(std::string("form '") + form.option + "'");
        const DriverRun run = RunRoundTrip(form.option, input);
        const auto out = std::string(form.option) == "--xml" ? ReadXmlDocuments(run.out) : yaz_judge::ReadText(run.out);
        for (const auto& d : yaz_judge::Compare(in, out, form.allow)) {
            EXPECT_EQ(d.change, yaz_judge::Change::Reordered) << d.ToString();
            reordered += d.change == yaz_judge::Change::Reordered;
            const std::string line = "record 1 (" + place + "): Field " + d.tag + ": the subfields were put in filing order.";
            EXPECT_NE(run.err.find(line), std::string::npos) << d.ToString() << "\n" << run.err;
        }
    }
    return reordered;
}

// Subfields out of filing order (a GND-like 040) are kept so, or the driver tells for the
// record that filing put them in another order.
TEST(RoundTripRows, SubfieldsOutOfFilingOrderAreKeptOrTold) {
    const std::string record = test_records::BuildRecord(
        "00000nz  a2200000n  4500", {{"001", "r1"}, {"040", "  $aDE-101$9r:DE-101$bger$dDE-101"}, {"100", "1 $aX"}});
    ExpectFilingToldOnEveryForm(record, yaz_judge::ReadText(record), "octet 1");
}

// The same on the MARCXML road: the document's order of a GND-like 040 and 551 ($0 before
// $a, $4 before $w and $i) is what YAZ reads; a form that writes them otherwise tells it,
// in the words of the ISO 2709 road.
TEST(RoundTripRows, MarcXmlSubfieldsOutOfFilingOrderAreKeptOrTold) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<record xmlns=\"http://www.loc.gov/MARC21/slim\">\n"
        "<leader>00000nz  a2200000n  4500</leader>\n"
        "<controlfield tag=\"001\">r1</controlfield>\n"
        "<datafield tag=\"040\" ind1=\" \" ind2=\" \"><subfield code=\"a\">DE-101</subfield>"
        "<subfield code=\"9\">r:DE-101</subfield><subfield code=\"b\">ger</subfield>"
        "<subfield code=\"d\">DE-101</subfield></datafield>\n"
        "<datafield tag=\"100\" ind1=\"1\" ind2=\" \"><subfield code=\"a\">X</subfield></datafield>\n"
        "<datafield tag=\"551\" ind1=\" \" ind2=\" \"><subfield code=\"0\">(DE-588)4050471-2</subfield>"
        "<subfield code=\"a\">Rom</subfield><subfield code=\"4\">ortg</subfield>"
        "<subfield code=\"w\">r</subfield><subfield code=\"i\">Geburtsort</subfield></datafield>\n"
        "</record>\n";
    const auto in = ReadXmlDocuments(xml);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(in[0].error, "");
    // The order rules move both fields on every form: the row shows the line, not its absence.
    EXPECT_GT(ExpectFilingToldOnEveryForm(xml, in, "line 2"), 0);
}

// A subfield code that is no letter or digit (DEL, 0x7F, in the second subfield of the
// second 400) is read as "9": each difference YAZ finds between input and output is in
// that field, and the line names it by tag, occurrence and the subfield's place.
TEST(RoundTripRows, ACodeThatIsNoLetterOrDigitIsToldByFieldAndSubfield) {
    const std::string record = test_records::BuildRecord(
        "00000nz  a2200000n  4500",
        {{"001", "r1"}, {"100", "1 $aSmith, John"}, {"400", "1 $aSmith, J."}, {"400", "1 $aSmyth, John,$\x7F" "1900-"}});
    const auto in = yaz_judge::ReadText(record);
    ASSERT_EQ(in.size(), 1u);
    const std::string line = "record 1 (octet 1): Directory entry 4 (tag 400, occurrence 2): the code of subfield 2, "
                             "0x7F, which is no letter or digit, was read as \"9\".";
    for (const Form& form : kForms) {
        SCOPED_TRACE(std::string("form '") + form.option + "'");
        const DriverRun run = RunRoundTrip(form.option, record);
        const auto out = std::string(form.option) == "--xml" ? ReadXmlDocuments(run.out) : yaz_judge::ReadText(run.out);
        const auto differences = yaz_judge::Compare(in, out, form.allow);
        EXPECT_FALSE(differences.empty());
        for (const auto& d : differences) {
            EXPECT_EQ(d.tag, "400") << d.ToString();
            EXPECT_EQ(d.occurrence, 2) << d.ToString();
        }
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    }
}

#ifdef JUDGE_VALIDATE_RECORDS
// A record of 99,999 octets that change mode grows (the 046 $f recoded as 1971-08-22) is
// refused by name with a non-zero exit, never written under a leader that cannot state
// its length: what the file holds, YAZ reads.
TEST(RoundTripRows, ChangeModeNeverWritesARecordPastTheLimit) {
    test_records::Fields fields = {{"001", "n  99999999"},
                                   {"008", "850604n| acannaabn          |a aaa      "},
                                   {"040", "  $aDLC$beng$cDLC$erda"},
                                   {"046", "  $f19710822$2edtf"},
                                   {"100", "1 $aSmith, John,$d1971-"}};
    std::string words;
    while (words.size() < 4000) words += " the quick brown fox jumps over the lazy dog";
    for (int i = 0; i < 100; ++i)
        fields.push_back({"670", "  $aBook number " + std::to_string(i) + ", 1985:$bt.p. (John Smith)" +
                                     words.substr(0, 900) + "."});
    const size_t short_ = test_records::BuildRecord("00000nz  a2200000n  4500", fields).size();
    ASSERT_LT(short_, 99999u);
    fields.back().second.insert(fields.back().second.size() - 1, std::string(99999 - short_, 'x'));
    const std::string record = test_records::BuildRecord("00000nz  a2200000n  4500", fields);
    ASSERT_EQ(record.size(), 99999u);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("judge_limit." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "in.mrc", std::ios::binary);
        f << record;
    }
    const std::string command = std::string("'") + JUDGE_VALIDATE_RECORDS + "' --change --write '" +
                                (dir / "out.mrc").string() + "' '" + (dir / "in.mrc").string() + "' > /dev/null 2> '" +
                                (dir / "err").string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream e(dir / "err");
    std::ostringstream err;
    err << e.rdbuf();
    std::ifstream o(dir / "out.mrc", std::ios::binary);
    std::ostringstream out;
    out << o.rdbuf();
    std::filesystem::remove_all(dir);
    EXPECT_NE(status, 0);
    EXPECT_NE(err.str().find("longer than the 99,999 octets ISO 2709 can hold"), std::string::npos) << err.str();
    for (const auto& r : yaz_judge::ReadText(out.str())) EXPECT_EQ(r.error, "") << "record " << r.number;
}

// MARC-8 records (Leader/09 blank) through validate_records --write, read from their octets:
// the change lines name exactly the fields YAZ's reading of the input and of the file
// written tells apart, and those are the fields each row expects. A field with a diacritic
// that nothing changed draws no line (held in MARC-8, it was once held against the file's
// text read into UTF-8, and every such field was "changed").
TEST(RoundTripRows, Marc8RecordsDrawLinesForWhatChangedOnly) {
    const test_records::Fields start = {{"001", "n  99000001"},
                                        {"008", "850604n| acannaabn          |a aaa      "},
                                        {"040", "  $aDLC$beng$cDLC"}};
    struct Row {
        const char* what;
        const char* mode;
        test_records::Fields fields;
        std::set<std::string> changed;  // the tags YAZ's readings tell apart, and lines name
    };
    const Row rows[] = {
        // Québec, José, Café (0xE2 acute before its letter).
        {"diacritics, report mode", "", {{"100", "1 $aQu\xE2" "ebec, Jos\xE2" "e"},
                                         {"670", "  $aCaf\xE2" "e, 2001:$bt.p. (Jos\xE2" "e Qu\xE2" "ebec)"}}, {}},
        // H subscript 2 O, Greek alpha beta, Cyrillic: escapes kept as they stand.
        {"escape sequences, report mode", "", {{"100", "1 $aSmith, John"},
                                               {"670", "  $aH\x1B" "b2\x1BsO; \x1Bgab\x1Bs; \x1B(NBeograd\x1B(B, 2001:$bt.p."}}, {}},
        // The reader drops the blank that ends the 100 $a: the octets change, told once.
        {"a blank ending a subfield with a diacritic", "", {{"100", "1 $aQu\xE2" "ebec, Jos\xE2" "e "},
                                                            {"670", "  $aCaf\xE2" "e, 2001:$bt.p."}}, {"100"}},
        // Change mode gives the earlier name's 510 its relationship ($w r, $i Predecessor:).
        {"change mode on a 510 with a diacritic", "--change", {{"110", "2 $aUniverzita Komensk\xE2" "eho v Bratislave"},
                                                                {"510", "2 $wa$aSlovensk\xE2" "a univerzita"},
                                                                {"670", "  $aCaf\xE2" "e, 2001:$bt.p."}}, {"510"}},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("judge_marc8." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto slurp = [](const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    };
    for (const Row& row : rows) {
        test_records::Fields fields = start;
        fields.insert(fields.end(), row.fields.begin(), row.fields.end());
        const std::string record = test_records::BuildRecord("00000nz   2200000n  4500", fields);
        {
            std::ofstream f(dir / "in.mrc", std::ios::binary);
            f << record;
        }
        std::filesystem::remove(dir / "out.mrc");
        const std::string command = std::string("'") + JUDGE_VALIDATE_RECORDS + "' " + row.mode + " --write '" +
                                    (dir / "out.mrc").string() + "' '" + (dir / "in.mrc").string() + "' > '" +
                                    (dir / "lines").string() + "' 2> /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << row.what;
        const auto in = yaz_judge::ReadText(record), out = yaz_judge::ReadText(slurp(dir / "out.mrc"));
        ASSERT_EQ(in.size(), 1u) << row.what;
        ASSERT_EQ(out.size(), 1u) << row.what;
        ASSERT_EQ(in[0].error, "") << row.what;
        std::set<std::string> differing;
        for (const auto& d : yaz_judge::Compare(in[0], out[0], Allowances{})) differing.insert(d.tag);
        // The 008/29 change mode sets is told by its own line; it is not what a row shows.
        differing.erase("008");
        EXPECT_EQ(differing, row.changed) << row.what;
        std::istringstream lines(slurp(dir / "lines"));
        std::set<std::string> named;
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("changed: ", 0) != 0 || line.compare(9, 3, "008") == 0) continue;
            named.insert(line.substr(9, 3));
            ++count;
            EXPECT_TRUE(row.changed.count(line.substr(9, 3))) << row.what << ": " << line;
        }
        EXPECT_EQ(named, row.changed) << row.what;
        EXPECT_EQ(count, static_cast<int>(row.changed.size())) << row.what << ": one line for each change";
    }
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
#endif
