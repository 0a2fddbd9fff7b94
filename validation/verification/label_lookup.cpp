// The label technique of the one-term lookup: the linked-data service's label resolver
// answers with the page of the one authority whose label the term is; its identifier and
// class are read from that page and, for the subject-like vocabularies, the authority's
// record must be an established heading whose 1XX is the term.

#include "platform/events.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/cache/authority_cache.h"
#include "web/fetch/answer_checks.h"
#include "web/fetch/web_fetch.h"
#include "web/xml/markup_page.h"


namespace {


enum class LabelCheck { Record, Series, None };

struct LabelCode {
    const char* Code;
    const char* LabelPath;
    const char* IdentifierPath;
    const char* RecordBase;
    bool PublishedZeroBase;  // the $0 base is the published "http" form of the record base
    LabelCheck Check;
};

// Content types are published under "/vocabulary/contentTypes/": their identifiers are
// taken from there.
constexpr LabelCode kLabelCodes[] = {
    {"AFSET", "/authorities/ethnographicTerms/label/", "authorities/ethnographicTerms/", "/authorities/ethnographicTerms/", false, LabelCheck::None},
    {"LCDGT", "/authorities/demographicTerms/label/", "authorities/demographicTerms/d", "/authorities/demographicTerms/", false, LabelCheck::None},
    {"LCGFT", "/authorities/genreForms/label/", "/authorities/genreForms/g", "/authorities/genreForms/", false, LabelCheck::Record},
    {"LCMPT", "/authorities/performanceMediums/label/", "/authorities/performanceMediums/m", "/authorities/performanceMediums/", false, LabelCheck::Record},
    {"LCSHAC", "/authorities/subjects/label/", "/authorities/childrensSubjects/s", "/authorities/subjects/", false, LabelCheck::Record},
    {"LCAC", "/authorities/subjects/label/", "/authorities/childrensSubjects/s", "/authorities/subjects/", false, LabelCheck::Record},
    {"LCSH", "/authorities/subjects/label/", "/authorities/subjects/s", "/authorities/subjects/", false, LabelCheck::Record},
    {"NAF", "/authorities/names/label/", "/authorities/names/n", "/authorities/names/", true, LabelCheck::Series},
    {"RDACONTENT", "/authorities/contentTypes/label/", "/vocabulary/contentTypes/", "/vocabulary/contentTypes/", true, LabelCheck::None},
};

const LabelCode* FindLabelCode(const std::string& code) {
    for (const LabelCode& c : kLabelCodes)
        if (code == c.Code) return &c;
    return nullptr;
}

// The identifier in the page's first rendered division that lists the authority's URIs
// (a "bf-render" division headed "URI(s)"): the address of its first link that holds
// `path`, from the identifier on.
std::string IdentifierOnLabelPage(const MarkupPage& page, const std::string& path) {
    for (const MarkupNode* node : page.Root.FindAll("div")) {
        YieldToEvents();
        if (!node->HasAttribute("class", "bf-render")) continue;
        bool uris = false;
        for (const MarkupNode* inner : node->InOrder()) {
            if (inner->IsText) continue;
            if (!uris) {
                uris = inner->ShownOwnText() == "URI(s)";
                continue;
            }
            const std::string* href = inner->Name == "a" ? inner->Attribute("href") : nullptr;
            const size_t at = href != nullptr ? href->find(path) : std::string::npos;
            if (at == std::string::npos) continue;
            // A path ending in "/" is the vocabulary's; one ending in a letter holds the
            // identifier's first letter.
            return href->substr(at + path.size() - (path.back() == '/' ? 0 : 1));
        }
    }
    return {};
}

// The page's first MADS/RDF class other than "Authority", as the page shows it ("Topic").
std::string HeadingTypeOnLabelPage(const MarkupPage& page) {
    const std::string mark = "MADS/RDF";
    for (const MarkupNode* node : page.Root.InOrder()) {
        if (node->IsText || node->ShownOwnText().find(mark) == std::string::npos) continue;
        const std::string shown = node->ShownText();
        const std::string word = TrimBlanks(shown.substr(shown.find(mark) + mark.size()));
        if (!word.empty() && word != "Authority") return word;
    }
    return {};
}

}  // namespace

bool WebVerificationClass::LoadAuthorityRecord(const std::string& lccn, const std::string& recordUrl) {
    Utf8MarcRecordClass& scratch = ScratchRecord();
    scratch.SetMarcRecordIn("");
    scratch.SetCharacterSetOut("U");
    scratch.SetCharacterSetIn("U");
    if (AuthorityCache().ExistsAndReturnMARC(lccn, scratch)) return true;
    WebRequest request("LcLinkedData", recordUrl, AnswerForm::Xml);
    const WebOutcome answer = LookupFetch(request);
    if (!answer.Found()) return false;
    // The record is read whatever prefix its MARCXML elements carry, and kept in its
    // ISO 2709 form.
    scratch.SetXmlRecordIn(answer.Body);
    if (scratch.Get008Value(0, 1).empty() && !scratch.FldFindFirst("1", "")) return false;
    AuthorityCache().AddByMARC(lccn, scratch);
    return true;
}

bool WebVerificationClass::SecondaryRdaVerification_OneField_OneSubfield_OnePiece_LcLabel(
    int& detail, const std::string& term, const std::string& code, Utf8MarcRecordClass& record,
    const std::string& key, std::string& mismatch, const std::string& tag, std::string& subfield0Out,
    bool tagBasedSecondary, int master, std::string& subfield2Out) {
    const LabelCode* c = FindLabelCode(code);
    if (!c) return false;
    const std::string base = WebServiceBase("LcLinkedData");
    WebRequest request("LcLinkedData", base + c->LabelPath + UrlEncode(term));
    // A label the resolver does not know is answered 404.
    const WebOutcome answer = LookupFetch(request);
    if (!answer.Found()) return false;
    const MarkupPage page = ReadHtmlPage(answer.Body, "the label page");
    if (!page.Read) {
        UnusableLookupAnswer("LcLinkedData", page.Problem);
        return false;
    }
    // A page cut off between its tags reads as a whole one: the octets as they came tell.
    if (InStrNoCase(answer.Body, "</html>") == 0) {
        UnusableLookupAnswer("LcLinkedData", "the label page is cut short");
        return false;
    }
    std::string identifier = IdentifierOnLabelPage(page, c->IdentifierPath);
    if (identifier.empty()) return false;
    if (Right(identifier, 4) == "-781") identifier = TrimBlanks(Left(identifier, static_cast<long>(identifier.size()) - 4));
    const std::string shownType = HeadingTypeOnLabelPage(page);
    // The identifier goes into the record's address and the $0, the class into the report.
    std::string fault;
    if (!IsLcIdentifier(identifier)) fault = "a label whose identifier is not letters and digits";
    else if (const std::string text = OutsideTextFault(shownType); !text.empty()) fault = "a label page with " + text;
    if (!fault.empty()) {
        UnusableLookupAnswer("LcLinkedData", fault);
        return false;
    }
    const std::string headingType = DecodeOutsideText(shownType, OutsideTextForm::kShown);
    const std::string recordUrl = base + c->RecordBase + identifier + ".marcxml.xml";
    const std::string zeroBase = (c->PublishedZeroBase ? std::string(kPublished) : base) + c->RecordBase;
    bool notValid = false;
    bool recordRead = false;
    if (c->Check == LabelCheck::Record) {
        if (!LoadAuthorityRecord(identifier, recordUrl)) return false;
        recordRead = true;
        const std::string kind = ScratchRecord().Get008Value(9, 1);
        if (kind.empty()) return false;
        notValid = InStr("bcdeg", kind) > 0;
        std::string normalized;
        const std::string heading = FindRealHeadingFromLCCN(record, normalized, identifier, "");
        if (heading.empty()) return false;
        if (TrimBlanks(record.NormString(heading, true, "V")) != key) {
            if (FieldMatchCount == 1) {
                const std::string lower = LowerAscii(code);
                std::string correction = "%3 " + tag + " " + kDelim + CurrentSubfieldCode + key + " " + kDelim +
                                         CurrentSubfieldCode + heading + kDelim + "2" + lower;
                if (IsTrue(Mid(addSubfield0_, 4, 1))) correction += kDelim + "0" + zeroBase + identifier;
                MessageCentral().AddErrorMessage(tag, 0, 0, tag + " Change $" + CurrentSubfieldCode + " to '" + heading + "'?",
                                                 correction, CurrentFieldPointer);
            }
            mismatch = "heading doesn't match: >" + heading + "<:" + key;
            return false;
        }
    } else if (c->Check == LabelCheck::Series && tag == "372" && !VerificationOf372AllowsNafSeries()) {
        if (!LoadAuthorityRecord(identifier, recordUrl)) return false;
        recordRead = true;
        const std::string series = ScratchRecord().Get008Value(12, 1);
        if (series.empty() || InStr("abcz", series) > 0) return false;
    }

    subfield0Out = kDelim + "0" + zeroBase + identifier;
    int m = master;
    detail = AddVerificationResult(m, term, key, code);
    if (tagBasedSecondary) {
        for (VerificationRawForm& raw : Master(m).RawForms)
            for (VerificationDetailRef& link : raw.DetailRefs)
                link.DetailTags = Left(link.DetailTags, 3) == "111" ? "*" + link.DetailTags
                                                                     : ReplaceAll(link.DetailTags, " 111", " *111");
    }
    VerificationDetail& d = Detail(detail);
    d.Flags |= notValid ? kVerifiedNotValid : kVerifiedFound;
    d.HeadingType = headingType;
    d.SearchedHeading = key;
    d.StandardIdentifier = identifier;
    std::string normalized;
    std::string real = recordRead ? FindRealHeadingFromLCCN(record, normalized, identifier, "") : std::string();
    if (real.empty()) real = term;
    Detail(detail).RealHeadingFromRecord = real;
    Detail(detail).DisplayHeading = real;
    Detail(detail).FoundUri = zeroBase + identifier;
    if (Left(tag, 1) != "1") subfield2Out = LowerAscii(code);
    if ((Detail(detail).Flags & kVerifiedFound) && prvbIfFoundForceFoundInWrongFile)
        WrongVocabularyStep(record, detail, code, FieldMatchCount, subfield0Out);
    return true;
}
