#include <cctype>

#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/cataloguing/authority_facts.h"
#include "record/text/text_helpers.h"

namespace RdaAddExtraFields {

namespace {

constexpr size_t kMostCandidates = 15;
constexpr const char* kSuperior = "Hierarchical superior:";

struct Superiors510Module {
    std::vector<std::string> added;
    std::vector<std::string> addedTexts;
    std::vector<RdaAssistant::ReturnedField> fields;
    std::vector<RdaAssistant::ReturnedField> unverified;
    AuthorizedHeadingCheck authorized;
};

Superiors510Module& Module510() {
    static Superiors510Module module;
    return module;
}

struct Candidate {
    std::string Indicators;
    std::string Text;
    std::string Match;
    bool Drop = false;
    // Taken from a 410: a variant names no heading of itself, so the superior it holds is
    // added only when a heading of the program's knowledge is that superior.
    bool FromVariant = false;
};

bool IsDigitCode(const std::string& code) { return code.size() == 1 && std::isdigit(static_cast<unsigned char>(code[0])); }

// Only the words of a NACO form count when two headings are matched.
std::string MatchingForm(Utf8MarcRecordClass& record, const std::string& naco) {
    return record.NormString(RemoveDelimiters(AddSpacesAroundDelimiters(naco), ""), true, "V");
}

std::string NacoOfField(Utf8MarcRecordClass& record, int index) {
    record.SetFldPointer(index);
    return record.FldNormNaco();
}

void AddLine(std::string& report, const std::string& line) { report = report.empty() ? line : report + "\n" + line; }

std::string Shown(const std::string& text) { return RemoveDelimiters(text, "$"); }

// Every $a and $b before the last $b, one final full stop removed; "" when there is none.
std::string SuperiorText(const std::vector<RdaSubfield>& subs) {
    int lastB = -1;
    for (int i = 0; i < static_cast<int>(subs.size()); ++i)
        if (subs[static_cast<size_t>(i)].Code == "b") lastB = i;
    std::string text;
    for (int i = 0; i < lastB; ++i) {
        const RdaSubfield& sub = subs[static_cast<size_t>(i)];
        if (sub.Code == "a" || sub.Code == "b") text += Sf(sub.Code[0]) + sub.Text;
    }
    // The heading's closing stop goes, an abbreviation's stays ("Time Warner, Inc.").
    if (!text.empty() && text.back() == '.' && !EndsWithAbbreviationStop(text)) text.pop_back();
    return text;
}

}  // namespace

const std::vector<std::string>& Added510Forms() { return Module510().added; }
const std::vector<std::string>& Added510Texts() { return Module510().addedTexts; }
const std::vector<RdaAssistant::ReturnedField>& Superior510Fields() { return Module510().fields; }
const std::vector<RdaAssistant::ReturnedField>& UnverifiedSuperior510Fields() { return Module510().unverified; }

void SetAuthorizedHeadingCheck(AuthorizedHeadingCheck check) {
    NoteServiceSlot("SetAuthorizedHeadingCheck", static_cast<bool>(check));
    Module510().authorized = std::move(check);
}

void AddHeadingForms(Utf8MarcRecordClass& record, std::unordered_set<std::string>& forms) {
    if (record.MarcRecordFormat() != "A") return;
    for (const FieldView field : record.FindFields("110")) {
        record.SetFldPointer(field.Index());
        forms.insert(record.FldNormNaco());
    }
}

std::string UnverifiedSuperiorLine(const std::string& fieldText) {
    return "Not added, unverified: 510 " + TrimBlanks(Shown(fieldText)) +
           " (its superior comes from a 410 variant, and no record in hand has it as its heading)";
}

namespace {

// A superior of another added superior is the higher body: its 510 goes again.
void DropSuperiorsOfAddedSuperiors(Utf8MarcRecordClass& record, Superiors510Module& m) {
    auto removeFor = [&](size_t entry, size_t i, size_t j) {
        for (const FieldView field : record.FindFields("5XX")) {
            std::string text;
            for (const SubfieldView sub : field.Subfields()) text += std::string(sub.Text);
            if (text.find(kSuperior) == std::string::npos) continue;
            if (NacoOfField(record, field.Index()) != m.added[entry]) continue;
            record.SetFldPointer(field.Index());
            record.FldDelete();
            m.added[entry] = std::string(i + 1, '+') + " " + std::string(j + 1, '-');
            return;
        }
    };
    for (size_t i = 0; i < m.added.size(); ++i) {
        for (size_t j = i + 1; j < m.added.size(); ++j) {
            const std::string& a = m.added[i];
            const std::string& b = m.added[j];
            if (a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == kDelimiter)
                removeFor(j, i, j);
            else if (a.size() < b.size() && b.compare(0, a.size(), a) == 0 && b[a.size()] == kDelimiter)
                removeFor(i, i, j);
            else if (a == b)
                removeFor(i, i, j);
        }
    }
}

}  // namespace

int RdaAdd510Field(Utf8MarcRecordClass& record, bool makeNoChange, std::string& report, bool validatorMode) {
    Superiors510Module& m = Module510();
    m.added.clear();
    m.addedTexts.clear();
    m.fields.clear();
    m.unverified.clear();
    int result = 0;
    if (record.MarcRecordFormat() != "A") return 0;
    const std::string kind = record.Get008Value(10, 1);
    if (HasField(record, "008") && kind != "c" && kind != "d" && kind != "z") return 0;
    if (record.Get008Value(29, 1) == "b" && !RdaRecord(record)) return 0;
    int headingIndex = -1;
    std::vector<RdaSubfield> heading;
    std::string headingInd1;
    for (const FieldView field : record.FindFields("110")) {
        headingIndex = field.Index();
        heading = SubfieldsOf(field);
        headingInd1 = std::string(field.Ind1());
        break;
    }
    if (headingIndex < 0 || heading.empty()) return 0;
    if (!(headingInd1 == "2" || (headingInd1 == "1" && FindCode(heading, "b") >= 0))) return 0;
    if (heading.back().Code != "a" && heading.back().Code != "b") return 0;

    struct Existing {
        int Index;
        std::vector<RdaSubfield> Subs;
        std::string Ind1;
    };
    std::vector<Existing> fields510;
    std::vector<Existing> fields410;
    bool any5xxWithI = false;
    bool afterHeading = false;
    for (const FieldView field : record.Fields()) {
        if (field.Index() == headingIndex) afterHeading = true;
        if (!afterHeading) continue;
        const std::string tag(field.Tag());
        if (tag == "510") fields510.push_back({field.Index(), SubfieldsOf(field), std::string(field.Ind1())});
        if (tag.size() == 3 && tag[0] == '5' && FindCode(SubfieldsOf(field), "i") >= 0) any5xxWithI = true;
    }
    for (const FieldView field : record.FindFields("410"))
        fields410.push_back({field.Index(), SubfieldsOf(field), std::string(field.Ind1())});

    std::string existingForms = "\n";
    for (const Existing& f : fields510) existingForms += MatchingForm(record, NacoOfField(record, f.Index)) + "\n";
    auto present = [&](const std::string& match) { return existingForms.find("\n" + match + "\n") != std::string::npos; };

    const std::string t = heading.back().Text;
    const std::string n = VForm(record, t);
    std::string nq;
    if (!t.empty() && t.back() == ')') {
        int depth = 0;
        for (long i = static_cast<long>(t.size()); i >= 1; --i) {
            const char ch = t[static_cast<size_t>(i - 1)];
            if (ch == ')') ++depth;
            if (ch == '(') {
                if (depth == 1) {
                    nq = VForm(record, Left(t, i - 1));
                    break;
                }
                --depth;
            }
        }
    }
    const std::string headingNaco = NacoOfField(record, headingIndex);

    if (any5xxWithI) {
        for (const Existing& f : fields510) {
            const int i = FindCode(f.Subs, "i");
            if (i < 0 || VForm(record, f.Subs[static_cast<size_t>(i)].Text) != "HIERARCHICAL SUPERIOR") continue;
            std::string text;
            for (const RdaSubfield& sub : f.Subs)
                if (!IsDigitCode(sub.Code) && sub.Code != "w" && sub.Code != "i") text += Sf(sub.Code[0]) + sub.Text;
            if (text.empty() || text.back() != '.') text += ".";
            text += Sf('b') + t;
            const std::string indicators = f.Ind1 + " ";
            std::string unused;
            const std::string naco = record.NormalizeWholeField("P", "A", "110", indicators, text, unused);
            bool known = naco == headingNaco;
            for (const Existing& v : fields410) {
                if (known) break;
                YieldToEvents();
                known = NacoOfField(record, v.Index) == naco;
            }
            if (known) continue;
            if (makeNoChange) {
                AddLine(report, "Add 410 " + Shown(text));
            } else {
                record.FldAdd("410", indicators, text);
                result = 1;
            }
            m.fields.push_back({"410", indicators, text});
        }
        if (!validatorMode) return result;
    }

    std::vector<Candidate> candidates;
    bool alreadyPresent = false;
    const int lastB = [&] {
        int at = -1;
        for (int i = 0; i < static_cast<int>(heading.size()); ++i)
            if (heading[static_cast<size_t>(i)].Code == "b") at = i;
        return at;
    }();
    if (lastB >= 1 && !(heading[static_cast<size_t>(lastB) - 1].Code == "a" && headingInd1 == "1")) {
        Candidate c{headingInd1 + " ", SuperiorText(heading), "", false};
        if (!c.Text.empty()) {
            c.Match = MatchingForm(record, record.GenerateNacoFormFromRaw("510", c.Text));
            if (present(c.Match)) alreadyPresent = true;
            candidates.push_back(c);
        }
    }
    for (const Existing& v : fields410) {
        YieldToEvents();
        record.SetFldPointer(v.Index);
        if (FldIsFormerHeading(record) || FldIsSuppressedReference(record) || record.FldContainsVernacularData())
            continue;
        int bCount = 0;
        for (const RdaSubfield& sub : v.Subs) bCount += sub.Code == "b";
        if (!(v.Ind1 == "2" || (v.Ind1 == "1" && bCount >= 2))) continue;
        for (int i = static_cast<int>(v.Subs.size()) - 1; i >= 0; --i) {
            const RdaSubfield& sub = v.Subs[static_cast<size_t>(i)];
            if (IsDigitCode(sub.Code) || sub.Code == "w" || sub.Code == "i") continue;
            if (sub.Code != "b") break;
            const std::string form = VForm(record, sub.Text);
            if (form != n && (nq.empty() || form != nq)) continue;
            Candidate c{v.Ind1 + " ", SuperiorText(v.Subs), "", false, true};
            c.Match = MatchingForm(record, record.GenerateNacoFormFromRaw("510", c.Text));
            if (present(c.Match)) {
                if (validatorMode)
                    c.Drop = true;
                else
                    alreadyPresent = true;
            }
            if (candidates.size() >= kMostCandidates) return result;
            candidates.push_back(c);
        }
    }
    if (candidates.empty()) return result;
    if (alreadyPresent) {
        if (!makeNoChange) return result;
        report = "Complex situation may require attention";
    }
    for (const Candidate& c : candidates) {
        if (c.Drop || c.Text.empty()) continue;
        const std::string text = Sf('w') + "r" + Sf('i') + kSuperior + c.Text;
        record.FldAdd("510", c.Indicators, text);
        const std::string naco = record.FldNormNaco();
        if (c.FromVariant && naco != headingNaco && !(m.authorized && m.authorized(naco))) {
            record.FldDelete();
            bool told = false;
            for (const RdaAssistant::ReturnedField& f : m.unverified) told = told || f.Text == text;
            if (!told) m.unverified.push_back({"510", c.Indicators, text});
            continue;
        }
        if (makeNoChange) {
            if (naco != headingNaco) {
                AddLine(report, "Add 510 " + Shown(text));
                m.fields.push_back({"510", c.Indicators, text});
            }
            record.FldDelete();
            continue;
        }
        if (naco == headingNaco) {
            record.FldDelete();
            continue;
        }
        m.added.push_back(naco);
        m.addedTexts.push_back(text);
        m.fields.push_back({"510", c.Indicators, text});
        const std::string evaluation = record.Get008Value(29, 1);
        if (evaluation != "a" && evaluation != "b") record.Change008Value(29, "a");
        result = 1;
    }
    if (makeNoChange || m.added.size() < 2) return result;

    DropSuperiorsOfAddedSuperiors(record, m);
    return result;
}

void Add510ForHierarchicalSuperior(Utf8MarcRecordClass& record, Utf8MarcRecordClass& /*scratch*/, bool makeNoChange) {
    std::string report;
    RdaAdd510Field(record, makeNoChange, report, false);
    RdaAssistant::SetHierarchicalSuperiors(Added510Forms());
}

}  // namespace RdaAddExtraFields
