// MeSH terms: a SPARQL query for the descriptor (or descriptor and qualifier) with the
// term's English label, then the descriptor's record for its label.

#include <cctype>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/option_defaults.h"
#include "settings/pellworth_state.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/rdf/n_triples.h"
#include "web/xml/markup_page.h"

using PellworthClassCode::kMeshSearchingPrefixDefault;
using PellworthClassCode::kMeshUserAgentDefault;

namespace {

constexpr std::string_view kRdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";

// The first result's URI of a SPARQL answer: the text of the first "uri" element of its
// "results" when it holds no element of its own and its last path step is a MeSH
// identifier (letters and digits: "D000001", "D000001Q000002"); "" otherwise.
std::string FirstResultUri(const MarkupPage& answer) {
    const MarkupNode* results = answer.Root.FindFirst("results");
    const MarkupNode* first = results != nullptr ? results->FindFirst("uri") : nullptr;
    if (first == nullptr) return {};
    for (const MarkupNode& child : first->Children)
        if (!child.IsText) return {};
    const std::string uri = first->ShownText();
    const long slash = InStrRev(uri, "/");
    const std::string identifier = slash > 0 ? Mid(uri, slash + 1) : std::string();
    if (identifier.empty()) return {};
    for (char c : identifier)
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    return uri;
}

std::string MeshPrefix() {
    std::string prefix = TrimBlanks(PellworthState().MeshSearchingPrefix);
    if (prefix.empty()) prefix = kMeshSearchingPrefixDefault;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    return prefix;
}

std::string MeshUserAgent() {
    const std::string agent = TrimBlanks(PellworthState().MeshUserAgent);
    return agent.empty() ? kMeshUserAgentDefault : agent;
}

// The host of an address, without scheme, port or path.
std::string HostOf(const std::string& address) {
    std::string rest = address;
    if (const long scheme = InStr(rest, "://"); scheme > 0) rest = Mid(rest, scheme + 3);
    if (const long slash = InStr(rest, "/"); slash > 0) rest = Left(rest, slash - 1);
    return rest;
}

// A SPARQL string literal: the quote and the backslash escaped, line breaks too, so that
// nothing of the term can end the literal or change the query.
std::string SparqlLiteral(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

std::string QueryLines(const std::vector<std::string>& lines) {
    std::string query;
    for (const std::string& line : lines) query += (query.empty() ? "" : "\r\n") + line;
    return query;
}

}  // namespace

std::string WebVerificationClass::MeshQueryRequest(const std::string& term) {
    const std::string text = TrimBlanks(term);
    std::string descriptor = text, qualifier;
    long cut = InStr(text, "--");
    long width = 2;
    if (cut == 0) {
        cut = InStr(text, "/");
        width = 1;
    }
    if (cut > 0) {
        descriptor = TrimBlanks(Left(text, cut - 1));
        qualifier = TrimBlanks(Mid(text, cut + width));
    }
    const std::vector<std::string> prefixes = {
        "PREFIX rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#>",
        "PREFIX rdfs: <http://www.w3.org/2000/01/rdf-schema#>",
    };
    std::vector<std::string> lines = prefixes;
    std::string tail;
    if (cut > 0) {
        lines.insert(lines.end(), {"PREFIX xsd: <http://www.w3.org/2001/XMLSchema#>",
                                   "PREFIX owl: <http://www.w3.org/2002/07/owl#>",
                                   "PREFIX meshv: <http://id.nlm.nih.gov/mesh/vocab#>",
                                   "SELECT ?dq ?d ?q ?dqlabel",
                                   "FROM <http://id.nlm.nih.gov/mesh>",
                                   "WHERE {",
                                   "  ?dq a meshv:AllowedDescriptorQualifierPair .",
                                   "  ?dq rdfs:label ?dqlabel .",
                                   "  ?dq meshv:hasDescriptor ?d .",
                                   "  ?dq meshv:hasQualifier ?q .",
                                   "  ?d rdfs:label " + SparqlLiteral(descriptor) + "@en .",
                                   "  ?q rdfs:label " + SparqlLiteral(qualifier) + "@en .",
                                   "}"});
        tail = "&format=XML&year=current&limit=50&offset=0";
    } else {
        lines.insert(lines.end(), {"PREFIX meshv: <http://id.nlm.nih.gov/mesh/vocab#>",
                                   "PREFIX mesh: <http://id.nlm.nih.gov/mesh/>",
                                   "SELECT *",
                                   "FROM <http://id.nlm.nih.gov/mesh>",
                                   "WHERE {",
                                   "  ?d a meshv:Descriptor .",
                                   "  ?d rdfs:label " + SparqlLiteral(descriptor) + "@en .",
                                   "}"});
        tail = "&format=XML&inference=true&year=current&limit=50&offset=0";
    }
    return MeshPrefix() + "/mesh/sparql?query=" + UrlEncode(QueryLines(lines)) + tail;
}

int WebVerificationClass::MeshLookup(Utf8MarcRecordClass& record, const std::string& term, const std::string& key,
                                     const std::string& tag, std::string& subfield2Out, std::string& subfield0Out,
                                     int verifiableCount, int& retries) {
    WebRequest query("Mesh", MeshQueryRequest(term), AnswerForm::Xml);
    query.userAgent = MeshUserAgent();
    query.notFoundStatuses.clear();  // the query service always exists
    const WebOutcome outcome = LookupFetch(query);
    if (!outcome.Found()) {
        ++retries;
        return 0;
    }
    const MarkupPage answer = ReadXmlAnswer(outcome.Body, "the MeSH query answer");
    if (!answer.Read) {
        UnusableLookupAnswer("Mesh", answer.Problem);
        ++retries;
        return 0;
    }
    const std::string uri = FirstResultUri(answer);
    if (uri.empty()) return 0;
    // Only an address of the MeSH service itself is followed; its path is asked of the
    // configured MeSH address.
    const std::string host = HostOf(kMeshSearchingPrefixDefault);
    std::string path;
    for (const std::string& scheme : {std::string("http://"), std::string("https://")})
        if (Left(uri, static_cast<long>((scheme + host + "/").size())) == scheme + host + "/")
            path = Mid(uri, static_cast<long>((scheme + host).size()) + 1);
    if (path.empty()) return 0;
    if (!IsServicePath(path)) {
        UnusableLookupAnswer("Mesh", "a result whose address is not a path of the service");
        return 0;
    }
    WebRequest descriptorRequest("Mesh", MeshPrefix() + path + ".marc");
    descriptorRequest.userAgent = MeshUserAgent();
    // The descriptor's record (N-Triples) only gives its English label: the term's own
    // stands in without it.
    const WebOutcome described = LookupFetch(descriptorRequest);
    std::string label = TrimBlanks(term);
    if (described.Found()) {
        const NTriplesAnswer descriptor = ReadNTriples(described.Body, "the MeSH descriptor record");
        if (!descriptor.Read) {
            UnusableLookupAnswer("Mesh", descriptor.Problem);
            return 0;
        }
        if (const RdfTerm* own = FindLiteral(descriptor, uri, kRdfsLabel, "en"); own != nullptr)
            label = TrimBlanks(own->Value);
    }
    if (const std::string fault = OutsideTextFault(label); !fault.empty()) {
        UnusableLookupAnswer("Mesh", "a descriptor with " + fault);
        return 0;
    }
    // The qualifier's slash is the label's own, looked for once its markup is read ("</i>"
    // holds one too).
    label = DecodeOutsideText(label);
    if (const long slash = InStr(label, "/"); slash > 0) label = Left(label, slash - 1) + "--" + Mid(label, slash + 1);
    int master = 0;
    const int detail = AddVerificationResult(master, term, key, "MESH");
    VerificationDetail& d = Detail(detail);
    d.Flags |= kVerifiedFound;
    d.DisplayHeading = label;
    d.HeadingType = "Topical";
    d.SearchedHeading = key;
    d.StandardIdentifier = InStrRev(uri, "/") > 0 ? Mid(uri, InStrRev(uri, "/") + 1) : uri;
    d.RealHeadingFromRecord = label;
    d.FoundUri = uri;
    subfield0Out = kDelim + "0" + uri;
    if (Left(tag, 1) != "1") subfield2Out = "mesh";
    if (prvbIfFoundForceFoundInWrongFile) WrongVocabularyStep(record, detail, "MESH", verifiableCount, subfield0Out);
    return detail;
}
