// Terms in $c of personal names: suffixes moved before the fuller form, and terms put in
// parentheses, taken out of them or left as they are, by the lists of the configuration
// folder.

#include <sstream>

#include "fields/rda/rda_collection.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/events.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"

namespace {

using RdaAddExtraFields::RdaSubfield;

std::vector<std::string> Lines(const std::string& content) {
    std::vector<std::string> lines;
    std::stringstream in(content);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool ReadConfigLines(const std::string& folder, const std::string& name, std::vector<std::string>& lines) {
    std::string content;
    if (!ReadConfigurationText(folder, name, content, "Its terms are not recognised in $c.")) return false;
    lines = Lines(content);
    return true;
}

bool Ends(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Joined(const std::vector<RdaSubfield>& subs) {
    std::string text;
    for (const RdaSubfield& sub : subs) text += Sf(sub.Code.empty() ? ' ' : sub.Code[0]) + sub.Text;
    return text;
}

}  // namespace

void RdaCollection::AddPrefix(const std::string& key, unsigned flags) {
    for (PrefixGroup& group : prefixes_) {
        if (group.Length != key.size()) continue;
        for (PrefixItem& item : group.Items) {
            if (item.Key == key) {
                item.Flags |= flags;
                return;
            }
        }
        group.Items.push_back({key, flags});
        return;
    }
    prefixes_.push_back({key.size(), {{key, flags}}});
}

void RdaCollection::LoadTermList(std::set<std::string>& dictionary, const std::string& name, Utf8MarcRecordClass& record,
                                 unsigned patternFlags, bool patterns) {
    std::string content;
    if (!ReadConfigurationText(configurationFileFolder_, name, content, "Its terms are not recognised in $c.")) return;
    ConfigurationRowProblems problems(FindFileNoCase(configurationFileFolder_, name));
    ForEachConfigurationRow(content, [&](long number, std::string_view row) {
        YieldToEvents();
        const std::string trimmed = TrimBlanks(std::string(row));
        if (trimmed.empty()) return;
        if (const std::string why = ConfigurationTextProblem(trimmed); !why.empty()) {
            problems.Add(number, why);
            return;
        }
        // A term or a pattern's beginning that normalizes to nothing would be found in
        // every $c (a pattern of "*" alone in every $c holding a blank).
        const bool pattern = patterns && trimmed.back() == '*';
        const bool hashed = pattern && Ends(trimmed, "#*");
        const std::string key =
            record.NormString(pattern ? trimmed.substr(0, trimmed.size() - (hashed ? 2 : 1)) : trimmed, true, "V");
        if (TrimBlanks(key).empty()) {
            problems.Add(number, "the row normalizes to nothing");
            return;
        }
        if (!pattern)
            dictionary.insert(key);
        else
            AddPrefix(hashed ? key : key + " ", patternFlags);
    });
    problems.Tell();
}

void RdaCollection::LoadSubfieldCConfiguration(Utf8MarcRecordClass& record) {
    if (subfieldCLoaded_) return;
    subfieldCLoaded_ = true;
    LoadTermList(parentheses_, "RdaSubfieldCConfig.ParensAllTypes.txt", record, kPrefixParentheses | kPrefixAll, true);
    LoadTermList(parentheses_, "RdaSubfieldC.Parens.Part2.txt", record, kPrefixParentheses | kPrefixAll, true);
    LoadTermList(comma_, "RdaSubfieldCConfig.NoParensAllTypes.txt", record, kPrefixAll, true);
    LoadTermList(comma_, "RdaSubfieldC.Comma.Part2.txt", record, kPrefixAll, true);
    LoadTermList(asIs_, "RdaSubfieldC.AsIsAllTypes.txt", record, 0, false);
    if (FindFileNoCase(configurationFileFolder_, "RdaSubfieldCConfig.NoParensForename.txt").empty()) return;
    LoadTermList(comma_, "RdaSubfieldCConfig.NoParensForename.txt", record, kPrefixForename, true);

    std::vector<std::string> lines;
    if (!ReadConfigLines(configurationFileFolder_, "SubfieldC.with 667 (rev Nov 2014 Unicode).txt", lines)) return;
    std::string newParentheses;
    std::string newComma;
    for (size_t i = 1; i < lines.size(); ++i) {
        YieldToEvents();
        std::vector<std::string> columns;
        std::stringstream in(lines[i]);
        for (std::string column; std::getline(in, column, '\t');) columns.push_back(column);
        auto column = [&](size_t n) { return n <= columns.size() ? columns[n - 1] : std::string(); };
        const std::string term = column(4);
        // Worksheet terms enter the dictionaries in the form the lists' terms have.
        const std::string key = record.NormString(term, true, "V");
        if (key.empty()) continue;
        if (column(6) == "Y" && parentheses_.insert(key).second) newParentheses += LowerAscii(term) + "\r\n";
        if (column(7) == "Y" && comma_.insert(key).second) newComma += LowerAscii(term) + "\r\n";
    }
    // A file is written only when the terms it lists have changed.
    for (const auto& [name, content] : {std::pair<std::string, std::string>{"NewTerms.Parentheses.txt", newParentheses},
                                        {"NewTerms.Comma.txt", newComma}}) {
        if (content.empty()) continue;
        const std::filesystem::path file = ResolveFileNoCase(configurationFileFolder_, name);
        std::string old;
        if (ReadWholeFile(file, old) && old == content) continue;
        WriteFileAtomically(file, content);
    }
}

void RdaCollection::RDA_Central_SubfieldC(Utf8MarcRecordClass& record) {
    const int at = record.FldPointer();
    const std::string tagTrue = record.FldTagTrue();
    if (tagTrue.size() != 3 || tagTrue.substr(1) != "00" || record.FldInd2() == "3") return;
    std::vector<RdaSubfield> subs;
    for (const FieldView field : record.Fields())
        if (field.Index() == at) subs = RdaAddExtraFields::SubfieldsOf(field);
    int c = RdaAddExtraFields::FindCode(subs, "c");
    if (c < 0) return;
    std::string key = record.NormString(subs[static_cast<size_t>(c)].Text, true, "V");
    static const std::set<std::string> kRoman = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    const std::string& cText = subs[static_cast<size_t>(c)].Text;
    const bool capital = !cText.empty() && UpperAscii(cText.substr(0, 1)) == cText.substr(0, 1);
    if ((key == "JR" || key == "SR" || (capital && kRoman.count(key))) && c > 0 &&
        subs[static_cast<size_t>(c) - 1].Code == "q") {
        RdaSubfield suffix = subs[static_cast<size_t>(c)];
        if (!suffix.Text.empty() && suffix.Text.back() == ',') suffix.Text.pop_back();
        if (!suffix.Text.empty() && suffix.Text.back() == '.' && key != "JR" && key != "SR") suffix.Text.pop_back();
        RdaSubfield q = subs[static_cast<size_t>(c) - 1];
        std::vector<RdaSubfield> out(subs.begin(), subs.begin() + (c - 1));
        if (!out.empty() && (out.back().Text.empty() || out.back().Text.back() != ',')) out.back().Text += ",";
        out.push_back(suffix);
        const bool qLast = static_cast<size_t>(c) + 1 == subs.size();
        if (qLast && !q.Text.empty() && (q.Text.back() == '.' || q.Text.back() == ',')) q.Text.pop_back();
        out.push_back(q);
        out.insert(out.end(), subs.begin() + c + 1, subs.end());
        record.SetFldText(Joined(out));
        if (!qLast) {
            record.SetFldPointer(at);
            record.SfdFindFirst("q", "");
            PunctuateSubfields(record, subs[static_cast<size_t>(c) - 1].Text);
        }
        record.SetFldPointer(at);
        return;
    }
    LoadSubfieldCConfiguration(record);
    if (asIs_.count(key)) return;
    bool parentheses = parentheses_.count(key) > 0;
    bool comma = !parentheses && comma_.count(key) > 0;
    if (comma && (cText.empty() || cText[0] != '(')) return;
    if (!parentheses && !comma) {
        const std::string padded = key + std::string(10, ' ');
        const bool forename = record.FldInd1() == "0";
        bool decided = false;
        for (const PrefixGroup& group : prefixes_) {
            for (const PrefixItem& item : group.Items) {
                if (padded.compare(0, group.Length, item.Key) != 0) continue;
                if (!(item.Flags & kPrefixAll) && !((item.Flags & kPrefixForename) && forename)) continue;
                parentheses = (item.Flags & kPrefixParentheses) != 0;
                comma = !parentheses;
                decided = true;
                break;
            }
            if (decided) break;
        }
        if (!decided) return;
    }
    const size_t ci = static_cast<size_t>(c);
    const std::string old = subs[ci].Text;
    if (parentheses) {
        if (!old.empty() && old[0] == '(') {
            if (key == "VIOLONCELLIST") {
                const size_t close = old.find(')');
                subs[ci].Text = "(Cellist" + (close == std::string::npos ? std::string() : old.substr(close));
            } else {
                subs[ci].Text = UCaseFirstWord(record.Utf8Mode(), old);
            }
        } else {
            if (old.find_first_of("()") != std::string::npos) return;
            const bool endsComma = !old.empty() && old.back() == ',';
            std::string bare = old;
            if (!bare.empty() && (bare.back() == ',' || bare.back() == '.')) bare.pop_back();
            bare = TrimBlanks(bare);
            bare = key == "VIOLONCELLIST" ? "Cellist" : UCaseFirstWord(record.Utf8Mode(), bare);
            subs[ci].Text = "(" + bare + ")" + (endsComma ? "," : "");
        }
        if (ci > 0 && !subs[ci - 1].Text.empty() && subs[ci - 1].Text.back() == ',')
            subs[ci - 1].Text = TrimBlanks(subs[ci - 1].Text.substr(0, subs[ci - 1].Text.size() - 1));
        record.SetFldText(Joined(subs));
        if (!old.empty() && old[0] != '(' && old.back() != ',') {
            record.SetFldPointer(at);
            record.SfdFindFirst("c", "");
            PunctuateSubfields(record, old);
        }
        record.SetFldPointer(at);
        return;
    }
    // Comma treatment.
    const size_t open = old.find('(');
    if (open != std::string::npos && !record.NormString(old.substr(0, open + 1), true, "V").empty()) return;
    const size_t close = old.rfind(')');
    if (close == std::string::npos || !record.NormString(old.substr(close), true, "V").empty()) return;
    if (close + 1 == old.size()) subs[ci].Text = old.substr(1, old.size() - 2);
    else if (close + 2 == old.size() && (old.back() == ',' || old.back() == '.'))
        subs[ci].Text = old.substr(1, old.size() - 3) + old.back();
    else return;
    if (ci > 0 && (subs[ci - 1].Text.empty() || subs[ci - 1].Text.back() != ',')) subs[ci - 1].Text += ",";
    if (ci + 1 < subs.size() && subs[ci + 1].Code == "t" && !subs[ci].Text.empty() && subs[ci].Text.back() != '-' &&
        subs[ci].Text.back() != '.')
        subs[ci].Text += ".";
    record.SetFldText(Joined(subs));
    record.SetFldPointer(at);
}
