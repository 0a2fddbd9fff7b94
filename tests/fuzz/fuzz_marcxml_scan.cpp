// Links: sources
// Reads arbitrary octets as a MARCXML document twice, in the same pieces (the first octet
// picks their size): by the file reader's plain scanner, with the parser reading on where
// the scanner is not sure, and by the parser alone. Both must hand out the same records
// (text, line, elements) and end with the same verdict.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "sources/files/marcxml_splitter.h"

namespace {

bool SameElements(const MarcXmlRecordElements& a, const MarcXmlRecordElements& b) {
    if (a.Text != b.Text || a.Values != b.Values || a.Elements.size() != b.Elements.size()) return false;
    for (size_t i = 0; i < a.Elements.size(); ++i) {
        const MarcXmlElement& x = a.Elements[i];
        const MarcXmlElement& y = b.Elements[i];
        if (x.naming != y.naming || x.local != y.local || x.present != y.present || x.parent != y.parent ||
            x.end != y.end || x.textBegin != y.textBegin || x.textEnd != y.textEnd)
            return false;
        for (int k = 0; k < MarcXmlElement::kAttributeCount; ++k)
            if (x.Has(static_cast<MarcXmlElement::Attribute>(k)) &&
                (x.valueAt[k] != y.valueAt[k] || x.valueLength[k] != y.valueLength[k]))
                return false;
    }
    return true;
}

void SameRecordsWaiting(MarcXmlRecordSplitter& scanned, MarcXmlRecordSplitter& parsed) {
    MarcXmlRecordText a, b;
    for (;;) {
        const bool more = scanned.NextRecord(a);
        if (more != parsed.NextRecord(b)) __builtin_trap();
        if (!more) return;
        if (a.Text != b.Text || a.Line != b.Line || a.Parsed != b.Parsed) __builtin_trap();
        if (a.Parsed && !SameElements(a.Elements, b.Elements)) __builtin_trap();
        scanned.GiveBack(std::move(a.Elements));
        parsed.GiveBack(std::move(b.Elements));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr size_t kPieces[] = {0, 1, 2, 3, 7, 16, 61, 256, 4096};
    const size_t piece = kPieces[data[0] % (sizeof kPieces / sizeof kPieces[0])];
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    MarcXmlRecordSplitter scanned, parsed;
    parsed.SetPlainScan(false);
    do {
        const size_t length = piece == 0 ? text.size() : std::min(piece, text.size());
        const bool last = length == text.size();
        scanned.Feed(text.substr(0, length), last);
        parsed.Feed(text.substr(0, length), last);
        text.remove_prefix(length);
        SameRecordsWaiting(scanned, parsed);
    } while (!text.empty());
    if (scanned.Failed() != parsed.Failed() || scanned.Problem() != parsed.Problem() ||
        scanned.RecordsFound() != parsed.RecordsFound())
        __builtin_trap();
    return 0;
}
