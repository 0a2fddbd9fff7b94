// verify_records [--settings FILE] [--config DIR] FILE: verifies each authority record of
// FILE (ISO 2709, segmented or MARCXML) on the web as the window's Verify does, on the
// record as File, Open leaves it in the window: the options loaded as the window's
// start-up loads them, each record routed as File, Open routes it (the modify operation
// and the opening, with their checks, changes and validation), then the Verify command
// itself (the multi-valued fields split, the verification, the $2 codes tidied, the
// record settled and validated again as after every change). Standard error gets, per
// record, the lines File, Open lists of what reading it did to it, its report lines with
// their marks ("!" not found, "*" found in another vocabulary), the fields not verified, the messages and changes of the last validation,
// what the window would have shown in a message box, and why nothing was verified when
// nothing was; standard output gets the records as the window holds them after Verify, as
// ISO 2709, back to back. A record the window would not open for modification (a topical
// heading, a bibliographic record, an undifferentiated name that needs the cataloguer's
// choice of identity) is not verified and not written, with the reason.
// --settings FILE names an INI file whose sections and keys are stored as settings
// first (for instance [WebServices] LcLinkedData=http://127.0.0.1:8080, [General]
// VerificationAddSubfield0=...), in a settings folder of the run's own, removed at the
// end: the user's stored settings are neither read nor written. Before it, the run's store
// holds what a program script's store starts with: the NACO symbol DLC and the
// configuration folder, a scratch copy of --config DIR (the shipped one by default) in
// which the validator may write its table cache. Exit status 1 when part of FILE could
// not be read, a record could not be verified or written or the configuration folder is
// missing or cannot be copied (the reason on standard error).

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "driver_config.h"
#include "driver_input.h"
#include "driver_opening.h"
#include "scratch_folder.h"
#include "tests/configuration_copy.h"
#include "engine/authority_gen_class.h"
#include "engine/operation_frame.h"
#include "session/no_session_hosts.h"
#include "session/preview.h"
#include "session/program_web_verifier.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "session/web_failures.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/settings_store.h"
#include "sources/files/file_commands.h"
#include "validation/verification/web_verification.h"
#include "driver_options.h"

namespace {

void PrintReport(SessionWebVerifier& verifier) {
    for (const std::string& line : verifier.RunFailureLines()) std::cerr << "  " << line << "\n";
    for (int i = 0; i < verifier.VerificationReportCount(); ++i)
        std::cerr << "  -- VERIFICATION -- " << verifier.VerificationReportHeading(i) << "\n";
    if (!verifier.FieldsNotVerified().empty()) std::cerr << "  not verified: " << verifier.FieldsNotVerified() << "\n";
    const auto& lines = Session().MessageLines;
    for (const std::string& line : lines)
        if (line == kNothingToVerifyLine) std::cerr << "  " << line << "\n";
    MessageCentralClass& m = MessageCentral();
    for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
        m.SetErrorMessageIndex(i);
        std::cerr << "  " << m.ErrorMessageTag() << " " << m.ErrorMessageText() << "\n";
    }
    for (int i = 1; i <= m.ChangeMessageCount(); ++i) {
        m.SetChangeMessageIndex(i);
        std::cerr << "  change: " << m.ChangeMessageText() << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* const kUsage = "usage: verify_records [--settings FILE] [--config DIR] FILE\n";
    RunSettings run("verify_records");
    std::string settings, file, config = DARO_CONFIG_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settings" && i + 1 < argc)
            settings = argv[++i];
        else if (arg == "--config" && i + 1 < argc)
            config = argv[++i];
        else if (RefusedOption("verify_records", arg, kUsage))
            return 2;
        else
            file = arg;
    }
    if (file.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (!ConfigurationFolderUsable("verify_records", config)) return 1;
    ScratchFolder working("verify_records-config");
    // The configuration as a program script's run has it: a copy the validator may write in.
    try {
        CopyConfigurationFolder(config, working.Path(), ConfigurationCopyScope::WithFolders());
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "verify_records: the configuration folder " << config << " could not be copied: " << e.what()
                  << "\n";
        return 1;
    }
    const std::string folder = working.Path().string() + "/";
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "ConfigurationPath", folder);
    PellworthClassCode::SaveSettingValue(kSettingsApplication, "General", "NacoSymbol", "DLC");
    if (!settings.empty()) RunSettings::StoreFile(settings);
    DriverInput input("verify_records");
    if (!input.Open(file)) return 1;
    StartSessionAsWindowDoes(folder);
    SessionWebVerifier& verifier = SessionVerifier();
    for (std::string text; input.NextAsInFile(text);) {
        const long number = input.Number();
        DriverFileHost host("verify_records");
        QuillaneFileCommands commands(host);
        // Listed and opened as File, Open lists and opens it, with the reader's lines.
        commands.OpenRecordOfFile(input.Reader(), text, static_cast<int>(number));
        const std::string opened = Session().SessionSlots[0].RecordText();
        if (!host.Opened || opened.empty()) {
            input.NotWritten("not verified: " + (host.Refusal.empty() ? std::string("the window opens no record of it")
                                                                      : host.Refusal));
            continue;
        }
        DriverInput::Tell(Session().LoadReportLines);
        Preview_VerifyCommand();
        const std::string out = Session().SessionSlots[0].RecordText();
        std::cerr << "record " << number << (out != opened ? " changed" : " unchanged") << "\n";
        PrintReport(verifier);
        if (out.empty()) {
            input.NotWritten("the verified record could not be written.");
            continue;
        }
        std::cout << out;
    }
    return input.Finish();
}
