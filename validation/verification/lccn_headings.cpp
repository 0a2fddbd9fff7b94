// Headings and addresses by LCCN: the $0 of a record number, the MARCXML address of an
// LCCN, the 1XX heading of its record, and the real-world-object and relator URIs that
// the linked-data service publishes.

#include <utility>

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "validation/verification/web_verification.h"
#include "web/cache/authority_cache.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"


namespace {

// The service publishes its URIs under its own name whatever address requests go to.
constexpr const char* kPublishedLinkedDataBase = "http://id.loc.gov";

const char* RecordPathOfVocabulary(const std::string& normalizedCode) {
    static const std::pair<const char*, const char*> kPaths[] = {
        {"AFSET", "/authorities/ethnographicTerms/"}, {"LCDGT", "/authorities/demographicTerms/"},
        {"LCGFT", "/authorities/genreForms/"},        {"LCMPT", "/authorities/performanceMediums/"},
        {"LCSH", "/authorities/subjects/"},           {"MARCGAC", "/authorities/geographicAreas/"},
        {"NAF", "/authorities/names/"},               {"RDACONTENT", "/authorities/contentTypes/"},
    };
    for (const auto& [code, path] : kPaths)
        if (normalizedCode == code) return path;
    return nullptr;
}

// The first address under the prefix that an attribute of the page gives (the
// "rdf:about" of an RDF/XML answer, the "about" or "href" of an HTML page), as the XML
// or the HTML reader reads it; "" when none. A page neither reader takes gives "" and its
// problem.
std::string UriAttributeUnder(const std::string& page, const std::string& prefix, std::string& problem) {
    MarkupPage read = ReadXmlAnswer(page, "the linked-data page");
    if (!read.Read && !read.EntitiesDeclared) read = ReadHtmlPage(page, "the linked-data page");
    if (!read.Read) {
        problem = read.Problem;
        return {};
    }
    const std::string* uri = read.Root.FindAttributeValueStartingWith(prefix);
    return uri == nullptr ? std::string() : *uri;
}

// Whether a URI an answer gave is an address on its host: after the scheme and the host,
// a path of the service (nothing of it names another host or climbs out).
bool UriOnItsHost(const std::string& uri) {
    const long scheme = InStr(uri, "://");
    if (scheme == 0) return false;
    const long slash = InStr(uri, "/", scheme + 3);
    return slash > 0 && IsServicePath(Mid(uri, slash));
}

}  // namespace

std::string WebVerificationClass::GenerateSchemeUriFromBits(Utf8MarcRecordClass& record, const std::string& vocabulary,
                                                            const std::string& recordNumber) {
    if (vocabulary.empty() || recordNumber.empty()) return {};
    const char* path = RecordPathOfVocabulary(Normalized(record, vocabulary));
    if (!path) return {};
    return kDelim + "0" + kPublishedLinkedDataBase + path + UrlEncode(recordNumber);
}

std::string WebVerificationClass::MarcxmlAddressOfLccn(const std::string& lccn) {
    const std::string linked = WebServiceBase("LcLinkedData");
    if (Left(lccn, 2) == "sj") return linked + "/authorities/childrensSubjects/" + UrlEncode(lccn) + ".marcxml.xml";
    if (Left(lccn, 1) == "s" || Left(lccn, 1) == "n")
        return WebServiceBase("LcPermalink") + "/" + UrlEncode(RemoveSpaces(lccn)) + "/marcxml";
    if (Left(lccn, 2) == "dg") return linked + "/authorities/demographicTerms/" + UrlEncode(lccn) + ".marcxml.xml";
    if (Left(lccn, 2) == "mp") return linked + "/authorities/performanceMediums/" + UrlEncode(lccn) + ".marcxml.xml";
    if (Left(lccn, 2) == "gf") return linked + "/authorities/genreForms/" + UrlEncode(lccn) + ".marcxml.xml";
    return {};
}

std::string WebVerificationClass::FindRealHeadingFromLCCN(Utf8MarcRecordClass& /*record*/, std::string& normalized,
                                                          const std::string& lccn, const std::string& page) {
    Utf8MarcRecordClass& scratch = ScratchRecord();
    scratch.SetMarcRecordIn("");
    scratch.SetCharacterSetOut("U");
    scratch.SetCharacterSetIn("U");
    if (lccn.empty()) return {};
    if (!page.empty()) {
        scratch.SetXmlRecordIn(page);
        AuthorityCache().AddByMARC(lccn, scratch);
    } else if (!AuthorityCache().ExistsAndReturnMARC(lccn, scratch)) {
        const std::string address = MarcxmlAddressOfLccn(lccn);
        // An identifier with no address is neither fetched nor cached: a later address
        // for it must not find an empty record standing in its place.
        if (address.empty()) return {};
        WebRequest request;
        request.service = Left(lccn, 1) == "s" || Left(lccn, 1) == "n" ? "LcPermalink" : "LcLinkedData";
        if (Left(lccn, 2) == "sj") request.service = "LcLinkedData";
        request.url = address;
        request.form = AnswerForm::Xml;
        const WebOutcome answer = LookupFetch(request);
        if (!answer.Found()) return {};
        scratch.SetXmlRecordIn(answer.Body);
        AuthorityCache().AddByMARC(lccn, scratch);
    }
    std::string heading;
    for (const FieldView field : scratch.Fields()) {
        if (Left(std::string(field.Tag()), 1) != "1") continue;
        std::string norm;
        bool first = true;
        for (const SubfieldView sub : field.Subfields()) {
            YieldToEvents();
            const std::string text(sub.Text);
            const std::string subNorm = TrimBlanks(scratch.NormString(text, true, "V"));
            if (first) {
                heading = text;
                norm = subNorm;
                first = false;
                continue;
            }
            heading += (InStr("vxyz", std::string(sub.Code)) > 0 ? "--" : " ") + text;
            norm += " " + subNorm;
        }
        normalized = norm;
        return heading;
    }
    return {};
}

std::string WebVerificationClass::FindRwoUriForLccn(const std::string& lccn, Utf8MarcRecordClass& /*record*/) {
    if (Left(lccn, 1) != "n") return {};
    WebRequest request("LcLinkedData", WebServiceBase("LcLinkedData") + "/authorities/names/" + UrlEncode(lccn));
    const WebOutcome page = LookupFetch(request);
    if (!page.Found()) return {};
    std::string problem;
    std::string uri = UriAttributeUnder(page.Body, Mid(RwoUriQuoted(), 2), problem);
    if (!problem.empty()) {
        UnusableLookupAnswer("LcLinkedData", problem);
        return {};
    }
    if (!uri.empty() && !UriOnItsHost(uri)) {
        UnusableLookupAnswer("LcLinkedData", "a real-world-object URI that is not an address of the service");
        return {};
    }
    if (Left(uri, 7) == "http://") uri = "https://" + Mid(uri, 8);
    return uri;
}

void WebVerificationClass::AddRelatorUris(Utf8MarcRecordClass& record) {
    RecordCursorGuard guard(record);
    std::vector<int> indexes;
    for (const FieldView field : record.Fields()) indexes.push_back(field.Index());
    for (int index : indexes) {
        YieldToEvents();
        record.SetFldPointer(index);
        std::vector<std::pair<int, std::string>> relators;  // subfield pointer, text
        if (record.SfdMoveFirst(true)) {
            do {
                if (record.SfdCode() == "4") relators.emplace_back(record.SfdPointer(), record.SfdText());
            } while (record.SfdMoveNext(true));
        }
        for (const auto& [pointer, code] : relators) {
            if (code.size() != 3 || InStr(code, " ") > 0 || InStr(code, "/") > 0) continue;
            WebRequest request("LcLinkedData", WebServiceBase("LcLinkedData") + "/vocabulary/relators/" + UrlEncode(code) + ".html");
            // The relators come after the record was verified: a failure leaves the code
            // without its URI and is reported with the run.
            const WebOutcome page = FetchOutcome(request);
            if (!page.Found()) continue;
            std::string problem;
            const std::string uri = UriAttributeUnder(page.Body, Mid(RelatorUriQuoted(), 2), problem);
            if (!problem.empty()) UnusableLookupAnswer("LcLinkedData", problem);
            if (uri.empty()) continue;
            if (!UriOnItsHost(uri)) {
                UnusableLookupAnswer("LcLinkedData", "a relator URI that is not an address of the service");
                continue;
            }
            bool present = false;
            for (const auto& other : relators) present = present || other.second == uri;
            if (present) continue;
            record.SetSfdPointer(pointer);
            record.SfdInsertAfter("4", uri);
            return;
        }
    }
}
