#include "session/session_services.h"

#include "record/model/utf8_marc_record.h"
#include "fields/dates/edtf_date_validation.h"
#include "fields/dates670/field670_parser.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_collection.h"
#include "session/certan_session_validator.h"
#include "session/dates_from_670.h"
#include "session/editing/editing_commands.h"
#include "session/editing/my_fields.h"
#include "session/session_view.h"
#include "validation/certan.h"
#include "validation/verification/conference_373.h"

namespace {

// With nothing installed, arriving records are recast by the program's one RdaCollection,
// created on first use: its tables and loaded $c lists serve every record of the run; the
// 372 fields the RDA pipeline proposed are offered from its returned-field list.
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
    void RdaCentralEntry(Utf8MarcRecordClass& record, const std::string& configurationFolder) override {
        static RdaCollection collection;
        collection.SetConfigurationFileFolder(configurationFolder);
        collection.SetMakeNoChange(RdaAssistant::Options().MakeNoChange);
        collection.RDA_Central_00__Entry(record);
    }

private:
    mutable std::vector<std::string> proposed_;
};

struct Installed {
    SessionView noView;
    SessionWebVerifier noVerifier;
    ProgramRdaAssistant programAssistant;
    SessionFieldServices ownFields;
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

SessionView& View() { return Objects().view ? *Objects().view : Objects().noView; }
void SetSessionView(SessionView* view) { Objects().view = view; }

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
void SetSessionValidator(SessionValidator* validator) { Objects().validator = validator; }
void SetSessionWebVerifier(SessionWebVerifier* verifier) { Objects().verifier = verifier; }
void SetSessionRdaAssistant(SessionRdaAssistant* assistant) { Objects().assistant = assistant; }
void SetSessionFieldServices(SessionFieldServices* services) { Objects().fields = services; }

// The built-in field services are the editing commands' own routines.
void SessionFieldServices::Preview_AddFieldUnlessDuplicate(Utf8MarcRecordClass& record, const std::string& tag,
                                                           const std::string& indicators, const std::string& text) {
    ::Preview_AddFieldUnlessDuplicate(record, tag, indicators, text);
}

int SessionFieldServices::Preview_HeadingType(Utf8MarcRecordClass& record) { return ::Preview_HeadingType(record); }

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
    std::string messages;
    const int result = EdtfDateValidation::Validate046Field(text, messages);
    validatedText = result == 1 ? EdtfDateValidation::RebuiltFieldText : text;
    return result;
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
