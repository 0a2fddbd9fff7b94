#include "fields/content_type.h"
#include "fields/rda/rda_assistant.h"
#include "fields/rda/rda_field_reading.h"
#include "record/text/text_helpers.h"

namespace RdaAddExtraFields {

int Add381(Utf8MarcRecordClass& record, std::string& outText, std::string& addedText, bool forAllUnnumberedSeries,
           bool makeNoChange) {
    outText.clear();
    if (HasField(record, "381")) return 0;
    std::vector<RdaSubfield> subs;
    for (const FieldView field : record.FindFields("1XX")) {
        subs = SubfieldsOf(field);
        break;
    }
    if (subs.empty()) return 0;
    const std::string type = record.Get008Value(12, 1);
    if (type == "a" || type == "b" || type == "c" || type == "z") {
        if (InStrNoCase(subs.back().Text, "(Unnumbered)") > 0 ||
            (forAllUnnumberedSeries && type != "z" && record.Get008Value(13, 1) == "b")) {
            AddOrReportField(record, "381", "  ", Sf('a') + "Unnumbered", makeNoChange);
            return 0;
        }
    }
    bool added = false;
    for (int i = static_cast<int>(subs.size()) - 1; i >= 0; --i) {
        const RdaSubfield& sub = subs[static_cast<size_t>(i)];
        if (sub.Code == "f" || sub.Code == "l") continue;
        const std::string form = VForm(record, sub.Text);
        std::string value;
        if (sub.Code == "k" && form == "SELECTIONS") value = "Selections";
        if (sub.Code == "o" && (form == "ARR" || form == "ARRANGED")) value = "arranged";
        if (!value.empty()) {
            AddOrReportField(record, "381", "  ", Sf('a') + value, makeNoChange);
            added = true;
        }
        break;
    }
    const int s = FindCode(subs, "s");
    if (s >= 0) {
        const bool followed = static_cast<size_t>(s) + 1 < subs.size();
        const std::string next = followed ? subs[static_cast<size_t>(s) + 1].Code : std::string();
        if (next != "k" && next != "n" && next != "s") {
            std::string text = TrimBlanks(subs[static_cast<size_t>(s)].Text);
            if (followed && !text.empty() && text.back() == '.') text = TrimBlanks(text.substr(0, text.size() - 1));
            if (!text.empty() && text[0] == '(') {
                text = TrimBlanks(text.substr(1));
                std::string kept;
                for (char ch : text)
                    if (ch != ')') kept += ch;
                text = kept;
            }
            AddOrReportField(record, "381", "  ", Sf('a') + text, makeNoChange);
            addedText = "$ a " + text;
            return 1;
        }
    }
    return added ? 1 : 0;
}

void Add380ForSeries(Utf8MarcRecordClass& record, bool forAllSeries, bool headingHasT, const std::string& headingTag,
                     bool makeNoChange) {
    const std::string series = Sf('a') + "Series (Publications)" + Sf('2') + "lcsh";
    std::vector<std::string> fields;
    const std::string type = record.Get008Value(12, 1);
    if (!forAllSeries) {
        fields = {series};
    } else if (type == "b") {
        fields = {series, Sf('a') + "Multipart monograph"};
    } else if (type == "c") {
        fields = {Sf('a') + "Series-like phrase"};
    } else if (type == "a" || type == "z") {
        if (headingTag == "130")
            fields = {Sf('a') + "Series (Publications)" + Sf('a') + "Monographic series" + Sf('2') + "lcsh"};
        else if (headingHasT)
            fields = {series, Sf('a') + "Multipart monograph"};
    }
    for (const std::string& text : fields) AddOrReportField(record, "380", "  ", text, makeNoChange);
}

int Add336FromRelatedRecord(Utf8MarcRecordClass& record, Utf8MarcRecordClass& source, bool useBothAAndB,
                            bool makeNoChange) {
    if (HasField(record, "336")) return 0;
    if (!HasField(source, "336")) Add33XFields(source, useBothAAndB);
    for (const FieldView field : source.FindFields("336")) {
        AddOrReportField(record, "336", std::string(field.Indicators()), TextOf(field), makeNoChange);
        return 1;
    }
    return 0;
}

}  // namespace RdaAddExtraFields
