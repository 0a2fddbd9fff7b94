#include "engine/operation_steps.h"

#include "engine/operation_frame.h"
#include "engine/working_record.h"
#include "fields/music/music_fields.h"
#include "fields/rda/rda_assistant.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/pellworth_state.h"
#include "settings/superiors_to_examine.h"
#include "settings/working_records.h"

void AddGatheredSuperiorsToExamine(const Utf8MarcRecordClass& record) {
    std::string number;
    for (const FieldView field : record.FindFields("001")) {
        number = std::string(field.ControlData());
        break;
    }
    RememberSuperiors(number, RdaAssistant::HierarchicalSuperiors());
}

void HandOnAsMarcOut(Utf8MarcRecordClass& record) {
    if (record.MarcRecordOutLength() == 0)
        Operations().MarcOut.Clear();
    else
        Operations().MarcOut.SetCopyOf(record);
}

void HandOnOutputRecordAsMarcOut() {
    if (OutputRecord().MarcRecordOutLength() == 0)
        Operations().MarcOut.Clear();
    else
        Operations().MarcOut.Set(ParsedMarcRecord(TakeOutputRecord()));
}

bool RunRdaPipeline(Utf8MarcRecordClass& source, bool makeNoChange) {
    OperationFrameState& ops = Operations();
    // The source as its written text carried it (the 502 recast), without the write.
    source.MarcRecordOutLength();
    const bool done = RdaAssistant::AuthorityAddFields(ops.MarcOut.Parsed(), &source, true, InputRecord2(), makeNoChange);
    const std::string candidate = RdaAssistant::Candidate383Text();
    if (!candidate.empty()) ops.Candidate383Text = candidate;
    return done;
}

void TakeAssistantFieldOffers(std::vector<ChangeOffer>& offers) {
    for (int i = 1; i <= RdaAssistant::MessageCount(); ++i) {
        RdaAssistant::SetMessageIndex(i);
        const std::string correction = RdaAssistant::MessageOperatorCorrection();
        if (correction.rfind("+F", 0) != 0) continue;
        const std::string field = TrimBlanks(correction.substr(2));
        if (field.size() < 6) continue;
        offers.push_back({ChangeOffer::Kind::AddField, field.substr(0, 3), field.substr(3, 2), field.substr(5)});
    }
    RdaAssistant::SetMessageIndex(0);
}

void LanguageOfOriginalAsLanguage(Utf8MarcRecordClass& source) {
    const std::string tag = InputTag();
    if (tag.empty() || tag[0] != '1') return;
    const std::optional<FieldView> languages = FirstField(source, "041");
    if (!languages || !HasSubfield(*languages, "h")) return;
    source.FldFindFirst("041", "");
    while (source.SfdFindFirst("a", "")) source.SfdDelete(false);
    source.FldFindFirst("041", "");
    while (source.SfdFindFirst("h", "")) {
        YieldToEvents();
        source.SetSfdCode("a");
    }
}

void AddThematicCode(Utf8MarcRecordClass& record) {
    std::string c;
    const std::optional<FieldView> field383 = FirstField(record, "383");
    if (!field383 || !FirstSubfield(*field383, "c", c)) return;
    std::string code, source;
    if (!PellworthMusicFieldsEtc::FindThematicIndexNumber(c, code, source, record) || code.empty()) return;
    record.FldFindFirst("383", "");
    if (record.SfdFindFirst("c", "")) record.SetSfdText(c);
    record.SfdAdd("d", code);
    if (!source.empty()) record.SfdAdd("2", source);
}

Parenthetical130::QualifierSwitches QualifierSwitchesOfRow0() {
    const FieldGenerationRow& row = PellworthState().FieldGenerationTable[0];
    Parenthetical130::QualifierSwitches sw;
    sw.add046 = row[kSw046];
    sw.add370 = row[kSw370];
    sw.associatedGroup = row[kSw373];
    sw.associatedGroupX30 = row[kSw373Title];
    sw.seriesNonCommercialOnly = row[kSw373NonCommercial];
    return sw;
}
