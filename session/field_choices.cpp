#include <sstream>
#include <string>
#include <vector>

#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "engine/operation_frame.h"
#include "session/opening_steps.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/conversions.h"
#include "settings/message_central.h"
#include "settings/pellworth_state.h"

namespace {


const char* const kLineMark = "<RIVEZOZ>";

std::vector<int> ChosenNumbers(const std::string& chosen) {
    std::vector<int> numbers;
    std::istringstream in(chosen);
    std::string token;
    while (in >> token) numbers.push_back(static_cast<int>(SettingsText::LeadingInteger32(token)));
    return numbers;
}

ChoiceDialogResult ShowList(const FieldsToSelect& list, const char* caption, const char* cancel, const char* anchor) {
    ChoiceDialogRequest request;
    request.Caption = caption;
    request.Instruction = list.Instruction;
    std::string rtf = list.Rtf;
    const std::string trimmed = TrimBlanks(rtf);
    if (trimmed.size() < 4 || trimmed.compare(trimmed.size() - 4, 4, "\\par") != 0) rtf += "\\par ";
    request.Rtf = CollapseBlanks(rtf);
    request.CancelCaption = cancel;
    request.HelpAnchor = anchor;
    return View().ShowChoiceDialog(request);
}

void AddCandidateField(Utf8MarcRecordClass& record, const FieldToSelect& candidate) {
    record.FldAdd(candidate.Tag, candidate.Indicators, candidate.Text, false);
}

bool CandidateAt(const FieldsToSelect& list, int n, FieldToSelect& candidate) {
    if (n < 1 || n > list.Count || n >= static_cast<int>(list.Candidates.size())) return false;
    candidate = list.Candidates[static_cast<size_t>(n)];
    return true;
}

void ClearList(FieldsToSelect& list) {
    list.Count = 0;
    list.Chosen.clear();
}

// A returned field line: tag in characters 1-3, indicators in 4-5, text from 6; a 655
// is offered as a 380.
FieldToSelect CandidateFromLine(const std::string& line) {
    FieldToSelect candidate{SettingsText::Mid(line, 1, 3), SettingsText::Mid(line, 4, 2), SettingsText::Mid(line, 6)};
    if (candidate.Tag == "655") {
        candidate.Tag = "380";
        candidate.Indicators = "  ";
    }
    return candidate;
}

void OfferCarriedForward(Utf8MarcRecordClass& record, bool filledByMusic, int music382Lines) {
    auto& s = Session();
    FieldsToSelect& list = s.FieldsToCarryForward;
    int lines382 = filledByMusic ? music382Lines : 0;
    if (!filledByMusic) ClearList(list);
    Utf8MarcRecordClass& bibliographic = MyMarcRecord1();
    for (bool more = bibliographic.FldMoveTop() && bibliographic.FldMoveNext(true); more;
         more = bibliographic.FldMoveNext(true)) {
        const std::string tag = bibliographic.FldTag();
        if (tag == "046" || tag == "370" || tag == "385" || tag == "386") {
            list.Add({tag, bibliographic.FldInd(), bibliographic.FldText()});
        } else if (tag == "382") {
            list.Add({"382", bibliographic.FldInd1() + " ", bibliographic.FldText()});
            ++lines382;
        } else if (tag == "655") {
            bool lcgft = false;
            for (bool sfd = bibliographic.SfdFindFirst("2", ""); sfd && !lcgft; sfd = bibliographic.SfdFindNext("2", ""))
                lcgft = bibliographic.SfdNorm() == "LCGFT";
            if (lcgft) list.Add({"380", "  ", bibliographic.FldText()});
        }
    }
    if (list.Count > 1) {
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 1; i < list.Count; ++i) {
                auto& a = list.Candidates[static_cast<size_t>(i)];
                auto& b = list.Candidates[static_cast<size_t>(i) + 1];
                if (a.Tag > b.Tag) {
                    std::swap(a, b);
                    swapped = true;
                }
            }
        }
    }
    int bold = 0;
    s.ChoiceLinesText.clear();
    for (int i = 1; i <= list.Count; ++i) {
        const FieldToSelect& c = list.Candidates[static_cast<size_t>(i)];
        if (lines382 == 1 && c.Tag == "382") {
            s.ChoiceLinesText += std::string(kLineMark) + "<RTFBOLDON>" + c.Tag + " " + c.Text + "<RTFBOLDOFF>";
            bold = i;
        } else {
            s.ChoiceLinesText += std::string(kLineMark) + c.Tag + " " + c.Text;
        }
    }
    if (list.Count == 0) {
        s.ChoiceLinesText.clear();
        return;
    }
    std::string chosen;
    if (Operations().BaseRecordType == 1 && s.InputTag == "240" && list.Count == 1 && bold == 1) {
        chosen = "1";
    } else {
        list.Rtf = OpeningSteps::ChoiceLinesRtf(record, bold > 0);
        ChoiceDialogRequest request;
        request.Caption = "Select field(s) to carry forward";
        request.Instruction = list.Instruction;
        request.Rtf = list.Rtf;
        request.CancelCaption = "&None";
        request.HelpAnchor = "newrecord382field";
        if (bold > 0) {
            request.OkCaption = "&OK (Add 1 line)";
            request.OkEnabled = true;
            request.PreChosen = std::to_string(bold);
        }
        const ChoiceDialogResult result = View().ShowChoiceDialog(request);
        if (result.DialogResult != "OK") return;
        chosen = result.Selection;
    }
    for (int n : ChosenNumbers(chosen)) {
        FieldToSelect candidate;
        if (!CandidateAt(list, n, candidate)) continue;
        AddCandidateField(record, candidate);
        MessageCentral().AddChangeMessage(candidate.Tag, 0, 0, candidate.Tag + " added", "", 0);
        if (candidate.Tag == "382") SessionFields().Build382(record);
    }
    list.Count = 0;
}

}  // namespace

namespace OpeningSteps {

std::string ChoiceLinesRtf(Utf8MarcRecordClass& record, bool boldLine) {
    const auto& options = PellworthState();
    record.FldAdd("588", "  ", Sf('a') + Session().ChoiceLinesText + kLineMark, false);
    const int temporary = record.FldPointer();
    std::string rtf =
        FldTextFormatted(record, 10, true, options.DisplayFontSize, "0123456789abcdefghijklmnopqrstuvwxyz", "");
    rtf = ReplaceAll(rtf, "\\u8225?a ", "");
    rtf = ReplaceAll(rtf, kLineMark, "\\pard\\nowrap\\li500\\fi-500\\par ");
    rtf = ReplaceAll(CollapseBlanks(rtf), " , ", ", ");
    if (boldLine) {
        rtf = ReplaceAll(rtf, "<RTFBOLDON>", "\\b1 ");
        rtf = ReplaceAll(rtf, "<RTFBOLDOFF>", "\\b0 ");
    }
    record.SetFldPointer(temporary);
    record.FldDelete();
    return rtf;
}

void Offer382s() {
    FieldsToSelect& list = Session().New382sToSelect;
    if (list.Count <= 0) return;
    const ChoiceDialogResult result = ShowList(list, "Select 382 field(s) to carry forward", "&No 382", "newrecord382field");
    if (result.DialogResult == "OK") list.Chosen = result.Selection;
}

void OfferVariants() {
    FieldsToSelect& list = Session().NewVariantsToSelect;
    if (list.Count <= 0) return;
    const ChoiceDialogResult result =
        ShowList(list, "Select 4XX field(s) for the new record", "&No 4XX", "undifferentiated4xx");
    if (result.DialogResult == "OK") list.Chosen = result.Selection;
}

void Add382sAndCarriedForwardFields(Utf8MarcRecordClass& record) {
    auto& s = Session();
    const auto& options = PellworthState();
    FieldsToSelect& chosen382 = s.New382sToSelect;
    bool musicGenreStep = false;
    if (!chosen382.Chosen.empty()) {
        for (int n : ChosenNumbers(chosen382.Chosen)) {
            FieldToSelect candidate;
            if (!CandidateAt(chosen382, n, candidate)) continue;
            record.FldAdd("382", candidate.Indicators, candidate.Text, false);
            MessageCentral().AddChangeMessage("382", 0, 0, "382 added", "", 0);
        }
        ClearList(chosen382);
        musicGenreStep = true;
    } else if (!s.Forced382Text.empty()) {
        musicGenreStep = true;
    }

    const bool musicTitle = s.SessionHeadingType == 3 || s.SessionHeadingType == 6;
    std::vector<std::string> existing, returned, fields382;
    if (musicGenreStep) {
        if (musicTitle && options.GenerateMusicFieldsFrom6xx)
            SessionFields().Convert6xxTo655_Marc(MyMarcRecord1(), MyScratchRecord(), existing, returned);
        if (!existing.empty() || !returned.empty()) OfferCarriedForward(record, false, 0);
        return;
    }
    const std::string type = MyMarcRecord1().GetLeaderValue(6, 1);
    if (!options.GenerateMusicFieldsFrom6xx || (type != "c" && type != "d" && type != "j")) return;
    if (musicTitle) {
        if (RdaAssistantPushes().AuthorityAdd380)
            SessionFields().Convert6xxTo655_Marc(MyMarcRecord1(), MyScratchRecord(), existing, returned);
        if (RdaAssistantPushes().AuthorityAdd382)
            SessionFields().Convert650To382_Marc(MyMarcRecord1(), options.FldOrderFolder, fields382);
    }
    if (!returned.empty() || !fields382.empty()) {
        FieldsToSelect& list = s.FieldsToCarryForward;
        ClearList(list);
        list.Caption = "Select 382 field(s) created from 650 fields";
        list.Instruction = "Click on one or more fields, then click 'OK'";
        for (const std::string& text : fields382) list.Add({"382", "0 ", text});
        for (const std::string& line : returned) list.Add(CandidateFromLine(line));
        OfferCarriedForward(record, true, static_cast<int>(fields382.size()));
    } else if (!existing.empty()) {
        OfferCarriedForward(record, false, 0);
    }
}

void Offer372s(Utf8MarcRecordClass& record) {
    auto& s = Session();
    const std::vector<std::string> returned = SessionRda().ReturnedFields();
    if (returned.empty()) return;
    s.ChoiceLinesText.clear();
    for (const std::string& text : returned) s.ChoiceLinesText += std::string(kLineMark) + text;
    ChoiceDialogRequest request;
    request.Caption = "Select 372 field(s) to carry forward";
    request.Instruction = "Select any 372 fields you would like to carry over into the authority record";
    request.Rtf = CollapseBlanks(ChoiceLinesRtf(record, false));
    request.CancelCaption = "&None";
    request.HelpAnchor = "newrecord382field";
    const ChoiceDialogResult result = View().ShowChoiceDialog(request);
    if (result.DialogResult == "OK") {
        for (int n : ChosenNumbers(result.Selection)) {
            if (n < 1 || n > static_cast<int>(returned.size())) continue;
            record.FldAdd("372", "  ", returned[static_cast<size_t>(n) - 1], false);
            MessageCentral().AddChangeMessage("372", 0, 0, "372 add field", "", 0);
        }
    }
    SessionRda().Reset();
}

void ApplyChosenVariants(Utf8MarcRecordClass& record) {
    FieldsToSelect& list = Session().NewVariantsToSelect;
    if (list.Chosen.empty()) return;
    const std::string chosen = list.Chosen;
    list.Chosen.clear();
    bool added = false, vernacular = false;
    for (int n : ChosenNumbers(chosen)) {
        FieldToSelect candidate;
        if (!CandidateAt(list, n, candidate)) continue;
        AddCandidateField(record, candidate);
        added = true;
        if (record.FldContainsVernacularData()) vernacular = true;
    }
    if (added) {
        SessionFields().Preview_AddMissing400Fields(record, 0);
        auto& centre = MessageCentral();
        if (vernacular) {
            if (record.Get008Value(29, 1) != "b") {
                record.Change008Value(29, "b");
                centre.AddChangeMessage("008", 29, 1, "Change reference evaluation to 'b'", "", 0);
            }
            record.FldAdd("667", "  ", kDelim + "aNon-Latin script reference not evaluated.", false);
            centre.AddChangeMessage("667", 0, 0, "667 add for non-roman 4XX fields", "", 0);
        } else if (record.Get008Value(29, 1) != "a") {
            record.Change008Value(29, "a");
            centre.AddChangeMessage("008", 29, 1, "Change reference evaluation to 'a'", "", 0);
        }
    }
    list.Count = 0;
}

}  // namespace OpeningSteps
