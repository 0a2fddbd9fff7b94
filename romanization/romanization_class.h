#pragma once

// The romanization assistant: the languages that the master file of the configuration
// folder lists, each with its Latin-to-script and script-to-Latin tables, and the
// conversion of one subfield's text by one of them.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "chars/utf8_char.h"

// The texts view what the table keeps (the language file's content or its own copies).
struct RomanizationMapping {
    std::string_view Source;
    std::string_view Target;
    std::string_view ContextForm;
    bool HasContextForm = false;
    int32_t SourceLengthInCharacters = 0;
    int32_t SourceLengthInOctets = 0;
    bool WordStartOnly = false;
    bool WordEndOnly = false;
    bool InsideWordOnly = false;
};

// First character of a source -> group number (from 1): open addressing on the
// character's octets (a first character has four at the most).
class FirstCharacterIndex {
public:
    // The group number; raises kSubscriptOutOfRange for a character without a group.
    int at(std::string_view firstCharacter) const;
    // The group number, 0 for none.
    int Find(std::string_view firstCharacter) const;
    // The group number of a character's key, `number` given to a character without one.
    int FindOrAdd(uint64_t key, int number);
    size_t size() const { return count_; }
    // A first character's octets and their count in one number (0 for a longer text).
    static uint64_t KeyOf(std::string_view firstCharacter);

private:
    struct Slot {
        uint64_t Key = 0;  // 0: empty
        int Number = 0;
    };
    size_t SlotOf(uint64_t key) const;
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

// The mappings by the first character of their source: groups in the order their first
// sources were met, each in file order, all in one block.
struct RomanizationTable {
    RomanizationTable() = default;
    RomanizationTable(const RomanizationTable& other);
    RomanizationTable& operator=(const RomanizationTable& other);
    RomanizationTable(RomanizationTable&&) noexcept = default;
    RomanizationTable& operator=(RomanizationTable&&) noexcept = default;

    FirstCharacterIndex FirstCharacterGroup;
    std::vector<std::span<const RomanizationMapping>> Groups;
    // Adds a copy of the mapping with texts of the table's own.
    void Add(const RomanizationMapping& mapping);
    // Adds the mappings as they are, in turn: their texts are kept by the table already
    // (Keep, KeepAlive).
    void AddAllKept(const std::vector<RomanizationMapping>& mappings);
    // A copy of the text that lives as long as the table and its copies.
    std::string_view Keep(std::string_view text);
    // Keeps a text whose parts the table's mappings view.
    void KeepAlive(std::shared_ptr<std::string> text);
    const std::span<const RomanizationMapping>* GroupFor(std::string_view firstCharacter) const;

private:
    // Points the groups into `mappings_` again, from their sizes.
    void PlaceGroups();
    std::vector<RomanizationMapping> mappings_;
    // Copies of a table share these; a block only ever grows within its reserved room,
    // so what a view points at never moves.
    std::vector<std::shared_ptr<std::string>> texts_;
    bool lastIsBlock_ = false;
};

// One position of decomposed Korean text: a jamo slot (code 0 for an empty slot) or
// another character.
struct JamoElement {
    int32_t JamoCode = 0;
    std::string CharText;
    bool IsJamo = false;
};

struct RomanizationLanguageRecord {
    std::string Name, DisplayName, Code;
    bool NoRomanization = false, DoNotUse880Field = false, AllowCaseVariation = false;
    std::string ApostropheCharacters;
    bool HasApostropheCharacters = false;
    bool AllowDefineButton = false, BySyllables = false, RightToLeft = false;
    RomanizationTable RomanToScript;
    std::string R2sFieldsIncluded, R2sSubfieldsAlwaysExcluded, R2sOtherSubfieldsExcludedByTag, R2sSubfield6Code;
    bool R2sCreateEmpty880s = false, R2sIncludeFormattingCharactersLcPattern = false;
    RomanizationTable ScriptToRoman;
    std::string S2rFieldsIncluded, S2rSubfieldsAlwaysExcluded, S2rOtherSubfieldsExcludedByTag;
    bool S2rCreateEmptyFields = false;
    std::string UppercaseFirstCharacterInSubfield = "False";
    bool PersonalNameHandling = false;
    // The "key=value" lines of the sections the format does not know, by section name
    // (upper case, without brackets): data for a built-in conversion (the Korean hanja
    // readings); no table is made of them.
    std::map<std::string, std::unordered_map<std::string, std::string>> OtherSections;
};

// What the language list shows of a language file (the Romanize menu, the options dialog):
// read from the file's layout, without building its tables.
struct RomanizationLanguageSummary {
    std::string Name, DisplayName;
    // Whether the Latin-to-script and the script-to-Latin table each take a mapping.
    bool RomanToScript = false, ScriptToRoman = false;
};

// A language of the list: its summary, and its record, built from the file's text when a
// conversion first needs its tables (defined in romanization_class.cpp).
struct RomanizationLanguageEntry;

class RomanizationClass {
public:
    RomanizationClass();

    // Trimmed; "\" reads as "/"; a folder ending gets "/". Another folder drops the loaded
    // languages: they are read from it when first asked for.
    void SetConfigurationFilePath(const std::string& folder);
    const std::string& ConfigurationFilePath() const { return configurationFilePath_; }

    int16_t RomanizationLanguageCount() const {
        EnsureLanguagesLoaded();
        return static_cast<int16_t>(languages_.size());
    }
    void SetRomanizationLanguageIndex(int16_t index);
    int16_t RomanizationLanguageIndex() const { return languageIndex_; }
    std::string RomanizationLanguageName() const;
    std::string RomanizationLanguageDisplayName() const;
    bool RomanizationLanguageVernacularToRomanized() const;
    bool RomanizationLanguageRomanizedToVernacular() const;
    void SetUseDoubleWidthDiacritics(bool on) { useDoubleWidthDiacritics_ = on; }
    bool UseDoubleWidthDiacritics() const { return useDoubleWidthDiacritics_; }

    std::string RomanizeText(const std::string& sRecordType, const std::string& sTag,
                             const std::string& sSubfieldCode, const std::string& sText,
                             const std::string& sLanguageOrScriptName);
    bool MostRecentRomanizationWasVernacularToLatin() const { return mostRecentVernacularToLatin_; }

    bool KoreanUseRevisedScheme() const { return koreanUseRevisedScheme_; }
    void SetKoreanUseRevisedScheme(bool on) { koreanUseRevisedScheme_ = on; }

    // Adds a language read elsewhere at the end of the list (tests and the fuzz target).
    void AppendLanguage(RomanizationLanguageRecord language);
    // A loaded language by its 0-based number (nullptr outside the list); its tables are
    // built here when no conversion has needed them yet.
    const RomanizationLanguageRecord* Language(int index) const;
    // How many of the loaded languages have their tables built.
    int BuiltLanguageCount() const;

    // "_" becomes a blank; "&H", "U+", "&x", "&X", "&h" with four hex digits a character.
    static std::string DecodeCharacterNotation(const std::string& text);

    // Reads one language file's lines into a new language record (also used on text
    // that never was a file). `number` is the language's 1-based place in the list.
    static RomanizationLanguageRecord ParseLanguageFile(const std::string& content, int number);
    // The same file's names and directions, as the parse would give them, from its layout
    // alone: no table is built.
    static RomanizationLanguageSummary ReadLanguageSummary(const std::string& content, int number);

    // Converts with one table; `latinToScript` picks the comparison rules.
    std::string TransliterateWithTable(const std::string& text, const RomanizationTable& table,
                                       bool latinToScript, int languageIndex);
    // Every apostrophe character of the language becomes "'"; `octets` gets the text's length.
    std::string MarkApostropheCharacters(const std::string& text, int languageIndex, long& octets);

    // The text with the capital a heading's word takes: the first letter, or, after the
    // article al-, which stays in lower case, the letter after it ("al-Rabāṭ", as the ALA-LC
    // Arabic table writes names).
    std::string CapitalizedHeadingWord(const std::string& text);

    // Greek to Latin: the table word by word, with the numerals, the subscript iota written
    // beside its vowel, the unwritten rough breathing of monotonic text (a language file
    // with the section GREEKROUGHBREATHING) and words in capitals.
    std::string RomanizeGreek(const std::string& text, int languageIndex);
    // A section of the current language's file the format does not know, by its name in
    // upper case ("GREEKNUMERALS"); empty when the file has none.
    const std::unordered_map<std::string, std::string>& CurrentLanguageSection(const char* name) const;

    // Hangul to Latin (the built-in Korean conversion).
    // Hanja in the text read as hangul by the Korean language file's readings (its
    // sections KOREANHANJA... ); the text unchanged without hanja or readings.
    std::string KoreanHanjaToHangul(const std::string& text);
    // A section of the Korean language file ("KOREANWORDS"); empty when the file has none.
    const std::unordered_map<std::string, std::string>& KoreanSection(const char* name) const;
    // The text with the words and phrases of the file's whole-word list in their written form.
    std::string KoreanWholeWords(const std::string& text) const;
    // The romanized words of the file's proper nouns with a capital, and of its loanwords
    // with an l for their first ㄹ (each romanized word set against its hangul word).
    std::string KoreanWordForms(const std::string& hangul, const std::string& romanized);
    std::string RomanizeKorean(const std::string& sRecordType, const std::string& sTag,
                               const std::string& sSubfieldCode, const std::string& sText);

    // Korean steps, public for their tests.
    bool IsPersonalNameSubfield(const std::string& sRecordType, const std::string& sTag,
                                const std::string& sSubfieldCode) const;
    std::string SplitKoreanWords(const std::string& sText);
    static bool RomanizeText_Details_Korean_IsIt(const std::string& sUcsHex);
    void DecomposeHangulSyllables(const std::string& sText);
    std::string RomanizeJamoSequence(const std::string& sSubfieldCode);
    std::string RomanizeJamoRevisedRules(const JamoElement& left, const JamoElement& right, int32_t lPosition);
    bool RomanizeText_Details_Korean_Transliterate_TestWord(int32_t lPosition, const int32_t& lStart,
                                                            const int32_t& lStop,
                                                            const std::string& sStringOfHexValues) const;
    int32_t JamoCount() const { return jamoCount_; }
    const JamoElement& Jamo(int32_t index) const { return jamo_[static_cast<size_t>(index)]; }

private:
    void EnsureLanguagesLoaded() const;
    // The summary of a loaded language (nullptr outside the list).
    const RomanizationLanguageSummary* Summary(int index) const;
    void BuildKoreanSurnames();
    // Whether the syllable whose initial stands at the position is one read tensed after a
    // vowel, ㄴ, ㄹ, ㅁ or ㅇ inside a word (법, 권, 점; 병 after ㅇ or ㅁ).
    bool TensedSyllableAt(int32_t initialPosition, bool afterNgOrM) const;
    // The reading of a final before the next syllable's initial; absorbs is set when the
    // reading stands for the initial too.
    std::string FinalBeforeInitial(int32_t lPosition, bool& absorbs);
    // The finals with rules of their own words: ㄴ, ㄹ and ㄼ (fallback: the final alone).
    std::string NieunBeforeInitial(int32_t pos, int32_t initial, const std::string& fallback, bool& absorbs);
    std::string RieulBeforeInitial(int32_t pos, int32_t initial, const std::string& fallback, bool& absorbs);
    std::string RieulBieupBeforeInitial(int32_t pos, int32_t initial, const std::string& fallback, bool& absorbs);
    // The element at the position, or an empty one outside the text.
    const JamoElement& JamoAt(int32_t index) const;
    void LoadRomanizationMaster() const;
    void LoadLanguageFile(const std::string& path) const;
    std::string TransliterateByCharacters(const std::string& text, const RomanizationTable& table,
                                          bool latinToScript, int languageIndex);
    std::string TransliterateBySyllables(const std::string& text, const RomanizationTable& table,
                                         bool latinToScript, int languageIndex);

    std::string configurationFilePath_;
    // Read from the configuration folder at first use (menus, romanization). A language
    // is never changed once read, so assistants that read the same file share its entry.
    mutable std::vector<std::shared_ptr<RomanizationLanguageEntry>> languages_;
    // The lower-case forms of the non-ASCII sources met by the tables built from this
    // folder: the language files repeat their parents' tables, so most sources recur.
    mutable std::unordered_map<std::string, std::string> lowerCaseForms_;
    mutable bool languagesLoaded_ = false;
    int16_t languageIndex_ = -1;
    bool useDoubleWidthDiacritics_ = false;
    bool koreanUseRevisedScheme_ = true;
    bool mostRecentVernacularToLatin_ = false;
    int currentLanguageNumber_ = 0;
    Utf8CharClass chars_;
    bool isPersonalName_ = false;
    std::unordered_set<std::string> koreanTwoSyllableSurnames_;
    std::vector<JamoElement> jamo_;  // element 0 and the one after the last in use are blanks
    int32_t jamoCount_ = 0;
    JamoElement emptyJamo_{0, "", true};
};

// The Chinese steps (chinese_romanization.cpp). The particle 了 in a text, before the table
// reads it: " le " where it follows a character and no verb of liao follows it.
std::string MarkChineseParticles(const std::string& text);
// A personal name's romanized $a in LC's heading form ("Liu, Xugong"), from its characters
// and the table's syllables ("Liu xu gong"); the romanized text as it is when the name has
// other than one syllable to a character.
std::string ChinesePersonalNameHeading(const std::string& vernacular, const std::string& romanized);
