// Links: sources
// The CERL thesaurus's SRU answers and Wikipedia's pages and exports on arbitrary text.
// Every request is answered with the next piece of the input (pieces split at NUL
// octets). The review accepts every field offered; the record handed back must read
// again with the same fields, and no text of an answer may become record structure.
// A Wikidata entity found on a Wikipedia page is always "Q" and digits.
// Input: the first octet's low bit picks Wikipedia instead of CERL.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config_fuzz_support.h"
#include "split_input_http_client.h"
#include "platform/http.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "session/session_state.h"
#include "settings/pellworth_state.h"
#include "sources/web/web_digestion.h"
#include "sources/webtab/cerl_record.h"
#include "sources/wikimedia/web_chain.h"
#include "sources/wikimedia/wikipedia_digestion.h"
#include "web/fetch/web_fetch.h"
#include "web/gathered/gathered_elements.h"

namespace fs = std::filesystem;

namespace {

// Every field of the gathered record is offered and taken into the working record.
struct AcceptAll : WebDigestionViaf {
    void Reset() override { fields.clear(); }
    // A row of 0 or below gathers nothing. Control fields are passed over, since they have no
    // indicators or subfields to offer. The others are appended, so a second call without Reset
    // adds to the fields already held.
    void GatherRecordElements(Utf8MarcRecordClass& record, int row, bool, bool) override {
        if (row <= 0) return;
        for (const FieldView field : record.Fields()) {
            if (field.IsControl()) continue;
            std::string text;
            // Each subfield goes back to the form FldAdd takes: 0x1F, the code, then the text, so
            // a field with an "a" and a "d" becomes one string holding both in the record's order.
            for (const SubfieldView sub : field.Subfields()) text += "\x1F" + std::string(sub.Code) + std::string(sub.Text);
            fields.push_back({std::string(field.Tag()), std::string(field.Indicators()), text});
        }
    }
    // Takes over every gathered field but 040, so the working record keeps its own. The result
    // says whether anything was gathered, not whether anything was added: a lone 040 gives 1 and
    // leaves addedTags as it was. Tags are appended with a blank before each, as in " 100 400".
    int DigestSourceElements(const std::string&, int, Utf8MarcRecordClass& working, std::string& addedTags) override {
        for (const auto& f : fields) {
            if (f[0] == "040") continue;
            working.FldAdd(f[0], f[1], f[2]);
            addedTags += " " + f[0];
        }
        return fields.empty() ? 0 : 1;
    }
    std::vector<std::array<std::string, 3>> fields;
};

// In ISO 2709, 0x1D ends a record and 0x1E ends a field. The subfield delimiter 0x1F is tested
// separately in CheckRecord.
bool Structure(std::string_view text) { return text.find_first_of(std::string("\x1D\x1E", 2)) != std::string_view::npos; }

void CheckRecord(const std::string& iso) {
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.SetMarcRecordIn(iso);
    for (const FieldView field : record.Fields())
        for (const SubfieldView sub : field.Subfields())
            if (Structure(sub.Text) || sub.Text.find('\x1F') != std::string_view::npos) __builtin_trap();
    // The record is written out and read back. Only the number of fields is compared, not their
    // content.
    Utf8MarcRecordClass again;
    again.SetCharacterSetOut("U");
    again.SetMarcRecordIn(record.MarcRecordOut());
    if (again.FldCount() != record.FldCount()) __builtin_trap();
}

bool Digits(const std::string& text) {
    // An empty text is refused, so an address that stops at "Q" with no number after it fails the
    // checks below.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 60000) return 0;
    static AcceptAll* viaf = [] {
        const fs::path user = config_fuzz::RunFolder("web");
        ::setenv("XDG_CONFIG_HOME", user.c_str(), 1);
        SetRequestPacing([](const std::string&) {});
        auto* made = new AcceptAll();
        return made;
    }();
    // Static storage lets the captureless callback below write to it. It also keeps its value
    // between inputs, so it is cleared before each one.
    static std::string finished;
    RecreateEngineState();
    ResetSessionState();
    PellworthState().FldOrderFolder = DARO_CONFIG_DIR;
    PellworthState().WikipediaCreateEmpty670Field = true;
    WebChain() = WebChainState{};
    GatheredElements().Clear();
    SetWebDigestionViaf(viaf);
    finished.clear();
    SetWebDigestionFinish([](Utf8MarcRecordClass& record, int, const std::string&) { finished = record.MarcRecordOut(); });
    {
        Utf8MarcRecordClass opened;
        opened.SetCharacterSetOut("U");
        opened.NewRecord("z", "n");
        // The literals are split because a hex escape takes in every hex digit that follows: "a",
        // "c" and "d" would otherwise be read as part of the escape after \x1F.
        opened.FldAdd("040", "  ", "\x1F" "aXx\x1F" "cXx");
        opened.FldAdd("100", "1 ", "\x1F" "aArago, Jacques,\x1F" "d1790-1855");
        Session().SessionSlots[0].SetRecordText(opened.MarcRecordOut());
    }
    // The first octet only picks the branch, so the answers start at the second. An input of one
    // octet gives an empty text.
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    SetHttpClient(std::make_unique<PieceClient>(input));
    if (data[0] & 1) {
        const std::string page = "https://en.wikipedia.org/wiki/Jacques_Arago";
        std::string entity;
        if (HandleWebResource1::WikipediaPageToWikidataUri(page, entity)) {
            const std::string head = "http://www.wikidata.org/entity/Q";
            if (entity.rfind(head, 0) != 0 || !Digits(entity.substr(head.size()))) __builtin_trap();
        }
        // The chain is emptied again so that the pending address checked below can only come from
        // the infobox call. The client is not renewed: this call goes on with the pieces the first
        // one left.
        WebChain() = WebChainState{};
        (void)HandleWebResource1::DigestWikipediaInfobox(page);
        const std::string& pending = WebChain().PendingWikidataEntityUrl;
        const std::string head = "https://www.wikidata.org/wiki/Q";
        if (!pending.empty() && (pending.rfind(head, 0) != 0 || !Digits(pending.substr(head.size())))) __builtin_trap();
    } else {
        Utf8MarcRecordClass working, gathered;
        std::string address, code;
        WebTabChoices choices;
        choices.suggestSecondaryUses = true;
        choices.build670 = true;
        (void)HandleWebResource1::DigestCerlRecord(working, gathered, "cnp00099001", address, code, choices);
    }
    // It stays empty when the digestion never reached its finish callback, and then there is no
    // record to check.
    if (!finished.empty()) CheckRecord(finished);
    SetWebDigestionFinish(nullptr);
    SetWebDigestionViaf(nullptr);
    SetHttpClient(nullptr);
    return 0;
}
