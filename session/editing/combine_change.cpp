#include <algorithm>
#include <string>
#include <vector>

#include "engine/working_record.h"
#include "fields/music/music_fields.h"
#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/editing/editing_services.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"
#include "settings/window_placement.h"

namespace {

std::string ClashCodes(const std::string& tag) {
    if (tag == "034") return "defg";
    if (tag == "368") return "abcd";
    if (tag == "370") return "ab";
    if (tag == "376") return "abc";
    return "";
}

std::string CodeString(const FieldView& field) {
    std::string codes;
    for (const SubfieldView s : field.Subfields()) codes += std::string(s.Code);
    return codes;
}

std::string IdentifyingText(const FieldView& field, const std::string& codes) {
    std::string out;
    for (const SubfieldView s : field.Subfields())
        if (!s.Code.empty() && codes.find(s.Code[0]) != std::string::npos) out += Sf(s.Code[0]) + std::string(s.Text);
    return out;
}

const FieldView* Find(Utf8MarcRecordClass& record, int index, std::vector<FieldView>& keep) {
    for (const FieldView field : record.Fields())
        if (field.Index() == index) {
            keep.push_back(field);
            return &keep.back();
        }
    return nullptr;
}

bool FieldsCombinable(const FieldView& candidate, const std::string& tag, const std::string& indicators,
                      const std::string& targetCodes, const std::string& targetIdentifying,
                      const std::string& identifyingCodes) {
    if (std::string(candidate.Indicators()) != indicators) return false;
    if (IdentifyingText(candidate, identifyingCodes) != targetIdentifying) return false;
    const std::string clash = ClashCodes(tag);
    for (const SubfieldView s : candidate.Subfields())
        if (!s.Code.empty() && clash.find(s.Code[0]) != std::string::npos &&
            targetCodes.find(s.Code[0]) != std::string::npos)
            return false;
    return true;
}

// A 382 is read as medium statements: a medium ($a, $b, $d, $p) with the counts and
// links that follow it ($n, $e, $0, $1), each a unit; any other subfield is a unit of its
// own. Units are compared whole, so a second medium keeps its own number of performers
// even when the field already holds the same $n for another medium.
std::vector<std::string> MediumUnits(const FieldView& field) {
    std::vector<std::string> units;
    bool inMedium = false;
    for (const SubfieldView s : field.Subfields()) {
        if (s.Code.empty()) continue;
        const char code = s.Code[0];
        const std::string piece = Sf(code) + std::string(s.Text);
        const bool follows = code == 'n' || code == 'e' || code == '0' || code == '1';
        if (inMedium && follows) {
            units.back() += piece;
            continue;
        }
        inMedium = code == 'a' || code == 'b' || code == 'd' || code == 'p';
        units.push_back(piece);
    }
    return units;
}

// The candidate's medium statements the target lacks go before the target's closing source
// and links ($2, $0, $1), so that $2 lcmpt stays last; the candidate's $2 is not brought.
std::string Merged382Text(const FieldView& target, const FieldView& candidate) {
    const std::vector<std::string> held = MediumUnits(target);
    std::string collected;
    for (const std::string& unit : MediumUnits(candidate)) {
        YieldToEvents();
        if (unit[1] == '2') continue;
        if (std::find(held.begin(), held.end(), unit) == held.end()) collected += unit;
    }
    if (collected.empty()) return "";
    std::vector<std::string> pieces;
    for (const SubfieldView s : target.Subfields()) pieces.push_back(kDelim + std::string(s.Code) + std::string(s.Text));
    const size_t at = PellworthMusicFieldsEtc::Closing382Start(CodeString(target));
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i == at) text += collected;
        text += pieces[i];
    }
    if (at == pieces.size()) text += collected;
    return text;
}

// The target's text with the candidate's subfields put before its closing source ($2, and
// the $0/$1 that follow it), so that $2 stays after every term it names
// (372 $aAaa$aBbb$2lcsh). A field without a closing $2 takes them at its end: a trailing
// $0 there links the last term and stays with it.
std::string TextWithTermsBeforeSource(const FieldView& target, const std::string& collected) {
    const std::string codes = CodeString(target);
    size_t at = PellworthMusicFieldsEtc::Closing382Start(codes);
    if (at < codes.size() && codes[at] != '2') at = codes.size();
    std::string text;
    size_t i = 0;
    for (const SubfieldView s : target.Subfields()) {
        if (i++ == at) text += collected;
        text += kDelim + std::string(s.Code) + std::string(s.Text);
    }
    if (at >= codes.size()) text += collected;
    return text;
}

}  // namespace

void Preview_CombineFields(int caretFieldPointer) {
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    if (caretFieldPointer < 1) return;
    std::vector<FieldView> keep;
    const FieldView* target = Find(record, caretFieldPointer, keep);
    if (!target || target->IsControl()) return;
    const std::string tag(target->Tag());
    std::string identifying = EditingServices().IdentifyingSubfields(tag, record);
    if (identifying.empty()) identifying = "2";
    const std::string indicators(target->Indicators());
    const std::string targetIdentifying = IdentifyingText(*target, identifying);
    int merged = 0;
    while (true) {
        keep.clear();
        target = Find(record, caretFieldPointer, keep);
        const std::string codes = CodeString(*target);
        record.SetFldPointer(caretFieldPointer);
        const std::string comparison = record.FldText() + kDelim;
        // Later fields of the tag, in filing order after the target.
        int candidate = -1;
        bool afterTarget = false;
        for (const FieldView field : record.FindFields(tag)) {
            YieldToEvents();
            if (field.Index() == caretFieldPointer) {
                afterTarget = true;
                continue;
            }
            if (afterTarget &&
                FieldsCombinable(field, tag, indicators, codes, targetIdentifying, identifying)) {
                candidate = field.Index();
                break;
            }
        }
        if (candidate < 0) {
            if (merged > 0) {
                record.SetFldPointer(caretFieldPointer);
                if (tag == "382") SessionFields().Build382(record);
                Preview_GenericFinishForChanges(record, 2, tag, true);
                for (const char* item : {"mnuEditChange", "mnuEditCombine", "mnuEditDelete"}) SessionEnable(item, false);
            } else {
                View().ShowMessage("Cannot find anopther field to combine with your " + tag + " field.",
                                   "Combine fields");
            }
            return;
        }
        if (tag == "382") {
            keep.clear();
            std::vector<FieldView> keepCandidate;
            const std::string merged382 =
                Merged382Text(*Find(record, caretFieldPointer, keep), *Find(record, candidate, keepCandidate));
            record.SetFldPointer(candidate);
            record.FldDelete();
            ++merged;
            if (!merged382.empty()) {
                record.SetFldPointer(caretFieldPointer);
                record.SetFldText(merged382);
            }
            continue;
        }
        std::string collected;
        keep.clear();
        for (const SubfieldView s : Find(record, candidate, keep)->Subfields()) {
            YieldToEvents();
            if (s.Code == "2") continue;
            const std::string piece = std::string(s.Code) + std::string(s.Text) + kDelim;
            if (comparison.find(kDelim + piece) == std::string::npos) collected += kDelim + std::string(s.Code) + std::string(s.Text);
        }
        record.SetFldPointer(candidate);
        record.FldDelete();
        ++merged;
        if (!collected.empty()) {
            keep.clear();
            const std::string text = TextWithTermsBeforeSource(*Find(record, caretFieldPointer, keep), collected);
            record.SetFldPointer(caretFieldPointer);
            record.SetFldText(text);
        }
    }
}

namespace {

// Prepares the shared panel for a field and shows it; true on OK.
bool EditFieldInPanel(frmChangeField& panel, const std::string& caption, const std::string& marker,
                      const std::string& tag, const std::string& indicators, const std::string& panelText,
                      bool expandBraceNames) {
    ChangeFieldExchange& x = ChangeFieldState();
    x.m_bChangeFieldPreparing = true;
    panel.Caption = caption;
    panel.modeMarker = marker;
    panel.txtTag = tag;
    panel.txtField = panelText;
    panel.Preview_ConfigureChangeFieldPanel(tag);
    for (int i = 0; i < 2; ++i) {
        panel.cmbInd[i].Choose(0);
        const char c = i < static_cast<int>(indicators.size()) ? indicators[static_cast<size_t>(i)] : ' ';
        panel.cmbInd[i].ChooseByFirstCharacter(c == ' ' ? '#' : c);
    }
    x.m_sDialogResult = "CANCEL";
    x.m_sDialogResultText.clear();
    x.m_bChangeFieldExpandBraceNames = expandBraceNames;
    const WindowPlacement placement = Preview_RestoreWindowState(kWindowStateChangeField);
    if (placement.State == WindowPlacementState::Placed) {
        panel.Height = static_cast<int>(placement.Height);
        panel.Width = static_cast<int>(placement.Width);
    }
    x.m_bChangeFieldPreparing = false;
    panel.lblRepaint.clear();
    return true;
}

}  // namespace

bool PrepareChangeFieldPanel(const std::string& caption, const std::string& marker, const std::string& tag,
                             const std::string& indicators, const std::string& panelText, bool expandBraceNames,
                             bool layOut) {
    frmChangeField& panel = ChangeFieldPanel();
    EditFieldInPanel(panel, caption, marker, tag, indicators, panelText, expandBraceNames);
    if (layOut) panel.Preview_LayoutChangeFieldPanel(PellworthState().FieldChangeFormShowMarcDefinition);
    ShowChangeFieldPanelModal();
    ChangeFieldState().m_sChangeFieldHelpAnchor.clear();
    return ChangeFieldState().m_sDialogResult == "OK";
}

void Preview_ChangeField(int& givenPointer, int caretFieldPointer) {
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    const int pointer = givenPointer >= 1 ? givenPointer : caretFieldPointer;
    if (pointer < 1) return;
    record.SetFldPointer(pointer);
    if (record.FldPointer() < 0 || record.FldTag() < "010") return;
    Preview_ChangeWithChange(record, pointer, givenPointer);
}

void Preview_ChangeWithChange(Utf8MarcRecordClass& record, int fieldPointer, int givenPointer) {
    ChangeFieldExchange& x = ChangeFieldState();
    frmChangeField& panel = ChangeFieldPanel();
    record.SetFldPointer(fieldPointer);
    std::string oldTag, oldInd, oldText;
    record.FldLoadInfo(oldTag, oldInd, oldText);
    // A field whose tag is not three digits (a local CAT) is held as its octets came: the
    // panel takes its indicators and subfields from them, never a "$9" for the octets
    // before the first delimiter.
    if (const auto kept = CursorField(record)) kept->KeptIndicatorsAndSubfields(oldInd, oldText);

    std::string formerCountries = "\n";
    enum { kHidden, kMoveUrl, kReformulate } context = kHidden;
    if (oldTag == "370") {
        for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
            YieldToEvents();
            if (record.SfdCode() != "c") continue;
            const std::string norm = record.SfdNorm();
            if (formerCountries.find("\n" + norm + "\n") == std::string::npos) formerCountries += norm + "\n";
        }
    } else if (oldTag == "670") {
        const auto field = CursorField(record);
        const bool hasU = field && HasSubfield(*field, "u");
        std::string a;
        if (field) FirstSubfield(*field, "a", a);
        if (!hasU && (a.find("http://") != std::string::npos || a.find("https://") != std::string::npos))
            context = kMoveUrl;
    } else if (oldTag == "678") {
        context = kReformulate;
    }

    x.m_bChangeFieldPreparing = true;
    const std::string panelText = RecordFormToPanelText(oldText, true);
    EditFieldInPanel(panel, "Change " + oldTag + " field", "", oldTag, oldInd, panelText, true);
    if (context == kHidden) {
        panel.cmdContext.Visible = false;
    } else {
        panel.cmdContext.Visible = panel.cmdContext.Enabled = true;
        panel.cmdContext.Caption = context == kMoveUrl ? "&Move URL to $u" : "Reformulate 678";
    }
    panel.Preview_LayoutChangeFieldPanel(PellworthState().FieldChangeFormShowMarcDefinition);
    ShowChangeFieldPanelModal();
    x.m_sChangeFieldHelpAnchor.clear();
    if (x.m_sDialogResult != "OK") return;

    const std::string result = x.m_sDialogResultText;
    if (x.m_bChangeFieldFormer1xxTo4xx) {
        record.FldAdd("4" + oldTag.substr(1), oldInd, oldText + Sf('w') + (x.m_bChangeFieldSuppress4xx ? "nnea" : "nne"),
                      false);
    }
    record.SetFldPointer(fieldPointer);
    const std::string newTag = result.substr(0, 3);
    record.FldChange(newTag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "");
    const int changed = record.FldPointer();

    if (newTag == "370") {
        for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
            if (record.SfdCode() != "c") continue;
            const std::string norm = record.SfdNorm();
            const size_t at = formerCountries.find("\n" + norm + "\n");
            if (at != std::string::npos) formerCountries.erase(at, norm.size() + 1);
        }
        if (formerCountries.size() > 1) Session().DeletedCountries += formerCountries.substr(1);
    }

    record.SetFldPointer(changed);
    std::string q;
    const auto changedField = CursorField(record);
    if (Session().SessionHeadingType == 4 && PellworthState().RdaAssistant.AuthorityAdd378 && changedField &&
        FirstSubfield(*changedField, "q", q)) {
        RecordCursorGuard guard(record);
        if (record.FindFields("378").empty()) {
            if (!q.empty() && q[0] == '(') {
                q = TrimBlanks(q.substr(1));
                if (!q.empty() && q.back() == ',') q = TrimBlanks(q.substr(0, q.size() - 1));
                if (!q.empty() && q.back() == ')') q = TrimBlanks(q.substr(0, q.size() - 1));
            }
            record.FldAdd("378", "  ", Sf('q') + q, false);
        }
    }
    record.SetFldPointer(changed);
    if (givenPointer >= 1) return;
    if (newTag >= "100" && newTag <= "199") Session().SessionHeadingType = Preview_HeadingType(record);
    if (newTag == "382") SessionRda().Normalize382Fields(record);
    if (x.m_bChangeFieldPropagate) Preview_AddMissing400Fields(record, 0);
    Preview_GenericFinishForChanges(record, 2, newTag, true);
    SessionEnable("mnuEditChange", false);
}

void Preview_ChangeWithChangeCommand() {
    auto& s = Session();
    const int selected = s.SelectedMessageLine;
    if (s.MessageLines.size() < 2 || selected < 1 || !MessageLineIsValidationMessage(selected)) return;
    MessageCentralClass& centre = MessageCentral();
    centre.SetErrorMessageIndex(selected);
    const std::string correction = centre.ErrorMessageOperatorCorrection();
    const int pointer = centre.ErrorMessageFldPointer();
    if (correction.size() < 2) return;
    const std::string code = correction.substr(0, 2);
    if (code != "%3" && code != "+F" && code != "+S" && code != "-S" && code != "%F" && code != "%S") return;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(s.SessionSlots[0].RecordText());
    FixWithSuggestions(record, MyScratchRecord(), correction, false, pointer);
    const int touched = (code == "%3" || code == "+F") ? record.FldPointer() : pointer;
    if (touched < 1) return;
    Preview_ChangeWithChange(record, touched, 0);
}
