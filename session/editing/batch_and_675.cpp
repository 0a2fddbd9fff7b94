#include <string>
#include <vector>

#include "engine/authority_batch.h"
#include "fields/qualifiers/shadow_references.h"
#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/editing/editing_services.h"
#include "session/choice_rows.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/session_view.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"

namespace {

const char* const kBatchSection = "Batch";
const char* const kBatchCommands[3] = {"mnuEditBatchPerform", "mnuEditBatchClear", "mnuEditBatchDisplay"};

void SaveBatch(const std::string& key, const std::string& value) {
    PellworthClassCode::SaveSettingValue(kSettingsApplication, kBatchSection, key, value);
}

void EnableBatchCommands(bool enabled) {
    for (const char* item : kBatchCommands) SessionEnable(item, enabled);
}



}  // namespace

void Preview_BatchPickUp() {
    AuthorityBatchClass& batch = AuthorityBatch();
    batch.Clear();
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    if (PellworthState().AuthorityBatchIncludeShadow) ShadowReferences::AddShadowReferences(record);
    bool headingFound = false;
    int count = 0;
    for (const FieldView field : record.Fields()) {
        YieldToEvents();
        const std::string tag(field.Tag());
        if (!headingFound) {
            if (tag.empty() || tag[0] != '1') continue;
            const std::string text = field.SubfieldText();
            batch.AddHeading(tag, std::string(field.Indicators()), text);
            SaveBatch("Field1xx", tag + std::string(field.Indicators()) + text);
            headingFound = true;
            continue;
        }
        if (tag.empty() || tag[0] != '4') continue;
        std::string text;
        for (const SubfieldView s : field.Subfields())
            if (!s.Code.empty() && std::string("wi0123456789").find(s.Code[0]) == std::string::npos)
                text += kDelim + std::string(s.Code) + std::string(s.Text);
        batch.AddHeading(tag, std::string(field.Indicators()), text);
        ++count;
        SaveBatch("Field4xx" + std::to_string(count), tag + std::string(field.Indicators()) + text);
    }
    if (headingFound) SaveBatch("Field4xx" + std::to_string(count + 1), "NONE");
    if (batch.CorrectionFieldCount() < 2) {
        SaveBatch("Field1xx", "");
        EnableBatchCommands(false);
        return;
    }
    EnableBatchCommands(true);
    if (PellworthState().AuthorityBatchGoToDisplay) Preview_BatchDisplay();
}

void Preview_BatchPerform() {
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    if (AuthorityBatch().CorrectThisRecord(record)) Preview_GenericFinishForChanges(record, 2, "372", true);
}

void Preview_BatchClear() {
    AuthorityBatch().Clear();
    EnableBatchCommands(false);
    SaveBatch("Field1xx", "");
}

void Preview_BatchDisplay() {
    AuthorityBatchClass& batch = AuthorityBatch();
    ChoiceDialogRequest request;
    for (long i = 1; i <= batch.CorrectionFieldCount(); ++i) {
        ChoiceDialogRow row;
        batch.CorrectionFieldData(i, row.Tag, row.Indicators, row.Text);
        request.Rows.push_back(row);
    }
    request.Caption = "Authority correction 4XX fields";
    request.Instruction = "Manipulate the 4XX texts for use in a correction";
    request.Rtf = BuildChoiceRowDisplay(request.Rows);
    request.CancelCaption = "Ca&ncel";
    request.OkCaption = "&OK";
    request.OkEnabled = true;
    request.HelpAnchor = "batchcorrection";
    request.ShowChange = true;
    request.ClearAllCaption = "&Delete";
    request.ExtraCaption = "&Add";
    ChangeFieldExchange& x = ChangeFieldState();
    const std::string formerAnchor = x.m_sChangeFieldHelpAnchor;
    x.m_sChangeFieldHelpAnchor = "batchcorrectiondisplay";
    const ChoiceDialogResult result = View().ShowChoiceDialog(request);
    x.m_sChangeFieldHelpAnchor = formerAnchor;
    if (result.DialogResult != "OK") return;
    // The rows as the cataloguer left them: a 1XX row replaces the new heading, 4XX rows
    // become the old headings.
    ChoiceDialogRow heading;
    batch.CorrectionFieldData(1, heading.Tag, heading.Indicators, heading.Text);
    batch.Clear();
    if (!heading.Tag.empty()) batch.AddHeading(heading.Tag, heading.Indicators, heading.Text);
    int stored = 0;
    for (const ChoiceDialogRow& row : result.Rows) {
        YieldToEvents();
        batch.AddHeading(row.Tag, row.Indicators, row.Text);
        ++stored;
        SaveBatch("Field4xx" + std::to_string(stored), row.Tag + row.Indicators + row.Text);
    }
    SaveBatch("Field4xx" + std::to_string(stored + 1), "NONE");
}

// --- Extract 675 as 670 ---

namespace {

// The pane's delimiter sign: the double dagger.
const char* const kPaneDelimiter = "\xE2\x80\xA1";

std::vector<size_t> SeparatorsOutsideParentheses(const std::string& text) {
    std::vector<size_t> at;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        YieldToEvents();
        if (text[i] == '(') ++depth;
        else if (text[i] == ')') --depth;
        else if (text[i] == ';' && depth <= 0) at.push_back(i);
    }
    return at;
}

std::string DropFinalSemicolonOrStop(std::string text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.back() == ';') text.pop_back();
    else if (text.size() >= 2 && text.compare(text.size() - 2, 2, ").") == 0) text.pop_back();
    return TrimBlanks(text);
}

struct Extraction {
    bool single = false;
    std::string citation, remainder;
    int subfieldIndex = -1;  // multi-$a: the entry of the citation's $a among the 675's subfields
};

// Takes the citation out of the 675 at `pointer`.
void RemoveCitation(Utf8MarcRecordClass& record, int pointer, const Extraction& e) {
    record.SetFldPointer(pointer);
    if (e.single) {
        if (record.SfdFindFirst("a", "")) record.SetSfdText(e.remainder);
        return;
    }
    int n = 0;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
        if (record.SfdCode() != "a") continue;
        if (n++ == e.subfieldIndex) {
            record.SfdDelete(false);
            break;
        }
    }
    record.SetFldPointer(pointer);
    if (record.SfdFindFirst("a", "")) {
        std::string text = record.FldText();
        if (!text.empty() && text.back() == ';') record.SetFldText(text.substr(0, text.size() - 1));
    } else {
        record.FldDelete();
    }
}

const char* const kLocationPhrases[16] = {"T P",          "TITLE PAGE",     "TITLE P",      "TITLEPAGE",
                                          "COVER",        "COVER P 4",      "COVER PAGE 4", "P 4 OF COV",
                                          "P 4 OF COVER", "PAGE 4 OF COV",  "PAGE 4 OF COVER", "ONLINE TEXT",
                                          "V 1 T P",      "VOL 1 T P",      "VOLUME 1 TITLE PAGE", "SERIES T P"};

}  // namespace

long Preview_FindCitationSplit(const std::string& citation, long open) {
    const std::string before = TrimBlanks(Left(citation, open - 1));
    if (before.size() < 5) return 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit(before[before.size() - 1]) && digit(before[before.size() - 2])) return open - 1;
    const size_t colon = before.rfind(':');
    if (colon == std::string::npos) return 0;
    Utf8MarcRecordClass& record = MyScratchRecord2();
    const std::string after = record.NormString(before.substr(colon + 1), true, "V");
    for (const char* phrase : kLocationPhrases)
        if (after == phrase) return static_cast<long>(colon) + 1;
    const std::string head = before.substr(0, colon);
    if (head.size() >= 7 && digit(head[head.size() - 1]) && digit(head[head.size() - 2]) &&
        digit(head[head.size() - 3]) && digit(head[head.size() - 4]))
        return static_cast<long>(colon) + 1;
    return 0;
}

void Preview_Extract675As670(int caretFieldPointer, const std::string& paneText, long caret) {
    View().SetBusyCursor(true);
    struct End {
        ~End() {
            View().SetBusyCursor(false);
            SessionEnable("mnuEditExtract675", false);
        }
    } end;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    if (caretFieldPointer < 1) return;
    record.SetFldPointer(caretFieldPointer);
    if (record.FldPointer() < 0 || record.FldTag() != "675") return;
    std::vector<std::string> aTexts;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true))
        if (record.SfdCode() == "a") aTexts.push_back(record.SfdText());
    if (aTexts.empty()) return;
    const std::string upToCaret = paneText.substr(0, std::min<size_t>(static_cast<size_t>(std::max<long>(caret, 0)),
                                                                       paneText.size()));
    const size_t lf = upToCaret.rfind('\n');
    if (lf == std::string::npos) return;
    const std::string line = upToCaret.substr(lf + 1);

    Extraction e;
    bool multi = aTexts.size() > 1;
    if (!multi) {
        const std::string& a = aTexts[0];
        const size_t index = SeparatorsOutsideParentheses(line).size();
        const std::vector<size_t> seps = SeparatorsOutsideParentheses(a);
        if (seps.empty() || index > seps.size()) {
            multi = true;
        } else {
            e.single = true;
            if (index == 0) {
                e.citation = a.substr(0, seps[0]);
                e.remainder = TrimBlanks(a.substr(seps[0] + 1));
            } else if (index == seps.size()) {
                e.citation = TrimBlanks(a.substr(seps[index - 1] + 1));
                e.remainder = TrimBlanks(a.substr(0, seps[index - 1]));
            } else {
                e.citation = TrimBlanks(a.substr(seps[index - 1] + 1, seps[index] - seps[index - 1] - 1));
                e.remainder = a.substr(0, seps[index - 1] + 1) + " " + TrimBlanks(a.substr(seps[index] + 1));
            }
            e.remainder = TrimBlanks(e.remainder);
            if (!e.remainder.empty() && e.remainder.back() == ';') e.remainder = TrimBlanks(e.remainder.substr(0, e.remainder.size() - 1));
        }
    }
    if (multi) {
        int count = 0;
        for (size_t at = line.find(std::string(kPaneDelimiter) + "a"); at != std::string::npos;
             at = line.find(std::string(kPaneDelimiter) + "a", at + 1))
            ++count;
        if (count == 0 || count > static_cast<int>(aTexts.size())) return;
        e.subfieldIndex = count - 1;
        e.citation = DropFinalSemicolonOrStop(aTexts[static_cast<size_t>(count - 1)]);
    }

    long split = 0;
    const std::string& c = e.citation;
    if (!c.empty() && c.back() == ')') {
        int depth = 0;
        for (long i = static_cast<long>(c.size()) - 1; i >= 0; --i) {
            YieldToEvents();
            if (c[static_cast<size_t>(i)] == ')') ++depth;
            else if (c[static_cast<size_t>(i)] == '(') {
                if (depth == 1) {
                    split = Preview_FindCitationSplit(c, i + 1);
                    break;
                }
                --depth;
            }
        }
    }
    if (split > 0) {
        RemoveCitation(record, caretFieldPointer, e);
        record.FldAdd("670", "  ", Sf('a') + Left(c, split) + Sf('b') + TrimBlanks(Mid(c, split + 1)), false);
        Preview_GenericFinishForChanges(record, 1, "670", true);
        return;
    }
    ChangeFieldExchange& x = ChangeFieldState();
    x.m_sChangeFieldHelpAnchor = "extract675as670";
    View().SetBusyCursor(false);
    const std::string panelText = "$a " + DropFinalSemicolonOrStop(RecordFormToPanelText(c, true));
    const bool ok = PrepareChangeFieldPanel("Extract 670 field from 675", "", "670", "  ", panelText, true, true);
    View().SetBusyCursor(true);
    if (!ok) return;
    RemoveCitation(record, caretFieldPointer, e);
    record.FldAdd("670", "  ", Mid(x.m_sDialogResultText, 6), false);
    Preview_GenericFinishForChanges(record, 1, "670", true);
}
