#pragma once

// With "Validation: Make changes to authority records" unticked (MakeNoChange), the steps
// that would change a record as it is opened run on a copy; what they would have done is
// kept as offers, listed with the validation's findings ("*" lines), each with the
// operator correction that does it. An offer names its field by tag, indicators and text,
// not by place: it is listed while that field is as it was (for an added field: while the
// record lacks it), so a correction applied, or the field edited, ends it, and the field
// pointer of its correction is found afresh in every run.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Utf8MarcRecordClass;

struct ChangeOffer {
    enum class Kind { AddField, ChangeField, DeleteField, Change008 };
    ChangeOffer() = default;
    ChangeOffer(Kind offerKind, std::string fieldTag, std::string fieldIndicators, std::string fieldText)
        : kind(offerKind), tag(std::move(fieldTag)), indicators(std::move(fieldIndicators)), text(std::move(fieldText)) {}
    Kind kind = Kind::AddField;
    std::string tag;
    std::string indicators;  // AddField: the new field's; otherwise the field as it is
    std::string text;        // the same, delimiters and all
    std::string newIndicators;  // ChangeField
    std::string newText;        // ChangeField
    int position = 0;           // Change008: 0-based
    std::string oldValue;       // Change008: one character each
    std::string newValue;
    // The offers of one run of a step (a field split: its deletion and the fields added for
    // it) share a number: once a field they take out is gone, or another message already
    // offers to change it, the fields of its tag they add are offered no more.
    int run = 0;
};

// Runs step on a copy of record (record is left as it was, and so is the message centre)
// and gives what it changed in the copy as offers, in record order.
std::vector<ChangeOffer> OffersFromChanges(Utf8MarcRecordClass& record,
                                           const std::function<void(Utf8MarcRecordClass&)>& step);

// Adds each offer that still applies to record as an error message with its correction;
// the record's field pointers must be those of its present load.
void ListChangeOffers(const Utf8MarcRecordClass& record, const std::vector<ChangeOffer>& offers);
