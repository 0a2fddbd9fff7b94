/*
 * Carries out the Move and "Move as" commands, which copy a field into the authority record of
 * slot 0 under a tag and indicators that fit there. The field is read from MyMarcRecord2, while
 * LoadAuthority refills MyMarcRecord1 from the session as the record to be changed. A successful
 * move then adds its field and ends in Preview_GenericFinishForChanges. Move refuses by disabling
 * its button, and "Move as" refuses with a message. Access points and 880 fields also pass through
 * SettleFinalFullStop, which may put a question to the user.
 */
#include <string>
#include <vector>

#include "engine/working_record.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/blank_list.h"
#include "record/text/text_helpers.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/texts/texts_internal.h"
#include "session/texts/texts_tab.h"
#include "validation/verification/web_verification.h"

namespace {


// Changes no record, so the "Move as" branches can return through it as long as they have not
// added a field.
void NotHandled() {
    View().ShowMessage(
        "Sorry: this program has no logic for the 'Move as' button in the current circumstances.\r\n\r\n"
        "Unless you pressed the button in error, please report what you wanted to do, with details of the records "
        "involved.",
        "Move as");
}


// The relationship of a new 5XX: "" for none (an empty list shows no dialog).
std::string AskRelationship() {
    const std::vector<std::string>& list = ChangeFieldRelationshipDesignators();
    if (list.empty()) return "";
    // Trimming turns an answer of mere blanks into "", which callers take as no relationship.
    return TrimBlanks(TextsDialogs().AskRelationship(list));
}

// The field must be added first, because SfdAdd names no field and works on the current one. $i
// and $w are written together: in an authority tracing, "r" in $w says that the relationship
// stands in $i.
void AddWithRelationship(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                         const std::string& text, const std::string& relationship) {
    record.FldAdd(tag, indicators, text, false);
    if (!relationship.empty()) {
        record.SfdAdd("i", relationship);
        record.SfdAdd("w", "r");
    }
    Preview_GenericFinishForChanges(record, 1, tag, true);
}

// Returns the shared working record, not a copy. Each call overwrites what it held with the
// session's text, so changes that have not been through the finish are lost when it is called
// again.
Utf8MarcRecordClass& LoadAuthority() {
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    return record;
}

// The new tag and indicators of a field moved from a bibliographic record; false when
// the tag is not movable.
bool BibliographicMove(const std::string& tag, std::string& indicators, std::string& text) {
    // Missing indicators are read as a blank, so a short indicator string does not fail here.
    const std::string second = indicators.size() >= 2 ? indicators.substr(1, 1) : " ";
    if (tag == "034" || tag == "060") {
        indicators = " " + second;
    } else if (tag == "050") {
        indicators = " " + second;
        // Only the code letter of the first $3 is replaced, so "$aPN1$bA1$3v. 1-5" becomes
        // "$aPN1$bA1$dv. 1-5" and the text keeps its length.
        const size_t at = text.find(Sf('3'));
        if (at != std::string::npos) text[at + 1] = 'd';
    } else if (tag == "055") {
        // The source's second indicator is folded into two values: 6 gives " 0" and 3 gives " 4".
        indicators = InBlankList(second, "0 1 2 6 7") ? " 0" : " 4";
    } else if (tag == "070") {
        indicators = "  ";
    } else if (tag == "382") {
        indicators = indicators.substr(0, 1) + " ";
    } else if (!InBlankList(tag, "043 046 052 072 080 082 083 086 336 380 383 384 385 386 388")) {
        // Tags in this list keep their indicators and text unchanged. Together with the branches
        // above they must match kMovable in texts_controls.cpp, which decides when the button is
        // enabled.
        return false;
    }
    return true;
}

}  // namespace

// A selection in the authority pane makes that record the source, so a field can be copied within
// it, for instance its own 100 as a 500. Otherwise the field at the caret of the source pane is
// taken, with no selection needed.
void Preview_TextsTabMove(const TextsTabPanes& panes) {
    auto& s = Session();
    const bool inAuthority = panes.Authority.SelLength > 0;
    const int slot = inAuthority ? 0 : std::clamp(s.m_iTextSourceIndex, 0, 2);
    Utf8MarcRecordClass& source = MyMarcRecord2();
    source.SetMarcRecordIn(s.SessionSlots[static_cast<size_t>(slot)].RecordText());
    const TextsTabPane& pane = inAuthority ? panes.Authority : panes.Source;
    const long pointer = s.SessionSlots[static_cast<size_t>(slot)].RecordText().empty()
                             ? -1
                             : Preview_FieldPointerAtCaret(pane.Caret(), source);
    // Refusing a move turns the button off and removes the tag from its caption, without a
    // message.
    auto disable = [] {
        SessionEnable("cmdBibRecord(1)", false);
        View().SetCaptionOf("cmdBibRecord(1)", "Move");
    };
    if (pointer < 1) return disable();
    std::string tag, indicators, text;
    // Reads the field on which Preview_FieldPointerAtCaret left the record; there is no
    // SetFldPointer in between, so that lookup has to come first.
    source.FldLoadInfo(tag, indicators, text);
    std::string relationship;
    if (source.MarcRecordFormat() == "A") {
        // Comparing the tags as text works because they are three digits long: 110 lies between
        // "100" and "151" and becomes 510.
        if (tag >= "100" && tag <= "151") {
            tag = "5" + tag.substr(1);
            // A 5XX that already has a $i keeps its relationship, so the user is asked just when
            // there is none.
            relationship = AskRelationship();
        } else if (tag >= "500" && tag <= "599" && text.find(Sf('i')) == std::string::npos) {
            relationship = AskRelationship();
        }
    } else if (!BibliographicMove(tag, indicators, text)) {
        return disable();
    }
    // The relationship has been asked for by now, so the authority record is read from the session
    // after the dialog has closed.
    AddWithRelationship(LoadAuthority(), tag, indicators, text, relationship);
}

// Returns the text with or without its final full stop. The helper's answer 1 keeps the stop and 2
// removes it; otherwise the wording of the title is consulted, and the user is asked if that
// settles nothing. An empty title, as Move880 passes, offers no evidence and leads to the
// question.
std::string SettleFinalFullStop(const std::string& original, const std::string& titleText, const std::string& tag) {
    std::string text = original;
    Utf8MarcRecordClass& scratch = MyScratchRecord2();
    const int answer = IsTheFullStopAtTheEndProbablyIntegral(scratch.Utf8Mode(), text,
                                                              [] { return std::vector<std::string>{}; });
    if (answer == 1) return text;
    // A stop just inside a closing quotation mark is removed too, so text ending in .\" ends in \"
    // afterwards. Text without a final stop is returned unchanged.
    auto remove = [&] {
        if (!text.empty() && text.back() == '.') return TrimBlanks(text.substr(0, text.size() - 1));
        if (text.size() >= 2 && (text.back() == '\'' || text.back() == '"') && text[text.size() - 2] == '.')
            return text.substr(0, text.size() - 2) + text.back();
        return text;
    };
    if (answer == 2) return remove();
    bool ask = true;
    const size_t blank = text.rfind(' ');
    if (blank != std::string::npos && text.back() == '.') {
        // Keeping the blank in front makes the search match the beginning of a word, so " Dept."
        // is not found inside a longer word.
        const std::string word = text.substr(blank);  // the blank included
        if (!titleText.empty() && titleText.find(word) != std::string::npos) {
            // The word with its full stop stands in the title: the stop is the word's.
            return text;
        }
        // Looks for the word without its stop: for "Health Dept." the title "Health Dept; report"
        // shows " Dept" followed by a semicolon, so the stop is taken as mere punctuation and
        // removed without asking. The title "Health Dept. report" would already have kept it
        // above.
        const std::string bare = word.substr(0, word.size() - 1);
        const size_t at = titleText.find(bare);
        if (at != std::string::npos) {
            const size_t after = at + bare.size();
            if (after < titleText.size() && (titleText[after] == ' ' || titleText[after] == ';' || titleText[after] == ')'))
                ask = false;
        }
        if (!ask) return remove();
    }
    const std::string shown = RecordFormToPanelText(text, false);
    if (TextsDialogs().AskYesNo("Move 7XX as 5XX", "May the quillane remove the full stop from the end of the new " +
                                                       tag + " field?\n\n" + shown))
        return remove();
    return text;
}

namespace {

// Turns a heading field of the bibliographic record into a 4XX when the target is 21 and into a
// 5XX otherwise; headingRule in texts_controls.cpp enables the button for targets 21 and 28. The
// questions about relationship and full stop come before the authority record is loaded.
void MoveAccessPoint(Utf8MarcRecordClass& source, int pointer) {
    std::string titleText;
    if (const auto title = FirstField(source, "245")) titleText = title->Text();
    source.SetFldPointer(pointer);
    std::string tag, indicators, text;
    source.FldLoadInfo(tag, indicators, text);
    const std::string digits = tag.substr(1);
    const bool as4xx = TextsTab().Target == 21;
    const std::string newTag = (as4xx ? "4" : "5") + digits;
    std::string newInd, excluded;
    // Codes that are not carried over, chosen by the last two digits of the tag. $i and $w are in
    // all four lists, so a 5XX does not get them twice when the relationship is put in front.
    if (digits == "00") excluded = "ejuvwxyzix0123456789";
    else if (digits == "10") excluded = "euivxyzw0123456789";
    else if (digits == "11") excluded = "ijuvwxyz0123456789";
    else excluded = "eivwxyz0123456789";
    newInd = (digits == "30" ? indicators.substr(1, 1) : indicators.substr(0, 1)) + " ";
    const std::vector<TextsSubfield> subfields = TextsSubfieldsOf(text);
    std::string out;
    if (!as4xx) {
        std::string relationship;
        // The first $i of the source supplies the relationship, and the user is asked only if that
        // yields nothing.
        for (const TextsSubfield& sf : subfields)
            if (sf.Code == 'i') {
                relationship = UCaseFirstWord(source.Utf8Mode(), sf.Text);
                break;
            }
        if (relationship.empty()) relationship = AskRelationship();
        if (!relationship.empty()) out = Sf('w') + "r" + Sf('i') + relationship;
    }
    // Marks where the heading begins, so that the test below does not put a full stop after the
    // relationship when no heading text has been copied yet.
    const size_t prefixLength = out.size();
    bool skipped = false;
    for (const TextsSubfield& sf : subfields) {
        if (excluded.find(sf.Code) != std::string::npos) {
            skipped = true;
            continue;
        }
        // When the subfield just before a $t was dropped, its closing punctuation went with it, so
        // a stop is supplied: "$aSmith$eauthor.$tPoems" becomes "$aSmith.$tPoems". Nothing is
        // added after a hyphen, as in an open date, or after an existing stop.
        if (skipped && sf.Code == 't' && out.size() > prefixLength && out.back() != '-' && out.back() != '.') out += '.';
        skipped = false;
        out += Sf(sf.Code) + sf.Text;
    }
    out = TrimBlanks(out);
    // A comma that led to a dropped subfield would be left at the end: "$aSmith,$eauthor" gives
    // "$aSmith". This comes before the full stop is settled, so that step sees the real ending.
    if (!out.empty() && out.back() == ',') out = TrimBlanks(out.substr(0, out.size() - 1));
    out = SettleFinalFullStop(out, titleText, newTag);
    Utf8MarcRecordClass& record = LoadAuthority();
    record.FldAdd(newTag, newInd, out, false);
    Preview_GenericFinishForChanges(record, 1, newTag, true);
}

// Gathers the language codes of the 041 into a single new 377, leaving out those the authority
// record already has. With "$aeng fre$heng" and an existing 377 $aeng, the new field is "$afre".
void Move041(Utf8MarcRecordClass& source) {
    std::string tag, indicators, text;
    source.FldLoadInfo(tag, indicators, text);
    std::vector<std::string> collected;
    for (const TextsSubfield& sf : TextsSubfieldsOf(text))
        if (std::find(collected.begin(), collected.end(), sf.Text) == collected.end()) collected.push_back(sf.Text);
    Utf8MarcRecordClass& record = LoadAuthority();
    std::string out;
    for (const std::string& value : collected) {
        for (size_t at = 0; at < value.size();) {
            // One subfield may hold several codes separated by blanks. At the last code find
            // returns npos, which min cuts to the length, and stepping past it ends the loop. The
            // position moves on before the test for an empty code, so double blanks cannot stall
            // it.
            const size_t end = std::min(value.find(' ', at), value.size());
            const std::string code = value.substr(at, end - at);
            at = end + 1;
            if (code.empty()) continue;
            bool present = false;
            for (const FieldView field : record.FindFields("377")) {
                YieldToEvents();
                for (const TextsSubfield& sf : TextsSubfieldsOf(field.Text())) present = present || (sf.Code == 'a' && sf.Text == code);
                if (present) break;
            }
            // Two tests are needed to find a code already collected: the first sees it when
            // another subfield follows, the second when it is the last one and no delimiter comes
            // after it.
            if (!present && out.find(Sf('a') + code + kDelim) == std::string::npos &&
                !(out.size() >= code.size() + 2 && out.compare(out.size() - code.size() - 2, std::string::npos, Sf('a') + code) == 0))
                out += Sf('a') + code;
        }
    }
    // When the record already has the codes, the command ends quietly, with no field added and no
    // finish.
    if (out.empty()) return;
    const std::string second = indicators.size() >= 2 ? indicators.substr(1, 1) : " ";
    record.FldAdd("377", " " + second, out, false);
    Preview_GenericFinishForChanges(record, 1, "377", true);
}

// Adds the field in the other script as a 4XX, with the tag taken from its $6: "710-03" gives "4"
// plus "10", so 410. A $6 of fewer than three characters or a missing $a is not handled.
void Move880(Utf8MarcRecordClass& source) {
    std::string tag, indicators, text;
    source.FldLoadInfo(tag, indicators, text);
    const std::vector<TextsSubfield> subfields = TextsSubfieldsOf(text);
    std::string linked;
    for (const TextsSubfield& sf : subfields)
        if (sf.Code == '6') {
            linked = sf.Text;
            break;
        }
    const size_t a = text.find(Sf('a'));
    if (linked.size() < 3 || a == std::string::npos) return NotHandled();
    const std::string newTag = "4" + linked.substr(1, 2);
    std::string newInd = "  ";
    if (InBlankList(newTag, "400 410 411")) newInd = indicators.substr(0, 1) + " ";
    else if (newTag == "430") newInd = indicators.substr(1, 1) + " ";
    // Starting at the first $a leaves out the linking $6 and whatever else stands before it.
    const std::string out = SettleFinalFullStop(text.substr(a), "", newTag);
    Utf8MarcRecordClass& record = LoadAuthority();
    record.FldAdd(newTag, newInd, out, false);
    Preview_GenericFinishForChanges(record, 1, newTag, true);
}

// The additional authority record's heading as a field of the chosen target.
void MoveAdditionalHeading() {
    auto& s = Session();
    const std::string& additional = s.SessionSlots[2].RecordText();
    // Sources 0 and 1 also reach this function from Preview_MoveAs and are refused here. The
    // length is tested before the leader's type position is read.
    if (s.m_iTextSourceIndex != 2 || additional.size() < 7 || additional[6] != 'z') return NotHandled();
    Utf8MarcRecordClass& other = MyMarcRecord2();
    other.SetMarcRecordIn(additional);
    const auto headingField = FirstField(other, "1");
    if (!headingField) return NotHandled();
    const std::string tag(headingField->Tag()), indicators(headingField->Indicators());
    const std::string text = headingField->Text();
    struct Row {
        int Index;
        const char* Tag;
        char Code;
    };
    // Shorter than the table behind New: targets such as 0 (034), 8 (371) and 15 (378) have no row
    // and end in NotHandled.
    static const Row kRows[] = {{1, "368", 'a'},  {2, "368", 'c'},  {3, "368", 'd'},  {4, "370", 'a'},  {5, "370", 'b'},
                                {6, "370", 'c'},  {7, "370", 'e'},  {9, "372", 'a'},  {10, "373", 'a'}, {11, "374", 'a'},
                                {12, "376", 'a'}, {13, "376", 'b'}, {16, "380", 'a'}, {17, "381", 'a'}, {19, "385", 'a'},
                                {20, "386", 'a'}, {26, "336", 'a'}};
    const int target = TextsTab().Target;
    Utf8MarcRecordClass& record = LoadAuthority();
    if (target == 21) {
        int category = 0;
        // Preview_Create410Field takes over only when a category is found and the builder returns
        // 1. In other cases the heading is copied as it stands, 110 becoming 410 with the same
        // indicators and text.
        if (Preview_HeadingCategory(record, other, category)) {
            std::string t, i, tail, base;
            if (Preview_Build4xxFrom1xx(category, record, other, t, i, tail, base) == 1) {
                Preview_Create410Field(other, record);
                return;
            }
        }
        const std::string newTag = "4" + tag.substr(1);
        record.FldAdd(newTag, indicators, text, false);
        Preview_GenericFinishForChanges(record, 1, newTag, true);
        return;
    }
    if (target == 28) {
        const std::string newTag = "5" + tag.substr(1);
        AddWithRelationship(record, newTag, indicators, text, AskRelationship());
        return;
    }
    const Row* row = nullptr;
    for (const Row& r : kRows)
        if (r.Index == target) row = &r;
    if (row == nullptr) return NotHandled();
    char code = row->Code;
    if (target == 1) {
        for (const FieldView field : record.Fields())
            if (StartsWith(field.Tag(), "1")) {
                if (field.Tag() == "151") code = 'b';
                break;
            }
    }
    // The heading text: its first code gone, subdivisions as "--", other codes as blanks.
    std::string heading = TrimBlanks(text.size() > 2 ? text.substr(2) : "");
    // Working from the end keeps the positions still to be visited valid while the text changes
    // length. "Dogs$vFiction" becomes "Dogs--Fiction" and "Paris$bOffice" becomes "Paris Office";
    // a delimiter at the very end is replaced alone.
    for (size_t i = heading.size(); i-- > 0;) {
        if (heading[i] != kDelimiter) continue;
        const char c = i + 1 < heading.size() ? heading[i + 1] : ' ';
        heading.replace(i, i + 1 < heading.size() ? 2 : 1, (c == 'v' || c == 'x' || c == 'y' || c == 'z') ? "--" : " ");
    }
    // A blank already standing before a replaced code would otherwise leave two in a row.
    heading = RemoveRepeatedCharacters(heading, " ");
    std::string sourceCode, uri;
    std::string lccn;
    // Without an 010 $a both sourceCode and uri stay empty, and the new field gets neither $2 nor
    // $0.
    if (const auto f010 = FirstField(other, "010"); f010 && FirstSubfield(*f010, "a", lccn)) {
        const std::string number = RemoveSpaces(lccn);
        // A control number beginning with "n" belongs to the name authority file and one such as
        // "sh 85000001" to the subject headings. For the latter, 'z' at position 11 of the 008
        // means another thesaurus, and 040 $f then supplies its code if present.
        if (!lccn.empty() && TrimBlanks(lccn)[0] == 'n') {
            sourceCode = "naf";
        } else {
            sourceCode = "lcsh";
            const auto f008 = FirstField(other, "008");
            const std::string fixed = f008 ? f008->Text() : "";
            const auto f040 = FirstField(other, "040");
            std::string f;
            if (fixed.size() > 11 && fixed[11] == 'z' && f040 && FirstSubfield(*f040, "f", f)) sourceCode = f;
        }
        const std::string switches = SessionVerifier().VerificationAddSubfield0();
        // The fourth switch must be 'T' for a link to be made. Its first two characters are cut
        // off, so a result of two or fewer counts as no link.
        if (switches.size() >= 4 && switches[3] == 'T') {
            const std::string link = WebVerifier().GenerateLinkedLcUrlFromBits(other, sourceCode, number);
            if (link.size() > 2) uri = link.substr(2);
        }
    }
    // The field is added empty and then filled, because the SfdAdd calls work on the current
    // field; the finish has to wait until the last of them.
    record.FldAdd(row->Tag, "  ", "", false);
    record.SfdAdd(std::string(1, code), heading);
    if (!uri.empty()) record.SfdAdd("0", uri);
    if (!sourceCode.empty()) record.SfdAdd("2", sourceCode);
    Preview_GenericFinishForChanges(record, 1, row->Tag, true);
}

}  // namespace

// Chooses the handler: an authority record as source goes by its heading, a bibliographic one by
// the tag at the caret. Unlike Move, this relies on the caret pointer stored in the slot and does
// not look at the panes.
void Preview_MoveAs() {
    auto& s = Session();
    const int index = s.m_iTextSourceIndex;
    // Mixing the record's text with "" in the conditional makes a temporary string, which the
    // reference keeps alive to the end of the function.
    const std::string& sourceText = (index == 1 || index == 2) ? s.SessionSlots[static_cast<size_t>(index)].RecordText() : "";
    if ((index != 1 && index != 2) || (sourceText.size() > 6 && sourceText[6] == 'z')) return MoveAdditionalHeading();
    const SessionSlot& slot = s.SessionSlots[static_cast<size_t>(index)];
    if (slot.CaretFieldPointer <= 0) return NotHandled();
    Utf8MarcRecordClass& source = MyMarcRecord2();
    source.SetMarcRecordIn(sourceText);
    source.SetFldPointer(slot.CaretFieldPointer);
    const std::string tag = source.FldTag();
    if (InBlankList(tag, kTextsHeadingTags)) return MoveAccessPoint(source, slot.CaretFieldPointer);
    if (tag == "041") return Move041(source);
    if (tag == "880") return Move880(source);
    NotHandled();
}
