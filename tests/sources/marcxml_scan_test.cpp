// The file reader's plain scanner of MARCXML against libxml2's parser reading the same
// document alone, in the same pieces: the same records (text, line, elements) and the same
// verdict, word for word. The parser is the peer; the scanner only ever saves it work.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "sources/files/marcxml_splitter.h"

namespace marcxml_scan_test {

struct Reading {
    std::vector<MarcXmlRecordText> records;
    bool failed = false;
    std::string problem;
    bool scanned = false;
};

// The document in pieces of `piece` octets (0: whole) after a first one of `first`.
Reading Read(std::string_view document, size_t first, size_t piece, bool plainScan) {
    MarcXmlRecordSplitter splitter;
    splitter.SetPlainScan(plainScan);
    Reading reading;
    bool firstPiece = true;
    do {
        const size_t wanted = firstPiece ? first : piece;
        firstPiece = false;
        const size_t length = wanted == 0 ? document.size() : std::min(wanted, document.size());
        splitter.Feed(document.substr(0, length), length == document.size());
        document.remove_prefix(length);
        MarcXmlRecordText record;
        while (splitter.NextRecord(record)) reading.records.push_back(std::move(record));
    } while (!document.empty());
    reading.failed = splitter.Failed();
    reading.problem = splitter.Problem();
    reading.scanned = splitter.PlainScanned();
    return reading;
}

std::string Elements(const MarcXmlRecordText& record) {
    std::string out = record.Parsed ? "parsed " : "not parsed ";
    const MarcXmlRecordElements& all = record.Elements;
    for (const MarcXmlElement& e : all.Elements) {
        out += "<" + std::to_string(static_cast<int>(e.naming)) + "." + std::to_string(static_cast<int>(e.local)) +
               " parent " + std::to_string(e.parent) + " end " + std::to_string(e.end) + " text [" +
               std::string(all.TextOf(e)) + "]";
        for (int k = 0; k < MarcXmlElement::kAttributeCount; ++k) {
            const auto which = static_cast<MarcXmlElement::Attribute>(k);
            if (e.Has(which)) out += " " + std::to_string(k) + "=[" + std::string(all.ValueOf(e, which)) + "]";
        }
        out += ">";
    }
    return out;
}

// Both roads read `document` alike, whole and in pieces; `scanned`: the scanner reads it all
// where its first piece holds the root element's start tag (a document whose root begins
// later is the parser's from its start).
struct Pieces {
    size_t first, then;
};
const std::vector<Pieces> kFinePieces = {{0, 0}, {1024, 1}, {1024, 7}, {1024, 64}, {1, 1}};
const std::vector<Pieces> kCoarsePieces = {{0, 0}, {1024, 61}, {7, 4096}};

void ExpectAsTheParserReads(const std::string& document, bool scanned, const std::string& label,
                            const std::vector<Pieces>& all = kFinePieces) {
    for (const Pieces pieces : all) {
        SCOPED_TRACE(label + ", pieces of " + std::to_string(pieces.first) + " then " + std::to_string(pieces.then));
        const Reading plain = Read(document, pieces.first, pieces.then, true);
        const Reading parser = Read(document, pieces.first, pieces.then, false);
        ASSERT_EQ(plain.records.size(), parser.records.size());
        for (size_t i = 0; i < plain.records.size(); ++i) {
            EXPECT_EQ(plain.records[i].Text, parser.records[i].Text) << "record " << i;
            EXPECT_EQ(plain.records[i].Line, parser.records[i].Line) << "record " << i;
            EXPECT_EQ(Elements(plain.records[i]), Elements(parser.records[i])) << "record " << i;
        }
        EXPECT_EQ(plain.failed, parser.failed);
        EXPECT_EQ(plain.problem, parser.problem);
        if (pieces.first == 0 || pieces.first == 1024) { EXPECT_EQ(plain.scanned, scanned); }
    }
}

const std::string kSlim = R"(xmlns="http://www.loc.gov/MARC21/slim")";
const std::string kRecord =
    "<record>\n  <leader>00000nz  a2200000n  4500</leader>\n  <controlfield tag=\"001\">n  79021164</controlfield>\n"
    "  <datafield tag=\"100\" ind1=\"1\" ind2=\" \">\n    <subfield code=\"a\">Twain, Mark,</subfield>\n"
    "    <subfield code=\"d\">1835-1910</subfield>\n  </datafield>\n</record>\n";

std::string Collection(const std::string& between) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection " + kSlim + ">\n" + kRecord + between + kRecord +
           "</collection>\n";
}

TEST(MarcXmlScan, ReadsEveryMarcXmlFixtureAsTheParserDoes) {
    int documents = 0, scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DARO_FIXTURES_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
        std::string content;
        if (!ReadWholeFile(entry.path().string(), content) || content.find("MARC21/slim") == std::string::npos) continue;
        ++documents;
        const Reading plain = Read(content, 0, 0, true);
        scanned += plain.scanned ? 1 : 0;
        ExpectAsTheParserReads(content, plain.scanned, entry.path().filename().string(), kCoarsePieces);
    }
    EXPECT_GT(documents, 30);
    // The fixtures are most of them in the common form; a few carry what the parser reads.
    EXPECT_GT(scanned, documents * 3 / 4) << scanned << " of " << documents;
}

TEST(MarcXmlScan, KeepsTheCommonFormAndHandsTheRestToTheParser) {
    struct Case {
        const char* label;
        std::string document;
        bool scanned;
    };
    const std::vector<Case> cases = {
        // What the scanner reads itself.
        {"two records", Collection(""), true},
        {"comments and references",
         Collection("<!-- between -->\n<record><datafield tag=\"245\" ind1=\"0\" ind2=\"0\"><subfield code=\"a\">"
                    "A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos; &#233;&#x20AC;&#x10348; \xC3\xA9\xE2\x82\xAC"
                    "</subfield><!-- x --></datafield></record>\n"),
         true},
        {"references and blanks in attribute values",
         Collection("<record><datafield tag=\"2&#52;5\" ind1='&apos;' ind2=\"&amp;\"><subfield code=\"a\tb\">x"
                    "</subfield><subfield\n code\n=\n'b'\n>y</subfield></datafield></record>\n"),
         true},
        {"prefixed, schema location",
         "<marc:collection xmlns:marc=\"http://www.loc.gov/MARC21/slim\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"http://www.loc.gov/MARC21/slim "
         "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd\"><marc:record><marc:leader>00000nz  a2200000n  "
         "4500</marc:leader><marc:datafield tag=\"245\" ind1=\"0\" ind2=\"0\"><marc:subfield code=\"a\">T"
         "</marc:subfield></marc:datafield></marc:record><marc:record/></marc:collection>",
         true},
        {"a single record, declared in itself",
         "<record " + kSlim + " xml:lang=\"en\"><leader>00000nz  a2200000n  4500</leader></record>", true},
        {"records inside an SRU answer",
         "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><zs:searchRetrieveResponse "
         "xmlns:zs=\"http://www.loc.gov/zing/srw/\"><zs:records><zs:record><zs:recordData><record " +
             kSlim +
             "><leader>a</leader></record></zs:recordData></zs:record><zs:record><zs:recordData><m:record "
             "xmlns:m=\"http://www.loc.gov/MARC21/slim\"><m:leader>b</m:leader></m:record></zs:recordData>"
             "</zs:record></zs:records></zs:searchRetrieveResponse>",
         true},
        {"C1 controls and DEL", Collection("<record><leader>\xC2\x98The\xC2\x9C \x7F</leader></record>\n"), true},
        // Names one octet off those the reader reads are read as other names.
        {"names like the reader's own",
         Collection("<record><leader>a</leader><leadex>b</leadex><recorx/><datafield tag=\"245\" ind1=\"0\" "
                    "ind3=\"1\" indx=\"2\" tah=\"3\"><subfielx code=\"a\">c</subfielx><subfield cod=\"b\" "
                    "codf=\"c\" code=\"d\">e</subfield><controlfielx tag=\"001\">f</controlfielx></datafield>"
                    "<collectiox/><marx:leader xmlns:marx=\"http://www.loc.gov/MARC21/slim\">g</marx:leader></record>\n"),
         true},
        {"a name of 200 octets", Collection("<record><" + std::string(200, 'n') + ">x</" + std::string(200, 'n') +
                                            "></record>\n"),
         true},
        // What the parser reads from where the scanner is not sure.
        {"CDATA", Collection("<record><leader><![CDATA[a<b]]></leader></record>\n"), false},
        {"processing instruction", Collection("<?pi x?>\n"), false},
        {"document type", "<!DOCTYPE collection [<!ENTITY e \"ent\">]>" + Collection("<record><leader>&e;</leader></record>"), false},
        {"carriage returns", "<collection " + kSlim + ">\r\n" + kRecord + "</collection>\r\n", false},
        {"byte order mark", "\xEF\xBB\xBF<collection " + kSlim + ">" + kRecord + "</collection>", false},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><collection " + kSlim + ">" + kRecord +
                               "<record><leader>\xE9</leader></record></collection>",
         false},
        {"undeclared prefix", Collection("<m:record><m:leader>b</m:leader></m:record>\n"), false},
        {"undefined entity", Collection("<record><leader>&nbsp;</leader></record>\n"), false},
        {"]]> in text", Collection("<record><leader>a]]>b</leader></record>\n"), false},
        {"attribute twice", Collection("<record><leader a=\"1\" a=\"2\">x</leader></record>\n"), false},
        {"namespaced attribute twice",
         Collection("<record xmlns:p=\"u\" xmlns:q=\"u\"><leader p:a=\"1\" q:a=\"2\">x</leader></record>\n"), false},
        {"name not ASCII", Collection("<record><l\xC3\xA9" "ader>x</l\xC3\xA9" "ader></record>\n"), false},
        {"octets not UTF-8", Collection("<record><leader>\xE9t\xE9</leader></record>\n"), false},
        {"control octet", Collection("<record><leader>a\x01</leader></record>\n"), false},
        {"mismatched end tag", Collection("<record><leader>a</lead></record>\n"), false},
        {"end tag naming another of the reader's names", Collection("<record><leader>a</leadex></record>\n"), false},
        {"a name of 201 octets", Collection("<record><" + std::string(201, 'n') + ">x</" + std::string(201, 'n') +
                                            "></record>\n"),
         false},
        {"a prefix and name of 201 octets",
         Collection("<record><" + std::string(100, 'p') + ":" + std::string(100, 'n') + " xmlns:" +
                    std::string(100, 'p') + "=\"u\">x</" + std::string(100, 'p') + ":" + std::string(100, 'n') +
                    "></record>\n"),
         false},
        {"end tag over two lines", Collection("<record><leader>a</leader\n></record>\n"), false},
        {"comment with --", Collection("<!-- a -- b -->\n"), false},
        {"text after the root", Collection("") + "junk", false},
        {"a second root", Collection("") + "<collection/>", false},
        {"not closed", "<collection " + kSlim + ">\n" + kRecord + kRecord, false},
        {"not closed, text at the end", "<collection " + kSlim + ">\n" + kRecord + "<x>text", false},
        {"empty", "", false},
        {"one line, damaged in its third record",
         "<collection " + kSlim + "><record><leader>a</leader></record><record><leader>b</leader></record>"
         "<record><leader>c</lead></record></collection>",
         false},
        {"damaged after a record's end on its line",
         "<collection " + kSlim + ">\n<record><leader>a</leader></record><x>&bad;</x>\n</collection>", false},
    };
    for (const Case& c : cases) ExpectAsTheParserReads(c.document, c.scanned, c.label);
}

}  // namespace marcxml_scan_test
