// Place names of geographic headings: qualifiers expanded and names abbreviated (tables
// in record/text/place_names.cpp), and the indirect-subdivision form of a heading.

#include "record/cataloguing/place_names_record.h"

#include "record/model/utf8_marc_record.h"
#include "record/text/place_names.h"
#include "record/text/text_helpers.h"

void ExpandPlaceAbbreviation(const Utf8MarcRecordClass& record, std::string& z2, const std::string& oldField,
                             std::string& field) {
    // Only a qualifier that begins with a plain letter is looked up.
    if (z2.empty()) return;
    const char first = UpperAscii(z2[0]);
    if (first < 'A' || first > 'Z') return;
    std::string expansion;
    const UtliMiscNonUtf8::PlaceQualifierRow* row =
        UtliMiscNonUtf8::FindPlaceQualifier(record.NormString(z2, true, "V"), expansion, record.Utf8Mode());
    if (row == nullptr) return;
    switch (row->kind) {
        case UtliMiscNonUtf8::PlaceQualifierKind::DistrictOfColumbia:
            z2.clear();
            field = oldField;
            break;
        case UtliMiscNonUtf8::PlaceQualifierKind::Australian:
            if (record.AustralianSubdivisionPractice()) {
                z2 = expansion;
            } else {
                z2 = "Australia";
                field = oldField;
            }
            break;
        default:
            z2 = expansion;
            break;
    }
}

std::string AbbreviatePlaceName(const Utf8MarcRecordClass& record, const std::string& in, bool onlyReturnAbbreviations) {
    std::string result;
    if (UtliMiscNonUtf8::AbbreviatePlace(record.NormString(in, true, "V"), onlyReturnAbbreviations, result,
                                         record.Utf8Mode()))
        return result;
    return in;
}

bool IndirectSubdivisionFormIsJurisdiction(const Utf8MarcRecordClass&, const std::string& in) {
    for (const char* part : {"KINGDOM", "EXTINCT", "DUCHY"})
        if (in.find(part) != std::string::npos) return true;
    for (const char* word : {"LAKE", "TOWN", "TOWNSHIP", "REGION", "STATE", "DEMOCRATIC REPUBLIC"})
        if (in == word) return true;
    return false;
}

std::string IndirectSubdivisionForm(const Utf8MarcRecordClass& record, const std::string& heading) {
    std::string text = heading;
    const size_t subfieldA = heading.find(kDelim + "a");
    if (subfieldA != std::string::npos) text = heading.substr(subfieldA + 2);
    text = TrimBlanks(text);
    const size_t open = text.find('(');
    if (open == std::string::npos) return Sf('z') + text;

    std::string place = TrimBlanks(text.substr(0, open));
    std::string qualifier = text.substr(open + 1);
    if (!qualifier.empty() && qualifier.back() == ')') qualifier.pop_back();

    const size_t colon = qualifier.find(" :");
    if (colon != std::string::npos) {
        const std::string firstPiece = TrimBlanks(qualifier.substr(0, colon));
        const std::string secondPiece = TrimBlanks(qualifier.substr(colon + 2));
        if (IndirectSubdivisionFormIsJurisdiction(record, record.NormString(firstPiece, true, "V")))
            qualifier = secondPiece;
        else if (IndirectSubdivisionFormIsJurisdiction(record, record.NormString(secondPiece, true, "V")))
            qualifier = firstPiece;
    }
    ExpandPlaceAbbreviation(record, qualifier, text, place);
    if (qualifier.empty()) return Sf('z') + place;
    return Sf('z') + qualifier + Sf('z') + place;
}
