#include "ui/main_window/choices_commands.h"

#include "engine/engine_questions.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "web/fetch/web_fetch.h"

namespace {

struct SubfieldView {
    std::string Code, Text;
};

std::vector<SubfieldView> Subfields(Utf8MarcRecordClass& record) {
    std::vector<SubfieldView> out;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true))
        out.push_back({record.SfdCode(), record.SfdText()});
    return out;
}

std::string FirstSubfield(Utf8MarcRecordClass& record, const std::string& code) {
    for (const SubfieldView& s : Subfields(record))
        if (s.Code == code) return s.Text;
    return {};
}

bool HasSubfield(Utf8MarcRecordClass& record, const std::string& code) {
    for (const SubfieldView& s : Subfields(record))
        if (s.Code == code) return true;
    return false;
}

bool HasSameSubfield(Utf8MarcRecordClass& record, const std::string& code, const std::string& text) {
    for (const SubfieldView& s : Subfields(record))
        if (s.Code == code && s.Text == text) return true;
    return false;
}

// Tag and indicators equal, and the same $2 (or none on both sides).
bool Matches(Utf8MarcRecordClass& record, const ChoicesFieldRequest& r) {
    if (record.FldTag() != r.Tag || record.FldInd() != r.Indicators) return false;
    if (r.Source.empty()) return !HasSubfield(record, "2");
    return HasSubfield(record, "2") && FirstSubfield(record, "2") == r.Source;
}

const char* const kAddFieldTitle = "Add field to record";

}  // namespace

std::string CodeAfterDashes(const std::string& entry) {
    const size_t at = entry.find("--");
    return TrimBlanks(at == std::string::npos ? entry : entry.substr(at + 2));
}

std::string KeyWithSigns(const std::string& key) {
    if (key.size() < 2) return key;
    if (key[1] == 'b') return key.substr(0, 1) + "\xE2\x99\xAD" + key.substr(2);  // flat
    if (key[1] == '#') return key.substr(0, 1) + "\xE2\x99\xAF" + key.substr(2);  // sharp
    return key;
}

void Preview_AddChoicesField(const ChoicesFieldRequest& request, const PaneCaret& caret) {
    ChoicesFieldRequest r = request;
    auto& slot = Session().SessionSlots[0];
    if (slot.RecordText.empty()) return;
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText);
    std::string code336;
    if (r.Tag == "336") {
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
    int status = r.Status;
    if (status == 3) {
        if (record.FldFindFirst(r.Tag, "")) {
            View().ShowMessage("You can only have one " + r.Tag + " in an authority record.", kAddFieldTitle);
            return;
        }
        status = 0;
    }
    if (status == 2) {
        const long pointer = Preview_FieldPointerAtCaret(caret, record);
        if (pointer > 0 && Matches(record, r)) {
            target = static_cast<int>(pointer);
            if (HasSameSubfield(record, r.Code, r.Text)) return;
            r.Source.clear();
        } else {
            status = 1;
        }
    }
    if (status == 1 && target < 0) {
        for (bool more = record.FldFindFirst(r.Tag, ""); more; more = record.FldFindNext(r.Tag, "")) {
            if (!Matches(record, r)) continue;
            target = record.FldPointer();
            if (HasSameSubfield(record, r.Code, r.Text)) return;
            r.Source.clear();
            break;
        }
    }
    if (target < 0) {
        for (bool more = record.FldFindFirst(r.Tag, ""); more; more = record.FldFindNext(r.Tag, ""))
            if (Matches(record, r) && HasSameSubfield(record, r.Code, r.Text)) return;
        std::string text;
        if (!r.Uri.empty()) text += std::string(1, kDelimiter) + "0" + r.Uri;
        record.FldAdd(r.Tag, r.Indicators, text);
        if (!r.Extra.empty()) record.SetFldText(record.FldText() + r.Extra);
        target = record.FldPointer();
    }
    record.SetFldPointer(target);
    record.SfdAdd(r.Code, r.Text);
    if (!code336.empty()) record.SfdAdd("b", code336);
    if (!r.Performers.empty()) record.SfdAdd("n", r.Performers);
    if (!r.Source.empty()) record.SfdAdd("2", r.Source);
    Preview_GenericFinishForChanges(record, 1, r.Tag, true);
}

void Preview_AddSubfieldIToField(const std::string& relationship, const PaneCaret& caret) {
    auto& slot = Session().SessionSlots[0];
    Utf8MarcRecordClass& record = MyMarcRecord1();
    record.SetMarcRecordIn(slot.RecordText);
    const long pointer = slot.RecordText.empty() ? -1 : Preview_FieldPointerAtCaret(caret, record);
    if (pointer < 1 || record.FldTag().empty() || record.FldTag()[0] != '5') {
        View().ShowMessage("Click on one of the 5XX fields, then click the 'Add' button.", "Add subfield $i");
        return;
    }
    const std::string tag = record.FldTag();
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
    record.SetMarcRecordIn(slot.RecordText);
    const long pointer = slot.RecordText.empty() ? -1 : Preview_FieldPointerAtCaret(caret, record);
    const char* const title = "Add subfield $2";
    if (pointer < 1) {
        View().ShowMessage("Click on fields for which subfield $2 is defined, then click the 'Add' button.", title);
        return;
    }
    const std::string tag = record.FldTag();
    if ((" " + PellworthState().FieldsForSubfield2 + " ").find(" " + tag + " ") == std::string::npos) {
        View().ShowMessage("Click on one of the fields for which subfield $2 is defined, then click the 'Add $2' button.",
                           title);
        return;
    }
    if (HasSubfield(record, "2")) {
        View().ShowMessage("Subfield $2 is already present in the indicated " + tag + " field.", title);
        return;
    }
    record.SfdAdd("2", code);
    Preview_GenericFinishForChanges(record, 6, tag, true);
}
