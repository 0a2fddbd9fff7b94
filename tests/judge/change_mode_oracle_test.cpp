// Change mode mends only what it names: validate_records --change --write runs on every
// authority record of the fixtures (and of ../shared/data/records when it is there), and
// the file it writes is judged against its input by YAZ's reading (yaz_judge), field by
// field and subfield by subfield. A field the record held that is gone, or a subfield of it
// removed or rewritten, needs a line of that record (a fault or a change) on that field's
// tag (validate_records' lines, or the reader's on standard error); a field added needs a
// "changed:" line on its tag, a subfield added a line on its field; a 510 added for a hierarchical
// superior must name an authorized heading: the part of the record's own 110 before its
// last $b, or the 110 of a record of the same file. Fields moved and subfields put in
// another order are the writer's to answer for (the judge's own tests), not counted here.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "yaz_judge.h"

namespace {

namespace fs = std::filesystem;
using yaz_judge::Change;
using yaz_judge::Record;

// What validate_records says of each record: the tags its lines name, the faults' and the
// changes' apart.
struct Told {
    std::set<std::string> named;    // every line's tag
    std::set<std::string> changed;  // "changed:" lines' tags
};

std::string TagOf(const std::string& text) {
    std::string tag = text.substr(0, 3);
    return tag.size() == 3 && std::isalnum(static_cast<unsigned char>(tag[0])) ? tag : "";
}

// The reader's lines on standard error ("record N (place): Directory entry 8 (tag 100): ...",
// "Field 500: ..."): what reading the record did, told field by field.
void AddReaderLines(const std::string& errors, std::map<int, Told>& told) {
    std::istringstream in(errors);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("record ", 0) != 0) continue;
        const int record = std::atoi(line.c_str() + 7);
        for (const char* word : {"tag ", "Field ", "field "})
            for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
                const std::string tag = line.substr(at + std::string(word).size(), 3);
                if (tag.size() == 3 && std::isdigit(static_cast<unsigned char>(tag[0]))) told[record].named.insert(tag);
            }
    }
}

std::map<int, Told> ToldOf(const std::string& output) {
    std::map<int, Told> told;
    std::istringstream in(output);
    std::string line;
    int record = 0;
    while (std::getline(in, line)) {
        if (line.rfind("record ", 0) == 0) {
            record = std::atoi(line.c_str() + 7);
            continue;
        }
        const bool change = line.rfind("changed: ", 0) == 0;
        const std::string tag = TagOf(change ? line.substr(9) : line);
        if (tag.empty()) continue;
        told[record].named.insert(tag);
        if (change) told[record].changed.insert(tag);
    }
    return told;
}

// A heading's name: its $a and $b (the 510's $w and $i and numeric subfields aside), each
// without its closing full stop and blanks, under one tag and blank indicators, so that the
// judge compares the names alone.
yaz_judge::Field NameOf(const yaz_judge::Field& field, size_t upTo = std::string::npos) {
    yaz_judge::Field name;
    name.tag = "XXX";
    name.indicators = "  ";
    for (size_t i = 0; i < field.subfields.size() && i < upTo; ++i) {
        const yaz_judge::Subfield& s = field.subfields[i];
        if (s.code != 'a' && s.code != 'b') continue;
        std::string text = s.text;
        while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
        name.subfields.push_back({s.code, text});
    }
    return name;
}

bool SameName(const yaz_judge::Field& a, const yaz_judge::Field& b) {
    Record one, other;
    one.fields.push_back(a);
    other.fields.push_back(b);
    return !a.subfields.empty() && yaz_judge::Compare(one, other, yaz_judge::Allowances{}).empty();
}

// The 110's $a and $b before its last $b: the superior the heading itself names.
yaz_judge::Field HeadingsSuperior(const yaz_judge::Field& heading) {
    size_t lastB = 0;
    for (size_t i = 0; i < heading.subfields.size(); ++i)
        if (heading.subfields[i].code == 'b') lastB = i;
    return NameOf(heading, lastB);
}

const yaz_judge::Field* Nth(const Record& record, const std::string& tag, int occurrence) {
    int seen = 0;
    for (const yaz_judge::Field& f : record.fields)
        if (f.tag == tag && ++seen == occurrence) return &f;
    return nullptr;
}

// Whether `record` holds a field the judge finds equivalent to `field` (canonical
// equivalence and the ligature halves allowed): a field filed elsewhere is no change.
bool Holds(const Record& record, const yaz_judge::Field* field) {
    if (field == nullptr) return false;
    Record one, other;
    one.leader = other.leader = record.leader;
    one.fields.push_back(*field);
    for (const yaz_judge::Field& f : record.fields) {
        if (f.tag != field->tag) continue;
        other.fields.assign(1, f);
        if (yaz_judge::Compare(one, other, yaz_judge::Allowances{}).empty()) return true;
    }
    return false;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> AuthorityFiles() {
    std::vector<fs::path> files;
    for (const fs::path& folder : {fs::path(DARO_FIXTURES_DIR) / "records", fs::path(DARO_FIXTURES_DIR) / "mends",
                                   fs::path(DARO_SHARED_RECORDS) / "authority"}) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".mrc" && ext != ".xml")) continue;
            const std::vector<Record> records = yaz_judge::ReadFile(entry.path().string());
            bool authority = !records.empty();
            for (const Record& r : records) authority = authority && r.error.empty() && r.leader.size() > 6 && r.leader[6] == 'z';
            if (authority) files.push_back(entry.path());
        }
    }
    return files;
}

TEST(ChangeModeOracle, EveryChangeOfAFieldIsNamedAndEvery510TracesAHeading) {
    const std::vector<fs::path> files = AuthorityFiles();
    ASSERT_GE(files.size(), 10u);
    const fs::path scratch = fs::temp_directory_path() / ("daro-oracle-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::string faults;
    int records = 0, judged = 0;
    for (const fs::path& file : files) {
        const fs::path written = scratch / "out.mrc";
        fs::remove(written);
        const fs::path lines = scratch / "lines.txt", errorsFile = scratch / "errors.txt";
        const std::string command = "TMPDIR='" + scratch.string() + "' '" + DARO_VALIDATE_RECORDS + "' --change --write '" +
                                    written.string() + "' '" + file.string() + "' >'" + lines.string() + "' 2>'" +
                                    errorsFile.string() + "'";
        EXPECT_NE(std::system(command.c_str()), -1) << command;
        const std::string output = FileText(lines), errors = FileText(errorsFile);
        const std::vector<Record> in = yaz_judge::ReadFile(file.string());
        const std::vector<Record> out = yaz_judge::ReadFile(written.string());
        records += static_cast<int>(in.size());
        if (in.size() != out.size()) {
            faults += file.filename().string() + ": " + std::to_string(in.size()) + " records read, " +
                      std::to_string(out.size()) + " written\n";
            continue;
        }
        std::vector<yaz_judge::Field> headings;
        for (const Record& r : in)
            for (const yaz_judge::Field& f : r.fields)
                if (f.tag == "110") headings.push_back(NameOf(f));
        std::map<int, Told> told = ToldOf(output);
        AddReaderLines(errors, told);
        for (size_t k = 0; k < in.size(); ++k) {
            ++judged;
            const int number = static_cast<int>(k) + 1;
            const auto found = told.find(number);
            const Told none;
            const Told& says = found == told.end() ? none : found->second;
            std::string control;
            for (const yaz_judge::Field& f : in[k].fields)
                if (f.tag == "001") control = f.text;
            const std::string where = file.filename().string() + " record " + std::to_string(number) + " (" + control + "): ";
            for (const yaz_judge::Difference& d : yaz_judge::Compare(in[k], out[k], yaz_judge::Allowances{})) {
                if (d.tag.empty() || d.tag == "LDR" || d.change == Change::Moved || d.change == Change::Reordered ||
                    d.change == Change::Length)
                    continue;
                const bool wholeField = d.where.empty();
                // Judged field by field, whole: one that stands unchanged elsewhere was moved.
                const yaz_judge::Field* before = Nth(in[k], d.tag, d.occurrence);
                const yaz_judge::Field* after = Nth(out[k], d.tag, d.occurrence);
                if (d.change == Change::Added ? Holds(in[k], after) : Holds(out[k], before)) continue;
                if (d.change == Change::Added && wholeField) {
                    if (!says.changed.count(d.tag)) faults += where + "added and told by no line: " + d.ToString() + "\n";
                    const yaz_judge::Field* added = Nth(out[k], d.tag, d.occurrence);
                    bool superior = false;
                    if (added)
                        for (const yaz_judge::Subfield& s : added->subfields)
                            superior = superior || (s.code == 'i' && s.text.find("superior") != std::string::npos);
                    if (added && d.tag[0] == '5' && superior) {
                        const yaz_judge::Field name = NameOf(*added);
                        bool authorized = false;
                        for (const yaz_judge::Field& f : in[k].fields)
                            authorized = authorized || (f.tag == "110" && SameName(HeadingsSuperior(f), name));
                        for (const yaz_judge::Field& h : headings) authorized = authorized || SameName(h, name);
                        if (!authorized)
                            faults += where + "a 510 that traces no authorized heading: " + d.ToString() + "\n";
                    }
                    continue;
                }
                // A subfield added to a field the record held, as the writer keeps a code the
                // reader named (a damaged field, a code that is no letter or digit): a line
                // on that field tells it.
                if (d.change == Change::Added) {
                    if (!says.named.count(d.tag)) faults += where + "added and told by no line: " + d.ToString() + "\n";
                    continue;
                }
                // Removed or changed: a field, a subfield, an indicator, a position.
                if (!says.named.count(d.tag)) faults += where + "lost or rewritten, no line on its field: " + d.ToString() + "\n";
            }
        }
    }
    fs::remove_all(scratch);
    EXPECT_GE(records, 1000);
    std::cout << files.size() << " files, " << records << " records judged\n";
    EXPECT_EQ(judged, records);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
