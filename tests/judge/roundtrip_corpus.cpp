// roundtrip_corpus DRIVER KNOWN FOLDER... [--count FOLDER...]: every record file of the folders (ISO 2709 and
// MARCXML, authority and bibliographic) through every form of the round-trip driver,
// each output judged against its input by yaz_judge with the allowances of its form.
// Each difference is one line "FILE<tab>FORM<tab>DIFFERENCE"; a line of KNOWN (same form,
// "#" lines ignored) is a difference judged and accepted. Exit 1 when a difference is not in
// KNOWN or a KNOWN line no longer occurs; the figures by kind go to standard output. The
// records of the folders after --count (a corpus from outside, not judged line by line yet)
// are judged and counted, their untold differences listed, never failed.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "yaz_judge.h"

namespace fs = std::filesystem;
using yaz_judge::Allowances;
using yaz_judge::Record;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsRecordFile(const fs::path& p) {
    static const std::set<std::string> kinds = {".mrc", ".marc", ".dat", ".usmarc", ".xml", ".utf8"};
    if (!kinds.count(p.extension().string())) return false;
    const std::string head = Slurp(p).substr(0, 4096);
    if (p.extension() == ".xml") return head.find("record") != std::string::npos;
    return head.size() >= 24;
}

// The driver's MARCXML form writes one document a record, back to back.
std::vector<Record> ReadDocuments(const std::string& text) {
    std::vector<Record> all;
    size_t at = text.find("<?xml");
    if (at == std::string::npos) return yaz_judge::ReadText(text);
    while (at != std::string::npos) {
        const size_t next = text.find("<?xml", at + 5);
        for (Record r : yaz_judge::ReadText(text.substr(at, next == std::string::npos ? std::string::npos : next - at))) {
            r.number = static_cast<int>(all.size()) + 1;
            all.push_back(std::move(r));
        }
        at = next;
    }
    return all;
}

std::string ControlNumber(const Record& r) {
    for (const auto& f : r.fields)
        if (f.tag == "001") return f.text;
    return "";
}

// What the driver told on standard error, by record number ("record N (...): ...").
std::map<int, std::vector<std::string>> ToldLines(const std::string& err) {
    std::map<int, std::vector<std::string>> told;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("record ", 0) == 0) told[std::atoi(line.c_str() + 7)].push_back(line);
    return told;
}

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string JoinedBlanks(const std::string& s) {
    std::string joined;
    for (char c : s)
        if (!(c == ' ' && !joined.empty() && joined.back() == ' ')) joined += c;
    return joined;
}

// Whether the difference is a subfield's text changed into `ruled` (the old text under the
// reader's rule) and `line` tells the rule for the field's tag: an ISO 2709 record's line
// names its directory entry's tag, a MARCXML record's its field (and which of its tag).
bool ReaderRuleOf(const yaz_judge::Difference& d, const std::string& line, const std::string& ruled, const std::string& rule) {
    if (d.change != yaz_judge::Change::Changed || d.where.empty() || d.where[0] != '$') return false;
    if (ruled != d.newValue || d.oldValue == d.newValue) return false;
    return line.find("(tag " + d.tag + "): " + rule) != std::string::npos ||
           line.find("Field " + d.tag + ": " + rule) != std::string::npos ||
           line.find("Field " + d.tag + " (occurrence " + std::to_string(d.occurrence) + "): " + rule) != std::string::npos;
}

// Whether `line` tells the blanks at the ends of the difference's subfield removed: the field
// by its tag and occurrence (an ISO 2709 record's directory entry, a MARCXML record's field),
// the subfield by its code.
bool TrimTold(const yaz_judge::Difference& d, const std::string& line) {
    static const std::string rule = "the blanks at the start or end of";
    if (d.change != yaz_judge::Change::Changed || d.where.size() < 2 || d.where[0] != '$') return false;
    if (Trimmed(d.oldValue) != d.newValue || d.oldValue == d.newValue) return false;
    const std::string occurrence = "occurrence " + std::to_string(d.occurrence) + "): " + rule;
    const size_t at = line.find("(tag " + d.tag + ", " + occurrence) != std::string::npos
                          ? line.find("(tag " + d.tag + ", " + occurrence)
                          : line.find("Field " + d.tag + " (" + occurrence);
    if (at == std::string::npos) return false;
    const size_t codes = line.find(" (", at + occurrence.size());
    return codes != std::string::npos && line.find("$" + std::string(1, d.where[1]), codes) != std::string::npos;
}

// A difference is told when a line of its record names it: the subfields of its field put
// in filing order, the fields put in filing order (a move), or the leader positions written
// otherwise. Every other difference is untold.
bool Told(const yaz_judge::Difference& d, const std::map<int, std::vector<std::string>>& told) {
    const auto it = told.find(d.record);
    if (it == told.end()) return false;
    for (const std::string& line : it->second) {
        if (d.change == yaz_judge::Change::Reordered &&
            line.find("Field " + d.tag + ": the subfields were put in filing order.") != std::string::npos)
            return true;
        if (d.change == yaz_judge::Change::Moved && line.find("The fields were put in filing order") != std::string::npos)
            return true;
        // The reader's rules for blanks: at a subfield's ends, and runs of them.
        if (TrimTold(d, line)) return true;
        if (d.tag == "LDR" && d.where.size() == 3 && d.where >= "/20" && line.find("Leader/20-23: ") != std::string::npos)
            return true;
        // A leader position the reader named ("Leader/09 is ...").
        if (d.tag == "LDR" && d.where.size() == 3 && line.find("Leader" + d.where + " is ") != std::string::npos)
            return true;
        if (ReaderRuleOf(d, line, JoinedBlanks(d.oldValue), "runs of blanks were made one")) return true;
        // Text before a field's first delimiter, kept as its first subfield $a.
        if (d.change == yaz_judge::Change::Added && (d.where == "$a" || d.where == "$a#1") &&
            line.find("(tag " + d.tag + "): the text \"" + d.newValue + "\" stands before the first subfield; it was kept as a subfield $a.") !=
                std::string::npos)
            return true;
        // An indicator that is no indicator value, stored as a blank.
        if (d.change == yaz_judge::Change::Changed && (d.where == "ind1" || d.where == "ind2") && d.newValue == " " &&
            line.find("(tag " + d.tag + "): the indicators \"") != std::string::npos &&
            line.find("it was stored as a blank.") != std::string::npos)
            return true;
        // A 035 that repeats the 001, not kept.
        if (d.change == yaz_judge::Change::Removed && d.where.empty() &&
            line.find("(tag " + d.tag + "): the field repeats the 001; it was not kept") != std::string::npos)
            return true;
        // Typographic characters written in plain form: the subfield's text changed, told for
        // the field by its tag.
        if (d.change == yaz_judge::Change::Changed && !d.where.empty() && d.where[0] == '$' &&
            line.find("Field " + d.tag + ": ") != std::string::npos &&
            (line.find(" typographic character was written in plain form (") != std::string::npos ||
             line.find(" typographic characters were written in plain form (") != std::string::npos))
            return true;
    }
    return false;
}

struct Judged {
    std::string line;
    std::string kind;
    bool told = false;
};

// Records paired by place when both files hold as many; otherwise by their 001 in order,
// the rest told as records not written.
std::vector<Judged> Judge(const std::vector<Record>& in, const std::vector<Record>& out, const Allowances& allow,
                          const std::map<int, std::vector<std::string>>& told) {
    std::vector<Judged> lines;
    auto add = [&](const std::vector<yaz_judge::Difference>& d) {
        for (const auto& x : d)
            lines.push_back({x.ToString(), std::string(x.tag == "LDR" ? "leader " : "") + yaz_judge::ChangeName(x.change),
                             Told(x, told)});
    };
    if (in.size() == out.size()) {
        add(yaz_judge::Compare(in, out, allow));
        return lines;
    }
    size_t j = 0;
    for (const Record& r : in) {
        const std::string id = ControlNumber(r);
        size_t k = j;
        while (k < out.size() && ControlNumber(out[k]) != id) ++k;
        if (id.empty() || k == out.size()) {
            lines.push_back({"record " + std::to_string(r.number) + ": not written" +
                                 (r.error.empty() ? "" : " (YAZ: " + r.error + ")"),
                             "record not written", told.count(r.number) > 0});
            continue;
        }
        add(yaz_judge::Compare(r, out[k], allow));
        j = k + 1;
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: roundtrip_corpus DRIVER VERDICTS FOLDER...\n";
        return 2;
    }
    const std::string driver = argv[1];
    // FILE<tab>VERDICT: a file whose input is damaged or mislabelled, judged by hand; its
    // differences are counted, never failed. FILE<tab>FORM<tab>DIFFERENCE<tab>VERDICT: one
    // difference judged by hand.
    std::map<std::string, std::string> verdicts;
    {
        std::ifstream k(argv[2]);
        for (std::string line; std::getline(k, line);)
            if (!line.empty() && line[0] != '#' && line.find('\t') != std::string::npos) {
                const size_t last = line.rfind('\t');
                verdicts[line.substr(0, last)] = line.substr(last + 1);
            }
    }
    std::vector<fs::path> files;
    std::set<fs::path> countOnly;
    bool counting = false;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--count") {
            counting = true;
            continue;
        }
        if (!fs::exists(argv[i])) continue;
        for (const auto& e : fs::recursive_directory_iterator(argv[i]))
            if (e.is_regular_file() && IsRecordFile(e.path())) {
                files.push_back(e.path());
                if (counting) countOnly.insert(e.path());
            }
    }
    std::sort(files.begin(), files.end());
    // A file of a counted corpus that is a copy of a judged one takes its verdicts: its
    // differences were judged there, octet for octet the same input.
    std::map<std::string, std::string> judgedByContent;
    for (const fs::path& file : files)
        if (!countOnly.count(file))
            judgedByContent.emplace(Slurp(file), fs::relative(file, file.parent_path().parent_path()).string());
    const fs::path scratch = fs::temp_directory_path() / ("roundtrip_corpus." + std::to_string(getpid()));
    fs::create_directories(scratch);
    struct Form {
        const char* name;
        const char* option;
        Allowances allow;
    };
    const Form forms[] = {{"as-read", "", Allowances{}},
                          {"utf8", "--utf8", Allowances::Utf8Road()},
                          {"marc8", "--marc8", Allowances::Marc8Road()},
                          // MARCXML is UTF-8: a MARC-8 record's Leader/09, 066 and script codes go.
                          {"xml", "--xml", Allowances::Utf8Road()}};
    std::map<std::string, int> byKind;
    std::set<std::string> verdictsUsed, namesRun;
    int untold = 0, told = 0, judgedInput = 0, judgedOne = 0, counted = 0, records = 0, differences = 0;
    for (const fs::path& file : files) {
        const auto in = yaz_judge::ReadFile(file.string());
        records += static_cast<int>(in.size());
        std::string name = fs::relative(file, file.parent_path().parent_path()).string();
        if (countOnly.count(file))
            if (const auto copy = judgedByContent.find(Slurp(file)); copy != judgedByContent.end()) name = copy->second;
        namesRun.insert(name);
        const auto verdict = verdicts.find(name);
        // The four forms of a file run side by side: most of the test's time is the
        // sanitized driver's start.
        std::vector<std::thread> runs;
        for (size_t f = 0; f < std::size(forms); ++f)
            runs.emplace_back([&, f] {
                const std::string n = std::to_string(f);
                const std::string command = "'" + driver + "' " + forms[f].option + " '" + file.string() + "' > '" +
                                            (scratch / ("out" + n)).string() + "' 2> '" +
                                            (scratch / ("err" + n)).string() + "'";
                (void)std::system(command.c_str());
            });
        for (std::thread& t : runs) t.join();
        for (size_t f = 0; f < std::size(forms); ++f) {
            const Form& form = forms[f];
            const fs::path out = scratch / ("out" + std::to_string(f)), err = scratch / ("err" + std::to_string(f));
            for (const Judged& d : Judge(in, ReadDocuments(Slurp(out)), form.allow, ToldLines(Slurp(err)))) {
                ++differences;
                ++byKind[std::string(form.name) + " " + d.kind + (d.told ? " (told)" : "")];
                if (d.told) {
                    ++told;
                } else if (verdict != verdicts.end()) {
                    ++judgedInput;
                    verdictsUsed.insert(name);
                } else if (const std::string key = name + "\t" + form.name + "\t" + d.line; verdicts.count(key)) {
                    ++judgedOne;
                    verdictsUsed.insert(key);
                } else if (countOnly.count(file)) {
                    ++counted;
                    std::cout << "counted\t" << file.string() << "\t" << form.name << "\t" << d.line << "\n";
                } else {
                    ++untold;
                    std::cout << "untold\t" << name << "\t" << form.name << "\t" << d.line << "\n";
                }
            }
        }
    }
    // A verdict of a file this run did not read (an outside corpus not given) stands.
    int unused = 0;
    for (const auto& [name, verdict] : verdicts)
        if (!verdictsUsed.count(name) && namesRun.count(name.substr(0, name.find('\t')))) {
            ++unused;
            std::cout << "verdict no longer needed\t" << name << "\n";
        }
    fs::remove_all(scratch);
    std::cout << files.size() << " files, " << records << " records, " << differences << " differences: " << told
              << " told, " << judgedInput << " in files of damaged input, " << judgedOne << " judged one by one, " << counted
              << " untold in folders only counted, " << untold << " untold\n";
    for (const auto& [k, n] : byKind) std::cout << "  " << k << ": " << n << "\n";
    return untold + unused > 0 ? 1 : 0;
}
