// Missing see references of a heading: the dispatch, and the 400s a personal name calls
// for (fuller forenames, later parts of compound surnames).

#include <string>
#include <vector>

#include "chars/utf8_char.h"
#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/validation_steps.h"
#include "validation/fixups/fixups.h"
#include "validation/record_fields.h"

using namespace fixups;

// Leaves the cursor on the 1XX heading, which both tests take as their starting field. Headings
// other than 100 and 110 get no test, nor do records of a format other than A.
void TestMissingReferences(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    if (record.MarcRecordFormat() != "A") return;
    const RecordCursorGuard cursors(record);
    if (!record.FldFindFirst("1", "")) return;
    const std::string tag = record.FldTag();
    if (tag == "100") TestMissing400ForPersonalName(v, record);
    else if (tag == "110") MVMRCFMR_Corporate(v, record);
}

namespace {

// Particles that give no reference of their own when they are the detached word.
const char* const kParticles[] = {"ABU", "BEN", "IBN", "MC", "MAC", "OF", "O", "NI", "SAINT",
                                  "ST", "STE", "SAINTE", "SAN", "SANTA", "SANTO"};
// Words that end the walk when they begin the rest of the surname.
const char* const kEndingWords[] = {"IBN", "ST", "O", "BEN", "ABU", "Y", "OF"};

// The comparison is exact, so the word must come from a normalized, upper-case form.
template <size_t N>
bool OneOf(const std::string& word, const char* const (&list)[N]) {
    for (const char* w : list)
        if (word == w) return true;
    return false;
}

std::string FirstWord(const std::string& text) {
    const size_t blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(0, blank);
}

// The reference forms of the record's 400 and 500 fields: the stored forms of their
// subfields other than $w and the numeric ones.
std::vector<std::string> ReferenceForms(Utf8MarcRecordClass& record) {
    // The 500s count as well, so a name already present as a see-also reference is not reported as
    // missing.
    std::vector<std::string> forms;
    for (const ValidatorField& f : FieldsTagged(record, "400 500")) {
        YieldToEvents();
        record.SetFldPointer(f.Pointer);
        std::string form;
        for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
            const std::string code = record.SfdCode();
            if (code == "w" || (code >= "0" && code <= "9")) continue;
            form += " " + record.SfdNorm();
        }
        // Without the trim each form would begin with a blank and the prefix test in Present would
        // fail.
        forms.push_back(TrimBlanks(form));
    }
    return forms;
}

// Only the beginning has to agree, so dates or further forenames after the key do no harm. A form
// shorter than the key does not match.
bool Present(const std::vector<std::string>& forms, const std::string& key) {
    for (const std::string& form : forms)
        if (form.compare(0, key.size(), key) == 0) return true;
    return false;
}

// Reports only; the record is not changed. The correction may be empty when no field text could be
// built.
void ReportMissing(const std::string& key, const std::string& correction) {
    Error("100", 0, 0, "Expected 400 for " + key + "... not found", correction, 0);
}

}  // namespace

void TestMissing400ForPersonalName(CertanClassUtf8& v, Utf8MarcRecordClass& record) {
    Utf8CharClass& ch = v.CharObject();
    const int heading = record.FldPointer();
    const std::string indicators = record.FldInd();
    // First indicator 3 marks a family name, which has no forename to build a reference with.
    if (record.FldInd1() == "3") return;
    // The last subfield must belong to the name itself; a heading that ends in a title, for
    // example, is left alone.
    if (!record.SfdMoveLast(true) || std::string("abcdq").find(record.SfdCode()) == std::string::npos) return;
    record.SetFldPointer(heading);
    if (!record.SfdFindFirst("a", "")) return;
    const std::string a = record.SfdText();
    const size_t comma = a.find(',');
    // Without a comma, or with nothing behind it, surname and forename cannot be told apart.
    if (comma == std::string::npos || comma + 1 == a.size()) return;
    const std::string surname = a.substr(0, comma);
    const std::string forename = TrimBlanks(a.substr(comma + 1));
    std::string forenameForm = record.NormString(forename, true, "V");
    record.SetFldPointer(heading);
    const bool hasC = record.SfdFindFirst("c", "");
    record.SetFldPointer(heading);
    std::string q, qForm;
    if (record.SfdFindFirst("q", "")) {
        q = record.SfdText();
        qForm = record.SfdNorm();
    }
    // Moves the cursor through the 400s and 500s, so everything needed from the heading has to be
    // read before this call.
    const std::vector<std::string> references = ReferenceForms(record);

    // A forename entered as initials whose fuller form stands in $q.
    if (forename.size() > 1 && forename[1] == '.' && !q.empty() && q[0] == '(' && (q.size() < 3 || q[2] != '.')) {
        std::string fuller = q.substr(1);
        // The last closing parenthesis is taken, so inner ones are kept and punctuation behind it
        // is dropped.
        const size_t close = fuller.rfind(')');
        if (close != std::string::npos) fuller = fuller.substr(0, close);
        const std::string key = record.NormString(surname, true, "V") + " " + FirstWord(qForm);
        if (!Present(references, key))
            ReportMissing(key, "+F 400" + indicators + Sf('a') + surname + ", " + fuller);
    }

    // Each later part of a compound surname, with the earlier parts behind the forename.
    std::string surnameForm = surname;
    // The blank makes L a word of its own, so "L'Estrange" is walked like a compound surname and
    // ESTRANGE gets a key.
    if (surnameForm.compare(0, 2, "L'") == 0) surnameForm[1] = ' ';
    surnameForm = record.NormString(surnameForm, true, "V");
    std::string plainForename = forename;
    if (!plainForename.empty() && plainForename.back() == ',') plainForename.pop_back();
    int pass = 0;
    // Each turn moves the first word of the surname behind the forename. "Garcia Lopez, Juan"
    // gives the key LOPEZ JUAN GARCIA and the correction "Lopez, Juan Garcia". The surname is
    // shortened and pass counted before any continue, so the loop always ends and pass keeps
    // naming the current separator.
    while (surnameForm.find(' ') != std::string::npos) {
        ++pass;
        const size_t blank = surnameForm.find(' ');
        const std::string word = surnameForm.substr(0, blank);
        const std::string rest = surnameForm.substr(blank + 1);
        surnameForm = rest;
        // With a $c in the heading the earlier parts are left out, and the key asks only for the
        // later part and the forename.
        if (!hasC) forenameForm = TrimBlanks(forenameForm + " " + word);
        if (OneOf(word, kParticles)) continue;
        if (rest.find(' ') != std::string::npos) {
            const std::string next = FirstWord(rest);
            // Ends the whole walk, not just this turn: for "Garcia y Lopez" nothing is asked under
            // Y LOPEZ or under LOPEZ.
            if (OneOf(next, kEndingWords)) return;
            // "Van der Berg" gives no reference under DER BERG; the next turn asks for BERG, with
            // VAN DER behind the forename.
            if ((next == "DER" || next == "DEN") && forenameForm.size() >= 4 &&
                forenameForm.compare(forenameForm.size() - 4, 4, " VAN") == 0)
                continue;
        }
        // A rest that begins with a one-letter word is no entry of its own, but later turns may
        // still give one.
        if (rest.size() == 1 || (rest.size() > 1 && rest[1] == ' ')) continue;
        std::string key = rest + " " + forenameForm;
        if (key.size() >= 2 && key.compare(key.size() - 2, 2, " I") == 0) key = TrimBlanks(key.substr(0, key.size() - 2));
        if (Present(references, key)) continue;
        std::string correction;
        // Finds the place in the surname as written that belongs to this turn, counting blanks and
        // hyphens, so that the correction keeps the original spelling.
        int separators = 0;
        for (size_t i = 0; i < surname.size(); ++i) {
            YieldToEvents();
            if (surname[i] != ' ' && surname[i] != '-') continue;
            if (++separators != pass) continue;
            const std::string after = surname.substr(i + 1);
            // Normalization may split words at other places than the blanks and hyphens counted
            // here. If the text behind the separator does not agree with the rest, the missing
            // reference is still reported, but without a correction.
            if (record.NormString(after, true, "V") == rest)
                correction = "+F400" + indicators + Sf('a') + UCaseFirstWord(true, after, false, &ch) + ", " +
                             plainForename + " " + TrimBlanks(surname.substr(0, i + 1));
            break;
        }
        ReportMissing(key, correction);
    }
}
