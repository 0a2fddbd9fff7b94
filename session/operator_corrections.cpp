#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/conversions.h"
#include "settings/message_central.h"

namespace {

using SettingsText::LeadingInteger32;
using SettingsText::Mid;

// Splits off the element up to the first blank; the rest is what follows that blank.
std::string SplitOff(std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        std::string head = text;
        text.clear();
        return head;
    }
    std::string head = text.substr(0, blank);
    text.erase(0, blank + 1);
    return head;
}

std::string IndicatorsFrom(const std::string& text) {
    std::string indicators = text;
    for (char& c : indicators)
        if (c == 'X') c = ' ';
    return indicators;
}

// The code's own steps; false when the code ends early (nothing to finish).
bool AddField(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, const std::string& args) {
    const std::string tag = Mid(args, 1, 3);
    const std::string indicators = Mid(args, 4, 2);
    const std::string text = Mid(args, 6);
    scratch.FldAdd(tag, indicators, text, false);
    const int scratchPointer = scratch.FldPointer();
    if (tag == "400") {
        SessionFields().Preview_AddMissing400Fields(scratch, scratchPointer);
        scratch.SetFldPointer(scratchPointer);
    }
    const std::string wanted = scratch.FldText();
    for (const FieldView field : record.FindFields(tag))
        if (field.Text() == wanted) return false;
    record.FldAdd(tag, indicators, text, false);
    if (tag == "400") SessionFields().Preview_AddMissing400Fields(record, record.FldPointer());
    return true;
}

bool AddSubfield(Utf8MarcRecordClass& record, std::string args) {
    record.SetFldPointer(LeadingInteger32(SplitOff(args)));
    if (record.FldPointer() >= 0 && !args.empty()) record.SfdAdd(args.substr(0, 1), args.substr(1));
    return true;
}

bool DeleteField(Utf8MarcRecordClass& record, const std::string& args) {
    record.SetFldPointer(LeadingInteger32(args));
    record.FldDelete();
    return true;
}

bool DeleteSubfield(Utf8MarcRecordClass& record, std::string args) {
    record.SetFldPointer(LeadingInteger32(SplitOff(args)));
    record.SetSfdPointer(LeadingInteger32(SplitOff(args)));
    if (record.FldPointer() >= 0 && record.SfdPointer() >= 0) record.SfdDelete(false);
    return true;
}

bool ChangeField(Utf8MarcRecordClass& record, std::string args) {
    record.SetFldPointer(LeadingInteger32(SplitOff(args)));
    const std::string& rest = args;
    if (rest.size() == 3) {
        if (record.FldPointer() >= 0) record.SetFldTag(rest);
        return true;
    }
    if (rest.size() == 5) {
        if (record.FldPointer() >= 0) {
            record.SetFldTag(Mid(rest, 1, 3));
            record.SetFldInd(IndicatorsFrom(Mid(rest, 4, 2)));
        }
        return true;
    }
    if (rest.size() >= 6) {
        if (record.FldPointer() >= 0) record.FldReset(Mid(rest, 1, 3), IndicatorsFrom(Mid(rest, 4, 2)), Mid(rest, 6));
        return true;
    }
    return false;
}

bool ChangeSubfield(Utf8MarcRecordClass& record, std::string args, int32_t messageFieldPointer) {
    record.SetFldPointer(messageFieldPointer);
    if (args.find(kDelimiter) == std::string::npos) {
        record.SetSfdPointer(LeadingInteger32(SplitOff(args)));
        if (record.FldPointer() >= 0 && record.SfdPointer() >= 0 && !args.empty()) {
            record.SetSfdCode(args.substr(0, 1));
            record.SetSfdText(args.substr(1));
        }
        return true;
    }
    const std::string oldPart = SplitOff(args);
    const std::string& newPart = args;
    const std::string oldCode = Mid(oldPart, 2, 1), oldText = Mid(oldPart, 3);
    const std::string newCode = Mid(newPart, 2, 1), newText = Mid(newPart, 3);
    if (record.FldPointer() < 0) return false;
    bool matched = false;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
        if (record.SfdCode() == oldCode && record.SfdText() == oldText) {
            record.SetSfdCode(newCode);
            record.SetSfdText(newText);
            matched = true;
        }
    }
    return matched;
}

bool RecodeSubfields(Utf8MarcRecordClass& record, std::string args) {
    record.SetFldPointer(LeadingInteger32(SplitOff(args)));
    if (record.FldPointer() < 0) return false;
    bool recoded = false;
    while (!args.empty()) {
        YieldToEvents();
        const std::string pair = SplitOff(args);
        // A pair that recodes a code to itself would find its own result again.
        if (pair.size() != 2 || pair[0] == pair[1]) continue;
        while (record.SfdFindFirst(pair.substr(0, 1), "")) {
            record.SetSfdCode(pair.substr(1, 1));
            recoded = true;
        }
    }
    return recoded;
}

bool ReplaceMatchingFields(Utf8MarcRecordClass& record, std::string args) {
    const std::string tag = SplitOff(args);
    std::string rest = args.size() > 1 ? args.substr(1) : std::string();
    const size_t delimiter = rest.find(kDelimiter);
    if (delimiter == std::string::npos) return false;
    const std::string match = TrimBlanks(rest.substr(0, delimiter));
    const std::string newText = rest.substr(delimiter);
    const std::string code = Mid(match, 1, 1);
    const std::string oldText = Mid(match, 2);
    std::vector<int> fields;
    for (bool more = record.FldFindFirst(tag, ""); more; more = record.FldFindNext(tag, ""))
        fields.push_back(record.FldPointer());
    bool changed = false;
    for (int pointer : fields) {
        YieldToEvents();
        record.SetFldPointer(pointer);
        if (record.SfdFindFirst(code, "") && record.SfdNorm() == oldText) {
            record.SetFldText(newText);
            changed = true;
        }
    }
    return changed;
}

bool Extract675(Utf8MarcRecordClass& record) {
    record.SetFldPointer(MessageCentral().ErrorMessageFldPointer());
    if (record.FldPointer() < 0 || record.FldTag() != "675") return false;
    std::vector<std::string> citations;
    int staying = 0;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true)) {
        YieldToEvents();
        if (record.SfdCode() != "a") continue;
        std::string text = record.SfdText();
        const size_t at = text.find(" (");
        if (at == std::string::npos) {
            ++staying;
            continue;
        }
        text.replace(at, 1, Sf('b'));
        citations.push_back(text);
        record.SfdDelete(false);
    }
    if (staying == 0) record.FldDelete();
    // The citation's embedded delimiter becomes the boundary of its $a and $b.
    for (const std::string& citation : citations)
        record.FldAdd("670", "  ", Sf('a') + citation, false);
    return !citations.empty();
}

bool Change008(Utf8MarcRecordClass& record, std::string args) {
    const long position = LeadingInteger32(SplitOff(args));
    const long length = LeadingInteger32(SplitOff(args));
    std::string value = args;
    if (length >= 0 && static_cast<long>(value.size()) != length) value.resize(static_cast<size_t>(length), ' ');
    for (char& c : value)
        if (c == '_') c = ' ';
    record.Change008Value(static_cast<int>(position), value);
    return true;
}

}  // namespace

void FixWithSuggestions(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch, const std::string& correction,
                        bool batch, int32_t messageFieldPointer) {
    if (correction.size() < 2) return;
    SessionStepGuard busy;
    const std::string code = correction.substr(0, 2);
    const std::string args = TrimBlanks(correction.substr(2));
    if (!batch) record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());

    if (code == "%3" || code == "%B") {
        const bool changed = code == "%3" ? ReplaceMatchingFields(record, args) : RecodeSubfields(record, args);
        // In a pass over several corrections the caller finishes once at the end: a
        // finish here would renumber fields and messages under the corrections to come.
        if (changed && !batch) Preview_GenericFinishForChanges(record, 5, "", true);
        View().SetBusyCursor(false);
        return;
    }

    bool finish = false;
    if (code == "+F") finish = AddField(record, scratch, args);
    else if (code == "+S") finish = AddSubfield(record, args);
    else if (code == "-F") finish = DeleteField(record, args);
    else if (code == "-S") finish = DeleteSubfield(record, args);
    else if (code == "%F") finish = ChangeField(record, args);
    else if (code == "%S") finish = ChangeSubfield(record, args, messageFieldPointer);
    else if (code == "%6") finish = Extract675(record);
    else if (code == "%8") finish = Change008(record, args);
    if (!finish || batch) return;
    record.SetMarcRecordIn(record.MarcRecordOut());
    Preview_GenericFinishForChanges(record, 5, "", true);
    View().SetBusyCursor(false);
}

void Preview_FixMessagesWithStar() {
    SessionStepGuard busy;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    auto& centre = MessageCentral();
    const int count = centre.ErrorMessageCount();
    for (int i = 1; i <= count; ++i) {
        centre.SetErrorMessageIndex(i);
        const std::string correction = centre.ErrorMessageOperatorCorrection();
        if (!correction.empty())
            FixWithSuggestions(record, MyScratchRecord(), correction, true, centre.ErrorMessageFldPointer());
    }
    record.SetMarcRecordIn(record.MarcRecordOut());
    Preview_GenericFinishForChanges(record, 1, "100", true);
}

void Preview_MessageListDoubleClick() {
    const auto& s = Session();
    const int line = s.SelectedMessageLine;
    if (line < 0 || line >= static_cast<int>(s.MessageLines.size())) return;
    if (!MessageLineIsValidationMessage(line)) {
        SessionVerifier().ShowReportDetail(s.MessageLines[static_cast<size_t>(line)]);
        return;
    }
    auto& centre = MessageCentral();
    const std::string correction = centre.ErrorMessageOperatorCorrection();
    if (correction.empty()) {
        View().ShowMessage("You double-clicked on a line that doesn't have an automatic correction", "Message list");
        return;
    }
    FixWithSuggestions(MyMarcRecord2(), MyScratchRecord(), correction, false, centre.ErrorMessageFldPointer());
}
