#include "engine/change_offers.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/conversions.h"
#include "settings/message_central.h"

namespace {

struct FieldLine {
    std::string tag, indicators, text;
    bool operator==(const FieldLine& other) const {
        return tag == other.tag && indicators == other.indicators && text == other.text;
    }
};

std::vector<FieldLine> LinesOf(const Utf8MarcRecordClass& record) {
    std::vector<FieldLine> lines;
    for (const FieldView field : record.Fields()) {
        FieldLine line{std::string(field.Tag()), std::string(field.Indicators()), std::string()};
        line.text = field.IsControl() ? std::string(field.ControlData()) : field.Text();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The fields of `before` and `after` matched in order (the longest common run of equal
// fields); each gap between matches holds what was deleted and what was added there.
struct Gap {
    std::vector<size_t> deleted;  // indexes in before
    std::vector<size_t> added;    // indexes in after
};

std::vector<Gap> GapsBetween(const std::vector<FieldLine>& before, const std::vector<FieldLine>& after) {
    // A step changes a few fields: the equal fields at both ends are matched without the
    // table, which is then small.
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const size_t n = before.size() - head - tail, m = after.size() - head - tail;
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = before[head + i] == after[head + j] ? common[i + 1][j + 1] + 1
                                                                : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<Gap> gaps;
    Gap gap;
    size_t i = 0, j = 0;
    auto close = [&] {
        if (!gap.deleted.empty() || !gap.added.empty()) gaps.push_back(std::move(gap));
        gap = Gap();
    };
    while (i < n || j < m) {
        if (i < n && j < m && before[head + i] == after[head + j]) {
            close();
            ++i;
            ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            gap.added.push_back(head + j++);
        } else {
            gap.deleted.push_back(head + i++);
        }
    }
    close();
    return gaps;
}

std::string Shown(const std::string& text) {
    std::string shown = text;
    for (char& c : shown)
        if (c == kDelimiter) c = '$';
    return shown;
}

std::optional<int> FieldPointerOf(const Utf8MarcRecordClass& record, const std::string& tag,
                                  const std::string& indicators, const std::string& text) {
    for (const FieldView field : record.FindFields(tag)) {
        if (field.Tag() != tag || field.Indicators() != indicators) continue;
        if ((field.IsControl() ? std::string(field.ControlData()) : field.Text()) == text) return field.Index();
    }
    return std::nullopt;
}

}  // namespace

std::vector<ChangeOffer> OffersFromChanges(Utf8MarcRecordClass& record,
                                           const std::function<void(Utf8MarcRecordClass&)>& step) {
    Utf8MarcRecordClass copy;
    copy.SetCharacterSetIn(record.CharacterSetOut());
    copy.SetCharacterSetOut(record.CharacterSetOut());
    // The record itself taken over where it can be (nothing written or read: a record longer
    // than ISO 2709 can hold is not turned into text), its text read otherwise.
    if (!copy.TakeRecordOf(record)) copy.SetMarcRecordIn(record.MarcRecordOut());
    const std::vector<FieldLine> before = LinesOf(copy);
    {
        // What the step says it did belongs to the copy.
        const MessageCentralClass::Saved messages = MessageCentral().Save();
        step(copy);
        MessageCentral().Restore(messages);
    }
    const std::vector<FieldLine> after = LinesOf(copy);

    std::vector<ChangeOffer> offers;
    // Every call is a run of its own: the number tells its offers from another step's.
    static int runs = 0;
    const int run = ++runs;
    for (Gap& gap : GapsBetween(before, after)) {
        std::vector<bool> paired(gap.added.size(), false);
        for (size_t d : gap.deleted) {
            const FieldLine& old = before[d];
            std::optional<size_t> partner;
            for (size_t k = 0; k < gap.added.size() && !partner; ++k)
                if (!paired[k] && after[gap.added[k]].tag == old.tag) partner = k;
            if (!partner) {
                offers.push_back({ChangeOffer::Kind::DeleteField, old.tag, old.indicators, old.text});
                continue;
            }
            paired[*partner] = true;
            const FieldLine& now = after[gap.added[*partner]];
            if (old.tag == "008" && old.text.size() == now.text.size()) {
                for (size_t p = 0; p < old.text.size(); ++p) {
                    if (old.text[p] == now.text[p]) continue;
                    ChangeOffer offer{ChangeOffer::Kind::Change008, old.tag, old.indicators, old.text};
                    offer.position = static_cast<int>(p);
                    offer.oldValue = std::string(1, old.text[p]);
                    offer.newValue = std::string(1, now.text[p]);
                    offers.push_back(std::move(offer));
                }
                continue;
            }
            ChangeOffer offer{ChangeOffer::Kind::ChangeField, old.tag, old.indicators, old.text};
            offer.newIndicators = now.indicators;
            offer.newText = now.text;
            offers.push_back(std::move(offer));
        }
        for (size_t k = 0; k < gap.added.size(); ++k) {
            if (paired[k]) continue;
            const FieldLine& now = after[gap.added[k]];
            offers.push_back({ChangeOffer::Kind::AddField, now.tag, now.indicators, now.text});
        }
    }
    for (ChangeOffer& offer : offers) offer.run = run;
    return offers;
}

void ListChangeOffers(const Utf8MarcRecordClass& record, const std::vector<ChangeOffer>& offers) {
    MessageCentralClass& centre = MessageCentral();
    // A change the validator or the verifier offers already (a 510 for the superior body,
    // the deletion of a 667 of URIs added) is offered once.
    std::set<std::string> offered;
    auto normal = [](const std::string& correction) {
        return correction.size() < 2 ? correction : correction.substr(0, 2) + TrimBlanks(correction.substr(2));
    };
    // The fields a message already offers to change or delete ("%F N ...", "-F N"): the
    // validator's own remedy for that field stands, and the step's other form of it (a split
    // into fields of its tag) is not offered beside it, where taking both would leave the
    // field's values twice. A field the run deletes that is gone was dealt with otherwise.
    std::set<int> claimed;
    for (int i = 1; i <= centre.ErrorMessageCount(); ++i) {
        centre.SetErrorMessageIndex(i);
        const std::string correction = centre.ErrorMessageOperatorCorrection();
        offered.insert(normal(correction));
        if (correction.size() > 3 && (correction.compare(0, 3, "%F ") == 0 || correction.compare(0, 3, "-F ") == 0))
            claimed.insert(static_cast<int>(SettingsText::LeadingInteger32(TrimBlanks(correction.substr(3)))));
    }
    std::set<std::pair<int, std::string>> ended;  // (run, tag)
    for (const ChangeOffer& offer : offers) {
        if (offer.kind != ChangeOffer::Kind::DeleteField && offer.kind != ChangeOffer::Kind::ChangeField) continue;
        const auto pointer = FieldPointerOf(record, offer.tag, offer.indicators, offer.text);
        // A field the run changes may be gone because its change was taken: the fields the
        // run adds beside it are still to be offered.
        if (pointer ? claimed.count(*pointer) > 0 : offer.kind == ChangeOffer::Kind::DeleteField)
            ended.emplace(offer.run, offer.tag);
    }
    auto list = [&](const std::string& tag, const std::string& text, const std::string& correction, int pointer) {
        if (offered.insert(normal(correction)).second) centre.AddErrorMessage(tag, 0, 0, text, correction, pointer);
    };
    for (const ChangeOffer& offer : offers) {
        if (offer.kind != ChangeOffer::Kind::Change008 && ended.count({offer.run, offer.tag})) continue;
        switch (offer.kind) {
        case ChangeOffer::Kind::AddField:
            if (FieldPointerOf(record, offer.tag, offer.indicators, offer.text)) break;
            list(offer.tag, "Add " + offer.tag + " field: " + Shown(offer.text),
                  "+F " + offer.tag + offer.indicators + offer.text, 0);
            break;
        case ChangeOffer::Kind::DeleteField:
            if (const auto pointer = FieldPointerOf(record, offer.tag, offer.indicators, offer.text))
                list(offer.tag, "Delete " + offer.tag + " field: " + Shown(offer.text), "-F " + std::to_string(*pointer),
                      *pointer);
            break;
        case ChangeOffer::Kind::ChangeField:
            if (const auto pointer = FieldPointerOf(record, offer.tag, offer.indicators, offer.text))
                list(offer.tag, "Change " + offer.tag + " field to: " + Shown(offer.newText),
                      "%F " + std::to_string(*pointer) + " " + offer.tag + offer.newIndicators + offer.newText, *pointer);
            break;
        case ChangeOffer::Kind::Change008: {
            if (record.Get008Value(offer.position, 1) != offer.oldValue) break;
            int pointer = 0;
            for (const FieldView field : record.FindFields("008")) {
                pointer = field.Index();
                break;
            }
            // A blank is written "_" in the correction, whose arguments are cut at blanks.
            const std::string value = offer.newValue == " " ? "_" : offer.newValue;
            list("008",
                  "Change 008/" + std::string(offer.position < 10 ? "0" : "") + std::to_string(offer.position) +
                      " from '" + offer.oldValue + "' to '" + offer.newValue + "'",
                  "%8 " + std::to_string(offer.position) + " 1 " + value, pointer);
            break;
        }
        }
    }
}
