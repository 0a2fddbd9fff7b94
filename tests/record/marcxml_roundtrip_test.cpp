// Every record of the real files, written by our MARCXML and MARC-8 writers, reads back to
// the same record, by our reader and by yaz-marcdump; the MARCXML passes xmllint against the
// MARC 21 slim schema. The differences that remain are listed in tests/README.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "marc_record_test_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/xml/marcxml_collection.h"

namespace {

using marc_test::Fixture;
using marc_test::Records;
using marc_test::RunCommand;

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The record as its fields stand, in order, with the leader positions a MARCXML record keeps
// (05 to 07, 17 to 19).
std::string Shape(Utf8MarcRecordClass& record) {
    const std::string leader = record.Leader() + std::string(24, ' ');
    std::string out = "leader " + leader.substr(5, 3) + "|" + leader.substr(17, 3) + "\n";
    for (const FieldView field : record.Fields())
        out += std::string(field.Tag()) + "|" + std::string(field.Indicators()) + "|" + field.Text() + "\n";
    return out;
}

// yaz-marcdump's line form of files of the folder, read one after another by one run,
// without its warnings and leader lines.
std::string Yaz(const std::string& options, const std::filesystem::path& dir, const std::vector<std::string>& names) {
    std::string command = "cd '" + dir.string() + "' && yaz-marcdump " + options + " -o line";
    for (const std::string& name : names) command += " '" + name + "'";
    std::istringstream lines(RunCommand(command + " 2>/dev/null"));
    std::string line, out;
    // The leader line is a record's first (records are parted by an empty line).
    bool first = true;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            first = true;
            continue;
        }
        if (line[0] == '(') continue;
        if (first) {
            first = false;
            continue;
        }
        out += line + "\n";
    }
    return out;
}

// What MARC-8 adds and a reader keeps, left out of both sides: the 066 that names the
// character sets, the script of an 880 in its $6 ("880-01/$1"), and the halves of a
// double-width mark (MARC-8 writes U+0361 as two halves; LC's mapping reads them as U+FE20
// and U+FE21, where the UTF-8 record holds the one mark).
std::string WithoutMarc8Marks(const std::string& shape) {
    std::istringstream lines(shape);
    std::string line, out;
    while (std::getline(lines, line)) {
        if (line.compare(0, 4, "066|") == 0 || line.compare(0, 4, "066 ") == 0) continue;
        for (const std::string mark : {"\xCD\xA1", "\xCD\xA0", "\xEF\xB8\xA0", "\xEF\xB8\xA1", "\xEF\xB8\xA2", "\xEF\xB8\xA3"})
            for (size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at)) line.erase(at, mark.size());
        for (const std::string& six : {std::string("\x1F" "6"), std::string("$6 ")}) {
            const size_t at = line.find(six);
            if (at == std::string::npos) continue;
            const size_t slash = line.find('/', at);
            const size_t end = std::min(line.find('\x1F', at + 1), line.find(" $", at + 1));
            if (slash != std::string::npos && slash < end) line.erase(slash, (end == std::string::npos ? line.size() : end) - slash);
        }
        out += line + "\n";
    }
    return out;
}

struct RealFile {
    const char* name;
    bool xml;
    // Text MARC-8 has no set for (Thai) is written as "&#x0E25;" references, which our
    // reader reads back and yaz-marcdump keeps as they stand.
    bool thaiInMarc8 = false;
};

const RealFile kFiles[] = {
    {"camel.usmarc", false},        {"chabon.mrc", false},        {"auth-subset100.mrc", false},
    {"auth-1066.mrc", false},       {"hebrew.marc", false},       {"lul_fre_100.mrc", false},
    {"auth-lc-rda.mrc", false},     {"auth-names-670.mrc", false}, {"cjk1.marc", false},
    {"cyrillic.marc", false},       {"farsi.marc", false},        {"loongboonmee.mrc", false, true},
    {"lul-040b.mrc", false},        {"marc8_accented_chars.marc", false},
    {"chabon.xml", true},           {"summerland.xml", true},     {"batch-ns.xml", true},
    {"utf8.xml", true},             {"namespace.xml", true},      {"n2015013824.marcxml.xml", true},
    {"no2021084916.marcxml.xml", true}, {"sh2001011656.marcxml.xml", true},
    {"evergreen-auth_lc.xml", true}, {"evergreen-auth_mesh.xml", true},
    {"evergreen-concerto_enhanced-authorities.xml", true}, {"evergreen-bibs_graphic_880.xml", true},
};

}  // namespace

TEST(MarcXmlRoundTrip, OurMarcXmlAndMarc8ReadBackToTheSameRecord) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("daro_marcxml_rt_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const bool haveYaz = !RunCommand("command -v yaz-marcdump").empty();
    const bool haveXmllint = !RunCommand("command -v xmllint").empty();
    const std::string schema = std::string(DARO_FIXTURES_DIR) + "/marc21/MARC21slim.xsd";
    long records = 0;
    for (const RealFile& file : kFiles) {
        const std::string content = Fixture(file.name);
        ASSERT_FALSE(content.empty()) << file.name;
        const std::vector<std::string> texts = file.xml ? MarcXmlRecordTexts(content) : Records(content);
        std::string recordIso, utf8Iso, marc8Iso;
        int number = 0;
        for (const std::string& text : texts) {
            ++number;
            const std::string where = std::string(file.name) + " record " + std::to_string(number);
            Utf8MarcRecordClass record;
            record.SetCharacterSetOut("U");
            if (file.xml)
                record.SetXmlRecordIn(text);
            else
                record.SetMarcRecordIn(text);
            if (record.FldCount() == 0) continue;
            ++records;
            const std::string shape = Shape(record);
            const std::string iso = record.MarcRecordOut();
            ASSERT_FALSE(iso.empty()) << where << record.MarcRecordOutError();

            const std::string xml = record.XMLRecordOut(0);
            if (std::string(file.name) != "namespace.xml") {
                // A file's "45 0" at Leader/20-23 is kept in ISO 2709 and told when MARCXML,
                // which holds only "4500" there, writes it otherwise: that one line, no other.
                std::string report = record.XmlRecordOutReport();
                const bool keptMap = !file.xml && (text.compare(20, 4, "45 0") == 0 || text.compare(20, 4, "45  ") == 0 ||
                                                   text.compare(20, 4, "450 ") == 0);
                if (keptMap) {
                    const std::string map = "Leader/20-23: \"" + text.substr(20, 4) + "\"";
                    EXPECT_EQ(report.substr(0, map.size()), map) << where;
                    report.erase(0, report.find('\n') == std::string::npos ? report.size() : report.find('\n') + 1);
                }
                EXPECT_EQ(report, "") << where;
            }
            Utf8MarcRecordClass back;
            back.SetCharacterSetOut("U");
            back.SetXmlRecordIn(xml);
            EXPECT_EQ(back.LoadReport(), "") << where;
            if (record.XmlRecordOutReport().empty()) {
                EXPECT_EQ(Shape(back), shape) << where;
            } else {
                // A leader position MARCXML cannot hold is written as a blank, and told;
                // the fields read back the same.
                EXPECT_EQ(record.XmlRecordOutReport().compare(0, 7, "Leader/"), 0) << where;
                EXPECT_EQ(Shape(back).substr(Shape(back).find('\n')), shape.substr(shape.find('\n'))) << where;
            }
            WriteText((dir / ("r" + std::to_string(number) + ".xml")).string(), xml);

            // MARC-8: the record as the ISO 2709 road reads it (subfield texts trimmed),
            // written as MARC-8, then read back into UTF-8.
            Utf8MarcRecordClass loaded;
            loaded.SetCharacterSetOut("U");
            loaded.SetMarcRecordIn(iso);
            const std::string loadedShape = Shape(loaded);
            const std::string loadedIso = loaded.MarcRecordOut();
            loaded.SetCharacterSetOut("M");
            const std::string marc8Text = loaded.MarcRecordOut();
            ASSERT_FALSE(marc8Text.empty()) << where;
            Utf8MarcRecordClass fromMarc8;
            fromMarc8.SetCharacterSetOut("U");
            fromMarc8.SetMarcRecordIn(marc8Text);
            EXPECT_EQ(WithoutMarc8Marks(Shape(fromMarc8)), WithoutMarc8Marks(loadedShape)) << where << " (MARC-8)";
            recordIso += iso;
            utf8Iso += loadedIso;
            marc8Iso += marc8Text;
        }
        if (haveXmllint && number > 0) {
            const std::string result =
                RunCommand("cd '" + dir.string() + "' && xmllint --noout --schema '" + schema + "' r*.xml 2>&1 | grep -v ' validates$'");
            EXPECT_EQ(result, "") << file.name;
        }
        if (haveYaz && !utf8Iso.empty()) {
            WriteText((dir / "u.mrc").string(), utf8Iso);
            WriteText((dir / "m.mrc").string(), marc8Iso);
            const std::string fromUtf8 = Yaz("-i marc", dir, {"u.mrc"});
            if (!file.thaiInMarc8) {
                EXPECT_EQ(WithoutMarc8Marks(Yaz("-i marc -f MARC-8 -t UTF-8", dir, {"m.mrc"})), WithoutMarc8Marks(fromUtf8))
                    << file.name << " (MARC-8, yaz)";
            }
            WriteText((dir / "x.mrc").string(), recordIso);
            const std::string fromRecord = Yaz("-i marc", dir, {"x.mrc"});
            // Each record's own document, in the order of the file.
            std::vector<std::string> documents;
            for (int i = 1; i <= number; ++i) {
                const std::string name = "r" + std::to_string(i) + ".xml";
                if (std::filesystem::exists(dir / name)) documents.push_back(name);
            }
            EXPECT_EQ(Yaz("-i marcxml", dir, documents), fromRecord) << file.name << " (MARCXML, yaz)";
        }
        for (int i = 1; i <= number; ++i) std::filesystem::remove(dir / ("r" + std::to_string(i) + ".xml"));
    }
    std::filesystem::remove_all(dir);
    EXPECT_GT(records, 1380);
}
