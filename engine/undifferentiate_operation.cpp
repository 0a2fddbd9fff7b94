#include "engine/authority_operations.h"
#include "engine/engine_questions.h"
#include "engine/engine_text.h"
#include "engine/operation_frame.h"
#include "engine/session_hooks.h"
#include "engine/working_record.h"
#include "platform/error.h"
#include "platform/events.h"
#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/working_records.h"

namespace {

const char* const kAllCodes = "0123456789abcdefghijklmnopqrstuvwxyz";

bool Bracketed670(const FieldView& field) {
    if (field.Tag() != "670") return false;
    std::string a;
    if (!FirstSubfield(field, "a", a)) return false;
    return FirstChar(a) == '[' && LastChar(a) == ']';
}

// The person's 670 fields: after the bracketed 670 that opens the group of the 670
// holding the key, up to the next bracketed 670, a field that is not a 670, or a 670
// without $a.
void CopyPersonsGroup(const Utf8MarcRecordClass& old, Utf8MarcRecordClass& out, const std::string& key) {
    std::vector<FieldView> fields;
    for (const FieldView field : old.Fields()) fields.push_back(field);
    // The first 670 holding the key, as FindFields("670") meets them.
    size_t at = fields.size();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!TagMatchesPatterns("670", fields[i].Tag())) continue;
        YieldToEvents();
        if (ContainsNonEmpty(fields[i].Text(), key)) {
            at = i;
            break;
        }
    }
    if (at == fields.size()) return;
    bool bracketed = Bracketed670(fields[at]);
    while (!bracketed && at > 0) bracketed = Bracketed670(fields[--at]);
    // Without a bracketed 670 before it, the group cannot be told from the others:
    // nothing is copied.
    if (!bracketed) return;
    std::vector<OperationFrameState::Variant> group;
    for (size_t i = at + 1; i < fields.size(); ++i) {
        YieldToEvents();
        const FieldView& field = fields[i];
        std::string a;
        if (field.Tag() != "670" || !FirstSubfield(field, "a", a) || Bracketed670(field)) break;
        group.push_back({std::string(field.Tag()), std::string(field.Indicators()), field.Text()});
    }
    for (const auto& f : group) out.FldAddGeneric(f.tag, f.indicators, f.text);
}

int UndifferentiateBody(const SlotRecord& input, HandedBackRecords& made) {
    OperationFrameState& ops = Operations();
    PellworthClassCodeState& o = PellworthState();
    ops.OperationKind = 3;
    SessionHooks::SetSessionHeadingType(4);
    ops.BaseRecordType = 2;
    ops.AppliedReferenceCorrections = "\n";
    DaroridudAvirad_Initialize();
    BeginOperationRun(1);
    if (input.HoldsNoRecord()) RaiseError(1000, kOperationSource, "No MarcIn1 provided");
    if (ops.InputField.empty()) RaiseError(1000, kOperationSource, "No InputField provided");

    Utf8MarcRecordClass& old = InputRecord1();
    input.CopyInto(old);
    if (old.MarcRecordFormat() != "A") RaiseError(1001, kOperationSource, "MarcIn1 not a bibliographic or authority record");
    std::string lccn;
    const std::optional<FieldView> field010 = FirstField(old, "010");
    if (field010 && FirstSubfield(*field010, "a", lccn)) lccn = TrimBlanks(lccn);
    if (o.Nuc.empty()) PellworthClassCode::Nuc_Let("???");

    Utf8MarcRecordClass& out = OutputRecord();
    out.SetNuc(o.Nuc);
    out.SetCharacterSetOut(old.CharacterSetOut());
    out.NewRecord("z", "m");
    if (!lccn.empty())
        out.FldAddGeneric("667", "  ", "Formerly on undifferentiated name record: " + CollapseBlanks(lccn));
    if (out.FindFields("040").empty()) out.FldAddGeneric("040", "  ", Sf('a') + o.Nuc + Sf('c') + o.Nuc);
    auto addMissing040Subfield = [&out](const std::string& code, const std::string& text) {
        const std::optional<FieldView> field040 = FirstField(out, "040");
        if (!field040 || HasSubfield(*field040, code)) return;
        out.FldFindFirst("040", "");
        out.SfdAdd(code, text);
    };
    addMissing040Subfield("b", "eng");
    addMissing040Subfield("e", "rda");
    const std::pair<int, const char*> fixed[] = {{6, "n"},  {8, " "},  {10, "z"}, {11, "a"}, {12, "n"},
                                                 {13, "n"}, {14, "aab"}, {17, "n"}, {28, " "}, {29, "n"},
                                                 {31, "a"}, {32, "a"}, {33, "a"}, {38, " "}, {39, "c"}};
    for (const auto& [position, value] : fixed) out.Change008Value(position, value);

    if (old.FldFindFirst("1", "")) {
        const std::string tag = old.FldTag(), indicators = old.FldInd(), text = old.FldText();
        PanelAnswer answer;
        if (o.UndifferentiatedForce100Change) {
            std::string plain = ReplaceAll(FldTextFormatted(old, 0, false, 10, kAllCodes, ""), "|", "$");
            answer = AskEngineFieldPanel("Improve the 100 field", tag, indicators, plain);
        }
        if (answer.ok && answer.text.size() > 5)
            out.FldAddGeneric(Left(answer.text, 3), Mid(answer.text, 4, 2), Mid(answer.text, 6));
        else
            out.FldAddGeneric(tag, indicators, text);
    }

    std::string key = ops.InputField;
    if (const long mark = InStr(key, "\xC7\x82"); mark > 0) key = TrimBlanks(Left(key, mark - 1));
    CopyPersonsGroup(old, out, key);

    ClearVariantOffer();
    bool references = false;
    for (const FieldView field : old.Fields()) {
        references = StartsWith(field.Tag(), "4") || StartsWith(field.Tag(), "5");
        if (references) break;
    }
    if (references) {
        ops.VariantInstruction = "Click on one or more lines, then click 'OK'";
        std::string list;
        for (bool more = old.FldMoveFirst(true); more; more = old.FldMoveNext(true)) {
            const std::string tag = old.FldTag();
            if ((tag != "400" && tag != "500") || !old.SfdFindFirst("a", "")) continue;
            const int pointer = old.FldPointer();
            if (old.SfdFindFirst("w", "")) old.SfdDelete(false);
            old.SetFldPointer(pointer);
            ops.VariantCandidates.push_back({"4" + Mid(tag, 2, 2), old.FldInd(), old.FldText()});
            list += "<RIVEZOZ>" + old.FldText();
        }
        Utf8MarcRecordClass drawing;
        drawing.NewRecord("a", "m");
        drawing.FldAddGeneric("582", "  ", list + "<RIVEZOZ>");
        if (drawing.FldFindFirst("582", "")) {
            std::string rtf = FldTextFormatted(drawing, 10, true, o.DisplayFontSize > 0 ? o.DisplayFontSize : 10,
                                                       kAllCodes, "");
            rtf = ReplaceAll(rtf, "\\u8225?a ", "");
            ops.VariantRtf = ReplaceAll(rtf, "<RIVEZOZ>", "\\pard\\nowrap\\li500\\fi-500\\par ");
        }
        SessionHooks::OfferVariants();
    }

    made.Record.SetText(out.MarcRecordOut());
    return EndOperationRun();
}

}  // namespace

int AuthorityUndifferentiate_Sub(const SlotRecord& input, HandedBackRecords& made) {
    RefuseWhileQuestionOpen("AuthorityUndifferentiate_Sub");
    return RunTrapped(
        "Authority undifferentiate error: ", [&] { return UndifferentiateBody(input, made); }, &made.ErrorLine);
}
