#include "session/session_services.h"

#include "record/model/utf8_marc_record.h"
#include "session/certan_session_validator.h"
#include "session/session_view.h"
#include "validation/certan.h"

namespace {

struct Installed {
    SessionView noView;
    SessionWebVerifier noVerifier;
    SessionRdaAssistant noAssistant;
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
SessionRdaAssistant& SessionRda() { return Objects().assistant ? *Objects().assistant : Objects().noAssistant; }
SessionFieldServices& SessionFields() { return Objects().fields ? *Objects().fields : Objects().ownFields; }
void SetSessionValidator(SessionValidator* validator) { Objects().validator = validator; }
void SetSessionWebVerifier(SessionWebVerifier* verifier) { Objects().verifier = verifier; }
void SetSessionRdaAssistant(SessionRdaAssistant* assistant) { Objects().assistant = assistant; }
void SetSessionFieldServices(SessionFieldServices* services) { Objects().fields = services; }

void SessionFieldServices::Preview_AddFieldUnlessDuplicate(Utf8MarcRecordClass& record, const std::string& tag,
                                                           const std::string& indicators, const std::string& text) {
    const std::string naco = record.GenerateNacoFormFromRaw(tag, text);
    for (bool more = record.FldMoveTop() && record.FldMoveNext(true); more; more = record.FldMoveNext(true)) {
        const std::string fieldTag = record.FldTag();
        if ((fieldTag[0] == '1' || fieldTag == tag) && record.FldNormNaco() == naco) return;
    }
    record.FldAdd(tag, indicators, text, false);
}

int SessionFieldServices::Preview_HeadingType(Utf8MarcRecordClass& record) {
    if (!record.FldFindFirst("1", "")) return 0;
    const std::string tag = record.FldTag();
    const bool hasTitle = record.SfdFindFirst("t", "");
    if (tag == "100") return hasTitle ? 3 : 4;
    if (tag == "110" || tag == "111") return hasTitle ? 3 : 5;
    if (tag == "130") {
        const std::string series = record.Get008Value(12, 1);
        return (series == "a" || series == "b" || series == "c" || series == "z") ? 2 : 6;
    }
    if (tag == "151") return 7;
    if (tag == "150" || tag == "155" || (tag.size() == 3 && tag[1] == '8')) return 1;
    return 0;
}
