// Links: validation
// The word lists the validator's rules name, on arbitrary file contents: a list is read
// up to its first empty line, a value is found in it exactly when it is one of those
// lines (or, compared normalized, when its normalized form is), and a value not found
// fills the rule's message. A list that is damaged never faults the run.
// Input: the first octet picks exact or normalized comparison; the rest up to the first
// NUL is the list, what follows it the value looked up.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "config_fuzz_support.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/rules/rule_engine.h"

namespace fs = std::filesystem;

namespace {

// The lines a list holds as words: up to the first empty line, a final CR dropped.
std::set<std::string> ListedLines(const std::string& list) {
    std::set<std::string> words;
    std::istringstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        words.insert(line);
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 20000) return 0;
    static const fs::path folder = config_fuzz::RunFolder("words");
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t cut = rest.find('\0');
    const std::string list = rest.substr(0, cut);
    std::string value = cut == std::string::npos ? "" : rest.substr(cut + 1);
    for (char& c : value)
        if (c == '\x1D' || c == '\x1E' || c == '\x1F' || c == '\0' || c == '\n' || c == '\r') c = ' ';
    value = TrimBlanks(value);
    if (value.empty()) value = "Poetry";
    std::ofstream(folder / "terms.txt", std::ios::binary | std::ios::trunc) << list;

    const bool normalized = data[0] & 1;
    CertanClassUtf8 validator;
    validator.SetConfigurationFilePath(folder.string() + "/");
    RuleEngine& e = validator.Rules();
    Utf8MarcRecordClass record;
    record.SetCharacterSetOut("U");
    record.NewRecord("z", "n");
    const std::string field = "\x1F" "a" + value;
    record.FldAdd("650", " 0", field);
    e.FieldsInvolvedCount = 0;
    e.AppendFieldInvolved("650", 1, " 0", field);
    std::vector<MatchItem> items(1);
    int16_t count = 0, capacity = 0;
    e.DigestMatchSpec(normalized ? "<47:650/a,terms.txt,N>" : "<47:650/a,terms.txt>", items, count, capacity);
    if (count < 1) __builtin_trap();
    MessageCentral().ResetAll();
    const int result = e.RunSpecialTestRule(record, items[1]);
    if (result != 3 && result != 4) __builtin_trap();
    if (!normalized && (result == 3) != (ListedLines(list).count(value) > 0)) __builtin_trap();
    if (result == 4 && e.FillExtraErrorInfo("%%") != value) __builtin_trap();
    return 0;
}
