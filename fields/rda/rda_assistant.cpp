#include "fields/rda/rda_assistant.h"

namespace {

struct RdaAssistantModule {
    bool add382 = true;
    std::vector<std::string> superiors;
};

RdaAssistantModule& Module() {
    static RdaAssistantModule module;
    return module;
}

}  // namespace

namespace RdaAssistant {

bool AuthorityAddFields(std::string& /*authorityRecord*/, const std::string& /*bibliographicRecord*/,
                        bool /*operatorInterventionPossible*/, Utf8MarcRecordClass& /*scratchRecord*/,
                        bool /*makeNoChange*/) {
    // The switch holds for one run.
    Module().add382 = true;
    return true;
}

std::string AuthorityAddFieldsErrorMessage() { return {}; }
void SetAuthorityAdd382(bool value) { Module().add382 = value; }
bool AuthorityAdd382() { return Module().add382; }
std::vector<std::string> HierarchicalSuperiors() { return Module().superiors; }
void SetHierarchicalSuperiors(std::vector<std::string> superiors) { Module().superiors = std::move(superiors); }
void DiscombobulateFieldsInRecord(Utf8MarcRecordClass& /*record*/) {}
void SetFldOrderFolder(const std::string& /*folder*/) {}

}  // namespace RdaAssistant

namespace RdaAddExtraFields {

int Add383NumericDesignation(Utf8MarcRecordClass& /*record*/, std::string& /*candidate383*/) { return 0; }
void Add384Key(Utf8MarcRecordClass& /*record*/) {}
void Add510ForHierarchicalSuperior(Utf8MarcRecordClass& /*record*/, Utf8MarcRecordClass& /*scratch*/,
                                   bool /*makeNoChange*/) {}

}  // namespace RdaAddExtraFields
