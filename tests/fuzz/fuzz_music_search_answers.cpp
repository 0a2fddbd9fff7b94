// Links: fields
// The music converter's look-ups on arbitrary service answers. The input's first line is
// the term looked up; the rest, split at NUL octets, answers the requests in turn (search
// pages, then vocabulary records). Whatever the answers hold, every URL asked is plain
// printable ASCII without blanks, a record is asked for only by an identifier of letters
// and digits, a term found is a non-empty text without record structure, and a kept
// demographic answer is given again without a request.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "split_input_http_client.h"
#include "record/model/utf8_marc_record.h"
#include "web/fetch/web_fetch.h"

namespace {

bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

void CheckUrl(const std::string& url) {
    for (char c : url)
        if (c <= ' ' || c > '~') __builtin_trap();
    // A record: "/<identifier>.marcxml.xml" or "/<identifier>/marcxml".
    std::string path = url;
    if (path.ends_with(".marcxml.xml")) path.resize(path.size() - 12);
    else if (path.ends_with("/marcxml")) path.resize(path.size() - 8);
    else return;
    const std::string id = path.substr(path.rfind('/') + 1);
    if (id.empty()) __builtin_trap();
    for (char c : id)
        if (!IsLetterOrDigit(c)) __builtin_trap();
}

void CheckTerm(bool found, const std::string& term) {
    if (!found) return;
    if (term.empty()) __builtin_trap();
    for (char c : term)
        if (c == '\x1D' || c == '\x1E' || c == '\x1F' || c == '\0') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        SetRequestPacing([](const std::string&) {});
        return true;
    }();
    (void)once;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string term = input.substr(0, newline == std::string::npos ? 0 : std::min<size_t>(newline, 200));
    const std::string answers = newline == std::string::npos ? input : input.substr(newline + 1);

    std::vector<std::string> urls;
    SetHttpClient(std::make_unique<PieceClient>(answers, &urls));
    Music650To382::Music650To382Class converter;
    Utf8MarcRecordClass scratch, record;
    std::string found;

    for (const char* vocabulary : {"naf", "lcsh", "lcgft", "lcmpt", "lcdgt", "afset"}) {
        converter.BeginRecordLookups();
        CheckTerm(converter.LookUpLabel(vocabulary, term, found, scratch), found);
    }
    converter.BeginRecordLookups();
    CheckTerm(converter.LookUpGenreFormTerm(scratch, term, found), found);
    converter.BeginRecordLookups();
    found.clear();
    const bool demographic = converter.LookUpDemographicTerm(record, scratch, term, found);
    CheckTerm(demographic, found);
    for (const std::string& url : urls) CheckUrl(url);
    if (demographic) {
        const size_t asked = urls.size();
        std::string again;
        if (!converter.LookUpDemographicTerm(record, scratch, term, again) || again != found || urls.size() != asked)
            __builtin_trap();
    }
    for (const char* vocabulary : {"naf", "lcdgt", "lcgft"})
        for (const std::string& id : Music650To382::Music650To382Class::HitIdentifiers(answers, vocabulary, 500))
            for (char c : id)
                if (!IsLetterOrDigit(c)) __builtin_trap();
    SetHttpClient(nullptr);
    return 0;
}
