#include <string>
#include <utility>
#include <vector>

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

void Preview_RomanizeField(int caretFieldPointer, const std::string& caption) {
    Utf8MarcRecordClass& record = MyMarcRecord2();
    record.SetMarcRecordIn(Session().SessionSlots[0].RecordText);
    if (caretFieldPointer < 1) return;
    record.SetFldPointer(caretFieldPointer);
    if (record.FldPointer() < 0) return;
    const std::string tag = record.FldTag();
    std::vector<std::pair<char, std::string>> subfields;
    for (bool more = record.SfdMoveFirst(true); more; more = record.SfdMoveNext(true))
        if (!record.SfdCode().empty()) subfields.emplace_back(record.SfdCode()[0], record.SfdText());
    const RomanizedHeadingField f = RomanizeHeadingField(RomanizationAssistant::Shared(), tag, record.FldInd(),
                                                         subfields, RomanizeCaptionLanguage(caption));
    if (f.Tag.empty()) return;
    std::string text;
    for (const auto& [code, value] : f.Subfields) text += Sf(code) + value;
    if (!f.VernacularToLatin) {
        record.FldAdd(f.Tag, f.Indicators, text, false);
        Preview_GenericFinishForChanges(record, 1, f.Tag, true);
        return;
    }
    if (!PrepareChangeFieldPanel(RomanizedFieldPanelCaption(f.Tag), "", f.Tag, f.Indicators,
                                 RecordFormToPanelText(text, false), true, true))
        return;
    const std::string result = ChangeFieldState().m_sDialogResultText;
    if (result.size() < 5) return;
    record.FldAdd(result.substr(0, 3), result.substr(3, 2), result.substr(5), false);
    Preview_GenericFinishForChanges(record, 1, result.substr(0, 3), true);
}
