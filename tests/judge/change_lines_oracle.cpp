// See change_lines_oracle.h.

#include "change_lines_oracle.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <regex>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

namespace change_lines {

using yaz_judge::Change;
using yaz_judge::Difference;
using yaz_judge::Record;

namespace {

bool Alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The value as a whole in the line, its closing punctuation aside; a code before it
// ("$aSmith") is no part of a word.
bool HasValue(const std::string& line, std::string value) {
    value = Lower(value);
    while (!value.empty() && std::string(" .,:;/").find(value.back()) != std::string::npos) value.pop_back();
    while (!value.empty() && value.front() == ' ') value.erase(0, 1);
    if (value.empty()) return true;
    for (size_t at = line.find(value); at != std::string::npos; at = line.find(value, at + 1)) {
        const bool opens = at == 0 || !Alnum(line[at - 1]) || !Alnum(value.front()) || (at >= 2 && line[at - 2] == '$');
        const size_t end = at + value.size();
        const bool closes = end >= line.size() || !Alnum(line[end]) || !Alnum(value.back());
        if (opens && closes) return true;
    }
    return false;
}

bool HasWord(const std::string& line, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&line](const char* w) { return line.find(w) != std::string::npos; });
}

bool HasTag(const std::string& line, const std::string& tag) {
    for (size_t at = line.find(tag); at != std::string::npos; at = line.find(tag, at + 1)) {
        const bool opens = at == 0 || !(line[at - 1] >= '0' && line[at - 1] <= '9');
        const bool closes = at + 3 >= line.size() || !(line[at + 3] >= '0' && line[at + 3] <= '9');
        if (opens && closes) return true;
    }
    return false;
}

// "leader/22", "008/32-33" covering the position.
bool HasPosition(const std::string& line, const std::string& prefix, int position) {
    for (size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix, at + 1)) {
        size_t p = at + prefix.size();
        if (p >= line.size() || !(line[p] >= '0' && line[p] <= '9')) continue;
        const int from = std::atoi(line.c_str() + p);
        while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
        int to = from;
        if (p + 1 < line.size() && line[p] == '-') to = std::atoi(line.c_str() + p + 1);
        if (position >= from && position <= to) return true;
    }
    return false;
}

const yaz_judge::Field* FieldAt(const Record& r, const std::string& tag, int occurrence) {
    int seen = 0;
    for (const yaz_judge::Field& f : r.fields)
        if (f.tag == tag && ++seen == occurrence) return &f;
    return nullptr;
}

std::string FirstText(const yaz_judge::Field* f) {
    if (f == nullptr) return "";
    if (f->control) return f->text;
    for (const auto& s : f->subfields)
        if (s.code >= 'a' && s.code <= 'z') return s.text;
    return f->subfields.empty() ? "" : f->subfields.front().text;
}

// Whether the record holds a field of the tag with the subfield (a split keeps it).
bool Holds(const Record& r, const std::string& tag, char code, const std::string& text) {
    for (const yaz_judge::Field& f : r.fields)
        if (f.tag == tag)
            for (const auto& s : f.subfields)
                if (s.code == code && s.text == text) return true;
    return false;
}

// A text in canonical decomposition (the judge's own equivalence).
std::string Nfd(const std::string& text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) return text;
    const icu::UnicodeString normalized = nfd->normalize(icu::UnicodeString::fromUTF8(text), status);
    std::string out;
    normalized.toUTF8String(out);
    return U_FAILURE(status) ? text : out;
}

bool SameField(const yaz_judge::Field& a, const yaz_judge::Field& b) {
    if (a.tag != b.tag || a.control != b.control || a.indicators != b.indicators) return false;
    if (a.subfields.size() != b.subfields.size()) return false;
    bool plain = Nfd(a.text) == Nfd(b.text);
    for (size_t i = 0; i < a.subfields.size(); ++i) {
        if (a.subfields[i].code != b.subfields[i].code) return false;
        plain = plain && Nfd(a.subfields[i].text) == Nfd(b.subfields[i].text);
    }
    if (plain) return true;
    // The judge's other equivalences (LC's ligature halves): one field against the other.
    Record x, y;
    x.fields.push_back(a);
    y.fields.push_back(b);
    x.leader = y.leader = std::string(24, ' ');
    return yaz_judge::Compare(x, y, yaz_judge::Allowances{}).empty();
}

// How many subfields two fields share: a changed field's likeliest new form.
int Shared(const yaz_judge::Field& a, const yaz_judge::Field& b) {
    int n = 0;
    for (const auto& s : a.subfields)
        for (const auto& t : b.subfields)
            if (s.code == t.code && Nfd(s.text) == Nfd(t.text)) {
                ++n;
                break;
            }
    return n;
}

bool Names(const Judged& j, const std::string& line, const Difference& d) {
    const std::string tag = d.tag == "LDR" ? "leader" : d.tag;
    if (!d.where.empty() && d.where[0] == '/')
        return HasPosition(line, tag + "/", std::atoi(d.where.c_str() + 1));
    if (!HasTag(line, d.tag)) return false;
    // A split or a join shares a tag's subfields out among other fields: its line names what
    // moves with them, a subfield kept in a field of the tag on the other side.
    const bool split = HasWord(line, {"split", "separat", "join", "combin"});
    if (d.where.empty()) {
        const bool added = d.change == Change::Added;
        const yaz_judge::Field* f = added ? FieldAt(j.out, d.tag, d.occurrence) : FieldAt(j.in, d.tag, d.occurrence);
        if (split && f != nullptr && !f->control) {
            // A new field of a split holds only subfields the record held (its source
            // subfields aside); a field a split removed leaves every subfield standing.
            const Record& other = added ? j.in : j.out;
            return std::all_of(f->subfields.begin(), f->subfields.end(), [&](const yaz_judge::Subfield& s) {
                return !(s.code >= 'a' && s.code <= 'z') || Holds(other, d.tag, s.code, s.text);
            });
        }
        const bool word = added ? HasWord(line, {"add", "creat", "generat", "insert", "suppl"})
                                : HasWord(line, {"remov", "delet", "drop", "join", "combin"});
        return word && HasValue(line, FirstText(f));
    }
    if (d.where[0] == '$') {
        const char code = d.where[1];
        if (d.change == Change::Removed && split && Holds(j.out, d.tag, code, d.oldValue)) return true;
        if (d.change == Change::Added && split && Holds(j.in, d.tag, code, d.newValue)) return true;
        if (line.find(std::string("$") + code) == std::string::npos) return false;
        // A line that gives the field's new text ("changed from $a... to $a...$0...") names
        // the subfield it gains in it.
        if (d.change == Change::Added && HasWord(line, {"chang"}) && line.find(" to ") != std::string::npos &&
            line.find(std::string("$") + code + Lower(d.newValue), line.find(" to ")) != std::string::npos)
            return true;
        if (d.change == Change::Added) return HasWord(line, {"add", "insert", "suppl", "creat"}) && HasValue(line, d.newValue);
        if (d.change == Change::Removed) return HasWord(line, {"remov", "delet", "drop"}) && HasValue(line, d.oldValue);
        if (HasValue(line, d.oldValue) && HasValue(line, d.newValue)) return true;
        return (HasValue(line, d.oldValue) || HasValue(line, d.newValue)) &&
               HasWord(line, {"chang", "recod", "recast", "replac", "correct"});
    }
    // Indicators, subfields in another order, a control field's length: the field's line.
    return HasWord(line, {"chang", "order", "indicator", "length"});
}

// Known findings of the readers and the writers, which other work mends: each
// a file, a tag ("" any) and the kind of difference, with what the difference is. Each
// stands until its work is merged, then goes.
struct KnownFinding {
    const char* file;
    const char* tag;
    Change change;
    const char* what;
};
const KnownFinding kKnownFindings[] = {
    {"long_lc_auth.xml", "", Change::Removed, "a record over 99,999 octets written under a false leader: YAZ reads none of it"},
    {"long_marcxml.xml", "", Change::Removed, "a record over 99,999 octets written under a false leader: YAZ reads none of it"},
    {"stray_terminator.mrc", "", Change::Added, "a damaged record's terminators read as text, untold"},
    {"load_report.mrc", "670", Change::Removed, "a subfield without a code dropped by the reader, untold"},
    {"open-slow-670-record.mrc", "670", Change::Changed, "a damaged 670 of octets that are no UTF-8 read as Latin-1, untold"},
    {"no_leader.mrc", "", Change::Moved, "a record read without its leader put in filing order, untold"},
};

}  // namespace

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The judge's differences, each field of the input held against its own new form: a field
// the output holds unchanged is its own (wherever filing moved it), a changed one the
// output field of its tag left over that shares most subfields with it; what stays over
// was removed or added. `moved` tells whether the unchanged fields stand in another order.
std::vector<Difference> Differences(const Record& in, const Record& out, bool& moved) {
    std::vector<bool> used(out.fields.size(), false);
    std::vector<int> match(in.fields.size(), -1);
    for (size_t i = 0; i < in.fields.size(); ++i)
        for (size_t o = 0; o < out.fields.size(); ++o)
            if (!used[o] && SameField(in.fields[i], out.fields[o])) {
                used[o] = true;
                match[i] = static_cast<int>(o);
                break;
            }
    int last = -1;
    moved = false;
    for (int m : match) {
        if (m < 0) continue;
        moved = moved || m < last;
        last = m;
    }
    for (size_t i = 0; i < in.fields.size(); ++i) {
        if (match[i] >= 0) continue;
        int bestShared = -1;
        for (size_t o = 0; o < out.fields.size(); ++o)
            if (!used[o] && out.fields[o].tag == in.fields[i].tag && Shared(in.fields[i], out.fields[o]) > bestShared) {
                match[i] = static_cast<int>(o);
                bestShared = Shared(in.fields[i], out.fields[o]);
            }
        if (match[i] >= 0) used[static_cast<size_t>(match[i])] = true;
    }
    Record leaderIn, leaderOut;
    leaderIn.number = leaderOut.number = in.number;
    leaderIn.leader = in.leader;
    leaderOut.leader = out.leader;
    std::vector<Difference> diffs = yaz_judge::Compare(leaderIn, leaderOut, yaz_judge::Allowances{});
    std::map<std::string, int> seenIn, seenOut;
    std::vector<int> outOccurrence(out.fields.size(), 0);
    for (size_t o = 0; o < out.fields.size(); ++o) outOccurrence[o] = ++seenOut[out.fields[o].tag];
    for (size_t i = 0; i < in.fields.size(); ++i) {
        const int occurrence = ++seenIn[in.fields[i].tag];
        Record x, y;
        x.number = y.number = in.number;
        x.leader = y.leader = in.leader;
        x.fields.push_back(in.fields[i]);
        if (match[i] >= 0) y.fields.push_back(out.fields[static_cast<size_t>(match[i])]);
        for (Difference d : yaz_judge::Compare(x, y, yaz_judge::Allowances{})) {
            d.occurrence = occurrence;
            diffs.push_back(d);
        }
    }
    for (size_t o = 0; o < out.fields.size(); ++o) {
        if (used[o]) continue;
        Difference d;
        d.record = in.number;
        d.change = Change::Added;
        d.tag = out.fields[o].tag;
        d.occurrence = outOccurrence[o];
        diffs.push_back(d);
    }
    return diffs;
}

// Whether the reader's line for the difference's tag says its subfields were put in filing
// order, and the difference is that: the field's subfields in another order, or a subfield
// that stands elsewhere in a field of the tag on the other side (the judge pairs subfields
// by place, so a moved one shows as removed at one place and added at another).
bool SubfieldsFiledByReader(const Judged& j, const Difference& d) {
    if (d.tag.empty() || d.tag == "LDR") return false;
    if (j.readerText.find("field " + d.tag + ": the subfields were put in filing order.") == std::string::npos)
        return false;
    if (d.change == Change::Reordered) return true;
    if (d.where.size() < 2 || d.where[0] != '$') return false;
    if (d.change == Change::Removed) return Holds(j.out, d.tag, d.where[1], d.oldValue);
    if (d.change == Change::Added) return Holds(j.in, d.tag, d.where[1], d.newValue);
    return false;
}

// Whether the reader's line for the difference's tag says the blanks at a subfield's ends
// were removed, and the difference is that: the subfield's text with its end blanks gone.
bool BlanksTrimmedByReader(const Judged& j, const Difference& d) {
    if (d.change != Change::Changed || d.where.size() < 2 || d.where[0] != '$') return false;
    const size_t from = d.oldValue.find_first_not_of(' ');
    const std::string trimmed =
        from == std::string::npos ? "" : d.oldValue.substr(from, d.oldValue.find_last_not_of(' ') - from + 1);
    if (trimmed == d.oldValue || trimmed != d.newValue) return false;
    // The field by its tag and occurrence (an ISO 2709 record's directory entry, a MARCXML
    // record's field), the subfield by its code.
    const std::string occurrence = "occurrence " + std::to_string(d.occurrence) + "): the blanks at the start or end of";
    for (const std::string& named : {"(tag " + d.tag + ", " + occurrence, "field " + d.tag + " (" + occurrence})
        for (size_t at = j.readerText.find(named); at != std::string::npos; at = j.readerText.find(named, at + 1)) {
            const size_t end = j.readerText.find('\n', at);
            const std::string line = j.readerText.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (line.find("$" + std::string(1, d.where[1]), named.size()) != std::string::npos) return true;
        }
    return false;
}

// Whether the reader's line for the difference's tag says runs of blanks were made one, and
// the difference is that: the subfield's text with each run of blanks one blank.
bool BlanksJoinedByReader(const Judged& j, const Difference& d) {
    if (d.change != Change::Changed || d.where.size() < 2 || d.where[0] != '$') return false;
    std::string joined;
    for (char c : d.oldValue)
        if (!(c == ' ' && !joined.empty() && joined.back() == ' ')) joined += c;
    if (joined == d.oldValue || Nfd(joined) != Nfd(d.newValue)) return false;
    return j.readerText.find("field " + d.tag + ": runs of blanks were made one") != std::string::npos ||
           j.readerText.find("(tag " + d.tag + "): runs of blanks were made one") != std::string::npos;
}

// Whether the reader named the leader position the difference changes ("Leader/09 is ...").
bool LeaderToldByReader(const Judged& j, const Difference& d) {
    return d.tag == "LDR" && d.where.size() > 1 && d.where[0] == '/' &&
           HasPosition(j.readerText, "leader/", std::atoi(d.where.c_str() + 1));
}

// The differences no line names, one to one.
std::vector<std::string> Untold(const Judged& j, const std::vector<Difference>& diffs) {
    std::vector<std::string> untold;
    std::vector<std::string> bound(j.lines.size());
    for (const Difference& d : diffs) {
        if (d.change == Change::Moved) {
            if (HasWord(j.readerText, {"order"}) ||
                std::any_of(j.lines.begin(), j.lines.end(), [](const std::string& l) { return HasWord(l, {"order"}); }))
                continue;
            untold.push_back(d.ToString());
            continue;
        }
        if (SubfieldsFiledByReader(j, d) || BlanksTrimmedByReader(j, d) || BlanksJoinedByReader(j, d) ||
            LeaderToldByReader(j, d))
            continue;
        const bool position = !d.where.empty() && d.where[0] == '/';
        std::string key = d.tag + (d.change == Change::Added && d.where.empty() ? "+" : "#") + std::to_string(d.occurrence);
        bool told = false;
        for (size_t m = 0; m < j.lines.size() && !told; ++m) {
            if (!Names(j, j.lines[m], d)) continue;
            const bool split = HasWord(j.lines[m], {"split", "separat", "join", "combin"});
            const std::string k = split ? d.tag + " split" : key;
            if (!position && !bound[m].empty() && bound[m] != k) continue;
            if (!position) bound[m] = k;
            told = true;
        }
        if (!told) untold.push_back(d.ToString());
    }
    return untold;
}

bool Known(const std::string& file, const Difference& d) {
    return std::any_of(std::begin(kKnownFindings), std::end(kKnownFindings), [&](const KnownFinding& k) {
        return (std::string(k.file).empty() || file == k.file) && (std::string(k.tag).empty() || d.tag == k.tag) &&
               d.change == k.change;
    });
}


std::vector<std::string> GuardLinesNamingNoDifference(const std::vector<std::string>& lines,
                                                      const std::vector<Difference>& diffs, int& judged) {
    static const std::regex position(R"(^(\d{3}|leader)/(\d+)(-(\d+))? changed from ')");
    static const std::regex field(R"(^(\d{3}) (changed|added|removed): )");
    static const std::regex subfield(R"(^(\d{3}) \$(.) (changed from '.*|.* (added|removed)( \(the \d+\w\w \d{3}\))?)$)");
    std::vector<std::string> unfound;
    for (const std::string& line : lines) {
        std::smatch m;
        bool named = false;
        if (std::regex_search(line, m, position)) {
            const std::string tag = m[1] == "leader" ? "LDR" : m[1].str();
            const int from = std::stoi(m[2]), to = m[4].matched ? std::stoi(m[4]) : from;
            named = std::any_of(diffs.begin(), diffs.end(), [&](const Difference& d) {
                if (d.tag != tag) return false;
                if (d.change == Change::Length || d.where.empty() || d.where[0] != '/') return true;
                const int at = std::atoi(d.where.c_str() + 1);
                return at >= from && at <= to;
            });
        } else if (std::regex_search(line, m, field)) {
            named = std::any_of(diffs.begin(), diffs.end(), [&](const Difference& d) { return d.tag == m[1].str(); });
        } else if (std::regex_match(line, m, subfield)) {
            const std::string code = "$" + m[2].str();
            named = std::any_of(diffs.begin(), diffs.end(), [&](const Difference& d) {
                if (d.tag != m[1].str()) return false;
                // A whole field added or removed, or its indicators, order or the subfield.
                return d.where.empty() || d.where.compare(0, code.size(), code) == 0 || d.where == "order";
            });
        } else {
            continue;
        }
        ++judged;
        if (!named) unfound.push_back(line);
    }
    return unfound;
}

}  // namespace change_lines
