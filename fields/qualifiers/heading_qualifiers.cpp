#include "fields/qualifiers/heading_qualifiers.h"

#include <utility>
#include <vector>

#include "platform/events.h"
#include "platform/files.h"
#include "platform/service_slots.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"

namespace Parenthetical130 {
namespace {

constexpr const char* kQualifierSection = "CorporateQualifiers";

struct ModuleState {
    TermVerifier Verifier;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

bool IsSkipWord(const std::string& form) {
    static const char* const kSkipWords[] = {
        "EAST", "WEST", "TOWNSHIP", "SERIES", "NUMBERED", "UNNUMBERED", "SERIES LIKE PHRASE",
        "SOUND RECORDING", "SPOKEN WORD", "VIDEORECORDING", "RADIO PROGRAM", "ONLINE",
        "ONLINE RESOURCE", "SUPPLEMENTARY", "DVD", "ESSAY", "MONOGRAPHIC SERIES", "COLLECTORS ED",
        "NUMBERED SERIES"};
    for (const char* word : kSkipWords)
        if (form == word) return true;
    return false;
}

// 1 every character is a digit or the one "-"; 0 another character ends the walk;
// -1 a second "-".
int DateTest(const std::string& piece) {
    if (piece.empty() || !IsDigit(piece[0])) return 0;
    bool hyphen = false;
    for (char ch : piece) {
        if (IsDigit(ch)) continue;
        if (ch != '-') return 0;
        if (hyphen) return -1;
        hyphen = true;
    }
    return 1;
}

std::string QualifierFileValue(Utf8MarcRecordClass& record, const std::string& piece) {
    const std::filesystem::path file = FindFileNoCase(record.FldOrderFolder(), kCorporateQualifierFile);
    if (file.empty()) return "";
    CheckCorporateQualifierFile(record.FldOrderFolder());
    std::string key = piece;
    for (char& ch : key)
        if (ch == ' ') ch = '_';
    return Ini::ReadIniValueOrEmpty(file.string(), kQualifierSection, key, 500);
}

// Whether a field with one of `tags` has a `code` subfield whose matching form is `form`.
bool HasSubfieldForm(Utf8MarcRecordClass& record, const char* tags, char code, const std::string& form) {
    for (const FieldView field : record.FindFields(tags))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code.size() == 1 && sub.Code[0] == code &&
                record.NormString(std::string(sub.Text), true, "V") == form)
                return true;
    return false;
}

bool AddAttributeField(Utf8MarcRecordClass& record, const char* tag, char code, const char* duplicateTags,
                       const std::string& text, const std::string& sourceCode) {
    const std::string form = record.NormString(text, true, "V");
    if (form.empty() || HasSubfieldForm(record, duplicateTags, code, form)) return false;
    record.FldAdd(tag, "  ", Sf(code) + text + Sf('2') + sourceCode, false);
    return true;
}

// The pieces of the qualifier that closes `text`, right to left: the colons at the
// qualifier's own depth separate them; a qualifier never opened keeps only the pieces
// found right of its colons.
std::vector<std::string> QualifierPieces(std::string text) {
    std::vector<std::string> pieces;
    text.pop_back();  // the closing ")"
    int depth = 1;
    for (size_t k = text.size(); k-- > 0;) {
        YieldToEvents();
        const char ch = text[k];
        if (ch == ')') {
            ++depth;
        } else if (ch == '(') {
            if (--depth == 0) {
                pieces.push_back(TrimBlanks(text.substr(k + 1)));
                break;
            }
        } else if (ch == ':' && depth == 1) {
            pieces.push_back(TrimBlanks(text.substr(k + 1)));
            text = TrimBlanks(text.substr(0, k));
            k = text.size();
        }
    }
    return pieces;
}

}  // namespace

void CheckCorporateQualifierFile(const std::string& folder) {
    CheckIniConfigurationText(folder, kCorporateQualifierFile, {kQualifierSection},
                              "Qualifiers it would name are not taken for bodies.",
                              [](std::string_view, std::string_view key, std::string_view value) -> std::string {
                                  if (std::string why = UnderscoredKeyProblem(key); !why.empty()) return why;
                                  const std::string heading = TrimBlanks(std::string(value));
                                  if (heading.empty() || heading == "Y:") return "the row gives no heading";
                                  return ConfigurationTextProblem(value);
                              });
}

void SetQualifierTermVerifier(TermVerifier verifier) {
    NoteServiceSlot("SetQualifierTermVerifier", static_cast<bool>(verifier));
    State().Verifier = std::move(verifier);
}

int VerifyQualifierTerm(const std::string& vocabulary, const std::string& term, Utf8MarcRecordClass& scratch,
                        std::string& headingText, std::string& sourceCode) {
    if (!State().Verifier) return 0;
    std::string tagStem, subfield2, display;
    const int flags = State().Verifier(vocabulary, "130", term, tagStem, scratch, subfield2, display);
    if (flags != 1) return 0;
    headingText = display;
    sourceCode = subfield2;
    return tagStem == "51" ? 2 : 1;
}

int ClassifyQualifierPiece(const std::string& piece, Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                           bool nonCommercialOnly, std::string& headingText, std::string& sourceCode, bool lookUp) {
    if (IsSkipWord(record.NormString(piece, true, "V"))) return 0;
    const int date = DateTest(piece);
    if (date == 1) return 3;
    if (date == -1) return 0;

    std::string value = QualifierFileValue(record, piece);
    if (!value.empty()) {
        if (value.size() >= 2 && value[1] == ':') {
            if (nonCommercialOnly && value[0] == 'Y') return 0;
            value.erase(0, 2);
        }
        headingText = value;
        sourceCode = "naf";
        return 1;
    }
    if (!lookUp) return 0;
    const int verified = VerifyQualifierTerm("naf", piece, scratch, headingText, sourceCode);
    if (verified == 1 || verified == 2) return verified;
    const size_t comma = piece.rfind(',');
    if (comma == std::string::npos) return 0;
    const std::string inverted =
        TrimBlanks(piece.substr(0, comma)) + " (" + TrimBlanks(piece.substr(comma + 1)) + ")";
    return VerifyQualifierTerm("naf", inverted, scratch, headingText, sourceCode);
}

bool AddAssociatedGroup381(Utf8MarcRecordClass& record, const std::string& headingText,
                           const std::string& sourceCode) {
    // A body already named as an associated group (373) is not repeated as a 381.
    return AddAttributeField(record, "381", 'a', "373", headingText, sourceCode);
}

bool AddAssociatedPlace370(Utf8MarcRecordClass& record, const std::string& placeText,
                           const std::string& sourceCode) {
    return AddAttributeField(record, "370", 'g', "370", placeText, sourceCode);
}

bool Add046Subfield(const std::string& code, const std::string& text, int& field046, Utf8MarcRecordClass& record) {
    if (text.empty()) return false;
    for (const FieldView field : record.FindFields("046"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == code) return false;
    if (field046 >= 0) {
        record.SetFldPointer(field046);
    } else {
        record.FldAdd("046", "  ", "", false);
        field046 = record.FldPointer();
    }
    record.SfdAdd(code, text);
    return true;
}

bool AddDates046(Utf8MarcRecordClass& record, const std::string& piece) {
    std::string first = piece, second;
    const size_t hyphen = piece.find('-');
    if (hyphen != std::string::npos) {
        first = TrimBlanks(piece.substr(0, hyphen));
        second = TrimBlanks(piece.substr(hyphen + 1));
    }
    int field046 = -1;
    const bool addedK = Add046Subfield("k", first, field046, record);
    const bool addedL = Add046Subfield("l", second, field046, record);
    return addedK || addedL;
}

bool Add37XFrom130Qualifier(Utf8MarcRecordClass& record, Utf8MarcRecordClass& scratch,
                            const QualifierSwitches& switches) {
    const std::string kind = record.Get008Value(12, 1);
    if (!(kind.empty() || kind == "a" || kind == "b" || kind == "c" || kind == "z")) return false;
    // A record without an 008 is no series record: its qualifier says nothing.
    if (record.FindFields("008").empty()) return false;
    std::string last;
    bool found = false;
    for (const FieldView field : record.FindFields("130")) {
        for (const SubfieldView sub : field.Subfields()) last = std::string(sub.Text);
        found = true;
        break;
    }
    if (!found || last.empty() || last.back() != ')') return false;

    // The web is asked only for a body or a place; a series that wants neither is not
    // worth a request (nor the wait the national library's pacing may impose).
    const bool bodyWanted = switches.associatedGroup && switches.associatedGroupX30;
    const bool lookUp = bodyWanted || switches.add370;
    bool added = false;
    for (const std::string& piece : QualifierPieces(last)) {
        std::string headingText, sourceCode;
        const int pieceClass = ClassifyQualifierPiece(piece, record, scratch, switches.seriesNonCommercialOnly,
                                                headingText, sourceCode, lookUp);
        if (pieceClass == 1 && bodyWanted)
            added = AddAssociatedGroup381(record, headingText, sourceCode) || added;
        else if (pieceClass == 2 && switches.add370)
            added = AddAssociatedPlace370(record, headingText, sourceCode) || added;
        else if (pieceClass == 3 && switches.add046)
            added = AddDates046(record, piece) || added;
    }
    return added;
}

}  // namespace Parenthetical130
