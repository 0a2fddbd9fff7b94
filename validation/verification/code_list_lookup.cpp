// Terms of the code lists: languages (377) on the label search, geographic areas and
// content types in the search's result table.

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"


namespace {


std::string Between(const std::string& text, long from, const std::string& open, const std::string& close,
                    long* next = nullptr) {
    const long a = InStr(text, open, from);
    if (a == 0) return {};
    const long b = InStr(text, close, a + static_cast<long>(open.size()));
    if (b == 0) return {};
    if (next) *next = b;
    return Mid(text, a + static_cast<long>(open.size()), b - a - static_cast<long>(open.size()));
}

}  // namespace

int WebVerificationClass::LanguageLookup(Utf8MarcRecordClass& /*record*/, const std::string& term, const std::string& key,
                                         const std::string& tag, std::string& subfield2Out, std::string& subfield0Out,
                                         int& retries) {
    const std::string form = LowerAscii(SearchFormOfTerm(term));
    const std::string request = "http://" + std::string(kPublishedHost) + "/search/?q=" + form + "&q=cs%3Ahttp%3A%2F%2F" +
                                kPublishedHost + "%2Fvocabulary%2Flanguages";
    const std::string page = FetchWithRetries(request, retries);
    const std::string mark = "href=\"/vocabulary/languages/";
    for (long hit = InStr(page, mark); hit > 0; hit = InStr(page, mark, hit + 10)) {
        YieldToEvents();
        const long rowEnd = InStr(page, "</tr>", hit);
        const std::string row = rowEnd > 0 ? Mid(page, hit, rowEnd - hit) : Mid(page, hit);
        const long quote = InStr(row, "\"", 7);
        if (quote == 0) continue;
        const std::string link = Mid(row, 7, quote - 7);  // "/vocabulary/languages/eng"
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
    const std::string page =
        FetchWithRetries(base + "/search/?q=aLabel:%22" + SearchFormOfTerm(term) + "%22&q=scheme:" + base + scheme, retries);
    const std::string body = Between(page, 1, "<tbody>", "</tbody>");
    if (body.empty()) return 0;
    const std::string link = "href=\"" + scheme + "/";
    for (long tr = InStr(body, "<tr>"); tr > 0; tr = InStr(body, "<tr>", tr + 10)) {
        YieldToEvents();
        const long trEnd = InStr(body, "</tr>", tr);
        if (trEnd == 0) continue;
        const std::string row = Mid(body, tr + 4, trEnd - tr - 4);
        bool candidate = false;
        std::string label;
        for (long td = InStr(row, "<td"); td > 0; td = InStr(row, "<td", td + 3)) {
            const long tdEnd = InStr(row, "</td>", td);
            if (tdEnd == 0) break;
            const std::string cell = Mid(row, td, tdEnd - td);
            if (!candidate) {
                const long at = InStr(cell, link);
                if (at == 0) continue;
                const long gt = InStr(cell, ">", at);
                const long lt = gt > 0 ? InStr(cell, "<", gt) : 0;
                label = gt > 0 ? (lt > 0 ? Mid(cell, gt + 1, lt - gt - 1) : Mid(cell, gt + 1)) : "";
                if (Normalized(record, label) != key) break;
                if (const std::string fault = OutsideTextFault(label); !fault.empty()) {
                    UnusableLookupAnswer("LcLinkedData", "a hit with " + fault);
                    return 0;
                }
                candidate = true;
                continue;
            }
            if (InStr(cell, "class=") > 0) {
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
