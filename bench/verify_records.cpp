// verify_records [--settings FILE] [--config DIR] FILE: verifies each authority record of
// FILE (ISO 2709, segmented or MARCXML) on the web as the window's Verify does: the options
// loaded as the window loads them at start-up, the verifier's switches taken from them
// (which $0 to add, MeSH and the other vocabularies, the 372 and report switches), the
// multi-valued fields split, the $2 codes tidied afterwards. Standard error gets, per
// record, its report lines with their marks ("!" not found, "*" found in another
// vocabulary), the fields not verified, the changes made, and why nothing was verified
// when nothing was; standard output gets the verified records as ISO 2709, back to back.
// --settings FILE names an INI file whose sections and keys are stored as settings
// first (for instance [WebServices] LcLinkedData=http://127.0.0.1:8080, [General]
// VerificationAddSubfield0=...), in a settings folder of the run's own, removed at the
// end: the user's stored settings are neither read nor written. --config DIR is the
// configuration folder (the shipped one by default). Exit status 1 when part of FILE could
// not be read, a record could not be written or the configuration folder is missing (the
// reason on standard error).

#include <iostream>
#include <string>

#include "driver_config.h"
#include "driver_input.h"
#include "scratch_folder.h"
#include "record/model/utf8_marc_record.h"
#include "session/opening_steps.h"
#include "session/preview.h"
#include "session/program_web_verifier.h"
#include "session/session_services.h"
#include "session/web_failures.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "settings/settings_store.h"
#include "validation/verification/web_verification.h"


int main(int argc, char** argv) {
    RunSettings run("verify_records");
    std::string settings, file, config = DARO_CONFIG_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settings" && i + 1 < argc)
            settings = argv[++i];
        else if (arg == "--config" && i + 1 < argc)
            config = argv[++i];
        else
            file = arg;
    }
    if (file.empty()) {
        std::cerr << "usage: verify_records [--settings FILE] [--config DIR] FILE\n";
        return 2;
    }
    if (!ConfigurationFolderUsable("verify_records", config)) return 1;
    if (!settings.empty()) RunSettings::StoreFile(settings);
    DriverInput input("verify_records");
    if (!input.Open(file)) return 1;
    // The options as the window's start-up loads them, from the run's store.
    PellworthClassCode::ResetProperties("");
    PellworthClassCode::FldOrderFolder_Let(config);
    WebVerifier().SetConfigurationFilePath(config + "/");
    InstallProgramWebVerifier();
    SessionWebVerifier& verifier = SessionVerifier();
    for (std::string text; input.Next(text);) {
        const long number = input.Number();
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetFldOrderFolder(config);
        record.SetMarcRecordIn(text);
        // Taken as the window's opening takes it (its multi-valued 370 split, ...).
        OpeningSteps::RecordArrivalSteps(record);
        MessageCentral().ResetAll();
        verifier.Reset(record);
        const WebVerificationRun verified = Preview_RunWebVerification(record, [](const std::string& step) {
            std::cerr << "  the verification failed (last step reached: " << step << ")\n";
        });
        bool changed = verified.Changed;
        if (!verified.Failed && !verifier.RunLeftRecordUnverified())
            changed = verifier.FixSubfield2AndShowChanges(record) || changed;
        std::cerr << "record " << number << (changed ? " changed" : " unchanged") << "\n";
        for (const std::string& line : verifier.RunFailureLines()) std::cerr << "  " << line << "\n";
        for (int i = 0; i < verifier.VerificationReportCount(); ++i)
            std::cerr << "  -- VERIFICATION -- " << verifier.VerificationReportHeading(i) << "\n";
        if (!verifier.FieldsNotVerified().empty()) std::cerr << "  not verified: " << verifier.FieldsNotVerified() << "\n";
        if (!verified.Failed && !verifier.RunLeftRecordUnverified() && verifier.VerificationReportCount() == 0 &&
            verifier.FieldsNotVerified().empty())
            std::cerr << "  " << kNothingToVerifyLine << "\n";
        MessageCentralClass& m = MessageCentral();
        for (int i = 1; i <= m.ErrorMessageCount(); ++i) {
            m.SetErrorMessageIndex(i);
            std::cerr << "  " << m.ErrorMessageTag() << " " << m.ErrorMessageText() << "\n";
        }
        for (int i = 1; i <= m.ChangeMessageCount(); ++i) {
            m.SetChangeMessageIndex(i);
            std::cerr << "  change: " << m.ChangeMessageText() << "\n";
        }
        const std::string out = record.MarcRecordOut();
        if (out.empty() || !record.MarcRecordOutError().empty()) {
            input.NotWritten("the verified record could not be written" +
                             (record.MarcRecordOutError().empty() ? std::string(".") : ": " + record.MarcRecordOutError()));
            continue;
        }
        std::cout << out;
    }
    return input.Finish();
}
