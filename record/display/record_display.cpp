#include "record/display/record_display.h"

#include "platform/files.h"
#include "record/display/didivar.h"
#include "record/display/rtf.h"
#include "record/text/text_helpers.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"

namespace {

// Every octet a subfield code can be. The pane shows a field whole: a subfield whose code
// is outside the lower-case letters and digits (as read from a file) is what the
// validator reports, so it must stay in sight rather than leave an empty line.
const std::string& EverySubfieldCode() {
    static const std::string codes = [] {
        std::string all;
        for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
        return all;
    }();
    return codes;
}

}  // namespace

void Utf8MarcRecordClass::SetRtfColorTableExtension(const std::string& value) {
    rtfColorTableExtension_ = ValidRtfColorEntry(value);
}

void Utf8MarcRecordClass::SetFixedFieldsContainOnlyNacoValues(bool value) {
    fixedFieldsContainOnlyNacoValues_ = value;
    const auto it = ffdValues_.field008.find(40);
    if (it == ffdValues_.field008.end()) return;
    if (value) {
        RemoveFirstCatalogingSourceD(it->second);
    } else if (it->second.find('d') == std::string::npos) {
        it->second += 'd';
    }
}

void Utf8MarcRecordClass::LoadFixedFieldDisplayConfig() {
    std::string folder = FldOrderFolder();
    if (folder.empty()) return;
    ffdValues_ = FixedFieldAllowedValues();
    if (folder.back() == '\\') folder.pop_back();
    const auto file = FindFileNoCase(folder, "DidIvar.cfg");
    std::vector<DidIvarEntry> entries;
    if (file.empty() || !ReadDidIvarFile(file, fixedFieldsContainOnlyNacoValues_, entries)) return;
    for (const auto& entry : entries) {
        if (!entry.editable) continue;
        auto& table = entry.tag == "008" ? ffdValues_.field008 : ffdValues_.leader;
        // The first line for a position wins.
        table.emplace(entry.key, DidIvarDisplayCodes(entry.allowedCodes));
    }
}

const FixedFieldAllowedValues& Utf8MarcRecordClass::LoadedFfdValues() {
    if (!ffdLoaded_) {
        // Marked first: a display asked for while the load yields uses the tables as
        // they stand and starts no second load.
        ffdLoaded_ = true;
        LoadFixedFieldDisplayConfig();
    }
    return ffdValues_;
}

std::string TextFormatted_RtfFfd(Utf8MarcRecordClass& record, const std::string& sLabel, const std::string& sTag,
                                 const std::string& sFixedFieldString, int iStartingPositionBase1, int iLength,
                                 long lColorTableIndex, bool bAddCentury) {
    return FixedFieldElement(sLabel, sTag, sFixedFieldString, iStartingPositionBase1, iLength, lColorTableIndex,
                             bAddCentury, record.LoadedFfdValues());
}

std::string TextFormatted(Utf8MarcRecordClass& record, int iOutput, int /*iFixedFieldFormat*/,
                          const std::string& sTagList, bool& /*bIncludeRtfWrapper*/, int iRtfFontSizeInPoints,
                          int iRtfFixedFieldFontSizeInPoints) {
    const int mainSize = iRtfFontSizeInPoints < 3 ? 10 : iRtfFontSizeInPoints;
    const int fixedSize = iRtfFixedFieldFontSizeInPoints < 3 ? mainSize : iRtfFixedFieldFontSizeInPoints;
    const bool rtf = iOutput == 10;
    const std::string lineBreak = rtf ? "\\par " : "\r\n";
    std::string colorTable;
    long highlight = 0;
    if (rtf) highlight = RtfColorTableWithExtension(record.RtfColorTableExtension(), colorTable);
    const bool filter = !sTagList.empty();
    const auto savedPointer = record.FldPointer();

    // In RTF the document frame goes first, so the text is built in place.
    std::string text = rtf ? RtfRecordDocumentHead(mainSize, fixedSize, colorTable) : std::string();
    text.reserve(text.size() + 64 * static_cast<std::size_t>(record.FldCount()) + 1024);
    if ((!filter || sTagList.find("008") != std::string::npos) && record.FldFindFirst("008", "")) {
        std::string prepared = record.FldText();
        const char fill = record.MarcFill()[0];
        for (auto& c : prepared)
            if (c == fill) c = '?';
        const char kind = record.MarcRecordFormat()[0];
        const bool validated = kind == 'A' && rtf && highlight > 1;
        text += FixedFieldBlock(kind, record.Leader(), prepared, lineBreak, highlight,
                                validated ? &record.LoadedFfdValues() : nullptr);
    }
    if (rtf) text += "\\f0\\fs" + std::to_string(static_cast<long>(mainSize) * 2) + " \\f0";

    if (record.FldMoveTop()) {
        while (record.FldMoveNext(true)) {
            if (record.FldDeleted()) continue;
            const std::string tag = record.FldTag();
            if (filter && sTagList.find(tag) == std::string::npos) continue;
            const auto pointer = record.FldPointer();
            if (tag != "008") {
                const bool changed = record.FldChanged();
                text += lineBreak;
                text += rtf ? (changed ? " \\f1 *" : " \\f1  ") : (changed ? "*" : " ");
                text += tag;
                if (record.FldIsControl() && !IsControlFieldTag(tag)) {
                    // A field whose tag is not three digits holds its octets as they came:
                    // drawn as it is held, with indicators and subfields where it has them.
                    const std::string held =
                        marc_record_internal::FieldEntryText(record.FieldAt(record.FldPointer()), true);
                    const size_t delimiter = held.find(kDelimiter);
                    if (delimiter != std::string::npos && delimiter <= 2) {
                        text += ":" + held.substr(0, delimiter) + (rtf ? ": \\f0 " : ": ");
                        text += SpacedFieldTextFormatted(record, iOutput,
                                                         AddSpacesAroundDelimiters(held.substr(delimiter)), false, 10);
                    } else {
                        text += rtf ? "     \\f0 " : "     ";
                        text += Marc2HexDisplay(record, held);
                    }
                } else if (tag >= "010") {
                    text += ":" + record.FldInd() + (rtf ? ": \\f0 " : ": ");
                    text += FldTextFormatted(record, iOutput, false, 10, EverySubfieldCode(), "");
                } else {
                    text += rtf ? "     \\f0 " : "     ";
                    text += Marc2HexDisplay(record, record.FldText());
                }
            }
            record.SetFldPointer(pointer);
        }
    }

    if (rtf) text += kRtfDocumentTail;
    if (filter) {
        const auto first = text.find_first_not_of("\r\n");
        text.erase(0, first == std::string::npos ? text.size() : first);
    }
    record.SetFldPointer(savedPointer);
    return text;
}

std::string FldTextFormatted(Utf8MarcRecordClass& record, int iOutput, bool bIncludeRtfWrapper,
                             int iRtfFontSizeInPoints, const std::string& sSubfieldsToInclude,
                             const std::string& sSubfieldsToExclude) {
    if (record.FldPointer() == -1) return "";
    const std::string spaced = AddSpacesAroundDelimiters(
        record.FldTextWithOnlyCertainSubfields(sSubfieldsToInclude, sSubfieldsToExclude));
    return SpacedFieldTextFormatted(record, iOutput, spaced, bIncludeRtfWrapper, iRtfFontSizeInPoints);
}

std::string SpacedFieldTextFormatted(Utf8MarcRecordClass& record, int iOutput, const std::string& spaced,
                                     bool bIncludeRtfWrapper, int iRtfFontSizeInPoints) {
    switch (iOutput) {
        case 0:
            // The hex form writes each delimiter as "|" before its code.
            return Marc2HexDisplay(record, spaced);
        case 8: {
            const std::string plain = record.RemoveRepeatedCharacters(RemoveDelimiters(spaced, "", ""), " ");
            return TrimBlanks(record.Marc2MsoftAscii(plain, 1));
        }
        case 10: {
            const std::string body = TranslateMarc2RTF(record, spaced, false, 10, true, true);
            return bIncludeRtfWrapper ? RtfSingleFieldDocument(body, iRtfFontSizeInPoints) : body;
        }
        default:
            return "";
    }
}

std::string SfdTextFormatted(Utf8MarcRecordClass& record, int iOutput) {
    if (record.FldPointer() == -1 || record.SfdPointer() == -1 || record.SfdAtTop()) return "";
    const std::string spaced = AddSpacesAroundDelimiters(record.SfdText());
    if (iOutput == 1) {
        return record.Marc2MsoftAscii(RemoveDelimiters(spaced, "|", ""), 1);
    }
    return Marc2HexDisplay(record, spaced);
}
