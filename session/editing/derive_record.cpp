#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "engine/authority_operations.h"
#include "engine/engine_questions.h"
#include "engine/operation_frame.h"
#include "fields/qualifiers/heading_qualifiers.h"
#include "platform/error.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/editing/field_subfields.h"
#include "session/preview.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"

namespace {

// A new record replaces the open one only after the cataloguer agreed to abandon
// unsaved work, as File, Open asks.
bool MayReplaceOpenRecord() {
    if (Preview_RecordIsSaved()) return true;
    return AskEngineYesNo("Modify a record",
                          "You have not saved the current record. Do you wish to abandon work on this record?");
}

void DeleteAll(Utf8MarcRecordClass& record, const std::string& pattern, int except = -1) {
    std::vector<int> doomed;
    for (const FieldView field : record.FindFields(pattern))
        if (field.Index() != except) doomed.push_back(field.Index());
    for (int index : doomed) {
        record.SetFldPointer(index);
        record.FldDelete();
    }
}

std::string Stamp005() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return std::string(buffer) + ".0";
}

// A new record's date entered on file (008/00-05) and cataloguing source (008/39),
// whatever record it was made from.
void StampAsNewRecord008(Utf8MarcRecordClass& record) {
    Utf8MarcRecordClass fresh;
    fresh.NewRecord("z", "m");
    record.Change008Value(0, fresh.Get008Value(0, 6));
    const std::string& source = PellworthState().DefaultCatalogingSourceCode;
    record.Change008Value(39, source.empty() ? fresh.Get008Value(39, 1) : source.substr(0, 1));
}

void NewCatalogingSource(Utf8MarcRecordClass& record) {
    DeleteAll(record, "040");
    const std::string nuc = PellworthState().Nuc;
    record.FldAdd("040", "  ", Sf('a') + nuc, false);
    record.SfdAdd("b", "eng");
    record.SfdAdd("e", "rda");
    record.SfdAdd("c", nuc);
}

// True when the modify operation took the record.
bool HandToModifyOperation(Utf8MarcRecordClass& record) {
    try {
        const SlotRecord input = InputRecordText(record.MarcRecordOut());
        bool fromFileMenu = false;
        // The modify operation opens it, but the record was never in a file.
        OpeningRoad road(OpenedRecordCounts::New);
        struct NewRecordScope {
            NewRecordScope() { Operations().ModifyingNewRecord = true; }
            ~NewRecordScope() { Operations().ModifyingNewRecord = false; }
        } scope;
        ModifyAndShow(input, fromFileMenu);
        return true;
    } catch (const ProgramError& error) {
        View().ShowMessage(error.what(), "Derive new record");
        return false;
    }
}


EditSubfields SubfieldsAt(Utf8MarcRecordClass& record, int index) {
    EditSubfields subs;
    for (const FieldView field : record.Fields())
        if (field.Index() == index) return SubfieldsOf(field);
    return subs;
}

std::string FirstOf(const EditSubfields& subs, char code, bool& found) {
    for (const EditSubfield& s : subs)
        if (s.code == code) {
            found = true;
            return s.text;
        }
    found = false;
    return "";
}

void Flip(Utf8MarcRecordClass& record, int chosen) {
    record.SetFldPointer(chosen);
    const std::string tag5 = record.FldTag();
    const std::string ind5 = record.FldInd();
    const EditSubfields subs = SubfieldsAt(record, chosen);
    const std::string newTag = "1" + tag5.substr(1);
    bool hasW = false, hasI = false, has4 = false;
    const std::string w = FirstOf(subs, 'w', hasW);
    const std::string i = FirstOf(subs, 'i', hasI);
    const std::string four = FirstOf(subs, '4', has4);
    std::string relationText, keep4, reverse;
    std::string code = TrimBlanks(w) + "nnnn";
    if (hasW) {
        const char relation = code[0];
        if (hasI) {
            if (relation == 'i') relationText = i;
            else if (relation == 'r') relationText = Preview_ReciprocalRelationship(i, record);
        }
        if (has4 && relation == 'r') keep4 = four;
        char flipped = 'n';
        switch (relation) {
        case 'a': flipped = 'b'; break;
        case 'b': flipped = 'a'; break;
        case 'g': flipped = 'h'; break;
        case 'h': flipped = 'g'; break;
        case 'i': flipped = 'i'; break;
        case 'r': flipped = 'r'; break;
        default: flipped = 'n'; break;
        }
        reverse = code;
        reverse[0] = flipped;
        while (!reverse.empty() && reverse.back() == 'n') reverse.pop_back();
    }
    std::string newText;
    for (const EditSubfield& s : subs)
        if (std::string("wi0123456789").find(s.code) == std::string::npos) newText += Sf(s.code) + s.text;
    record.SetFldPointer(chosen);
    record.FldDelete();
    std::string oldTag, oldInd, oldText;
    if (record.FldFindFirst("1", "")) {
        record.FldLoadInfo(oldTag, oldInd, oldText);
        record.FldDelete();
    }
    record.FldAdd(newTag, ind5, newText, false);
    if (!oldTag.empty()) {
        record.FldAdd("5" + oldTag.substr(1), oldInd, oldText, false);
        if (!relationText.empty())
            record.SfdAdd("i", relationText.back() == ':' ? relationText : relationText + ":");
        if (!keep4.empty()) record.SfdAdd("4", keep4);
        if (!reverse.empty()) record.SfdAdd("w", reverse);
    }
    if (!reverse.empty() && code[3] == 'c') {
        std::string list;
        for (const FieldView field : record.FindFields("5XX")) {
            std::string fw;
            for (const SubfieldView s : field.Subfields())
                if (s.Code == "w" && fw.empty()) fw = std::string(s.Text);
            if ((TrimBlanks(fw) + "nnnn")[3] != 'c') continue;
            list = TrimBlanks(list) + Sf('b');
            for (const SubfieldView s : field.Subfields())
                if (!s.Code.empty() && std::string("wi0123456789").find(s.Code[0]) == std::string::npos)
                    list += std::string(s.Text) + " ";
        }
        list = TrimBlanks(list);
        if (!list.empty()) {
            std::vector<int> notes;
            for (const FieldView field : record.FindFields("663")) notes.push_back(field.Index());
            for (int index : notes) {
                std::string text;
                for (const EditSubfield& s : SubfieldsAt(record, index))
                    if (s.code != 'b') text += Sf(s.code) + s.text;
                record.SetFldPointer(index);
                record.SetFldText(text + list);
            }
        }
    }
    if (PellworthState().DeriveFlipRemove4xx) DeleteAll(record, "4XX");
    if (newTag == "151") {
        DeleteAll(record, "781");
        record.FldFindFirst("151", "");
        std::string text043, text781;
        int status = 0;
        if (IndirectSubdivision::Generate781(record, text043, text781, status) && !text781.empty())
            record.FldAdd("781", "  ", text781, false);
    }
    Preview_GenericFinishForChanges(record, 8, "", true);
}

}  // namespace

std::string Preview_ReciprocalRelationship(const std::string& text, Utf8MarcRecordClass& record) {
    const std::string key = record.NormString(text, true, "V");
    const auto& reciprocals = ConfigLists().RelationshipReciprocals;
    const auto it = reciprocals.find(key);
    const std::string result = it != reciprocals.end() ? it->second : text;
    return UCaseFirstWord(true, result);
}

bool Preview_DeriveNewRecord(int caretFieldPointer) {
    auto& s = Session();
    if (s.SessionSlots[0].RecordText().empty()) return false;
    if (!MayReplaceOpenRecord()) return false;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(s.SessionSlots[0].RecordText());
    int chosen = -1;
    if (caretFieldPointer >= 1) {
        record.SetFldPointer(caretFieldPointer);
        if (record.FldPointer() >= 0 && !record.FldDeleted() && record.FldTag()[0] == '5') chosen = caretFieldPointer;
    }
    if (chosen >= 0 && PellworthState().DeriveFlipRemove5XX) DeleteAll(record, "5XX", chosen);
    s.RecordVerified = false;
    // Every number that identifies the old record stays with it: its control number and
    // that number's agency, its LCCN, its system numbers (an 035 "(DLC)n  50043095" or
    // an OCLC number names the old record as surely as its 010), its national
    // bibliographic agency number and its other standard identifiers.
    for (const char* identifier : {"001", "003", "010", "016", "024", "035"}) DeleteAll(record, identifier);
    DeleteAll(record, "005");
    record.FldAdd("005", "", Stamp005(), false);
    // A new record, whatever the status of the record it was made from.
    record.ChangeLeaderValue(5, "n");
    if (record.Get008Value(10, 1) != "z") record.Change008Value(10, "z");
    StampAsNewRecord008(record);
    NewCatalogingSource(record);

    if (chosen < 0) {
        if (record.FldFindFirst("1", "")) {
            std::string tag, ind, text;
            record.FldLoadInfo(tag, ind, text);
            const bool hadNdc = record.SfdFindFirst("n", "") || record.SfdFindFirst("d", "") ||
                                record.SfdFindFirst("c", "");
            ChangeFieldState().m_bChangeFieldPreparing = true;
            if (PrepareChangeFieldPanel("Change " + tag + " field", "Derive", tag, ind,
                                        RecordFormToPanelText(text, false), true, false)) {
                const std::string result = ChangeFieldState().m_sDialogResultText;
                record.FldFindFirst("1", "");
                const std::string newTag = result.substr(0, 3);
                record.FldChange(newTag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "");
                const int written = record.FldPointer();
                if (newTag == "111" && hadNdc && !record.SfdFindFirst("d", "")) {
                    const bool keepsQualifiers = record.SfdFindFirst("n", "") || record.SfdFindFirst("c", "");
                    {
                        RecordCursorGuard guard(record);
                        if (record.FldFindFirst("046", "")) record.FldDelete();
                    }
                    if (!keepsQualifiers) {
                        std::vector<int> references;
                        for (const FieldView field : record.FindFields("4XX")) references.push_back(field.Index());
                        for (int index : references) {
                            record.SetFldPointer(index);
                            std::string text4 = record.FldText();
                            const std::string before = text4;
                            for (char code : {'n', 'd', 'c'}) {
                                const size_t at = text4.find(Sf(code));
                                if (at != std::string::npos) text4 = text4.substr(0, at);
                            }
                            if (text4 != before) record.SetFldText(text4);
                        }
                    }
                }
                record.SetFldPointer(written);
                if (newTag == "111") record.FldFindFirst("1", "");
                const std::string looked = record.FldTag();
                if (looked >= "100" && looked <= "199") s.SessionHeadingType = Preview_HeadingType(record);
                if (looked == "382") SessionRda().Normalize382Fields(record);
            }
        }
    } else {
        Flip(record, chosen);
    }
    return HandToModifyOperation(record);
}

bool Preview_NewRecord() {
    if (!MayReplaceOpenRecord()) return false;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.NewRecord("z", "m");
    StampAsNewRecord008(record);
    NewCatalogingSource(record);
    ChangeFieldExchange& x = ChangeFieldState();
    x.m_sChangeFieldHelpAnchor = "editmenunewrecord";
    if (!PrepareChangeFieldPanel("Create the 1XX field", "", "", "  ", "$a", true, true)) return false;
    const std::string result = x.m_sDialogResultText;
    const std::string tag = result.substr(0, 3);
    record.FldAdd(tag, result.substr(3, 2), result.size() > 5 ? result.substr(5) : "", false);
    if (tag == "100") record.Change008Value(32, "a");
    Preview_GenericFinishForChanges(record, 1, tag, true);
    for (const char* item : {"mnuEditChange", "mnuEditCombine", "mnuEditDelete"}) SessionEnable(item, false);
    return HandToModifyOperation(record);
}
