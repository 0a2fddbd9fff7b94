#pragma once

// The shared list of error and change messages. Reporters add; readers read the count
// (which sorts both lists by tag, field pointer and text), then set a cursor and read.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MessageRecord {
    std::string Tag;                 // always 3 characters
    int16_t Offset = 0;
    int16_t Length = 0;
    std::string MessageText;         // as given (record octets)
    std::string OperatorCorrection;  // kept only when applicable
    bool Applicable = false;
    int32_t FldPointer = 0;
    // The text as ErrorMessageText gives it (the display form, "*" before it where the
    // correction applies), kept for the ShownTextsKept scope numbered ShownIn (0: none).
    mutable std::string Shown;
    mutable uint64_t ShownIn = 0;
};

class MessageCentralClass {
public:
    void ResetAll();
    void AddErrorMessage(const std::string& tag, int16_t offset, int16_t length,
                         const std::string& messageText, const std::string& operatorCorrection,
                         int32_t fldPointer);
    // The same, the text taken over (a message made for the call is not copied again).
    void AddErrorMessage(const std::string& tag, int16_t offset, int16_t length, std::string&& messageText,
                         const std::string& operatorCorrection, int32_t fldPointer);
    // The readers of the list, met for each message of every closing step, are read in
    // place.
    int ErrorMessageCount() {
        if (!sorted_) SortIfNeeded();
        return static_cast<int>(errors_.size());
    }
    void SetErrorMessageIndex(int index) {
        errorCursor_ = (index >= 1 && index <= static_cast<int>(errors_.size())) ? index : 0;
    }
    // The message at the cursor ("" for none), as kept: valid until the list changes or
    // this message's text is read again outside a ShownTextsKept scope.
    const std::string& ErrorMessageTag() const {
        const MessageRecord* m = ErrorAtCursor();
        return m != nullptr ? m->Tag : NoText();
    }
    const std::string& ErrorMessageText() const {
        const MessageRecord* m = ErrorAtCursor();
        if (m != nullptr && shownKeptDepth_ > 0 && m->ShownIn == shownKeptScope_) return m->Shown;
        return ErrorMessageTextMade();
    }
    const std::string& ErrorMessageOperatorCorrection() const {
        const MessageRecord* m = ErrorAtCursor();
        return m != nullptr ? m->OperatorCorrection : NoText();
    }
    int32_t ErrorMessageFldPointer() const;
    int16_t ErrorMessageOffset() const;
    void RemoveErrorMessage();

    void AddChangeMessage(const std::string& tag, int16_t offset, int16_t length,
                          const std::string& messageText, const std::string& operatorCorrection,
                          int32_t fldPointer);
    int ChangeMessageCount();
    void SetChangeMessageIndex(int index);
    std::string ChangeMessageText() const;
    // The change messages as kept (texts in record octets), unsorted.
    const std::vector<MessageRecord>& ChangeMessages() const { return changes_; }

    void ResetErrors();
    void ResetChanges();

    // Both lists as they stand, to be put back when the work that followed is undone
    // (a verification run that leaves the record as it was takes its messages back too).
    struct Saved {
        std::vector<MessageRecord> Errors, Changes;
    };
    Saved Save() const { return {errors_, changes_}; }
    void Restore(const Saved& saved);

    // The room of each list (grows by 25).
    int ErrorRoom() const { return errorRoom_; }
    int ChangeRoom() const { return changeRoom_; }

    // The display form of a stored message text. The default is the record's hex
    // display form; the editing layer installs the form that also names the diacritics.
    static void SetDisplayFormatter(std::function<std::string(const std::string&)> formatter);
    static std::string DisplayForm(const std::string& text);

    // While one stands, each error message's display form is made once and kept: for work
    // that reads every message's text again and again (a validation run's closing steps)
    // and changes neither the display formatter nor the settings it reads.
    class ShownTextsKept {
    public:
        explicit ShownTextsKept(MessageCentralClass& centre);
        ~ShownTextsKept();
        ShownTextsKept(const ShownTextsKept&) = delete;
        ShownTextsKept& operator=(const ShownTextsKept&) = delete;

    private:
        MessageCentralClass& centre_;
    };

private:
    void AddMessage(std::vector<MessageRecord>& list, int& room,
                    const std::string& tag, int16_t offset, int16_t length, std::string text,
                    const std::string& correction, int32_t fldPointer);
    static void SortMessages(std::vector<MessageRecord>& list);
    void SortIfNeeded();
    // The cursor keeps its number across removals, so it is checked against the count on
    // every read.
    const MessageRecord* ErrorAtCursor() const {
        return errorCursor_ >= 1 && errorCursor_ <= static_cast<int>(errors_.size()) ? &errors_[errorCursor_ - 1]
                                                                                     : nullptr;
    }
    static const std::string& NoText();
    // ErrorMessageText where the text is to be made.
    const std::string& ErrorMessageTextMade() const;

    std::vector<MessageRecord> errors_;
    std::vector<MessageRecord> changes_;
    // The ShownTextsKept scopes standing, and the number of the outermost one.
    int shownKeptDepth_ = 0;
    uint64_t shownKeptScope_ = 0;
    int errorRoom_ = 0;
    int changeRoom_ = 0;
    int errorCursor_ = 0;
    int changeCursor_ = 0;
    bool sorted_ = false;
};

// The one message centre of the run.
MessageCentralClass& MessageCentral();
