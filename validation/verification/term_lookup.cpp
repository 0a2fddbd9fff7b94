// The one-term lookup: one text searched in the vocabularies named for it on the
// linked-data service's label search, each hit confirmed against its authority record,
// and every outcome recorded in the result store.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "platform/events.h"
#include "platform/files.h"
#include "platform/service_slots.h"
#include "record/text/ini.h"
#include "record/text/outside_text.h"
#include "record/text/utli_misc_non_utf8.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/verification/search_hits.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/cache/authority_cache.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"


namespace {

constexpr const char* kReplacementFile = "VerificationReplacements.cfg";

// Kept inside a function so that the slot is constructed on first use, whichever source file's
// static initialization asks for it.
std::function<std::string(const std::string&)>& Expander() {
    static std::function<std::string(const std::string&)> expander;
    return expander;
}

// Without an installed expander the heading is used as it stands in the table.
std::string ReplacementHeading(const std::string& text) { return Expander() ? Expander()(text) : text; }

// One row ties a vocabulary code to three addresses that can differ: where to search, how to
// recognize a hit, and what to write as $0.
struct LabelSearchCode {
    const char* Code;
    const char* Scheme;      // the scheme of the query, below the published base
    const char* IdPath;      // marks the hits in the answer
    const char* SchemeBase;  // the $0 address below the published base
};

// The codes are in capitals because they are compared with normalized codes. LCSHAC and LCAC are
// searched among the children's subjects, but their $0 is built on the subjects path.
constexpr LabelSearchCode kLabelSearchCodes[] = {
    {"AFSET", "/vocabulary/ethnographicTerms", "/vocabulary/ethnographicTerms/afset", "/authorities/ethnographicTerms/"},
    {"LCDGT", "/authorities/demographicTerms", "/authorities/demographicTerms/d", "/authorities/demographicTerms/"},
    {"LCGFT", "/authorities/genreForms", "/authorities/genreForms/g", "/authorities/genreForms/"},
    {"LCMPT", "/authorities/performanceMediums", "/authorities/performanceMediums/m", "/authorities/performanceMediums/"},
    {"LCSHAC", "/authorities/childrensSubjects", "/authorities/childrensSubjects/s", "/authorities/subjects/"},
    {"LCAC", "/authorities/childrensSubjects", "/authorities/childrensSubjects/s", "/authorities/subjects/"},
    {"LCSH", "/authorities/subjects", "/authorities/subjects/s", "/authorities/subjects/"},
    {"NAF", "/authorities/names", "/authorities/names/n", "/authorities/names/"},
};

// Returns null for a code that is not in the table; callers have to test for it.
const LabelSearchCode* LabelCode(const std::string& code) {
    for (const LabelSearchCode& c : kLabelSearchCodes)
        if (code == c.Code) return &c;
    return nullptr;
}

// A request of the published form goes to the configured service address.
std::string RequestAddress(const std::string& request) {
    // Requests are composed with the published base, which also appears inside the query as the
    // scheme. Only the leading base is exchanged for the configured one; the scheme within the
    // query stays as published.
    if (Left(request, static_cast<long>(std::string(kPublished).size())) == kPublished)
        return WebServiceBase("LcLinkedData") + Mid(request, static_cast<long>(std::string(kPublished).size()) + 1);
    return request;
}

}  // namespace

// Every link of a result row (a "tr" of the page's tables) whose address holds `idPath`,
// in the page's order; a link met in a table nested in a row counts once.
std::vector<SearchHit> SearchHits(const MarkupPage& page, const std::string& idPath) {
    std::vector<SearchHit> hits;
    // A nested row is found both by itself and through the row around it, so its links come up
    // twice. The set keeps the first meeting, which ties the link to the row that comes first in
    // the search.
    std::set<const MarkupNode*> seen;
    for (const MarkupNode* row : page.Root.FindAll("tr"))
        for (const MarkupNode* link : row->FindAll("a")) {
            const std::string* href = link->Attribute("href");
            if (href == nullptr || !seen.insert(link).second) continue;
            // Cutting the address at idPath drops whatever stands before it, so a full address and
            // a path of the same hit give the same Path.
            if (const size_t at = href->find(idPath); at != std::string::npos) hits.push_back({row, link, href->substr(at)});
        }
    return hits;
}

namespace {

// Whether a result row names a subdivision: a text of it ends with "Subdivision" ("Topical
// Subdivision").
bool RowNamesSubdivision(const MarkupNode& row) {
    for (const MarkupNode* node : row.InOrder())
        if (node->IsText && EndsWith(node->ShownText(), "Subdivision")) return true;
    return false;
}

// The row's class of heading: the text of its first "type" element that has a class.
std::string RowHeadingType(const MarkupNode& row) {
    for (const MarkupNode* type : row.FindAll("type"))
        if (type->Attribute("class") != nullptr) return DecodeOutsideText(type->ShownText(), OutsideTextForm::kShown);
    // The text comes from the service and is decoded before use; a row without such an element
    // gives an empty class.
    return {};
}

// The replacement table's rows checked once for each state of the file (its time and size):
// a key is the term's matching form with "_" for each blank, so a key holding a blank or a
// row without a heading never answers a lookup.
void CheckReplacementFileOnce(const std::filesystem::path& file) {
    static std::set<std::string> checked;
    // The error code overloads do not throw, so a file that cannot be read for its time or size
    // still gets a key and goes on to the check.
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    const auto size = std::filesystem::file_size(file, ec);
    // The set holds path, time and size together: a file that was changed while the program runs
    // is checked again, an unchanged one is not.
    if (!checked.insert(file.string() + "\n" + std::to_string(time) + "\n" + std::to_string(size)).second) return;
    CheckIniConfigurationFile(Certan(), file, {"Replacements"},
                              "Terms it would replace are looked up on the web.",
                              [](std::string_view, std::string_view key, std::string_view value) -> std::string {
                                  if (std::string why = UnderscoredKeyProblem(key); !why.empty()) return why;
                                  // The heading is what stands before the first tab; without a tab
                                  // the whole value is taken. An empty answer means the row has no
                                  // problem.
                                  if (TrimBlanks(std::string(value.substr(0, value.find('\t')))).empty())
                                      return "the row gives no heading";
                                  return "";
                              });
}

}  // namespace

void SetReplacementHeadingExpander(std::function<std::string(const std::string& text)> expander) {
    // Noted first, because the function is moved away in the next statement.
    NoteServiceSlot("SetReplacementHeadingExpander", static_cast<bool>(expander));
    Expander() = std::move(expander);
}

// Gives the term the form it has inside the query: blanks, ASCII punctuation and bytes from 128 up
// are written as "%" and two hex digits. "Art -- France" is first tightened to "Art--France" and
// comes out as "Art%2D%2DFrance".
std::string WebVerificationClass::SearchFormOfTerm(const std::string& term) {
    std::string text = RemoveRepeatedCharacters(term, " ");
    text = ReplaceAll(ReplaceAll(text, " --", "--"), "-- ", "--");
    std::string out;
    // Read as unsigned, since a plain char may be negative for the bytes of a non-ASCII letter;
    // the range tests and the hex output would then go wrong.
    for (unsigned char c : text) {
        const bool punctuation = (c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
                                 (c >= 123 && c <= 127) || c >= 128;
        if (punctuation) {
            char hex[4];
            // Capital hex digits matter: the second pass of LookupOneTerm recognizes a final full
            // stop by "%2E". The buffer holds exactly "%", two digits and the closing zero.
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Expects a search form already encoded by SearchFormOfTerm and puts it between encoded quotation
// marks, so "Dogs" is asked for as %22Dogs%22. An unknown code gives an empty request. The
// restriction to geographic headings works for NAF alone and is ignored for other codes.
std::string WebVerificationClass::LabelSearchRequest(const std::string& code, const std::string& searchForm,
                                                     bool geographicOnly) {
    const LabelSearchCode* c = LabelCode(code);
    if (!c) return {};
    const std::string base = kPublished;
    const std::string query = code == "NAF" && geographicOnly ? "/search/?q=rdftype:Geographic&q=aLabel:%22"
                                                              : "/search/?q=aLabel:%22";
    return base + query + searchForm + "%22&q=scheme:" + base + c->Scheme;
}

// Counts an answer that arrived but cannot be used as a failed lookup. A RecordMiss that follows
// with the earlier count then marks the heading as failed, not as missing.
void WebVerificationClass::UnusableLookupAnswer(const std::string& service, const std::string& reason) {
    WebOutcome answer;
    answer.Service = WebServiceName(service);
    UnreadableAnswer(answer, reason);
    ++failedLookups_;
    lastFailedService_ = answer.Service;
}

WebOutcome WebVerificationClass::LookupFetch(const WebRequest& request) {
    WebOutcome outcome = FetchOutcome(request);
    // The count and the service's name change together, so lastFailedService_ names the service of
    // the latest failure counted.
    if (outcome.Failed()) {
        ++failedLookups_;
        lastFailedService_ = outcome.Service;
    }
    return outcome;
}

// Records that a term was not found. failuresBefore is the failure count from when the term's
// lookup began: if it was 3 and is now 4, some request for this term failed, perhaps for another
// vocabulary, and the miss is marked as failed with the name of the service.
int WebVerificationClass::RecordMiss(const std::string& term, const std::string& key, const std::string& code,
                                     int failuresBefore) {
    int master = 0;
    const int miss = AddVerificationResult(master, term, key, code);
    VerificationDetail& d = Detail(miss);
    d.DisplayHeading = term;
    d.SearchedHeading = key;
    if (failedLookups_ > failuresBefore) {
        // Nothing was learnt: the heading is neither found nor missing.
        d.Flags |= kVerifiedFailed;
        d.FailedService = lastFailedService_;
    }
    return miss;
}

// Makes a single call to LookupFetch; `retries` merely counts the failures for the caller. The
// page comes back unfilled when the request failed or the answer was rejected, so the caller has
// to look at page.Read before it uses the hits.
MarkupPage WebVerificationClass::FetchWithRetries(const std::string& request, int& retries) {
    WebRequest search("LcLinkedData", RequestAddress(request));
    // The search page always exists: a 404 there is the service failing, not "no hits".
    search.notFoundStatuses.clear();
    WebOutcome outcome = LookupFetch(search);
    MarkupPage page;
    if (outcome.Found()) {
        // A table opened and never closed is a page cut short, and a hit in it may be cut
        // too: checked on the octets as they came, since the reader closes what a page
        // leaves open.
        std::string reason;
        if (InStrNoCase(outcome.Body, "<tbody") > 0 && InStrNoCase(outcome.Body, "</tbody>") == 0) {
            reason = "the search results page is cut short";
        } else {
            page = ReadHtmlPage(outcome.Body, "the search results page");
            // A results page always holds its table, empty or not: any other page (an error
            // page answered with status 200) is no answer at all.
            if (!page.Read) reason = page.Problem;
            else if (page.Root.FindFirst("tbody") == nullptr) reason = "not a search results page";
        }
        if (!reason.empty()) {
            // What was read of a rejected page is thrown away, so that none of its hits reach the
            // caller.
            page = MarkupPage{};
            outcome = UnreadableAnswer(outcome, reason);
            // LookupFetch took this answer for a success and did not count it, so the failure is
            // counted here, once.
            ++failedLookups_;
            lastFailedService_ = outcome.Service;
        }
    }
    if (outcome.Failed()) ++retries;
    return page;
}

// Decides whether a hit's authority record really bears the heading searched for. Returning true
// does not make the heading usable: notValid is a separate answer, and the caller has to look at
// both.
bool WebVerificationClass::ConfirmFromRecord(Utf8MarcRecordClass& record, const std::string& code,
                                             const std::string& tag, const std::string& lccn,
                                             const std::string& recordUrl, const std::string& key, bool& notValid) {
    if (!LoadAuthorityRecord(lccn, recordUrl)) return false;
    Utf8MarcRecordClass& scratch = ScratchRecord();
    // In a MARC authority record, 008 position 9 tells the kind of record; the letters listed
    // stand for references, subdivisions and node labels, not for established headings. The test
    // for an empty value is needed because an empty string would count as contained in the list.
    if (code == "LCSH") notValid = InStr("bcdeg", scratch.Get008Value(9, 1)) > 0 && !scratch.Get008Value(9, 1).empty();
    if (code == "NAF" && tag == "372" && !VerificationOf372AllowsNafSeries()) {
        // Position 12 holds the type of series. For a 372 a name record that describes a series is
        // refused unless the setting allows it.
        const std::string series = scratch.Get008Value(12, 1);
        if (!series.empty() && InStr("abcz", series) > 0) return false;
    }
    std::string normalized;
    // Called for its second result: `normalized` is what gets compared, and the returned heading
    // is not needed.
    const std::string heading = FindRealHeadingFromLCCN(record, normalized, lccn, "");
    (void)heading;
    // The key was normalized from the term, so the record's heading must take the same form first:
    // a heading with "--" between its parts gets blanks there before it is normalized again.
    return !normalized.empty() && TrimBlanks(record.NormString(ReplaceAll(normalized, "--", " "), true, "V")) == key;
}

// Returns the number of the result that answers the term, whether found or missed; callers read
// the outcome from its flags. The cheaper sources come first: earlier results, then the
// replacement table, and only then the web. The vocabularies are searched in the order given, and
// the first one that yields a result ends the search.
int WebVerificationClass::LookupOneTerm(Utf8MarcRecordClass& record, const std::string& term, const std::string& tag,
                                        const std::string& subfield2Codes, bool subdivisionSearch,
                                        std::string& subfield2Out, std::string& subfield0Out, int verifiableCount,
                                        bool ignoreEarlierResults) {
    caption_ = "Testing: " + term;
    // Taken before the first request, so that RecordMiss can tell a failure during this term from
    // older ones.
    const int failuresBefore = failedLookups_;
    const std::string key = Normalized(record, term);
    std::string codes = Normalized(record, subfield2Codes);
    std::string tried = " ", reduced;
    int firstNotFound = 0, reused = 0;
    if (FindPreviousResult(term, key, ignoreEarlierResults, codes, record, tag, subfield2Out, subfield0Out, tried,
                           firstNotFound, reduced, reused, verifiableCount))
        return reused;
    if (!ignoreEarlierResults) {
        codes = reduced;
        // With each code already answered as missing, the first such result is returned and
        // nothing is fetched again.
        if (codes.empty() && firstNotFound > 0) return firstNotFound;
    }
    const auto words = WebVerificationAssistant1::BlankSeparatedWords(codes);
    if (!words.empty()) {
        int replaced = 0;
        // The table is asked once, under the first remaining vocabulary, and a replacement found
        // there is recorded as belonging to that code.
        if (SecondaryRdaVerification_OneField_OneSubfield_OnePiece_Replacement(term, key, words.front(), record, tag,
                                                                               replaced, subfield2Out))
            return replaced;
    }
    if (lookupUsesLabel_) {
        // Zero is no result number; VerifySingleTerm, for one, tests for at least 1.
        if (tag == "377") return 0;  // languages have no labels to resolve
        for (const std::string& code : words) {
            int detail = 0;
            std::string mismatch;
            if (SecondaryRdaVerification_OneField_OneSubfield_OnePiece_LcLabel(detail, term, code, record, key, mismatch,
                                                                               tag, subfield0Out, false, 0,
                                                                               subfield2Out))
                return detail;
        }
        // A label the resolver does not know is no finding: nothing is recorded, and the
        // search that follows records the outcome.
        return firstNotFound;
    }
    const std::string searchForm = SearchFormOfTerm(term);
    const std::string tail = Right(tag, 2);
    // Tags such as 180 or 485 hold subdivisions themselves, so for them the rows that name a
    // subdivision count as hits.
    if (InStr("1457", Left(tag, 1)) > 0 && (tail == "80" || tail == "81" || tail == "82" || tail == "83" ||
                                             tail == "84" || tail == "85"))
        subdivisionSearch = true;
    const bool tagIs1xx = Left(tag, 1) == "1";
    int firstMiss = firstNotFound;
    int retries = 0;
    // Declared outside the loop over the codes: the retry without a full stop is spent once for
    // the term, not once for each vocabulary.
    bool secondPassUsed = false;
    for (const std::string& code : WebVerificationAssistant1::BlankSeparatedWords(codes)) {
        if (code == "MESH" || code == "MARC" || code == "MARCGAC" || code == "RDACONTENT") {
            // Languages are searched only for a 377.
            if (code == "MARC" && tag != "377") continue;
            // These vocabularies have lookups of their own, which return 0 for a miss and leave
            // the recording of it to this loop.
            const int hit = code == "MESH" ? MeshLookup(record, term, key, tag, subfield2Out, subfield0Out, verifiableCount, retries)
                            : code == "MARC"
                                ? LanguageLookup(record, term, key, tag, subfield2Out, subfield0Out, retries)
                                : CodeListLookup(record, term, key, code, tag, subfield2Out, subfield0Out,
                                                 verifiableCount, retries);
            if (hit) return hit;
            const int miss = RecordMiss(term, key, code, failuresBefore);
            if (firstMiss == 0) firstMiss = miss;
            continue;
        }
        const LabelSearchCode* c = LabelCode(code);
        if (!c) continue;  // a vocabulary this lookup cannot search gives no result
        std::string form = searchForm;
        // For a 370 the first pass asks for geographic names only; the second pass drops this
        // restriction along with the full stop.
        bool geographic = Is370Field == 1;
        int found = 0;
        for (int pass = 1; pass <= 2 && found == 0; ++pass) {
            if (pass == 2) {
                // One more try without a final full stop, for the first name or subject
                // vocabulary that found nothing.
                const bool may = (code == "LCSH" || code == "NAF") && !secondPassUsed && Right(form, 3) == "%2E";
                if (!may) break;
                secondPassUsed = true;
                // "Smith%2C%20J%2E" loses its last three characters and becomes "Smith%2C%20J".
                // The key stays that of the full term, so the hits are still compared with what
                // was asked for.
                form = Left(form, static_cast<long>(form.size()) - 3);
                geographic = false;
            }
            const MarkupPage page = FetchWithRetries(LabelSearchRequest(code, form, geographic), retries);
            const std::vector<SearchHit> hits = page.Read ? SearchHits(page, c->IdPath) : std::vector<SearchHit>{};
            // A hit that is no valid heading may give way to a later hit, which then
            // takes its element.
            int overwritable = 0;
            for (size_t h = 0; h < hits.size() && found == 0; ++h) {
                YieldToEvents();
                const SearchHit& hit = hits[h];
                if (RowNamesSubdivision(*hit.Row) && !subdivisionSearch) continue;
                const std::string& path = hit.Path;
                // The IdPath of LCSH ends with the first letter of the identifier, so the cut
                // starts on that letter: the path is 23 characters long, and
                // "/authorities/subjects/sh123" read from 23 gives "sh123".
                const std::string identifier = Mid(path, static_cast<long>(std::string(c->IdPath).size()));
                const std::string shown = hit.Link->ShownText();
                // A hit whose pieces have not the form the service gives them is no answer:
                // nothing of the page is used.
                std::string fault;
                if (!IsLcIdentifier(identifier)) fault = "a hit whose identifier is not letters and digits";
                else if (!IsServicePath(path)) fault = "a hit whose address is not a path of the service";
                else if (const std::string text = OutsideTextFault(shown); !text.empty()) fault = "a hit with " + text;
                if (!fault.empty()) {
                    UnusableLookupAnswer("LcLinkedData", fault);
                    // This ends the whole lookup, and the remaining vocabularies are not searched.
                    // The failure was counted just before, so the miss is marked as failed.
                    return RecordMiss(term, key, code, failuresBefore);
                }
                const std::string label = DecodeOutsideText(shown, OutsideTextForm::kShown);
                bool notValid = false;
                if (code == "LCSH" || code == "NAF") {
                    const std::string recordUrl = WebServiceBase("LcLinkedData") + path + ".marcxml.xml";
                    const std::string lccn = Mid(path, InStrRev(path, "/") + 1);
                    // A hit counts only when its own record bears the heading searched.
                    if (!ConfirmFromRecord(record, code, tag, lccn, recordUrl, key, notValid)) continue;
                }
                const std::string typeText = RowHeadingType(*hit.Row);
                int master = 0;
                // Reusing the element of a hit that was not valid keeps one result for this term
                // and vocabulary where there would otherwise be two.
                found = overwritable > 0 ? overwritable : AddVerificationResult(master, term, key, code);
                VerificationDetail& d = Detail(found);
                // A reused element starts afresh: nothing of the hit before it stays.
                d.Flags = notValid ? kVerifiedNotValid : kVerifiedFound;
                d.DisplayHeading = label;
                d.HeadingType = typeText;
                d.SearchedHeading = key;
                d.StandardIdentifier = identifier;
                std::string normalized;
                d.RealHeadingFromRecord = FindRealHeadingFromLCCN(record, normalized, identifier, "");
                // Built on the published base, not on the configured service address, so the $0
                // written to a record does not depend on where the service was reached.
                Detail(found).FoundUri = std::string(kPublished) + c->SchemeBase + identifier;
                subfield0Out = kDelim + "0" + Detail(found).FoundUri;
                // A 1XX gets no $2 from here; the caller's value is left as it was.
                if (!tagIs1xx) subfield2Out = LowerAscii(code);
                if (Detail(found).Flags & kVerifiedFound) {
                    WrongVocabularyStep(record, found, code, verifiableCount, subfield0Out);
                } else if (h + 1 < hits.size()) {
                    // The hit is kept in reserve and its type and identifier are emptied. Clearing
                    // `found` lets the loop try the next hit; when the not valid hit is the last
                    // one, it stands as the result.
                    overwritable = found;
                    Detail(found).HeadingType.clear();
                    Detail(found).StandardIdentifier.clear();
                    found = 0;
                }
            }
            // No later hit took the element over, so the one that is not valid is the answer after
            // all, and no miss is recorded beside it.
            if (found == 0 && overwritable > 0) found = overwritable;
            // A miss is recorded after the second pass, or after the first when no second will
            // follow. The condition repeats the one that guards the second pass; the two have to
            // agree, or a miss would be recorded twice or not at all.
            if (found == 0 && (pass == 2 || !((code == "LCSH" || code == "NAF") && !secondPassUsed &&
                                             Right(form, 3) == "%2E"))) {
                const int miss = RecordMiss(term, key, code, failuresBefore);
                if (firstMiss == 0) firstMiss = miss;
            }
        }
        if (found > 0) return found;
    }
    if (firstMiss > 0) return firstMiss;
    // Reached when no vocabulary recorded anything, for example when none of the codes can be
    // searched here. The miss is then stored without a code.
    return RecordMiss(term, key, "", failuresBefore);
}

// Looks for the term among the results stored so far. True means an earlier find is reused and the
// outputs are filled from it; false leaves in `reduced` the codes still to be searched and in
// firstNotFound the first earlier miss, or 0.
bool WebVerificationClass::FindPreviousResult(const std::string& term, const std::string& key, bool skip,
                                              const std::string& codes, Utf8MarcRecordClass& record,
                                              const std::string& tag, std::string& subfield2Out,
                                              std::string& subfield0Out, std::string& triedCodes, int& firstNotFound,
                                              std::string& reduced, int& reused, int verifiableCount) {
    // Set before the early return, so the caller has the full list of codes even when nothing was
    // looked up.
    reduced = codes;
    const int master = MasterNumberOf(key);
    if (master == 0 || skip) return false;
    std::string working = codes;
    for (const VerificationRawForm& raw : Master(master).RawForms) {
        // The key can be shared by several spellings, but a result is reused only for exactly the
        // same text.
        if (raw.RawHeading != term) continue;
        for (const VerificationDetailRef& link : raw.DetailRefs) {
            if (link.DetailVocabulary.empty() || InStr(working, link.DetailVocabulary) == 0) continue;
            // A result noted under another field tag ends the walk over the results of this
            // spelling.
            if (TrimBlanks(link.DetailTags) != CurrentFieldTag) break;
            VerificationDetail& d = Detail(link.DetailNumber);
            if (d.Flags & kVerifiedFound) {
                if (prvbIfFoundForceFoundInWrongFile) {
                    if (link.DetailVocabulary != gblsPretendedSubfield2Code)
                        WrongVocabularyStep(record, link.DetailNumber, link.DetailVocabulary, verifiableCount,
                                            subfield0Out);
                    prvbIfFoundForceFoundInWrongFile = false;
                }
                if (Left(tag, 1) != "1") subfield2Out = LowerAscii(link.DetailVocabulary);
                // Tested after WrongVocabularyStep, which may have set this very flag: a heading
                // found in another vocabulary than the field names gives no $0.
                if (!(d.Flags & kVerifiedWrongFile)) subfield0Out = d.FoundUri.empty() ? "" : kDelim + "0" + d.FoundUri;
                reused = link.DetailNumber;
                return true;
            }
            triedCodes += link.DetailVocabulary + " ";
            if (firstNotFound == 0) firstNotFound = link.DetailNumber;
            const long at = InStr(working, link.DetailVocabulary);
            // The vocabulary's place is filled with a blank: "LCSH NAF" without LCSH becomes "
            // NAF", and collapsing and trimming at the end leaves "NAF".
            working = Left(working, at - 1) + " " + Mid(working, at + static_cast<long>(link.DetailVocabulary.size()));
        }
    }
    reduced = TrimBlanks(RemoveRepeatedCharacters(working, " "));
    return false;
}

// Answers a term from the replacement table without a label search. The result is recorded as
// found under the given code, but no address is stored with it.
bool WebVerificationClass::SecondaryRdaVerification_OneField_OneSubfield_OnePiece_Replacement(
    const std::string& term, const std::string& key, const std::string& code, Utf8MarcRecordClass& record,
    const std::string& tag, int& detail, std::string& subfield2Out) {
    std::string folder = ConfigurationFilePath();
    if (folder.empty()) folder = record.FldOrderFolder();
    const std::filesystem::path file = FindFileNoCase(folder, kReplacementFile);
    if (file.empty()) return false;
    CheckReplacementFileOnce(file);
    // The table's keys have "_" for blanks, so "NEW YORK" is read under "NEW_YORK".
    const std::string value =
        Ini::ReadIniValueOrEmpty(file.string(), "Replacements", ReplaceAll(Normalized(record, key), " ", "_"), 1000);
    if (value.empty()) return false;
    std::string rest = value, display, unused;
    UtliMiscNonUtf8::SplitAtFirst(rest, display, "\t");
    // A row without a heading was named when the file was checked; it replaces nothing.
    if (TrimBlanks(display).empty()) return false;
    // The value is cut at its first two tabs: the heading stands before the first, the part
    // between them is not used here, and the identifier follows the second.
    UtliMiscNonUtf8::SplitAtFirst(rest, unused, "\t");
    const std::string identifier = rest;  // everything after the second tab
    int master = 0;
    detail = AddVerificationResult(master, term, key, code);
    VerificationDetail& d = Detail(detail);
    d.Flags |= kVerifiedFound;
    d.DisplayHeading = ReplacementHeading(display);
    d.SearchedHeading = key;
    d.StandardIdentifier = identifier;
    std::string normalized;
    // Without an identifier there is no authority record to read, and the heading from the record
    // stays unset.
    if (!identifier.empty()) Detail(detail).RealHeadingFromRecord = FindRealHeadingFromLCCN(record, normalized, identifier, "");
    if (Left(tag, 1) != "1") subfield2Out = LowerAscii(code);
    return true;
}

// Marks a heading as found in another vocabulary than the one its field names. The member flag
// that asks for this is used up by the first find, so a later find is not marked unless the flag
// is set again.
void WebVerificationClass::WrongVocabularyStep(Utf8MarcRecordClass& record, int detail, const std::string& code,
                                               int verifiableCount, std::string& subfield0Out) {
    if (!prvbIfFoundForceFoundInWrongFile) return;
    prvbIfFoundForceFoundInWrongFile = false;
    VerificationDetail& d = Detail(detail);
    d.Flags |= kVerifiedWrongFile;
    // With one verifiable subfield the whole field can be moved to the other vocabulary, so a
    // complete replacement field is offered in the message; otherwise the heading is only marked,
    // and as not yet reported.
    if (verifiableCount == 1) {
        d.Flags |= kVerifiedReported;
        const std::string lower = LowerAscii(code);
        std::string text = record.FldText();
        const long last2 = InStrRev(text, kDelim + "2");
        // The text is cut at its last $2, and what follows goes too. A 650 with the indicators "
        // 7" and the text $aDogs$2lcsh, found in LCGFT, is offered as 650X7$aDogs$2lcgft with the
        // new $0 behind it.
        if (last2 > 0) text = Left(text, last2 - 1);
        const std::string indicators = ReplaceAll(record.FldInd(), " ", "X");
        const std::string replacement = record.FldTag() + indicators + text + kDelim + "2" + lower + kDelim + "0" + d.FoundUri;
        MessageCentral().AddErrorMessage(record.FldTag(), 0, 0, record.FldTag() + " Change $2 to '" + lower + "'?",
                                         "%F " + std::to_string(record.FldPointer()) + " " + replacement,
                                         record.FldPointer());
    } else {
        d.Flags &= ~kVerifiedReported;
    }
    // The field still names its old vocabulary, so the address of a heading from the other one
    // must not go into it.
    subfield0Out.clear();
}

// Looks up one term apart from a verification run and returns the flags of its result, or 0 when
// there is none. The display heading and the tag stem are set only for a heading that was found.
int WebVerificationClass::VerifySingleTerm(const std::string& vocabulary, const std::string& tag,
                                           const std::string& term, std::string& returnTagStem,
                                           Utf8MarcRecordClass& scratch, std::string& returnSubfield2Code,
                                           std::string& returnDisplay1xxField, std::string& subfield0Code) {
    // The lists of the last run survive a single lookup.
    const std::vector<VerificationMaster> masters = masters_;
    const std::vector<VerificationDetail> details = details_;
    const std::vector<std::string> report = reportList_;
    Reset(scratch);
    const int detail = LookupOneTerm(scratch, term, tag, vocabulary, false, returnSubfield2Code, subfield0Code, 1);
    int result = 0;
    if (detail >= 1) {
        const VerificationDetail& d = Detail(detail);
        // Copied out while the reference still holds: putting the saved lists back replaces the
        // elements it refers to.
        result = d.Flags;
        if (d.Flags & kVerifiedFound) {
            returnTagStem = d.HeadingType == "Geographic" ? "51" : "10";
            // Replaces the code set by the lookup with the vocabulary exactly as the caller wrote
            // it.
            returnSubfield2Code = vocabulary;
            returnDisplay1xxField = d.DisplayHeading;
        }
    }
    // A list that was empty before is not put back, so without an earlier run the results of this
    // lookup stay available.
    if (!masters.empty()) masters_ = masters;
    if (!details.empty()) details_ = details;
    if (!report.empty()) reportList_ = report;
    return result;
}
