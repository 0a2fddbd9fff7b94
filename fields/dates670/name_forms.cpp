// The forms of the person's name, and dates that follow one in a citation.
#include <string>

#include "fields/dates670/field670_parser.h"
#include "fields/dates670/parser_text.h"
#include "platform/events.h"

using namespace Parser670Text;

namespace {

bool IsNameTag(const std::string& tag) { return tag == "100" || tag == "400" || tag == "500"; }

// The stored normalized form of the field's first subfield `code`; "" without one.
std::string FirstNorm(Utf8MarcRecordClass& record, const char* code) {
    return record.SfdFindFirst(code, "") ? record.SfdNorm() : "";
}

}  // namespace

void Field670Parser::CollectNameForms(Utf8MarcRecordClass& record) {
    for (bool more = record.FldMoveTop(); more; more = record.FldMoveNext(true)) {
        YieldToEvents();
        if (record.FldDeleted() || !IsNameTag(record.FldTag())) continue;
        const int pointer = record.FldPointer();
        const bool vernacular = record.FldContainsVernacularData();
        record.SetFldPointer(pointer);
        if (vernacular || !record.SfdFindFirst("a", "")) continue;
        NameForm form;
        form.NormalizedName = record.SfdNorm();
        const std::string naco = record.SfdNormNaco();
        const long comma = InStr(naco, ",");
        if (comma) {
            form.Surname = Left(naco, comma - 1);
            form.Forenames = Mid(naco, comma + 2);
            form.DirectOrder = form.Forenames + " " + form.Surname;
        }
        form.FullerForm = FirstNorm(record, "q");
        form.Titles = FirstNorm(record, "c");
        nameForms_.push_back(form);
        record.SetFldPointer(pointer);
        CollectNameFormsFromField(record);
        record.SetFldPointer(pointer);
    }
}

void Field670Parser::CollectNameFormsFromField(Utf8MarcRecordClass& record) {
    if (!IsNameTag(record.FldTag()) || !record.SfdFindFirst("a", "")) return;
    std::string joined = record.SfdNorm();
    for (const char* code : {"q", "b", "c"}) {
        const std::string n = FirstNorm(record, code);
        if (!n.empty()) joined += " " + n;
    }
    std::string words = joined;
    while (!words.empty()) {
        YieldToEvents();
        const std::string word = TakeFirstWord(words);
        std::string month;
        if (word.empty() || !WordIsMonth(word, month, " 19, 2013")) continue;
        if (!Holds(NameMonths, " " + month + " ")) NameMonths += month + " ";
    }
}

bool Field670Parser::ParseAuthority670_PersonalDates_NameFollowedByYear(Utf8MarcRecordClass& record,
                                                                        const std::string& after,
                                                                        const std::string& segment) {
    std::string words = after;
    std::string first = TakeFirstWord(words);
    std::string probe = first;
    if (IsFourDigitYear(record, probe)) {
        const long at = InStr(segment, probe);
        if (!at) return false;
        const std::string r = Mid(segment, at + 4);
        if (r.empty()) return AddCandidateDate(1, probe, DateSource::NameThenYear, false);
        if (!StartsWith(r, "-")) return false;
        const std::string two = Left(r, 2);
        if (r == "-" || two == "- " || two == "-)" || two == "-," || Left(r, 5) == "-....") {
            AddCandidateDate(1, probe, DateSource::NameThenYear, false);
            return true;
        }
        std::string death = TrimBlanks(Mid(r, 2, 4));
        if (IsFourDigitYear(record, death) &&
            LeadingDigitsValueBlanksIgnored(death) > LeadingDigitsValueBlanksIgnored(probe) + 24) {
            AddCandidateDate(1, probe, DateSource::NameThenYear, false);
            AddCandidateDate(2, death, DateSource::NameThenYear, false);
            return true;
        }
        return false;
    }
    std::string year = TakeFirstWord(words);
    if (!IsFourDigitYear(record, year)) return false;
    const long at = InStr(segment, year);
    if (!at || Len(Mid(segment, at)) < 5) return false;
    if (Mid(segment, at + 4, 1) != "-") return false;
    std::string w;
    if (segment.size() > 5) {
        w = FirstWord(Norm(record, Mid(segment, at + 5)));
        if (!w.empty() && IsDigit(w[0])) {
            if (w.size() == 2) w = Left(year, 2) + w;
            else if (w.size() != 4) return false;
            if (!IsFourDigitYear(record, w) ||
                LeadingDigitsValueBlanksIgnored(w) - LeadingDigitsValueBlanksIgnored(year) < 24)
                return false;
        } else {
            w.clear();
        }
    }
    AddCandidateDate(1, year, DateSource::NameThenYear, false);
    if (!w.empty()) AddCandidateDate(2, w, DateSource::NameThenYear, false);
    return true;
}

bool Field670Parser::ParseAuthority670_PersonalDates_NameFormMatches(Utf8MarcRecordClass& record,
                                                                     const std::string& word,
                                                                     const std::string& segment) {
    // A further part of the name is written as a name: a capital followed by
    // lower-case letters, wherever the segment holds the word.
    std::string rest = segment;
    bool seen = false;
    while (!rest.empty()) {
        YieldToEvents();
        std::string raw = TakeFirstWord(rest);
        if (Norm(record, raw) != word) continue;
        seen = true;
        while (!raw.empty() && !((raw[0] >= 'A' && raw[0] <= 'Z') || (raw[0] >= 'a' && raw[0] <= 'z')))
            raw.erase(0, 1);
        if (raw.empty() || raw[0] < 'A' || raw[0] > 'Z') return false;
        bool lower = false;
        for (size_t i = 1; i < raw.size(); ++i) lower = lower || (raw[i] >= 'a' && raw[i] <= 'z');
        if (!lower && raw.size() > 1) return false;
    }
    return seen;
}

bool Field670Parser::ParseAuthority670_PersonalDates_NameAndYear(Utf8MarcRecordClass& record,
                                                                 const std::string& segmentIn) {
    std::string segment = segmentIn;
    for (long open = InStr(segment, "("); open;) {
        const long close = InStr(segment, ")", open + 1);
        if (!close) break;
        if (!HoldsDigit(Mid(segment, open + 1, close - open - 1))) {
            segment = Left(segment, open - 1) + Mid(segment, close + 1);
            open = InStr(segment, "(", open + 1);
        } else {
            open = InStr(segment, "(", open + 1);
        }
    }
    const std::string n = Norm(record, segment);
    bool answer = false, yearMet = false;

    // Step 5 on one text after a name form; true ends the whole operation.
    auto afterName = [&](std::string t) -> bool {
        while (true) {
            if (ParseAuthority670_PersonalDates_NameFollowedByYear(record, t, segment)) {
                answer = true;
                return false;
            }
            std::string words = t;
            bool restart = false;
            for (int k = 0; k < 3 && !words.empty(); ++k) {
                const std::string word = TakeFirstWord(words);
                std::string probe = word, month;
                if (!yearMet && IsFourDigitYear(record, probe)) {
                    yearMet = true;
                    if (words.empty()) return ParseAuthority670_PersonalDates_NameFollowedByYear(record, probe, segment);
                    t = probe + " " + words;
                    restart = true;
                    break;
                }
                if (WordIsMonth(word, month) || HoldsDigit(word)) return false;
                if (!ParseAuthority670_PersonalDates_NameFormMatches(record, word, segment)) return false;
            }
            if (!restart) return false;
        }
    };

    for (const NameForm& form : nameForms_) {
        YieldToEvents();
        std::vector<std::string> forms;
        if (!form.NormalizedName.empty()) {
            forms.push_back(form.NormalizedName);
            if (!form.Surname.empty() && Holds(form.Forenames, " "))
                forms.push_back(form.Surname + " " + FirstWord(form.Forenames));
            if (!form.Titles.empty()) forms.push_back(form.NormalizedName + " " + form.Titles);
            if (!form.FullerForm.empty())
                forms.push_back(form.NormalizedName + " " + form.Titles + " " + form.FullerForm);
        }
        if (!form.DirectOrder.empty()) forms.push_back(form.DirectOrder);
        if (forms.empty()) break;
        for (const std::string& f : forms) {
            if (f.empty()) continue;
            for (long at = InStr(n, f); at; at = InStr(n, f, at + 1)) {
                const std::string before = " " + Left(n, at - 1) + " ";
                if (Holds(before, " NOT ") || Holds(before, "CANNOT")) break;
                if (Mid(n, at + Len(f), 1) != " ") continue;
                if (afterName(TrimBlanks(Mid(n, at + Len(f))))) return true;
            }
        }
        if (form.Surname.empty()) continue;
        for (long at = InStr(n, form.Surname); at; at = InStr(n, form.Surname, at + 1)) {
            const long fore = form.Forenames.empty() ? 0 : InStr(n, form.Forenames, at);
            if (fore) {
                const long blank = InStr(n, " ", fore);
                if (blank && ParseAuthority670_PersonalDates_NameFollowedByYear(record, Mid(n, blank + 1), segment))
                    return true;
            }
            if (yearMet) continue;
            const long blank = InStr(n, " ", at + Len(form.Surname));
            if (!blank) continue;
            std::string words = Mid(n, blank + 1);
            for (int k = 0; k < 3 && !words.empty(); ++k) {
                const std::string word = TakeFirstWord(words);
                std::string probe = word;
                if (IsFourDigitYear(record, probe)) {
                    yearMet = true;
                    if (afterName(words.empty() ? probe : probe + " " + words)) return true;
                    break;
                }
                if (!ParseAuthority670_PersonalDates_NameFormMatches(record, word, segment)) break;
            }
        }
    }
    return answer;
}
