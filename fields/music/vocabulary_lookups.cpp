// Terms checked against the national library's linked-data service: a label search and
// the record of its first hit, demographic terms of the nationality and ethnic groups,
// and names or subjects for places.
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <vector>

#include "fields/music/music650_to_382.h"
#include "fields/music/music_text.h"
#include "fields/music/place_qualifiers.h"
#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"

namespace Music650To382 {

namespace {

struct Vocabulary {
    const char* code;
    const char* schemePath;
    const char* prefix;
};

const Vocabulary kVocabularies[] = {
    {"afset", "/vocabulary/ethnographicTerms", "afset"}, {"lcdgt", "/authorities/demographicTerms", "d"},
    {"lcgft", "/authorities/genreForms", "g"},           {"lcmpt", "/authorities/performanceMediums", "m"},
    {"lcsh", "/authorities/subjects", "s"},              {"naf", "/authorities/names", "n"},
};

const Vocabulary* VocabularyOf(const std::string& code) {
    for (const Vocabulary& v : kVocabularies)
        if (code == v.code) return &v;
    return nullptr;
}

// The vocabulary's identity in the query: the service's own scheme URI, whatever host
// answers the requests.
std::string SchemeUri(const Vocabulary& v) { return std::string("http://id.loc.gov") + v.schemePath; }

std::string SearchUrl(const std::string& escapedLabel, const Vocabulary& v) {
    return WebServiceBase("LcLinkedData") + "/search/?q=aLabel:%22" + escapedLabel + "%22&q=scheme:" + SchemeUri(v);
}

// An identifier cut from an answer is used in a URL: letters and digits only.
bool IsPlainIdentifier(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// The identifier that starts `from` in a link of the answer, up to the link's end, at most
// `limit` characters, blanks removed; "" when it is not letters and digits.
std::string IdentifierAt(const std::string& link, size_t from, size_t limit) {
    std::string id = RemoveSpaces(link.substr(from, limit));
    return IsPlainIdentifier(id) ? id : std::string();
}

// The texts of the first 1XX, "--" before $v, $x, $y and $z and a blank before the others.
std::string FirstHeading(Utf8MarcRecordClass& record) {
    for (bool more = record.FldMoveFirst(true); more; more = record.FldMoveNext(true)) {
        if (!record.FldTag().starts_with('1')) continue;
        std::string heading;
        bool first = true;
        for (const TextSubfield& sf : SplitSubfields(record.FldText()).subfields) {
            YieldToEvents();
            if (!first) heading += std::string("vxyz").find(sf.code) != std::string::npos ? "--" : " ";
            heading += sf.text;
            first = false;
        }
        return heading;
    }
    return {};
}

std::string Hex(unsigned char c) {
    char text[4];
    std::snprintf(text, sizeof text, "%%%02X", c);
    return text;
}

}  // namespace

std::string Music650To382Class::EscapeLabel(const std::string& label) {
    std::string cleaned;
    for (char c : label)
        if (c != ' ' || cleaned.empty() || cleaned.back() != ' ') cleaned += c;
    for (size_t p = cleaned.find(" --"); p != std::string::npos; p = cleaned.find(" --")) cleaned.erase(p, 1);
    for (size_t p = cleaned.find("-- "); p != std::string::npos; p = cleaned.find("-- ")) cleaned.erase(p + 2, 1);
    std::string out;
    for (char ch : cleaned) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == kDelimiter) out += '|';
        // Control characters too: raw, they would break the request line.
        else if (c > 127 || c <= 42 || (c >= 44 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
                 (c >= 123 && c <= 127))
            out += Hex(c);
        else out += ch;
    }
    return out;
}

void Music650To382Class::BeginRecordLookups() { lookupsFailed_ = false; }

std::string Music650To382Class::Get(const std::string& url) {
    if (!lookupsAllowed_) return {};
    // A search that must exist fails on any status but 200; a record's address may be
    // "not found", which is no failure of the service.
    const bool search = url.find("/search/") != std::string::npos;
    WebRequest request(url.rfind(WebServiceBase("LcPermalink"), 0) == 0 ? "LcPermalink" : "LcLinkedData", url, search ? AnswerForm::Page : AnswerForm::Xml);
    if (search) request.notFoundStatuses = {};
    const WebOutcome answer = FetchOutcome(request);
    if (answer.Found()) return answer.Body;
    if (answer.NotFound()) return {};
    if (!lookupsFailed_) {
        lookupsFailed_ = true;
        Private_655_AddMessage(answer.FailureText() + "; no more look-ups for this record", "", url);
    }
    return {};
}

bool Music650To382Class::LookUpLabel(const std::string& vocabulary, const std::string& label, std::string& heading,
                                     Utf8MarcRecordClass& scratch) {
    heading.clear();
    if (lookupsFailed_) return false;
    const Vocabulary* v = VocabularyOf(vocabulary);
    if (v == nullptr) return false;
    const std::string answer = Get(SearchUrl(EscapeLabel(label), *v));
    if (answer.empty()) return false;
    const std::vector<std::string> hits = SearchHits(answer, vocabulary, 50);
    if (hits.empty() || hits.front().empty()) return false;
    const std::string& id = hits.front();
    const std::string record = Get(WebServiceBase("LcPermalink") + "/" + id + "/marcxml");
    if (record.empty()) return false;
    scratch.XmlRecordInWithScrewyDiacritics(record, 1);
    heading = FirstHeading(scratch);
    return !heading.empty();
}

bool Music650To382Class::FetchMarcXmlField(const std::string& identifier, const std::string& schemePath,
                                           Utf8MarcRecordClass& scratch) {
    const std::string id = RemoveSpaces(identifier);
    if (lookupsFailed_ || !IsPlainIdentifier(id)) return false;
    const std::string answer = Get(WebServiceBase("LcLinkedData") + "/" + schemePath + "/" + id + ".marcxml.xml");
    if (answer.empty()) return false;
    scratch.XmlRecordInWithScrewyDiacritics(answer, 1);
    return true;
}

bool Music650To382Class::LookUpDemographicTerm(Utf8MarcRecordClass& /*record*/, Utf8MarcRecordClass& scratch,
                                               const std::string& term, std::string& label) {
    const std::string key = SafeLCase(true, term);
    if (auto it = DemographicTermCache.find(key); it != DemographicTermCache.end()) {
        if (it->second == "NOPE!") {
            label.clear();
            return false;
        }
        label = it->second;
        return true;
    }
    if (lookupsFailed_) return false;
    const Vocabulary& v = *VocabularyOf("lcdgt");
    for (const std::string& form : {key + "s", key}) {
        const std::string answer = Get(SearchUrl(EscapeLabel(form), v));
        if (answer.empty()) return false;
        if (answer.find("500 Internal Server Error") != std::string::npos) return false;
        // Only a record of a nationality or ethnic group answers; any other ends the search.
        const auto inGroup = [&scratch] {
            for (bool more = scratch.FldFindFirst("072", ""); more; more = scratch.FldFindNext("072", ""))
                if (scratch.SfdFindFirst("a", "")) {
                    const std::string group = NormV(scratch, scratch.SfdText());
                    if (group == "ETH" || group == "NAT") return true;
                }
            return false;
        };
        std::string found;
        const HitWalk walk = FirstLoneLabel(SearchHits(answer, "lcdgt", 500), v.schemePath + 1, scratch, inGroup, found);
        if (walk == HitWalk::OutOfScope) return false;
        if (walk == HitWalk::Found) {
            label = found;
            DemographicTermCache[key] = label;
            return true;
        }
    }
    DemographicTermCache[key] = "NOPE!";
    return false;
}

std::vector<std::string> Music650To382Class::SearchHits(const std::string& answer, const std::string& vocabulary,
                                                        size_t limit) {
    std::string problem;
    std::vector<std::string> ids = HitIdentifiers(answer, vocabulary, limit, &problem);
    if (!problem.empty()) Private_655_AddMessage(problem, "", "");
    return ids;
}

std::vector<std::string> Music650To382Class::HitIdentifiers(const std::string& answer, const std::string& vocabulary,
                                                            size_t limit, std::string* problem) {
    std::vector<std::string> ids;
    const Vocabulary* v = VocabularyOf(vocabulary);
    if (v == nullptr) return ids;
    const std::string prefix = v->prefix;
    const std::string marker = std::string(v->schemePath) + "/" + prefix;
    // The hits are the page's links to the scheme's records, in the page's order.
    const MarkupPage page = ReadHtmlPage(answer, "the search page of the LC linked data service");
    if (!page.Read) {
        if (problem) *problem = page.Problem;
        return ids;
    }
    for (const MarkupNode* node : page.Root.InOrder())
        for (const auto& attribute : node->Attributes) {
            const std::string& value = attribute.second;
            for (size_t at = value.find(marker); at != std::string::npos; at = value.find(marker, at + marker.size()))
                ids.push_back(IdentifierAt(value, at + marker.size() - prefix.size(), limit));
        }
    return ids;
}

Music650To382Class::HitWalk Music650To382Class::FirstLoneLabel(const std::vector<std::string>& ids,
                                                               const std::string& schemePath,
                                                               Utf8MarcRecordClass& scratch,
                                                               const std::function<bool()>& inScope,
                                                               std::string& label) {
    for (const std::string& id : ids) {
        if (id.empty() || !FetchMarcXmlField(id, schemePath, scratch)) continue;
        if (!inScope()) return HitWalk::OutOfScope;
        if (!scratch.FldFindFirst("1", "")) continue;
        const SplitText split = SplitSubfields(scratch.FldText());
        size_t a = 0;
        while (a < split.subfields.size() && split.subfields[a].code != 'a') ++a;
        if (a == split.subfields.size() || a + 1 < split.subfields.size()) continue;
        label = split.subfields[a].text;
        return HitWalk::Found;
    }
    return HitWalk::None;
}

bool Music650To382Class::LookUpGenreFormTerm(Utf8MarcRecordClass& scratch, const std::string& term,
                                             std::string& label) {
    label.clear();
    if (lookupsFailed_) return false;
    const Vocabulary& v = *VocabularyOf("lcgft");
    const std::string answer = Get(SearchUrl(EscapeLabel(SafeLCase(true, term)), v));
    if (answer.empty() || answer.find("500 Internal Server Error") != std::string::npos) return false;
    return FirstLoneLabel(SearchHits(answer, "lcgft", 500), v.schemePath + 1, scratch, [] { return true; },
                          label) == HitWalk::Found;
}

bool Music650To382Class::LookUpNameOrSubject(const std::string& heading, std::string& found,
                                             Utf8MarcRecordClass& scratch) {
    found.clear();
    if (auto it = NameSubjectLookupCache.find(heading); it != NameSubjectLookupCache.end()) {
        found = it->second;
        return !found.empty();
    }
    for (const char* vocabulary : {"naf", "lcsh"}) {
        std::string answer;
        if (!LookUpLabel(vocabulary, heading, answer, scratch)) continue;
        found = answer + Sf('2') + vocabulary;
        NameSubjectLookupCache[heading] = found;
        return true;
    }
    CountUnrecognizedPlace(heading);
    return false;
}

}  // namespace Music650To382

namespace Music650To382 {

namespace {

std::string DropFinalFullStop(std::string text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return TrimBlanks(text);
}

}  // namespace

bool Music650To382Class::LookUpPlaceQuery(const std::string& query, std::string& place, std::string& source,
                                          Utf8MarcRecordClass& scratch) {
    for (const char* vocabulary : {"naf", "lcsh"}) {
        std::string heading;
        if (!LookUpLabel(vocabulary, query, heading, scratch)) continue;
        place = heading;
        source = vocabulary;
        return true;
    }
    return false;
}

bool Music650To382Class::ResolveOnePlace(std::string z, std::string& place, std::string& source,
                                         Utf8MarcRecordClass& scratch) {
    z = DropFinalFullStop(z);
    std::string query = SafeLCase(true, NormV(scratch, z));
    if (query == "cote divoire") query = "cote d'ivoire";
    if (LookUpPlaceQuery(query, place, source, scratch)) return true;
    std::string shortened;
    if (StripPlaceQualifierWords(z, shortened) > 0 && !shortened.empty())
        return LookUpPlaceQuery(SafeLCase(true, NormV(scratch, shortened)), place, source, scratch);
    return false;
}

bool Music650To382Class::ResolvePlacePair(const std::string& first, std::string second, std::string& place,
                                          std::string& source, std::string& lastBuilt, Utf8MarcRecordClass& scratch) {
    second = DropFinalFullStop(second);
    std::string a = first;
    std::string region, waiting;
    // "B (A)", or A put into B's own qualifier: "Frankfurt (Germany : Oder)".
    auto build = [&](const std::string& b, bool& alone) {
        alone = false;
        const size_t open = b.find('(');
        if (open == std::string::npos) return b + " (" + a + ")";
        if (NormV(scratch, b.substr(open)).find(NormV(scratch, a)) != std::string::npos) {
            alone = true;
            return std::string();
        }
        return b.substr(0, open + 1) + a + " : " + b.substr(open + 1);
    };
    for (int pass = 1; pass <= 2; ++pass) {
        const size_t openB = second.find('('), openA = a.find('(');
        if (openB != std::string::npos) {
            std::string qualifier = TrimBlanks(second.substr(openB + 1));
            qualifier = NormV(scratch, qualifier.substr(0, qualifier.find(' ')));
            if (IsOneOf(qualifier, {"EXTINCT", "KINGDOM", "DUCHY"})) return ResolveOnePlace(second, place, source, scratch);
        }
        if (IsOneOf(NormV(scratch, a), {"ANTARCTICA", "AUSTRALIA", "YUGOSLAVIA", "MALAYSIA"}))
            return ResolveOnePlace(second, place, source, scratch);
        if (pass == 1) {
            std::string shortened;
            StripPlaceQualifierWords(second, shortened);
            if (!shortened.empty() && shortened != second) {
                region = second;
                waiting = shortened;
            }
        }
        a = AbbreviateStateName(a, scratch);
        bool alone = false;
        const std::string p = build(second, alone);
        if (alone) return ResolveOnePlace(second, place, source, scratch);
        lastBuilt = p;
        std::vector<std::string> queries = {p};
        if (openB != std::string::npos) queries.push_back(second + " " + a);
        if (openA != std::string::npos) queries.push_back(second + " " + TrimBlanks(a.substr(0, openA)));
        if (openA != std::string::npos && openB != std::string::npos)
            queries.push_back(second.substr(0, openB) + " " + TrimBlanks(a.substr(0, openA)) + " " + second.substr(openB));
        for (const std::string& q : queries) {
            if (!LookUpPlaceQuery(SafeLCase(true, NormV(scratch, q)), place, source, scratch)) continue;
            if (!region.empty()) {
                bool unused = false;
                place = build(region, unused);
                source = "none";
            }
            return true;
        }
        if (pass == 2 || waiting.empty()) return false;
        second = waiting;
    }
    return false;
}

bool Music650To382Class::ResolvePlaceFromSubfieldsZ(std::string& first, std::string& second, std::string& place,
                                                    std::string& source, Utf8MarcRecordClass& scratch) {
    const std::string key = "z" + NormV(scratch, first) + "z" + (second.empty() ? std::string() : NormV(scratch, second));
    if (auto it = PlaceCache.find(key); it != PlaceCache.end()) {
        const size_t tab = it->second.find('\t');
        source = it->second.substr(0, tab);
        place = it->second.substr(tab + 1);
        return true;
    }
    place.clear();
    source.clear();
    bool found = false;
    std::string lastBuilt = first;
    if (!TrimBlanks(first).empty() && !TrimBlanks(second).empty())
        found = ResolvePlacePair(first, second, place, source, lastBuilt, scratch);
    else if (!TrimBlanks(first).empty())
        found = ResolveOnePlace(first, place, source, scratch);
    if (!found && key == "zTRINIDAD AND TOBAGOzTRINIDAD") {
        found = LookUpPlaceQuery("trinidad", place, source, scratch);
        std::string shortened;
        if (!found && StripPlaceQualifierWords(lastBuilt, shortened) > 0 && !shortened.empty())
            found = LookUpPlaceQuery(SafeLCase(true, NormV(scratch, shortened)), place, source, scratch);
    }
    if (!found) {
        place.clear();
        source.clear();
        return false;
    }
    PlaceCache[key] = source + "\t" + place;
    return true;
}

}  // namespace Music650To382
