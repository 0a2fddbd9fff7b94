#include "session/dates_from_670.h"

#include <vector>

#include "fields/dates670/field670_parser.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_view.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace {

void Changed(const std::string& text, int pointer) { MessageCentral().AddChangeMessage("046", 0, 0, text, "", pointer); }

}  // namespace

void Preview_Add046From670(Utf8MarcRecordClass& record) {
    bool edtfHasF = false, edtfHasG = false;
    int birthTarget = -1, deathTarget = -1;
    std::vector<std::pair<std::string, std::string>> plain;
    for (const FieldView field : record.FindFields("046")) {
        const int pointer = field.Index();
        bool hasSource = false;
        std::string source;
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "2") {
                hasSource = true;
                source = std::string(sub.Text);
                break;
            }
        bool hasF = false, hasG = false;
        std::vector<std::pair<std::string, std::string>> dates;
        for (const SubfieldView sub : field.Subfields()) {
            const std::string code(sub.Code);
            if (code != "f" && code != "g") continue;
            (code == "f" ? hasF : hasG) = true;
            dates.emplace_back(code, std::string(sub.Text));
        }
        if (hasSource && source == "edtf") {
            edtfHasF = edtfHasF || hasF;
            edtfHasG = edtfHasG || hasG;
            if (!hasF && birthTarget < 0) birthTarget = pointer;
            if (!hasG && deathTarget < 0) deathTarget = pointer;
        } else if (!hasSource) {
            plain.insert(plain.end(), dates.begin(), dates.end());
        }
    }

    Field670Parser& parser = SharedField670Parser();
    int mode = 1;
    // Dates are taken only from a parse that answered with dates of its own.
    if (!parser.ParseAuthority670(record, mode, true, "")) return;
    const std::string birth = parser.BirthDatesBest(), death = parser.DeathDatesBest();
    auto blocked = [&](const std::string& code, const std::string& date, bool edtfHas) {
        if (edtfHas) return true;
        for (const auto& [c, text] : plain)
            if (c == code && text == date) return true;
        return false;
    };
    auto addTo = [&](int pointer, const std::string& code, const std::string& date, const std::string& message) {
        record.SetFldPointer(pointer);
        record.SfdAdd(code, date);
        if (!record.SfdFindFirst("2", "")) record.SfdAdd("2", "edtf");
        Changed(message, pointer);
    };
    std::string newField;
    std::vector<std::string> newMessages;
    if (!birth.empty() && !blocked("f", birth, edtfHasF)) {
        if (birthTarget < 0) {
            newField += Sf('f') + birth;
            newMessages.push_back("046 field with birth date created from 670 data");
        } else {
            addTo(birthTarget, "f", birth, "046 birth date added from 670 data");
        }
    }
    if (!death.empty() && !blocked("g", death, edtfHasG)) {
        if (deathTarget >= 0) {
            addTo(deathTarget, "g", death, "046 death date added from 670 data");
        } else if (!newField.empty()) {
            newField += Sf('g') + death;
            newMessages.push_back("046 death date added from 670 data");
        } else {
            newField += Sf('g') + death;
            newMessages.push_back("046 field with death date created from 670 data");
        }
    }
    if (newField.empty()) return;
    record.FldAdd("046", "  ", newField + Sf('2') + "edtf", false);
    const int pointer = record.FldFindFirst("046", "") ? record.FldPointer() : 0;
    for (const std::string& message : newMessages) Changed(message, pointer);
}

void Preview_Modify046From670(Utf8MarcRecordClass& record, const std::string& /*tag*/, bool showMessages) {
    Field670Parser& parser = SharedField670Parser();
    int mode = 2;
    const bool ok = parser.ParseAuthority670(record, mode, true, "");
    const std::string start = parser.BirthDatesBest(), end = parser.DeathDatesBest();
    if (ok && start.empty()) {
        if (showMessages) View().ShowMessage("No useful data found", "");
        return;
    }
    if (ok && (!end.empty() || parser.ConferenceDateType() == 5)) {
        while (record.FldFindFirst("046", "")) record.FldDelete();
        const bool combine = PellworthState().RdaAssistant.Combine046Fields;
        std::string field = Sf('s') + start;
        if (!end.empty() && combine) field += Sf('t') + end;
        record.FldAdd("046", "  ", field, false);
        if (!end.empty() && !combine) record.FldAdd("046", "  ", Sf('t') + end, false);
        Changed("046 field modified, using 670 data", record.FldFindFirst("046", "") ? record.FldPointer() : 0);
        return;
    }
    if (showMessages) View().ShowMessage("Problem generating the 046 field: " + parser.FailureReasonText(-1), "");
}
