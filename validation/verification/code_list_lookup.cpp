// Terms of the code lists: languages (377) on the label search, geographic areas and
// content types in the search's result table.

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "validation/verification/search_hits.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"


namespace {

// Whether the element or one inside it has a class: the cell that names a hit's vocabulary.
bool HoldsClass(const MarkupNode& cell) {
    if (cell.Attribute("class") != nullptr) return true;
    for (const MarkupNode* node : cell.InOrder())
        if (!node->IsText && node->Attribute("class") != nullptr) return true;
    return false;
}

}  // namespace

int WebVerificationClass::LanguageLookup(Utf8MarcRecordClass& /*record*/, const std::string& term, const std::string& key,
                                         const std::string& tag, std::string& subfield2Out, std::string& subfield0Out,
                                         int& retries) {
    const std::string form = LowerAscii(SearchFormOfTerm(term));
    const std::string request = "http://" + std::string(kPublishedHost) + "/search/?q=" + form + "&q=cs%3Ahttp%3A%2F%2F" +
                                kPublishedHost + "%2Fvocabulary%2Flanguages";
    const MarkupPage page = FetchWithRetries(request, retries);
    if (!page.Read) return 0;
    for (const SearchHit& hit : SearchHits(page, "/vocabulary/languages/")) {
        YieldToEvents();
        // Only a link of the service's own: "/vocabulary/languages/eng".
        const std::string& link = hit.Path;
        if (link != *hit.Link->Attribute("href")) continue;
        const std::string code = Mid(link, InStrRev(link, "/") + 1);
        if (code.empty()) continue;
        if (!IsLcIdentifier(code) || !IsServicePath(link)) {
            UnusableLookupAnswer("LcLinkedData", "a language whose code is not letters and digits");
            return 0;
        }
        int master = 0;
        const int detail = AddVerificationResult(master, term, key, "MARC");
        VerificationDetail& d = Detail(detail);
        d.Flags |= kVerifiedFound;
        d.DisplayHeading = form;
        d.SearchedHeading = key;
        d.StandardIdentifier = "(No LCCN)";
        // The language's own code: what the subfield is to hold.
        d.RealHeadingFromRecord = code;
        subfield0Out = kDelim + "0http://" + kPublishedHost + link;
        if (Left(tag, 1) != "1") subfield2Out = "marc";
        return detail;
    }
    return 0;
}

int WebVerificationClass::CodeListLookup(Utf8MarcRecordClass& record, const std::string& term, const std::string& key,
                                         const std::string& code, const std::string& tag, std::string& subfield2Out,
                                         std::string& subfield0Out, int verifiableCount, int& retries) {
    const std::string scheme = code == "MARCGAC" ? "/vocabulary/geographicAreas" : "/vocabulary/contentTypes";
    const std::string base = "http://" + std::string(kPublishedHost);
    const MarkupPage page =
        FetchWithRetries(base + "/search/?q=aLabel:%22" + SearchFormOfTerm(term) + "%22&q=scheme:" + base + scheme, retries);
    if (!page.Read) return 0;
    // The hits are the rows of the page's first results table.
    const MarkupNode* table = page.Root.FindFirst("tbody");
    if (table == nullptr) return 0;
    const std::string link = scheme + "/";
    for (const MarkupNode* row : table->FindAll("tr")) {
        YieldToEvents();
        bool candidate = false;
        std::string label;
        for (const MarkupNode* cell : row->FindAll("td")) {
            if (!candidate) {
                const MarkupNode* anchor = nullptr;
                for (const MarkupNode* a : cell->FindAll("a")) {
                    const std::string* href = a->Attribute("href");
                    if (href != nullptr && Left(*href, static_cast<long>(link.size())) == link) {
                        anchor = a;
                        break;
                    }
                }
                if (anchor == nullptr) continue;
                const std::string shown = anchor->ShownText();
                label = DecodeOutsideText(shown, OutsideTextForm::kShown);
                if (Normalized(record, label) != key) break;
                if (const std::string fault = OutsideTextFault(shown); !fault.empty()) {
                    UnusableLookupAnswer("LcLinkedData", "a hit with " + fault);
                    return 0;
                }
                candidate = true;
                continue;
            }
            if (HoldsClass(*cell)) {
                int master = 0;
                const int detail = AddVerificationResult(master, term, key, code);
                VerificationDetail& d = Detail(detail);
                d.Flags |= kVerifiedFound;
                d.DisplayHeading = TrimBlanks(label);
                d.HeadingType = code;
                d.SearchedHeading = key;
                d.StandardIdentifier = "(no LCCN)";
                if (Left(tag, 1) != "1") subfield2Out = LowerAscii(code);
                if (prvbIfFoundForceFoundInWrongFile) WrongVocabularyStep(record, detail, code, verifiableCount, subfield0Out);
                return detail;
            }
        }
    }
    return 0;
}
