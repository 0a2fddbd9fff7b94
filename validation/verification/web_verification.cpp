/*
 * Stores what web lookups found for a heading and turns it into report marks and detail texts,
 * beside the set-up before a record and the term checks made before a lookup. A heading reaches
 * its results through its normalized form: an index in the shared verifiable-tag state gives a
 * master number, the master holds the written forms, and a form refers to its detail elements by
 * number. These numbers are positions in two vectors counted from 1, which leaves 0 free for
 * "none". AddVerificationResult is the way in, the Expose methods and MarkedReportHeading are the
 * ways out. The pacing switches and the not-found option are only passed through to state kept
 * elsewhere.
 */
#include "validation/verification/web_verification.h"

#include "platform/events.h"
#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"

#include "settings/pellworth_state.h"
#include "validation/verification/verifiable_tags.h"
#include "web/cache/authority_cache.h"
#include "web/pacing/wait_till_ready.h"

namespace {
using WebVerificationAssistant1::VerifiableTags;
using WebVerificationAssistant1::VerifiableTagState;
}

// Built on the first call and kept until the program ends. That first call also runs the
// constructor, which overwrites the shared pacing settings, so pacing values set before it are
// lost.
WebVerificationClass& WebVerifier() {
    static WebVerificationClass verifier;
    return verifier;
}

WebVerificationClass::WebVerificationClass() {
    const std::string quote = "\"";
    rwoUriQuoted_ = quote + "http://id.loc.gov/rwo/";
    relatorUriQuoted_ = quote + "http://id.loc.gov/vocabulary/relators/";
    // Gives marcxml:controlfield tag="008" with the quotes, the form in which the tag stands as an
    // attribute in a page.
    marc008Marker_ = "marcxml:controlfield tag=" + quote + "008" + quote;
    reportIndex_ = -1;
    SetLcWaitTillReadyIncludeSearch(false);
    SetLcWaitTillReadyIncludeRetrieval(true);
    SetLcWaitTillReadyIncludeRwoRequest(false);
    SetLcWaitTillReadyMaximum(10);
}

// Defined here and not in the header because the header only forward-declares Utf8MarcRecordClass,
// and destroying the unique_ptr to it needs the complete type.
WebVerificationClass::~WebVerificationClass() = default;

// Made on first need and then reused. The reference stays valid as long as the verifier does, but
// the content is shared: fetched authority records are loaded into it as well, so nothing left in
// it should be expected to survive another call.
Utf8MarcRecordClass& WebVerificationClass::ScratchRecord() {
    if (!scratch_) {
        scratch_ = std::make_unique<Utf8MarcRecordClass>();
        scratch_->SetCharacterSetOut("U");
    }
    return *scratch_;
}

// The one matching form for the master index, the report list and the tested list. A key made in
// another way would miss its entries. Trimming matters because HaveWeTestedThisAlready adds its
// own blanks around the key.
std::string WebVerificationClass::Normalized(Utf8MarcRecordClass& record, const std::string& text) {
    return TrimBlanks(record.NormString(text, true, "V"));
}

bool WebVerificationClass::VerificationNotFoundContinue() const {
    return WebVerifierPushes().VerificationNotFoundContinue;
}
void WebVerificationClass::SetVerificationNotFoundContinue(bool value) {
    WebVerifierPushes().VerificationNotFoundContinue = value;
}
bool WebVerificationClass::LcWaitTillReadyIncludeSearch() const { return WaitTillReady1::IncludeSearch(); }
void WebVerificationClass::SetLcWaitTillReadyIncludeSearch(bool value) { WaitTillReady1::SetIncludeSearch(value); }
bool WebVerificationClass::LcWaitTillReadyIncludeRetrieval() const { return WaitTillReady1::IncludeRetrieval(); }
void WebVerificationClass::SetLcWaitTillReadyIncludeRetrieval(bool value) {
    WaitTillReady1::SetIncludeRetrieval(value);
}
bool WebVerificationClass::LcWaitTillReadyIncludeRwoRequest() const { return WaitTillReady1::IncludeRwoRequest(); }
void WebVerificationClass::SetLcWaitTillReadyIncludeRwoRequest(bool value) {
    WaitTillReady1::SetIncludeRwoRequest(value);
}
int WebVerificationClass::LcWaitTillReadyMaximum() const { return WaitTillReady1::LcWaitTillReadyMaximum(); }
void WebVerificationClass::SetLcWaitTillReadyMaximum(int value) { WaitTillReady1::SetLcWaitTillReadyMaximum(value); }
// Reading the switch does not create the scratch record and gives false until there is one;
// setting it does create it.
bool WebVerificationClass::UseDoubleWidthDiacritics() const {
    return scratch_ ? scratch_->UseDoubleWidthDiacritics() : false;
}
void WebVerificationClass::SetUseDoubleWidthDiacritics(bool value) { ScratchRecord().SetUseDoubleWidthDiacritics(value); }

// Counts from 0, unlike the master and detail numbers. With three report entries 0 to 2 are
// accepted, while 3 or a negative value selects nothing (-1).
void WebVerificationClass::SetVerificationReportIndex(int index) {
    reportIndex_ = index < 0 || index > VerificationReportCount() - 1 ? -1 : index;
}

int WebVerificationClass::MasterNumberOf(const std::string& normalizedHeading) const {
    const auto& index = VerifiableTags().gbloVerificationresultMasterIndex;
    auto found = index.find(normalizedHeading);
    return found == index.end() ? 0 : found->second;
}

std::string WebVerificationClass::VerificationReportHeading() {
    // The range is tested again because a run can replace the report list with a shorter one after
    // the index was set.
    if (reportIndex_ < 0 || reportIndex_ >= VerificationReportCount()) return {};
    return MarkedReportHeading(reportList_[static_cast<size_t>(reportIndex_)]);
}

// A heading without stored results comes back as written. One plain miss turns "Paris" into
// "!PARIS", and a found or acceptable result adds nothing. The run's only-not-found filter keeps
// the entries whose marked form is entirely upper case, so a new mark for a bad result must keep
// the upper-casing.
std::string WebVerificationClass::MarkedReportHeading(const std::string& entry) {
    std::string heading = entry;
    // The master is found by the heading's local matching form, the form every heading
    // is keyed by, so a report line in its written form still gets its marks.
    const int master = MasterNumberOf(Normalized(ScratchRecord(), heading));
    if (master == 0) return heading;
    for (const VerificationRawForm& raw : Master(master).RawForms) {
        for (const VerificationDetailRef& ref : raw.DetailRefs) {
            const int flags = Detail(ref.DetailNumber).Flags;
            // A lookup that could not be made says nothing about the heading.
            if (flags & kVerifiedFailed) continue;
            // Tested before the found flag, so that a detail carrying both 1 and 8 is still marked
            // as wrong vocabulary.
            if (flags & kVerifiedWrongFile)
                heading = "*" + SafeUCase(true, heading);
            else if (flags & kVerifiedFound)
                continue;
            else if (flags & kVerifiedNotValid)
                heading = SafeUCase(true, heading);
            else if (flags & kVerifiedAcceptable)
                continue;
            else
                heading = "!" + SafeUCase(true, heading);
        }
    }
    return heading;
}

// Pass `master` 0 for the first lookup of a heading and the same variable for the next ones: once
// it is set, `normalizedHeading` is not consulted. CurrentFieldTag must already hold the tag of
// the heading's field, since it is stored with the result.
int WebVerificationClass::AddVerificationResult(int& master, const std::string& rawHeading,
                                                const std::string& normalizedHeading, const std::string& vocabulary) {
    auto& index = VerifiableTags().gbloVerificationresultMasterIndex;
    if (master == 0) {
        auto found = index.find(normalizedHeading);
        if (found != index.end()) {
            master = found->second;
        } else {
            VerificationMaster element;
            element.NormalizedHeading = normalizedHeading;
            masters_.push_back(element);
            master = VerificationResultMasterCount();
            index[normalizedHeading] = master;
        }
    }
    // Taken only after the push_back above, because growth of masters_ may move its elements and
    // leave an earlier reference dangling. Callers holding a reference from Master() or Detail()
    // across this method face the same.
    VerificationMaster& m = Master(master);
    VerificationRawForm* raw = nullptr;
    for (VerificationRawForm& r : m.RawForms)
        if (r.RawHeading == rawHeading) {
            raw = &r;
            break;
        }
    if (!raw) {
        m.RawForms.push_back(VerificationRawForm{rawHeading, {}});
        raw = &m.RawForms.back();
    }
    // Starts with no flags, which reads as "not found" until the caller records an outcome through
    // the returned number.
    VerificationDetail detail;
    detail.MasterIndex = master;
    details_.push_back(detail);
    raw->DetailRefs.push_back(VerificationDetailRef{vocabulary, CurrentFieldTag, VerificationResultDetailCount()});
    return VerificationResultDetailCount();
}

// Keeps one entry for a matching form. A later written form replaces the entry, but a heading
// handed in already normalized does not, so the readable spelling is not lost.
void WebVerificationClass::AddReportHeading(Utf8MarcRecordClass& record, const std::string& heading) {
    const std::string norm = Normalized(record, heading);
    for (std::string& entry : reportList_) {
        if (Normalized(record, entry) != norm) continue;
        if (heading != norm) entry = heading;
        return;
    }
    reportList_.push_back(heading);
}

void WebVerificationClass::AddSubfield2CodeOfResult(int detail, std::string& codes) const {
    if (detail < 1 || detail > VerificationResultDetailCount()) return;
    const std::string first = Left(details_[static_cast<size_t>(detail - 1)].StandardIdentifier, 1);
    std::string code;
    if (first == "n")
        code = "naf";
    else if (first == "s")
        code = "lcsh";
    else
        return;
    // The test looks for the code with a blank on both sides, so the list has to start with a
    // blank: " " becomes " naf ", and a second naf result then adds nothing.
    if (InStr(codes, " " + code + " ") == 0) codes += code + " ";
}

// Index, masters and details have to go together, or a remaining index entry would point at a
// master that no longer exists. Numbers handed out earlier are void afterwards. The rows of the
// tag table stay, but the next PrepareForRecord checks again that there are some.
void WebVerificationClass::Reset(Utf8MarcRecordClass& /*record*/) {
    tagTablePrepared_ = false;
    VerifiableTags().gbloVerificationresultMasterIndex.clear();
    reportIndex_ = -1;
    fieldsNotVerified_.clear();
    FieldTextByNumber.clear();
    PlaceCandidates.clear();
    prvaRdaExtensionSubfields.clear();
    masters_.clear();
    details_.clear();
    reportList_.clear();
    AuthorityCache().Reset();
}

void WebVerificationClass::PrepareForRecord(Utf8MarcRecordClass& record, bool force) {
    VerifiableTagState& table = VerifiableTags();
    if (force) {
        tagTablePrepared_ = false;
        // An empty table is what triggers the rebuild further down, so clearing the rows is how
        // `force` works.
        table.Rows.clear();
    }
    fieldsNotVerified_.clear();
    Utf8MarcRecordClass& scratch = ScratchRecord();
    if (scratch.FldOrderFolder() != record.FldOrderFolder()) {
        scratch.SetMarcRecordIn("");
        scratch.SetFldOrderFolder(record.FldOrderFolder());
    }
    if (!tagTablePrepared_) {
        tagTablePrepared_ = true;
        if (table.VerifiableTagCount() == 0) {
            WebVerificationAssistant1::WebVerifPropsReset();
            return;
        }
    }
    // Only the index is emptied: masters and details stay readable by number until Reset, but are
    // no longer found by heading.
    table.gbloVerificationresultMasterIndex.clear();
}

// Gives one line for each lookup of the heading, or "" when nothing is stored. The last exposed
// vocabulary and identifier end up as those of the last lookup visited, whatever its outcome.
std::string WebVerificationClass::ExposeVerificationDetail(const std::string& headingOfInterest,
                                                           Utf8MarcRecordClass& record) {
    lastExposedVocabulary_.clear();
    lastExposedIdentifier_.clear();
    std::string heading = headingOfInterest;
    // A wrong-vocabulary mark is dropped before the search, so a heading copied from the report
    // still matches.
    if (Left(heading, 1) == "*") heading = Mid(heading, 2);
    const int master = MasterNumberOf(Normalized(record, heading));
    if (master == 0) return {};
    std::string text;
    for (const VerificationRawForm& raw : Master(master).RawForms) {
        for (const VerificationDetailRef& ref : raw.DetailRefs) {
            std::string code = TrimBlanks(ref.DetailVocabulary);
            lastExposedVocabulary_ = code;
            // "$2naf" and "$2 naf" both become "naf" for the text; the last exposed vocabulary has
            // already been stored with its "$2".
            if (Left(code, 1) == "$") code = TrimBlanks(Mid(code, 3));
            const std::string tags = TrimBlanks(ref.DetailTags);
            const std::string from = tags.empty() ? "" : " (from " + ReplaceAll(tags, " ", ", ") + ")";
            const VerificationDetail& d = Detail(ref.DetailNumber);
            lastExposedIdentifier_ = d.StandardIdentifier;
            const std::string quoted = "'" + raw.RawHeading + "'" + from;
            if (!text.empty()) text += "\n";
            if (d.Flags & kVerifiedFailed) {
                text += quoted + " not verified in " + code + ": " + d.FailedService + " could not answer";
            } else if (d.Flags & kVerifiedNotValid) {
                text += quoted + " found in " + code + " record " + d.StandardIdentifier + "  BUT not a valid heading";
            } else if (d.Flags & kVerifiedWrongFile) {
                text += " *FOUND IN WRONG FILE*";
            } else if (d.Flags & kVerifiedFound) {
                text += quoted + " found in " + code + " record " + d.StandardIdentifier;
                if (!d.HeadingType.empty()) text += " as " + d.HeadingType;
            } else {
                text += quoted + " searched in " + code;
                // Relies on the wording built above: tag 410 gives " (from 410)", which contains
                // "from 4". Changing that phrase would silently disable the 4XX remark.
                text += InStr(from, "from 4") > 0 ? " but not found; since this is a 4XX, that's perfectly fine"
                                                  : " but not found";
            }
        }
    }
    return text;
}

// Lists the wrong-vocabulary hits not yet offered as corrections, in lines such as "370 Heading $2
// naf". It does not set the reported flag, so a second call gives the same lines.
std::string WebVerificationClass::ExposeAllHeadingChangeDetail(Utf8MarcRecordClass& /*scratch*/) {
    std::string text;
    for (const VerificationMaster& m : masters_)
        for (const VerificationRawForm& raw : m.RawForms)
            for (const VerificationDetailRef& ref : raw.DetailRefs) {
                const VerificationDetail& d = Detail(ref.DetailNumber);
                if (!(d.Flags & kVerifiedWrongFile) || (d.Flags & kVerifiedReported)) continue;
                if (!text.empty()) text += "\n";
                text += ReplaceAll(TrimBlanks(ref.DetailTags), " ", "/") + " " + d.DisplayHeading + " $2 " +
                        LowerAscii(ref.DetailVocabulary);
            }
    return text;
}

bool WebVerificationClass::ExposeVerificationProperties(Utf8MarcRecordClass& /*record*/, const std::string& tag,
                                                        std::string& verifiable, std::string& identifying,
                                                        std::string& notVerifiable) {
    if (VerifiableTags().VerifiableTagCount() == 0) WebVerificationAssistant1::WebVerifPropsReset();
    verifiable.clear();
    identifying.clear();
    notVerifiable.clear();
    const WebVerificationAssistant1::VerifiableTagRow* row = WebVerificationAssistant1::VerifiableTagRowFor(tag);
    if (!row) return false;
    // The entries are joined without a separator: "a" and "b" come out as "ab".
    for (const auto& entry : row->SubfieldEntries) verifiable += entry.VerifiableSubfields;
    identifying = row->IdentifyingSubfields;
    notVerifiable = row->NotVerifiableSubfields;
    return true;
}

std::string WebVerificationClass::IdentifyingSubfields(const std::string& tag, Utf8MarcRecordClass& /*record*/) {
    // Only builds the table when it has none: the results of the last run stay readable.
    if (WebVerificationAssistant1::VerifiableTags().VerifiableTagCount() == 0) WebVerificationAssistant1::WebVerifPropsReset();
    const WebVerificationAssistant1::VerifiableTagRow* row = WebVerificationAssistant1::VerifiableTagRowFor(tag);
    return row ? row->IdentifyingSubfields : std::string{};
}

std::string WebVerificationClass::FieldDisplayText(Utf8MarcRecordClass& record) {
    std::string text = record.FldTag();
    if (record.SfdMoveFirst(true)) {
        do {
            text += " $" + record.SfdCode() + " " + record.SfdText();
        } while (record.SfdMoveNext(true));
    }
    return text;
}

// Tests and records in one step: false means the term was new and is now in the list, so a caller
// should ask only when it will go on to look the term up.
bool WebVerificationClass::HaveWeTestedThisAlready(const std::string& term, std::string& testedList,
                                                   Utf8MarcRecordClass& record) {
    const std::string key = " " + Normalized(record, term) + " ";
    // Entries are " K " one after another, so a key counts only where an entry starts and
    // ends: a bare substring test would take "PARIS" as tested after "PARIS FRANCE".
    for (long at = InStr(testedList, key); at > 0; at = InStr(testedList, key, at + 1)) {
        // With " PARIS FRANCE " in the list, " PARIS " matches at 1 but is followed by "F" at 8,
        // so it does not count. After PARIS and LYON the list is " PARIS  LYON ", where " LYON "
        // at 8 has a blank before it and the list's end after it.
        const bool starts = at == 1 || Mid(testedList, at - 1, 1) == " ";
        const long after = at + static_cast<long>(key.size());
        const bool ends = after > static_cast<long>(testedList.size()) || Mid(testedList, after, 1) == " ";
        if (starts && ends) return true;
    }
    testedList += key;
    return false;
}

// False means the field is not to be verified. `marcLanguageCodes` is written only for 377 and
// `mediumCount` only for 382, so the caller has to initialize both. The subfield cursor may have
// moved on return.
bool WebVerificationClass::CheckFieldPreconditions(Utf8MarcRecordClass& record, bool& stop375, const std::string& tag,
                                                   bool& marcLanguageCodes, long& mediumCount) {
    if (tag == "377") {
        if (Mid(record.FldInd(), 2, 1) != " ") return false;
        marcLanguageCodes = true;
        return true;
    }
    if (tag == "382") {
        mediumCount = 0;
        if (record.SfdMoveFirst(true)) {
            do {
                YieldToEvents();
                // Counts $a, $b, $d and $p, so $a $n $b gives 2. The separate test for an empty
                // code keeps it out whatever InStr answers for an empty search text.
                if (InStr("abdp", record.SfdCode()) > 0 && !record.SfdCode().empty()) ++mediumCount;
            } while (record.SfdMoveNext(true));
        }
        return true;
    }
    if (tag == "375") {
        // Gender terms and the ISO 5218 codes are not looked up: a field of codes only
        // gets its source code, and any other term stops the field.
        static const std::string kTerms = " male female ";
        static const std::string kCodes = " 0 1 2 9 ";
        bool has2 = false, iso5218 = false, anyCode = false, anyOther = false;
        if (record.SfdMoveFirst(true)) {
            do {
                const std::string code = record.SfdCode();
                const std::string text = TrimBlanks(record.SfdText());
                if (code == "2") {
                    has2 = true;
                    if (LowerAscii(text) == "iso5218") iso5218 = true;
                } else if (code == "a") {
                    // The blanks make whole words match: "male" is found, "mal" is not. An empty
                    // $a becomes two blanks, matches neither list and so counts as another term.
                    const std::string padded = " " + LowerAscii(text) + " ";
                    if (InStr(kCodes, padded) > 0)
                        anyCode = true;
                    else if (InStr(kTerms, padded) == 0)
                        anyOther = true;
                }
            } while (record.SfdMoveNext(true));
        }
        if (!has2) {
            if (anyOther) {
                stop375 = true;
                return false;
            }
            // This check can edit the record, and the run then sees a changed record even if no
            // lookup follows.
            if (anyCode) record.SfdAdd("2", "iso5218");
            return true;
        }
        // Code and source are both there already, so nothing is left to do for the field. With
        // another $2 it goes on to verification.
        if (iso5218 && anyCode) {
            stop375 = true;
            return false;
        }
        return true;
    }
    return true;
}

// "Ruhr Valley (Germany)" is split into "Ruhr Valley" and " (Germany)", the last word is cut, and
// the parts are joined to "Ruhr (Germany)"; the result is 6, where "Valley" began. When it returns
// 0, `reduced` is empty.
int WebVerificationClass::StripRegionWord(const std::string& placeName, std::string& reduced) const {
    struct RegionWord {
        const char* Text;
        int Words;
    };
    // The "*" stands for the end of the name, matched by the one appended to `base`, so "Valley
    // Forge" is left alone. Words tells how many blank-separated words to cut; a new entry needs
    // both.
    static const RegionWord kWords[] = {
        {"REGION*", 1},   {"VALLEY*", 1},   {"WATERSHED*", 1}, {"DELTA*", 1},
        {"ESTUARY*", 1},  {"EASTERN*", 1},  {"WESTERN*", 1},   {"NORTHERN*", 1},
        {"SOUTHERN*", 1}, {"CENTRAL*", 1},  {"METROPOLITAN AREA*", 2}, {"SUBURBAN AREA*", 2},
    };
    reduced.clear();
    const long paren = InStr(placeName, "(");
    std::string qualifier, base;
    if (paren > 0) {
        qualifier = " " + TrimBlanks(Mid(placeName, paren));
        base = TrimBlanks(Left(placeName, paren - 1));
    } else {
        base = TrimBlanks(placeName);
    }
    base += "*";
    long foundAt = 0;
    int words = 0;
    for (const RegionWord& w : kWords) {
        foundAt = InStrNoCase(base, w.Text);
        if (foundAt > 0) {
            words = w.Words;
            break;
        }
    }
    if (foundAt == 0) return 0;
    base = Left(base, static_cast<long>(base.size()) - 1);
    // "Chicago Metropolitan Area" takes two cuts, first to "Chicago Metropolitan", then to
    // "Chicago".
    for (int cut = 1; cut <= words; ++cut) {
        const long blank = Rat(base, " ");
        if (blank <= 0) {
            // A name made up of the region word alone, such as "Valley", would leave nothing to
            // look up.
            if (cut == 1) return 0;
            break;
        }
        base = TrimBlanks(Left(base, blank - 1));
    }
    reduced = base + qualifier;
    // "France, Northern" is cut to "France,", and the comma left behind would spoil the lookup.
    if (Right(reduced, 1) == ",") reduced = Left(reduced, static_cast<long>(reduced.size()) - 1);
    return static_cast<int>(foundAt);
}
