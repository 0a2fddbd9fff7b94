// Applying the rule sets to a record: the leader, field and absent-tag passes, the
// conditions, the force actions and the fields-involved list they share.

#include <climits>

#include "platform/events.h"
#include "record/model/record_view.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/message_central.h"
#include "validation/certan.h"
#include "validation/record_fields.h"
#include "validation/rules/rule_engine.h"
#include "validation/rules/rule_text.h"
#include "validation/table_text.h"

namespace {

constexpr int kLeaderPass = 1;
constexpr int kFieldPass = 2;
constexpr int kAbsentPass = 3;

bool Compares(const std::string& text, const std::string& value, int16_t mode) {
    switch (mode) {
        case 1: return text.starts_with(value);
        case 2: return text.ends_with(value);
        case 3: return text.find(value) != std::string::npos;
        default: return text == value;
    }
}

// The texts of every subfield `code` (delimiter + code) of a field text.
std::vector<std::string> SubfieldTexts(const std::string& text, const std::string& code) {
    std::vector<std::string> out;
    size_t at = text.find(code);
    while (at != std::string::npos) {
        const size_t from = at + code.size();
        const size_t next = text.find(kDelimiter, from);
        out.push_back(text.substr(from, next == std::string::npos ? std::string::npos : next - from));
        at = next == std::string::npos ? std::string::npos : text.find(code, next);
    }
    return out;
}

}  // namespace

// --- Rule sets by record kind ------------------------------------------------------------

std::string RuleEngine::RecordKind(const Utf8MarcRecordClass& record) const {
    // The validator notes the kind when it takes the record in; a record handed to the
    // engine on its own carries its kind itself.
    return v_.MarcRecordFormat().empty() ? record.MarcRecordFormat() : v_.MarcRecordFormat();
}

RuleSet& RuleEngine::TestSetFor(const std::string& kind) {
    if (kind == "A") {
        ReadAuthoritySectionsNow();
        return TestA;
    }
    if (kind == "H") return TestH;
    return TestB;
}
RuleSet& RuleEngine::ForceSetFor(const std::string& kind) {
    if (kind == "A") {
        ReadAuthoritySectionsNow();
        return ForceA;
    }
    if (kind == "H") return ForceH;
    return ForceB;
}

// --- Fields-involved list -------------------------------------------------------------------

void RuleEngine::AddFieldInvolved() {
    if (FieldsInvolvedCount == SHRT_MAX) return;
    ++FieldsInvolvedCount;
    if (FieldsInvolvedCapacity <= 0 || FieldsInvolvedCapacity < FieldsInvolvedCount)
        FieldsInvolvedCapacity = static_cast<int16_t>(FieldsInvolvedCapacity + 2);
    if (aFieldsInvolved.size() < static_cast<size_t>(FieldsInvolvedCapacity) + 1)
        aFieldsInvolved.resize(static_cast<size_t>(FieldsInvolvedCapacity) + 1);
    aFieldsInvolved[static_cast<size_t>(FieldsInvolvedCount)] = FieldInvolved();
}

void RuleEngine::AppendFieldInvolved(const std::string& tag, int32_t pointer, const std::string& indicators,
                                     const std::string& text) {
    const int16_t before = FieldsInvolvedCount;
    AddFieldInvolved();
    if (FieldsInvolvedCount == before) return;
    FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(FieldsInvolvedCount)];
    entry.Tag = tag;
    entry.FldPointer = pointer;
    entry.Indicators = indicators;
    entry.FieldText = text;
}

void RuleEngine::AppendCurrentField(Utf8MarcRecordClass& record) {
    std::string tag, indicators, text;
    record.FldLoadInfo(tag, indicators, text);
    AppendFieldInvolved(tag, record.FldPointer(), indicators, text);
}

void RuleEngine::AppendLeaderEntry(Utf8MarcRecordClass& record) {
    AppendFieldInvolved("000", 0, "  ", record.Leader());
}

void RuleEngine::ResetList(const std::string& tag, const std::string& indicators, const std::string& text,
                           int32_t pointer) {
    if (FieldsInvolvedCapacity < 1) {
        FieldsInvolvedCapacity = 10;
        aFieldsInvolved.resize(11);
    }
    FieldsInvolvedCount = 1;
    FieldInvolved& entry = aFieldsInvolved[1];
    entry = FieldInvolved();
    entry.Tag = tag;
    entry.FldPointer = pointer;
    entry.Indicators = indicators;
    entry.FieldText = text;
}

int RuleEngine::EntryForTag(Utf8MarcRecordClass& record, const std::string& tag) {
    for (int i = 1; i <= FieldsInvolvedCount; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == tag) return i;
    for (const FieldView field : record.Fields())
        if (field.Tag() == tag) {
            AppendFieldInvolved(tag, field.Index(), std::string(field.Indicators()), FieldTextOf(field));
            return FieldsInvolvedCount;
        }
    return 0;
}

// --- Conditions --------------------------------------------------------------------------------

int16_t RuleEngine::EvaluateCondition(Utf8MarcRecordClass& record, MatchItem& item) {
    YieldToEvents();
    int16_t result = 5;
    switch (item.Type) {
        case 0: result = 5; break;
        case -1: result = ConditionTagPresent(record, item); break;
        case -2: result = ConditionFieldContains(record, item); break;
        case -3: result = ConditionFixedPosition(record, item); break;
        case -4: result = ConditionSubfield(record, item, false); break;
        case -5: result = ConditionVariablePosition(record, item); break;
        case -6: result = ConditionSubfield(record, item, true); break;
        default: result = item.Type > 0 ? RunSpecialTestRule(record, item) : int16_t{5}; break;
    }
    if (item.Negated == -1) {
        if (result == 3) result = 4;
        else if (result == 4) result = 3;
    }
    return result;
}

int16_t RuleEngine::ConditionTagPresent(Utf8MarcRecordClass& record, const MatchItem& item) {
    for (int i = 1; i <= FieldsInvolvedCount; ++i)
        if (TagFitsPatternOfThree(aFieldsInvolved[static_cast<size_t>(i)].Tag, item.Tag)) return 3;
    if (item.Tag == "000") {
        AppendLeaderEntry(record);
        return 3;
    }
    for (const FieldView field : record.Fields())
        if (TagFitsPatternOfThree(field.Tag(), item.Tag)) {
            AppendFieldInvolved(std::string(field.Tag()), field.Index(), std::string(field.Indicators()),
                                FieldTextOf(field));
            return 3;
        }
    return 4;
}

int16_t RuleEngine::ConditionFieldContains(Utf8MarcRecordClass& record, const MatchItem& item) {
    bool tagSeen = false;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        const FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(i)];
        if (!TagFitsPatternOfThree(entry.Tag, item.Tag)) continue;
        tagSeen = true;
        if (entry.FieldText.find(item.SubfieldCode) != std::string::npos) return 3;
    }
    if (tagSeen) return 4;
    for (const FieldView field : record.Fields()) {
        if (!TagFitsPatternOfThree(field.Tag(), item.Tag)) continue;
        tagSeen = true;
        const std::string text = FieldTextOf(field);
        if (text.find(item.SubfieldCode) != std::string::npos) {
            AppendFieldInvolved(std::string(field.Tag()), field.Index(), std::string(field.Indicators()), text);
            return 3;
        }
    }
    return tagSeen ? 4 : 5;
}

int16_t RuleEngine::ConditionSubfield(Utf8MarcRecordClass& record, const MatchItem& item, bool normalized) {
    Utf8MarcRecordClass& norm = v_.WorkingRecord1();
    auto form = [&](const std::string& text, bool trim) {
        return normalized ? norm.NormString(text, true, "V") : trim ? TrimBlanks(text) : text;
    };
    bool tagSeen = false, lastHeld = false;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        const FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(i)];
        if (!TagFitsPatternOfThree(entry.Tag, item.Tag)) continue;
        tagSeen = true;
        const std::vector<std::string> texts = SubfieldTexts(entry.FieldText, item.SubfieldCode);
        lastHeld = !texts.empty();
        for (const std::string& t : texts)
            if (Compares(form(t, true), item.Value, item.CompareMode)) return 3;
    }
    if (tagSeen) return lastHeld ? 4 : 5;
    bool subfieldSeen = false;
    const std::string code = item.SubfieldCode.substr(1);
    for (const FieldView field : record.Fields()) {
        if (!TagFitsPatternOfThree(field.Tag(), item.Tag)) continue;
        for (const SubfieldView sub : field.Subfields()) {
            if (sub.Code != code) continue;
            subfieldSeen = true;
            if (Compares(form(std::string(sub.Text), false), item.Value, item.CompareMode)) {
                AppendFieldInvolved(std::string(field.Tag()), field.Index(), std::string(field.Indicators()),
                                    FieldTextOf(field));
                return 3;
            }
        }
    }
    return subfieldSeen ? 4 : 5;
}

int16_t RuleEngine::ConditionFixedPosition(Utf8MarcRecordClass& record, const MatchItem& item) {
    auto longEnough = [&](const std::string& text) {
        return static_cast<long>(text.size()) + 1 >= item.Start + item.Length;
    };
    auto matches = [&](const std::string& text) {
        if (item.Length == 1) {
            const std::string c = Mid(text, item.Start, 1);
            return !c.empty() && item.Value.find(c[0]) != std::string::npos;
        }
        return Mid(text, item.Start, item.Length) == item.Value;
    };
    bool seen = false;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        const FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(i)];
        if (!TagFitsPatternOfThree(entry.Tag, item.Tag)) continue;
        seen = true;
        if (longEnough(entry.FieldText) && matches(entry.FieldText)) return 3;
    }
    if (item.Tag == "000") {
        AppendLeaderEntry(record);
        const std::string& leader = record.Leader();
        return longEnough(leader) && matches(leader) ? 3 : 4;
    }
    for (const FieldView field : record.Fields()) {
        if (!TagFitsPatternOfThree(field.Tag(), item.Tag)) continue;
        seen = true;
        const std::string text = FieldTextOf(field);
        if (!longEnough(text)) continue;
        if (item.Length != 1 || matches(text)) {
            AppendFieldInvolved(std::string(field.Tag()), field.Index(), std::string(field.Indicators()), text);
            return matches(text) ? 3 : 4;
        }
    }
    return seen ? 4 : 5;
}

int16_t RuleEngine::ConditionVariablePosition(Utf8MarcRecordClass& record, const MatchItem& item) {
    auto matches = [&](const std::string& indicators) {
        const std::string c = Mid(indicators, item.Start, 1);
        return (item.Start == 1 || item.Start == 2) && !c.empty() && item.Value.find(c[0]) != std::string::npos;
    };
    bool seen = false;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        const FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(i)];
        if (!TagFitsPatternOfThree(entry.Tag, item.Tag)) continue;
        seen = true;
        if (matches(entry.Indicators)) return 3;
    }
    if (seen) return 4;
    for (const FieldView field : record.Fields()) {
        if (!TagFitsPatternOfThree(field.Tag(), item.Tag)) continue;
        seen = true;
        const std::string indicators(field.Indicators());
        if (matches(indicators)) {
            AppendFieldInvolved(std::string(field.Tag()), field.Index(), indicators, FieldTextOf(field));
            return 3;
        }
    }
    return seen ? 4 : 5;
}

// --- Force actions -------------------------------------------------------------------------------

int16_t RuleEngine::DispatchForceAction(Utf8MarcRecordClass& record, MatchItem& item) {
    switch (item.Type) {
        case -3: return ChangeFixedFieldPosition(record, item);
        case -4: return ApplySubfieldChangeRule(item);
        case -5: return ChangeIndicator(item);
        default: return item.Type > 0 ? RunSpecialForceRule(record, item) : int16_t{5};
    }
}

int16_t RuleEngine::ChangeFixedFieldPosition(Utf8MarcRecordClass& record, const MatchItem& item) {
    auto longEnough = [&](const std::string& text) {
        return static_cast<long>(text.size()) + 1 >= item.Start + item.Length;
    };
    int target = 0;
    for (int i = 1; i <= FieldsInvolvedCount && target == 0; ++i) {
        const FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(i)];
        if (entry.Tag == item.Tag && longEnough(entry.FieldText)) target = i;
    }
    if (target == 0) {
        if (item.Tag == "000") {
            AppendLeaderEntry(record);
            if (!longEnough(record.Leader())) return 4;
            target = FieldsInvolvedCount;
        } else if (item.Tag == "008") {
            const FieldRange found = record.FindFields("008");
            if (found.empty()) return 5;
            const FieldView field = *found.begin();
            const std::string text = FieldTextOf(field);
            if (!longEnough(text)) return 5;
            AppendFieldInvolved("008", field.Index(), std::string(field.Indicators()), text);
            target = FieldsInvolvedCount;
        } else {
            return 4;
        }
    }
    FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(target)];
    // A value of another length than the span is fitted to it, so that a position change
    // never moves the positions after it.
    std::string value = item.Value;
    value.resize(static_cast<size_t>(item.Length), ' ');
    if (Mid(entry.FieldText, item.Start, item.Length) == value) return 5;
    entry.FieldText = Left(entry.FieldText, item.Start - 1) + value + Mid(entry.FieldText, item.Start + item.Length);
    entry.ChangeState = 1;
    const int position = item.Start - 1;
    MessageCentral().AddChangeMessage(item.Tag, static_cast<int16_t>(position), item.Length,
                                      item.Tag + "/" + std::to_string(position) + " changed to '" + value + "'", "",
                                      0);
    return 5;
}

int16_t RuleEngine::ChangeIndicator(const MatchItem& item) {
    int target = 0;
    for (int i = 1; i <= FieldsInvolvedCount && target == 0; ++i)
        if (aFieldsInvolved[static_cast<size_t>(i)].Tag == item.Tag) target = i;
    if (target == 0 || (item.Start != 1 && item.Start != 2) || item.Value.empty()) return 5;
    FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(target)];
    std::string indicators = (entry.Indicators + "  ").substr(0, 2);
    const char wanted = item.Value[0];
    if (indicators[static_cast<size_t>(item.Start - 1)] == wanted) return 5;
    indicators[static_cast<size_t>(item.Start - 1)] = wanted;
    entry.Indicators = indicators;
    entry.ChangeState = 1;
    MessageCentral().AddChangeMessage(item.Tag, 0, 0,
                                      item.Tag + " change indicator " + std::to_string(item.Start) + " to " +
                                          std::string(1, wanted),
                                      "", 0);
    return 5;
}

int16_t RuleEngine::ApplySubfieldChangeRule(const MatchItem& item) {
    std::string oldText, newText = item.Value;
    const long split = InStr(item.Value, "//");
    if (split > 0) {
        oldText = Left(item.Value, split - 1);
        newText = Mid(item.Value, split + 2);
    }
    const std::string search = item.SubfieldCode + oldText;
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(i)];
        if (entry.Tag != item.Tag) continue;
        const size_t at = entry.FieldText.find(search);
        if (at == std::string::npos) continue;
        const size_t from = at + 2;
        const size_t next = entry.FieldText.find(kDelimiter, from);
        const std::string own = entry.FieldText.substr(from, next == std::string::npos ? std::string::npos : next - from);
        if (split > 0 && own != oldText) continue;
        std::string text = entry.FieldText.substr(0, from) + newText;
        if (next != std::string::npos) text += entry.FieldText.substr(next);
        if (text == entry.FieldText) continue;  // nothing to change, nothing to report
        entry.FieldText = text;
        entry.ChangeState = 1;
        MessageCentral().AddChangeMessage(item.Tag, 0, 0,
                                          item.Tag + " $" + item.SubfieldCode.substr(1) + item.Value + " change to " +
                                              newText,
                                          "", 0);
    }
    return 5;
}

// --- The passes ---------------------------------------------------------------------------------------

void RuleEngine::ApplyForceRules(Utf8MarcRecordClass& record, bool makeNoChange) {
    RuleSet& set = ForceSetFor(RecordKind(record));
    if (makeNoChange) ApplyTestRuleSet(record, set, true);
    else ApplyForceRuleSet(record, set);
}

void RuleEngine::ApplyTestRules(Utf8MarcRecordClass& record) {
    ApplyTestRuleSet(record, TestSetFor(RecordKind(record)), false);
}

void RuleEngine::ApplyForceRuleSet(Utf8MarcRecordClass& record, RuleSet& set) {
    rerunUsed_ = false;
    ApplyRuleSet(record, set, true, false);
}

void RuleEngine::ApplyTestRuleSet(Utf8MarcRecordClass& record, RuleSet& set, bool forcesAsTests) {
    ApplyRuleSet(record, set, false, forcesAsTests);
}

// The three passes: the leader, the fields whose tags have rules, the absence tests.
void RuleEngine::ApplyRuleSet(Utf8MarcRecordClass& record, RuleSet& set, bool forceRun, bool forcesAsTests) {
    const std::string kind = RecordKind(record);
    if (set.TagRuleCount == 0 && !(forceRun && Redundant046Cleanup)) return;
    RecordCursorGuard guard(record);
    bool deleted = false;
    if (InStr(set.TagList, "*000*") > 0) {
        v_.SetCurrentFldPointer(0);
        for (int i = 1; i <= set.TagRuleCount; ++i) {
            TagRule& rule = set.TagRules[static_cast<size_t>(i)];
            if (rule.Tag == "000" && FormatsHold(rule.Formats, kind))
                ApplyRuleTests(record, rule, "000", "", record.Leader(), 0, kLeaderPass, forceRun, forcesAsTests, deleted);
        }
    }
    // In an authority record only the first heading is the heading: a second 1XX is named
    // by the heading test ("more than one heading"), and rules that read the 008 against
    // it would report (or force) the codes of the wrong heading.
    bool headingSeen = false;
    for (const ValidatorField& f : ReadRecordFields(record)) {
        if (kind == "A" && f.Tag.size() == 3 && f.Tag[0] == '1') {
            if (headingSeen) continue;
            headingSeen = true;
        }
        if (forceRun && f.Tag == "046" && Redundant046Cleanup) {
            // Whether or not any rule names 046.
            record.SetFldPointer(f.Pointer);
            if (record.FldPointer() == f.Pointer && !record.FldDeleted()) Redundant046Cleanup(record);
        }
        if (InStr(set.TagList, "*" + f.Tag + "*") == 0) continue;
        std::string tag = f.Tag, indicators = f.Indicators, text = f.Text;
        if (forceRun) {
            // An earlier force may have deleted or rewritten this field.
            YieldToEvents();
            record.SetFldPointer(f.Pointer);
            if (record.FldPointer() != f.Pointer || record.FldDeleted()) continue;
            record.FldLoadInfo(tag, indicators, text);
        }
        v_.SetCurrentFldPointer(f.Pointer);
        deleted = false;
        for (int i = 1; i <= set.TagRuleCount && !deleted; ++i) {
            TagRule& rule = set.TagRules[static_cast<size_t>(i)];
            if (rule.Tag != tag || !FormatsHold(rule.Formats, kind)) continue;
            ApplyRuleTests(record, rule, tag, indicators, text, f.Pointer, kFieldPass, forceRun, forcesAsTests, deleted);
            if (forceRun) {
                record.SetFldPointer(f.Pointer);
                if (!deleted) record.FldLoadInfo(tag, indicators, text);
            }
        }
    }
    v_.SetCurrentFldPointer(0);
    for (int n = 1; n <= set.NotCount; ++n) {
        const NotEntry& entry = set.aNot[static_cast<size_t>(n)];
        TagRule& rule = set.TagRules[static_cast<size_t>(entry.TagRuleIndex)];
        deleted = false;
        ApplyRuleTests(record, rule, entry.Tag, "", "", -entry.TestIndex, kAbsentPass, forceRun, forcesAsTests, deleted);
    }
}

// One tag rule on the current field. In the absent-tag pass `pointer` carries minus the
// index of the one rule test to apply; entry 1 is then a placeholder that matches no tag
// and is never written back.
void RuleEngine::ApplyRuleTests(Utf8MarcRecordClass& record, TagRule& rule, const std::string& tag,
                                const std::string& indicators, const std::string& text, int32_t pointer, int pass,
                                bool forceRun, bool forcesAsTests, bool& fieldDeleted) {
    const std::string kind = RecordKind(record);
    const bool testRun = !forceRun;
    int firstTest = 1, lastTest = rule.TestLast;
    std::string curTag = tag, curInd = indicators, curText = text;
    int32_t curPointer = pointer;
    if (pass == kAbsentPass) {
        firstTest = lastTest = -pointer;
        curTag = "   ";
        curPointer = -1;
    }
    for (int t = firstTest; t <= lastTest && !fieldDeleted; ++t) {
        RuleTest& test = rule.Tests[static_cast<size_t>(t)];
        if (!FormatsHold(test.Formats, kind)) continue;
        int resumeAfter = 0;       // actions of the first line after a re-run start after this one
        bool leaderRerun = false;  // the leader pass runs a rule test again once at most
    rerun:
        ResetList(curTag, curInd, curText, curPointer);
        if (EvaluateCondition(record, test.Primary) != 3) continue;
        for (int l = 1; l <= test.IndividualLast; ++l) {
            RuleIndividual& line = test.Individuals[static_cast<size_t>(l)];
            if (!FormatsHold(line.Formats, kind)) continue;
            ResetList(curTag, curInd, curText, curPointer);
            if (testRun) SpecialTestReported = false;
            bool lineOk = true, abandon = false;
            for (int r = 1; r <= line.RLast; ++r) {
                const int16_t res = EvaluateCondition(record, line.Refinements[static_cast<size_t>(r)]);
                if (line.Rif == -1) {
                    if (res != 3) {
                        lineOk = false;
                        break;
                    }
                } else if (res == 3) {
                    abandon = true;
                    break;
                } else if (res == 5 && testRun) {
                    lineOk = false;
                    break;
                } else if (r == line.RLast) {
                    lineOk = false;
                }
            }
            if (abandon) break;
            if (!lineOk) continue;
            if (line.TF == "F" && forceRun) {
                for (int i = 1; i <= FieldsInvolvedCount; ++i) aFieldsInvolved[static_cast<size_t>(i)].ChangeState = 0;
                const int from = resumeAfter + 1;
                resumeAfter = 0;
                for (int a = from; a <= line.ALast; ++a) {
                    DispatchForceAction(record, line.Actions[static_cast<size_t>(a)]);
                    bool currentDeleted = false, currentRewritten = false;
                    WriteBack(record, line, pass, currentDeleted, currentRewritten);
                    if (currentDeleted) {
                        fieldDeleted = true;
                        return;
                    }
                    if (currentRewritten) {
                        const FieldInvolved& first = aFieldsInvolved[1];
                        curTag = first.Tag;
                        curInd = first.Indicators;
                        curText = first.FieldText;
                        if (pass == kFieldPass && !rerunUsed_) {
                            rerunUsed_ = true;
                            resumeAfter = a;
                            goto rerun;
                        }
                        if (pass == kLeaderPass && !leaderRerun) {
                            leaderRerun = true;
                            goto rerun;
                        }
                    }
                }
                continue;
            }
            // Assertions.
            bool failed = false;
            for (int a = 1; a <= line.ALast; ++a) {
                MatchItem& action = line.Actions[static_cast<size_t>(a)];
                int16_t res = EvaluateCondition(record, action);
                // A force line read as a test reports the records the force would change.
                // The wrapper test (13) holds where a removal would change a field, the
                // opposite sense of a force action's state: its answer is turned round.
                if (forcesAsTests && action.Type == 13 && (res == 3 || res == 4)) res = res == 3 ? 4 : 3;
                const bool holds = res == 3 || (testRun && res == 5 && action.Negated == -1);
                if (line.Aif == -1) {
                    if (!holds) {
                        failed = true;
                        break;
                    }
                } else {
                    if (holds) break;
                    if (a == line.ALast) failed = true;
                }
            }
            if (!failed) continue;
            if (forcesAsTests && line.EText.empty()) continue;
            if (testRun && SpecialTestReported) {
                // The special test has reported in its own words.
                SpecialTestReported = false;
                continue;
            }
            Report(line, pass == kAbsentPass ? tag : curTag, forceRun);
        }
    }
}

void RuleEngine::WriteBack(Utf8MarcRecordClass& record, const RuleIndividual& line, int pass, bool& currentDeleted,
                           bool& currentRewritten) {
    for (int i = 1; i <= FieldsInvolvedCount; ++i) {
        FieldInvolved& entry = aFieldsInvolved[static_cast<size_t>(i)];
        if (entry.ChangeState == 0 || entry.FldPointer < 0) {
            entry.ChangeState = 0;
            continue;
        }
        if (entry.ChangeState == 1) {
            if (entry.Tag == "000") {
                record.SetLeader(entry.FieldText);
            } else {
                record.SetFldPointer(entry.FldPointer);
                record.FldReset(entry.Tag, entry.Indicators, entry.FieldText);
            }
            v_.SetMarcRecordModified(true);
            if (pass == kAbsentPass) MessageCentral().AddChangeMessage(entry.Tag, 0, 0, line.FText, "", 0);
            if (i == 1) currentRewritten = true;
        } else if (entry.ChangeState == 2 && entry.Tag != "000") {
            record.SetFldPointer(entry.FldPointer);
            record.FldDelete();
            v_.SetMarcRecordModified(true);
            if (pass != kFieldPass)
                MessageCentral().AddChangeMessage(entry.Tag, 0, 0,
                                                  line.FText.empty() ? entry.Tag + " deleted" : line.FText, "", 0);
            if (i == 1) currentDeleted = true;
        }
        entry.ChangeState = 0;
    }
}

void RuleEngine::Report(const RuleIndividual& line, const std::string& tag, bool forceRun) {
    const std::string text = FillExtraErrorInfo(line.EText);
    const int32_t pointer = v_.CurrentFldPointer();
    const std::string& correction = line.OperatorCorrection;
    if (forceRun || correction.empty() || InStr(correction, "//") == 0) {
        // A correction without "//" parts is carried as it stands.
        MessageCentral().AddErrorMessage(tag, 0, 0, text, correction, pointer);
        return;
    }
    const long last = InStrRev(correction, "//");
    const int32_t givenPointer = static_cast<int32_t>(LeadingSignedNumber(Mid(correction, last + 2)));
    std::string rest = Left(correction, last - 1);
    for (long at = InStr(rest, "^F"); at > 0; at = InStr(rest, "^F", at + 1))
        rest = Left(rest, at - 1) + std::to_string(pointer) + Mid(rest, at + 2);
    std::string parts[3];
    for (std::string& part : parts) {
        const long cut = InStr(rest, "//");
        if (cut == 0) {
            part = rest;
            rest.clear();
        } else {
            part = Left(rest, cut - 1);
            rest = Mid(rest, cut + 2);
        }
    }
    MessageCentral().AddErrorMessage(parts[0], static_cast<int16_t>(LeadingSignedNumber(parts[1])),
                                     static_cast<int16_t>(LeadingSignedNumber(parts[2])), text, rest, givenPointer);
}
