// The 024 work of a verification: URIs for standard identifiers by the rules of
// "URIsAndMore.cfg", and the Wikidata item of a cited Wikipedia article.

#include "platform/events.h"
#include "platform/service_slots.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/conversions.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"
#include "web/verification/web_verifier.h"

using UtliMiscNonUtf8::SplitAtFirst;

namespace {

constexpr const char* kRuleSection = "Field024Subfield2ToURI";

std::function<std::string(const std::string&)>& WikidataLookup() {
    static std::function<std::string(const std::string&)> lookup;
    return lookup;
}

// The text of the first subfield of the code in the current field, and whether there is one.
bool FirstSubfield(Utf8MarcRecordClass& record, const std::string& code, std::string& text) {
    if (!record.SfdFindFirst(code, "")) return false;
    text = record.SfdText();
    return true;
}

}  // namespace

void SetWikipediaToWikidataLookup(std::function<std::string(const std::string& articleUrl)> lookup) {
    NoteServiceSlot("SetWikipediaToWikidataLookup", static_cast<bool>(lookup));
    WikidataLookup() = std::move(lookup);
}

bool WebVerificationClass::CompareTextUnderPattern(const std::string& pattern, const std::string& text) {
    if (InStr(pattern, "*") == 0 || pattern == "*") return true;
    std::string p = pattern, right, left;
    if (Left(p, 1) == "*") {
        right = Mid(p, 2);
        p = Mid(p, 2);
    }
    if (Right(p, 1) == "*") {
        left = Left(p, static_cast<long>(p.size()) - 1);
        p = left;
    }
    if (const long star = InStr(p, "*"); star > 0) {
        if (!left.empty() || !right.empty()) return false;
        left = Left(p, star - 1);
        right = Mid(p, star + 1);
    }
    auto piece = [&](std::string value, bool atStart) {
        const bool negated = InStr(value, "!") > 0;
        if (negated) {
            value = ReplaceAll(value, "!", "");
            if (value.empty()) return false;
        }
        const bool matched = atStart ? Left(text, static_cast<long>(value.size())) == value
                                     : text.size() >= value.size() && Right(text, static_cast<long>(value.size())) == value;
        return negated ? !matched : matched;
    };
    if (!left.empty() && !piece(left, true)) return false;
    if (!right.empty() && !piece(right, false)) return false;
    return true;
}

void WebVerificationClass::Field024Inspection(const std::string& tag1xx, Utf8MarcRecordClass& record) {
    if (record.FldTag() != "024") return;
    const int subfieldBefore = record.SfdPointer();
    std::string identifier, source;
    if (!FirstSubfield(record, "a", identifier) || !FirstSubfield(record, "2", source)) {
        record.SetSfdPointer(subfieldBefore);
        return;
    }
    const std::string caption = caption_;
    caption_ = "Testing: " + source + " " + identifier;
    const bool quitOnFirst = IsTrue(Field024_SupplyConfiguration(&record, kRuleSection, source + "_QuitOnFirst", "False"));
    for (int n = 1;; ++n) {
        const std::string group = source + "_" + std::to_string(n) + "_";
        if (Field024_SupplyConfiguration(&record, kRuleSection, group + "1", "").empty()) break;
        for (int m = 1;; ++m) {
            std::string rest = Field024_SupplyConfiguration(&record, kRuleSection, group + std::to_string(m), "");
            if (rest.empty()) break;
            std::string verify, textPattern, tagPattern, subfieldPiece;
            SplitAtFirst(rest, verify, " ");
            SplitAtFirst(rest, textPattern, " ");
            SplitAtFirst(rest, tagPattern, " ");
            SplitAtFirst(rest, subfieldPiece, " ");
            const std::string uriTemplate = rest;
            const bool mustVerify = IsTrue(verify);
            if (assign024_ && mustVerify) break;
            if (!CompareTextUnderPattern(textPattern, identifier)) continue;
            if (!TagFitsMaskOfThree(tag1xx, tagPattern)) continue;
            const std::string code = Mid(subfieldPiece, 2, 1);
            if (code.empty() || uriTemplate.empty()) continue;  // an unusable rule
            if (record.SfdFindFirst(code, "")) continue;
            // The identifier stands in a request address: percent-encoded.
            const std::string encoded = UrlEncode(identifier);
            const long star = InStr(uriTemplate, "*");
            const std::string uri =
                star > 0 ? Left(uriTemplate, star - 1) + encoded + Mid(uriTemplate, star + 1) : uriTemplate + encoded;
            if (mustVerify) {
                // A page that cannot be had never passes the test.
                bool present = false;
                if (source == "musicb") {
                    present = WebVerificationAssistant1::FetchPageAndDetectMissing("0", uri, "", source);
                } else {
                    WebRequest page;
                    page.url = uri;
                    const WebOutcome outcome = FetchOutcome(page);
                    present = outcome.Found() && !outcome.Body.empty();
                }
                if (!present) continue;
            }
            if (!record.SfdFindFirst(code, "")) record.SfdAdd(code, uri);
            if (quitOnFirst) {
                caption_ = caption;
                return;
            }
        }
    }
    caption_ = caption;
}

void WebVerificationClass::Field024AssignOne(Utf8MarcRecordClass& record, const std::string& tag1xx) {
    assign024_ = true;
    Field024Inspection(tag1xx, record);
    assign024_ = false;
}

void WebVerificationClass::Field024Work(Utf8MarcRecordClass& record, std::string& returnedWikimediaUrl) {
    returnedWikimediaUrl.clear();
    for (const FieldView field : record.FindFields("670"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a") {
                if (InStrNoCase(std::string(sub.Text), "wikidata") > 0) return;
                break;
            }
    if (!Generate024FromWikimedia()) return;
    bool hasWikidata = false;
    std::string article;
    for (const FieldView field : record.Fields()) {
        YieldToEvents();
        const std::string tag(field.Tag());
        if (tag == "024") {
            bool first2 = true, isWikidata = false, hasA = false;
            for (const SubfieldView sub : field.Subfields()) {
                if (sub.Code == "2" && first2) {
                    isWikidata = sub.Text == "wikidata";
                    first2 = false;
                }
                if (sub.Code == "a") hasA = true;
            }
            if (isWikidata && hasA) hasWikidata = true;
        } else if (tag == "670") {
            for (const SubfieldView sub : field.Subfields())
                if (sub.Code == "u") {
                    if (InStrNoCase(std::string(sub.Text), "wikipedia") > 0) article = std::string(sub.Text);
                    break;
                }
            if (!article.empty()) break;
        }
    }
    if (hasWikidata || article.empty() || !WikidataLookup()) return;
    returnedWikimediaUrl = WikidataLookup()(article);
}

bool WebVerificationClass::AssignUrisToRecord024s(Utf8MarcRecordClass& record) {
    std::string tag1xx = "000";
    for (const FieldView field : record.FindFields("1XX")) {
        tag1xx = std::string(field.Tag());
        break;
    }
    std::vector<int> indexes;
    for (const FieldView field : record.FindFields("024")) {
        bool linked = false;
        for (const SubfieldView sub : field.Subfields()) linked = linked || sub.Code == "0" || sub.Code == "1";
        if (!linked) indexes.push_back(field.Index());
    }
    if (indexes.empty()) return false;
    RecordCursorGuard guard(record);
    // Compared as held: writing the record twice to tell whether it changed cost two writes
    // of every record with an unlinked 024.
    const std::unique_ptr<Utf8MarcRecordClass> before = record.CopyOfRecord();
    for (int index : indexes) {
        record.SetFldPointer(index);
        Field024AssignOne(record, tag1xx);
    }
    return !record.WritesAlike(*before);
}

void InstallWebVerifier() {
    WebVerificationClass& verifier = WebVerifier();
    verifier.InstallField024ConfigurationReader();
    WebVerification::InstallVerifierRoutines({
        [&verifier](Utf8MarcRecordClass& record) { verifier.Reset(record); },
        [&verifier](const std::string& folder) { verifier.SetConfigurationFilePath(folder); },
        [&verifier](Utf8MarcRecordClass& record) { return verifier.AssignUrisToRecord024s(record); },
    });
}
