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
//
// Fix with star mends only the fields its offers name: each record opened as File, Open
// opens it in report mode, then every offer that opens with "*" taken by the Edit menu's
// command (validate_records --fix-star), and the record so fixed judged against the file's.
// Here a line names a field, not only a tag: it opens with the field's tag and the record
// holds no other field of that tag, or it quotes a text of that very field; a field lost or
// rewritten needs a line that names a fault of it (an offer alone, "*Delete 370 field: ...",
// gives no reason, nor does a change line), unless a line of its tag says it was split and
// every subfield of the old fields stands in the new ones. Every 5XX added must trace an authorized heading: a 1XX of a
// record of the file, or the part of the record's own heading before its last $b.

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
#include <string_view>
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

// validate_records with `options` on `file`, writing to `written`: its standard output and
// standard error.
void RunDriver(const std::string& options, const fs::path& file, const fs::path& scratch, const fs::path& written,
               std::string& output, std::string& errors) {
    fs::remove(written);
    const fs::path lines = scratch / "lines.txt", errorsFile = scratch / "errors.txt";
    const std::string command = "TMPDIR='" + scratch.string() + "' '" + DARO_VALIDATE_RECORDS + "' " + options + " --write '" +
                                written.string() + "' '" + file.string() + "' >'" + lines.string() + "' 2>'" +
                                errorsFile.string() + "'";
    EXPECT_NE(std::system(command.c_str()), -1) << command;
    output = FileText(lines);
    errors = FileText(errorsFile);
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
        std::string output, errors;
        RunDriver("--change", file, scratch, written, output, errors);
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


// One record's lines on the Fix-with-star road: the opening's offers and the lines after the
// command, lower case, and whether the window opened it at all.
struct FixedRecord {
    bool opened = true;
    std::vector<std::string> lines;
};

std::vector<FixedRecord> FixedRecordsOf(const std::string& output) {
    std::vector<FixedRecord> records;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("record ", 0) == 0) {
            records.emplace_back();
            continue;
        }
        if (records.empty() || line == "    fixed with star") continue;
        if (line.rfind("    not opened: ", 0) == 0) records.back().opened = false;
        std::string lower = line;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        records.back().lines.push_back(lower);
    }
    return records;
}

std::string LowerText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

int CountOfTag(const Record& record, const std::string& tag) {
    int count = 0;
    for (const yaz_judge::Field& f : record.fields) count += f.tag == tag;
    return count;
}

// Whether `line` quotes a text of `field` (a subfield's text of three characters or more,
// without its closing punctuation, or the control field's text).
bool Quotes(const std::string& line, const yaz_judge::Field& field) {
    std::vector<std::string> texts;
    if (field.control) texts.push_back(field.text);
    for (const yaz_judge::Subfield& s : field.subfields) texts.push_back(s.text);
    for (std::string text : texts) {
        while (!text.empty() && std::string_view(" .,:;/").find(text.back()) != std::string_view::npos) text.pop_back();
        if (text.size() >= 3 && line.find(LowerText(text)) != std::string::npos) return true;
    }
    return false;
}

// Whether every subfield of the old fields of `tag` stands in a field of that tag of the new
// record: a split lost nothing.
bool SplitKeepsEverySubfield(const Record& in, const Record& out, const std::string& tag) {
    for (const yaz_judge::Field& old : in.fields) {
        if (old.tag != tag) continue;
        for (const yaz_judge::Subfield& s : old.subfields) {
            if (s.code >= '0' && s.code <= '9') continue;
            bool kept = false;
            for (const yaz_judge::Field& now : out.fields)
                for (const yaz_judge::Subfield& t : now.subfields)
                    kept = kept || (now.tag == tag && t.code == s.code && SameName(NameOf({tag, false, "  ", "", {{'a', s.text}}}),
                                                                                 NameOf({tag, false, "  ", "", {{'a', t.text}}})));
            if (!kept) return false;
        }
    }
    return true;
}

// Whether the line is an offer that gives no reason: "*Delete 370 field: ...", "*Add 377
// field: ...", "*Change 372 field to: ...", "*377 change to ...", or a change line.
bool BareOffer(const std::string& line) {
    if (line.rfind("changed: ", 0) == 0) return true;
    const size_t star = line.find('*');
    if (star == std::string::npos) return false;
    std::string offer = line.substr(star + 1);
    if (offer.size() > 4 && offer.compare(0, 3, line, 0, 3) == 0 && offer[3] == ' ') offer = offer.substr(4);
    // "Add comma before $d": the punctuation the field's own subfield lacks, a fault of the
    // field named as such.
    if (offer.rfind("add ", 0) == 0 && offer.find(" before $") != std::string::npos) return false;
    for (const char* verb : {"delete ", "add ", "change "})
        if (offer.rfind(verb, 0) == 0) return true;
    return false;
}

// Whether an offer of the opening tells the recoding as the difference has it, position by
// position or subfield by subfield: "*Change 008/10 from 'c' to 'z'" (a record coded for
// RDA), "*510 change $w to r and add $i Predecessor" (a 5XX's $w given as a relationship).
// These are the recodings the cataloguer is shown, value for value, before taking them.
bool TellsRecoding(const std::vector<std::string>& lines, const yaz_judge::Difference& d) {
    if (d.where.empty() || (d.where[0] != '/' && d.where[0] != '$')) return false;
    const std::string tag = LowerText(d.tag), where = LowerText(d.where.substr(0, d.where.find('#')));
    const std::string told = d.where[0] == '/' ? tag + where + " from '" + LowerText(d.oldValue) + "' to '" +
                                                      LowerText(d.newValue) + "'"
                                                : where + " to " + LowerText(d.newValue);
    for (const std::string& line : lines)
        if (line.rfind(tag + " *", 0) == 0 && line.find(told) != std::string::npos) return true;
    return false;
}

// Whether a line names `field`: a field added, or a field that gained a subfield, may be
// named by any line, its offer too; a field lost or changed only by a line that names a
// fault of it, by a split of its tag that keeps every subfield, or by the recoding of an
// initialism's variant that adds its qualifier ("*Add qualifier '(...) to MGM"). A line
// names a field by quoting it, or by its tag alone when the record (the new one for a field
// added) holds no other field of that tag.
bool NamesField(const std::vector<std::string>& lines, const Record& in, const Record& out, bool added, bool grown,
                const yaz_judge::Field& field) {
    const std::string tag = LowerText(field.tag);
    const bool offerTells = added || grown;
    const bool alone = CountOfTag(added ? out : in, field.tag) == 1;
    for (const std::string& line : lines) {
        const bool change = line.rfind("changed: ", 0) == 0;
        if ((change ? line.substr(9, 3) : line.substr(0, 3)) != tag) continue;
        if (line.find("split") != std::string::npos && SplitKeepsEverySubfield(in, out, field.tag)) return true;
        if (!offerTells && line.find("add qualifier") != std::string::npos && Quotes(line, field)) return true;
        if (!offerTells && BareOffer(line)) continue;
        if (alone || Quotes(line, field)) return true;
    }
    return false;
}

// The 1XX headings of every record of a file, as names under one tag.
std::vector<yaz_judge::Field> HeadingsOfRecords(const std::vector<Record>& records) {
    std::vector<yaz_judge::Field> headings;
    for (const Record& r : records)
        for (const yaz_judge::Field& f : r.fields)
            if (f.tag.size() == 3 && f.tag[0] == '1') headings.push_back(NameOf(f));
    return headings;
}

// The reader's lines of one record, by the tags they name (what reading it did is told by
// tag, as File, Open lists it).
std::map<int, std::set<std::string>> ReaderTags(const std::string& errors) {
    std::map<int, Told> told;
    AddReaderLines(errors, told);
    std::map<int, std::set<std::string>> tags;
    for (const auto& [record, t] : told) tags[record] = t.named;
    return tags;
}

TEST(FixWithStarOracle, EveryStarredOfferTakenMendsOnlyTheFieldsItNames) {
    const std::vector<fs::path> files = AuthorityFiles();
    ASSERT_GE(files.size(), 10u);
    const fs::path scratch = fs::temp_directory_path() / ("daro-star-oracle-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::map<std::string, int> kinds;
    std::string faults;
    int records = 0, fixed = 0, changedByFix = 0;
    for (const fs::path& file : files) {
        const fs::path written = scratch / "out.mrc";
        std::string output, errors;
        RunDriver("--fix-star", file, scratch, written, output, errors);
        const std::vector<FixedRecord> told = FixedRecordsOf(output);
        const std::map<int, std::set<std::string>> reader = ReaderTags(errors);
        const std::vector<Record> in = yaz_judge::ReadFile(file.string());
        const std::vector<Record> out = yaz_judge::ReadFile(written.string());
        records += static_cast<int>(in.size());
        if (told.size() != in.size()) {
            faults += file.filename().string() + ": " + std::to_string(in.size()) + " records read, lines of " +
                      std::to_string(told.size()) + "\n";
            continue;
        }
        const std::vector<yaz_judge::Field> headings = HeadingsOfRecords(in);
        size_t next = 0;
        for (size_t k = 0; k < in.size(); ++k) {
            if (!told[k].opened) continue;
            if (next >= out.size()) {
                faults += file.filename().string() + ": fewer records written than opened\n";
                break;
            }
            const Record& before = in[k];
            const Record& after = out[next++];
            ++fixed;
            const int number = static_cast<int>(k) + 1;
            const auto readerFound = reader.find(number);
            std::string control;
            for (const yaz_judge::Field& f : before.fields)
                if (f.tag == "001") control = f.text;
            const std::string where = file.filename().string() + " record " + std::to_string(number) + " (" + control + "): ";
            const std::vector<yaz_judge::Difference> diffs = yaz_judge::Compare(before, after, yaz_judge::Allowances{});
            bool any = false;
            for (const yaz_judge::Difference& d : diffs) {
                if (d.tag.empty() || d.tag == "LDR" || d.change == Change::Moved || d.change == Change::Reordered ||
                    d.change == Change::Length)
                    continue;
                const yaz_judge::Field* old = Nth(before, d.tag, d.occurrence);
                const yaz_judge::Field* now = Nth(after, d.tag, d.occurrence);
                const bool added = d.change == Change::Added && d.where.empty();
                if (added ? Holds(before, now) : Holds(after, old)) continue;
                // A subfield added to a field the record holds loses nothing: a line on that
                // field tells it, as for a field added.
                const bool grown = d.change == Change::Added && !d.where.empty();
                any = true;
                if (readerFound != reader.end() && readerFound->second.count(d.tag)) continue;
                const yaz_judge::Field* field = added ? now : old;
                if (field == nullptr) continue;
                if (added && d.tag[0] == '5') {
                    const yaz_judge::Field name = NameOf(*field);
                    bool authorized = false;
                    for (const yaz_judge::Field& f : before.fields)
                        authorized = authorized || (f.tag.size() == 3 && f.tag[0] == '1' && SameName(HeadingsSuperior(f), name));
                    for (const yaz_judge::Field& h : headings) authorized = authorized || SameName(h, name);
                    if (!authorized) {
                        ++kinds["5XX from no authorized heading"];
                        faults += where + "a 5XX that traces no authorized heading: " + d.ToString() + "\n";
                    }
                }
                if (NamesField(told[k].lines, before, after, added, grown, *field)) continue;
                if (d.change == Change::Changed && TellsRecoding(told[k].lines, d)) continue;
                const std::string kind = added || grown ? "added, no line names it"
                                         : d.change == Change::Removed && d.where.empty()
                                             ? "deleted, no line names that field"
                                             : "subfield removed or rewritten, no line names that field";
                ++kinds[kind];
                faults += where + kind + ": " + d.ToString() + "\n";
            }
            changedByFix += any;
        }
        if (next != out.size()) faults += file.filename().string() + ": more records written than opened\n";
    }
    fs::remove_all(scratch);
    std::cout << files.size() << " files, " << records << " records, " << fixed << " opened and fixed, " << changedByFix
              << " changed by the fix\n";
    for (const auto& [kind, count] : kinds) std::cout << "  " << count << " " << kind << "\n";
    EXPECT_GE(fixed, 150);
    EXPECT_GE(changedByFix, 100);
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
