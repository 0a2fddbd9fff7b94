// The coverage table of the MARC 21 authority format (validation/format_coverage.tsv): every
// cell names what checks it or why nothing need, and every covered cell is shown by a broken
// copy of a real LC record (n2015013824 and the other LC records of the fixtures) that draws
// exactly one message more than the unbroken copy, a message naming the fault. The faults of
// the mechanical cells follow from the row itself (what the format defines there; for a coded
// subfield, a code its list in codes.cfg lacks); a judged cell carries its record edit and the
// message fragment in validation/format_coverage_judged.tsv.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "iso2709_builder.h"
#include "platform/files.h"
#include "record/xml/marcxml_collection.h"
#include "session/editing/editing_commands.h"
#include "validation/validation_test_support.h"

namespace {

namespace fs = std::filesystem;
using test_records::Fields;
using validation_test::D;

const char* const kCoverageColumns[] = {"values", "repeat", "depends", "codes", "order", "pairing"};

struct CoverageRow {
    std::string element, label;
    std::array<std::string, 6> cells;
};

std::vector<std::string> CoverageSplit(const std::string& line, char separator) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, separator)) out.push_back(part);
    if (!line.empty() && line.back() == separator) out.emplace_back();
    return out;
}

std::vector<std::vector<std::string>> CoverageTsv(const std::string& name) {
    std::ifstream in(fs::path(DARO_SOURCE_DIR) / "validation" / name);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') rows.push_back(CoverageSplit(line, '\t'));
    return rows;
}

std::vector<CoverageRow> CoverageRows() {
    std::vector<CoverageRow> out;
    const auto rows = CoverageTsv("format_coverage.tsv");
    for (size_t k = 1; k < rows.size(); ++k) {
        CoverageRow r;
        r.element = rows[k][0];
        r.label = rows[k].size() > 1 ? rows[k][1] : "";
        for (size_t c = 0; c < 6; ++c) r.cells[c] = rows[k].size() > c + 2 ? rows[k][c + 2] : "";
        out.push_back(std::move(r));
    }
    return out;
}

// The rule numbers of the shipped rule file.
std::set<int> ShippedRuleNumbers() {
    std::ifstream in(fs::path(DARO_CONFIG_DIR) / "authvalid.cfg");
    std::set<int> numbers;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') numbers.insert(std::atoi(line.c_str()));
    return numbers;
}

bool Covered(const std::string& cell) { return cell.starts_with("rule ") || cell.starts_with("check "); }

TEST(FormatCoverage, EveryCellNamesItsCoverOrWhyNoneIsNeeded) {
    const std::vector<CoverageRow> rows = CoverageRows();
    // 24 Leader positions in 15 rows, 40 008 positions, 144 fields with their indicators and
    // subfields (1,646 in the format's definition, the 880's ranges aside).
    ASSERT_GE(rows.size(), 2000u);
    const std::set<int> rules = ShippedRuleNumbers();
    std::set<std::string> elements;
    for (const CoverageRow& r : rows) {
        elements.insert(r.element);
        for (size_t c = 0; c < 6; ++c) {
            const std::string& cell = r.cells[c];
            // "no list held": a code list the format names that the reference data lacks, so
            // no table of the program can hold it (only in the codes column).
            EXPECT_TRUE(Covered(cell) || cell.starts_with("no rule of the format") || cell == "see codes" ||
                        (c == 3 && cell.starts_with("no list held: ")))
                << r.element << " " << kCoverageColumns[c] << ": '" << cell << "'";
            for (const std::string& ref : CoverageSplit(cell, ';')) {
                const std::string item = ref.starts_with(" ") ? ref.substr(1) : ref;
                if (item.starts_with("rule ")) {
                    EXPECT_TRUE(rules.count(std::atoi(item.c_str() + 5))) << r.element << ": " << item;
                }
            }
        }
    }
    for (const char* e : {"LDR/05", "LDR/17", "008/09", "008/32", "100", "100 ind1", "100 $a", "400 $w", "670 $b", "046 $f"})
        EXPECT_TRUE(elements.count(e)) << e;
}

// The unbroken records: the LC records of the fixtures by their 001.
using CoverageRecord = validation_test::FixtureRecord;

std::map<std::string, CoverageRecord> CoverageLcRecords() {
    std::map<std::string, CoverageRecord> out;
    for (CoverageRecord& r : validation_test::MarcXmlFixtureRecords(
             {"n2015013824.marcxml.xml", "no2021084916.marcxml.xml", "sh2001011656.marcxml.xml", "evergreen-auth_lc.xml"}))
        out.emplace(r.id, std::move(r));
    return out;
}

std::vector<std::string> CoverageMessages(CertanClassUtf8& v, const CoverageRecord& r) {
    std::string leader = r.leader;
    leader.resize(24, ' ');
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    try {
        record.SetMarcRecordIn(test_records::BuildRecordOfTexts(leader, r.fields));
        record.MarcRecordOut();
    } catch (const std::exception& refused) {
        // A record the reader or writer refuses is named by it (an undefined type of record).
        return {std::string("000 ") + refused.what()};
    }
    MessageCentralClass& m = MessageCentral();
    m.ResetAll();
    v.ResetForNewRecord();
    v.SetHeadingType(Preview_HeadingType(record));
    try {
        v.ValidateMarcRecordUsingMarcObject(record);
    } catch (const std::exception& refused) {
        return {std::string("000 ") + refused.what()};
    }
    std::vector<std::string> out;
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        out.push_back(m.ErrorMessageTag() + " " + m.ErrorMessageText());
    }
    return out;
}

// Puts a field in tag order, after the fields of its own tag.
void CoverageInsert(Fields& f, const std::string& tag, const std::string& body) {
    auto at = std::find_if(f.begin(), f.end(), [&](const auto& x) { return x.first > tag; });
    f.insert(at, {tag, D(body)});
}

// One edit of the judged file's language, ops joined by " ; ": "LDR/NN=c", "008/NN=c" (a
// position set), "+TAG text" (a field added in tag order, "$" the delimiter, the
// indicators first), "-TAG" (every field of the tag taken out), "TAG+text" (text added at
// the end of the tag's last field), "TAG:N=c" (indicator N of the tag's last field set).
bool CoverageEdit(CoverageRecord& r, const std::string& edit) {
    for (std::string op : CoverageSplit(edit, ';')) {
        while (op.starts_with(" ")) op.erase(0, 1);
        while (op.ends_with(" ")) op.pop_back();
        if (op.empty()) continue;
        if (op.size() == 8 && op[3] == '/' && op[6] == '=') {
            const size_t at = static_cast<size_t>(std::stoi(op.substr(4, 2)));
            if (op.starts_with("LDR")) {
                r.leader.resize(24, ' ');
                r.leader[at] = op[7];
                continue;
            }
            auto f = std::find_if(r.fields.begin(), r.fields.end(), [&](const auto& x) { return x.first == op.substr(0, 3); });
            if (f == r.fields.end() || f->second.size() <= at) return false;
            f->second[at] = op[7] == '_' ? ' ' : op[7];
        } else if (op[0] == '+') {
            CoverageInsert(r.fields, op.substr(1, 3), op.size() > 5 ? op.substr(5) : "");
        } else if (op[0] == '-') {
            std::erase_if(r.fields, [&](const auto& x) { return x.first == op.substr(1, 3); });
        } else if (op.size() > 5 && op[3] == '$' && op[5] == '=') {
            // "TAG$c=value": the value of the first $c of the tag's last field.
            auto f = std::find_if(r.fields.rbegin(), r.fields.rend(), [&](const auto& x) { return x.first == op.substr(0, 3); });
            if (f == r.fields.rend()) return false;
            const size_t at = f->second.find(D("$" + op.substr(4, 1)));
            if (at == std::string::npos) return false;
            const size_t end = f->second.find(kDelimiter, at + 2);
            f->second.replace(at + 2, end == std::string::npos ? std::string::npos : end - at - 2, op.substr(6));
        } else if (op.size() > 4 && (op[3] == '+' || op[3] == ':')) {
            auto f = std::find_if(r.fields.rbegin(), r.fields.rend(), [&](const auto& x) { return x.first == op.substr(0, 3); });
            if (f == r.fields.rend()) return false;
            if (op[3] == '+') {
                f->second += D(op.substr(4));
            } else {
                if (op.size() != 7 || f->second.size() < 2) return false;
                f->second[op[4] == '1' ? 0 : 1] = op[6] == '_' ? ' ' : op[6];
            }
        } else {
            return false;
        }
    }
    return true;
}

struct CoverageCase {
    std::string what;     // element and column
    std::string base;     // 001 of the record
    std::string setup;    // the edit that makes the unbroken copy
    std::string fault;    // the edit that breaks it
    std::vector<std::string> fragments;  // all in the one new message
    std::vector<std::string> anyOf = {};  // and one of these (case aside), where given
};

// A character of `candidates` that `defined` lacks.
char CoverageUndefined(const std::string& defined, const std::string& candidates) {
    for (char c : candidates)
        if (defined.find(c) == std::string::npos) return c;
    return '?';
}

// The codes, indicator values and subfield codes the format defines for an element, from
// the shipped tag tables' copy of the format in the fixtures (marc21-authority.json is
// read by the generator; the test reads the table rows of the same elements).
struct CoverageDefinitions {
    std::map<std::string, std::string> subfields;   // tag: codes
    std::map<std::string, std::string> indicators;  // "TAG indN": values (blank as ' ')
};

CoverageDefinitions CoverageDefined(const std::vector<CoverageRow>& rows) {
    CoverageDefinitions d;
    for (const CoverageRow& r : rows)
        if (r.element.size() == 6 && r.element[3] == ' ' && r.element[4] == '$') d.subfields[r.element.substr(0, 3)] += r.element[5];
    return d;
}

// The subfield codes the tag table holds for a tag, obsolete ones too ("1=a 0  Label").
std::string TableSubfieldCodes(const std::string& tag) {
    std::ifstream in(fs::path(DARO_CONFIG_DIR) / (std::string("amarc") + tag[0] + "xx.cfg"));
    std::string line, codes;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.starts_with("[")) inside = line.starts_with("[" + tag + "]");
        else if (inside && line.find('=') != std::string::npos && line.find('=') + 1 < line.size())
            codes += line[line.find('=') + 1];
    }
    // The obsolete codes of the tag ("780=abc A 0000", "7801=nnn A 0000" in "authobs.cfg").
    std::ifstream obsolete(fs::path(DARO_CONFIG_DIR) / "authobs.cfg");
    while (std::getline(obsolete, line)) {
        const size_t equals = line.find('='), blank = line.find(' ');
        if (line.starts_with(tag) && equals != std::string::npos && blank > equals)
            codes += line.substr(equals + 1, blank - equals - 1);
    }
    return codes;
}

std::string IndicatorValues(const std::string& section) {
    // The tag table's values of one indicator ("1=0 Forename"), blank written "_".
    std::string values;
    static std::map<std::string, std::string> cache;
    if (auto hit = cache.find(section); hit != cache.end()) return hit->second;
    const std::string file = std::string("amarc") + section[0] + "xx.cfg";
    std::ifstream in(fs::path(DARO_CONFIG_DIR) / file);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) inside = line == "[" + section + "]";
        else if (inside && line.find('=') != std::string::npos && line.find('=') + 1 < line.size())
            values += line[line.find('=') + 1] == '_' ? ' ' : line[line.find('=') + 1];
    }
    return cache[section] = values;
}

// The codes the shipped codes.cfg defines for a coded subfield ("A370/2"), obsolete ones
// too: the keys of [CodesForCodedSubfields] whose lists name it, in file order.
const std::vector<std::string>& CoverageListedCodes(const std::string& where) {
    static std::map<std::string, std::vector<std::string>> found;
    if (found.empty()) {
        std::ifstream in(fs::path(DARO_CONFIG_DIR) / "codes.cfg");
        std::string line;
        bool inside = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.starts_with("[")) {
                inside = line == "[CodesForCodedSubfields]";
                continue;
            }
            const size_t equals = line.find('=');
            if (!inside || equals == std::string::npos || equals == 0) continue;
            for (std::string item : CoverageSplit(line.substr(equals + 1), ' ')) {
                // "A370/2^": the code is obsolete there.
                const bool obsolete = !item.empty() && item.back() == '^';
                if (obsolete) item.pop_back();
                if (!item.empty()) found[item].push_back(obsolete ? "^" + line.substr(0, equals) : line.substr(0, equals));
            }
        }
    }
    static const std::vector<std::string> none;
    const auto hit = found.find(where);
    return hit == found.end() ? none : hit->second;
}

// A code of the subfield's list (not an obsolete one), "" when it has none; and a code of
// the same length that the list lacks, of the letters q and z.
std::string CoverageDefinedCode(const std::string& where) {
    // Two lists stand elsewhere: the languages of the MARC Code List for Languages (eng,
    // English) and the MARC Code List for Geographic Areas (n-us---, United States).
    if (where == "A040/b") return "eng";
    if (where == "A043/a") return "n-us---";
    for (const std::string& code : CoverageListedCodes(where))
        if (!code.starts_with("^")) return code;
    return "";
}
std::string CoverageUndefinedCode(const std::string& where, size_t length) {
    const std::vector<std::string>& listed = CoverageListedCodes(where);
    for (unsigned pattern = 0; pattern < (1u << length); ++pattern) {
        std::string code;
        for (size_t k = 0; k < length; ++k) code += (pattern >> k) & 1 ? 'z' : 'q';
        if (std::none_of(listed.begin(), listed.end(),
                         [&](const std::string& c) { return c == code || c == "^" + code; }))
            return code;
    }
    return "";
}

// The cases of the mechanical cells: the fault each row's definition implies.
std::vector<CoverageCase> MechanicalCases(const std::vector<CoverageRow>& rows, const CoverageRecord& base) {
    const CoverageDefinitions d = CoverageDefined(rows);
    std::vector<CoverageCase> out;
    auto hasField = [&](const std::string& tag) {
        return std::any_of(base.fields.begin(), base.fields.end(), [&](const auto& x) { return x.first == tag; });
    };
    // A well-formed field of the tag: the first defined value of each indicator, $a (or the
    // first code the field defines) with a word.
    auto firstCode = [&](const std::string& tag) {
        const std::string codes = d.subfields.count(tag) ? d.subfields.at(tag) : std::string("a");
        return codes.find('a') != std::string::npos ? 'a' : codes[0];
    };
    auto fieldOf = [&](const std::string& tag, const std::string& extra) {
        const std::string i1 = IndicatorValues(tag + "Ind1"), i2 = IndicatorValues(tag + "Ind2");
        const char first = firstCode(tag);
        return "+" + tag + " " + std::string(1, i1.empty() ? ' ' : i1[0]) + std::string(1, i2.empty() ? ' ' : i2[0]) +
               "$" + first + "Orwin" + extra;
    };
    for (const CoverageRow& r : rows) {
        const std::string& e = r.element;
        const bool position = e.starts_with("LDR/") || (e.starts_with("008/") && e.size() == 6);
        if (position && r.cells[0].find("check ValidateFixedFields") != std::string::npos) {
            // The fixed-field table's own codes of the position.
            std::string codes;
            std::ifstream in(fs::path(DARO_CONFIG_DIR) / "amarcfix.cfg");
            std::string line;
            bool inside = false;
            while (std::getline(in, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.starts_with("[")) inside = line == "[" + e + "]";
                else if (inside && line.size() > 1 && line[1] == '=') codes += line[0];
            }
            const char bad = CoverageUndefined(codes + "|", "qxyzkw0123456789");
            // The code named, or (where a rule's offer of the right code stands for the
            // table's message) the position or its name.
            // The Leader's faults on a record of ASCII text alone: read under another label its
            // non-Latin references would draw messages of their own.
            out.push_back({e + " values", e.starts_with("LDR") ? "n82011242" : "n2015013824", "", e + "=" + bad,
                           {e.starts_with("LDR") ? "000 " : "008 "},
                           {"(" + std::string(1, bad) + ")", e, r.label}});
            continue;
        }
        if (position) continue;
        const std::string tag = e.substr(0, 3);
        // An 880 takes the indicators and subfields of the field its $6 names: its cells are
        // judged, with their own edits.
        if (tag == "880") continue;
        if (e.size() == 3) {
            const bool control = tag < "010";
            if (Covered(r.cells[1])) {
                // A second copy of a field the format does not repeat.
                std::string setup = hasField(tag) ? "" : (control ? "+" + tag + " " + "Orwin" : fieldOf(tag, ""));
                std::string copy;
                for (const auto& [t, body] : base.fields)
                    if (t == tag && copy.empty()) copy = "+" + tag + " " + validation_test::Dollars(body);
                if (copy.empty()) copy = setup;
                out.push_back({e + " repeat", "n2015013824", setup, copy, {tag + " not repeatable"}});
            }
            if (Covered(r.cells[0]) && !control) {
                // A code neither the format nor the tables know (an obsolete one is named so).
                const char bad = CoverageUndefined(d.subfields.at(tag) + TableSubfieldCodes(tag),
                                                   "abcdefghijklmnopqrstuvwxyz0123456789");
                const std::string wrong = "$" + std::string(1, bad) + "Orwin";
                out.push_back({e + " values", "n2015013824", fieldOf(tag, ""), tag + "+" + wrong,
                               {"Subfield $" + std::string(1, bad) + " in " + tag + " field not defined"}});
            }
            continue;
        }
        if (e.size() == 8 && e.substr(3, 4) == " ind" && Covered(r.cells[0])) {
            const int n = e[7] - '0';
            const std::string values = IndicatorValues(tag + "Ind" + std::to_string(n));
            const char bad = CoverageUndefined(values, "9876543210xz");
            out.push_back({e + " values", "n2015013824", fieldOf(tag, ""), tag + ":" + std::to_string(n) + "=" + bad,
                           {std::string(n == 1 ? "First" : "Second") + " indicator (" + std::string(1, bad) + ") in " + tag +
                            " field not defined"}});
            continue;
        }
        if (e.size() == 6 && e[4] == '$' && r.cells[3].find("(codes.cfg A") != std::string::npos) {
            // A code of the subfield's list, then one of its length that the list lacks: the
            // value named as undefined, with the subfield's tag and code.
            const std::string code(1, e[5]);
            const std::string where = "A" + tag + "/" + code, good = CoverageDefinedCode(where);
            EXPECT_FALSE(good.empty()) << e << ": no code of its list to start from";
            const bool control = r.cells[3].find("TestControlSubfield") != std::string::npos;
            const std::string bad = CoverageUndefinedCode(where, std::max<size_t>(good.size(), 1));
            const std::string field =
                code[0] == firstCode(tag) ? "+" + fieldOf(tag, "").substr(1, 6) + "$" + code + good : fieldOf(tag, "$" + code + good);
            out.push_back({e + " codes", "n2015013824", field, tag + "$" + code + "=" + bad,
                           {control ? tag + "/" + code : "(" + bad + ")"},
                           {"$" + code + " of " + tag + " field not defined", tag + "/" + code + " not defined",
                            "undefined code"}});
        }
        if (e.size() == 6 && e[4] == '$' && r.cells[0].starts_with("check IdentifierFormFault")) {
            // MARC 21's own examples of the two forms: a URI for $1 (and $0), the source's
            // code in parentheses before the number for $0; the broken copy drops the scheme
            // or the code.
            const std::string code(1, e[5]);
            const bool uri = code == "1";
            const std::string good = uri ? "http://www.wikidata.org/entity/Q42" : "(DLC)n 79021164";
            const std::string bad = uri ? "www.wikidata.org/entity/Q42" : "n 79021164";
            const std::string field =
                code[0] == firstCode(tag) ? "+" + fieldOf(tag, "").substr(1, 6) + "$" + code + good : fieldOf(tag, "$" + code + good);
            out.push_back({e + " values", "n2015013824", field, tag + "$" + code + "=" + bad,
                           {tag + " $" + code + " (" + bad + ") is ", uri ? "no URI" : "neither a URI"}});
        }
        if (e.size() == 6 && e[4] == '$' && (tag[0] == '4' || tag[0] == '5') && r.cells[5].starts_with("rule ")) {
            // The relationship pair of a tracing (MARC 21 4XX/5XX $w/0 r, $i, $4): $w r with
            // neither $i nor $4, then $i or $4 under a $w that is not r.
            const char code = e[5];
            const std::string i1 = IndicatorValues(tag + "Ind1"), i2 = IndicatorValues(tag + "Ind2");
            const std::string head = "+" + tag + " " + std::string(1, i1.empty() ? ' ' : i1[0]) +
                                     std::string(1, i2.empty() ? ' ' : i2[0]);
            // The heading's own subfield: $a, or the general subdivision of a subdivision tracing.
            const std::string codes = d.subfields.count(tag) ? d.subfields.at(tag) : std::string("a");
            const char own = codes.find('a') != std::string::npos ? 'a' : 'x';
            const std::string named = "$" + std::string(1, own) + "Orwin";
            if (code == 'w') {
                out.push_back({e + " pairing", "n2015013824", head + "$wn" + named, tag + "$w=r",
                               {tag + " $w r says the relationship is named in $i or $4, but the field has neither"}});
            } else {
                const std::string pair = code == 'i' ? "$wr$iRelated:" + named : "$wr" + named + "$4ant";
                out.push_back({e + " pairing", "n2015013824", head + pair, tag + "$w=n",
                               {tag + " $" + std::string(1, code) + " (relationship) needs $w r"}});
            }
        }
        if (e.size() == 6 && e[4] == '$' && Covered(r.cells[1])) {
            const std::string code(1, e[5]);
            const std::string once = code[0] == firstCode(tag) ? "" : "$" + code + "Orwin";
            // The fault named first (a date of 046 given twice carries the offer to delete
            // the copy that says less on the same message).
            out.push_back({e + " repeat", "n2015013824", fieldOf(tag, once), tag + "+$" + code + "Orwin",
                           {tag + " ", "Subfield $" + code + " not repeatable in " + tag + " field"}});
        }
    }
    return out;
}

// The judged cells that carry an edit: element, column, cell, base record, setup edit,
// fault edit, message fragments ("|" between two that the message holds both of).
std::vector<CoverageCase> JudgedCases() {
    std::vector<CoverageCase> out;
    for (const std::vector<std::string>& row : CoverageTsv("format_coverage_judged.tsv")) {
        if (row.size() < 7 || row[3].empty()) continue;
        out.push_back({row[0] + " " + row[1], row[3], row[4], row[5], CoverageSplit(row[6], '|')});
    }
    return out;
}

// Whether the broken copy drew exactly one message more than the unbroken one, a message
// that holds every fragment of the case (and one of its alternatives): "" when so, else what
// it drew.
std::string CoverageUnnamed(const CoverageCase& c, const std::vector<std::string>& before,
                            const std::vector<std::string>& after) {
    std::vector<std::string> fresh;
    for (const std::string& m : after)
        if (std::find(before.begin(), before.end(), m) == before.end()) fresh.push_back(m);
    bool named = fresh.size() == 1;
    for (const std::string& fragment : c.fragments) named = named && fresh[0].find(fragment) != std::string::npos;
    bool alternative = c.anyOf.empty();
    for (const std::string& a : c.anyOf)
        alternative = alternative || (named && LowerAscii(fresh[0]).find(LowerAscii(a)) != std::string::npos);
    if (named && alternative) return "";
    return c.what + " (" + c.fault + "): expected one new message with " + ::testing::PrintToString(c.fragments) +
           ", new: " + ::testing::PrintToString(fresh);
}

// Every case of the table: the mechanical cells of n2015013824 and the judged ones.
std::vector<CoverageCase> CoverageCases(const std::map<std::string, CoverageRecord>& records, size_t& mechanical) {
    std::vector<CoverageCase> cases = MechanicalCases(CoverageRows(), records.at("n2015013824"));
    mechanical = cases.size();
    for (CoverageCase& c : JudgedCases()) cases.push_back(std::move(c));
    return cases;
}

TEST(FormatCoverage, EveryCoveredCellDrawsOneMessageNamingItsFault) {
    validation_test::fs::path folder;
    auto v = validation_test::NewAuthorityValidator(folder);
    const std::map<std::string, CoverageRecord> records = CoverageLcRecords();
    ASSERT_TRUE(records.count("n2015013824"));
    size_t mechanical = 0;
    const std::vector<CoverageCase> cases = CoverageCases(records, mechanical);
    EXPECT_GE(mechanical, 1000u);
    // The coded subfields of codes.cfg's lists (the sources in $2, 040 $b and $e, 043 $a, the
    // relators of $4 and $e, the $w of the tracings, the countries of 043 $c): 101 cells.
    EXPECT_GE(std::count_if(cases.begin(), cases.end(), [](const CoverageCase& c) { return c.what.ends_with(" codes"); }),
              95);
    int failures = 0;
    for (const CoverageCase& c : cases) {
        ASSERT_TRUE(records.count(c.base)) << c.what << ": no record " << c.base;
        CoverageRecord unbroken = records.at(c.base);
        ASSERT_TRUE(CoverageEdit(unbroken, c.setup)) << c.what << ": " << c.setup;
        CoverageRecord broken = unbroken;
        ASSERT_TRUE(CoverageEdit(broken, c.fault)) << c.what << ": " << c.fault;
        const std::string unnamed = CoverageUnnamed(c, CoverageMessages(*v, unbroken), CoverageMessages(*v, broken));
        EXPECT_EQ(unnamed, "");
        if (!unnamed.empty() && ++failures > 400) break;
    }
}

#ifdef DARO_VALIDATE_RECORDS
// The same cases on the program's road: every unbroken and broken copy written as ISO 2709
// into one file, read from its octets by validate_records (whose validation the window's is
// held to), each record's lines compared as above; a cell covered only by the call the
// first test makes, which no road takes, fails here.
TEST(FormatCoverage, EveryCoveredCellDrawsItsMessageInValidateRecords) {
    const std::map<std::string, CoverageRecord> records = CoverageLcRecords();
    ASSERT_TRUE(records.count("n2015013824"));
    size_t mechanical = 0;
    const std::vector<CoverageCase> cases = CoverageCases(records, mechanical);
    std::string file;
    std::vector<const CoverageCase*> written;
    for (const CoverageCase& c : cases) {
        CoverageRecord unbroken = records.at(c.base);
        ASSERT_TRUE(CoverageEdit(unbroken, c.setup)) << c.what;
        CoverageRecord broken = unbroken;
        ASSERT_TRUE(CoverageEdit(broken, c.fault)) << c.what;
        std::string pair;
        try {
            for (const CoverageRecord* r : {&unbroken, &broken}) {
                std::string leader = r->leader;
                leader.resize(24, ' ');
                pair += test_records::BuildRecordOfTexts(leader, r->fields);
            }
        } catch (const std::exception&) {
            continue;  // a record no ISO 2709 text holds: the reader's cases, not the driver's
        }
        file += pair;
        written.push_back(&c);
    }
    const fs::path scratch = fs::temp_directory_path() / ("daro-coverage-road-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    ASSERT_TRUE(WriteFileAtomically((scratch / "cases.mrc").string(), file));
    const std::string command = "TMPDIR='" + scratch.string() + "' '" DARO_VALIDATE_RECORDS "' '" +
                                (scratch / "cases.mrc").string() + "' 2>/dev/null >'" + (scratch / "lines.txt").string() + "'";
    ASSERT_NE(std::system(command.c_str()), -1);
    std::ifstream in(scratch / "lines.txt");
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("record ", 0) == 0) lines.emplace_back();
        else if (!lines.empty() && line.rfind("changed: ", 0) != 0) lines.back().push_back(line);
    }
    fs::remove_all(scratch);
    ASSERT_EQ(lines.size(), 2 * written.size());
    EXPECT_GE(written.size(), 1000u);
    int unnamed = 0;
    std::string report;
    for (size_t i = 0; i < written.size(); ++i) {
        const std::string why = CoverageUnnamed(*written[i], lines[2 * i], lines[2 * i + 1]);
        if (why.empty()) continue;
        ++unnamed;
        report += why + "\n";
    }
    std::cout << written.size() << " cases read by validate_records\n";
    EXPECT_EQ(unnamed, 0) << report;
}
#endif

}  // namespace
