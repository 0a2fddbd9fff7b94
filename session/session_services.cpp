#include "session/session_services.h"

#include <algorithm>
#include <optional>

#include "platform/service_slots.h"
#include "record/model/utf8_marc_record.h"
#include "fields/dates/edtf_date_validation.h"
#include "fields/dates670/field670_parser.h"
#include "fields/music/music650_to_382.h"
#include "fields/music/music_fields.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "session/certan_session_validator.h"
#include "session/dates_from_670.h"
#include "session/editing/editing_commands.h"
#include "session/editing/my_fields.h"
#include "session/no_session_hosts.h"
#include "session/session_view.h"
#include "settings/config_lists.h"
#include "settings/pellworth_state.h"
#include "validation/certan.h"
#include "validation/verification/conference_373.h"

namespace {

// With nothing installed, arriving records are recast by the program's one RdaCollection,
// created on first use: its tables and loaded $c lists serve every record of the run; the
// 372 fields the RDA pipeline proposed are offered from its returned-field list; the
// repeatable fields are settled, and the messages read, through the RDA assistant.
class ProgramRdaAssistant : public SessionRdaAssistant {
public:
    void Reset() override {
        SessionRdaAssistant::Reset();
        RdaAssistant::Reset();
    }
    const std::vector<std::string>& ReturnedFields() const override {
        proposed_.clear();
        for (int i = 1; i <= RdaAssistant::ReturnedFieldCount(); ++i) {
            RdaAssistant::SetReturnedFieldIndex(i);
            proposed_.push_back(RdaAssistant::ReturnedFieldText());
        }
        RdaAssistant::SetReturnedFieldIndex(0);
        return proposed_;
    }
    void DiscombobulateFieldsInRecord(Utf8MarcRecordClass& record) override {
        RdaAssistant::DiscombobulateFieldsInRecord(record);
    }
    void DiscombobulateFieldsInRecord_Separate(Utf8MarcRecordClass& record) override {
        RdaAssistant::DiscombobulateFieldsInRecord_Separate(record);
    }
    void DiscombobulateCopyOf(const Utf8MarcRecordClass& record, const std::string& text,
                              Utf8MarcRecordClass* scratch) override {
        RdaAssistant::DiscombobulateCopyOf(record, text, scratch);
    }
    bool Complex046Fields() const override { return RdaAssistant::Complex046Fields(); }
    const std::vector<MessageRecord>& Messages() const override {
        copied_.clear();
        for (int i = 1; i <= RdaAssistant::MessageCount(); ++i) {
            RdaAssistant::SetMessageIndex(i);
            MessageRecord m;
            m.Tag = RdaAssistant::MessageTag();
            m.Offset = RdaAssistant::MessageOffset();
            m.Length = RdaAssistant::MessageLength();
            m.MessageText = RdaAssistant::MessageText();
            m.OperatorCorrection = RdaAssistant::MessageOperatorCorrection();
            m.FldPointer = RdaAssistant::MessageFldPointer();
            copied_.push_back(std::move(m));
        }
        RdaAssistant::SetMessageIndex(0);
        return copied_;
    }
    void Normalize382Fields(Utf8MarcRecordClass& record) override { RdaAddExtraFields::Normalize382Fields(record); }
    void RdaCentralEntry(Utf8MarcRecordClass& record, const std::string& configurationFolder) override {
        static RdaCollection collection;
        collection.SetConfigurationFileFolder(configurationFolder);
        // With no change allowed the opening runs the pass on a copy and offers what it
        // changed there (its own report would name a recast heading as a field to add).
        collection.SetMakeNoChange(false);
        collection.RDA_Central_00__Entry(record);
    }

private:
    mutable std::vector<std::string> proposed_;
    mutable std::vector<MessageRecord> copied_;
};

// The session's own field services, for a session that stands without the program around
// it (a test, a driver): the one routine that lives above the session, the Web tab's
// Wikidata road, is not there to run. The program installs its services over these.
class SessionOwnFieldServices : public SessionFieldServices {
public:
    void DigestWikidataUrl(Utf8MarcRecordClass&, const std::string&) override {}
};

struct Installed {
    NoSessionView noView;
    NoWebVerifier noVerifier;
    ProgramRdaAssistant programAssistant;
    SessionOwnFieldServices ownFields;
    SessionView* view = nullptr;
    SessionValidator* validator = nullptr;
    SessionWebVerifier* verifier = nullptr;
    SessionRdaAssistant* assistant = nullptr;
    SessionFieldServices* fields = nullptr;
};

Installed& Objects() {
    static Installed installed;
    return installed;
}

}  // namespace

void SessionRdaAssistant::DiscombobulateCopyOf(const Utf8MarcRecordClass& record, const std::string& text,
                                               Utf8MarcRecordClass* scratch) {
    std::optional<Utf8MarcRecordClass> made;
    Utf8MarcRecordClass& copy = scratch != nullptr ? *scratch : made.emplace();
    copy.ReadTextOrTakeRecordOf(text, record);
    DiscombobulateFieldsInRecord(copy);
}

SessionView& View() { return Objects().view ? *Objects().view : Objects().noView; }
void SetSessionView(SessionView* view) { FillServiceSlot("SetSessionView", Objects().view, view); }

// With nothing installed the session works with the program's one validator, created
// on first use.
SessionValidator& SessionCertan() {
    if (Objects().validator) return *Objects().validator;
    static CertanSessionValidator programValidator(Certan());
    return programValidator;
}
SessionWebVerifier& SessionVerifier() { return Objects().verifier ? *Objects().verifier : Objects().noVerifier; }
SessionRdaAssistant& SessionRda() { return Objects().assistant ? *Objects().assistant : Objects().programAssistant; }
SessionFieldServices& SessionFields() { return Objects().fields ? *Objects().fields : Objects().ownFields; }
void SetSessionValidator(SessionValidator* validator) {
    FillServiceSlot("SetSessionValidator", Objects().validator, validator);
}
void SetSessionWebVerifier(SessionWebVerifier* verifier) {
    FillServiceSlot("SetSessionWebVerifier", Objects().verifier, verifier);
}
void SetSessionRdaAssistant(SessionRdaAssistant* assistant) {
    FillServiceSlot("SetSessionRdaAssistant", Objects().assistant, assistant);
}
void SetSessionFieldServices(SessionFieldServices* services) {
    FillServiceSlot("SetSessionFieldServices", Objects().fields, services);
}

// The built-in field services are the editing commands' own routines.
void SessionFieldServices::Preview_AddFieldUnlessDuplicate(Utf8MarcRecordClass& record, const std::string& tag,
                                                           const std::string& indicators, const std::string& text) {
    ::Preview_AddFieldUnlessDuplicate(record, tag, indicators, text);
}

int SessionFieldServices::Preview_HeadingType(Utf8MarcRecordClass& record) { return ::Preview_HeadingType(record); }

void SessionFieldServices::Preview_AddMissing400Fields(Utf8MarcRecordClass& record, int fieldPointer) {
    ::Preview_AddMissing400Fields(record, fieldPointer);
}

bool SessionFieldServices::MusicMediumVocabularyLoaded() const { return !ConfigLists().MusicMediumTerms.empty(); }

bool SessionFieldServices::MusicMediumPreferredForm(const std::string& lowerCasedTerm, std::string& preferred) {
    const auto& index = PellworthState().MusicMediumIndex;
    auto found = index.find(lowerCasedTerm);
    // The vocabulary file keys a term of several words in its comparison form, the
    // blanks written "_".
    if (found == index.end()) {
        std::string key = lowerCasedTerm;
        std::replace(key.begin(), key.end(), ' ', '_');
        found = index.find(key);
    }
    const std::vector<std::string>& values = ConfigLists().MusicMediumValues;
    if (found == index.end() || found->second < 1 || found->second > static_cast<int>(values.size())) return false;
    preferred = values[static_cast<size_t>(found->second - 1)];
    return true;
}

namespace {

Music650To382::Music650To382Class& MusicConverter(const std::string& configurationFolder) {
    return PellworthMusicFieldsEtc::ProgramMusicConverter(configurationFolder, true);
}

void AppendLines(const std::string& text, std::vector<std::string>& lines) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
}

}  // namespace

void SessionFieldServices::Build382(Utf8MarcRecordClass& record) { PellworthMusicFieldsEtc::Build382(record); }

void SessionFieldServices::Convert6xxTo655_Marc(Utf8MarcRecordClass& bibliographic, Utf8MarcRecordClass& scratch,
                                                std::vector<std::string>& existingFields,
                                                std::vector<std::string>& returnedFields) {
    Music650To382::Music650To382Class& converter = MusicConverter(PellworthState().FldOrderFolder);
    converter.Reset(false);
    std::string existing, returned;
    converter.Convert6xxTo655_Marc(bibliographic, scratch, existing, returned);
    AppendLines(existing, existingFields);
    AppendLines(returned, returnedFields);
}

void SessionFieldServices::Convert650To382_Marc(Utf8MarcRecordClass& bibliographic,
                                                const std::string& configurationFolder,
                                                std::vector<std::string>& fields382) {
    Music650To382::Music650To382Class& converter = MusicConverter(configurationFolder);
    converter.Reset(false);
    int interest = 0;
    std::string returned;
    converter.Convert650To382_Marc(bibliographic, interest, false, returned);
    AppendLines(returned, fields382);
}

void SessionFieldServices::AddSelectedMyTexts(Utf8MarcRecordClass& record) { ::AddSelectedMyTexts(record); }

int SessionFieldServices::Preview_HeadingCategory(Utf8MarcRecordClass& record, Utf8MarcRecordClass& additional) {
    int kind = 0;
    return ::Preview_HeadingCategory(record, additional, kind) ? kind : 0;
}

int SessionFieldServices::Preview_Build4xxFrom1xx(int category, Utf8MarcRecordClass& record,
                                                  Utf8MarcRecordClass& additional, std::string& builtTag) {
    std::string indicators, tail, base;
    return ::Preview_Build4xxFrom1xx(category, record, additional, builtTag, indicators, tail, base);
}

bool SessionFieldServices::Add370373FromConference(Utf8MarcRecordClass& record) {
    return WebVerificationAssistant1::Add370373FromConference(record);
}

int SessionFieldServices::Validate046Field(Utf8MarcRecordClass& /*record*/, const std::string& text,
                                           std::string& validatedText) {
    const EdtfDateValidation::Field046Check check = EdtfDateValidation::Validate046Field(text);
    validatedText = check.Result == 1 ? check.RebuiltText : text;
    return check.Result;
}

Parse670Result SessionFieldServices::ParseAuthority670(Utf8MarcRecordClass& record) {
    Field670Parser& parser = SharedField670Parser();
    int mode = 1;
    Parse670Result result;
    result.Found = parser.ParseAuthority670(record, mode, false, "");
    result.SubfieldF = parser.SubfieldFFor046();
    result.SubfieldG = parser.SubfieldGFor046();
    result.RecordIsACandidate = parser.RecordIsACandidate();
    result.FailureReason = parser.FailureReason();
    return result;
}

void SessionFieldServices::Preview_Add046From670(Utf8MarcRecordClass& record) { ::Preview_Add046From670(record); }

void SessionFieldServices::Preview_Modify046From670(Utf8MarcRecordClass& record, const std::string& tag) {
    ::Preview_Modify046From670(record, tag, false);
}
