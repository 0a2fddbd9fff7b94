// Links: sources
// "Move URL to $u" on arbitrary pages: whatever the page's title holds, the 670 made
// keeps its structure (the subfields it had, then $u with the address), opens no
// subfield of the page's own, and holds no record structure octet.
// Input: the first octet picks the citation; the rest is the page.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/http.h"
#include "record/model/utf8_marc_record.h"
#include "sources/webtab/move_url_670.h"
#include "split_input_http_client.h"
#include "web/fetch/web_fetch.h"

namespace {

size_t CountOf(const std::string& text, char c) {
    size_t n = 0;
    for (char o : text) n += o == c;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 40000) return 0;
    static const bool once = [] {
        SetRequestPacing([](const std::string&) {});
        return true;
    }();
    (void)once;
    static const char* const kCitations[] = {
        "\x1F" "aQuillon Society web site, viewed 1 January 2026: http://127.0.0.1/page",
        "\x1F" "aWeb site, viewed 2 January 2026 https://127.0.0.1/a_b, (Quillon Society)\x1F" "bhome page",
    };
    const std::string field = kCitations[data[0] % 2];
    const std::string page(reinterpret_cast<const char*>(data) + 1, size - 1);
    SetHttpClient(std::make_unique<PieceClient>(page));
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", "n");
    std::string made;
    if (Parse670ForUrl1::MoveUrlFrom670(field, made, record) != 1) return 0;
    if (made.find_first_of(std::string("\x1D\x1E\0", 3)) != std::string::npos) __builtin_trap();
    if (CountOf(made, '\x1F') != CountOf(field, '\x1F') + 1) __builtin_trap();
    const size_t u = made.rfind("\x1F" "u");
    if (u == std::string::npos || made.compare(u + 2, 4, "http") != 0) __builtin_trap();
    // The field made goes into the record and reads back as it was made.
    record.FldAdd("670", "  ", made);
    if (!record.FldFindFirst("670", "") || record.FldText() != made) __builtin_trap();
    return 0;
}
