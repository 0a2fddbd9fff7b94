#include "engine/authority_gen_class.h"

#include "platform/error.h"
#include "settings/main_window_lists.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/saved_settings.h"
#include "settings/ui_sink.h"

namespace {
constexpr const char* kProgramModeSource = "Authority quillane";
}

AuthorityGenClassUtf8::AuthorityGenClassUtf8() {
    // The state may have been touched already; creation sets it up anew.
    (void)PellworthState();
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
