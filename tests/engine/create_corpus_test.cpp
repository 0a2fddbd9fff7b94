// The create road run on every bibliographic record the tests hold (the record files of
// the fixtures and of the program scripts), on each of its name and title access
// points: no citation or reference with an empty part (",,", "(, ", ", )"), no
// reference that repeats the heading, and every 670 $b name the source does not print
// told in the record's notes.

#include "operations_test_support.h"

#include <filesystem>
#include <set>

namespace create_corpus {

namespace fs = std::filesystem;

bool IsBibliographic(const std::string& record) {
    return record.size() > 24 && std::string("acdefgijkmoprt").find(record[6]) != std::string::npos;
}

// The text a heading may be quoted from: the statements (the series statement, 490,
// among them) and their 880s, without delimiters, blanks or letter case.
std::string Comparable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '\x1F') continue;
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

std::string SourceText(const Utf8MarcRecordClass& record) {
    std::string text;
    for (const FieldView field : record.Fields()) {
        const std::string tag(field.Tag());
        if (tag == "245" || tag == "250" || tag == "260" || tag == "264" || tag == "490" ||
            tag == "880")
            for (const SubfieldView sub : field.Subfields())
                if (sub.Code != "6") text += std::string(sub.Text) + " ";
    }
    return Comparable(text);
}

// What the 670 $b quotes: the parts of its first parenthesis.
std::vector<std::string> QuotedNames(const std::string& citation) {
    std::vector<std::string> names;
    const size_t b = citation.find("$b");
    if (b == std::string::npos) return names;
    const size_t open = citation.find('(', b);
    const size_t close = citation.find(')', open == std::string::npos ? b : open);
    if (open == std::string::npos || close == std::string::npos) return names;
    std::string inside = citation.substr(open + 1, close - open - 1);
    for (size_t at = 0; at <= inside.size();) {
        size_t next = inside.find(" = ", at);
        std::string part = inside.substr(at, next == std::string::npos ? std::string::npos : next - at);
        part = part.substr(0, part.find("; "));
        if (!part.empty()) names.push_back(part);
        if (next == std::string::npos) break;
        at = next + 3;
    }
    return names;
}

// The subfields the window passes on from a picked access point.
std::string PickedHeading(const FieldView& field) {
    std::string text;
    for (const SubfieldView sub : field.Subfields())
        if (sub.Code.size() == 1 && std::string("abcdfgklmnpqrst").find(sub.Code) != std::string::npos)
            text += "\x1F" + std::string(sub.Code) + std::string(sub.Text);
    return text;
}

class CreateCorpus : public OperationsTest {};

TEST_F(CreateCorpus, EveryAccessPointOfEveryBibliographicRecord) {
    std::vector<fs::path> files;
    for (const char* folder : {"records", "scripts/records"})
        for (const auto& entry : fs::directory_iterator(fs::path(DARO_FIXTURES_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".mrc" || ext == ".marc" || ext == ".dat" || ext == ".usmarc") files.push_back(entry.path());
        }
    std::sort(files.begin(), files.end());
    const std::set<std::string> tags{"100", "110", "111", "130", "600", "610", "611", "630", "651",
                                     "700", "710", "711", "730", "800", "810", "811", "830"};
    int made = 0;
    for (const fs::path& file : files) {
        for (const std::string& bib : ReadRecords(file.string())) {
            if (!IsBibliographic(bib)) continue;
            Utf8MarcRecordClass source;
            source.SetMarcRecordIn(bib);
            if (source.Fields().empty()) continue;
            const std::string holds = SourceText(source);
            std::vector<std::pair<std::string, std::string>> headings;
            for (const FieldView field : source.Fields())
                if (tags.count(std::string(field.Tag())) && headings.size() < 4)
                    headings.push_back({std::string(field.Tag()) + std::string(field.Indicators()), PickedHeading(field)});
            for (const auto& [tagInd, heading] : headings) {
                if (heading.rfind("\x1F" "a", 0) != 0) continue;
                SetUp();
                const std::string where = file.filename().string() + ": " + tagInd + " " + Dollar(heading);
                int code = -1;
                try {
                    code = Create(bib, tagInd.substr(0, 3), tagInd.substr(3, 2), Dollar(heading));
                } catch (const std::exception&) {
                    continue;  // a damaged record the create refuses (its own tests judge that)
                }
                if (code != 0) continue;
                ++made;
                const std::string heading1xx = The1xx();
                const std::string text1xx = heading1xx.size() > 6 ? heading1xx.substr(6) : "";
                for (bool more = out.FldMoveFirst(true); more; more = out.FldMoveNext(true)) {
                    const std::string tag = out.FldTag();
                    if (tag != "670" && tag[0] != '4') continue;
                    const std::string text = Dollar(out.FldText());
                    for (const char* empty : {",,", "(, ", ", )"})
                        EXPECT_EQ(text.find(empty), std::string::npos) << where << "\n  " << tag << " " << text;
                    if (tag[0] == '4') { EXPECT_NE(text, text1xx) << where << "\n  " << tag << " repeats the 1XX"; }
                    if (tag != "670" || !Operations().RecordNotes.empty()) continue;
                    for (const std::string& name : QuotedNames(text))
                        EXPECT_NE(holds.find(Comparable(name)), std::string::npos)
                            << where << "\n  670 " << text << "\n  \"" << name << "\" is not in the source, untold";
                }
            }
        }
    }
    EXPECT_GT(made, 50) << "the records the tests hold";
}

}  // namespace create_corpus
