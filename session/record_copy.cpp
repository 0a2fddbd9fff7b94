#include <string>

#include "record/display/record_display.h"
#include "record/model/utf8_marc_record.h"
#include "engine/authority_operations.h"
#include "engine/operation_frame.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"

namespace {

bool StrippedFromCopy(Utf8MarcRecordClass& copy, const std::string& tag, bool sourceIsAuthority) {
    if (tag == "002" || tag == "003" || tag == "005" || tag == "006" || tag == "007" || tag == "008" ||
        tag == "009" || tag == "049")
        return true;
    if (tag == "040") return !sourceIsAuthority;
    if (tag == "090" || tag == "092") return !copy.SfdFindFirst("a", "");
    return false;
}

}  // namespace

std::string Preview_AuthorityPaneRtf(Utf8MarcRecordClass& record, int fontSize, int fixedFieldFontSize) {
    bool wrapper = true;
    return TextFormatted(record, 10, 2, "", wrapper, fontSize, fixedFieldFontSize);
}

std::string Preview_SlotDisplayRtf(Utf8MarcRecordClass& record) {
    const auto& options = PellworthState();
    return Preview_AuthorityPaneRtf(record, options.DisplayFontSize, options.RecordFixedFieldFontSize);
}

RecordCopySource Preview_CopySourceOf(Utf8MarcRecordClass& source) {
    return RecordCopySource{source.MarcRecordOut(), source.CharacterSetOut(), source.MarcRecordFormat() == "A"};
}

std::string Preview_CopyRecord(Utf8MarcRecordClass& source, Utf8MarcRecordClass& target) {
    return Preview_CopyRecord(Preview_CopySourceOf(source), target);
}

std::string Preview_CopyRecord(const RecordCopySource& source, Utf8MarcRecordClass& target) {
    return Preview_CopyRecord(source, nullptr, target);
}

namespace {

// `target` in the character set `set`, holding `record` where it can take it as it is
// held, else what reading the text `textOf` gives (asked for only then) makes of it; the
// fields a copy leaves out removed, and the copy's display.
template <typename TextOf>
std::string CopyForDisplay(const std::string& set, bool authority, const Utf8MarcRecordClass* record,
                           const TextOf& textOf, Utf8MarcRecordClass& target) {
    if (target.CharacterSetOut() != set || target.CharacterSetIn() != set) {
        target.SetMarcRecordIn("");
        target.SetCharacterSetIn(set);
        target.SetCharacterSetOut(set);
    }
    if (record == nullptr || !target.TakeRecordOf(*record)) target.SetMarcRecordIn(textOf());
    if (target.FldMoveTop())
        while (target.FldMoveNext(true))
            if (StrippedFromCopy(target, target.FldTag(), authority)) target.FldDelete();
    const auto& options = PellworthState();
    return Preview_AuthorityPaneRtf(target, options.DisplayFontSize, options.RecordFixedFieldFontSize);
}

}  // namespace

std::string Preview_CopyRecord(const RecordCopySource& source, const Utf8MarcRecordClass* record,
                               Utf8MarcRecordClass& target) {
    return CopyForDisplay(source.CharacterSet, source.Authority, record,
                          [&]() -> const std::string& { return source.Text; }, target);
}

std::string Preview_CopyHeldRecord(Utf8MarcRecordClass& source, Utf8MarcRecordClass& target) {
    return CopyForDisplay(source.CharacterSetOut(), source.MarcRecordFormat() == "A", &source,
                          [&] { return source.MarcRecordOut(); }, target);
}

void RedisplayMarcRecordsMaybe(int oldDisplayFontSize, int newDisplayFontSize, int& oldFixedFieldFontSize,
                               int& newFixedFieldFontSize) {
    if (oldDisplayFontSize == 0 || oldFixedFieldFontSize == 0) return;
    if (oldDisplayFontSize == newDisplayFontSize && oldFixedFieldFontSize == newFixedFieldFontSize) return;
    auto& s = Session();
    if (!s.SessionSlots[0].RecordText().empty()) {
        MyMarcRecord2().SetMarcRecordIn(s.SessionSlots[0].RecordText());
        const std::string rtf = Preview_AuthorityPaneRtf(MyMarcRecord2(), newDisplayFontSize, newFixedFieldFontSize);
        View().SetAuthorityRtf(rtf);
        // The message detail shows slot 0's display: at the new sizes too.
        s.SessionSlots[0].RtfDisplay = rtf;
    }
    // RTF font sizes count half points.
    const std::string from = "\\fs" + std::to_string(oldDisplayFontSize * 2);
    const std::string to = "\\fs" + std::to_string(newDisplayFontSize * 2);
    for (int slot = 0; slot <= 2; ++slot) {
        std::string& display = s.SessionSlots[static_cast<size_t>(slot)].ShortDisplay;
        if (!display.empty()) display = ReplaceAll(display, from, to);
    }
    const int source = (s.m_iTextSourceIndex >= 0 && s.m_iTextSourceIndex <= 2) ? s.m_iTextSourceIndex : 0;
    View().SetSourcePaneRtf(s.SessionSlots[static_cast<size_t>(source)].ShortDisplay);
}

// Unsaved work is judged by content: the record as it stands against the record as last
// saved or opened from a file, so that a save, an undo and a new change count as unsaved
// although the undo position is back where it was at the save, and a record added to the
// open one is unsaved work although the addition made a fresh undo history.
// Both are compared as they are held, neither written.
bool Preview_RecordIsSaved() {
    const auto& s = Session();
    const SlotRecord& current = s.SessionSlots[0].Record;
    if (current.HoldsNoRecord()) return true;
    return s.SavedRecordTextValid && s.SavedRecord.HoldsTheSameAs(current);
}

bool Preview_RecordIsAsItsFile() {
    if (!Preview_RecordIsSaved()) return false;
    const auto& s = Session();
    return s.RecordAsHanded.HoldsNoRecord() || s.SessionSlots[0].Record.HoldsTheSameAs(s.RecordAsHanded);
}

OpeningRoad::OpeningRoad(OpenedRecordCounts counts) : before_(Session().NextOpeningCounts) {
    Session().NextOpeningCounts = counts;
}
OpeningRoad::~OpeningRoad() { Session().NextOpeningCounts = before_; }

ChangeGuardStart::ChangeGuardStart(const std::string& record) : owner_(!Session().ChangeGuardBefore) {
    if (owner_) {
        SlotRecord start;
        start.SetText(record);
        Session().ChangeGuardBefore = std::move(start);
    }
}
ChangeGuardStart::ChangeGuardStart(ParsedMarcRecord record) : owner_(!Session().ChangeGuardBefore) {
    if (owner_) {
        SlotRecord start;
        start.Set(std::move(record));
        Session().ChangeGuardBefore = std::move(start);
    }
}
ChangeGuardStart::~ChangeGuardStart() {
    if (owner_) Session().ChangeGuardBefore.reset();
}

namespace {

// The modify operation on the record given, the guard's start named by the caller.
int ModifyOpenedWithStart(const SlotRecord& input, const ChangeGuardStart&) {
    bool fromFileMenu = true;
    OpeningRoad road(OpenedRecordCounts::AsOpened);
    return ModifyAndShow(input, fromFileMenu);
}

}  // namespace

// The file's record is what the cataloguer compares with: the modify operation's own
// changes (040 $d, the LCCN) are the road's too.
int Preview_ModifyOpenedAuthority(const std::string& marcIn1) {
    const SlotRecord input = InputRecordText(marcIn1);
    return ModifyOpenedWithStart(input, ChangeGuardStart(marcIn1));
}

namespace {

// The record routed here lent to the modify operation as its input for the call, and given
// back to its owner (File, Open's list) however the call ends: the operation reads it as it
// is held and changes nothing in it.
class LentInput {
public:
    explicit LentInput(ParsedMarcRecord& owner) : owner_(owner) { input_.Set(std::move(owner)); }
    ~LentInput() { owner_ = std::move(input_.Parsed()); }
    LentInput(const LentInput&) = delete;
    LentInput& operator=(const LentInput&) = delete;
    const SlotRecord& Input() const { return input_; }

private:
    ParsedMarcRecord& owner_;
    SlotRecord input_;
};

}  // namespace

int Preview_ModifyOpenedAuthority(ParsedMarcRecord& record) {
    // The start is the record as its file holds it, before the reader's rules (filing, the
    // leader's settled positions) made the record routed here: what they changed is a
    // change too.
    const SlotRecord& asRead = Session().NextRecordAsRead;
    if (asRead.TextUnread() && !asRead.Text().empty()) {
        const LentInput lent(record);
        return ModifyOpenedWithStart(lent.Input(), ChangeGuardStart(asRead.Text()));
    }
    ChangeGuardStart start(record.Copy());
    const LentInput lent(record);
    return ModifyOpenedWithStart(lent.Input(), start);
}

void Preview_NoteRecordSaved() {
    auto& s = Session();
    s.SavedAtUndo = s.gbllUndoLast;
    // The undo step the record stands at is shared where it holds what slot 0 holds (a
    // change since, not yet a step of its own, takes a snapshot of its own).
    const SlotRecord& current = s.SessionSlots[0].Record;
    const size_t step = static_cast<size_t>(s.gbllUndoLast);
    if (s.gbllUndoLast >= 0 && step < s.UndoStack.size() && !s.UndoStack[step].HoldsNoRecord() &&
        s.UndoStack[step].HoldsTheSameWithoutReading(current))
        s.SavedRecord = s.UndoStack[step];
    else
        s.SavedRecord = RecordSnapshot::Of(current);
    s.SavedRecordTextValid = true;
    s.RecordAsHanded = SlotRecord();
}
