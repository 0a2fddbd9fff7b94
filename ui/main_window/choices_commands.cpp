/*
 * Turns choices from lists into edits of the record held in session slot 0. The request builders
 * shape a list entry into a ChoicesFieldRequest, and Preview_AddChoicesField adds a field from it
 * or joins the term to a matching one; the other Preview_ functions edit the field at the caret.
 * Each command loads the slot's text into one shared record, works through that record's current
 * field and subfield, and ends in Preview_GenericFinishForChanges, a step that the early returns
 * skip.
 */
#include "ui/main_window/choices_commands.h"

#include <algorithm>

#include "engine/engine_questions.h"
#include "engine/working_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

namespace {

bool HasSameSubfield(const FieldView& field, const std::string& code, const std::string& text) {
    for (const SubfieldView s : field.Subfields())
        if (s.Code == code && s.Text == text) return true;
    return false;
}

// Tag and indicators equal, and the same $2 (or none on both sides).
bool Matches(const FieldView& field, const ChoicesFieldRequest& r) {
    if (field.Tag() != r.Tag || field.Indicators() != r.Indicators) return false;
    std::string source;
    if (r.Source.empty()) return !HasSubfield(field, "2");
    return FirstSubfield(field, "2", source) && source == r.Source;
}

const char* const kAddFieldTitle = "Add field to record";

// The current field with its $2 subfields moved after all the others, each keeping its place
// among the others of its kind.
void MoveSourceSubfieldsLast(Utf8MarcRecordClass& record) {
    const auto field = CursorField(record);
    if (!field) return;
    // The field text is rebuilt from two strings: $a A $2 lcmpt $b B becomes $a A $b B $2 lcmpt. A
    // field without $2, or with its $2 already last, is not written.
    std::string others, sources;
    for (const SubfieldView s : field->Subfields())
        (s.Code == "2" ? sources : others) += std::string(1, kDelimiter) + std::string(s.Code) + std::string(s.Text);
    if (sources.empty() || field->Text() == others + sources) return;
    record.SetFldText(others + sources);
}

}  // namespace

std::string CodeAfterDashes(const std::string& entry) {
    // Splits at the first "--": "English--eng" gives "eng". An entry without dashes comes back
    // whole, trimmed.
    const size_t at = entry.find("--");
    return TrimBlanks(at == std::string::npos ? entry : entry.substr(at + 2));
}

std::string KeyWithSigns(const std::string& key) {
    if (key.size() < 2) return key;
    // Only the second character is looked at, so "Bb minor" becomes "B♭ minor" and a later b or #
    // stays. The sign is three bytes of UTF-8 in place of one.
    if (key[1] == 'b') return key.substr(0, 1) + "\xE2\x99\xAD" + key.substr(2);  // flat
    if (key[1] == '#') return key.substr(0, 1) + "\xE2\x99\xAF" + key.substr(2);  // sharp
    return key;
}

void Preview_AddChoicesField(const ChoicesFieldRequest& request, const PaneCaret& caret) {
    ChoicesFieldRequest r = request;
    auto& slot = Session().SessionSlots[0];
    if (slot.RecordText().empty()) return;
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    std::string code336;
    if (r.Tag == "336") {
        // A 336 choice carries its code in parentheses: "text (txt)" gives the term "text", the
        // code "txt" for $b and, if the switch is on, a URI ending in "/contentTypes/txt". Without
        // the closing parenthesis the code is still used, but no URI is made from it.
        const size_t paren = r.Text.find('(');
        if (paren != std::string::npos) {
            code336 = TrimBlanks(r.Text.substr(paren + 1));
            r.Text = TrimBlanks(r.Text.substr(0, paren));
            const bool closed = !code336.empty() && code336.back() == ')';
            if (closed) code336.pop_back();
            const std::string& switches = PellworthState().WebVerifier.VerificationAddSubfield0;
            if (closed && r.Uri.empty() && switches.size() >= 4 && switches[3] == 'T')
                r.Uri = WebServiceBase("LcLinkedData") + "/vocabulary/contentTypes/" + code336;
        }
    }
    int target = -1;
    // Status 0 adds a new field, 1 joins the first matching field, and 2 joins the one at the
    // caret or else falls back to 1. Status 3 refuses if the tag is already there and otherwise
    // acts as 0.
    int status = r.Status;
    if (status == 3) {
        if (!record.FindFields(r.Tag).empty()) {
            View().ShowMessage("You can only have one " + r.Tag + " in an authority record.", kAddFieldTitle);
            return;
        }
        status = 0;
    }
    if (status == 2) {
        const long pointer = Preview_FieldPointerAtCaret(caret, record);
        const auto atCaret = CursorField(record);
        if (pointer > 0 && atCaret && Matches(*atCaret, r)) {
            target = static_cast<int>(pointer);
            if (HasSameSubfield(*atCaret, r.Code, r.Text)) return;
            // Matches has just shown that the field's $2 agrees with the request, so a second one
            // must not be added at the end.
            r.Source.clear();
        } else {
            status = 1;
        }
    }
    if (status == 1 && target < 0) {
        for (const FieldView field : record.FindFields(r.Tag)) {
            if (!Matches(field, r)) continue;
            target = field.Index();
            // The term is already in the field it would join, so the command ends without a
            // change.
            if (HasSameSubfield(field, r.Code, r.Text)) return;
            r.Source.clear();
            break;
        }
    }
    const bool joined = target >= 0;
    if (target < 0) {
        // A new field is not added when a matching one already holds the same term. This is the
        // duplicate test for status 0, which has skipped both searches above.
        for (const FieldView field : record.FindFields(r.Tag))
            if (Matches(field, r) && HasSameSubfield(field, r.Code, r.Text)) return;
        record.FldAdd(r.Tag, r.Indicators, "");
        if (!r.Extra.empty()) record.SetFldText(record.FldText() + r.Extra);
        target = record.FldPointer();
    }
    record.SetFldPointer(target);
    record.SfdAdd(r.Code, r.Text);
    if (!code336.empty()) record.SfdAdd("b", code336);
    if (!r.Performers.empty()) record.SfdAdd("n", r.Performers);
    // A new field's URI identifies the term just added: it follows the term, its code and
    // its count, and stays before the $2 added below.
    if (!joined && !r.Uri.empty()) {
        record.SetFldPointer(target);
        record.SetFldText(record.FldText() + Sf('0') + r.Uri);
    }
    // The $2 of a field names the vocabulary of the terms before it: a term joining the
    // field goes before its $2, not after it.
    if (joined) MoveSourceSubfieldsLast(record);
    // Only a new field takes the source; it is there before a 382 is finished, so that the
    // total goes after the term's URI and before the $2.
    if (!r.Source.empty() && record.FldPointer() >= 0 && record.FldTag() == r.Tag) record.SfdAdd("2", r.Source);
    if (r.Tag == "382") {
        SessionRda().Normalize382Fields(record);
        SessionFields().Build382(record);
        // Finishing starts from the edited field, wherever the two 382 steps left the pointer.
        record.SetFldPointer(target);
    }
    Preview_GenericFinishForChanges(record, 1, r.Tag, true);
}

void Preview_AddSubfieldIToField(const std::string& relationship, const PaneCaret& caret) {
    auto& slot = Session().SessionSlots[0];
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    // An empty record gives -1, so the test below stops before it looks at the field's tag.
    const long pointer = slot.RecordText().empty() ? -1 : Preview_FieldPointerAtCaret(caret, record);
    if (pointer < 1 || record.FldTag().empty() || record.FldTag()[0] != '5') {
        View().ShowMessage("Click on one of the 5XX fields, then click the 'Add' button.", "Add subfield $i");
        return;
    }
    const std::string tag = record.FldTag();
    // The search makes the found subfield the current one, which SetSfdText then overwrites; the
    // $w below works the same way. The text gets a colon, so "Employer" is stored as "Employer:".
    if (record.SfdFindFirst("i", "")) {
        if (!AskEngineYesNo("Work with an authority record",
                            "This 5XX field already contains subfield $i. Do you want to replace it?"))
            return;
        record.SetSfdText(relationship + ":");
    } else {
        record.SfdAdd("i", relationship + ":");
    }
    if (record.SfdFindFirst("w", "")) record.SetSfdText("r");
    else record.SfdAdd("w", "r");
    Preview_GenericFinishForChanges(record, 6, tag, true);
}

void Preview_AddSubfield2ToField(const std::string& code, const PaneCaret& caret) {
    auto& slot = Session().SessionSlots[0];
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    const long pointer = slot.RecordText().empty() ? -1 : Preview_FieldPointerAtCaret(caret, record);
    const char* const title = "Add subfield $2";
    if (pointer < 1) {
        View().ShowMessage("Click on fields for which subfield $2 is defined, then click the 'Add' button.", title);
        return;
    }
    const std::string tag = record.FldTag();
    // The blanks around the list and the tag make it match as a whole word: in " 370 372 " the tag
    // 372 is found, while a mere part of a tag is not.
    if ((" " + PellworthState().FieldsForSubfield2 + " ").find(" " + tag + " ") == std::string::npos) {
        View().ShowMessage("Click on one of the fields for which subfield $2 is defined, then click the 'Add $2' button.",
                           title);
        return;
    }
    if (const auto atCaret = CursorField(record); atCaret && HasSubfield(*atCaret, "2")) {
        View().ShowMessage("Subfield $2 is already present in the indicated " + tag + " field.", title);
        return;
    }
    record.SfdAdd("2", code);
    Preview_GenericFinishForChanges(record, 6, tag, true);
}

ChoicesFieldRequest MediumRequest382(char code, const std::string& entry, bool typed, const std::string& performers,
                                     int status) {
    // The index is keyed in lower case with underscores: "Bass clarinet" is looked up as
    // "bass_clarinet". It gives a position counted from 1, so 1 means values[0]. If the key is
    // unknown, the position is out of range or the value is empty, the entry itself stays the
    // term.
    std::string key = LowerAscii(entry);
    for (char& c : key)
        if (c == ' ') c = '_';
    std::string term = entry;
    const auto& index = PellworthState().MusicMediumIndex;
    const auto& values = ConfigLists().MusicMediumValues;
    if (auto it = index.find(key); it != index.end() && it->second >= 1 &&
                                   it->second <= static_cast<int>(values.size()) && !values[static_cast<size_t>(it->second - 1)].empty())
        term = values[static_cast<size_t>(it->second - 1)];
    return {"382", "0 ", std::string(1, code), term, performers, typed ? "" : "lcmpt", "", status, ""};
}

ChoicesFieldRequest CountryRequest370(const std::string& entry, bool typed, int status) {
    const size_t dashes = entry.find("--");
    std::string name = TrimBlanks(dashes == std::string::npos ? entry : entry.substr(0, dashes));
    const std::string listed = name;
    std::string vocabulary = "naf";
    // A "//" after the name marks another vocabulary: with "lcsh" behind it $2 becomes lcsh, with
    // anything else there is neither $2 nor URI. Without the marker it is naf.
    if (const size_t marker = name.find("//"); marker != std::string::npos) {
        vocabulary = name.find("lcsh", marker) != std::string::npos ? "lcsh" : "";
        name = TrimBlanks(name.substr(0, marker));
    }
    std::string uri;
    const std::string& switches = PellworthState().WebVerifier.VerificationAddSubfield0;
    if (!typed && !vocabulary.empty() && switches.size() >= 4 && switches[3] == 'T') {
        const auto& identifiers = PellworthState().GacIdentifiers;
        auto it = identifiers.find(name);
        // Tries the bare name first and then the name with its marker, since the identifiers may
        // be listed under either.
        if (it == identifiers.end()) it = identifiers.find(listed);
        if (it != identifiers.end() && !it->second.empty())
            uri = WebVerifier().GenerateLinkedLcUrlFromBits(MyScratchRecord(), vocabulary, it->second);
    }
    return {"370", "  ", "c", name, "", typed ? "" : vocabulary, uri, status, ""};
}

ChoicesFieldRequest ClassNumberRequest053(const std::string& classNumber, const std::string& caption,
                                          const std::string& nacoSymbol) {
    // A symbol that begins with DLC gives blank indicators and no $2; any other goes into $2 and
    // sets the second indicator to 4.
    const bool lc = nacoSymbol.compare(0, 3, "DLC") == 0;
    const std::string extra = caption.empty() ? "" : Sf('c') + caption;
    return {"053", lc ? "  " : " 4", "a", classNumber, "", lc ? "" : nacoSymbol, "", 0, extra};
}

void Preview_AddCountryToSubfieldAtCaret(const std::string& entry, const PaneCaret& caret) {
    auto& slot = Session().SessionSlots[0];
    if (slot.RecordText().empty()) return;
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText());
    if (Preview_FieldPointerAtCaret(caret, record) < 1) return;
    // The caret's display line up to the caret: each shown delimiter is one subfield.
    const size_t end = std::min(caret.Text.size(), static_cast<size_t>(std::max(0L, caret.SelStart)));
    std::string line = caret.Text.substr(0, end);
    if (const size_t crlf = line.rfind("\r\n"); crlf != std::string::npos) line = line.substr(crlf + 2);
    int delimiters = 0;
    // The sign ‡ takes three bytes, hence the step of 3. With the caret inside the $e of "‡a Paris
    // ‡e London" the count is 2, which picks the second subfield.
    for (size_t at = line.find("\xE2\x80\xA1"); at != std::string::npos; at = line.find("\xE2\x80\xA1", at + 3)) ++delimiters;
    if (delimiters == 0) return;
    if (record.FldTag() != "370") {
        View().ShowMessage("Click on a subfield in a 370 field in the record, then try again", "Add country to 370 subfield");
        return;
    }
    int n = 0;
    bool found = false;
    // Leaving the loop at the counted subfield keeps it current for SfdText and SetSfdText below.
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true))
        if (++n == delimiters) {
            found = true;
            break;
        }
    // A subfield that already holds " (" counts as qualified and is left alone.
    if (!found || record.SfdText().find(" (") != std::string::npos) return;
    const size_t dashes = entry.find("--");
    std::string country = TrimBlanks(dashes == std::string::npos ? entry : entry.substr(0, dashes));
    if (const size_t marker = country.find("//"); marker != std::string::npos) country = TrimBlanks(country.substr(0, marker));
    if (country.empty()) return;
    // With the entry "France--fr", the subfield "Paris" becomes "Paris (France)".
    record.SetSfdText(record.SfdText() + " (" + country + ")");
    Preview_GenericFinishForChanges(record, 1, "370", true);
}
