#include "ui/dialogs/fixed_field_editor_model.h"

#include "record/model/utf8_marc_record.h"
#include "settings/config_lists.h"

const FixedFieldSlot kFixedFieldSlots[kFixedFieldBoxes] = {
    {"Upd status", "#updstatus"}, {"Enc lvl", "#enclvl"},   {"Source", "#source"},     {"Roman", "#updstatus"},
    {"Ref status", "#refstatus"}, {"Mod rec", "#modrec"},   {"Name use", "#nameuse"},  {"Govt agn", "#govtagn"},
    {"Auth status", "#authstatus"}, {"Subj", "#subj"},      {"Subj use", "#subjuse"},  {"Series", "#series"},
    {"Auth/ref", "#authref"},     {"Geo subd", "#geosubd"}, {"Ser use", "#seruse"},    {"Ser num", "#sernum"},
    {"Name", "#name"},            {"Subdiv tp", "#subdivtp"}, {"Rules", "#rules"}};

const char* const kFixedFieldLabelCaptions[kFixedFieldLabels] = {"Rec stat", "Entered", "Replaced", "Type"};

const char* const FixedFieldEditorModel::kNo008Message =
    "Mysteriously, this record doesn't seem to have an 008 field in it; so can't edit the fixed fields.";
const char* const FixedFieldEditorModel::kNoDefinitionsMessage =
    "Mysteriously, there doesn't seem to be a valid configuration file for fixed-field information (DidIvar.cfg). "
    "Can't edit the fixed-fields.";
const char* const FixedFieldEditorModel::kUndefinedValueMessage =
    "You can't save the fixed-field values if value is undefined.";

namespace {

// A record value as the boxes show it.
std::string Shown(const std::string& value, const std::string& fill) {
    if (value == " ") return "#";
    if (value == fill) return "|";
    return value;
}

// The text of the record's first field of a tag; "" when it has none.
std::string FieldText(const Utf8MarcRecordClass& record, const std::string& tag) {
    for (const FieldView field : record.FindFields(tag)) return field.Text();
    return {};
}

}  // namespace

std::string FixedFieldEditorModel::Open(Utf8MarcRecordClass& record) {
    const std::string f008 = FieldText(record, "008");
    if (record.FindFields("008").empty()) return kNo008Message;
    if (ConfigLists().FixedFieldDefinitions.empty()) Preview_LoadFixedFieldDefinitions();
    const auto& table = ConfigLists().FixedFieldDefinitions;
    if (table.empty()) return kNoDefinitionsMessage;
    boxes_ = {};
    labels_ = {};
    const std::string f005 = FieldText(record, "005");
    const std::string fill = record.MarcFill();
    for (size_t i = 0; i < table.size(); ++i) {
        const FixedFieldDefinition& d = table[i];
        std::string value;
        const int start = d.Position - 1;  // 0-based in the leader or the 008
        if (d.Tag == "000") value = Shown(record.GetLeaderValue(start, d.Length), fill);
        else if (d.Tag == "008") value = Shown(start >= 0 && static_cast<size_t>(start) < f008.size() ? f008.substr(static_cast<size_t>(start), static_cast<size_t>(d.Length)) : "", fill);
        else if (d.Tag == "005") value = f005;
        else continue;
        if (d.Editable && d.Tag != "005") {
            if (d.ValueList < 0 || d.ValueList >= kFixedFieldBoxes) continue;
            FixedFieldBox& box = boxes_[static_cast<size_t>(d.ValueList)];
            box.Definition = static_cast<int>(i);
            for (char c : d.AllowedValues) box.Codes.emplace_back(1, c);
            const size_t at = value.size() == 1 ? d.AllowedValues.find(value[0]) : std::string::npos;
            if (at != std::string::npos) box.Selected = static_cast<int>(at);
            else box.Typed = value;
        } else {
            if (d.ValueList < 0 || d.ValueList >= kFixedFieldLabels) continue;
            // The date entered on file, yymmdd, with its century.
            if (d.Tag == "008" && d.Position == 1 && value.size() >= 2)
                value = (value.substr(0, 2) > "65" ? "19" : "20") + value;
            labels_[static_cast<size_t>(d.ValueList)] = value;
        }
    }
    return {};
}

std::string FixedFieldEditorModel::BoxValue(int slot) const {
    const FixedFieldBox& b = Box(slot);
    if (b.Selected >= 0 && static_cast<size_t>(b.Selected) < b.Codes.size()) return b.Codes[static_cast<size_t>(b.Selected)];
    return b.Typed;
}

FixedFieldValidity FixedFieldEditorModel::Validity(int slot) const {
    const std::string value = BoxValue(slot);
    if (value.empty()) return FixedFieldValidity::Empty;
    const FixedFieldBox& b = Box(slot);
    if (b.Definition < 0) return FixedFieldValidity::Invalid;
    const std::string& allowed = ConfigLists().FixedFieldDefinitions[static_cast<size_t>(b.Definition)].AllowedValues;
    return allowed.find(value) != std::string::npos ? FixedFieldValidity::Valid : FixedFieldValidity::Invalid;
}

void FixedFieldEditorModel::Choose(int slot, int entry) {
    FixedFieldBox& b = boxes_[static_cast<size_t>(slot)];
    b.Selected = entry >= 0 && static_cast<size_t>(entry) < b.Codes.size() ? entry : -1;
    b.Typed.clear();
}

void FixedFieldEditorModel::Type(int slot, const std::string& text) {
    FixedFieldBox& b = boxes_[static_cast<size_t>(slot)];
    b.Selected = -1;
    for (size_t i = 0; i < b.Codes.size(); ++i)
        if (b.Codes[i] == text) b.Selected = static_cast<int>(i);
    b.Typed = b.Selected >= 0 ? std::string() : text;
}

bool FixedFieldEditorModel::Apply(Utf8MarcRecordClass& record, std::string& message) const {
    const auto& table = ConfigLists().FixedFieldDefinitions;
    for (int slot = 0; slot < kFixedFieldBoxes; ++slot) {
        const FixedFieldBox& b = Box(slot);
        // A box the definition file leaves unbound has nothing to write.
        if (b.Definition < 0) continue;
        const FixedFieldDefinition& d = table[static_cast<size_t>(b.Definition)];
        std::string value = BoxValue(slot);
        if (b.Selected < 0 && static_cast<int>(value.size()) > d.Length) value = value.substr(0, static_cast<size_t>(d.Length));
        if (value.empty() || d.AllowedValues.find(value) == std::string::npos) {
            message = kUndefinedValueMessage;
            return false;
        }
        std::string written;
        for (char c : value) written += c == '#' ? std::string(" ") : c == '|' ? record.MarcFill() : std::string(1, c);
        if (d.Tag == "000") record.ChangeLeaderValue(d.Position - 1, written);
        else if (d.Tag == "008") record.Change008Value(d.Position - 1, written);
    }
    return true;
}
