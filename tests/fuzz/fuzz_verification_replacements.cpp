// The "VerificationReplacements.cfg" reader on arbitrary file content: the file is checked
// as the verifier checks it when it first consults it, and terms are looked up through it
// (the first row's key, read back as a term, and a fixed one); a term found gives a heading,
// and its LCCN is looked up on the loopback of the input (no request leaves the process).
// Links: validation

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "split_input_http_client.h"
#include "verification_fuzz_support.h"
#include "platform/http.h"
#include "record/model/utf8_marc_record.h"
#include "validation/certan.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

namespace {

// The first KEY=VALUE row's key, its "_" read as blanks: a term the table may answer.
std::string FirstKeyAsTerm(const std::string& text) {
    const size_t open = text.find("[Replacements]");
    const size_t from = open == std::string::npos ? 0 : text.find('\n', open);
    if (from == std::string::npos) return "";
    const size_t equals = text.find('=', from);
    if (equals == std::string::npos) return "";
    std::string key = text.substr(from + 1, std::min<size_t>(equals - from - 1, 200));
    for (char& c : key)
        if (c == '_') c = ' ';
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PrepareVerificationRun();
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz_replacements_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Written beside and renamed over (a new inode, which the INI service reads anew), and
    // given one time for every input, so that the verifier's memo of the file's states is
    // kept by its size alone and does not grow with each input.
    const std::filesystem::path file = folder / "VerificationReplacements.cfg";
    {
        std::ofstream out(folder / "next.cfg", std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::error_code ignored;
    std::filesystem::rename(folder / "next.cfg", file, ignored);
    std::filesystem::last_write_time(file, std::filesystem::file_time_type(), ignored);
    // A row's LCCN is looked up: the answer is the input itself, never the web.
    SetHttpClient(std::make_unique<PieceClient>(text));
    WebVerificationClass verifier;
    verifier.SetConfigurationFilePath(folder.string() + "/");
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", " ");
    // As for each record the program verifies: the results' index is the run's, the
    // results the verifier's.
    verifier.Reset(record);
    for (const std::string& term : {FirstKeyAsTerm(text), std::string("violin")}) {
        if (term.empty()) continue;
        int detail = 0;
        std::string subfield2;
        (void)verifier.SecondaryRdaVerification_OneField_OneSubfield_OnePiece_Replacement(term, term, "LCMPT", record,
                                                                                          "382", detail, subfield2);
    }
    // The notices of each input go with it.
    Certan().ClearNotices();
    return 0;
}
