/*
 * Romanizes the field at the caret in the language named by a menu caption, or turns a Latin field
 * back into the original script. The record of the first session slot is loaded into a shared
 * working record, and language codes drawn from it and from the second slot accompany the field
 * into the conversion. A field in the original script is added at once, while a Latin one first
 * passes through the change panel. Both ways end in the duplicate check and the common finishing
 * step.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/working_record.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "romanization/romanization_assistant.h"
#include "romanization/romanization_class.h"
#include "romanization/romanize_field.h"
#include "session/editing/change_field_panel.h"
#include "session/editing/editing_commands.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/session_view.h"

namespace {

// True when a loaded language has this display name.
bool LanguageLoaded(RomanizationClass& assistant, const std::string& displayName) {
    // The search works by moving the assistant's language index and does not put it back: it stays
    // on the language found, or on the last one tried.
    for (int16_t i = 0; i < assistant.RomanizationLanguageCount(); ++i) {
        assistant.SetRomanizationLanguageIndex(i);
        if (assistant.RomanizationLanguageDisplayName() == displayName) return true;
    }
    return false;
}

// The languages the authority record and the bibliographic record held beside it give:
// kana (jpn) or Hangul (kor) in the record's fields, the source's 008/35-37 and each 041 $a,
// blank-separated.
std::string RecordAndSourceLanguages(const Utf8MarcRecordClass& record) {
    std::string codes;
    // The flags gather over all subfields and are read after the loop. Han adds no code, since
    // those characters are shared by Chinese, Japanese and Korean.
    bool han = false, kana = false, hangul = false;
    for (const FieldView field : record.Fields())
        for (const SubfieldView sub : field.Subfields()) EastAsianScriptsIn(std::string(sub.Text), han, kana, hangul);
    if (kana) codes += " jpn";
    if (hangul) codes += " kor";
    const std::string text = Session().SessionSlots[1].RecordText();
    if (text.empty()) return codes;
    Utf8MarcRecordClass& source = MyScratchRecord2();
    source.SetMarcRecordIn(text);
    // Codes may repeat and the string starts with a blank: kana in the record, "jpn" in the
    // source's 008 and a 041 $a "eng" give " jpn jpn eng".
    codes += " " + source.Get008Value(35, 3);
    for (const FieldView field : source.FindFields("041"))
        for (const SubfieldView sub : field.Subfields())
            if (sub.Code == "a") codes += " " + std::string(sub.Text);
    return codes;
}

}  // namespace

void Preview_RomanizeField(int caretFieldPointer, const std::string& caption) {
    if (caption.find('(') == std::string::npos) return;
    Utf8MarcRecordClass& record = MyMarcRecord2();
    // Loading replaces what the working record held, even when one of the checks below ends the
    // command.
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText());
    if (caretFieldPointer < 1) return;
    record.SetFldPointer(caretFieldPointer);
    // A negative pointer after the move means the record has no such field.
    if (record.FldPointer() < 0) return;
    RomanizationClass& assistant = RomanizationAssistant::Shared();
    const std::string language = RomanizeCaptionLanguage(caption);
    if (!LanguageLoaded(assistant, language)) return;
    const std::string tag = record.FldTag();
    std::vector<std::pair<char, std::string>> subfields;
    const auto atCaret = CursorField(record);
    for (const SubfieldView sub : atCaret->Subfields())
        if (!sub.Code.empty()) subfields.emplace_back(sub.Code[0], std::string(sub.Text));
    const RomanizedHeadingField f =
        RomanizeHeadingField(assistant, tag, record.FldInd(), subfields, language, RecordAndSourceLanguages(record));
    // An empty tag means the conversion produced no field; the command ends before any notice is
    // shown.
    if (f.Tag.empty()) return;
    if (!f.OutsideTableNotice.empty()) View().ShowMessage(f.OutsideTableNotice, "Romanize");
    if (!f.UnconvertedReport.empty()) View().ShowMessage(f.UnconvertedReport, "Romanize");
    if (!f.SkeletonNotice.empty()) View().ShowMessage(f.SkeletonNotice, "Romanize");
    std::string text;
    for (const auto& [code, value] : f.Subfields) text += Sf(code) + value;
    if (!f.VernacularToLatin) {
        record.FldAdd(f.Tag, f.Indicators, text, false);
    } else {
        // The Latin form is reviewed in the panel; it becomes the 1XX of a record that has
        // none yet, or whose 1XX is still empty.
        ChangeFieldState().m_sChangeFieldHelpAnchor = "romanizationchange";
        const bool ok = PrepareChangeFieldPanel(RomanizedFieldPanelCaption(f.Tag), "", f.Tag, f.Indicators,
                                                RecordFormToPanelText(text, false, true), true, true);
        const std::string result = ChangeFieldState().m_sDialogResultText;
        // The panel's result is three characters of tag, two of indicators, then the text. The
        // length test keeps the substr calls in range; a cancelled or shorter result leaves the
        // record without a new field.
        if (!ok || result.size() < 5) {
            SessionEnable("mnuRomanize", false);
            return;
        }
        const std::string resultTag = result.substr(0, 3), indicators = result.substr(3, 2), fieldText = result.substr(5);
        // FldFindFirst leaves the pointer on the 1XX, and FldNormNaco and FldChange then act on
        // that field. A result tagged 400 becomes 100 when the heading is missing or its
        // normalized form has at most two characters; otherwise it is added as 400.
        if (!record.FldFindFirst("1", ""))
            record.FldAdd("1" + resultTag.substr(1), indicators, fieldText, false);
        else if (record.FldNormNaco().size() <= 2)
            record.FldChange("1" + resultTag.substr(1), indicators, fieldText);
        else
            record.FldAdd(resultTag, indicators, fieldText, false);
    }
    // A copy equal to a heading or reference already there goes again.
    Preview_RemoveDuplicateAfterRomanize(record, record.FldPointer());
    Preview_GenericFinishForChanges(record, 1, f.Tag, true);
    SessionEnable("mnuRomanize", false);
}
