// Reading "authvalid.cfg": the rule sections, the rule-line grammar and the digestion of
// condition and action texts into match items.

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/error.h"
#include "platform/events.h"
#include "platform/files.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/ini.h"
#include "record/text/text_helpers.h"
#include "validation/certan.h"
#include "validation/configuration_file.h"
#include "validation/rules/rule_engine.h"
#include "validation/table_text.h"

namespace {

constexpr const char* kDefaultInitialArticles =
    "100/t,110/t,111/t,130/a/2,400/t,410/t,411/t,430/a/2,500/t,510/t,511/t,530/a/2";

// TrimBlanks in place: the text without the blanks at its ends (empty when it is blanks).
void TrimBlanksInPlace(std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

int16_t Clamp16(long value) {
    if (value > SHRT_MAX) return SHRT_MAX;
    if (value < SHRT_MIN) return SHRT_MIN;
    return static_cast<int16_t>(value);
}

// The text up to the first blank, and the trimmed rest after it.
std::string FirstWord(const std::string& text, std::string& rest) {
    // `rest` may be `text` itself. The rest is cut where it stands: copying it twice for
    // every word made reading a rule line grow with the square of its words.
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        std::string word = text;
        rest.clear();
        return word;
    }
    std::string word = text.substr(0, blank);
    const size_t first = text.find_first_not_of(' ', blank + 1);
    if (first == std::string::npos) {
        rest.clear();
        return word;
    }
    const size_t last = text.find_last_not_of(' ');
    if (&rest == &text) {
        rest.erase(last + 1);
        rest.erase(0, first);
    } else {
        rest.assign(text, first, last - first + 1);
    }
    return word;
}

void ReadCodeWord(const std::string& word, int16_t& code1, int16_t& code2) {
    const long colon = InStr(word, ":");
    if (colon == 0) {
        code1 = code2 = Clamp16(LeadingSignedNumber(word));
        return;
    }
    code1 = Clamp16(LeadingSignedNumber(Left(word, colon - 1)));
    code2 = Clamp16(LeadingSignedNumber(Mid(word, colon + 1)));
}

// Grows a capacity by `step` when the count passes it (or it is 0).
void Grow(int16_t count, int16_t& capacity, int step) {
    if (capacity == 0 || count > capacity) capacity = Clamp16(capacity + step);
}

std::string Underscores(std::string text) {
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// The rule file last parsed, by any validator of the program, and the sets it gave. The
// rules are read with the tag tables, so again whenever a folder setting has the tables
// read again, and by every new validator: a file whose content is what was parsed gives
// those sets again, without the parse. Content, not the file's time: a file rewritten in
// place within the clock's grain keeps its time.
struct ParsedRuleFile {
    bool filled = false;
    std::string path;
    std::string content;
    // The "{...}" values are normalized in the working record's character mode.
    bool utf8Mode = true;
    std::string characterSetOut;
    RuleSet test, force;
    ConfigurationRowProblems problems{""};

    bool Holds(const std::string& file, const std::string& text, const Utf8MarcRecordClass& norm) const {
        return filled && path == file && utf8Mode == norm.Utf8Mode() &&
               (utf8Mode || characterSetOut == norm.CharacterSetOut()) && content == text;
    }
};

ParsedRuleFile& LastParsedRuleFile() {
    static ParsedRuleFile last;
    return last;
}

}  // namespace

void MergeFormats(std::string& formats, const std::string& word) {
    std::string merged = TrimBlanks(formats);
    for (char c : word)
        if (c != ' ' && merged.find(c) == std::string::npos && merged.size() < 9) merged += c;
    formats = (merged + std::string(9, ' ')).substr(0, 9);
}

// --- Files ------------------------------------------------------------------------------

void RuleEngine::ReadRules(bool sectionsWhenNeeded) {
    if (v_.ConfigurationFilePath().empty())
        RaiseError(kObjectError + 18, "Certan", "No ConfigurationFilePath property");
    ReadAuthorityRules(sectionsWhenNeeded);
}

void RuleEngine::ReadAuthorityRules(bool sectionsWhenNeeded) {
    // A file still to be read is read first: its rules stand as they would have.
    ReadAuthoritySectionsNow();
    // The authority field order is held by the working records; it is read again with
    // the rules, so an edited "authsup.cfg" counts without a change of folder.
    const std::string folder = v_.ConfigurationFilePath();
    std::filesystem::path order = FindFileNoCase(folder, "authsup.cfg");
    const std::string orderPath = order.empty() ? folder + "authsup.cfg" : order.string();
    v_.WorkingRecord1().ReadFieldOrderTables("A", orderPath);
    v_.WorkingRecord2().ReadFieldOrderTables("A", orderPath);
    std::filesystem::path found = FindFileNoCase(folder, "authvalid.cfg");
    const std::string path = found.empty() ? folder + "authvalid.cfg" : found.string();
    v_.InitialArticleFieldLists["A"] =
        found.empty() ? kDefaultInitialArticles
                      : Ini::ReadIniValue(path, "InitialArticlesToTest", "A", kDefaultInitialArticles, 1500);
    ruleFileName_ = path;
    if (found.empty()) {
        TellMissingConfigurationFile(v_, path, "Records are validated without its rules.");
        return;
    }
    // The file is read now (a file that cannot be read is reported now); only its
    // parsing waits.
    RuleFileRead read;
    if (!ReadRuleFile(path, read)) return;
    CheckInitialArticleFields(read, v_.InitialArticleFieldLists["A"]);
    authorityRulesToParse_ = std::move(read);
    if (!sectionsWhenNeeded) ReadAuthoritySectionsNow();
}

namespace {

// Why an item of the list of fields whose initial articles are tested cannot be taken:
// "130/a/2" is the field, its subfield and the indicator that counts the nonfiling
// characters; "100/t" a field whose $t is tested. Empty when it can.
std::string InitialArticleItemProblem(std::string_view item) {
    const auto digit = [&](size_t at) { return at < item.size() && item[at] >= '0' && item[at] <= '9'; };
    const bool field = item.size() >= 5 && digit(0) && digit(1) && digit(2) && item[3] == '/' &&
                       ((item[4] >= 'a' && item[4] <= 'z') || digit(4));
    const bool indicator = item.size() == 5 || (item.size() == 7 && item[5] == '/' && (item[6] == '1' || item[6] == '2'));
    if (field && indicator) return "";
    return "the item \"" + std::string(item) +
           "\" is not a field, \"/\" and a subfield code (and \"/1\" or \"/2\" for the indicator that counts the "
           "nonfiling characters)";
}

// The line (from 1) of the first KEY row of the first section `section` of `content`;
// 0 when there is none.
long IniKeyLine(std::string_view content, std::string_view section, std::string_view key) {
    long found = 0;
    bool inside = false, seen = false;
    ForEachConfigurationRow(content, [&](long line, std::string_view row) {
        if (found != 0) return;
        const std::string text = TrimBlanks(std::string(row));
        if (!text.empty() && text[0] == '[') {
            const size_t close = text.find(']');
            const bool named = close != std::string::npos &&
                               LowerAscii(TrimBlanks(text.substr(1, close - 1))) == LowerAscii(std::string(section));
            inside = named && !seen;
            seen = seen || named;
            return;
        }
        const size_t equals = text.find('=');
        if (inside && equals != std::string::npos &&
            LowerAscii(TrimBlanks(text.substr(0, equals))) == LowerAscii(std::string(key)))
            found = line;
    });
    return found;
}

}  // namespace

void RuleEngine::CheckInitialArticleFields(RuleFileRead& read, std::string& list) {
    // The coded check looks a field up in the list as text: an item of another form would
    // be found for a field it does not name, or give a subfield code that is none.
    // The line is looked for only for an item that cannot be taken: the search reads the
    // whole rule file (0.28 million instructions a start).
    long line = -1;
    std::string kept;
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        const std::string item = TrimBlanks(list.substr(at, comma - at));
        at = comma + 1;
        if (item.empty()) continue;
        if (std::string why = InitialArticleItemProblem(item); !why.empty()) {
            if (line < 0) line = IniKeyLine(read.content, "InitialArticlesToTest", "A");
            read.articleProblems.emplace_back(line, std::move(why));
            continue;
        }
        kept += (kept.empty() ? "" : ",") + item;
    }
    if (!read.articleProblems.empty()) list = kept;
}

void RuleEngine::ReadAuthoritySectionsNow() {
    if (!authorityRulesToParse_) return;
    const RuleFileRead read = std::move(*authorityRulesToParse_);
    authorityRulesToParse_.reset();
    ParseRuleSections(read, TestA, ForceA, true);
    YieldToEvents();
}

bool RuleEngine::ReadRuleSections(const std::string& path, RuleSet& testSet, RuleSet& forceSet, bool reset) {
    RuleFileRead read;
    if (!ReadRuleFile(path, read)) return false;
    ParseRuleSections(read, testSet, forceSet, reset);
    return true;
}

bool RuleEngine::ReadRuleFile(const std::string& path, RuleFileRead& read) {
    if (!ReadConfigurationFile(v_, path, read.content, "Records are validated without its rules.")) return false;
    read.path = path;
    if (!ruleFileName_.empty()) read.corrections.emplace(ruleFileName_);
    return true;
}

void RuleEngine::ParseRuleSections(const RuleFileRead& read, RuleSet& testSet, RuleSet& forceSet, bool reset) {
    const std::string& content = read.content;
    // Only a reading afresh of the rule file that also gives the operator corrections is
    // the whole of what its sets hold.
    const bool keepable = reset && read.path == ruleFileName_;
    ParsedRuleFile& last = LastParsedRuleFile();
    const Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    if (keepable && last.Holds(read.path, content, norm)) {
        // Copies, as parsed: the items the specials digest keep what they found for the
        // validator that applies them.
        testSet = last.test;
        forceSet = last.force;
        TellConfigurationRows(v_, last.problems);
        return;
    }
    if (reset) {
        testSet.Clear();
        forceSet.Clear();
    }
    struct Held {
        const Ini::IniReader*& at;
        ~Held() { at = nullptr; }
    } held{corrections_};
    corrections_ = read.corrections ? &*read.corrections : nullptr;
    int section = 0;  // 0 none, 1 test, 2 force
    std::string line;
    // A row that is no rule would leave its check out in silence.
    ConfigurationRowProblems problems(read.path);
    for (const auto& [articleLine, why] : read.articleProblems) problems.Add(articleLine, why);
    long number = 0;
    // The lines as a line-by-line read gives them: cut at each line feed, the last one
    // without one too.
    for (size_t at = 0; at < content.size();) {
        ++number;
        size_t end = content.find('\n', at);
        if (end == std::string::npos) end = content.size();
        line.assign(content, at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::replace(line.begin(), line.end(), '\t', ' ');
        if (!line.empty() && line[0] == '[') {
            section = line == "[ForceRules]" ? 2 : line == "[TestRules]" ? 1 : 0;
            continue;
        }
        if (section == 0) continue;
        if (const std::string why = ParseRuleLine(line, section, section == 1 ? testSet : forceSet); !why.empty())
            problems.Add(number, why);
    }
    TellConfigurationRows(v_, problems);
    // Every row of the file ends with a line end: one without it is a file cut inside a
    // row, whose later rules are gone.
    if (!content.empty() && content.back() != '\n')
        v_.ShowNotice(kConfigurationNoticeTitle, "The configuration file " + read.path +
                                                     " may be cut short: its last row (line " + std::to_string(number) +
                                                     ") has no line end. The rules it lacks are not applied.");
    if (keepable) {
        last.filled = true;
        last.path = read.path;
        last.content = content;
        last.utf8Mode = norm.Utf8Mode();
        last.characterSetOut = norm.CharacterSetOut();
        last.test = testSet;
        last.force = forceSet;
        last.problems = problems;
    }
}

// --- One rule line ------------------------------------------------------------------------

namespace {

// The pieces of one rule line, cut from it step by step; `rest` is what is left to read.
struct RuleLineParts {
    bool star = false;
    int16_t ruleNumber = 0;
    std::string rest;
    std::string formatsWord;
    std::string tf;
    std::string primaryPart;
    std::string correction;
    std::string actionPart;
    std::string braceText;
    int16_t eCode1 = 0, eCode2 = 0, fCode1 = 0, fCode2 = 0;
    std::string eText, fText;
};

// "number[*]=formats rest": false for a comment or a line without them.
bool ReadRuleNumberAndFormats(const std::string& line, RuleLineParts& p) {
    if (line.empty() || line[0] == '#' || line[0] == ';') return false;
    const long equals = InStr(line, "=");
    if (equals == 0) return false;
    std::string numberText = Left(line, equals - 1);
    if (equals > 1 && line[static_cast<size_t>(equals - 2)] == '*') {
        p.star = true;
        numberText = Left(line, equals - 2);
    }
    p.ruleNumber = Clamp16(LeadingSignedNumber(numberText));

    std::string& r = p.rest;
    // Cut where they stand (as Mid, Left and TrimBlanks give them), without copies.
    r.assign(line, static_cast<size_t>(equals));
    const long blank = InStr(r, " ");
    if (blank == 0) return false;
    p.formatsWord = Left(r, blank - 1);
    if (p.formatsWord.empty()) return false;
    r.erase(0, static_cast<size_t>(blank));
    TrimBlanksInPlace(r);
    return true;
}

// The condition before " F " (force rules only) or " T "; false without either.
bool SplitAtTrueOrFalse(RuleLineParts& p, int kind) {
    std::string& r = p.rest;
    long separator = InStr(r, " F ");
    if (separator > 0) {
        if (kind == 1) return false;
        p.tf = "F";
    } else {
        separator = InStr(r, " T ");
        if (separator == 0) return false;
        p.tf = "T";
    }
    p.primaryPart.assign(r, 0, static_cast<size_t>(separator - 1));
    TrimBlanksInPlace(p.primaryPart);
    r.erase(0, static_cast<size_t>(separator + 1));
    TrimBlanksInPlace(r);
    return true;
}

void CutOperatorCorrection(RuleLineParts& p) {
    std::string& r = p.rest;
    const long marker = InStr(r, "%OPCOR%");
    if (marker > 0) {
        p.correction = TrimBlanks(Mid(r, marker + 8));
        r = TrimBlanks(Left(r, marker - 1));
    }
}

// The action: its first word and every word joined by AND or OR; false for an OR in a
// force rule or no action.
bool ReadActionPart(RuleLineParts& p) {
    std::string& r = p.rest;
    std::string& actionPart = p.actionPart;
    if (InStr(r, " ") == 0) {
        actionPart = r;
        r.clear();
    } else {
        actionPart = FirstWord(r, r);
        while (true) {
            if (InStr(r, " ") == 0) {
                if (!r.empty()) actionPart += " " + r;
                break;
            }
            std::string rest;
            const std::string w = FirstWord(r, rest);
            r = rest;
            if (w == "OR" && p.tf == "F") return false;
            if (w == "AND" || w == "OR") {
                if (InStr(r, " ") > 0) {
                    actionPart += " " + w + " " + FirstWord(r, r);
                    continue;
                }
                actionPart += " " + w + " " + r;
                break;
            }
            r = w + " " + r;
            break;
        }
    }
    return !actionPart.empty();
}

// A force rule's "{...}" text, at the start of the rest or after its message.
void CutBraceText(RuleLineParts& p) {
    if (p.tf != "F") return;
    std::string& r = p.rest;
    std::string& braceText = p.braceText;
    const long brace = InStr(r, "{");
    if (brace == 1) {
        const long close = InStr(r, "}");
        if (close > 0) {
            braceText = TrimBlanks(Mid(r, 2, close - 2));
            r = TrimBlanks(Mid(r, close + 1));
        } else {
            braceText = TrimBlanks(Mid(r, 2));
            r.clear();
        }
    } else if (brace > 1) {
        braceText = TrimBlanks(Mid(r, brace + 1));
        if (!braceText.empty() && braceText.back() == '}') braceText = TrimBlanks(Left(braceText, static_cast<long>(braceText.size()) - 1));
        r = TrimBlanks(Left(r, brace - 1));
    }
}

// The severity codes and texts of the message and of the brace text.
void ReadMessageCodes(RuleLineParts& p) {
    if (!p.rest.empty()) {
        std::string rest;
        ReadCodeWord(FirstWord(p.rest, rest), p.eCode1, p.eCode2);
        p.eText = rest;
    }
    if (!p.braceText.empty()) {
        std::string rest;
        ReadCodeWord(FirstWord(p.braceText, rest), p.fCode1, p.fCode2);
        p.fText = rest;
    }
}

// The tag joins the set's tag list; true for an absence test, which is filed apart.
bool NoteRuleTag(RuleSet& set, const MatchItem& p1) {
    bool notReserved = false;
    if (p1.IsAbsenceTest()) {
        notReserved = true;
    } else if (InStr(set.TagList, "*" + p1.Tag + "*") == 0) {
        if (set.TagList.empty()) set.TagList = "*";
        set.TagList += p1.Tag + "*";
    }
    return notReserved;
}

// The index of the tag's rules, added when there are none; 0 when the set is full.
int FindOrAddTagRule(RuleSet& set, const MatchItem& p1) {
    int tagIndex = 0;
    for (int i = 1; i <= set.TagRuleCount; ++i)
        if (set.TagRules[static_cast<size_t>(i)].Tag == p1.Tag) {
            tagIndex = i;
            break;
        }
    if (tagIndex == 0) {
        if (set.TagRuleCount == SHRT_MAX) return 0;
        ++set.TagRuleCount;
        Grow(set.TagRuleCount, set.TagRuleCapacity, 10);
        set.TagRules.resize(static_cast<size_t>(set.TagRuleCount) + 1);
        tagIndex = set.TagRuleCount;
        TagRule& fresh = set.TagRules[static_cast<size_t>(tagIndex)];
        fresh.Tag = p1.Tag;
        fresh.Formats = std::string(9, ' ');
    }
    return tagIndex;
}

// The index of the test of the same condition, added when there is none (an absence test
// also into the set's list of them); 0 when the tag's tests are full.
int FindOrAddRuleTest(RuleSet& set, TagRule& tagRule, int tagIndex, const MatchItem& p1,
                      const std::string& formatsWord, bool notReserved) {
    int testIndex = 0;
    for (int i = 1; i <= tagRule.TestLast; ++i)
        if (tagRule.Tests[static_cast<size_t>(i)].Primary.SameCondition(p1)) {
            testIndex = i;
            break;
        }
    if (testIndex > 0) {
        MergeFormats(tagRule.Tests[static_cast<size_t>(testIndex)].Formats, formatsWord);
    } else {
        if (tagRule.TestLast == SHRT_MAX) return 0;
        ++tagRule.TestLast;
        const int step = p1.Tag.starts_with("0") ? 5 : p1.Tag.starts_with("1") ? 2 : 1;
        Grow(tagRule.TestLast, tagRule.TestCapacity, step);
        tagRule.Tests.resize(static_cast<size_t>(tagRule.TestLast) + 1);
        testIndex = tagRule.TestLast;
        RuleTest& test = tagRule.Tests[static_cast<size_t>(testIndex)];
        test.Primary = p1;
        test.Formats = std::string(9, ' ');
        MergeFormats(test.Formats, formatsWord);
        if (notReserved) {
            ++set.NotCount;
            Grow(set.NotCount, set.NotCapacity, 5);
            set.aNot.resize(static_cast<size_t>(set.NotCount) + 1);
            NotEntry& entry = set.aNot[static_cast<size_t>(set.NotCount)];
            entry.Tag = p1.Tag;
            entry.TagRuleIndex = static_cast<int16_t>(tagIndex);
            entry.TestIndex = static_cast<int16_t>(testIndex);
        }
    }
    return testIndex;
}

// A new individual rule of the test; nullptr when the test's rules are full.
RuleIndividual* AddRuleIndividual(RuleTest& test) {
    if (test.IndividualLast == SHRT_MAX) return nullptr;
    ++test.IndividualLast;
    Grow(test.IndividualLast, test.IndividualCapacity, 2);
    test.Individuals.resize(static_cast<size_t>(test.IndividualLast) + 1);
    return &test.Individuals[static_cast<size_t>(test.IndividualLast)];
}

void FillRuleIndividual(RuleIndividual& rule, const RuleLineParts& p, const std::vector<MatchItem>& primaries,
                        int16_t primaryCount, int16_t rif, int16_t aif, const std::vector<MatchItem>& actions,
                        int16_t actionCount, const std::string& ruleFileName, const Ini::IniReader* corrections) {
    rule.RLast = static_cast<int16_t>(primaryCount - 1);
    rule.Refinements.assign(1, MatchItem());
    for (int i = 2; i <= primaryCount; ++i) rule.Refinements.push_back(primaries[static_cast<size_t>(i)]);
    rule.Rif = rif;
    rule.Aif = aif;
    rule.RuleNumber = p.ruleNumber;
    rule.ECode1 = p.eCode1;
    rule.ECode2 = p.eCode2;
    rule.EText = p.eText;
    rule.OperatorCorrection = p.correction;
    rule.FCode1 = p.fCode1;
    rule.FCode2 = p.fCode2;
    rule.FText = p.fText;
    rule.ALast = actionCount;
    rule.Formats = (Left(p.formatsWord, 9) + std::string(9, ' ')).substr(0, 9);
    if (p.star)
        rule.OperatorCorrection =
            ruleFileName.empty() ? ""
            : corrections != nullptr
                ? corrections->ValueOrEmpty("OperatorCorrections", std::to_string(p.ruleNumber), 260)
                : Ini::ReadIniValueOrEmpty(ruleFileName, "OperatorCorrections", std::to_string(p.ruleNumber), 260);
    rule.Actions.assign(actions.begin(), actions.begin() + actionCount + 1);
    rule.TF = p.tf;
}

// Why a rule whose condition or test holds an item that cannot be read is not filed:
// filed without it, the rule would test something else, or never fire.
std::string UnreadItemReason(const char* part, const std::string& item) {
    return std::string("the rule's ") + part + " holds an item that cannot be read (\"" + item +
           "\"): a tag and \"/\" with a subfield code or positions, \":\" with a position, \"=\" with a value, "
           "or a special test \"<number:...>\"";
}

}  // namespace

std::string RuleEngine::ParseRuleLine(const std::string& line, int kind, RuleSet& set) {
    const std::string trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') return "";
    RuleLineParts parts;
    if (!ReadRuleNumberAndFormats(line, parts))
        return "the row is not a rule (a number, \"=\", the formats, a blank and the condition)";
    if (!SplitAtTrueOrFalse(parts, kind))
        return kind == 1 ? "the rule has no \" T \" between its condition and its test (or holds \" F \", which only a "
                           "force rule may)"
                         : "the rule has no \" T \" or \" F \" between its condition and its action";
    CutOperatorCorrection(parts);
    if (!ReadActionPart(parts))
        return "the rule gives no test after its \" T \" or \" F \" (or joins a force rule's action with OR)";
    CutBraceText(parts);
    ReadMessageCodes(parts);

    std::vector<MatchItem> primaries(1), actions(1);
    int16_t primaryCount = 0, primaryCapacity = 0, actionCount = 0, actionCapacity = 0;
    std::string unread;
    const int16_t rif = DigestMatchSpec(parts.primaryPart, primaries, primaryCount, primaryCapacity, &unread);
    if (!unread.empty()) return UnreadItemReason("condition", unread);
    if (primaryCount == 0) return "the rule's condition names nothing to test";
    const int16_t aif = DigestMatchSpec(parts.actionPart, actions, actionCount, actionCapacity, &unread);
    // A message code without a text ("T 670 5") ends the action part too: it is the code.
    if (!unread.empty() && unread != parts.rest) return UnreadItemReason(kind == 1 ? "test" : "action", unread);
    if (actionCount == 0) return "the rule's test names nothing";
    const MatchItem& p1 = primaries[1];

    // Filing.
    const std::string full = "the rule set holds as many rules as it can";
    const bool notReserved = NoteRuleTag(set, p1);
    const int tagIndex = FindOrAddTagRule(set, p1);
    if (tagIndex == 0) return full;
    TagRule& tagRule = set.TagRules[static_cast<size_t>(tagIndex)];
    MergeFormats(tagRule.Formats, parts.formatsWord);
    const int testIndex = FindOrAddRuleTest(set, tagRule, tagIndex, p1, parts.formatsWord, notReserved);
    if (testIndex == 0) return full;
    RuleIndividual* rule = AddRuleIndividual(tagRule.Tests[static_cast<size_t>(testIndex)]);
    if (!rule) return full;
    FillRuleIndividual(*rule, parts, primaries, primaryCount, rif, aif, actions, actionCount, ruleFileName_, corrections_);
    return "";
}

// --- Digestion ---------------------------------------------------------------------------------

namespace {

// The first item of a condition or a test that cannot be read, as the line has it.
void NoteUnreadItem(std::string* unread, const std::string& written) {
    if (unread != nullptr && unread->empty()) *unread = written;
}

}  // namespace

int16_t RuleEngine::DigestMatchSpec(const std::string& specText, std::vector<MatchItem>& aMatch, int16_t& itemCount,
                                    int16_t& itemCapacity, std::string* unread) {
    int16_t join = -1;
    itemCount = 0;
    if (unread != nullptr) unread->clear();
    std::string written;  // the item as the rule line has it
    std::string text = TrimBlanks(specText);
    while (!text.empty()) {
        std::string token = FirstWord(text, text);
        if (token == "AND" || token == "OR") {
            join = token == "AND" ? -1 : 0;
            token = FirstWord(text, text);
        }
        if (token.empty()) continue;
        written = token;
        MatchItem item;
        const size_t bang = token.find('!');
        if (bang != std::string::npos) {
            if (bang + 1 == token.size()) token.pop_back();
            else token[bang] = '=';
            item.Negated = -1;
        }
        if (token[0] == '<') {
            if (token.size() < 2 || token.back() != '>') {
                NoteUnreadItem(unread, written);
                continue;
            }
            const std::string inside = token.substr(1, token.size() - 2);
            const size_t colon = inside.find(':');
            const long number = LeadingSignedNumber(colon == std::string::npos ? inside : inside.substr(0, colon));
            if (number <= 0 || number > SHRT_MAX) {
                NoteUnreadItem(unread, written);
                continue;
            }
            item.Type = static_cast<int16_t>(number);
            if (colon != std::string::npos) item.Value = Underscores(inside.substr(colon + 1));
            item.Tag = Left(item.Value, 3);
        } else {
            item.Tag = Left(token, 3);
            std::string value;
            bool hasValue = false;
            const size_t eq = token.find('=');
            if (eq != std::string::npos) {
                value = token.substr(eq + 1);
                token.resize(eq);
                hasValue = true;
            }
            value = Underscores(value);
            if (token.size() == 3) {
                item.Type = -1;
                item.Value = value;
            } else if (token.size() > 3 && token[3] == ':') {
                item.Type = -5;
                item.Start = Clamp16(LeadingSignedNumber(token.substr(4)));
                item.Value = value;
            } else if (token.find(':') != std::string::npos) {
                NoteUnreadItem(unread, written);
                continue;
            } else if (token.size() > 3 && token[3] == '/') {
                if (item.Tag.starts_with("00")) {
                    const std::string positions = token.substr(4);
                    const size_t dash = positions.find('-');
                    const long first = LeadingSignedNumber(positions.substr(0, dash));
                    long length = 1;
                    if (dash != std::string::npos) length = LeadingSignedNumber(positions.substr(dash + 1)) - first + 1;
                    if (first < 0 || length < 1 || first + length > SHRT_MAX) {
                        NoteUnreadItem(unread, written);
                        continue;
                    }
                    item.Type = -3;
                    item.Start = static_cast<int16_t>(first + 1);
                    item.Length = static_cast<int16_t>(length);
                    item.Value = value;
                } else {
                    if (token.size() < 5) {
                        NoteUnreadItem(unread, written);
                        continue;
                    }
                    item.SubfieldCode = std::string(1, kDelimiter) + token[4];
                    if (!hasValue) {
                        item.Type = -2;
                    } else {
                        if (value.size() >= 2 && value.front() == '*' && value.back() == '*') {
                            item.CompareMode = 3;
                            value = value.substr(1, value.size() - 2);
                        } else if (!value.empty() && value.front() == '*') {
                            item.CompareMode = 2;
                            value.erase(0, 1);
                        } else if (!value.empty() && value.back() == '*') {
                            item.CompareMode = 1;
                            value.pop_back();
                        }
                        item.Type = -4;
                        item.Value = value;
                        if (value.size() > 2 && value.front() == '{' && value.back() == '}') {
                            const std::string norm =
                                TrimBlanks(v_.WorkingRecord1().NormString(value.substr(1, value.size() - 2), true, "V"));
                            if (!norm.empty()) {
                                item.Type = -6;
                                item.Value = norm;
                            }
                        }
                    }
                }
            } else {
                NoteUnreadItem(unread, written);
                continue;
            }
        }
        if (item.SubfieldCode.empty() || (item.Type != -2 && item.Type != -4 && item.Type != -6)) item.SubfieldCode = "  ";
        if (itemCount == SHRT_MAX) {
            NoteUnreadItem(unread, written);
            break;
        }
        ++itemCount;
        if (itemCapacity <= 0 || itemCapacity < itemCount) itemCapacity = Clamp16(itemCapacity + 2);
        if (aMatch.size() < static_cast<size_t>(itemCount) + 1) aMatch.resize(static_cast<size_t>(itemCount) + 1);
        aMatch[static_cast<size_t>(itemCount)] = item;
    }
    return join;
}
