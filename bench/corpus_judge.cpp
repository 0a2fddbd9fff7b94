// corpus_judge [--nuc SYMBOL] [--judged LIST] [--show] [--write OUT] (--references FILE | --invariants FILE)...
//
// Measures the create road against catalogued records, in two parts.
//
// --references FILE: for every authority record of FILE whose heading is a 100, 110, 111
// or 130 and that holds references, the bibliographic record a cataloguer would hold for
// its first 670 (the heading in the same tag, a 130's nonfiling count moved to the first
// indicator; a 245 from the 670's $a before its date, with a $c from the name the 670's $b
// gives in parentheses; a 264 with that date), taken through the create road as File, Open
// takes it (create_road.h). Each 4XX made is compared in its NACO form with the record's
// own 4XXs: held by the record, or made but not held ("invented" lines, each a fault unless
// the judged list names the rule that makes it and an LC record that holds one of its
// shape). Each of the record's own 4XXs whose words all stand in the bibliographic record
// and that is not made is "missed", unless the judged list gives the reason no rule of LC
// practice makes it from that record ("no rule: ..."). Records of another library's practice
// (040 $a IISG) are counted apart and never judged.
//
// --invariants FILE: every 100, 110, 111, 130, 240, 600, 700, 710 and 711 of every bibliographic
// record of FILE through the create road, the new record checked against what a reviewer
// would refuse ("broken" lines): a reference whose entry element comes from the heading's
// $b, $c or $q ("entry element from $c"), a subfield or a run of words given twice ("doubled
// run"), a reference that normalizes as the heading or as another reference ("same form"),
// a name and title reference that is the heading of a work an authority record of a
// --references file establishes ("another work's heading"),
// a forename heading inverted ("inverted forename"), a 4XX whose indicators MARC 21 does not
// define for its form ("4XX indicators"), a 430 holding two parallel titles ("430 parallel
// titles joined"), an 046 of a work's date for a person ("046 $k for a person"), a 670 $b
// whose name the source does not hold ("670 $b not in the source"), a 670 $b told as the
// heading's form that is not the heading's words in their order or turned at the comma ("670
// $b not the heading's form"), and a 670 date that is the 008's code for a date not known
// ("670 date coded"), in every 670. The records made from the LC records are held to them
// too.
//
// The LC side's figures: references made (held by the record, judged by a rule, invented),
// the records' references reachable from the bibliographic record (made, "judged: no rule",
// missed) and the lines the list does not hold (unjudged). With --judged, an invented or a
// missed reference fails the run as an unjudged line does: a "fault: " verdict parks none.
//
// Where the 670 quotes the name in a script other than Latin, the bibliographic record links
// an 880 to the heading, as LC's records do, and the create road makes the reference from it.
//
// Every line names the record by its 001 (by the file's name and the record's number in it
// when it has none) so that a judged list can name it. With --judged LIST (lines
// "KIND<tab>RECORD<tab>TAG<tab>TEXT<tab>VERDICT", "#" lines ignored; VERDICT "rule: NAME ..."
// naming an LC record, "no rule: ..." for a missed reference, "fault: ..." or "input: ..."
// for a source record that misstates itself), each line found in the list is judged by it, and the run ends with status
// 1 when a line is not in the list or a listed line of a record the run judged no longer
// occurs (a line of a record the run did not read stands). --show prints every
// line with its verdict. The figures go to standard output at the end.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "create_road.h"
#include "driver_input.h"
#include "driver_options.h"
#include "engine/engine_text.h"
#include "record/text/text_helpers.h"

namespace {

struct Subfield {
    char code = 0;
    std::string text;
};

std::vector<Subfield> SubfieldsOf(const std::string& fieldText) {
    std::vector<Subfield> out;
    std::size_t at = fieldText.find(kDelimiter);
    while (at != std::string::npos && at + 1 < fieldText.size()) {
        const std::size_t next = fieldText.find(kDelimiter, at + 2);
        out.push_back({fieldText[at + 1], fieldText.substr(at + 2, next == std::string::npos ? std::string::npos
                                                                                           : next - at - 2)});
        at = next;
    }
    return out;
}

std::string FirstOf(const std::vector<Subfield>& subfields, char code) {
    for (const Subfield& s : subfields)
        if (s.code == code) return s.text;
    return {};
}

// A field as the lines show it: tag, indicators, "$" for the delimiter.
std::string Shown(const std::string& tag, const std::string& indicators, const std::string& text) {
    return tag + " " + indicators + " " + ReplaceAll(text, kDelim, "$");
}

struct Field {
    std::string tag, indicators, text;
};

std::vector<Field> FieldsOf(const Utf8MarcRecordClass& record, const std::string& patterns) {
    std::vector<Field> out;
    for (const FieldView field : record.FindFields(patterns))
        out.push_back({std::string(field.Tag()), std::string(field.Indicators()), field.Text()});
    return out;
}

std::string ControlOf(const Utf8MarcRecordClass& record, const std::string& tag) {
    for (const FieldView field : record.FindFields(tag)) return std::string(field.ControlData());
    return {};
}

// The words of a text in their normalized form (upper case, no punctuation or marks).
std::vector<std::string> WordsOf(Utf8MarcRecordClass& normalizer, const std::string& text) {
    std::vector<std::string> words;
    const std::string normalized = normalizer.NormString(ReplaceAll(text, kDelim, " "), true, "V");
    std::size_t at = 0;
    while (at < normalized.size()) {
        const std::size_t blank = normalized.find(' ', at);
        const std::string word = normalized.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        if (!word.empty()) words.push_back(word);
        if (blank == std::string::npos) break;
        at = blank + 1;
    }
    return words;
}

// Whether a text is written in the Latin script: every code point Basic Latin, Latin-1,
// the Latin extensions and spacing modifiers (U+0000-U+02FF), a combining mark (U+0300-U+036F),
// Latin Extended Additional (U+1E00-U+1EFF), general punctuation (U+2000-U+206F) or a
// combining half mark (U+FE20-U+FE2F, LC's ligature halves).
bool IsLatinScript(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned long code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (int i = 1; i < length && at + static_cast<std::size_t>(i) < text.size(); ++i)
            code = (code << 6) | (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
        at += static_cast<std::size_t>(length);
        if (code < 0x370 || (code >= 0x1E00 && code <= 0x1EFF) || (code >= 0x2000 && code <= 0x206F) ||
            (code >= 0xFE20 && code <= 0xFE2F))
            continue;
        return false;
    }
    return true;
}

bool HasWord(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// One line of the judge's findings and the list that judges it.
struct Finding {
    std::string kind, record, tag, text;
    std::string Key() const { return kind + "\t" + record + "\t" + tag + "\t" + text; }
};

class JudgedList {
public:
    bool Read(const std::string& path) {
        std::ifstream in(path);
        if (!in) {
            std::cerr << "corpus_judge: cannot read the judged list " << path << "\n";
            return false;
        }
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            const std::size_t last = line.rfind('\t');
            int tabs = 0;
            for (char c : line) tabs += c == '\t';
            if (tabs != 4 || last == std::string::npos) {
                std::cerr << "corpus_judge: " << path << " line " << number
                          << ": not KIND<tab>RECORD<tab>TAG<tab>TEXT<tab>VERDICT\n";
                return false;
            }
            const std::string verdict = line.substr(last + 1);
            if (!StartsWith(verdict, "rule: ") && !StartsWith(verdict, "no rule: ") && !StartsWith(verdict, "fault: ") &&
                !StartsWith(verdict, "input: ")) {
                std::cerr << "corpus_judge: " << path << " line " << number
                          << ": the verdict opens with none of \"rule: \", \"no rule: \", \"fault: \" and \"input: \"\n";
                return false;
            }
            // A rule is LC's: its verdict names an LC record that holds a reference of the shape.
            if (StartsWith(verdict, "rule: ") && !Contains(verdict, "LC")) {
                std::cerr << "corpus_judge: " << path << " line " << number
                          << ": a \"rule: \" verdict names no LC record that holds its shape\n";
                return false;
            }
            // Either way the verdict cites the section of LC practice it rests on (an LC
            // record is the line's own for a "no rule: " verdict: only LC's records give
            // missed lines).
            if ((StartsWith(verdict, "rule: ") || StartsWith(verdict, "no rule: ")) && !Contains(verdict, "RDA ") &&
                !Contains(verdict, "LC-PCC PS") && !Contains(verdict, "DCM Z1")) {
                std::cerr << "corpus_judge: " << path << " line " << number
                          << ": the verdict cites no section of RDA, the LC-PCC PS or DCM Z1\n";
                return false;
            }
            const std::string kind = line.substr(0, line.find('\t'));
            if (StartsWith(verdict, "no rule: ") && kind != "missed") {
                std::cerr << "corpus_judge: " << path << " line " << number
                          << ": \"no rule: \" judges a missed reference only\n";
                return false;
            }
            verdicts_[line.substr(0, last)] = verdict;
        }
        given_ = true;
        return true;
    }
    bool Given() const { return given_; }
    // The verdict of a finding ("" when the list does not hold it); the finding counts as met.
    std::string Judge(const Finding& finding) {
        const auto it = verdicts_.find(finding.Key());
        if (it == verdicts_.end()) return {};
        met_.insert(it->first);
        return it->second;
    }
    // A record the run judges (the RECORD column of its lines).
    void Judging(const std::string& record) { judged_.insert(record); }
    // The listed lines of the records the run judged that it did not find. A line of a record
    // the run did not read stands: the fixtures alone leave out the other records' files.
    std::vector<std::string> NotMet() const {
        std::vector<std::string> out;
        for (const auto& [key, verdict] : verdicts_) {
            const std::size_t tab = key.find('\t');
            const std::string record = key.substr(tab + 1, key.find('\t', tab + 1) - tab - 1);
            if (!met_.count(key) && judged_.count(record)) out.push_back(key + "\t" + verdict);
        }
        return out;
    }

private:
    std::map<std::string, std::string> verdicts_;
    std::set<std::string> met_;
    std::set<std::string> judged_;
    bool given_ = false;
};

// On the LC side a made reference the record lacks is "invented" unless a rule judges it,
// and a reachable reference not made is "missed" unless the list gives the reason no rule
// makes it ("judged: no rule"); a line the list does not hold is also "unjudged".
struct Counts {
    long records = 0, headings = 0, created = 0, heldByRecords = 0, made = 0, held = 0, byRule = 0, faults = 0,
         input = 0, unjudged = 0, invented = 0, reachable = 0, reachableMade = 0, missed = 0, noRule = 0;
};

class Judge {
public:
    Judge(const std::string& nuc, JudgedList& list, bool show) : road_(nuc), list_(list), show_(show) {
        normalizer_.SetCharacterSetOut("U");
    }

    void References(DriverInput& input, const std::string& name) {
        Utf8MarcRecordClass reader;
        for (std::string text; input.NextRecord(reader, text);) {
            if (reader.MarcRecordFormat() != "A") continue;
            // The IISH file auth-1066 gives its personal names as 103 and their references as
            // 403: read as the 100 and 400 they stand for.
            std::vector<Field> headings = FieldsOf(reader, "100 110 111 130 103");
            std::vector<Field> references = FieldsOf(reader, "4XX");
            if (headings.empty() || references.empty()) continue;
            for (Field& r : references)
                if (r.tag == "403") r.tag = "400";
            Field heading = headings.front();
            if (heading.tag == "103") heading.tag = "100";
            const std::string id = TrimBlanks(ControlOf(reader, "001"));
            // The same record in two files is judged once.
            if (!seen_.insert(id + "\t" + heading.text).second) continue;
            const std::vector<Field> sources = FieldsOf(reader, "040");
            const bool otherPractice = !sources.empty() && FirstOf(SubfieldsOf(sources.front().text), 'a') == "IISG";
            if (headings.front().tag == "103" && !otherPractice) continue;
            // A heading that holds a terminator (kept by the load as "[U+001E]") is a damaged
            // record's, no cataloguer's source.
            if (heading.text.find_first_of(std::string{kEndOfField, kEndOfRecord}) != std::string::npos ||
                Contains(heading.text, "[U+001E]") || Contains(heading.text, "[U+001D]")) {
                std::cerr << name << "#" << input.Number() << " (" << id
                          << "): the heading holds a terminator; not judged\n";
                ++damaged_;
                continue;
            }
            Counts& counts = otherPractice ? other_ : lc_;
            ++counts.records;
            list_.Judging(id);
            list_.Judging("authority " + id);
            counts.heldByRecords += static_cast<long>(references.size());
            std::set<std::string> held;
            for (const Field& r : references) held.insert(r.tag + normalizer_.GenerateNacoFormFromRaw(r.tag, r.text));
            const Source held1 = BibliographicFor(reader, heading);
            const std::string& bibliographic = held1.record;
            const CreateRoad::Outcome outcome = road_.Create(bibliographic, held1.tag, held1.indicators, held1.text);
            if (outcome.record.empty()) {
                std::cerr << name << "#" << input.Number() << " (" << id << "): no record made: " << outcome.result
                          << " " << outcome.error << "\n";
                continue;
            }
            ++counts.created;
            Write(bibliographic);
            Write(outcome.record);
            Utf8MarcRecordClass made;
            made.SetCharacterSetOut("U");
            made.SetMarcRecordIn(outcome.record);
            // The reviewer's invariants hold for the records made from these sources too.
            if (!otherPractice) {
                Utf8MarcRecordClass source;
                source.SetCharacterSetOut("U");
                source.SetMarcRecordIn(bibliographic);
                Check(source, made, outcome.notes, "authority " + id, lcBroken_);
            }
            std::set<std::string> madeForms;
            for (const Field& r : FieldsOf(made, "4XX")) {
                ++counts.made;
                const std::string form = r.tag + normalizer_.GenerateNacoFormFromRaw(r.tag, r.text);
                madeForms.insert(form);
                if (held.count(form)) {
                    ++counts.held;
                    continue;
                }
                const Finding finding{"invented", id, r.tag, Shown(r.tag, r.indicators, r.text)};
                if (otherPractice) {
                    if (show_) std::cout << finding.Key() << "\t(another library's practice)\n";
                    continue;
                }
                if (!StartsWith(Tell(finding, counts), "rule: ")) ++counts.invented;
            }
            if (otherPractice) continue;
            // The other side: each of LC's references whose words the bibliographic record
            // holds, every one of them, is one a rule could make from it.
            Utf8MarcRecordClass source;
            source.SetCharacterSetOut("U");
            source.SetMarcRecordIn(bibliographic);
            std::set<std::string> sourceWords;
            for (const Field& f : FieldsOf(source, "1XX 240 245 246 264 490 7XX 8XX"))
                for (const Subfield& sub : SubfieldsOf(f.text))
                    for (const std::string& w : WordsOf(normalizer_, sub.text)) sourceWords.insert(w);
            for (const Field& r : references) {
                std::vector<std::string> words;
                for (const Subfield& sub : SubfieldsOf(r.text))
                    if (!IsDigit(sub.code) && sub.code != 'w' && sub.code != 'i')
                        for (const std::string& w : WordsOf(normalizer_, sub.text)) words.push_back(w);
                if (words.empty() || !std::all_of(words.begin(), words.end(),
                                                  [&](const std::string& w) { return sourceWords.count(w) > 0; }))
                    continue;
                ++counts.reachable;
                if (madeForms.count(r.tag + normalizer_.GenerateNacoFormFromRaw(r.tag, r.text))) {
                    ++counts.reachableMade;
                    continue;
                }
                const long faultsBefore = counts.faults;
                if (!StartsWith(Tell({"missed", id, r.tag, Shown(r.tag, r.indicators, r.text)}, counts), "no rule: "))
                    ++counts.missed;
                counts.faults = faultsBefore;
            }
        }
    }

    // The works the authority records of a file establish (name and title in NACO form): a
    // citation of one of them by another work's record cites the resource that embodies it,
    // with the other work as one of its parts.
    void KnownWorks(DriverInput& input) {
        Utf8MarcRecordClass reader;
        for (std::string text; input.NextRecord(reader, text);) {
            if (reader.MarcRecordFormat() != "A") continue;
            for (const Field& f : FieldsOf(reader, "100 110 111"))
                if (Contains(f.text, Sf('t'))) {
                    works_.insert(WorkForm(f.text));
                    workHeadings_.insert(f.tag + normalizer_.GenerateNacoFormFromRaw(f.tag, f.text));
                }
        }
    }

    void Invariants(DriverInput& input, const std::string& name) {
        Utf8MarcRecordClass reader;
        // The source's text in UTF-8, as the new record holds it.
        reader.SetCharacterSetOut("U");
        for (std::string text; input.NextRecord(reader, text);) {
            const std::string kind = reader.MarcRecordFormat();
            if (kind == "A" || kind == "H") continue;
            // The same record in two files (a fixture and its source) is checked once.
            if (!seenRecords_.insert(std::hash<std::string>{}(text)).second) continue;
            ++bib_.records;
            const std::string bibliographic = reader.MarcRecordOut();
            // A record is named by its 001, which its copy in another file keeps; by its place
            // in the file when it has none.
            const std::string id = TrimBlanks(ControlOf(reader, "001"));
            const std::string place = id.empty() ? name + "#" + std::to_string(input.Number()) : "001 " + id;
            for (const Field& heading : FieldsOf(reader, "100 110 111 130 240 600 700 710 711")) {
                if (!AccessPointRefusal(heading.tag, heading.indicators).empty()) continue;
                ++bib_.headings;
                list_.Judging(place + " " + heading.tag);
                const CreateRoad::Outcome outcome =
                    road_.Create(bibliographic, heading.tag, heading.indicators, heading.text);
                if (outcome.record.empty()) {
                    std::cerr << place << " " << heading.tag << ": no record made: " << outcome.result << " "
                              << outcome.error << "\n";
                    continue;
                }
                ++bib_.created;
                Write(outcome.record);
                Utf8MarcRecordClass made;
                made.SetCharacterSetOut("U");
                made.SetMarcRecordIn(outcome.record);
                Check(reader, made, outcome.notes, place + " " + heading.tag, bib_);
            }
        }
    }

    // The figures, and whether every finding was judged and every listed one met.
    bool Finish() {
        const auto line = [](const char* what, const Counts& c) {
            std::cout << what << ": " << c.records << " records, " << c.created << " made, " << c.heldByRecords
                      << " references held by the records; " << c.made << " references made: " << c.held
                      << " held by the record, " << c.byRule << " judged by a rule, " << c.invented << " invented; "
                      << c.reachable << " of the records' references reachable from the bibliographic record: "
                      << c.reachableMade << " made, " << c.noRule << " judged: no rule, " << c.missed << " missed; "
                      << c.unjudged << " unjudged\n";
        };
        line("LC references", lc_);
        if (damaged_) std::cout << "LC references: " << damaged_ << " damaged records not judged (a terminator in the heading)\n";
        std::cout << "another library's references: " << other_.records << " records, " << other_.heldByRecords
                  << " references held by the records, " << other_.made << " references made, " << other_.held
                  << " of them held by the record (not judged)\n";
        std::cout << "invariants: " << bib_.records << " bibliographic records, " << bib_.headings << " headings, "
                  << bib_.created << " made, " << bib_.made << " broken, " << bib_.byRule << " by a rule, "
                  << bib_.input << " from a damaged source, " << bib_.faults << " faults";
        if (bib_.unjudged) std::cout << ", " << bib_.unjudged << " not judged";
        std::cout << "\n";
        std::cout << "invariants on the records made from the LC records: " << lcBroken_.made << " broken, "
                  << lcBroken_.byRule << " by a rule, " << lcBroken_.faults << " faults";
        if (lcBroken_.unjudged) std::cout << ", " << lcBroken_.unjudged << " not judged";
        std::cout << "\n";
        bool sound = true;
        if (list_.Given()) {
            for (const std::string& stale : list_.NotMet()) {
                std::cout << "no longer found\t" << stale << "\n";
                sound = false;
            }
            sound = sound && lc_.unjudged == 0 && bib_.unjudged == 0 && lcBroken_.unjudged == 0;
            // Judged both ways: no reference made without a rule, none reachable left unmade
            // without the reason no rule makes it.
            if (lc_.invented > 0 || lc_.missed > 0) {
                std::cout << "LC references: " << lc_.invented << " invented and " << lc_.missed
                          << " missed; the create road and the list must leave none\n";
                sound = false;
            }
        }
        return sound;
    }

    // Where the records made (and, for the references, the bibliographic records they were
    // made from) are written, ISO 2709 back to back.
    void WriteTo(std::ostream* out) { write_ = out; }

private:
    void Write(const std::string& record) {
        if (write_) write_->write(record.data(), static_cast<std::streamsize>(record.size()));
    }

    // The bibliographic record a cataloguer would hold for the authority record's first 670,
    // and the access point in it that the create road is given.
    struct Source {
        std::string record, tag, indicators, text;
    };

    // Where a heading names a work (a 130, or a name with $t), the record is shaped as LC
    // catalogues one: the work a resource embodies as the name in its 1XX and the preferred
    // title in a 240, the 245 the title the source gives ("His Jephta [SR]" cited for Handel's
    // Jephtha: 245 "Jephta"), a parallel title after " = " also in a 246 31; a work held as
    // one part of a compilation (the 670 cites another's name or title, or names in its $b a
    // title other than the one it cites) in a 700 12; a series (008/12 a, b or c) in an 8XX,
    // with the series statement in a 490.
    Source BibliographicFor(const Utf8MarcRecordClass& authority, const Field& heading) {
        std::string title = "[Title not given]";
        std::string date;
        std::string statement;
        std::string named;  // the $b's first name or title in parentheses
        std::string where;  // the $b's words before it ("t.p.", "series t.p.", "label")
        const std::vector<Field> citations = FieldsOf(authority, "670");
        if (!citations.empty()) {
            const std::vector<Subfield> subfields = SubfieldsOf(citations.front().text);
            std::string a = TrimBlanks(FirstOf(subfields, 'a'));
            // "Title, 2005:" or "Title / by X, 2005": the date is the last comma's part.
            if (EndsWithAnyOf(a, ":;.")) a = TrimBlanks(DropLast(a));
            const long comma = InStrRev(a, ",");
            if (comma > 1) {
                const std::string after = TrimBlanks(Mid(a, comma + 1));
                // A date opens with its year, or with "c", "p" or "[" before it ("c1983").
                if ((!after.empty() && IsDigit(after[0])) || (after.size() > 1 && IsDigit(after[1]))) {
                    date = after;
                    a = TrimBlanks(Left(a, comma - 1));
                }
            }
            // "Greystoke [VR] 1984", "His Jephta [SR] 197-": LC cites a recording's date after
            // its material mark, without a comma.
            if (const long mark = InStr(a, "] "); date.empty() && mark > 1) {
                const std::string after = TrimBlanks(Mid(a, mark + 2));
                if (!after.empty() && !Contains(after, " ") &&
                    std::any_of(after.begin(), after.end(), [](char c) { return IsDigit(c); })) {
                    date = after;
                    a = TrimBlanks(Left(a, mark));
                }
            }
            if (const long slash = InStr(a, " / "); slash > 1) {
                statement = TrimBlanks(Mid(a, slash + 3));
                a = TrimBlanks(Left(a, slash - 1));
            }
            // A bare number is no citation (Evergreen's files hold record numbers there).
            if (!a.empty() && !std::all_of(a.begin(), a.end(), [](char c) { return IsDigit(c); })) title = a;
            const std::string b = FirstOf(subfields, 'b');
            if (const long open = InStr(b, "("); open > 0) {
                const long close = InStr(b, ")", open);
                if (close > open) {
                    named = TrimBlanks(Mid(b, open + 1, close - open - 1));
                    where = TrimBlanks(Left(b, open - 1));
                    statement = named;
                }
            }
        }
        std::string year;
        for (char c : date) {
            if (IsDigit(c)) year += c;
            else if (!year.empty()) break;
            if (year.size() == 4) break;
        }
        if (year.size() != 4) year = "uuuu";
        Utf8MarcRecordClass bibliographic;
        bibliographic.SetCharacterSetOut("U");
        bibliographic.NewRecord("a", "m");
        bibliographic.SetLeader("00000nam a2200000 i 4500");
        bibliographic.FldAdd("008", "", "000000s" + year + "    xx            000 0 eng d");
        const std::string tag = heading.tag;
        const std::string indicators = tag == "130" ? heading.indicators.substr(1, 1) + " " : heading.indicators;
        Source out{std::string(), tag, indicators, heading.text};
        const long t = InStr(heading.text, Sf('t'));
        const std::string seriesType = Mid(ControlOf(authority, "008"), 13, 1);
        const bool series = seriesType == "a" || seriesType == "b" || seriesType == "c";
        if (tag != "130" && t == 0) {
            // A name the source prints in a script other than Latin ("t.p. (林屋辰三郎)") has
            // its access point in an 880 linked to the heading, as LC's bibliographic records
            // give it: the authority record's reference in that script (the form PCC's
            // non-Latin practice has the 880 take), here one whose words the source prints,
            // under the heading's indicators.
            const std::string vernacular = tag == "100" ? VernacularAccessPoint(authority, named) : std::string();
            if (!vernacular.empty()) {
                bibliographic.FldAdd(tag, indicators, Sf('6') + "880-01" + heading.text);
                bibliographic.FldAdd("880", indicators, Sf('6') + tag + "-01" + vernacular);
            } else {
                bibliographic.FldAdd(tag, indicators, heading.text);
            }
            std::string f245 = Sf('a') + title;
            if (!statement.empty()) f245 += " /" + Sf('c') + statement + ".";
            else f245 += ".";
            bibliographic.FldAdd("245", "10", f245);
        } else {
            const std::string name = t > 0 ? TrimBlanks(Left(heading.text, t - 1)) : std::string();
            const std::string preferred = t > 0 ? TrimBlanks(Mid(heading.text, t + 2)) : TitleOf(heading.text);
            // The title the source gives for the heading's own work: the citation less "His"
            // or the creator's name before it ("Handel, G.F. Water music").
            std::string own = tag == "130" ? title : OwnTitle(title, name);
            own = WithoutMaterialMark(own);
            bool part = tag != "130" && own.empty();
            // The $b quoting the work's title as the source prints it, parallel titles after
            // " = "; a $b that quotes another title finds the work inside a compilation.
            std::string parallel;
            if (!own.empty() && !named.empty() && t > 0 && !series) {
                const std::string quoted = ReplaceAll(named, " [sic]", "");
                if (StartsWithWords(quoted, own)) {
                    if (const long equals = InStr(quoted, " = "); equals > 0) parallel = TrimBlanks(Mid(quoted, equals + 3));
                } else {
                    part = true;
                }
            }
            // A citation under another work's preferred title cites a resource of which this
            // work is a part ("Handel, G. Music for the royal fireworks [SR]" for his Concerti a
            // due cori).
            if (!own.empty() && t > 0 && !part) {
                const std::string cited = WorkForm(name + Sf('t') + own);
                if (cited != WorkForm(heading.text) && works_.count(cited)) part = true;
            }
            // A series whose statement the citation does not quote gives the record no series
            // statement to trace: the work is held as a part.
            if (series && (named.empty() || !Contains(UpperAscii(where), "SERIES"))) part = true;
            if (own.empty() || own == "[Title not given]") own = t > 0 ? TitleOf(preferred) : title;
            if (part) {
                // A part of a compilation: the compilation's title as the citation gives it.
                std::string f245 = Sf('a') + title;
                if (!statement.empty()) f245 += " /" + Sf('c') + statement + ".";
                else f245 += ".";
                bibliographic.FldAdd("245", "00", f245);
                out.tag = "7" + tag.substr(1);
                out.indicators = indicators.substr(0, 1) + "2";
            } else {
                if (t > 0) {
                    bibliographic.FldAdd(tag, indicators, name);
                    if (!series) bibliographic.FldAdd("240", "10", Sf('a') + preferred);
                } else if (!series) {
                    bibliographic.FldAdd(tag, indicators, heading.text);
                }
                std::string f245 = Sf('a') + own;
                if (!parallel.empty()) f245 += " =" + Sf('b') + parallel;
                f245 += ".";
                bibliographic.FldAdd("245", (t > 0 ? "1" : "0") + std::to_string(NonfilingCount(own)), f245);
                if (!parallel.empty()) bibliographic.FldAdd("246", "31", Sf('a') + parallel);
            }
            if (series && !part) {
                // The series statement: the $b's quotation when it cites a series title page.
                bibliographic.FldAdd("490", "1 ", Sf('a') + named);
                out.tag = "8" + tag.substr(1);
                out.indicators = tag == "130" ? " " + indicators.substr(0, 1) : indicators;
                bibliographic.FldAdd(out.tag, out.indicators, heading.text);
            } else if (part) {
                bibliographic.FldAdd(out.tag, out.indicators, heading.text);
            }
        }
        if (!date.empty()) bibliographic.FldAdd("264", " 1", Sf('c') + date + ".");
        out.record = bibliographic.MarcRecordOut();
        return out;
    }

    // The text of the authority record's first 400 in a script other than Latin whose words
    // all stand in what the source prints (`named`, its readings parted by " = "); "" for none.
    std::string VernacularAccessPoint(const Utf8MarcRecordClass& authority, const std::string& named) {
        if (named.empty() || IsLatinScript(named)) return {};
        const std::string printed = " " + normalizer_.NormString(named, true, "V") + " ";
        for (const Field& r : FieldsOf(authority, "400")) {
            const std::string a = FirstOf(SubfieldsOf(r.text), 'a');
            if (a.empty() || IsLatinScript(a)) continue;
            const std::vector<std::string> words = WordsOf(normalizer_, a);
            if (!words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) {
                    return Contains(printed, w);
                }))
                return r.text;
        }
        return {};
    }

    // A name and title in NACO form, the title's words alone (no $m, $n, $r and the like).
    std::string WorkForm(const std::string& text) {
        const long t = InStr(text, Sf('t'));
        if (t == 0) return {};
        return normalizer_.GenerateNacoFormFromRaw("100", Left(text, t - 1)) + "|" +
               normalizer_.NormString(TitleOf(Mid(text, t + 2)), true, "V");
    }

    // A title's text before its first subfield other than $a, $t, $n and $p.
    static std::string TitleOf(const std::string& text) {
        std::string out;
        for (const Subfield& s : SubfieldsOf(text.find(kDelimiter) == 0 ? text : Sf('a') + text)) {
            if (s.code != 'a' && s.code != 't' && s.code != 'n' && s.code != 'p') break;
            out += (out.empty() ? "" : " ") + TrimBlanks(s.text);
        }
        return TrimBlanks(out);
    }

    // The citation's title of the heading's own work, or "" when it cites another's.
    std::string OwnTitle(const std::string& citation, const std::string& name) {
        for (const char* pronoun : {"His ", "Her "})
            if (StartsWith(citation, pronoun)) return TrimBlanks(citation.substr(std::string(pronoun).size()));
        const std::string a = StartsWith(name, Sf('a')) ? name.substr(2) : name;
        const long comma = InStr(a, ",");
        const std::string surname = comma > 1 ? Left(a, comma - 1) : a;
        if (surname.empty() || !StartsWith(citation, surname + ", ")) return {};
        // The creator's initials after the surname ("D.B.", "G. F."), then the title.
        std::string rest = Mid(citation, static_cast<long>(surname.size()) + 3);
        bool initials = false;
        while (true) {
            const long blank = InStr(rest, " ");
            const std::string word = blank > 0 ? Left(rest, blank - 1) : rest;
            const bool initial = word.size() >= 2 && word.back() == '.' &&
                                 std::all_of(word.begin(), word.end(), [](char c) {
                                     return c == '.' || (c >= 'A' && c <= 'Z');
                                 });
            if (!initial || blank == 0) break;
            initials = true;
            rest = TrimBlanks(Mid(rest, blank + 1));
        }
        return initials ? rest : std::string();
    }

    // A recording's or a video's mark ("[SR]", "[VR]") is the citation's, not the title's.
    static std::string WithoutMaterialMark(std::string text) {
        const long open = InStrRev(text, " [");
        if (open > 0 && LastChar(text) == ']') {
            const std::string mark = Mid(text, open + 2, static_cast<long>(text.size()) - open - 2);
            if (mark.size() <= 3 && std::all_of(mark.begin(), mark.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
                text = TrimBlanks(Left(text, open - 1));
        }
        return text;
    }

    // Whether `text` opens with the words of `start` (both normalized).
    bool StartsWithWords(const std::string& text, const std::string& start) {
        const std::vector<std::string> words = WordsOf(normalizer_, text);
        const std::vector<std::string> first = WordsOf(normalizer_, start);
        return !first.empty() && words.size() >= first.size() && std::equal(first.begin(), first.end(), words.begin());
    }

    // The 245's nonfiling characters: an initial article of the languages the corpus cites.
    static int NonfilingCount(const std::string& title) {
        for (const char* article : {"The ", "A ", "An ", "Il ", "La ", "Le ", "Les ", "L'", "Der ", "Die ", "Das ",
                                    "El ", "Los ", "Las ", "Gli ", "Un ", "Une ", "Ein ", "Eine "})
            if (StartsWith(title, article)) return static_cast<int>(std::string(article).size());
        return 0;
    }

    // Counts the finding by its verdict and gives the verdict ("" when the list lacks it).
    std::string Tell(const Finding& finding, Counts& counts) {
        const std::string verdict = list_.Judge(finding);
        if (StartsWith(verdict, "rule: ")) ++counts.byRule;
        else if (StartsWith(verdict, "no rule: ")) ++counts.noRule;
        else if (StartsWith(verdict, "input: ")) ++counts.input;
        else if (StartsWith(verdict, "fault: ")) ++counts.faults;
        else ++counts.unjudged;
        if (show_ || verdict.empty()) std::cout << finding.Key() << "\t" << (verdict.empty() ? "NOT JUDGED" : verdict) << "\n";
        return verdict;
    }

    void Broken(const std::string& place, const std::string& check, const Field& field, Counts& counts) {
        ++counts.made;
        Tell({"broken " + check, place, field.tag, Shown(field.tag, field.indicators, field.text)}, counts);
    }

    void Check(const Utf8MarcRecordClass& source, const Utf8MarcRecordClass& made,
               const std::vector<RecordNote>& notes, const std::string& place, Counts& counts) {
        const std::vector<Field> headings = FieldsOf(made, "1XX");
        if (headings.empty()) return;
        const Field& heading = headings.front();
        const std::vector<Subfield> parts = SubfieldsOf(heading.text);
        std::vector<std::string> entryWords, qualifierWords;
        for (const Subfield& s : parts) {
            // The qualifiers: a person's numeration, titles and fuller form; a body's
            // subordinate units, a meeting's place.
            const bool qualifier = s.code == 'b' || s.code == 'c' || (heading.tag == "100" && s.code == 'q');
            std::vector<std::string>& into = qualifier ? qualifierWords : entryWords;
            for (const std::string& w : WordsOf(normalizer_, s.text)) into.push_back(w);
        }
        const std::string headingForm = normalizer_.GenerateNacoFormFromRaw(heading.tag, heading.text);
        std::set<std::string> forms;
        for (const Field& r : FieldsOf(made, "4XX")) {
            const std::vector<Subfield> subfields = SubfieldsOf(r.text);
            const std::string a = FirstOf(subfields, 'a');
            // The entry element: the first word of $a.
            const std::vector<std::string> aWords = WordsOf(normalizer_, a);
            if (!aWords.empty() && HasWord(qualifierWords, aWords.front()) && !HasWord(entryWords, aWords.front()))
                Broken(place, "entry element from a qualifier", r, counts);
            if (DoubledRun(subfields)) Broken(place, "doubled run", r, counts);
            const std::string form = normalizer_.GenerateNacoFormFromRaw(r.tag, r.text);
            if (form == headingForm || !forms.insert(form).second) Broken(place, "same form", r, counts);
            if (heading.tag == "100" && heading.indicators.substr(0, 1) == "0" && r.tag == "400" &&
                r.indicators.substr(0, 1) == "1") {
                const long comma = InStr(a, ",");
                const std::vector<std::string> before = WordsOf(normalizer_, Left(a, comma - 1));
                if (comma > 1 && !before.empty() && HasWord(entryWords, before.front()) &&
                    !entryWords.empty() && before.front() != entryWords.front())
                    Broken(place, "inverted forename", r, counts);
            }
        }
        for (const Field& r : FieldsOf(made, "4XX")) {
            // A name and title referred from that is another work's authorized access point
            // (a compilation's from the title of the first work in it).
            if ((r.tag == "400" || r.tag == "410" || r.tag == "411") && Contains(r.text, Sf('t'))) {
                const std::string tag = "1" + r.tag.substr(1);
                const std::string form = tag + normalizer_.GenerateNacoFormFromRaw(tag, r.text);
                if (workHeadings_.count(form) && form != heading.tag + headingForm)
                    Broken(place, "another work's heading", r, counts);
            }
            if (!IndicatorsFit(r)) Broken(place, "4XX indicators", r, counts);
            if (r.tag == "430" && Contains(r.text, " = ")) Broken(place, "430 parallel titles joined", r, counts);
        }
        // A work's date (046 $k, $l) belongs to a work: a person's record holds none, least
        // of all from an edition's or a score's year.
        if (heading.tag == "100" && FirstOf(parts, 't').empty())
            for (const Field& f : FieldsOf(made, "046"))
                for (const Subfield& sub : SubfieldsOf(f.text))
                    if (sub.code == 'k' || sub.code == 'l') {
                        Broken(place, "046 $k for a person", f, counts);
                        break;
                    }
        const bool told = std::any_of(notes.begin(), notes.end(),
                                      [](const RecordNote& note) { return note.text == kHeadingFormIn670b; });
        CheckCitation(source, made, heading, told, place, counts);
    }

    // MARC 21's indicators for the reference's form: a personal name's first 0 (forename), 1
    // (surname) or 3 (family), the surname's $a turned at a comma; a body's and a meeting's 0, 1
    // or 2; the second of each blank (undefined); a title's first blank and second a nonfiling
    // count.
    static bool IndicatorsFit(const Field& r) {
        const char first = r.indicators.empty() ? ' ' : r.indicators[0];
        const char second = r.indicators.size() < 2 ? ' ' : r.indicators[1];
        if (r.tag == "400") return (first == '0' || first == '1' || first == '3') && second == ' ';
        if (r.tag == "410" || r.tag == "411") return (first == '0' || first == '1' || first == '2') && second == ' ';
        if (r.tag == "430") return first == ' ' && IsDigit(second);
        return true;
    }

    // A subfield given twice, a run of two or more words given twice in a row, or the surname
    // (the $a before its comma) named again after it ("Adhikari, Kesavaraj (Kesavaraj
    // Adhikari Sastri)").
    bool DoubledRun(const std::vector<Subfield>& subfields) {
        const std::string a = FirstOf(subfields, 'a');
        if (const long comma = InStr(a, ","); comma > 1) {
            const std::vector<std::string> surname = WordsOf(normalizer_, Left(a, comma - 1));
            std::vector<std::string> after = WordsOf(normalizer_, Mid(a, comma + 1));
            for (const Subfield& s : subfields)
                if (s.code == 'q' || s.code == 'b')
                    for (const std::string& w : WordsOf(normalizer_, s.text)) after.push_back(w);
            if (!surname.empty() &&
                std::search(after.begin(), after.end(), surname.begin(), surname.end()) != after.end())
                return true;
        }
        std::set<std::string> seen;
        std::vector<std::string> words;
        for (const Subfield& s : subfields) {
            if (s.code == 'w' || s.code == 'i' || IsDigit(s.code)) continue;
            const std::string form = normalizer_.NormString(s.text, true, "V");
            if (!form.empty() && !seen.insert(std::string(1, s.code) + form).second) return true;
            for (const std::string& w : WordsOf(normalizer_, s.text)) words.push_back(w);
        }
        for (std::size_t length = 2; length * 2 <= words.size(); ++length)
            for (std::size_t at = 0; at + 2 * length <= words.size(); ++at)
                if (std::equal(words.begin() + static_cast<long>(at), words.begin() + static_cast<long>(at + length),
                               words.begin() + static_cast<long>(at + length)))
                    return true;
        return false;
    }

    // The names of the new 670's $b in parentheses are the source's own words, found in its
    // transcribed fields (never only in its access points), unless the record's note tells
    // that the heading's form took their place.
    void CheckCitation(const Utf8MarcRecordClass& source, const Utf8MarcRecordClass& made, const Field& heading,
                       bool told, const std::string& place, Counts& counts) {
        const std::vector<Field> citations = FieldsOf(made, "670");
        if (citations.empty()) return;
        // The date a citation gives is the source's, never the 008's code for an unknown one.
        for (const Field& citation : citations) {
            std::string a = TrimBlanks(FirstOf(SubfieldsOf(citation.text), 'a'));
            if (EndsWithAnyOf(a, ":;.")) a = TrimBlanks(DropLast(a));
            if (const long comma = InStrRev(a, ", "); comma > 0) {
                const std::string date = Mid(a, comma + 2);
                if (!date.empty() && (Contains(date, "uu") || Contains(date, "||")))
                    Broken(place, "670 date coded", citation, counts);
            }
        }
        const std::string b = FirstOf(SubfieldsOf(citations.front().text), 'b');
        if (b.empty()) return;
        if (told) {
            // Told as the heading's form: the name in parentheses is the heading's name, its
            // words in their order or turned at the comma, none added and none given twice.
            if (!HeadingsForm(heading, b)) Broken(place, "670 $b not the heading's form", citations.front(), counts);
            return;
        }
        std::string transcribed;
        for (const Field& f : FieldsOf(source, "245 246 250 260 264 490 5XX 880"))
            for (const Subfield& s : SubfieldsOf(f.text))
                if (!IsDigit(s.code)) transcribed += " " + normalizer_.NormString(s.text, true, "V");
        transcribed += " ";
        long at = 1;
        while (true) {
            const long open = InStr(b, "(", at);
            if (open == 0) break;
            const long close = InStr(b, ")", open);
            if (close == 0) break;
            // A meeting's parts stand apart ("DaWaK 2002; September 4-6, 2002"), a reading in
            // the source's script beside its romanization ("老子 = Laozi"), and "[in rom.]"
            // tells that the source gives the name romanized.
            std::string named = ReplaceAll(Mid(b, open + 1, close - open - 1), "[in rom.]", "");
            for (const std::string& piece : Pieces(ReplaceAll(named, " = ", "; "))) {
                const std::string form = normalizer_.NormString(piece, true, "V");
                if (form.empty()) continue;
                // Words of a script that writes no blanks between them stand anywhere; the
                // others are whole words of the source, a possessive's "s" aside ("Jane
                // Austen" in "Jane Austen's", never "Armstron" in "Armstrong").
                const bool latin = std::all_of(form.begin(), form.end(), [](char c) {
                    return static_cast<unsigned char>(c) < 0x80;
                });
                if (!(latin ? HoldsWords(transcribed, form) : Contains(transcribed, form))) {
                    Broken(place, "670 $b not in the source", citations.front(), counts);
                    return;
                }
            }
            at = close + 1;
        }
    }

    // Whether the first name in parentheses of `b` is the heading's own: the words of its
    // name ($a, with a person's $b; a body's or a meeting's subfields of its name) in their
    // order, or a personal name's turned at its first comma (with or without a fuller form
    // or dates left uncoded in its $a).
    bool HeadingsForm(const Field& heading, const std::string& b) {
        const long open = InStr(b, "(");
        const long close = open > 0 ? InStr(b, ")", open) : 0;
        if (close == 0) return true;
        std::string named = Mid(b, open + 1, close - open - 1);
        if (const long semicolon = InStr(named, ";"); semicolon > 0) named = Left(named, semicolon - 1);
        const std::vector<std::string> given = WordsOf(normalizer_, named);
        std::string name;
        for (const Subfield& sub : SubfieldsOf(heading.text))
            if (sub.code == 'a' || sub.code == 'b') name += (name.empty() ? "" : " ") + sub.text;
        if (given == WordsOf(normalizer_, name)) return true;
        // A body's name without the qualifier that closes it ("SpringerLink (Online service)").
        if (const long qualifier = InStrRev(name, " ("); heading.tag != "100" && qualifier > 0 &&
                                                          LastChar(TrimBlanks(name)) == ')' &&
                                                          given == WordsOf(normalizer_, Left(name, qualifier - 1)))
            return true;
        const long comma = InStr(name, ",");
        if (heading.tag != "100" || comma == 0) return false;
        std::string after = Mid(name, comma + 1);
        std::vector<std::string> turned = WordsOf(normalizer_, after);
        for (const std::string& w : WordsOf(normalizer_, Left(name, comma - 1))) turned.push_back(w);
        if (given == turned) return true;
        // Dates and a fuller form that the source left uncoded in the $a are no more the
        // name than a coded $d or $q ("Lomax, Ruby T. (Ruby Terrill)", "Lomax, John Avery,
        // 1867-1948"): the turned name may leave them out, never put them inside it.
        for (long at = InStr(after, ","); at > 0; at = InStr(after, ",", at + 1))
            if (IsDigit(TrimBlanks(Mid(after, at + 1)).c_str()[0])) {
                after = Left(after, at - 1);
                break;
            }
        if (const long open = InStr(after, "("); open > 0 && LastChar(TrimBlanks(after)) == ')')
            after = Left(after, open - 1);
        turned = WordsOf(normalizer_, after);
        for (const std::string& w : WordsOf(normalizer_, Left(name, comma - 1))) turned.push_back(w);
        return given == turned;
    }

    // Whether `form` stands in `text` (both normalized, `text` between blanks) as whole words.
    static bool HoldsWords(const std::string& text, const std::string& form) {
        const std::string wanted = " " + form;
        for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) {
            const std::size_t end = at + wanted.size();
            if (end >= text.size() || text[end] == ' ' ||
                (text[end] == 'S' && (end + 1 >= text.size() || text[end + 1] == ' ')))
                return true;
        }
        return false;
    }

    static std::vector<std::string> Pieces(const std::string& text) {
        std::vector<std::string> out;
        long from = 1;
        while (from <= static_cast<long>(text.size())) {
            const long semicolon = InStr(text, ";", from);
            const long end = semicolon > 0 ? semicolon : static_cast<long>(text.size()) + 1;
            out.push_back(TrimBlanks(Mid(text, from, end - from)));
            from = end + 1;
        }
        return out;
    }

    CreateRoad road_;
    std::ostream* write_ = nullptr;
    JudgedList& list_;
    bool show_;
    Utf8MarcRecordClass normalizer_;
    std::set<std::string> seen_;
    std::set<std::string> works_;
    // The same works' headings whole, in NACO form after their tag.
    std::set<std::string> workHeadings_;
    std::set<std::size_t> seenRecords_;
    Counts lc_, other_, bib_, lcBroken_;
    long damaged_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage =
        "usage: corpus_judge [--nuc SYMBOL] [--judged LIST] [--show] [--write OUT] (--references FILE | --invariants FILE)...\n";
    std::string nuc = "DLC";
    std::string listPath;
    bool show = false;
    std::string writePath;
    bool stray = false;
    std::vector<std::pair<bool, std::string>> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--nuc" && i + 1 < argc) nuc = argv[++i];
        else if (arg == "--judged" && i + 1 < argc) listPath = argv[++i];
        else if (arg == "--show") show = true;
        else if (arg == "--write" && i + 1 < argc) writePath = argv[++i];
        else if (arg == "--references" && i + 1 < argc) files.emplace_back(true, argv[++i]);
        else if (arg == "--invariants" && i + 1 < argc) files.emplace_back(false, argv[++i]);
        else if (RefusedOption("corpus_judge", arg, kUsage)) return 2;
        // A file without its part: told with the usage once the options are read, so that an
        // unknown option after it is still named.
        else stray = true;
    }
    if (files.empty() || stray) {
        std::cerr << kUsage;
        return 2;
    }
    JudgedList list;
    if (!listPath.empty() && !list.Read(listPath)) return 1;
    std::ios::sync_with_stdio(false);
    Judge judge(nuc, list, show);
    std::ofstream written;
    if (!writePath.empty()) {
        written.open(writePath, std::ios::binary);
        if (!written) {
            std::cerr << "corpus_judge: cannot write " << writePath << "\n";
            return 1;
        }
        judge.WriteTo(&written);
    }
    for (const auto& [references, path] : files) {
        if (!references) continue;
        DriverInput input("corpus_judge");
        if (input.Open(path)) judge.KnownWorks(input);
    }
    int status = 0;
    for (const auto& [references, path] : files) {
        DriverInput input("corpus_judge");
        if (!input.Open(path)) {
            status = 1;
            continue;
        }
        const std::string name = std::filesystem::path(path).filename().string();
        if (references) judge.References(input, name);
        else judge.Invariants(input, name);
        // A file of which part could not be read is told on standard error; the judge goes on.
        input.Finish();
    }
    if (!judge.Finish()) status = 1;
    return status;
}
