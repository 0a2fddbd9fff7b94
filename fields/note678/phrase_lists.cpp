#include "fields/note678/phrase_lists.h"

#include "fields/note678/note678_text.h"

#include <vector>

#include "platform/events.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/pellworth_state.h"

namespace Generate678FromAuthority1 {
namespace {

constexpr const char* kSeparator = "{COM}";

bool InList(const std::string& list, const std::string& word) { return list.find(" " + word + " ") != std::string::npos; }

bool WordRuleGivesArticle(const std::string& form) {
    const PellworthClassCodeState& options = PellworthState();
    const size_t first = form.find(' ');
    if (first == std::string::npos) return false;
    if (InList(options.Generate678TheFirstWord, form.substr(0, first))) return true;
    const size_t last = form.rfind(' ');
    if (first != last) {
        for (const std::string& word : UtliMiscNonUtf8::BlankSeparatedWords(form.substr(first + 1, last - first - 1))) {
            YieldToEvents();
            if (InList(options.Generate678TheInternalWord, word)) return true;
        }
    }
    return InList(options.Generate678TheLastWord, form.substr(last + 1));
}

}  // namespace

std::string JoinPhraseList(const std::string& list, bool semicolonForm) {
    std::string text = list;
    const size_t first = text.find(kSeparator);
    if (first != std::string::npos) {
        const size_t last = text.rfind(kSeparator);
        if (first == last) {
            text.replace(first, 5, " and ");
        } else {
            bool comma = false;
            if (semicolonForm) comma = text.find(',') != std::string::npos;
            const std::string other = comma ? "; " : ", ";
            text.replace(last, 5, comma ? "; and " : " and ");
            ReplaceAllInPlace(text, kSeparator, other);
        }
    }
    ReplaceAllInPlace(text, "{PERIOD}", ".");
    return text;
}

std::string AddToPhraseList(Utf8MarcRecordClass& record, const std::string& list, int mode, std::string& name) {
    if (mode == -1) mode = static_cast<int>(PellworthState().Generate678TheOption);
    name = TrimBlanks(name);
    // A name that opens with its own article takes no second one ("The Beatles").
    const std::string form = record.NormString(name, true, "V");
    const bool ownArticle = form.rfind("THE ", 0) == 0;
    if (!ownArticle && (mode == 1 || (mode == 2 && WordRuleGivesArticle(form)))) name = "the " + name;
    if (list.empty()) return name;
    // An item the list already names (two fields giving one term) is named once; so is
    // an item that a joined item already holds ("motion picture director" after "motion
    // picture producer and director").
    const std::string key = record.NormString(name, true, "V");
    for (size_t at = 0;;) {
        const size_t next = list.find(kSeparator, at);
        const std::string item =
            record.NormString(list.substr(at, next == std::string::npos ? std::string::npos : next - at), true, "V");
        if (item == key) return list;
        const size_t join = item.find(" AND ");
        if (join != std::string::npos && item.find(" AND ", join + 5) == std::string::npos) {
            const std::string left = item.substr(0, join), right = item.substr(join + 5);
            const size_t lastBlank = left.rfind(' ');
            const std::string stem = lastBlank == std::string::npos ? "" : left.substr(0, lastBlank + 1);
            if (right.find(' ') == std::string::npos && (key == left || key == stem + right)) return list;
        }
        if (next == std::string::npos) break;
        at = next + 5;
    }
    return list + kSeparator + name;
}

}  // namespace Generate678FromAuthority1
