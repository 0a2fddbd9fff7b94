#include "session/choice_rows.h"

#include "record/model/record_cursor_guard.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/session_state.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"

std::string BuildChoiceRowDisplay(const std::vector<ChoiceDialogRow>& rows) {
    const char* const mark = "<RIVEZOZ>";
    std::string joined;
    for (const ChoiceDialogRow& row : rows) joined += mark + row.Text;
    joined += mark;
    Utf8MarcRecordClass& scratch = MyScratchRecord();
    std::string rtf;
    {
        RecordCursorGuard guard(scratch);
        scratch.FldAdd("588", "  ", Sf('a') + joined, false);
        rtf = FldTextFormatted(scratch, 10, true, PellworthState().DisplayFontSize,
                                       "0123456789abcdefghijklmnopqrstuvwxyz", "");
        scratch.FldDelete();
    }
    rtf = ReplaceAll(rtf, "\\u8225?a ", "");
    return RemoveRepeatedCharacters(ReplaceAll(rtf, mark, "\\pard\\nowrap\\li500\\fi-500\\par "), " ");
}
