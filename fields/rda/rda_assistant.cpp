#include "fields/rda/rda_assistant.h"

#include <exception>
#include <memory>

#include "fields/rda/rda_date_phrase.h"
#include "fields/rda/rda_field_reading.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/model/parsed_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"

namespace {

constexpr const char* kLabelPrefix = "Authority add fields: ";

struct RdaAssistantModule {
    RdaAssistantOptions options;
    bool add382 = true;
    std::vector<std::string> superiors;
    std::string folder;
    std::string label;
    bool field383Added = false;
    // The numeric designation the run's 383 step was about to classify (empty when none).
    std::string candidate383;
    bool configurationLoaded = false;
    std::unique_ptr<Utf8MarcRecordClass> working;
    std::unique_ptr<Utf8MarcRecordClass> scratch;
    // The bibliographic record the run reads: its text (the text road), or the record
    // itself, never written for it, read as it is handed in and copied only when a step
    // that changes it first needs it (sourceCopy).
    std::string sourceRecord;
    const Utf8MarcRecordClass* sourceObject = nullptr;
    std::unique_ptr<Utf8MarcRecordClass> sourceCopy;
    std::vector<RdaMessage> messages;
    int16_t capacity = 0;
    int messageIndex = 0;
    std::vector<RdaAssistant::ReturnedField> returned;
    int returnedIndex = 0;
};

RdaAssistantModule& Module() {
    static RdaAssistantModule module;
    return module;
}

Utf8MarcRecordClass& Working() {
    auto& m = Module();
    if (!m.working) m.working = std::make_unique<Utf8MarcRecordClass>();
    return *m.working;
}

Utf8MarcRecordClass& Scratch() {
    auto& m = Module();
    if (!m.scratch) m.scratch = std::make_unique<Utf8MarcRecordClass>();
    return *m.scratch;
}

// The scratch record holds the source record once a step needs it: read from its text, or
// for a step that changes it (the 336 step derives the source's own 336s first), a copy of
// the record handed in, so that the caller's stays as it is.
Utf8MarcRecordClass& LoadedScratch() {
    auto& m = Module();
    if (m.sourceObject != nullptr) {
        if (!m.sourceCopy || m.sourceCopy->FldCount() == 0) m.sourceCopy = m.sourceObject->CopyOfRecord();
        return *m.sourceCopy;
    }
    Utf8MarcRecordClass& scratch = Scratch();
    if (scratch.FldCount() == 0 && !m.sourceRecord.empty()) scratch.SetMarcRecordIn(m.sourceRecord);
    return scratch;
}

// The source record for a step that only reads it: the record handed in as it is, or the
// copy a step changed (what the steps after it read), or the scratch read from its text.
const Utf8MarcRecordClass& SourceToRead() {
    auto& m = Module();
    if (m.sourceObject != nullptr && (!m.sourceCopy || m.sourceCopy->FldCount() == 0)) return *m.sourceObject;
    return LoadedScratch();
}

// The source record's Leader/06 (type of record), ' ' when there is none.
char SourceRecordType() {
    const auto& m = Module();
    const std::string& leader = m.sourceObject != nullptr ? m.sourceObject->Leader() : m.sourceRecord;
    return leader.size() > 6 ? leader[6] : ' ';
}

void Label(const std::string& step) { Module().label = kLabelPrefix + step; }

void EmptyRecord(Utf8MarcRecordClass& record) { record.SetMarcRecordIn(""); }

std::string FirstHeadingTag(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("1XX")) return std::string(field.Tag());
    return {};
}

bool FirstHeadingIsWork(Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("1XX")) {
        if (field.Tag() == "130") return true;
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "t") return true;
        return false;
    }
    return false;
}

bool IsBibliographicKind(const std::string& kind) {
    return kind.size() == 1 && std::string("BDFMPSU").find(kind) != std::string::npos;
}

bool FirstFieldHasRdaSubfieldE(const Utf8MarcRecordClass& record) {
    for (const FieldView field : record.FindFields("040")) {
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "e" && sub.Text == "rda") return true;
        return false;
    }
    return false;
}

// Whether the source record is a bibliographic one (its leader says so).
bool SourceIsBibliographic() {
    const auto& m = Module();
    if (m.sourceObject != nullptr) return IsBibliographicKind(m.sourceObject->MarcRecordFormat());
    Utf8MarcRecordClass& scratch = Scratch();
    const std::string& source = m.sourceRecord;
    return scratch.FldCount() > 0 ? IsBibliographicKind(scratch.MarcRecordFormat())
                                  : !source.empty() && IsBibliographicKind(scratch.SetFormatCode(Left(source, 24)));
}

// The steps in their order; each sets its label before it runs.
void RunSteps(Utf8MarcRecordClass& record, Utf8MarcRecordClass& callerRecord, bool makeNoChange) {
    (void)callerRecord;
    const RdaAssistantOptions& o = RdaAssistant::Options();
    const std::string headingTag = FirstHeadingTag(record);
    const std::string tail = headingTag.size() == 3 ? headingTag.substr(1) : std::string();
    std::string unused;

    Label("add 046");
    if (o.AuthorityAdd046)
        RdaAddExtraFields::Add046Dates(record, SourceToRead(), "174", tail, "abcdgqw0123456789", makeNoChange);

    Label("add 336");
    if (o.AuthorityAdd336 && FirstHeadingIsWork(record)) {
        if (SourceIsBibliographic())
            RdaAddExtraFields::Add336FromRelatedRecord(record, LoadedScratch(), o.AuthorityAddField33XUseBothAAndB,
                                                       makeNoChange);
    }

    Label("add 368");
    if (o.AuthorityAdd368) RdaAddExtraFields::Add368(record, unused, o.AuthorityAdd368d, makeNoChange);
    Label("add 370");
    if (o.AuthorityAdd370)
        RdaAddExtraFields::Add370FromQualifiers(record, SourceToRead(), Module().folder, o.AuthorityAdd370InAllCases,
                                                makeNoChange);
    Label("add 370 country");
    if (o.AuthorityAdd370Country) RdaAssistant::AuthorityAddField370Country(record);
    Label("add 372");
    RdaAddExtraFields::Add372(record, SourceToRead(), o.AuthorityAdd372Main, o.AuthorityAdd372Session,
                              o.SubjectsOfInterest, o.AuthorityAdd372Preview, makeNoChange);
    Label("add 376");
    if (o.AuthorityAdd376) RdaAddExtraFields::Add376FamilyInfo(record, unused, makeNoChange);
    Label("add 377");
    if (o.AuthorityAdd377 || o.AuthorityAdd377EvenIfNoSubfieldL) {
        std::string added;
        RdaAddExtraFields::Add377(record, SourceToRead(), o.AuthorityAdd377EvenIfNoSubfieldL, unused, Module().folder,
                                  added, makeNoChange);
    }
    Label("add 378");
    if (o.AuthorityAdd378) RdaAddExtraFields::Add378FullerForm(record, unused, makeNoChange);
    Label("add 380");
    if (o.AuthorityAdd380) {
        std::string first380;
        RdaAddExtraFields::Add380(record, unused, first380, o.AuthorityAdd380ForAllSeries, o.AuthorityAdd380Controlled,
                                  makeNoChange);
    }
    Label("add 381");
    if (o.AuthorityAdd381) {
        std::string out;
        std::string added;
        RdaAddExtraFields::Add381(record, out, added, o.AuthorityAdd381ForAllUnnumberedSeries, makeNoChange);
    }
    Label("add 382-384");
    if ((Module().add382 || o.AuthorityAdd383 || o.AuthorityAdd384) &&
        std::string("cdij").find(SourceRecordType()) != std::string::npos) {
        std::string candidate;
        const bool wholeWork = RdaAddExtraFields::IsWholeWorkHeading(record);
        if (o.AuthorityAdd383 && wholeWork &&
            RdaAddExtraFields::Add383NumericDesignation(record, candidate, makeNoChange) == 1)
            Module().field383Added = !makeNoChange;
        Module().candidate383 = candidate;
        if (o.AuthorityAdd384 && wholeWork) RdaAddExtraFields::Add384Key(record, makeNoChange);
    }
    Label("add 510");
    if (o.AuthorityAdd510) {
        std::string report;
        RdaAddExtraFields::RdaAdd510Field(record, makeNoChange, report, false);
        RdaAssistant::SetHierarchicalSuperiors(RdaAddExtraFields::Added510Forms());
        for (const RdaAssistant::ReturnedField& f : RdaAddExtraFields::Superior510Fields())
            RdaAddExtraFields::ReportFieldAdded(record, f.Tag, f.Indicators, f.Text, makeNoChange, 0);
        // Offered without a correction, in either mode: taking it needs the cataloguer's look.
        for (const RdaAssistant::ReturnedField& f : RdaAddExtraFields::UnverifiedSuperior510Fields())
            RdaAssistant::RdaReportOneError("510", 0, 0, RdaAddExtraFields::UnverifiedSuperiorLine(f.Text), "", 0);
    }
    // The final 373 step and the separating or combining keep the 510 label.
    RdaAddExtraFields::Add373Or381FromQualifier(record, o.AuthorityAdd373CorporateConference, o.AuthorityAdd373Title,
                                                o.AuthorityAdd373NonCommercial, Module().folder, makeNoChange);
    RdaAssistant::DiscombobulateFieldsInRecord(record);
}

}  // namespace

namespace RdaAssistant {

const RdaAssistantOptions& Options() {
    // The option setters keep the switches in the settings; the assistant reads them
    // there each time, so a change reaches the next step at once.
    RdaAssistantOptions& o = Module().options;
    const RdaAssistantValues& v = RdaAssistantPushes();
    o.AuthorityAdd046 = v.AuthorityAdd046;
    o.AuthorityAdd336 = v.AuthorityAdd336;
    o.AuthorityAdd368 = v.AuthorityAdd368;
    o.AuthorityAdd370 = v.AuthorityAdd370;
    o.AuthorityAdd370InAllCases = v.AuthorityAdd370InAllCases;
    o.AuthorityAdd370Country = v.AuthorityAdd370Country;
    o.AuthorityAdd372 = v.AuthorityAdd372;
    o.AuthorityAdd372Main = v.AuthorityAdd372Main;
    o.AuthorityAdd372Session = v.AuthorityAdd372Session;
    o.AuthorityAdd372Preview = v.AuthorityAdd372Preview;
    o.SubjectsOfInterest = v.SubjectsOfInterest;
    o.AuthorityAdd373 = v.AuthorityAdd373;
    o.AuthorityAdd373CorporateConference = v.AuthorityAdd373;
    o.AuthorityAdd373Title = PellworthClassCode::FieldGenerationSwitch(0, kSw373Title);
    o.AuthorityAdd373NonCommercial = PellworthClassCode::FieldGenerationSwitch(0, kSw373NonCommercial);
    o.AuthorityAdd376 = v.AuthorityAdd376;
    o.AuthorityAdd377 = v.AuthorityAdd377;
    o.AuthorityAdd377EvenIfNoSubfieldL = v.AuthorityAdd377EvenIfNoSubfieldL;
    o.AuthorityAdd378 = v.AuthorityAdd378;
    o.AuthorityAdd380 = v.AuthorityAdd380;
    o.AuthorityAdd380ForAllSeries = v.AuthorityAdd380ForAllSeries;
    o.AuthorityAdd380Controlled = v.AuthorityAdd380Controlled;
    o.AuthorityAdd381 = v.AuthorityAdd381;
    o.AuthorityAdd381ForAllUnnumberedSeries = v.AuthorityAdd381ForAllUnnumberedSeries;
    o.AuthorityAdd383 = v.AuthorityAdd383;
    o.AuthorityAdd384 = v.AuthorityAdd384;
    o.AuthorityAdd510 = v.AuthorityAdd510;
    o.AuthorityAdd024 = v.AuthorityAdd024;
    o.AuthorityAddEvenIfNotRda = v.AddEvenIfNotRda;
    o.CombineCombinableFields = v.CombineCombinableFields;
    o.Combine046Fields = v.Combine046Fields;
    o.MakeNoChange = v.MakeNoChange;
    return o;
}

}  // namespace RdaAssistant

namespace {

// What every run starts with: the last run's lists emptied, the vocabularies read once.
void StartRun(Utf8MarcRecordClass& scratchRecord) {
    auto& m = Module();
    Label("initialization");
    m.returned.clear();
    m.returnedIndex = 0;
    m.field383Added = false;
    m.candidate383.clear();
    m.sourceRecord.clear();
    m.sourceObject = nullptr;
    m.sourceCopy.reset();
    if (!m.configurationLoaded) {
        m.configurationLoaded = true;
        RdaAddExtraFields::ReadOtherAttributesConfig(m.folder, scratchRecord);
    }
    EmptyRecord(Scratch());
}

// What every run ends with, also a failed one: the 382 switch holds for one run, and the
// source record (its text, or the record handed in) is not held beyond it.
void EndRun() {
    auto& m = Module();
    m.add382 = true;
    m.sourceRecord.clear();
    m.sourceRecord.shrink_to_fit();
    m.sourceObject = nullptr;
    m.sourceCopy.reset();
}

}  // namespace

namespace RdaAssistant {

bool AuthorityAddFields(ParsedMarcRecord& authority, const Utf8MarcRecordClass* bibliographic,
                        bool /*operatorInterventionPossible*/, Utf8MarcRecordClass& scratchRecord,
                        bool makeNoChange) {
    auto& m = Module();
    const RdaAssistantOptions& o = Options();
    bool ok = true;
    try {
        StartRun(scratchRecord);
        if (o.AuthorityAddEvenIfNotRda || FirstFieldHasRdaSubfieldE(authority.Record())) {
            m.sourceObject = bibliographic;
            Label("Receive authority record");
            // The steps work on a copy, which becomes the record only when they all ran and
            // may change it: a failed run, or one that only reports, leaves it as given.
            ParsedMarcRecord working = authority.Copy();
            RunSteps(working.Record(), scratchRecord, makeNoChange);
            Label("get finished record");
            if (!makeNoChange) authority = std::move(working);
        }
    } catch (const std::exception&) {
        if (m.label.empty()) m.label = "Mysterious lack of error message";
        ok = false;
    }
    EndRun();
    return ok;
}

bool AuthorityAddFields(std::string& authorityRecord, const std::string& bibliographicRecord,
                        bool /*operatorInterventionPossible*/, Utf8MarcRecordClass& scratchRecord,
                        bool makeNoChange) {
    auto& m = Module();
    const RdaAssistantOptions& o = Options();
    const std::string given = authorityRecord;
    bool ok = true;
    try {
        StartRun(scratchRecord);
        if (o.AuthorityAddEvenIfNotRda || authorityRecord.find("erda") != std::string::npos) {
            m.sourceRecord = bibliographicRecord;
            const std::string code = authorityRecord.size() > 9 && authorityRecord[9] == 'a' ? "U" : "M";
            Utf8MarcRecordClass& working = Working();
            if (working.CharacterSetIn() != code) {
                EmptyRecord(working);
                working.SetCharacterSetIn(code);
                working.SetCharacterSetOut(code);
                EmptyRecord(Scratch());
                Scratch().SetCharacterSetIn(code);
                Scratch().SetCharacterSetOut(code);
            }
            Label("Receive authority record");
            working.SetMarcRecordIn(authorityRecord);
            if (o.AuthorityAddEvenIfNotRda || FirstFieldHasRdaSubfieldE(working)) {
                RunSteps(working, scratchRecord, makeNoChange);
                Label("get finished record");
                // Report mode only reports: the record goes back exactly as given.
                if (!makeNoChange) authorityRecord = working.MarcRecordOut();
            }
        }
    } catch (const std::exception&) {
        authorityRecord = given;
        if (m.label.empty()) m.label = "Mysterious lack of error message";
        ok = false;
    }
    EndRun();
    return ok;
}

std::string AuthorityAddFieldsErrorMessage() { return Module().label; }
bool Field383Added() { return Module().field383Added; }
std::string Candidate383Text() { return Module().candidate383; }

void Reset() {
    auto& m = Module();
    m.returned.clear();
    m.returnedIndex = 0;
    m.field383Added = false;
    m.candidate383.clear();
    m.messages.clear();
    m.messageIndex = 0;
}

void SetAuthorityAdd382(bool value) { Module().add382 = value; }
bool AuthorityAdd382() { return Module().add382; }
std::vector<std::string> HierarchicalSuperiors() { return Module().superiors; }
void SetHierarchicalSuperiors(std::vector<std::string> superiors) { Module().superiors = std::move(superiors); }

void SetFldOrderFolder(const std::string& folder) {
    Module().folder = folder;
    EmptyRecord(Working());
}
std::string FldOrderFolder() { return Module().folder; }

void RdaReportOneError(const std::string& tag, int16_t offset, int16_t length, const std::string& message,
                       const std::string& operatorCorrection, int32_t fldPointer) {
    auto& m = Module();
    std::string tag3 = tag.substr(0, 3);
    tag3.resize(3, ' ');
    if (!message.empty()) {
        for (const RdaMessage& old : m.messages)
            if (old.FldPointer == fldPointer && old.Tag == tag3 && old.MessageText == message &&
                old.OperatorCorrection == operatorCorrection)
                return;
    }
    if (m.messages.size() >= 32767) RaiseError(6, "RdaAssistant", "Overflow");
    if (static_cast<int>(m.messages.size()) + 1 > m.capacity) m.capacity = static_cast<int16_t>(m.capacity + 10);
    m.messages.push_back({tag3, offset, length, fldPointer, message, operatorCorrection});
}

int16_t MessageCount() { return static_cast<int16_t>(Module().messages.size()); }
int16_t MessageCapacity() { return Module().capacity; }
void SetMessageIndex(int index) {
    Module().messageIndex = index >= 1 && index <= MessageCount() ? index : 0;
}

namespace {
const RdaMessage& Selected() {
    static const RdaMessage none;
    const auto& m = Module();
    return m.messageIndex > 0 ? m.messages[static_cast<size_t>(m.messageIndex - 1)] : none;
}
}  // namespace

std::string MessageTag() { return Selected().Tag; }
int16_t MessageOffset() { return Selected().Offset; }
int16_t MessageLength() { return Selected().Length; }
std::string MessageText() { return Selected().MessageText; }
std::string MessageOperatorCorrection() { return Selected().OperatorCorrection; }
int32_t MessageFldPointer() { return Selected().FldPointer; }

int32_t ReturnedFieldCount() { return static_cast<int32_t>(Module().returned.size()); }
void SetReturnedFieldIndex(int index) {
    Module().returnedIndex = index >= 1 && index <= ReturnedFieldCount() ? index : 0;
}
std::string ReturnedFieldText() {
    const auto& m = Module();
    return m.returnedIndex > 0 ? m.returned[static_cast<size_t>(m.returnedIndex - 1)].Text : std::string();
}
void AddReturnedField(ReturnedField field) { Module().returned.push_back(std::move(field)); }

}  // namespace RdaAssistant

namespace RdaAddExtraFields {

void AddOrReportField(Utf8MarcRecordClass& record, const std::string& tag, const std::string& indicators,
                      const std::string& fieldText, bool makeNoChange) {
    if (!makeNoChange) record.FldAdd(tag, indicators, fieldText);
    ReportFieldAdded(record, tag, indicators, fieldText, makeNoChange, makeNoChange ? 0 : record.FldPointer());
}

void ReportFieldAdded(Utf8MarcRecordClass& /*record*/, const std::string& tag, const std::string& indicators,
                      const std::string& fieldText, bool makeNoChange, int fldPointer) {
    const std::string shown = TrimBlanks(RemoveDelimiters(fieldText, "$"));
    if (makeNoChange)
        RdaAssistant::RdaReportOneError(tag, 0, 0, "Add " + tag + " field: " + shown,
                                        "+F " + tag + indicators + fieldText, 0);
    else
        MessageCentral().AddChangeMessage(tag, 0, 0, "Added " + tag + " field: " + shown, "", fldPointer);
}

void AddOrReportSubfield(Utf8MarcRecordClass& record, int fieldIndex, const std::string& tag, const std::string& code,
                         const std::string& text, bool makeNoChange, const std::string& beforeCode) {
    if (makeNoChange) {
        RdaAssistant::RdaReportOneError(tag, 0, 0, "Add " + tag + " $" + code + ": " + text, "+S " + code + text,
                                        fieldIndex);
        return;
    }
    record.SetFldPointer(fieldIndex);
    if (!beforeCode.empty() && record.SfdFindFirst(beforeCode, ""))
        record.SfdInsertBefore(code, text);
    else
        record.SfdAdd(code, text);
    MessageCentral().AddChangeMessage(tag, 0, 0, "Added " + tag + " $" + code + ": " + text, "", fieldIndex);
}


}  // namespace RdaAddExtraFields
