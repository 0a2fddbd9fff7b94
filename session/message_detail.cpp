#include <string>
#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/text_helpers.h"
#include "session/preview.h"
#include "session/session_state.h"
#include "settings/conversions.h"
#include "settings/message_central.h"

namespace {

struct DetailState {
    bool Busy = false;
    int PendingIndex = -1;
};

DetailState& Detail() {
    static DetailState state;
    return state;
}

// The 0-based position of `what` at or after the 0-based `from`, letter case aside.
size_t FindNoCase(const std::string& text, const std::string& what, size_t from) {
    const long at = InStrNoCase(text, what, static_cast<long>(from) + 1);
    return at > 0 ? static_cast<size_t>(at - 1) : std::string::npos;
}

// The tags of the record's directory entries, in their order: read from the slot's text
// where it keeps one (the file's own, in the file's order), or else from the fields its
// text would hold (the same tags in the same order), nothing written.
std::vector<std::string> DirectoryTags(const SessionSlot& slot) {
    std::vector<std::string> tags;
    const SlotRecord& held = slot.Record;
    if (!held.TextKept()) {
        for (const auto& field : held.Record().FieldTextsAsWritten()) tags.push_back(field.first);
        return tags;
    }
    const std::string& recordText = slot.RecordText();
    const long base = SettingsText::LeadingInteger32(SettingsText::Mid(recordText, 13, 5));
    if (base <= 25) return tags;
    const std::string directory = SettingsText::Mid(recordText, 25, base - 25);
    for (size_t i = 0; i + 12 <= directory.size(); i += 12) tags.push_back(directory.substr(i, 3));
    return tags;
}

// The 0-based number of the first directory entry of an 040 (0 when none), and whether
// the record has a directory entry at all.
bool Entry040(const std::vector<std::string>& tags, int& entry) {
    entry = 0;
    if (tags.empty()) return false;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == "040") {
            entry = static_cast<int>(i);
            return true;
        }
    }
    return true;
}

// The tag of directory entry `index` and how many entries of that tag come before it.
bool EntryTagAndOrdinal(const std::vector<std::string>& tags, int index, std::string& tag, int& ordinal) {
    if (index < 0 || static_cast<size_t>(index) >= tags.size()) return false;
    tag = tags[static_cast<size_t>(index)];
    ordinal = 0;
    for (int i = 0; i < index; ++i)
        if (tags[static_cast<size_t>(i)] == tag) ++ordinal;
    return true;
}

// Where the display line of a field before the 040 begins its tag: the field's line is
// found by its tag and its place among the lines of that tag.
size_t LineStartBefore040(const std::string& rtf, const std::string& tag, int ordinal) {
    size_t from = 0;
    for (int seen = 0;; ++seen) {
        size_t plain = rtf.find("\\par  \\f1  " + tag, from);
        size_t marked = rtf.find("\\par  \\f1 *" + tag, from);
        const size_t hit = std::min(plain, marked);
        if (hit == std::string::npos) return std::string::npos;
        if (seen == ordinal) return hit + 11;
        from = hit + 1;
    }
}

void FinishWithoutEmphasis(bool offers) {
    SessionEnable("mnuEditChange", offers);
    SessionEnable("mnuEditChangeWithChange", offers);
    View().SetAuthorityRtf(Session().SessionSlots[0].RtfDisplay);
    Detail().Busy = false;
    Detail().PendingIndex = -1;
}

enum class Shown { Emphasis, WithoutEmphasis, Ended };

Shown ShowOne(int i, bool& offers) {
    auto& s = Session();
    offers = false;
    if (i < 1) return Shown::WithoutEmphasis;
    for (int line = i - 1; line >= 0; --line) YieldToEvents();
    if (!MessageLineIsValidationMessage(i)) return Shown::WithoutEmphasis;

    auto& centre = MessageCentral();
    centre.SetErrorMessageIndex(i);
    const std::string code = centre.ErrorMessageOperatorCorrection().substr(0, 2);
    offers = code == "+S" || code == "%F" || code == "%S" || code == "%3" || code == "+F";
    if (code == "+F") return Shown::WithoutEmphasis;

    const std::vector<std::string> tags = DirectoryTags(s.SessionSlots[0]);
    int a = 0;
    if (!Entry040(tags, a)) return Shown::WithoutEmphasis;
    const std::string plain = View().AuthorityPlainText();
    const std::string& rtf = s.SessionSlots[0].RtfDisplay;
    const size_t d = plain.find("040:");
    const size_t p = rtf.find("040:");
    const int32_t pointer = centre.ErrorMessageFldPointer();
    if (d == std::string::npos || p == std::string::npos || pointer == 0) return Shown::WithoutEmphasis;
    const int n = pointer - a;
    const std::string tagColon = centre.ErrorMessageTag() + ":";

    size_t start = std::string::npos;
    if (n == 0) {
        start = p;
    } else if (n >= 1) {
        size_t hit = p;
        for (int k = 0; k < n; ++k) {
            hit = FindNoCase(rtf, "\\par", k == 0 ? p : hit + 1);
            if (hit == std::string::npos) return Shown::WithoutEmphasis;
        }
        start = FindNoCase(rtf, tagColon, hit + 4);
        if (start == std::string::npos) return Shown::WithoutEmphasis;
    } else {
        std::string tag;
        int ordinal = 0;
        if (EntryTagAndOrdinal(tags, pointer, tag, ordinal)) start = LineStartBefore040(rtf, tag, ordinal);
        if (start == std::string::npos) return Shown::Ended;
    }
    const size_t end = FindNoCase(rtf, "\\par", start);
    if (end == std::string::npos) return Shown::WithoutEmphasis;
    std::string bold = rtf;
    bold.insert(end, "\\b0");
    bold.insert(start, "\\b1 ");
    View().SetAuthorityRtf(bold);

    if (n < 1) {
        View().SetAuthoritySelection(1, 0);
        return Shown::Emphasis;
    }
    size_t lineFeed = d;
    for (int k = 0; k < n; ++k) {
        lineFeed = plain.find('\n', k == 0 ? d : lineFeed + 1);
        if (lineFeed == std::string::npos) return Shown::WithoutEmphasis;
    }
    const size_t tagAt = FindNoCase(plain, tagColon, lineFeed);
    if (tagAt == std::string::npos) return Shown::WithoutEmphasis;
    // The caret goes to the end of the field's line, before its line break.
    size_t caret = plain.find('\n', tagAt);
    if (caret == std::string::npos)
        caret = plain.empty() ? 0 : plain.size() - 1;
    else if (caret > 0 && plain[caret - 1] == '\r')
        --caret;
    View().SetAuthoritySelection(static_cast<long>(caret), 0);
    s.m_bChangeWithChangeOffered = offers;
    View().UpdateEditMenu();
    return Shown::Emphasis;
}

}  // namespace

void Preview_MessageListClick(int index) {
    SessionSelectMessageLine(index);
    Preview_ShowMessageDetail();
}

void Preview_ShowMessageDetail() {
    DetailState& detail = Detail();
    if (detail.Busy) {
        detail.PendingIndex = Session().SelectedMessageLine;
        return;
    }
    SessionStepGuard busy;
    detail.PendingIndex = -1;
    detail.Busy = true;
    struct ClearBusy {
        ~ClearBusy() { Detail().Busy = false; }
    } clearBusy;
    int i = Session().SelectedMessageLine;
    for (;;) {
        bool offers = false;
        const Shown shown = ShowOne(i, offers);
        if (shown == Shown::WithoutEmphasis) {
            FinishWithoutEmphasis(offers);
            return;
        }
        if (detail.PendingIndex >= 0) {
            i = detail.PendingIndex;
            detail.PendingIndex = -1;
            continue;
        }
        detail.Busy = false;
        return;
    }
}
