/*
 * Completes the 4XX references of an authority record with parts of its 1XX heading that they
 * lack. Preview_AddMissing400Fields chooses by heading type between personal names and other
 * headings. Both routines first read the heading, then list the references that qualify, and
 * rewrite them last; references to a former heading are passed over. Preview_SplitNameWords
 * supplies the word lists by which initials in a reference are matched with fuller forenames.
 */
#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/editing_commands.h"
#include "session/editing/field_subfields.h"
#include "session/editing/reference_completion.h"
#include "session/session_state.h"

namespace {

// An earlier form of the heading: a $w whose third position is not "n".
bool FormerHeading(const FieldView& field) {
    // The first $w decides. The padding makes the third position readable in a short value: "nne"
    // gives "e", a former heading, while "n" gives "n".
    for (const SubfieldView s : field.Subfields())
        if (s.Code == "w") return (TrimBlanks(std::string(s.Text)) + "nnnn")[2] != 'n';
    return false;
}

std::string DropTrailing(std::string text, char c) {
    if (!text.empty() && text.back() == c) text.pop_back();
    return text;
}

std::string DropLeading(std::string text, char c) {
    if (!text.empty() && text.front() == c) text.erase(0, 1);
    return text;
}

// SetFldText writes to the current field, so the pointer has to be set first.
void Rewrite(Utf8MarcRecordClass& record, int index, const EditSubfields& subs) {
    record.SetFldPointer(index);
    record.SetFldText(JoinSubfields(subs));
}

// Gathers numeration, the $c and $d run, the two halves of the dates and the fuller forenames from
// the heading, then treats each chosen 400 according to its last subfield. A pointer of 1 or more
// limits the work to that one field; a lower one takes them all.
void CompletePersonalName(Utf8MarcRecordClass& record, int pointer) {
    int headingIndex = -1;
    EditSubfields heading;
    std::string ind1;
    for (const FieldView field : record.FindFields("1XX")) {
        headingIndex = field.Index();
        heading = SubfieldsOf(field);
        ind1 = std::string(field.Ind1());
        break;
    }
    if (headingIndex < 0) return;
    if (ind1 != "0" && ind1 != "1" && ind1 != "2") return;
    const bool forename = ind1 == "0";
    std::string rememberedB, run, birth, death;
    NameWords fuller;
    bool haveFuller = false;
    for (const EditSubfield& s : heading) {
        YieldToEvents();
        switch (s.code) {
        case 'a':
            break;
        case 'b':
            if (forename) rememberedB = s.text;
            break;
        case 'c':
            // $c and $d are kept together in heading order, codes included, so that the run can be
            // appended to a reference in one piece.
            run += Sf('c') + s.text;
            break;
        case 'd': {
            run += Sf('d') + s.text;
            const size_t hyphen = s.text.find('-');
            if (hyphen != std::string::npos) {
                // "1355-1401" splits into birth "1355-", normalized with its hyphen for the later
                // comparison, and death "1401". Without a hyphen both stay empty and no open date
                // is completed.
                birth = record.NormString(s.text.substr(0, hyphen + 1), true, "V");
                if (!birth.empty()) death = TrimBlanks(s.text.substr(hyphen + 1));
            }
            break;
        }
        case 'q':
            // The order of the trimming matters: "(Jane Ruth)," loses "(", then the comma, then
            // the ")" that the comma had covered.
            Preview_SplitNameWords(record, DropTrailing(DropTrailing(DropLeading(s.text, '('), ','), ')'), fuller);
            haveFuller = true;
            break;
        default:
            // Any other subfield, such as a title, means the heading is more than a plain name.
            // Nothing has been written yet, so the record is left unchanged.
            return;
        }
    }
    // Sources for the fuller forenames rank as heading $q, then the first 378 $q, then what
    // follows ", " in the 100 $a. If none of them gives words, initials are not expanded.
    if (!haveFuller) {
        bool from378 = false;
        for (const FieldView field : record.FindFields("378"))
            for (const SubfieldView s : field.Subfields())
                if (!from378 && s.Code == "q") {
                    Preview_SplitNameWords(record, std::string(s.Text), fuller);
                    from378 = true;
                }
        if (!from378) {
            for (const FieldView field : record.FindFields("100")) {
                for (const SubfieldView s : field.Subfields()) {
                    if (s.Code != "a") continue;
                    const std::string a = DropTrailing(std::string(s.Text), ',');
                    const size_t comma = a.find(", ");
                    if (comma != std::string::npos) Preview_SplitNameWords(record, a.substr(comma + 2), fuller);
                    break;
                }
                break;
            }
        }
    }

    std::vector<int> references;
    for (const FieldView field : record.FindFields("400")) {
        if (FormerHeading(field)) continue;
        if (pointer >= 1 && field.Index() != pointer) continue;
        references.push_back(field.Index());
    }
    for (int index : references) {
        // The pointer stays on this reference for the whole pass; the direct SetFldText and SfdAdd
        // calls below depend on it.
        record.SetFldPointer(index);
        const std::string ind = record.FldInd();
        EditSubfields subs;
        for (const FieldView field : record.Fields())
            if (field.Index() == index) subs = SubfieldsOf(field);
        if (subs.empty()) continue;
        // Taken once, before anything is added: a reference that ended in $a goes through all the
        // steps of that branch even after it has gained $b, $c or $d.
        const char last = subs.back().code;
        if (last == 'a') {
            if (!ind.empty() && ind[0] == '0' && !rememberedB.empty()) {
                record.SfdAdd("b", rememberedB);
                // The subfields are read again so that the joins below include the $b just added
                // instead of writing the field back without it.
                for (const FieldView field : record.Fields())
                    if (field.Index() == index) subs = SubfieldsOf(field);
            }
            if (!run.empty()) {
                std::string text = JoinSubfields(subs);
                // A run that opens with a parenthesis follows directly; any other needs a comma,
                // which is not doubled: "$aDoe, J. R." and "$d1950-" give "$aDoe, J. R.,$d1950-".
                if (run.compare(0, 3, Sf('c') + "(") == 0)
                    text += run;
                else
                    text += (EndsWith(text, ",") ? "" : ",") + run;
                record.SetFldText(text);
                for (const FieldView field : record.Fields())
                    if (field.Index() == index) subs = SubfieldsOf(field);
            }
            if (fuller.Count() > 0) {
                size_t aAt = 0;
                while (aAt < subs.size() && subs[aAt].code != 'a') ++aAt;
                if (aAt >= subs.size()) continue;
                const std::string a = DropTrailing(subs[aAt].text, ',');
                const size_t comma = a.find(", ");
                if (comma == std::string::npos) continue;
                NameWords words;
                Preview_SplitNameWords(record, a.substr(comma + 2), words);
                // Expansion needs at least one initial to expand. The limit on the count also
                // keeps fuller.Words[i] within range in the loops below.
                if (!words.HasInitial || words.Count() > fuller.Count()) continue;
                // Words are compared by position over the shorter length: "J." agrees with "Jane"
                // and counts as shortened, "K." does not agree. If no word is shorter than its
                // counterpart, $q would add nothing and is not made.
                bool agree = true, shortened = false;
                for (size_t i = 0; i < words.Words.size() && agree; ++i) {
                    const std::string& r = words.Words[i].Matching;
                    const std::string& f = fuller.Words[i].Matching;
                    if (r.size() < f.size()) shortened = true;
                    const size_t n = std::min(r.size(), f.size());
                    if (r.compare(0, n, f, 0, n) != 0) agree = false;
                }
                if (!agree || !shortened) continue;
                // Only as many fuller words are taken as the reference has, so "J. R." against
                // "Jane Ruth Ann" gives "Jane Ruth". No blank follows a word ending in "-", which
                // keeps "Jean-Paul" together.
                std::string fullText;
                for (size_t i = 0; i < words.Words.size(); ++i) {
                    if (i > 0 && !EndsWith(fuller.Words[i - 1].Word, "-")) fullText += " ";
                    fullText += fuller.Words[i].Word;
                }
                // The comma moves from $a to the end of $q when a date follows: "$aDoe, J.
                // R.,$d1950-" becomes "$aDoe, J. R.$q(Jane Ruth),$d1950-".
                subs[aAt].text = a;
                EditSubfield q{'q', "(" + fullText + ")"};
                if (aAt + 1 < subs.size() && subs[aAt + 1].code == 'd') q.text += ",";
                subs.insert(subs.begin() + static_cast<long>(aAt) + 1, q);
                Rewrite(record, index, subs);
            }
        } else if (last == 'c') {
            // A reference with its dates already holds the run from the $d on
            // ("Deer-Doe, Jane,$csaint,$d1355-1401,$cspirit"): appending it again would
            // give it two.
            const size_t d = run.find(Sf('d'));
            bool dated = false;
            for (const EditSubfield& s : subs) dated = dated || s.code == 'd';
            if (d != std::string::npos && !dated) record.SetFldText(JoinSubfields(subs) + "," + run.substr(d));
        } else if (last == 'd') {
            record.SetFldPointer(index);
            // An open date is closed only when it is the heading's own birth date: "1355-" becomes
            // "1355-1401". If the heading's date is open too, death is empty and the text stays
            // the same.
            if (EndsWith(subs.back().text, "-") && !birth.empty() &&
                record.NormString(subs.back().text, true, "V") == birth) {
                subs.back().text += death;
                Rewrite(record, index, subs);
            }
        } else if (last == 'q') {
            if (!run.empty()) record.SetFldText(JoinSubfields(subs) + "," + run);
        }
    }
}

// Has two separate cases: for type 5 a closing run of $n, $d and $c is copied to the 41X
// references, otherwise a closing parenthetical qualifier is copied to the 4XX references. The
// first case returns, so one call does not do both.
void CompleteOtherHeading(Utf8MarcRecordClass& record, int pointer, int headingType) {
    EditSubfields heading;
    int headingIndex = -1;
    for (const FieldView field : record.FindFields("1XX")) {
        heading = SubfieldsOf(field);
        headingIndex = field.Index();
        break;
    }
    if (headingIndex < 0 || heading.empty()) return;
    const EditSubfield& last = heading.back();
    if (headingType == 5 && (last.code == 'n' || last.code == 'd' || last.code == 'c')) {
        size_t first = heading.size();
        // Walks back to the start of the closing run: for "$aCongress$n(2nd :$d1990 :$cParis)"
        // first stops at 1, and the three subfields after $a are copied with their punctuation.
        while (first > 0 && (heading[first - 1].code == 'n' || heading[first - 1].code == 'd' ||
                             heading[first - 1].code == 'c'))
            --first;
        const std::string runText = JoinSubfields(EditSubfields(heading.begin() + static_cast<long>(first), heading.end()));
        std::vector<std::pair<int, EditSubfields>> targets;
        for (const FieldView field : record.FindFields("41X")) {
            if (FormerHeading(field) || (pointer >= 1 && field.Index() != pointer)) continue;
            EditSubfields subs = SubfieldsOf(field);
            if (!subs.empty() && subs.back().code == 'a') targets.push_back({field.Index(), subs});
        }
        for (auto& [index, subs] : targets) {
            record.SetFldPointer(index);
            record.SetFldText(JoinSubfields(subs) + runText);
        }
        return;
    }
    if (!EndsWith(last.text, ")")) return;
    long open = -1;
    int depth = 0;
    // Counting depth from the end finds the "(" that pairs with the final ")": in "Name (Paris
    // (France))" that is the one before "Paris", not the one before "France".
    for (long i = static_cast<long>(last.text.size()) - 1; i >= 0; --i) {
        if (last.text[static_cast<size_t>(i)] == ')') ++depth;
        if (last.text[static_cast<size_t>(i)] == '(') {
            --depth;
            if (depth < 1) {
                open = i;
                break;
            }
        }
    }
    // With a surplus ")", as in "Name (Paris))", the count does not return to zero, and the last
    // "(" is used instead.
    if (open < 0) {
        const size_t any = last.text.rfind('(');
        open = any == std::string::npos ? -1 : static_cast<long>(any);
    }
    if (open < 1) return;  // no "(", or the whole subfield is in parentheses
    const std::string qualifier = " " + last.text.substr(static_cast<size_t>(open));
    // A bare number from (1) to (9) is not copied to the references; "(10)" or "(Paris)" is.
    for (int n = 1; n <= 9; ++n)
        if (qualifier == " (" + std::to_string(n) + ")") return;
    std::vector<std::pair<int, EditSubfields>> targets;
    for (const FieldView field : record.FindFields("4XX")) {
        if (pointer >= 1 && field.Index() != pointer) continue;
        if (FormerHeading(field)) continue;
        EditSubfields subs = SubfieldsOf(field);
        if (subs.empty() || (subs.back().code != 'a' && subs.back().code != 't')) continue;
        // A reference that already has a parenthesis in its last subfield is skipped, so a second
        // run does not add the qualifier again.
        if (subs.back().text.find('(') != std::string::npos) continue;
        if (headingType == 7 && subs.back().text.find(',') != std::string::npos) continue;
        targets.push_back({field.Index(), subs});
    }
    for (auto& [index, subs] : targets) {
        subs.back().text += qualifier;
        Rewrite(record, index, subs);
    }
}

}  // namespace

// A word runs through the next blank, "." or "-": "Jean-Paul R." gives "Jean-", "Paul" and "R.".
// The search starts at the second character, so a mark in first place does not end a word, and the
// added blanks give the last word an end. Words are appended to what the list holds, and the limit
// counts those too.
void Preview_SplitNameWords(Utf8MarcRecordClass& record, const std::string& input, NameWords& words, size_t limit) {
    std::string text = input + "  ";
    while (!text.empty()) {
        size_t end = std::string::npos;
        for (size_t i = 1; i < text.size(); ++i)
            if (text[i] == ' ' || text[i] == '.' || text[i] == '-') {
                end = i;
                break;
            }
        if (end == std::string::npos) end = text.size() - 1;
        const std::string word = TrimBlanks(text.substr(0, end + 1));
        text = text.substr(end + 1);
        const size_t firstNonBlank = text.find_first_not_of(' ');
        text = firstNonBlank == std::string::npos ? std::string() : text.substr(firstNonBlank);
        if (word.empty()) continue;
        if (word.back() == '.') words.HasInitial = true;
        if (words.Words.size() >= limit) break;
        std::string matching = record.NormString(word, true, "V");
        if (matching.empty()) matching = "+++_";
        words.Words.push_back({word, matching});
    }
}

// Type 4 is the personal name; 2, 3, 5, 6 and 7 go to the other routine, and any other type
// changes nothing.
void Preview_AddMissing400Fields(Utf8MarcRecordClass& record, int fieldPointer, int headingType) {
    RecordCursorGuard guard(record);
    if (headingType == 4)
        CompletePersonalName(record, fieldPointer);
    else if (headingType >= 2 && headingType <= 7)
        CompleteOtherHeading(record, fieldPointer, headingType);
}

void Preview_AddMissing400Fields(Utf8MarcRecordClass& record, int fieldPointer) {
    Preview_AddMissing400Fields(record, fieldPointer, Session().SessionHeadingType);
}
