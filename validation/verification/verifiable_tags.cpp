/*
 * Turns a fixed table of tags, subfields and default vocabulary codes, overridden by saved
 * settings, into two linked views: option frames with chosen and available codes, and tag rows
 * holding the verification methods. Both live in the one state object that VerifiableTags returns.
 * WebVerifPropsReset has to run first, since it creates the rows and frames. After the codes in a
 * frame change, BuildVerifyTagLists carries them into the rows, and SaveVerifySettings then writes
 * the settings from the rows, not from the frames.
 */
#include "validation/verification/verifiable_tags.h"

#include "settings/reset_hooks.h"

#include "platform/events.h"
#include "record/text/text_helpers.h"
#include "record/text/utli_misc_non_utf8.h"
#include "settings/conversions.h"

#include "settings/settings_store.h"
#include "web/fetch/web_fetch.h"

namespace WebVerificationAssistant1 {

namespace {

struct Definition {
    const char* Tag;
    const char* Caption;
    // With its blanks removed this becomes the frame's label, the key of the row's subfield entry
    // and the end of the setting name: "a+b m+n" for 385 gives "a+bm+n" and "Verify385a+bm+n".
    // Changing it therefore leaves settings saved under the old name unread.
    const char* Verifiable;
    const char* NotVerifiable;
    const char* Identifying;
    // Blank-separated codes, used only when no setting exists for the tag and its subfields.
    const char* Defaults;
};

// The position in this table is the frame number, counted from 0, and the tab captions depend on
// it: 381 is number 11 and ends the first tab, 382 is number 12 and starts the second. A tag may
// appear twice with different subfields, as 376 does; it then has two frames but one row with two
// subfield entries.
constexpr Definition kDefinitions[] = {
    {"111", "Conference place", "c", "", "abcdefghijklmnopqrstuvwxyz0123456789", "naf"},
    {"336", "Content type", "a+b", "", "0268", "rdacontent lcgft lcsh"},
    {"368", "Person/Corp.", "abcd", "", "stuv0268", "lcsh lcdgt"},
    {"370", "Assoc. place", "abcefg", "", "stuv0268", "naf lcsh"},
    {"372", "Field of activity", "a", "", "stuv0268", "lcsh lcgft naf"},
    {"373", "Assoc. group", "a", "", "stuv0268", "naf lcsh lcdgt"},
    {"374", "Occupation", "a", "", "stuv0268", "lcsh lcdgt"},
    {"376", "Family $a", "a", "c", "stuv0268", "lcsh"},
    {"376", "Family $b", "b", "c", "stuv0268", "naf"},
    {"377", "Language", "a", "", "", "marc"},
    {"380", "Form of work", "a", "", "0268", "lcgft lcsh"},
    {"381", "Work/Expression", "a", "", "uv0268", "naf lcsh"},
    {"382", "Music medium", "abdp", "enrst", "v0268", "lcmpt lcsh"},
    {"385", "Audience", "a+b m+n", "", "02368", "lcsh afset lcdgt"},
    {"386", "Creator/Contrib.", "a+b m+n", "", "02368", "afset lcdgt lcsh"},
    {"388", "Time period", "a", "", "02368", "lcsh"},
    {"4XX", "Variant", "a", "ijw", "ijw04568", "naf"},
    {"5XX", "Related", "a", "ijw", "ijw04568", "naf"},
};

// The single 4XX frame stands for these five tags, each with a row of its own; 5XX is spread over
// the next list in the same way.
const char* const kReferenceTags4[] = {"400", "410", "411", "430", "451"};
const char* const kReferenceTags5[] = {"500", "510", "511", "530", "551"};

VerificationMethodEntry MakeMethod(const std::string& tag, const std::string& code) {
    VerificationMethodEntry method;
    method.Subfield2codes = code;
    method.VerificationMethod = VocabularyServiceKind(code);
    // Place reconstruction is for the associated places only, and only in the two
    // vocabularies that hold places.
    method.AllowsPlaceReconstruction = tag == "370" && InStr("naf lcsh", code) > 0;
    return method;
}

// Finds or creates the row for the tag, then the entry for the definition's subfields, and appends
// one method for each chosen code. The second 376 definition finds the row made by the first and
// adds entry "b" beside "a".
void AddVerifiableTagVocabularies(const std::string& tag, const std::string& chosen, const Definition& def) {
    VerifiableTagState& s = VerifiableTags();
    int rowNumber = 0;
    if (auto found = s.VerifiableTagRowByTag.find(tag); found != s.VerifiableTagRowByTag.end()) {
        rowNumber = found->second;
    } else {
        if (s.VerifiableTagCount() >= s.VerifiableTagCapacity) s.VerifiableTagCapacity += 25;
        VerifiableTagRow row;
        row.Tag = tag;
        row.IsReferenceTag = InStr("45", Left(tag, 1)) > 0;
        row.IsConferenceTag = tag == "111";
        s.Rows.push_back(row);
        // Row numbers count from 1, so they are taken after the push and lowered by one wherever
        // Rows is indexed.
        rowNumber = s.VerifiableTagCount();
        s.VerifiableTagRowByTag[tag] = rowNumber;
    }
    VerifiableTagRow& row = s.Rows[static_cast<size_t>(rowNumber - 1)];
    VerifiableSubfieldEntry* entry = nullptr;
    for (VerifiableSubfieldEntry& e : row.SubfieldEntries)
        if (e.VerifiableSubfields == def.Verifiable) {
            entry = &e;
            break;
        }
    if (!entry) {
        row.NotVerifiableSubfields = def.NotVerifiable;
        row.IdentifyingSubfields = def.Identifying;
        VerifiableSubfieldEntry e;
        e.VerifiableSubfields = def.Verifiable;
        e.VerifiableSubfieldsKey = RemoveSpaces(def.Verifiable);
        row.SubfieldEntries.push_back(e);
        // The pointer is taken only after the push, because growing the vector can move its
        // entries.
        entry = &row.SubfieldEntries.back();
    }
    for (const std::string& word : BlankSeparatedWords(chosen)) {
        YieldToEvents();
        entry->Methods.push_back(MakeMethod(tag, word));
    }
}

void WebVerifPropsResetOne(int& frameCounter, const Definition& def, const std::vector<std::string>& pool,
                           const std::string& application) {
    VerifiableTagState& s = VerifiableTags();
    // The counter starts at -1, so the first definition gets frame 0.
    const int n = ++frameCounter;
    const std::string tag = def.Tag;
    s.gblsWebVerificationTags += tag + " ";
    if (n == 0) s.Tab4Caption = "Verify, " + tag;
    if (n == 11) s.Tab4Caption += "-" + tag;
    if (n == 12) s.Tab5Caption = "Verify, " + tag + "+";
    s.OptionsFrameByTag.emplace(tag, n);
    s.FrameTagByIndex.emplace(n, tag);

    VerifyFrame& frame = s.Frames[static_cast<size_t>(n)];
    frame = VerifyFrame{};
    frame.Visible = true;
    frame.Caption = tag + ": " + def.Caption;
    frame.SfdsLabel = RemoveSpaces(def.Verifiable);

    const std::string key = "Verify" + tag + frame.SfdsLabel;
    std::string chosen = def.Defaults;
    // The test is for existence, not for content, so a setting that exists but is empty replaces
    // the defaults and leaves the frame with nothing chosen.
    if (PellworthClassCode::SettingExists(application, "General", key))
        chosen = PellworthClassCode::GetSettingValue(application, "General", key);
    // The blanks on both sides make the search below match whole codes: " naf lcsh " contains "
    // lcsh ", but a code that is merely part of a longer one is not found and stays available.
    const std::string padded = " " + chosen + " ";
    for (const std::string& word : BlankSeparatedWords(chosen)) {
        YieldToEvents();
        frame.Chosen.push_back(word);
    }
    for (const std::string& code : pool)
        if (InStr(padded, " " + code + " ") == 0) frame.Available.push_back(code);
    frame.RemoveButtonEnabled = !frame.Chosen.empty();
    frame.AddButtonEnabled = !frame.Available.empty();
    // -1 means that nothing is selected, as the list is empty.
    frame.ChosenSelected = frame.Chosen.empty() ? -1 : 0;
    frame.AvailableSelected = frame.Available.empty() ? -1 : 0;

    const std::string trimmed = TrimBlanks(chosen);
    if (tag == "4XX") {
        for (const char* t : kReferenceTags4) AddVerifiableTagVocabularies(t, trimmed, def);
    } else if (tag == "5XX") {
        for (const char* t : kReferenceTags5) AddVerifiableTagVocabularies(t, trimmed, def);
    } else {
        AddVerifiableTagVocabularies(tag, trimmed, def);
    }
}

// Appends to the methods already there, so the caller must have cleared them or codes would
// double. The key is needed besides the tag to tell the two 376 entries apart.
void RefillVerifiableTagVocabularies(const std::string& tag, const std::string& key, const std::string& chosen) {
    for (VerifiableTagRow& row : VerifiableTags().Rows) {
        if (row.Tag != tag) continue;
        for (VerifiableSubfieldEntry& entry : row.SubfieldEntries) {
            if (entry.VerifiableSubfieldsKey != key) continue;
            for (const std::string& word : BlankSeparatedWords(chosen)) entry.Methods.push_back(MakeMethod(tag, word));
            return;
        }
    }
}

}  // namespace

VerifiableTagState& VerifiableTags() {
    static VerifiableTagState state;
    return state;
}

std::vector<std::string> BlankSeparatedWords(const std::string& text) {
    return UtliMiscNonUtf8::BlankSeparatedWords(text);
}

// Rebuilds everything from the table and the settings, dropping frame choices that were not saved.
// Row pointers obtained earlier from VerifiableTagRowFor are invalid afterwards.
void WebVerifPropsReset(const std::string& application) {
    VerifiableTagState& s = VerifiableTags();
    // The leading blank, with the one added after each tag, leaves every tag enclosed in blanks.
    // The list holds 4XX and 5XX as such, not the tags they stand for.
    s.gblsWebVerificationTags = " ";
    s.gbloVerificationresultMasterIndex.clear();
    s.VerifiableTagRowByTag.clear();
    s.OptionsFrameByTag.clear();
    s.FrameTagByIndex.clear();
    s.Rows.clear();
    s.VerifiableTagCapacity = 60;
    s.Tab4Caption.clear();
    s.Tab5Caption.clear();
    const std::vector<std::string> pool = BlankSeparatedWords(kVerifyVocabularyPool);
    int frameCounter = -1;
    for (const Definition& def : kDefinitions) WebVerifPropsResetOne(frameCounter, def, pool, application);
    // Frames beyond the last definition are hidden, which also makes BuildVerifyTagLists pass over
    // them.
    for (int n = frameCounter + 1; n < kVerifyFrameCount; ++n) s.Frames[static_cast<size_t>(n)].Visible = false;
}

// Returns null for a tag without a row. That includes "4XX" and "5XX", whose rows are stored under
// tags such as 400 and 510.
const VerifiableTagRow* VerifiableTagRowFor(const std::string& tag) {
    const VerifiableTagState& s = VerifiableTags();
    auto found = s.VerifiableTagRowByTag.find(tag);
    if (found == s.VerifiableTagRowByTag.end()) return nullptr;
    return &s.Rows[static_cast<size_t>(found->second - 1)];
}

// Empties the methods of all rows and refills them from the visible frames. Rows and entries
// themselves are kept, so an entry whose frame has no chosen codes ends up without methods.
void BuildVerifyTagLists() {
    VerifiableTagState& s = VerifiableTags();
    for (VerifiableTagRow& row : s.Rows)
        for (VerifiableSubfieldEntry& entry : row.SubfieldEntries) entry.Methods.clear();
    for (int n = 0; n < kVerifyFrameCount; ++n) {
        const VerifyFrame& frame = s.Frames[static_cast<size_t>(n)];
        if (!frame.Visible) continue;
        std::string chosen;
        for (const std::string& code : frame.Chosen) chosen += (chosen.empty() ? "" : " ") + code;
        chosen = TrimBlanks(chosen);
        if (s.FrameTagByIndex.find(n) == s.FrameTagByIndex.end()) continue;
        // The tag is read back from the caption, "376: Family $a" giving "376", so captions must
        // keep starting with the three-character tag.
        const std::string tag = Left(frame.Caption, 3);
        if (tag == "4XX") {
            for (const char* t : kReferenceTags4) RefillVerifiableTagVocabularies(t, frame.SfdsLabel, chosen);
        } else if (tag == "5XX") {
            for (const char* t : kReferenceTags5) RefillVerifiableTagVocabularies(t, frame.SfdsLabel, chosen);
        } else {
            RefillVerifiableTagVocabularies(tag, frame.SfdsLabel, chosen);
        }
    }
}

// Writes one setting per subfield entry, under the same names the reset reads. The five rows from
// 400 to 451 all write "Verify4XXa"; they were filled from one frame, so they repeat the same
// value.
void SaveVerifySettings(const std::string& application) {
    for (const VerifiableTagRow& row : VerifiableTags().Rows) {
        for (const VerifiableSubfieldEntry& entry : row.SubfieldEntries) {
            std::string key;
            if (Left(row.Tag, 1) == "4")
                key = "Verify4XX" + entry.VerifiableSubfieldsKey;
            else if (Left(row.Tag, 1) == "5")
                key = "Verify5XX" + entry.VerifiableSubfieldsKey;
            else
                key = "Verify" + row.Tag + entry.VerifiableSubfieldsKey;
            // Joins the codes with single blanks, in method order, which is the form the reset
            // splits again. An entry without methods is written as an empty value, not skipped.
            std::string value;
            for (const VerificationMethodEntry& m : entry.Methods)
                value += (value.empty() ? "" : " ") + m.Subfield2codes;
            PellworthClassCode::SaveSettingValue(application, "General", key, value);
        }
    }
}

// Connects the reset and the saving to the shared option hooks, so it must run before code that
// relies on those hooks.
void InstallVerifySettingsHooks() {
    OptionHooks().WebVerifPropsReset = [](const std::string& application) { WebVerifPropsReset(application); };
    OptionHooks().SaveVerifySettings = [](const std::string& application) { SaveVerifySettings(application); };
}

}  // namespace WebVerificationAssistant1
