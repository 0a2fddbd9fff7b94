#include <memory>
#include <string>

#include "record/model/record_cursor_guard.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "session/opening_steps.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "session/texts/texts_tab.h"

namespace {

// Adds a record to the Web tab's search results when it has a 245: a copy of the record
// as read from `text`, which stands for it as its ISO 2709 text while it is unchanged (the
// text as handed in, as a slot gives back a text), so that a result shown is neither read
// nor written again. The record's cursors are as they were.
bool ListSearchResult(Utf8MarcRecordClass& record, const std::string& text) {
    const RecordCursorGuard cursors(record);
    if (!record.FldFindFirst("245", "")) return false;
    const std::string title = record.FldNorm();
    std::string heading;
    if (record.FldFindFirst("1", "")) heading = record.FldNorm();
    auto& s = Session();
    ++s.SearchResultCount;
    auto& listed = s.SearchResultRecords;
    while (listed.size() < static_cast<size_t>(s.SearchResultCount) + 1) listed.emplace_back();
    ParsedMarcRecord kept(record.CopyOfRecord());
    kept.KeepWrittenText(text);
    listed[static_cast<size_t>(s.SearchResultCount)] = std::move(kept);
    View().AddSearchResultRow(s.SearchResultCount, heading, title);
    return true;
}

}  // namespace

namespace OpeningSteps {

void TakeBibliographicRecord(SlotRecord bibliographicRecord) {
    auto& slot = Session().SessionSlots[1];
    // Held as it was handed in: a record is neither written nor read back (one longer than
    // ISO 2709 can hold stays whole), a text stays the text.
    slot.Record = std::move(bibliographicRecord);
    if (slot.Record.HoldsNoRecord()) {
        SessionEnable("optTextSource(1)", false);
        return;
    }
    slot.Record.CopyInto(MyMarcRecord1());
    slot.ShortDisplay = Preview_CopyHeldRecord(MyMarcRecord1(), MyScratchRecord());
    SessionEnable("optTextSource(1)", true);
    View().SetCaptionOf("optTextSource(1)", "Bibliographic record");
}

std::string SplitAdditionalRecords(std::string& sThirdRecord) {
    std::string rest;
    const size_t first = sThirdRecord.find(kEndOfRecord);
    if (first != std::string::npos && sThirdRecord.rfind(kEndOfRecord) != first) {
        rest = sThirdRecord.substr(first + 1);
        sThirdRecord.erase(first + 1);
    }
    Session().SessionSlots[2].SetRecordText(sThirdRecord);
    return rest;
}

void TakeAdditionalRecords(const std::string& sThirdRecord, std::string rest) {
    auto& s = Session();
    if (sThirdRecord.empty()) {
        s.AdditionalMoveTags = "700 710 711 730";
        SessionEnable("optTextSource(2)", false);
        return;
    }
    Utf8MarcRecordClass& additional = MyMarcRecord1();
    additional.SetMarcRecordIn(sThirdRecord);
    if (!rest.empty()) {
        View().ResetSearchResults();
        s.SearchResultCount = 0;
        s.SearchResultRecords.clear();
        if (ListSearchResult(additional, sThirdRecord)) View().SelectWebResource(14);
        // The records after the first are read into a record of their own (with the same
        // settings), so that the additional record stays as it was read.
        const std::unique_ptr<Utf8MarcRecordClass> next = additional.CopyOfRecord();
        for (size_t end = rest.find(kEndOfRecord); !rest.empty() && end != std::string::npos; end = rest.find(kEndOfRecord)) {
            next->SetMarcRecordIn(rest.substr(0, end + 1));
            rest.erase(0, end + 1);
            ListSearchResult(*next, next->MarcRecordIn());
        }
        if (s.SearchResultCount > 1) {
            s.SearchResultsUpdating = true;
            View().SetCaptionOf("lblGeneric(12)", std::to_string(s.SearchResultCount) + " matches");
            View().SetCaptionOf("cmdGeneric(0)", "&Go");
            SessionEnable("cmdGeneric(0)", true);
            View().ShowSearchResultStepper(s.SearchResultCount);
            s.SearchResultsUpdating = false;
        }
    }
    auto& slot = s.SessionSlots[2];
    slot.SetRecordText(sThirdRecord);
    slot.ShortDisplay = Preview_CopyRecord(additional, MyScratchRecord());
    SessionEnable("optTextSource(2)", true);
    View().SetCaptionOf("optTextSource(2)", "Additional record");
    if (additional.MarcRecordFormat() != "A") return;
    s.AdditionalHeadingTag = additional.FldFindFirst("1", "") ? additional.FldTag() : "???";
    SessionFieldServices& fields = SessionFields();
    const int category = fields.Preview_HeadingCategory(MyMarcRecord2(), additional);
    std::string built;
    if (category != 0 && fields.Preview_Build4xxFrom1xx(category, MyMarcRecord2(), additional, built) == 1) {
        SessionEnable("mnuEditCreate410", true);
        View().SetCaptionOf("mnuEditCreate410", "Create &4" + built.substr(1, 2));
    }
    s.AdditionalMoveTags = " 100 110 111 130 150 151 155 400 410 411 430 450 451 455 500 510 511 530 550 551 555 670";
}

void SelectTextsTabSource() {
    int source = 0;
    if (SessionEnabled("optTextSource(2)"))
        source = 2;
    else if (SessionEnabled("optTextSource(1)"))
        source = 1;
    Session().m_iTextSourceIndex = source;
    View().SetValueOf("optTextSource(" + std::to_string(source) + ")", true);
    Preview_SwitchTextSource(source);
}

}  // namespace OpeningSteps
