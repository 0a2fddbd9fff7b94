// verify_records [--settings FILE] FILE: verifies each authority record of FILE (ISO 2709,
// segmented or MARCXML) on the web (the verification tags of the verifiable-tag table, $0 switched on for
// 0XX, 3XX and 5XX). Standard error gets, per record, its report lines with their marks
// ("!" not found, "*" found in another vocabulary), the fields not verified and the
// changes made; standard output gets the verified records as ISO 2709, back to back.
// --settings FILE names an INI file whose sections and keys are stored as settings
// first (for instance [WebServices] LcLinkedData=http://127.0.0.1:8080), in a settings
// folder of the run's own, removed at the end: the user's stored settings are neither
// read nor written. Exit status 1
// when part of FILE could not be read or a record could not be written (the reason on
// standard error).

#include <fstream>
#include <iostream>
#include <string>

#include "driver_input.h"
#include "scratch_folder.h"
#include "record/model/utf8_marc_record.h"
#include "settings/message_central.h"
#include "settings/settings_store.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"

namespace {

void StoreSettings(const std::string& file) {
    std::ifstream in(file);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos || section.empty()) continue;
        PellworthClassCode::SaveSettingValue(kSettingsApplication, section, line.substr(0, equals),
                                             line.substr(equals + 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    RunSettings run("verify_records");
    std::string settings, file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settings" && i + 1 < argc)
            settings = argv[++i];
        else
            file = arg;
    }
    if (file.empty()) {
        std::cerr << "usage: verify_records [--settings FILE] FILE\n";
        return 2;
    }
    if (!settings.empty()) StoreSettings(settings);
    DriverInput input("verify_records");
    if (!input.Open(file)) return 1;
    WebVerificationAssistant1::WebVerifPropsReset();
    WebVerificationClass& verifier = WebVerifier();
    verifier.SetConfigurationFilePath(DARO_CONFIG_DIR);
    verifier.SetVerificationAddSubfield0("TFFTFTFFFF");
    for (std::string text; input.Next(text);) {
        const long number = input.Number();
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        record.SetMarcRecordIn(text);
        MessageCentral().ResetAll();
        verifier.SetVerificationTags(WebVerificationAssistant1::VerifiableTags().gblsWebVerificationTags);
        const bool changed = verifier.SecondaryRdaVerification(record);
        std::cerr << "record " << number << (changed ? " changed" : " unchanged") << "\n";
        for (int i = 0; i < verifier.VerificationReportCount(); ++i) {
            verifier.SetVerificationReportIndex(i);
            std::cerr << "  -- VERIFICATION -- " << verifier.VerificationReportHeading() << "\n";
        }
        if (!verifier.FieldsNotVerified().empty()) std::cerr << "  not verified: " << verifier.FieldsNotVerified() << "\n";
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
