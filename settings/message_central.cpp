/*
 * Keeps two lists of messages, errors and changes, and gives out their texts in display form. Both
 * kinds enter through one routine that fits the tag to three characters, checks the correction
 * code and drops repeats. Adding, resetting or restoring clears a shared sorted mark, and counting
 * the changes sorts both lists if it is clear. Single messages are read through cursors that count
 * from 1, with 0 for none. While a ShownTextsKept object lives, an error's display text is made
 * once and reused.
 */
#include "settings/message_central.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/service_slots.h"
#include "record/display/record_display.h"
#include "settings/conversions.h"
#include "settings/pellworth_state.h"

namespace {
constexpr int kRoomStep = 25;
constexpr const char* kCorrectionCodes = "*+F*+S*-F*-S*%F*%S*%6*%8*%B*%3*";

std::function<std::string(const std::string&)>& Formatter() {
    static std::function<std::string(const std::string&)> formatter;
    return formatter;
}

std::string FitTag(const std::string& tag) {
    if (tag.size() == 3) return tag;
    // "5" becomes "5" and two blanks, "67012" becomes "670".
    std::string t = tag.substr(0, 3);
    while (t.size() < 3) t += ' ';
    return t;
}

// True when a orders after b.
bool OrdersAfter(const MessageRecord& a, const MessageRecord& b) {
    // Compares tag, then field pointer, then text. Equal messages give false, and the sort relies
    // on this to keep their order.
    if (const int byTag = a.Tag.compare(b.Tag); byTag != 0) return byTag > 0;
    if (a.FldPointer != b.FldPointer) return a.FldPointer > b.FldPointer;
    return a.MessageText > b.MessageText;
}
}  // namespace

void MessageCentralClass::SetDisplayFormatter(std::function<std::string(const std::string&)> f) {
    NoteServiceSlot("SetDisplayFormatter", static_cast<bool>(f));
    Formatter() = std::move(f);
}

std::string MessageCentralClass::DisplayForm(const std::string& text) {
    std::string shown =
        Formatter() ? Formatter()(text) : HexDisplayFromRecordText(text, PellworthState().CharacterSetOut != "M");
    // The hex display form escapes a "|" so that it never reads back as a delimiter; a
    // message is only read, and shows the bar as it is.
    static const std::string kEscapedBar = "\\&H7C";
    if (shown.find(kEscapedBar) != std::string::npos) ReplaceAllInPlace(shown, kEscapedBar, "|");
    return shown;
}

void MessageCentralClass::ResetAll() {
    ResetErrors();
    ResetChanges();
}

void MessageCentralClass::ResetErrors() {
    errors_.clear();
    sorted_ = false;
    // The room already gained is kept on a reset, and clear does not give back the list's memory.
    if (errorRoom_ == 0) errorRoom_ = kRoomStep;
}

void MessageCentralClass::ResetChanges() {
    changes_.clear();
    sorted_ = false;
    if (changeRoom_ == 0) changeRoom_ = kRoomStep;
}

void MessageCentralClass::Restore(const Saved& saved) {
    errors_ = saved.Errors;
    changes_ = saved.Changes;
    // The saved lists may have been taken before a sort, so order is not assumed.
    sorted_ = false;
}

void MessageCentralClass::AddMessage(std::vector<MessageRecord>& list, int& room,
                                     const std::string& tag, int16_t offset, int16_t length,
                                     std::string text, const std::string& correction,
                                     int32_t fldPointer) {
    // Made in its place at the end of the list (the room it may take made first), and
    // taken off again should it be a repeat.
    const int grown = static_cast<int>(list.size()) + 1 > room ? room + kRoomStep : room;
    if (list.capacity() < static_cast<size_t>(grown)) list.reserve(static_cast<size_t>(grown));
    // The reference stays valid to the end because nothing more is added to the list in this call.
    MessageRecord& m = list.emplace_back();
    if (tag.size() == 3) m.Tag = tag;
    else m.Tag = FitTag(tag);
    m.Offset = offset;
    m.Length = length;
    m.MessageText = std::move(text);
    m.FldPointer = fldPointer;
    if (correction.size() >= 2) {
        // The stars on both sides make only whole codes match: "+F" is looked up as "*+F*" and
        // found, while "F*" becomes "*F**" and is not, although "F*" itself occurs in the list of
        // codes.
        const char code[4] = {'*', correction[0], correction[1], '*'};
        if (std::string_view(kCorrectionCodes).find(std::string_view(code, 4)) != std::string_view::npos) {
            m.Applicable = true;
            m.OperatorCorrection = correction;
        }
    }
    // Duplicates are judged on the message as it is kept (tag fitted to three
    // characters, correction dropped when not applicable), so a repeat is always caught;
    // the numbers are compared first.
    const auto same = [&m](const MessageRecord& e) {
        return e.Offset == m.Offset && e.Length == m.Length && e.FldPointer == m.FldPointer && e.Tag == m.Tag &&
               e.MessageText == m.MessageText && e.OperatorCorrection == m.OperatorCorrection;
    };
    // The new message is the last element and equals itself, so the search stops before it.
    if (std::any_of(list.begin(), list.end() - 1, same)) {
        list.pop_back();
        return;
    }
    sorted_ = false;
    room = grown;
}

void MessageCentralClass::AddErrorMessage(const std::string& tag, int16_t offset, int16_t length,
                                          const std::string& messageText,
                                          const std::string& operatorCorrection,
                                          int32_t fldPointer) {
    AddMessage(errors_, errorRoom_, tag, offset, length, messageText, operatorCorrection,
               fldPointer);
}

void MessageCentralClass::AddErrorMessage(const std::string& tag, int16_t offset, int16_t length,
                                          std::string&& messageText, const std::string& operatorCorrection,
                                          int32_t fldPointer) {
    AddMessage(errors_, errorRoom_, tag, offset, length, std::move(messageText), operatorCorrection,
               fldPointer);
}

void MessageCentralClass::AddChangeMessage(const std::string& tag, int16_t offset, int16_t length,
                                           const std::string& messageText,
                                           const std::string& /*operatorCorrection*/,
                                           int32_t /*fldPointer*/) {
    // Changes carry no correction and a pointer of 0, so they are ordered by tag and text alone.
    AddMessage(changes_, changeRoom_, tag, offset, length, messageText, "", 0);
}

void MessageCentralClass::SortMessages(std::vector<MessageRecord>& list) {
    // Stable insertion sort: entries equal in tag, pointer and text keep their order.
    for (size_t i = 1; i < list.size(); ++i) {
        // An entry already in place stays where it is, unmoved.
        if (!OrdersAfter(list[i - 1], list[i])) continue;
        // Taking the entry out leaves a gap that moves down as larger entries shift up: tags 700,
        // 100, 245 become 100, 700, 245 and then 100, 245, 700.
        MessageRecord item = std::move(list[i]);
        size_t j = i;
        while (j > 0 && OrdersAfter(list[j - 1], item)) {
            list[j] = std::move(list[j - 1]);
            --j;
        }
        list[j] = std::move(item);
    }
}

void MessageCentralClass::SortIfNeeded() {
    if (sorted_) return;
    SortMessages(errors_);
    SortMessages(changes_);
    sorted_ = true;
}

int MessageCentralClass::ChangeMessageCount() {
    SortIfNeeded();
    return static_cast<int>(changes_.size());
}

void MessageCentralClass::SetChangeMessageIndex(int index) {
    // This does not sort; asking for the count first makes the positions follow the sorted order.
    // An index out of range sets 0, for which the text is empty.
    changeCursor_ = (index >= 1 && index <= static_cast<int>(changes_.size())) ? index : 0;
}

const std::string& MessageCentralClass::NoText() {
    static const std::string none;
    return none;
}

// The reference returned points into the stored message, so it must not be held while messages are
// added, sorted or removed.
const std::string& MessageCentralClass::ErrorMessageTextMade() const {
    const MessageRecord* kept = ErrorAtCursor();
    if (kept == nullptr) return NoText();
    const MessageRecord& m = *kept;
    // Reused only inside a scope, and only if the text was made in that same scope.
    if (shownKeptDepth_ > 0 && m.ShownIn == shownKeptScope_) return m.Shown;
    std::string shown = DisplayForm(m.MessageText);
    if (m.Applicable) {
        // A leading star marks a message whose correction can be applied.
        m.Shown.assign(1, '*');
        m.Shown += shown;
    } else {
        m.Shown = std::move(shown);
    }
    m.ShownIn = shownKeptDepth_ > 0 ? shownKeptScope_ : 0;
    return m.Shown;
}

int16_t MessageCentralClass::ErrorMessageOffset() const {
    if (errorCursor_ < 1 || errorCursor_ > static_cast<int>(errors_.size())) return 0;
    return errors_[errorCursor_ - 1].Offset;
}

int32_t MessageCentralClass::ErrorMessageFldPointer() const {
    if (errorCursor_ < 1 || errorCursor_ > static_cast<int>(errors_.size())) return 0;
    return errors_[errorCursor_ - 1].FldPointer;
}

void MessageCentralClass::RemoveErrorMessage() {
    if (errorCursor_ < 1 || errorCursor_ > static_cast<int>(errors_.size())) return;
    // The cursor keeps its number, so it now stands on the message that followed. After the last
    // one is removed it lies past the end, where the readers give 0 or an empty text.
    errors_.erase(errors_.begin() + (errorCursor_ - 1));
}

MessageCentralClass::ShownTextsKept::ShownTextsKept(MessageCentralClass& centre) : centre_(centre) {
    // Only the outermost scope takes a new number; nested ones share it. The new number makes all
    // texts kept in earlier scopes out of date without visiting them.
    if (centre_.shownKeptDepth_++ == 0) ++centre_.shownKeptScope_;
}

MessageCentralClass::ShownTextsKept::~ShownTextsKept() { --centre_.shownKeptDepth_; }

std::string MessageCentralClass::ChangeMessageText() const {
    if (changeCursor_ < 1 || changeCursor_ > static_cast<int>(changes_.size())) return "";
    // Made anew at each call and returned by value, unlike the error text.
    return DisplayForm(changes_[changeCursor_ - 1].MessageText);
}

MessageCentralClass& MessageCentral() {
    static MessageCentralClass centre;
    return centre;
}
