/*
 * Turns the verifier's change lines into offers, lets the installed dialog choose among them, and
 * rewrites the record for the lines kept. A line holds tags joined by "/", a blank, the heading,
 * and possibly " $2 " with a code. The dialog sits in one static slot that has to be filled
 * beforehand; with the slot empty or nothing to offer, the record is left as it is. For a chosen
 * line the matching subfields are first collected from the record's fields, and the new fields are
 * added after that walk.
 */
#include "validation/verification/subfield2_changes.h"

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"

#include "validation/verification/web_verification.h"

namespace WebVerificationAssistant1 {

namespace {

Subfield2ChangeDialog& Dialog() {
    static Subfield2ChangeDialog dialog;
    return dialog;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // The last piece is pushed even when empty, so "a" followed by a line break gives "a" and "";
    // the caller skips empty lines.
    lines.push_back(line);
    return lines;
}

// Removes every " 1.." (or " 5..") tag from a blank-separated tag list.
std::string DropInnerTags(std::string tags, char hundred) {
    // The blank before the tag goes with its three characters: in "650 150 651" the match is at 4,
    // and "650" joined to " 651" gives "650 651".
    const std::string find = std::string(" ") + hundred;
    for (long at = InStr(tags, find); at > 0; at = InStr(tags, find))
        tags = Left(tags, at - 1) + Mid(tags, at + 4);
    return tags;
}

struct NotedField {
    std::string Tag, Indicators, Text;
};

}  // namespace

void SetSubfield2ChangeDialog(Subfield2ChangeDialog dialog) {
    // Noted before the move, because a moved-from function no longer tells whether a dialog was
    // given.
    NoteServiceSlot("SetSubfield2ChangeDialog", static_cast<bool>(dialog));
    Dialog() = std::move(dialog);
}

std::vector<std::string> Subfield2ChangeOffers(const std::string& changeDetail) {
    std::vector<std::string> offers;
    for (const std::string& line : Lines(changeDetail)) {
        YieldToEvents();
        if (line.empty()) continue;
        const long blank = InStr(line, " ");
        // A line without a blank has no separate tag part and is offered unchanged.
        if (blank == 0) {
            offers.push_back(line);
            continue;
        }
        std::string w = ReplaceAll(Left(line, blank - 1), "/", " ");
        // A "*" marks a tag to leave out: it goes with its three characters.
        for (long star = InStr(w, "*"); star > 0; star = InStr(w, "*")) w = Left(w, star - 1) + " " + Mid(w, star + 4);
        w = CollapseBlanksAndTrim(w);
        bool emptied = false;
        for (char hundred : {'1', '5'}) {
            while (!w.empty() && w[0] == hundred) {
                w = TrimBlanks(Mid(w, 4));
                if (w.empty()) emptied = true;
            }
        }
        if (emptied) continue;
        w = DropInnerTags(w, '1');
        w = DropInnerTags(w, '5');
        w = TrimBlanks(w);
        if (w.empty()) continue;
        // The copy starts at the blank itself, so "650/655" and " Dogs" join without a separator
        // being added.
        offers.push_back(ReplaceAll(w, " ", "/") + Mid(line, blank));
    }
    return offers;
}

bool FixSubfield2AndShowChanges(Utf8MarcRecordClass& record) {
    WebVerificationClass& verifier = WebVerifier();
    const std::vector<std::string> offers =
        Subfield2ChangeOffers(verifier.ExposeAllHeadingChangeDetail(verifier.ScratchRecord()));
    if (offers.empty() || !Dialog()) return false;
    const std::vector<std::string> chosen = Dialog()(offers);
    if (chosen.empty()) return false;

    RecordCursorGuard guard(record);
    bool added = false;
    for (const std::string& line : chosen) {
        // "650/655 Dogs $2 lcgft" splits into the tags "650/655", the heading "Dogs" and the code
        // "lcgft"; the marker " $2 " is four characters long.
        const long blank = InStr(line, " ");
        const std::string tags = blank > 0 ? Left(line, blank - 1) : line;
        const std::string rest = blank > 0 ? Mid(line, blank + 1) : std::string{};
        const long marker = InStr(rest, " $2 ");
        const std::string heading = marker > 0 ? Left(rest, marker - 1) : rest;
        const std::string code = marker > 0 ? Mid(rest, marker + 4) : std::string{};
        const std::string wanted = TrimBlanks(record.NormString(heading, true, "V"));

        std::vector<int> indexes;
        for (const FieldView field : record.Fields()) indexes.push_back(field.Index());
        std::vector<NotedField> noted;
        for (int index : indexes) {
            record.SetFldPointer(index);
            if (record.FldDeleted()) continue;
            const std::string tag = record.FldTag();
            if (InStr(tags, tag) == 0 || Left(tag, 1) == "5") continue;
            std::string moved, copied, kept;
            bool onlyLinks = true;
            if (record.SfdMoveFirst(true)) {
                do {
                    const std::string sfd = kDelim + record.SfdCode() + record.SfdText();
                    if (record.SfdNorm() == wanted) {
                        moved += sfd;
                        // In a do-while loop this still evaluates the condition, so the walk moves
                        // on to the next subfield.
                        continue;
                    }
                    // $u and $v go to both sides: the new field gets a copy and the old field
                    // keeps its own.
                    if (record.SfdCode() == "u" || record.SfdCode() == "v") copied += sfd;
                    kept += sfd;
                    if (InStr("02uv", record.SfdCode()) == 0 || record.SfdCode().empty()) onlyLinks = false;
                } while (record.SfdMoveNext(true));
            }
            if (moved.empty()) continue;
            // Noted while the old field is still current and undeleted, since its indicators are
            // read here.
            noted.push_back({tag, record.FldInd(), moved + copied + kDelim + "2" + code});
            if (onlyLinks)
                record.FldDelete();
            else
                record.SetFldText(kept);
        }
        for (const NotedField& f : noted) {
            record.FldAdd(f.Tag, f.Indicators, f.Text);
            added = true;
        }
    }
    return added;
}

}  // namespace WebVerificationAssistant1
