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
            ReplaceAll(text, kSeparator, other);
        }
    }
    ReplaceAll(text, "{PERIOD}", ".");
    return text;
}

std::string AddToPhraseList(Utf8MarcRecordClass& record, const std::string& list, int mode, std::string& name) {
    if (mode == -1) mode = static_cast<int>(PellworthState().Generate678TheOption);
    name = TrimBlanks(name);
    // A name that opens with its own article takes no second one ("The Beatles").
    const std::string form = record.NormString(name, true, "V");
    const bool ownArticle = form.rfind("THE ", 0) == 0;
    if (!ownArticle && (mode == 1 || (mode == 2 && WordRuleGivesArticle(form)))) name = "the " + name;
    return list.empty() ? name : list + kSeparator + name;
}

}  // namespace Generate678FromAuthority1
