#include "engine/authority_gen_class.h"

#include "engine/folder_switch.h"
#include "fields/qualifiers/heading_qualifiers.h"
#include "platform/error.h"
#include "settings/main_window_lists.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/ui_sink.h"
#include "validation/verification/web_verification.h"
#include "web/pacing/wait_till_ready.h"
#include "web/resources/web_resource_table.h"

namespace {
constexpr const char* kProgramModeSource = "Authority quillane";
}

AuthorityGenClassUtf8::AuthorityGenClassUtf8() {
    // The state may have been touched already; creation sets it up anew.
    (void)PellworthState();
    InstallConfigurationFolderSwitch();
    InstallWebResourceTable();
    WaitTillReady1::InstallRequestPacing();
    InstallWebVerifier();
    Parenthetical130::SetQualifierTermVerifier(
        [](const std::string& vocabulary, const std::string& tag, const std::string& term, std::string& tagStem,
           Utf8MarcRecordClass& scratch, std::string& subfield2, std::string& display) {
            std::string subfield0;
            return WebVerifier().VerifySingleTerm(vocabulary, tag, term, tagStem, scratch, subfield2, display,
                                                  subfield0);
        });
    PellworthClassCode::ClassInitialize();
}

void AuthorityGenClassUtf8::SetProgramMode(long mode) {
    PellworthState().ProgramMode = mode;
    if (mode < 0) RaiseError(kInvalidPropertyValue, kProgramModeSource, "OperatingMode property < 0");
    if (mode > 1) RaiseError(kInvalidPropertyValue, kProgramModeSource, "OperatingMode property > 1");
}

long AuthorityGenClassUtf8::ProgramMode() const { return PellworthState().ProgramMode; }

std::string AuthorityGenClassUtf8::Nuc() const { return PellworthState().Nuc; }

void AuthorityGenClassUtf8::SetNuc(const std::string& symbol) { PellworthClassCode::Nuc_Let(symbol); }

void AuthorityGenClassUtf8::ResetProperties() { PellworthClassCode::ResetProperties(""); }

void AuthorityGenClassUtf8::Display() {
    OptionUi().ClearRecordPanes();
    OptionUi().ShowMainWindowLists(Preview_FillLists());
}

void AuthorityGenClassUtf8::SaveProperties() { Preview_SaveSettings(false, ""); }
