// The verification of one field: the choice of its vocabulary from its $2, and the three
// ways a field is verified (a reference as one heading, the places of a conference,
// everything else subfield by subfield, a 370 place first from the place table). Each
// piece leaves an element in the extension-subfield list for the re-forming after the
// field loop; a field verified throughout in its own vocabulary is completed at once.

#include <filesystem>

#include "platform/events.h"
#include "platform/files.h"
#include "record/model/field_text_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/outside_text.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "validation/verification/verifiable_tags.h"
#include "validation/verification/web_verification.h"
#include "web/fetch/web_fetch.h"

using WebVerificationAssistant1::VerifiableSubfieldEntry;
using WebVerificationAssistant1::VerifiableTagRow;
using WebVerificationAssistant1::VerificationMethodEntry;

namespace {

constexpr const char* kPlaceTableFile = "gacs.2.cfg";
constexpr const char* kPlaceTableSection = "PlacesAndLCCNs";

bool CodeIn(const std::string& codes, const std::string& code) { return !code.empty() && InStr(codes, code) > 0; }

// The subfield pointers of the current field, in order, deleted ones passed over.
std::vector<int> SubfieldPointers(Utf8MarcRecordClass& record) {
    std::vector<int> pointers;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true))
        pointers.push_back(record.SfdPointer());
    return pointers;
}

bool FieldHasSubfield(Utf8MarcRecordClass& record, const std::string& code) {
    const int keep = record.SfdPointer();
    const bool has = record.SfdFindFirst(code, "");
    record.SetSfdPointer(keep);
    return has;
}

// Takes "pointer " out of a blank-separated pointer list, keeping the list's form.
void RemovePointer(std::string& list, int pointer) {
    const std::string item = " " + std::to_string(pointer) + " ";
    const long at = InStr(list, item);
    if (at > 0) list = Left(list, at - 1) + Mid(list, at + static_cast<long>(item.size()) - 1);
}

}  // namespace

struct WebVerificationClass::FieldRun {
    int pointer = -1;
    std::string tag;
    std::string indicators;
    std::string sfd2;  // the field's own vocabulary; emptied by a successful subject retry
    bool had2 = false;
    const VerificationMethodEntry* selected = nullptr;
    std::string identifying;
    std::string tested = " ";
    int elementMark = 0;
    int masterMark = 0;
    std::string savedWithout;
    bool anyVerified = false;
    bool anyUnverified = false;
    bool languageCodes = false;  // a 377 with its second indicator blank
    long mediumCount = 0;
    bool ended = false;  // the place table settled the field
    std::string* with2 = nullptr;
    std::string* without2 = nullptr;
    bool* splittingForbidden = nullptr;
};

void WebVerificationClass::AddOneExtensionSubfields(Utf8MarcRecordClass& record) {
    prvaRdaExtensionSubfields.emplace_back();
    InitEndgameField(record, prvlRdaExtensionSubfieldsLast());
}

void WebVerificationClass::InitEndgameField(Utf8MarcRecordClass& record, int n) {
    if (n < 1 || n > prvlRdaExtensionSubfieldsLast()) return;
    ExtensionSubfield& e = prvaRdaExtensionSubfields[static_cast<size_t>(n - 1)];
    e = ExtensionSubfield{};
    e.OriginPointer = record.FldPointer();
    e.FieldPointer = record.FldPointer();
}

int WebVerificationClass::OnePiece(Utf8MarcRecordClass& record, const std::string& text, const std::string& tag,
                                   const std::string& code, bool subdivisionPreferred, std::string& returned2,
                                   std::string& returned0) {
    const int field = record.FldPointer();
    const int subfield = record.SfdPointer();
    const int detail = LookupOneTerm(record, text, tag, code, subdivisionPreferred, returned2, returned0, FieldMatchCount,
                                     lookupIgnoresEarlier_);
    record.SetFldPointer(field);
    record.SetSfdPointer(subfield);
    if (detail >= 1) {
        VerificationDetail& d = Detail(detail);
        // A heading not found goes into the report in its matching form, so the report of
        // only what was not found keeps it.
        if (d.ReportHeading.empty())
            d.ReportHeading = (d.Flags & (kVerifiedFound | kVerifiedNotValid)) ? d.DisplayHeading : Normalized(record, text);
    }
    return detail;
}

void WebVerificationClass::Verify370Pieces(const std::string& separator, Utf8MarcRecordClass& record,
                                           const std::string& text, const std::string& tag) {
    if (tag != "370") return;
    std::string r2, r0;
    if (InStr(text, separator) == 0) {
        const int d = OnePiece(record, text, tag, "naf", false, r2, r0);
        if (d >= 1) AddReportHeading(record, Normalized(record, Detail(d).ReportHeading));
        return;
    }
    for (long at = InStr(text, separator); at > 0; at = InStr(text, separator, at + 2)) {
        YieldToEvents();
        std::string before = Left(text, at - 1);
        if (Left(separator, 1) == ",") before = ReplaceAll(before, ", ", ". ");
        const int d = OnePiece(record, record.RemoveDiacritics(before), tag, "naf", false, r2, r0);
        if (d >= 1) AddReportHeading(record, Normalized(record, Detail(d).ReportHeading));
    }
}

bool WebVerificationClass::PlaceFromTable(Utf8MarcRecordClass& record, const std::string& ownCode,
                                          const std::string& vocabulary, std::string& fldPointersWithout2) {
    std::string folder = ConfigurationFilePath();
    if (folder.empty()) folder = record.FldOrderFolder();
    const std::filesystem::path file = FindFileNoCase(folder, kPlaceTableFile);
    if (file.empty()) return false;
    const std::string key = ReplaceAll(TrimBlanks(record.SfdNorm()), " ", "_") + "_" + vocabulary;
    const std::string value = Ini::ReadIniValueOrEmpty(file.string(), kPlaceTableSection, key, 200);
    if (value.empty()) return false;
    // heading//tag//LCCN
    std::string rest = value, heading, lccn;
    UtliMiscNonUtf8::SplitAtFirst(rest, heading, "//");
    if (!rest.empty()) {
        const bool secondMark = InStr(rest, "//") > 0;
        std::string middle;
        UtliMiscNonUtf8::SplitAtFirst(rest, middle, "//");
        lccn = secondMark ? rest : middle;
    }
    FieldTextGuardReport guarded;
    record.SetSfdText(ReadCharacterReferences(heading, guarded));
    const bool names = ownCode.empty() ? vocabulary == "NAF" : ownCode == "naf";
    const std::string host = kPublishedHost;
    if (ownCode.empty()) record.SfdAdd("2", names ? "naf" : "lcsh");
    if (!FieldHasSubfield(record, "0"))
        record.SfdAdd("0", names ? "http://" + host + "/authorities/names/" + lccn
                                 : "https://" + host + "/authorities/subjects/" + lccn);
    if (names && !FieldHasSubfield(record, "1")) record.SfdAdd("1", "https://" + host + "/rwo/agents/" + lccn);
    RemovePointer(fldPointersWithout2, record.FldPointer());
    return true;
}

void WebVerificationClass::New_SecondaryRdaVerification_OneField(Utf8MarcRecordClass& record,
                                                                 const VerifiableTagRow& row,
                                                                 std::string& fldPointersWith2,
                                                                 std::string& fldPointersWithout2,
                                                                 bool& splittingForbidden) {
    FieldRun run;
    run.with2 = &fldPointersWith2;
    run.without2 = &fldPointersWithout2;
    run.splittingForbidden = &splittingForbidden;
    run.elementMark = prvlRdaExtensionSubfieldsLast();
    run.masterMark = VerificationResultMasterCount();
    run.pointer = record.FldPointer();
    FieldMatchCount = 0;
    CurrentFieldPointer = run.pointer;
    if (DoNotVerifyIf0Or1Present() && (FieldHasSubfield(record, "0") || FieldHasSubfield(record, "1"))) return;
    run.tag = record.FldTag();
    run.indicators = record.FldInd();
    Is370Field = run.tag == "370" ? 1 : 0;
    prvbIfFoundForceFoundInWrongFile = false;

    bool stop375 = false;
    if (!CheckFieldPreconditions(record, stop375, run.tag, run.languageCodes, run.mediumCount) || stop375) return;
    record.SetFldPointer(run.pointer);
    run.savedWithout = fldPointersWithout2;
    CurrentFieldTag = run.tag;

    // The vocabulary method, from the field's first $2.
    const std::string pointerItem = std::to_string(run.pointer) + " ";
    if (record.SfdFindFirst("2", "")) {
        run.had2 = true;
        fldPointersWith2 += pointerItem;
        run.sfd2 = record.SfdText();
        for (const VerifiableSubfieldEntry& entry : row.SubfieldEntries) {
            for (const VerificationMethodEntry& method : entry.Methods)
                if (!run.sfd2.empty() && InStr(method.Subfield2codes, run.sfd2) > 0) {
                    run.selected = &method;
                    break;
                }
            if (run.selected) break;
        }
        if (!run.selected) {
            fieldsNotVerified_ += (fieldsNotVerified_.empty() ? "" : "\n") + FieldDisplayText(record);
            record.SetFldPointer(run.pointer);
            return;
        }
    } else if (Left(run.tag, 1) == "4" || Left(run.tag, 1) == "5") {
        if (!row.SubfieldEntries.empty() && !row.SubfieldEntries[0].Methods.empty())
            run.selected = &row.SubfieldEntries[0].Methods[0];
    } else {
        fldPointersWithout2 += pointerItem;
    }
    record.SetFldPointer(run.pointer);

    const std::vector<int> subfields = SubfieldPointers(record);
    const int numericTag = static_cast<int>(LeadingDecimal(run.tag));
    if (numericTag >= 300 && numericTag <= 399 && numericTag != 382 && !row.SubfieldEntries.empty() &&
        InStr(row.SubfieldEntries[0].VerifiableSubfields, "+") == 0) {
        for (int sp : subfields) {
            record.SetSfdPointer(sp);
            if (CodeIn(row.SubfieldEntries[0].VerifiableSubfields, record.SfdCode())) ++FieldMatchCount;
        }
    }
    for (int sp : subfields) {
        record.SetSfdPointer(sp);
        if (CodeIn(row.IdentifyingSubfields, record.SfdCode())) run.identifying += kDelim + record.SfdCode() + record.SfdText();
    }

    if (row.IsReferenceTag) {
        VerifyWholeHeading(record, row, run);
    } else if (row.IsConferenceTag) {
        if (run.tag == "111") VerifyConferencePlaces(record, run);
    } else {
        VerifyBySubfields(record, row, run);
    }
    record.SetFldPointer(run.pointer);
    if (run.ended) return;
    CompleteVerifiedField(record, run);
    record.SetFldPointer(run.pointer);
}

void WebVerificationClass::RecordOutcome(Utf8MarcRecordClass& record, FieldRun& run, bool verified,
                                         const std::string& returned2, const std::string& returned0) {
    AddOneExtensionSubfields(record);
    ExtensionSubfield& e = prvaRdaExtensionSubfields.back();
    e.Tag = run.tag;
    e.Indicators = run.indicators;
    e.FieldPointer = run.pointer;
    e.OriginPointer = run.pointer;
    if (verified) {
        run.anyVerified = true;
        if (run.had2) {
            e.Subfield2Code = run.sfd2;
            e.ExtraneousSubfields = run.identifying;
        } else if (!run.languageCodes) {
            e.Subfield2Code = returned2;
            e.ExtraneousSubfields = run.identifying + (returned2.empty() ? "" : kDelim + "2" + returned2);
        }
        const long hundred = static_cast<long>(LeadingDecimal(Left(run.tag, 1))) + 1;
        if (IsTrue(Mid(addSubfield0_, hundred, 1)) && !returned0.empty() && run.mediumCount < 2) {
            if (InStr(e.ExtraneousSubfields, returned0) == 0) e.ExtraneousSubfields += returned0;
            if (InStr(returned0, "/") > 0) {
                const int field = record.FldPointer(), subfield = record.SfdPointer();
                e.RwoUri = FindRwoUriForLccn(Mid(returned0, InStrRev(returned0, "/") + 1), record);
                record.SetFldPointer(field);
                record.SetSfdPointer(subfield);
            }
        }
    } else {
        run.anyUnverified = true;
        e.ExtraneousSubfields = run.identifying;
    }
    e.SortKey = e.Tag + e.ExtraneousSubfields;
    if (record.SfdPointer() >= 0) {
        e.SubfieldCode = record.SfdCode();
        e.SubfieldText = record.SfdText();
        e.SubfieldNorm = record.SfdNorm();
    }
    prvbIfFoundForceFoundInWrongFile = false;
}

void WebVerificationClass::VerifyBySubfields(Utf8MarcRecordClass& record, const VerifiableTagRow& row,
                                             FieldRun& run) {
    const bool continueOn = VerificationNotFoundContinue();
    for (int sp : SubfieldPointers(record)) {
        YieldToEvents();
        record.SetFldPointer(run.pointer);
        record.SetSfdPointer(sp);
        run.tested = " ";
        for (const VerifiableSubfieldEntry& entry : row.SubfieldEntries) {
            record.SetFldPointer(run.pointer);
            record.SetSfdPointer(sp);
            const std::string code = record.SfdCode();
            const std::string text = record.SfdText();
            const std::string& verifiable = entry.VerifiableSubfields;
            const long n = code.empty() ? 0 : InStr(verifiable, code);
            if (n == 0) {
                if (CodeIn(row.IdentifyingSubfields, code)) continue;
                if (prvlRdaExtensionSubfieldsLast() == run.elementMark) {
                    AddOneExtensionSubfields(record);
                    ExtensionSubfield& e = prvaRdaExtensionSubfields.back();
                    e.Tag = run.tag;
                    e.Indicators = run.indicators;
                }
                prvaRdaExtensionSubfields.back().OtherSubfields += kDelim + code + text;
                continue;
            }
            if (n > 1 && Mid(verifiable, n - 1, 1) == "+") {
                if (prvaRdaExtensionSubfields.empty()) continue;
                ExtensionSubfield& newest = prvaRdaExtensionSubfields.back();
                if (newest.FieldPointer == run.pointer && newest.SubfieldCode == Mid(verifiable, n - 2, 1))
                    newest.SubfieldText += kDelim + code + text;
                else
                    *run.splittingForbidden = true;
                continue;
            }

            // The subfield is verified with this entry.
            bool verified = false;
            std::string r2, r0, rText;
            bool tryWithout = true;
            if (!run.sfd2.empty()) {
                if (run.tag == "370" && PlaceFromTable(record, run.sfd2, Normalized(record, run.sfd2), *run.without2)) {
                    run.ended = true;
                    return;
                }
                HaveWeTestedThisAlready(run.sfd2, run.tested, record);
                if (New_SecondaryRdaVerification_OneField_OneSubfield(*run.selected, record, run.tag, code, text,
                                                                      "*" + run.sfd2 + "*", r2, r0, rText, false,
                                                                      false, false)) {
                    verified = true;
                    tryWithout = false;
                    if (!rText.empty() && rText != record.SfdText()) {
                        MessageCentral().AddChangeMessage(run.tag, 0, 0,
                                                          run.tag + " $" + code + " changed from " + record.SfdText(),
                                                          "", 0);
                        record.SetSfdText(rText);
                    }
                } else {
                    *run.without2 += std::to_string(run.pointer) + " ";
                    if (!continueOn) {
                        tryWithout = false;
                    } else {
                        gblsPretendedSubfield2Code = Normalized(record, run.sfd2);
                        prvbIfFoundForceFoundInWrongFile = true;
                    }
                }
            } else if (run.tag == "370") {
                if (PlaceFromTable(record, "", "NAF", *run.without2) || PlaceFromTable(record, "", "LCSH", *run.without2)) {
                    run.ended = true;
                    return;
                }
            }
            if (tryWithout) {
                // A subject string with subdivisions, tried in LCSH for a field that named
                // another vocabulary.
                if (!run.sfd2.empty() && InStr(text, "--") > 0) {
                    for (const VerificationMethodEntry& method : entry.Methods) {
                        if (method.Subfield2codes != "lcsh") continue;
                        const std::string aside = run.tested;
                        run.tested = "  LCSH ";
                        if (New_SecondaryRdaVerification_OneField_OneSubfield(method, record, run.tag, code, text,
                                                                              "lcsh", r2, r0, rText, false, true,
                                                                              false)) {
                            if (Detail(DecidingDetail()).Flags & kVerifiedFound) {
                                verified = true;
                                run.sfd2.clear();
                            }
                            break;
                        }
                        run.tested = aside;
                    }
                }
                // Each vocabulary by its label, then by a search, unless tried already
                // for this subfield.
                for (size_t m = 0; !verified && m < entry.Methods.size(); ++m) {
                    const VerificationMethodEntry& method = entry.Methods[m];
                    if (HaveWeTestedThisAlready(method.Subfield2codes + "LcLabel", run.tested, record)) continue;
                    if (New_SecondaryRdaVerification_OneField_OneSubfield(method, record, run.tag, code, text,
                                                                          method.Subfield2codes, r2, r0, rText,
                                                                          run.sfd2 == "naf", false, true)) {
                        verified = DecidingDetail() >= 1 && (Detail(DecidingDetail()).Flags & kVerifiedFound);
                        break;
                    }
                }
                for (size_t m = 0; !verified && m < entry.Methods.size(); ++m) {
                    const VerificationMethodEntry& method = entry.Methods[m];
                    if (HaveWeTestedThisAlready(method.Subfield2codes, run.tested, record)) continue;
                    if (New_SecondaryRdaVerification_OneField_OneSubfield(method, record, run.tag, code, text,
                                                                          method.Subfield2codes, r2, r0, rText,
                                                                          false, false, false)) {
                        verified = DecidingDetail() >= 1 && (Detail(DecidingDetail()).Flags & kVerifiedFound);
                        break;
                    }
                }
            }
            record.SetFldPointer(run.pointer);
            record.SetSfdPointer(sp);
            RecordOutcome(record, run, verified, r2, r0);
        }
        record.SetFldPointer(run.pointer);
        record.SetSfdPointer(sp);
    }
}

void WebVerificationClass::VerifyWholeHeading(Utf8MarcRecordClass& record, const VerifiableTagRow& row,
                                              FieldRun& run) {
    run.sfd2 = "naf";
    std::string heading;
    int first = -1;
    for (int sp : SubfieldPointers(record)) {
        record.SetSfdPointer(sp);
        const std::string code = record.SfdCode();
        if (code.empty() || CodeIn(row.NotVerifiableSubfields, code) || (code[0] >= '0' && code[0] <= '9')) continue;
        // A heading with subdivisions is no name heading: left alone.
        if (CodeIn("vxyz", code)) return;
        if (first < 0) first = sp;
        heading += (heading.empty() ? "" : " ") + record.SfdText();
    }
    HaveWeTestedThisAlready("naf", run.tested, record);
    record.SetSfdPointer(first);
    std::string r2, r0, rText;
    static const VerificationMethodEntry kNames{0, "naf", false};
    New_SecondaryRdaVerification_OneField_OneSubfield(run.selected ? *run.selected : kNames, record, run.tag, "a",
                                                      heading, "*naf*", r2, r0, rText, true, false, false);
    bool verified = false;
    if (DecidingDetail() >= 1) {
        VerificationDetail& d = Detail(DecidingDetail());
        if (d.Flags & kVerifiedFound) {
            verified = true;
            if (Left(run.tag, 1) != "4") AddReportHeading(record, d.ReportHeading);
        } else if (Left(run.tag, 1) == "4") {
            d.Flags = kVerifiedAcceptable;
            d.ReportHeading = SafeUCase(true, d.ReportHeading);
            AddReportHeading(record, d.ReportHeading);
        }
    }
    record.SetFldPointer(run.pointer);
    record.SetSfdPointer(first);
    AddOneExtensionSubfields(record);
    ExtensionSubfield& e = prvaRdaExtensionSubfields.back();
    e.Tag = run.tag;
    e.Indicators = run.indicators;
    if (verified) {
        run.anyVerified = true;
        e.Subfield2Code = run.had2 ? "naf" : r2;
        e.ExtraneousSubfields = run.identifying;
        if (!r0.empty() && InStr(e.ExtraneousSubfields, r0) == 0) e.ExtraneousSubfields += r0;
    } else {
        run.anyUnverified = true;
        e.ExtraneousSubfields = run.identifying;
    }
    e.SortKey = e.Tag + e.ExtraneousSubfields;
    if (first >= 0) {
        e.SubfieldCode = record.SfdCode();
        e.SubfieldText = record.SfdText();
        e.SubfieldNorm = record.SfdNorm();
    }
}

void WebVerificationClass::VerifyConferencePlaces(Utf8MarcRecordClass& record, FieldRun& run) {
    const std::vector<int> subfields = SubfieldPointers(record);
    for (size_t i = 1; i < subfields.size(); ++i) {
        record.SetFldPointer(run.pointer);
        record.SetSfdPointer(subfields[i]);
        if (record.SfdCode() != "c") continue;
        std::string term = record.SfdText();
        if (Right(term, 1) == ";") term = Left(term, static_cast<long>(term.size()) - 1);
        const long comma = InStrRev(term, ", ");
        if (comma > 0) {
            term = Left(term, comma - 1) + " (" + Mid(term, comma + 2);
            if (Right(term, 2) == ").") term.pop_back();
            if (Right(term, 1) != ")") term += ")";
        } else if (Right(term, 2) == ").") {
            term.pop_back();
        }
        std::string r2, r0;
        const int saved = Is370Field;
        Is370Field = 1;  // places are looked up among geographic names
        OnePiece(record, term, "111", "naf", false, r2, r0);
        Is370Field = saved;
        record.SetFldPointer(run.pointer);
        record.SetSfdPointer(subfields[i]);
        AddOneExtensionSubfields(record);
        ExtensionSubfield& e = prvaRdaExtensionSubfields.back();
        e.Tag = run.tag;
        e.Indicators = run.indicators;
        run.anyUnverified = true;
        e.ExtraneousSubfields = run.identifying;
        e.SortKey = e.Tag + e.ExtraneousSubfields;
        e.SubfieldCode = record.SfdCode();
        e.SubfieldText = record.SfdText();
        e.SubfieldNorm = record.SfdNorm();
    }
}

void WebVerificationClass::CompleteVerifiedField(Utf8MarcRecordClass& record, FieldRun& run) {
    if (run.sfd2.empty() || !run.anyVerified || run.anyUnverified) return;
    for (int n = run.elementMark + 1; n <= prvlRdaExtensionSubfieldsLast(); ++n) {
        const ExtensionSubfield e = prvaRdaExtensionSubfields[static_cast<size_t>(n - 1)];
        const long at = InStr(e.ExtraneousSubfields, kDelim + "0");
        if (at == 0 || FieldTextByNumber.count(run.pointer)) continue;
        std::string rest = Mid(e.ExtraneousSubfields, at + 1), added;
        while (!rest.empty()) {
            YieldToEvents();
            std::string piece;
            UtliMiscNonUtf8::SplitAtFirst(rest, piece, kDelim);
            if (piece.empty()) continue;
            const std::string code = Left(piece, 1), text = Mid(piece, 2);
            record.SetFldPointer(run.pointer);
            if (record.SfdFindFirst(code, "") && record.SfdText() == text) continue;
            record.SfdAdd(code, text);
            added += kDelim + code + text;
        }
        record.SetFldPointer(run.pointer);
        if (!e.RwoUri.empty() && !FieldHasSubfield(record, "1")) record.SfdAdd("1", e.RwoUri);
        if (!added.empty()) FieldTextByNumber[run.pointer] = Mid(added, 3);
    }
    prvaRdaExtensionSubfields.resize(static_cast<size_t>(run.elementMark));
    *run.without2 = run.savedWithout;
}
