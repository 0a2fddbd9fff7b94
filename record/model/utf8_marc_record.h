#pragma once

// One MARC 21 record held in memory: field entries linked into a filing chain, each
// with its own chain of subfield entries, a field cursor and a subfield cursor, ISO 2709
// in and out, leader and fixed fields, and the special characters of the record's
// encoding. Texts are byte strings (MARC-8 bytes, Latin-1 bytes or UTF-8 octets,
// following Utf8Mode()); positions count octets.
//
// The class is shared by several subsystems; each keeps its members in the region
// marked for it below and its definitions in the files the region names.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "record/model/record_codes.h"
#include "record/model/record_store.h"
#include "record/model/record_view.h"
#include "record/order/field_order.h"
#include "record/text/text_helpers.h"
#include "record/display/record_display.h"

class Utf8CharClass;
struct MarcXmlRecordElements;

class Utf8MarcRecordClass {
public:
    // Index limit of the store: a record holds at most this many field entries (deleted
    // ones included) and a field at most this many subfield entries. Adding beyond it is
    // refused and reported through LastStoreError().
    static constexpr int kMaxEntries = RecordStore::kMaxEntries;

    using SubfieldEntry = RecordSubfieldEntry;
    using FieldEntry = RecordFieldEntry;

    // A kind group's field-order rules (entries 1 to FldOrderCount).
    using FldOrderRule = FieldOrderRule;
    using FldOrderTable = FieldOrderTable;

    // The 880 pairing switches; the holdings and the other group share one pair.
    struct PairingSwitches {
        bool Paired880 = false;
        bool PairedLc880 = false;
    };

    enum KindGroup { kGroupAuthority = 0, kGroupBibliographic = 1, kGroupHoldings = 2, kGroupOther = 3 };

    Utf8MarcRecordClass();
    ~Utf8MarcRecordClass();
    Utf8MarcRecordClass& operator=(const Utf8MarcRecordClass&) = delete;

    // A count that every entry point that changes what the record holds or how it is
    // written raises (the loads, the field, subfield, leader and 008 edits, the output
    // character set, the whole-record conversions): a text written of the record stays
    // good while the count stays the same. Starts at 0 and is never lowered.
    unsigned long Revision() const { return revision_; }
    // A record of its own with what this one holds and its settings (ParsedMarcRecord's Copy).
    std::unique_ptr<Utf8MarcRecordClass> CopyOfRecord() const;
    // Holds what `other` holds (its leader and fields) in place of this record's own, as
    // reading other's ISO 2709 text here would (the fields filed by this record's rules,
    // this record's settings kept, its cursor on the first field, a load report of its own:
    // none), without writing or reading that text. Where the read would translate the
    // text or judge its character set from its octets (another set in than other writes,
    // another set out than in, the LC pattern, a blank Leader/09 read as UTF-8) nothing is
    // taken and false is given: then only reading the text tells what this record makes
    // of it.
    bool TakeRecordOf(const Utf8MarcRecordClass& other);
    // TakeRecordOf, or, where it refuses, the read of other's text (a copy of other written
    // for it).
    void TakeRecordOrTextOf(const Utf8MarcRecordClass& other);
    // Reads `text`, other's ISO 2709 form, or with no text takes other as it is held
    // (TakeRecordOrTextOf).
    void ReadTextOrTakeRecordOf(const std::string& text, const Utf8MarcRecordClass& other);
    // What reading `written` here would leave, `written` being the text MarcRecordOut just
    // gave for this record as it stands, without reading it: the record takes over a copy
    // of itself (TakeRecordOf: the fields numbered afresh in record order, filed by this
    // record's rules) and keeps `written` as the text read (MarcRecordIn, its directory).
    // False, with nothing changed, where only the read tells what the record makes of the
    // text: where TakeRecordOf refuses, for a record written in MARC-8 (what the read of
    // its text translates), for a record longer than a leader can state, and for a text
    // holding the alif, which the writer puts for a right half ring.
    bool TakeOwnWrittenText(const std::string& written);
    // The same without the text, for a record that is not to be written for it: the record
    // takes over a copy of itself and keeps no text read (MarcRecordIn empty), but the
    // octets the text would have held (OwnRecordTaken), which stand for that text where the
    // record's own octets are asked for. A record longer than a leader can state, whose
    // text no read takes as written, is taken too (the leader states 99999 as the writer
    // puts it). False, with nothing changed, where TakeRecordOf refuses, for a record kept
    // in MARC-8, for one that holds the alif or a right half ring (written as the alif),
    // and for a record MarcRecordOut writes as the empty text. It settles the record as a
    // write does. `alike`, a record kept beside this one (the copy a run keeps for its
    // restore), is taken over in place of a copy of this record where it is written as
    // this record is (WritesAlike) and was read as this one was (its long-record base):
    // what the take gives is the same, nothing copied.
    bool TakeOwnRecord(const Utf8MarcRecordClass* alike = nullptr);
    // What the writer would have written of the record when it last took itself over
    // (TakeOwnRecord): the leader, and each field's octets without its terminator, in the
    // writer's order. Null when the record was read or taken over since, or never so taken.
    struct OctetsWritten {
        std::string Leader;
        std::vector<std::pair<std::string, std::string>> Fields;
    };
    const OctetsWritten* OwnRecordTaken() const { return ownRecordTaken_ ? &*ownRecordTaken_ : nullptr; }

    // --- Record store and settings (utf8_marc_record.cpp) ---------------------------
    const std::string& Nuc() const { return nuc_; }
    void SetNuc(const std::string& value);
    const std::string& NucSubfield5List() const { return nucSubfield5List_; }
    bool MarcRecordModified() const { return marcRecordModified_; }
    bool MarcRecordTranslated() const { return marcRecordTranslated_; }
    bool FldsOutOfOrder() const { return fldsOutOfOrder_; }
    const std::string& FldsWithSfdsOutOfOrder() const { return fldsWithSfdsOutOfOrder_; }
    bool RecordIsNew() const { return recordIsNew_; }
    int FldCount() const { return store_.Count(); }
    const std::string& LinkageMark() const { return linkageMark_; }
    bool RemoveDuplicative035Fields() const { return removeDuplicative035Fields_; }
    const std::string& SortingIndicatorFor653Field() const { return sortingIndicatorFor653Field_; }
    // Stores one digit: the first character of the trimmed value, "9" for anything else.
    void SetSortingIndicatorFor653Field(const std::string& value);
    const std::string& NationalAuthorityInstitutions() const { return nationalAuthorityInstitutions_; }
    // Stored in comparison form.
    void SetNationalAuthorityInstitutions(const std::string& value);
    // Read by the place-name rules: on, an Australian state's qualifier expands to the
    // state's name; off, to "Australia" with the heading kept.
    bool AustralianSubdivisionPractice() const { return australianSubdivisionPractice_; }
    void SetAustralianSubdivisionPractice(bool value) { australianSubdivisionPractice_ = value; }
    // Blank-separated tags the empty-subfield test looks at; "*" (every tag) when unset.
    std::string FieldsToTestForEmptySubfieldsAuth() const;
    std::string FieldsToTestForEmptySubfieldsBib() const;
    std::string FieldsToTestForEmptySubfieldsHold() const;
    void SetFieldsToTestForEmptySubfieldsAuth(const std::string& value);
    void SetFieldsToTestForEmptySubfieldsBib(const std::string& value);
    void SetFieldsToTestForEmptySubfieldsHold(const std::string& value);
    bool TestFieldOrder() const { return testFieldOrder_; }
    void SetTestFieldOrder(bool value) { testFieldOrder_ = value; }
    // Direct read access to the store for code that walks it without moving cursors.
    const FieldEntry& FieldAt(int index) const { return store_.Field(index); }
    // Read views that never move a cursor (see record/model/record_view.h): every
    // non-deleted field in filing order, or those whose tag matches the patterns as
    // TagCompare matches them ("1XX 4XX").
    FieldRange Fields() const { return FieldRange(store_); }
    FieldRange FindFields(const std::string& tagPatterns) const { return FieldRange(store_, tagPatterns); }
    // The last refusal of the store (entry limit reached), empty when none.
    const std::string& LastStoreError() const { return lastStoreError_; }
    // The record's character object, for all character work: a tool the record makes on
    // first use, not part of what it holds, so a rule reading a const record may use it.
    Utf8CharClass& CharObject() const;

    // --- Record start and ISO 2709 input (utf8_marc_record_in.cpp) ------------------
    void NewRecord(const std::string& recordType, const std::string& bibliographicLevel);
    const std::string& MarcRecordIn() const { return marcRecordIn_; }
    void SetMarcRecordIn(const std::string& marcRecord);
    // The same, the record taking over the text's memory (the text is left with what the
    // record held before, of no use but its capacity): a reader of many records saves a copy.
    void SetMarcRecordIn(std::string&& marcRecord);
    // How a load stores the subfields it reads: appended directly, as SfdAdd would add
    // them while loading (what SetMarcRecordIn does), or through SfdAdd one by one (the
    // road the direct one is compared with).
    enum class SubfieldLoading { Direct, ThroughSfdAdd };
    // SetMarcRecordIn with the subfields stored as `loading` says.
    void LoadMarcRecordIn(const std::string& marcRecord, SubfieldLoading loading);
    bool IsMarc(const std::string& suspect) const;
    // Why the last text given to IsMarc failed, empty when it passed.
    static std::string IsMarcProblem(const std::string& suspect);
    // What a load says of a text of that many octets, longer than its leader can state, read
    // by its directory's field lengths; `statedLength` is what the leader's length gives.
    static std::string LongRecordReadLine(size_t recordOctets, const std::string& statedLength);
    // Structural problems met by the last load, one line each ("" when none): why the
    // text failed the structure check, or which directory entries could not be read
    // as they stand. The record keeps every field that could be read.
    const std::string& LoadReport() const { return loadReport_; }
    const std::string& Directory() const { return directory_; }

    // --- ISO 2709 output (utf8_marc_record_out.cpp) ---------------------------------
    // The record as one ISO 2709 text; empty when the record has no field entries, or
    // when a field is too long for the format (see MarcRecordOutError). A record longer
    // than the 99,999 octets a leader can state (one read from MARCXML) is written whole
    // all the same, so that it travels between the program's parts: its leader states
    // 99999, as do the base address and starting positions beyond it, and the loader reads
    // it back by its directory's field lengths. Such a text is no ISO 2709 record: the
    // error says so, and whatever writes a MARC file refuses it (Iso2709TooLongProblem).
    std::string MarcRecordOut();
    // MarcRecordOut appended to `into` (a writer of many records keeps one buffer); false,
    // with `into` as it was, where MarcRecordOut gives the empty text.
    bool AppendMarcRecordOut(std::string& into);
    // The octets MarcRecordOut would give (0 where it gives the empty text), measured
    // without writing the record; it settles the record as a write does.
    size_t MarcRecordOutLength();
    // Whether MarcRecordOut would write this record and `other` as the same text, told
    // without writing either: the character set written, the leader but for the positions
    // writing sets, and the fields written, in filing order, with their tags, indicators and
    // subfields. Two records that differ only in what writing itself settles (a 502 recast,
    // a right half ring written as the alif, an unprintable leader octet) count as unlike.
    bool WritesAlike(const Utf8MarcRecordClass& other) const;
    // The fields MarcRecordOut writes, in its order, each as the tag and the octets it writes
    // for the field but its terminator (indicators and subfields, or the control data; a
    // right half ring as the alif), without writing the record. Settle the record first
    // (MarcRecordOutLength) to have the fields a write would give.
    std::vector<std::pair<std::string, std::string>> FieldTextsAsWritten() const;
    // Whether FieldTextsAsWritten() gives `fields`, asked without making the texts; false
    // too where a field's written text is not its stored octets as they stand (a field
    // ending in a terminator, a right half ring written as the alif).
    bool FieldTextsAsWrittenAre(const std::vector<std::pair<std::string, std::string>>& fields) const;
    // The leader MarcRecordOut writes (printable, its lengths and base address, the counts
    // and entry map), without writing the record; empty where MarcRecordOut gives the empty
    // text. It settles the record as a write does.
    std::string LeaderAsWritten();
    // Why the last MarcRecordOut gave no record although the record has fields, or why the
    // text it gave cannot be written to a MARC file.
    const std::string& MarcRecordOutError() const { return marcRecordOutError_; }
    // Why a record text of that many octets cannot be written to a MARC file; empty when
    // it can.
    static std::string Iso2709TooLongProblem(size_t recordOctets);

    // --- Field cursor and search (utf8_marc_record_fields.cpp) ----------------------
    int FldPointer() const { return fldPointer_; }
    // Whether the field cursor stands on a field.
    bool HasCurrentField() const { return fldPointer_ >= 0 && fldPointer_ < store_.Count(); }
    void SetFldPointer(int index);
    bool FldWasFound() const { return fldWasFound_; }
    bool FldMoveFirst(bool skipDeletedFields);
    bool FldMoveNext(bool skipDeletedFields);
    bool FldMovePrev(bool skipDeletedFields);
    bool FldMoveLast(bool skipDeletedFields);
    bool FldMoveTop();
    bool FldFindFirst(const std::string& tagToFind, const std::string& normalizedFieldText);
    bool FldFindNext(const std::string& tagToFind, const std::string& normalizedFieldText);
    bool FldTestFirst(const std::string& tag);
    bool TagCompare(const std::string& tagWantedOrListOfTags, const std::string& comparisonTag,
                    int tagWantedLength = 3) const;

    // --- Field readers (utf8_marc_record_fields.cpp) --------------------------------
    std::string FldTag() const;
    std::string FldInd() const;
    std::string FldInd1() const;
    std::string FldInd2() const;
    std::string FldText() const;
    std::string FldTextWithOnlyCertainSubfields(const std::string& subfieldsToInclude,
                                                const std::string& subfieldsToExclude) const;
    std::string FldTagTrue() const;
    bool FldIsControl() const;
    bool FldDeleted() const;
    bool FldChanged() const;
    void FldLoadInfo(std::string& tag, std::string& indicators, std::string& field) const;
    std::string FldNorm();
    std::string FldNormNaco();

    // --- Field editing (utf8_marc_record_field_edit.cpp) ----------------------------
    void SetFldTag(const std::string& newTag);
    void SetFldInd(const std::string& newIndicators);
    void SetFldInd2(const std::string& newValue);
    void SetFldText(const std::string& newText);
    void FldDelete();
    void SetFldChanged(bool value);
    void FldChangedClearAll();
    void FldChange(const std::string& tag, const std::string& indicators, const std::string& field);
    void FldReset(const std::string& tag, const std::string& indicators, const std::string& field);
    void FldAdd(const std::string& newTag, const std::string& newIndicators,
                const std::string& newFieldText, bool forceToFirstPosition = false);
    void FldAddGeneric(const std::string& newTag, const std::string& newIndicators,
                       const std::string& newFieldText, int forceTagLength = 3);
    void FldInsertAfter(const std::string& newTag, const std::string& newInd, const std::string& newFieldText);
    void FldInsertBefore(const std::string& newTag, const std::string& newInd, const std::string& newFieldText);

    // --- Subfield cursor and search (utf8_marc_record_subfields.cpp) ----------------
    int SfdPointer() const { return sfdPointer_; }
    // Whether the subfield cursor stands on a subfield of the current field, and whether it
    // was put above the first one (SfdMoveTop), where no subfield text is read.
    bool HasCurrentSubfield() const {
        return HasCurrentField() && sfdPointer_ >= 0 && sfdPointer_ <= Cur().SfdTop;
    }
    bool SfdAtTop() const { return sfdAtTop_; }
    void SetSfdPointer(int value) {
        if (fldPointer_ >= 0 && fldPointer_ < store_.Count() && value >= 0 && value <= Cur().SfdTop) {
            sfdPointer_ = value;
            sfdWasFound_ = true;
        } else {
            sfdPointer_ = -1;
            sfdWasFound_ = false;
        }
    }
    bool SfdWasFound() const { return sfdWasFound_; }
    bool SfdMoveFirst(bool ignoreDeletedSubfields);
    bool SfdMoveLast(bool skipDeletedSubfields);
    bool SfdMoveNext(bool skipDeletedSubfields);
    bool SfdMovePrev(bool skipDeletedSubfields);
    bool SfdMoveTop();
    bool SfdMoveBottom();
    bool SfdFindFirst(const std::string& subfieldCode, const std::string& normalizedSubfieldText);
    bool SfdFindNext(const std::string& subfieldCode, const std::string& normalizedSubfieldText);
    bool SfdFindLast(const std::string& subfieldCode, const std::string& normalizedSubfieldText);
    // References into the store: valid until the record is next changed.
    const std::string& SfdCode() const;
    const std::string& SfdText() const;
    std::string SfdNorm();
    std::string SfdNormNaco();
    bool SfdDeleted() const;

    // --- Subfield editing (utf8_marc_record_subfield_edit.cpp) ----------------------
    void SfdAdd(const std::string& subfieldCode, const std::string& subfieldText);
    void SfdInsertBefore(const std::string& subfieldCode, const std::string& subfieldText);
    void SfdInsertAfter(const std::string& subfieldCode, const std::string& subfieldText);
    void SfdChange(const std::string& subfieldCode, const std::string& subfieldText);
    void SetSfdCode(const std::string& newValue);
    void SetSfdText(const std::string& newValue);
    void SfdDelete(bool consider245HPunctuation);
    void SfdShiftLeft();
    void SfdShiftRight();

    // --- Leader and fixed fields (utf8_marc_record_leader.cpp) ----------------------
    const std::string& Leader() const { return leader_; }
    void SetLeader(const std::string& newLeader);
    std::string GetLeaderValue(int marcLeaderPosition, int marcLeaderLength) const;
    void ChangeLeaderValue(int startingPosition, const std::string& newLeaderValue);
    const std::string& MarcRecordFormat() const { return marcRecordFormat_; }
    // The kind MarcRecordFormat spells.
    RecordKind Kind() const { return recordKind_; }
    bool IsAuthority() const { return isAuthority_; }
    std::string SetFormatCode(const std::string& marcLeader) const;
    bool SerialBibliographicRecord(const std::string& leader) const;
    std::string Get008Value(int marc008Position, int marc008Length) const;
    void Change008Value(int startingPosition, const std::string& new008Value);
    std::string Default008(const std::string& singleCharacterMarcFormatCode,
                           const std::string& suppliedDateOfCreation) const;
    const std::string& LeaderTemplate() const { return leaderTemplate_; }
    const std::string& Marc8SetForNonUtf8() const { return marc8SetForNonUtf8_; }

    // --- Special-character properties (utf8_marc_record_specials.cpp) ---------------
    std::string MarcDelimiter() const { return kDelim; }
    std::string MarcEndOfField() const { return std::string(1, kEndOfField); }
    std::string MarcEndOfRecord() const { return std::string(1, kEndOfRecord); }
    std::string MarcFill() const { return std::string(1, '|'); }
    std::string MarcEscape() const { return std::string(1, '\x1B'); }
    std::string MarcNonSortBegin() const { return std::string(1, '\x88'); }
    std::string MarcNonSortEnd() const { return std::string(1, '\x89'); }
    std::string MarcLSlashUpper();
    std::string MarcOSlashUpper();
    std::string MarcDSlashUpper();
    std::string MarcThornUpper();
    std::string MarcAEUpper();
    std::string MarcOEUpper();
    std::string MarcMiagkiiZnak();
    std::string MarcDotMiddle();
    std::string MarcFlat();
    std::string MarcRegistered();
    std::string MarcPlusMinus();
    std::string MarcOHookUpper();
    std::string MarcUHookUpper();
    std::string MarcAlif();
    std::string MarcAyn();
    std::string MarcLSlashLower();
    std::string MarcOSlashLower();
    std::string MarcDSlashLower();
    std::string MarcThornLower();
    std::string MarcAELower();
    std::string MarcOELower();
    std::string MarcTverdiiZnak();
    std::string MarcIDotless();
    std::string MarcBritishPound();
    std::string MarcEth();
    std::string MarcOHookLower();
    std::string MarcUHookLower();
    std::string MarcDegree();
    std::string MarcLScript();
    std::string MarcPressing();
    std::string MarcCopyright();
    std::string MarcSharp();
    std::string MarcQuestionInverted();
    std::string MarcExclamationInverted();
    std::string MarcQuestionPseudo();
    std::string MarcGrave();
    std::string MarcAcute();
    std::string MarcCircumflex();
    std::string MarcTilde();
    std::string MarcMacron();
    std::string MarcBreve();
    std::string MarcDotAbove();
    std::string MarcUmlaut();
    std::string MarcHacek();
    std::string MarcAngstrom();
    std::string MarcLigatureLeft();
    std::string MarcLigatureRight();
    std::string MarcCommaHighOffCenter();
    std::string MarcAcuteDouble();
    std::string MarcCandrabindu();
    std::string MarcCedilla();
    std::string MarcHookRight();
    std::string MarcDotBelow();
    std::string MarcDotBelowDouble();
    std::string MarcCircleBelow();
    std::string MarcUnderscoreDouble();
    std::string MarcUnderscore();
    std::string MarcHookLeft();
    std::string MarcCedillaRight();
    std::string MarcUpadhmaniya();
    std::string MarcTildeDoubleLeft();
    std::string MarcTildeDoubleRight();
    std::string MarcCommaHighCentered();
    std::string MarcAlpha();
    std::string MarcBeta();
    std::string MarcGamma();
    std::string MarcSuperscript1();
    std::string MarcSuperscript2();
    std::string MarcSuperscript3();
    std::string MarcLeftToRightMarker();
    std::string MarcRightToLeftMarker();
    std::string MarcLeftToRightEmbedding();
    std::string MarcRightToLeftEmbedding();
    std::string MarcPopDirectionalFormatting();
    std::string MarcLeftToRightOverride();
    std::string MarcRightToLeftOverride();

    // --- Text helpers: forwards to record/text_helpers.h and record/utli_misc_non_utf8.h
    //     with the record's mode (utf8_marc_record_text.cpp) ------------------------
    bool IsTrue(const std::string& text) const;
    std::string RemoveRepeatedCharacters(const std::string& originalString,
                                         const std::string& singleCharToRemoveIfMultiple) const;
    std::string SafeStuff(const std::string& originalText, long startingPositionInOctets,
                          long lengthToRemoveInOctets, const std::string& replacementText) const;
    long Rat(const std::string& sourceString, const std::string& stringToFind) const;
    std::string SafeMid(const std::string& sourceString, long start, long lengthInCharacters = -1,
                        bool startInCharacters = false) const;
    long SafeLen(const std::string& text) const;

    // --- Character sets and whole-record conversion (record_charset*.cpp) -----------
    void SetCharacterSetIn(const std::string& value);
    std::string CharacterSetIn() const;
    void SetCharacterSetOut(const std::string& value);
    std::string CharacterSetOut() const { return CharacterSetCode(characterSetOut_); }
    // The set CharacterSetOut names.
    CharacterSet OutputCharacterSet() const { return characterSetOut_; }
    bool Utf8Mode() const { return utf8Mode_; }
    bool LcPattern() const { return lcPattern_; }
    std::string CharacterSetDetected() const { return CharacterSetCode(characterSetDetected_); }
    const std::string& CharacterEncodingScheme() const { return characterEncodingScheme_; }
    std::string CharacterizeCharacterSet(const std::string& recordText);
    void AutoDecomposeUtf8Record();
    // The tags of the fields whose text the last AutoDecomposeUtf8Record decomposed, in
    // filing order, a tag once; after a load, those the load decomposed.
    const std::vector<std::string>& FieldsDecomposedLast() const { return fieldsDecomposedLast_; }
    // The subfield texts (as FldText gives them) that the last AutoDecomposeUtf8Record
    // changed, each as it stood and as DecomposeUnicodeCharactersInString gave it back, in
    // filing order: whoever must decompose the same text again takes the answer from here.
    const std::vector<std::pair<std::string, std::string>>& FieldTextsDecomposedLast() const {
        return fieldTextsDecomposedLast_;
    }
    // The fields of the MARCXML record read last, in document order, each as its tag and the
    // text it was stored from (indicators and subfields, or the control data) before filing
    // put them in order; empty after any other load.
    const std::vector<std::pair<std::string, std::string>>& XmlFieldsAsRead() const { return xmlFieldsAsRead_; }
    void AdjustDoubleHalfDiacriticsInRecord();
    void SetUseDoubleWidthDiacritics(bool value);
    bool UseDoubleWidthDiacritics() const { return useDoubleWidthDiacritics_; }
    // One field (indicators and text, no tag) from the MARC-8 of the set read in to
    // UTF-8; fixes a nonfiling indicator whose count ends inside combining marks.
    // What could not be read (a bad escape, a broken EACC character) is skipped and, when
    // `skipped` is given, described there one sentence each.
    void TranslateMarc2Utf8OneField(const std::string& marcRecordFormat, const std::string& tag,
                                    std::string& indicators, std::string& field, bool& changed,
                                    bool& error, std::vector<std::string>* skipped = nullptr);
    // One field text from UTF-8 to the MARC-8 of CharacterSetOut; for 880 the sets met
    // are added to `marc8CharacterSetCodes` and the script goes into $6.
    void TranslateUtf82MarcOneField(std::string& marc8CharacterSetCodes, const std::string& tag,
                                    std::string& field, bool& changed, bool& error);
    static std::string TranslateUtf82MarcShortCodeToLong(const std::string& code);
    // Windows Latin-1 text in the record's encoding, and record text as Windows Latin-1
    // (a MARC-8 text read in the record's own variant). `flavor` is always 1.
    std::string MsoftAscii2Marc(const std::string& in) const;
    std::string Marc2MsoftAscii(const std::string& in, int flavor = 1) const;

    // --- Normalization (record_normalize*.cpp) ---------------------------------------
    std::string NormString(const std::string& characterString, bool trim, const std::string& scheme) const;
    std::string NormStringNaco(const std::string& characterString, bool trim, const std::string& scheme,
                               const std::string& recordFormat, const std::string& tag,
                               const std::string& sfdCode);
    std::string ListSubfieldsForNormalization(const std::string& format, const std::string& tag) const;
    std::string NormalizeWholeField(const std::string& normalizationScheme, const std::string& marcFormat,
                                    const std::string& tag, const std::string& indicators,
                                    const std::string& inputText,
                                    std::string& returnedSubfieldsOfInterestButNotNormalized);
    const std::string& NormalizationScheme() const { return normalizationScheme_; }
    // "P" or "V" (the first non-blank character, either case); anything else raises 380.
    void SetNormalizationScheme(const std::string& value);
    // The NACO form of a raw field text (no indicators) of an authority field with `tag`.
    std::string GenerateNacoFormFromRaw(const std::string& tag, const std::string& field);
    // Every occurrence of `characterToRemove` replaced, scanning from the end; runs of
    // blanks reduced to one afterwards when asked and the replacement is one blank.
    std::string ReplaceCharacters(const std::string& text, const std::string& characterToRemove,
                                  const std::string& replacementCharacter,
                                  bool replaceMultipleSpacesWithSingle) const;
    // A UTF-8 text without its combining marks (Mn) and modifier letters (Lm).
    std::string RemoveDiacritics(const std::string& in);

    // --- Field and subfield order (record_field_order*.cpp) -------------------------
    void ClearFldOrder(const std::string& marcFormat);
    void SetFldOrder(const std::string& marcFormat, const std::string& beginTag, const std::string& endTag,
                     int sortMethod);
    const std::string& FldOrderFolder() const { return fldOrderFolder_; }
    void SetFldOrderFolder(const std::string& folder);
    // SetFldOrderFolder(folder) on each record in turn (each reads the order files when
    // it first needs them).
    static void SetFldOrderFolderOfAll(std::span<Utf8MarcRecordClass* const> records, const std::string& folder);
    // Reads the "FieldOrder" and "ExtendedFieldOrder" sections of one file into the
    // field order of one family again, even from the folder already set. Refused (false)
    // while the record holds fields.
    bool ReadFieldOrderTables(const std::string& marcFormat, const std::string& path);
    bool OrderRulesChanged() const;
    // The rules and patterns of a kind group (the tables the record files by).
    const FldOrderTable& FldOrderTableOf(int group) const;
    const SubfieldOrderTable& SfdOrderTableOf(int group) const;
    PairingSwitches PairingSwitchesOf(int group) const;
    void ClearSfdOrder(const std::string& marcFormat);
    void SetSfdOrder(const std::string& marcFormat, const std::string& tag, const std::string& instruction);
    // Whether subfields are put in place by the subfield order as they are added.
    bool TestSubfieldOrder() const { return testSubfieldOrder_; }
    void SetTestSubfieldOrder(bool value) { testSubfieldOrder_ = value; }
    // The kind group of a kind letter (authority, bibliographic, holdings, other).
    static int KindGroupOf(const std::string& kindLetter);
    static int KindGroupOf(RecordKind kind);
    void SetDefaultFldOrderAuth();
    void SetDefaultFldOrderBib();
    void SetDefaultFldOrderHold();
    void SetDefaultFldOrderOther();
    void SetDefaultSfdOrderAuth();
    void SetDefaultSfdOrderBib();
    void SetDefaultSfdOrderHold();
    void SetDefaultSfdOrderOther();
    void SetAllDefaultSubfieldOrders();
    int FieldOrderRuleType(const std::string& keyword) const;

    // --- Cataloguing helpers (record_cataloguing*.cpp) ------------------------------
    // The four setters also store the value in the record settings file while
    // IniFilePath is set (cataloguing/record_settings_file.cpp).
    bool RemoveDuplicateDeviNumbers() const { return removeDuplicateDeviNumbers_; }
    void SetRemoveDuplicateDeviNumbers(bool value);
    bool RemoveDeviAlphabeticPrefix() const { return removeDeviAlphabeticPrefix_; }
    void SetRemoveDeviAlphabeticPrefix(bool value);
    bool DeviNumbersHaveLeadingZeroes() const { return deviNumbersHaveLeadingZeroes_; }
    void SetDeviNumbersHaveLeadingZeroes(bool value);
    bool RdaReCast502Fields() const { return rdaReCast502Fields_; }
    void SetRdaReCast502Fields(bool value);

    // --- Record settings file folder (cataloguing/record_settings_file.cpp) ----------
    // The folder of "MarcRecordClass.INI", to which the file name is appended directly
    // (so it ends with a separator); empty unless set. Setting it reads the switches of
    // section "Booleans" again from that file.
    const std::string& IniFilePath() const { return iniFilePath_; }
    void SetIniFilePath(const std::string& value);

    // --- Series numbering (cataloguing/series_numbering*.cpp) -----------------------
    // The tables the series numbering rules read numberings with, filled on first use
    // (they hold the record's own superscripts and subscripts) and kept for the life of
    // the object.
    struct NumberingTables {
        bool filled = false;
        std::string captionWords, brackets, punctuation, strip, partMarker, superscripts, subscripts;
        bool abbreviationsBuilt = false;
        std::string captionAbbreviations;
    };
    NumberingTables& NumberingCache() { return numbering_; }

private:
    NumberingTables numbering_;
    std::string iniFilePath_;
    void StoreSettingsSwitch(const char* key, bool value);

private:
    bool australianSubdivisionPractice_ = false;
    std::string emptySubfieldTagsAuth_;
    std::string emptySubfieldTagsBib_;
    std::string emptySubfieldTagsHold_;

public:
    // --- Display (record_display*.cpp) ----------------------------------------------
    bool FixedFieldsContainOnlyNacoValues() const { return fixedFieldsContainOnlyNacoValues_; }
    void SetFixedFieldsContainOnlyNacoValues(bool value);
    const std::string& RtfColorTableExtension() const { return rtfColorTableExtension_; }
    // Stores the value trimmed when it is one RTF colour entry, else "".
    void SetRtfColorTableExtension(const std::string& value);
    // The allowed fixed-field codes by 1-based position, as loaded from "DidIvar.cfg".
    const FixedFieldAllowedValues& FfdValues() const { return ffdValues_; }
    // The same, loaded on first use.
    const FixedFieldAllowedValues& LoadedFfdValues();
    // What the last read-back of outside text (RTF, hex display, references) changed to
    // keep record structure out of it, one line each; "" when it changed nothing.
    const std::string& OutsideTextReport() const { return outsideTextReport_; }
    void SetOutsideTextReport(std::string report) { outsideTextReport_ = std::move(report); }
    // Script detection (record_scripts*.cpp), diacritic labels (record_labels*.cpp) and
    // double-width diacritics (record_double_width*.cpp).
    bool VernacularDataCharacterize(const std::string& sIn, std::string& scriptLetters);
    bool VernacularDataPresent(const std::string& sIn);
    bool SfdContainsVernacularData();
    bool FldContainsVernacularData();
    bool ContainsRightToLeftCharacters(const std::string& sIn);
    std::string TranslateLabelsIntoDiacritics(const std::string& text);
    std::string AdjustDoubleHalfDiacritics(const std::string& text);

    // Decomposed form, the pending combining marks, numeric references, the LC pattern
    // and 880 escape optimization (record_labels_*.cpp).
    std::string DecomposeUnicodeCharactersInString(const std::string& sField, bool& bChanged);
    void NoteCombiningMark(const std::string& mark, const std::string& classTable);
    std::string OrderedCombiningMarks();
    void TranslateMarc2Utf8HexNotation(std::string& text);
    std::string TranslateMarc2Utf8OneFieldLcPattern(const std::string& tag, const std::string& text);
    void OptimizeMarc8Escapes(std::string& sText, std::string& sWork);

private:
    void LoadFixedFieldDisplayConfig();
    FixedFieldAllowedValues ffdValues_;  // FfdLeaderValues and Ffd008Values
    bool ffdLoaded_ = false;
    struct PendingMark {
        std::string Mark;
        int Class = 0;
        int Sequence = 0;
        bool Known = true;  // false for a mark its class table does not list
    };
    std::vector<PendingMark> pendingMarks_;

public:

    // --- MARCXML input (record/xml/) ------------------------------------------------
    // Replaces the whole record by the one read from a MARCXML text, parsed as XML: the
    // elements of the MARC 21 slim namespace, or of no namespace written with "marc:",
    // "marcxml:" or no prefix (as the first leader is written); the record's status,
    // kind positions and Leader/18 kept; only the fields the text holds; subfield texts
    // decomposed. Never raises; what it cannot use is told in the load report
    // (marcxml_reader.cpp).
    void SetXmlRecordIn(const std::string& marcXml);
    // SetXmlRecordIn with the subfields stored as `loading` says (ThroughSfdAdd: the road
    // the direct one is compared with).
    void LoadXmlRecordIn(const std::string& marcXml, SubfieldLoading loading);
    // The same for a record whose elements a parser has found already (the file reader's,
    // which finds the records of a MARCXML file): what the text's parse would give.
    void SetXmlRecordIn(const MarcXmlRecordElements& elements);
    // Style 1 first turns the Windows Latin-1 spacing diacritics 152, 168, 180 and 184
    // into the combining marks they stand for; any other style reads the text as it is.
    void XmlRecordInWithScrewyDiacritics(const std::string& record, long screwyStyle);
    // Turns no-break spaces into blanks, drops line breaks, then reads character
    // references as XML and HTML readers do (`ReadCharacterReferences`): "&x41;" and
    // "&amp x" stay text. Outside UTF-8 mode the text comes back unchanged
    // (xml_uncondition_text.cpp).
    std::string XmlUnconditionText(std::string textIn);

    // --- XML record output (record/xml/xml_record_out.cpp) --------------------------
    // The record as one XML document: form 0 a MARCXML collection of this one record;
    // forms 1, 3 and 5 MADS for an authority record, MODS for a bibliographic one (form 5
    // the enriched MODS); form 2 Dublin Core in RDF and form 4 OAI Dublin Core for a
    // bibliographic record; anything else empty. Edits no field; the cursors and
    // CharacterSetOut are as at entry when it returns. The document is UTF-8 and well
    // formed whatever the record holds (see XmlWellFormedText).
    std::string XMLRecordOut(const int& form);
    // The text between two double quotation marks; nothing is escaped.
    static std::string AddQuotes(const std::string& inputString);
    // "<" tag ">" text "</" tag up to its first blank ">"; the text is not escaped.
    static std::string XmlTags(const std::string& tag, const std::string& text);
    // The five XML special characters written as entities, scanning from the end.
    static std::string XmlConditionText(const std::string& text);
    // A UTF-8 text made fit for XML 1.0: a control below 0x20 other than tab, line feed
    // and return becomes its visible control picture (U+2400 + code), an octet that
    // starts no well-formed UTF-8 character becomes U+FFFD, and U+FFFE/U+FFFF become
    // U+FFFD. `replaced` counts the characters changed.
    static std::string XmlWellFormedText(const std::string& text, long& replaced);
    // How many characters the last XMLRecordOut had to change to stay well formed.
    long XmlCharactersReplaced() const { return xmlCharactersReplaced_; }
    // What the last XMLRecordOut wrote otherwise than the record holds it, one line each
    // ("Field 245 $a: the control character 0x1B was left out."); empty when nothing.
    const std::string& XmlRecordOutReport() const { return xmlRecordOutReport_; }
    // Namespace and schema locations written into the documents; the published ones
    // by default.
    const std::string& MarcXmlNamespace() const { return marcXmlNamespace_; }
    void SetMarcXmlNamespace(const std::string& value) { marcXmlNamespace_ = value; }
    const std::string& MarcXmlSchemaLocation() const { return marcXmlSchemaLocation_; }
    void SetMarcXmlSchemaLocation(const std::string& value) { marcXmlSchemaLocation_ = value; }
    const std::string& XmlSchemaInstanceNamespace() const { return xmlSchemaInstanceNamespace_; }
    void SetXmlSchemaInstanceNamespace(const std::string& value) { xmlSchemaInstanceNamespace_ = value; }

    // Builds one element from a run of subfields of the current field, from the current
    // subfield on: `takeCodes` are written, a `stopCodes` subfield after the first ends the
    // run (the cursor steps back onto the last one taken). `elementPath` may nest
    // ("place><placeTerm type=\"text\""); an empty path gives the escaped text alone.
    // A tab in a subfield text starts its display label. The separator specification is
    // one separator, or code letters each followed by the separator before that code.
    std::string XmlSubfieldRunElement(const std::string& elementPath, int nonsortCount, const std::string& takeCodes,
                                      const std::string& stopCodes, const std::string& separatorSpecification,
                                      bool trim, bool noLabel);
    // The MADS heading elements of the current heading field (by its tag's last two digits),
    // "" for a tag that has none; a non-empty `authorityValue` goes on the main element.
    std::string XmlHeadingElements(const std::string& authorityValue);
    // Namespaces and schemas of the other forms; the published ones by default.
    const std::string& MadsNamespace() const { return madsNamespace_; }
    void SetMadsNamespace(const std::string& value) { madsNamespace_ = value; }
    const std::string& MadsSchemaLocation() const { return madsSchemaLocation_; }
    void SetMadsSchemaLocation(const std::string& value) { madsSchemaLocation_ = value; }
    const std::string& ModsNamespace() const { return modsNamespace_; }
    void SetModsNamespace(const std::string& value) { modsNamespace_ = value; }
    const std::string& XlinkNamespace() const { return xlinkNamespace_; }
    void SetXlinkNamespace(const std::string& value) { xlinkNamespace_ = value; }
    const std::string& RdfNamespace() const { return rdfNamespace_; }
    void SetRdfNamespace(const std::string& value) { rdfNamespace_ = value; }
    const std::string& DublinCoreNamespace() const { return dublinCoreNamespace_; }
    void SetDublinCoreNamespace(const std::string& value) { dublinCoreNamespace_ = value; }
    const std::string& DublinCoreQualifierNamespace() const { return dublinCoreQualifierNamespace_; }
    void SetDublinCoreQualifierNamespace(const std::string& value) { dublinCoreQualifierNamespace_ = value; }
    const std::string& DublinCoreDtd() const { return dublinCoreDtd_; }
    void SetDublinCoreDtd(const std::string& value) { dublinCoreDtd_ = value; }
    const std::string& OaiDublinCoreNamespace() const { return oaiDublinCoreNamespace_; }
    void SetOaiDublinCoreNamespace(const std::string& value) { oaiDublinCoreNamespace_ = value; }
    const std::string& OaiDublinCoreSchemaLocation() const { return oaiDublinCoreSchemaLocation_; }
    void SetOaiDublinCoreSchemaLocation(const std::string& value) { oaiDublinCoreSchemaLocation_ = value; }
    const std::string& ModsSchemaLocation() const { return modsSchemaLocation_; }
    void SetModsSchemaLocation(const std::string& value) { modsSchemaLocation_ = value; }
    // Put in front of an 856 $9 object identifier to make its handle; empty by default.
    const std::string& ModsHandlePrefix() const { return modsHandlePrefix_; }
    void SetModsHandlePrefix(const std::string& value) { modsHandlePrefix_ = value; }
    // MODS name elements of the current field, appended to `out` after `crlfTabTab`
    // (xml_mods_out.cpp). Generic writes nothing for empty name parts `field`; an
    // `authority` that holds a double quote is taken as a written attribute. The others
    // write nothing for a field without $a.
    void XmlModsAssembleNameGeneric(std::string& out, const std::string& field, const std::string& type,
                                    const std::string& role, const std::string& crlfTabTab,
                                    const std::string& authority);
    void XmlModsAssembleNamePersonal(std::string& out, const std::string& role, const std::string& type,
                                     const std::string& crlfTabTab, const std::string& authority);
    void XmlModsAssembleNameCorporate(std::string& out, const std::string& role, const std::string& type,
                                      const std::string& crlfTabTab, const std::string& authority);
    void XmlModsAssembleNameConference(std::string& out, const std::string& role, const std::string& type,
                                       const std::string& crlfTabTab, const std::string& authority);
    // `out` with a "marcgt" genre element for every term the fixed fields give for the
    // record's kind (xml_mods_genre.cpp).
    std::string XmlRecordOutGenreSection(const std::string& out, const std::string& crlfTabTab);

private:
    // The MODS document in its steps (xml_mods_out*.cpp); form 5 sets the enriched switch.
    std::string XmlModsDocument();
    void XmlModsTitlesNamesGenres(std::string& out);
    void XmlModsOriginAndLanguage(std::string& out);
    void XmlModsDescriptionAndNotes(std::string& out);
    void XmlModsSubjectsAndClassifications(std::string& out);
    void XmlModsRelatedItems(std::string& out);
    void XmlModsIdentifiersToAccess(std::string& out);
    // The children of a recordInfo block, shared by MADS and MODS; `defaultLanguage`
    // adds "eng" as the language of cataloguing when the 040 names none.
    std::string XmlRecordInfoChildren(bool defaultLanguage);
    bool xmlEnrichedMods_ = false;
    std::string XmlMadsDocument();
    std::string XmlDublinCoreDocument(bool oai);
    std::string madsNamespace_ = "http://www.loc.gov/mads/v2";
    std::string madsSchemaLocation_ = "http://www.loc.gov/standards/mads/mads.xsd";
    std::string modsNamespace_ = "http://www.loc.gov/mods/v3";
    std::string xlinkNamespace_ = "http://www.w3.org/1999/xlink";
    std::string rdfNamespace_ = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
    std::string dublinCoreNamespace_ = "http://purl.org/dc/elements/1.1/";
    std::string dublinCoreQualifierNamespace_ = "http://purl.org/dc/qualifiers/1.0/";
    std::string dublinCoreDtd_ = "http://dublincore.org/documents/2001/11/28/dcmes-xml-cdmes-xml-dtd.dtd";
    std::string oaiDublinCoreNamespace_ = "http://www.openarchives.org/OAI/2.0/oai_dc/";
    std::string oaiDublinCoreSchemaLocation_ = "http://www.openarchives.org/OAI/2.0/oai_dc.xsd";
    std::string modsSchemaLocation_ = "http://www.loc.gov/standards/mods/v3/mods-3-2.xsd";
    std::string modsHandlePrefix_;
    std::string XmlMarcXmlDocument();
    // The leader element's text taken as the record's leader; what had to be mended is told
    // in `report` (marcxml_reader.cpp).
    void ReadMarcXmlLeader(std::string given, std::vector<std::string>& report);
    // The leader, control fields and data fields of parsed MARCXML elements into the emptied
    // record; `report` holds what the parse told, and the load report gets it with the rest.
    void LoadMarcXmlElements(const MarcXmlRecordElements& elements, std::vector<std::string>& report,
                             SubfieldLoading loading = SubfieldLoading::Direct);
    // The leader as MARCXML writes it (marc:leader), each position as the schema allows.
    std::string MarcXmlLeader();
    // A control field's or subfield's text with every control character XML cannot hold
    // replaced (a control field: the fill character) or left out (a subfield), each one told
    // in the XML output report after `where`.
    std::string ControlOctetsOutOfMarcXml(const std::string& text, const std::string& where, bool controlField);
    std::string marcXmlNamespace_ = "http://www.loc.gov/MARC21/slim";
    std::string marcXmlSchemaLocation_ = "http://www.loc.gov/standards/marcxml/schema/MARC21slim.xsd";
    std::string xmlSchemaInstanceNamespace_ = "http://www.w3.org/2001/XMLSchema-instance";
    long xmlCharactersReplaced_ = 0;
    std::string xmlRecordOutReport_;

public:

private:
    // --- Record store internals (utf8_marc_record.cpp) ------------------------------
    void ReadSettingsFile();
    void StoreCharacterConstants();
    void EmptyStore();
    // NewRecord's leader, kind and field order without its 005 and 008: a record read
    // from outside text gets only the fields the text holds (utf8_marc_record_in.cpp).
    // Every leader octet outside 0x20-0x7E of a loaded text made a blank, each one told.
    void ReadLeaderOctetsAsCharacters(std::string& text);
    void ReadLeaderOctetsAsBlanks(std::string& text);
    // The steps of a load: the record before it forgotten, and the text in loadText_ read.
    void ForgetRecordForLoad();
    void LoadScratchText(SubfieldLoading loading);
    // AutoDecomposeUtf8Record for a record just read whose data, read as a whole, the
    // caller knows to hold nothing the decomposition changes (`dataFieldsMayChange` false):
    // its data fields are not looked at, only its control fields and those whose tag is
    // not three digits.
    void AutoDecomposeUtf8Record(bool dataFieldsMayChange);
    void StartRecordWithoutFields(const std::string& recordType, const std::string& bibliographicLevel);
    FieldEntry& Cur() { return store_.Field(fldPointer_); }
    const FieldEntry& Cur() const { return store_.Field(fldPointer_); }
    void NoteOrderKey(const std::string& key) {
        if (SortsAfter(key, orderKeyBound_)) orderKeyBound_ = key;
    }

    // --- Input internals (utf8_marc_record_in.cpp) ----------------------------------
    void LoadFieldsFromDirectory(std::string_view variableData, SubfieldLoading loading);
    // FldAdd with the field's subfields stored as `loading` says.
    void AddField(const std::string& newTag, const std::string& newIndicators, std::string_view newFieldText,
                  SubfieldLoading loading);
    std::string Rebuild007(const std::string& text) const;
    void CheckChainOrder();
    void PrepareFieldOrderOfKind(const std::string& kind, bool subfieldOrderToo);
    void AddLoadProblem(const std::string& line);
    // Mends the record length, the leader's lost characters or its base address where
    // that makes the text a record; false (reported) when nothing does.
    bool RepairStructure(std::string& text);
    // A record longer than the 99999 octets a leader can state, read when each directory
    // entry's field length closes on a field terminator: true, with the base address of
    // its data in longRecordBase_; false (reported) when it cannot be read soundly.
    bool ReadLongRecordStructure(const std::string& text);
    // The base address of the data of the long record being loaded (0 for one within the
    // leader's reach, whose leader states it); its fields are taken between terminators.
    size_t longRecordBase_ = 0;
    // A field whose tag is not three digits, kept as its octets and filed after the rest.
    void AddNonNumericField(const std::string& tag, const std::string& octets);
    // Where a directory entry puts its field in the data (length with the terminator).
    struct DirectoryPlace {
        size_t Start = 0;
        size_t Length = 0;
    };
    std::vector<DirectoryPlace> directoryPlaces_;  // of the record being loaded; kept for its capacity
    // How the fields of a loaded record are found: the directory's places of each entry
    // into directoryPlaces_, the first entry that disagrees with the field terminators
    // (the fields are then taken between them; the entry count when none), and whether a
    // directory that agrees with itself has fields holding further terminators.
    struct DirectoryTrust {
        size_t FirstDisagreement = 0;
        bool StrayFieldTerminators = false;
    };
    DirectoryTrust PlaceDirectoryEntries(std::string_view variableData, size_t entries);
    // Buffers of the loading steps, kept for their capacity (see KeptBufferLoan).
    KeptBuffer loadOctets_;
    KeptBuffer loadSubfieldValue_;
    KeptBuffer addedFieldText_;

    // --- Field cursor internals (utf8_marc_record_fields.cpp) -----------------------
    int NextFieldIndex() const;
    int PrevFieldIndex() const;
    bool FieldMatchesSearch();
    bool FinishFieldMove(bool skipDeletedFields, bool forward);
    // Makes the tag's subfield order the current one, unless it is already (the same tag
    // of the same kind was the last selected and no order table changed since).
    void SelectSubfieldOrder(const std::string& tag);
    // ComputeFieldOrderKey, noting that it selected the tag's subfield order.
    std::string OrderKeyOf(const std::string& tag, const std::string& indicators, const std::string& fieldText);
    // OrderKeyOf for a new field: a tag its rule files unordered gets "*" without the
    // field being read; any other key is made in `computed`. `textWithoutLinkage`: the
    // caller found no linkage mark in the text. `keyWithoutLinkage` is set when the key
    // holds no linkage mark either (a key of the tag alone).
    const std::string& NewFieldKey(const std::string& tag, const std::string& indicators, std::string_view fieldText,
                                   std::string& computed, bool textWithoutLinkage, bool& keyWithoutLinkage);

    // --- Field editing internals (utf8_marc_record_field_edit.cpp) ------------------
    void ReplaceCurrentField(const std::string& tag, const std::string& indicators, const std::string& text);
    void FldInsertBeside(const std::string& newTag, const std::string& newInd, const std::string& newFieldText,
                         bool after);
    int AppendFieldEntry();
    // The key of a field as its entry keeps it: the part before the linkage mark and the
    // rest. The "*" of every unordered field, too short to hold the mark, is split here.
    void SplitOrderKey(const std::string& key, std::string& main, std::string& linkagePart) const {
        if (key.size() != 1) return SplitOrderKeyAtMark(key, main, linkagePart);
        if (main.size() == 1)
            main[0] = key[0];
        else
            main.assign(1, key[0]);
        linkagePart.clear();
    }
    void SplitOrderKeyAtMark(const std::string& key, std::string& main, std::string& linkagePart) const;
    // A new field entry filed by its key (the tag's subfield order already current, as
    // OrderKeyOf leaves it), without subfields; it becomes the current field.
    // `keyWithoutLinkage`: the key is known to hold no linkage mark, and is not split.
    int FileNewField(const std::string& tag, const std::string& indicators, bool control, const std::string& key,
                     bool keyWithoutLinkage);
    // Where a new field goes in the chain: by its linkage, as a paired 880, or by its key.
    void PlaceNewField(int index);
    // Files a new data field again by the key of its text as stored (the subfields as
    // loaded differ from the text it was given), with the indicators it was given.
    void RefileByStoredText(int index, const std::string& indicators);
    void PlaceOrdinary(int index);
    void PlaceByLinkage(int index);
    void Place880(int index);
    bool Paired880InForce() const;
    // The load report's line for indicators FldAdd stores with a blank in place of a value
    // ("" when both are values).
    static std::string IndicatorChangeNote(const std::string& where, const std::string& given);
    // The load report's words for subfields whose blanks at an end were removed.
    // `codes`, when given, names the subfields ("$a $b").
    static std::string TrimmedEndsNote(size_t subfields, const std::string& codes = std::string());
    // Whether FldAdd stores the indicators as given (padded with blanks): no note is due.
    static bool IndicatorValues(const std::string& given);
    static bool IsThreeDigitTag(const std::string& tag) {
        return tag.size() == 3 && IsDigit(tag[0]) && IsDigit(tag[1]) && IsDigit(tag[2]);
    }

    // --- Subfield internals (utf8_marc_record_subfield*.cpp) ------------------------
    // True when the subfields are known to spell the text exactly (each one as it stood,
    // in its order); false says nothing.
    bool LoadSubfieldsFromText(int fieldIndex, std::string_view text,
                               SubfieldLoading loading = SubfieldLoading::Direct);
    // LoadSubfieldsFromText for a control field: its data as one entry.
    void LoadControlFieldData(int fieldIndex, std::string_view text, SubfieldLoading loading);
    // Appends the subfields of a field being loaded to the current field as SfdAdd adds
    // them while loading (to the end of the chain, then moved by the order rules), without
    // the checks that cannot apply while loading; the ISO 2709 and MARCXML readers share it.
    // Append is false, with nothing done, where SfdAdd has more to do: a blank code, a 035
    // $a when duplicate DEVI numbers are removed, a control entry, or a chain whose last
    // entry is deleted.
    class LoadedSubfieldAppender {
    public:
        // `exact`: the field's tag sorts before 011, whose subfields keep the blanks at their
        // ends as read (the caller trims those of the others).
        LoadedSubfieldAppender(Utf8MarcRecordClass& record, bool exact, SubfieldLoading loading);
        bool Append(char code, const char* piece, size_t length);
        // After a subfield SfdAdd stored, the order rules' kept answers are no longer asked.
        void StopShortcuts() {
            endPositions_ = nullptr;
            endPositionsAsked_ = true;
        }
        // Whether the stored subfields still spell the text read (the caller sets it true
        // at the start where they can), and how many subfields lost blanks at their ends.
        bool spelled = false;
        size_t trimmed = 0;
        std::string trimmedCodes;  // "$a $b"
        void NoteTrimmed(char code) {
            ++trimmed;
            trimmedCodes += (trimmedCodes.empty() ? "$" : " $") + std::string(1, code == ' ' ? '9' : code);
        }

    private:
        Utf8MarcRecordClass& record_;
        const bool exact_;
        const bool direct_;
        const bool deviNumbers_;
        const bool blanksKept_;
        const bool authority_;
        // Where the order rules put an appended subfield is first asked of the current
        // pattern's kept answers (its previous code, its code, and a $t appended before
        // it), and the order loop runs only where they move it or do not know.
        int8_t* endPositions_ = nullptr;
        bool endPositionsAsked_;
        bool titleAppended_ = false;
    };
    // A subfield read from a field's text that SfdAdd stores (what appending it directly
    // cannot do); `value` is the loader's buffer, which `piece` may lie in.
    void AddLoadedSubfieldThroughSfdAdd(char code, const char* piece, size_t length, std::string& value);
    // The load note of delimiters dropped before octets that are no code.
    void NoteDroppedDelimiters(size_t dropped);
    // The load notes of a code read as "9" and of a field's end that held no subfield text
    // (a delimiter with no code after it, or a code with no text where no record is read),
    // each a sentence added to the field's note.
    void AddSubfieldCodeNote(const std::string& sentence);
    // `subfield`: the subfield's place among those of the field's text (1 for the first).
    void NoteCodeReadAsNine(char code, size_t subfield);
    void NoteEmptyEnd(const FieldEntry& field, char code);
    int NextSubfieldIndex() const {
        return HasCurrentSubfield() ? Cur().Subfields[static_cast<size_t>(sfdPointer_)].NextSfd : -1;
    }
    bool SfdMoveToEnd(bool skipDeleted, bool head);
    bool SfdStep(bool skipDeleted, bool forward);
    bool SfdFindFromEnd(const std::string& subfieldCode, const std::string& normalizedSubfieldText, bool fromHead);
    bool CurrentSubfieldDeleted() const {
        return sfdPointer_ >= 0 && Cur().Subfields[static_cast<size_t>(sfdPointer_)].Deleted;
    }
    int InsertedSubfieldEntry(const std::string& code, const std::string& text, int nacoRule);
    int PrevSubfieldIndex() const {
        return HasCurrentSubfield() ? Cur().Subfields[static_cast<size_t>(sfdPointer_)].PrevSfd : -1;
    }
    int NewSubfieldEntry(const std::string& code);
    // The store error of a field that cannot take another subfield entry.
    void NoteSubfieldsFull(const FieldEntry& field);
    bool SubfieldMatches(const FieldEntry& field, SubfieldEntry& entry, bool textInForce);
    std::string NacoFormForStorage(const std::string& tag, const std::string& code, const std::string& text, int rule);
    void EnsureSubfieldNorms(const FieldEntry& field, SubfieldEntry& entry);
    void RunOrderLoop();
    void ListTagOutOfOrder(const std::string& tag);
    bool LocalSubfield5Add(const std::string& code) const;

    // --- Field and subfield order internals (record_field_order*.cpp) ---------------
    std::string ComputeFieldOrderKey(const std::string& tag, const std::string& indicators,
                                     const std::string& fieldText);
    void FindSubfieldOrderForTag(const std::string& tag) {
        // The family of recordKind_ is the family of its letter, marcRecordFormat_.
        OrderRules().FindSubfieldOrderForTag(OrderFamilyOf(recordKind_), tag);
    }
    int SubfieldOrderPosition(const FieldEntry& field, int subfieldIndex);
    std::string FieldOrderKeyForRule(int position, int sortMethod, const std::string& tag,
                                     const std::string& indicators, const std::string& fieldText);
    // What the order keys need of the record: delimiter, Nuc, 653 indicator, "V" form.
    const FieldKeyContext& OrderKeyContext() const { return orderKeyContext_; }
    // Brings the context up to date; called wherever one of its parts changes.
    void RefreshOrderKeyContext();
    // True once after the order tables changed (and clears the mark).
    bool TakeOrderRulesChanged();

    // --- Character set internals (record_charset*.cpp) ------------------------------
    // Converts the text of every field from one set to another where a conversion
    // exists; sets MarcRecordTranslated when a field changes.
    void ConvertRecordCharacterSet(CharacterSet fromSet, CharacterSet toSet);
    void TranslateRecordMarc8ToUtf8();
    void TranslateRecordUtf8ToMarc8();
    // The non-deleted fields in filing order, as they stand now.
    std::vector<int> FieldsInFilingOrder();
    // "Field 880 (occurrence 2)": the field of the store's index among those of its tag, in
    // the record's order, for a load report line (no cursor moves).
    std::string FieldOccurrenceWhere(int index) const;
    void DeleteAll066Fields();
    // MARC-8 to the Voyager variant by a byte table ("M2V" or "O2V").
    void TranslateMarc8ToVoyager();
    void TranslateDeviToVoyager();
    void SetUpTranslation(const std::string& translation);
    void TranslateAllFieldsByTable();
    void TranslateTextByTable(std::string& text, bool& changed) const;
    void TranslateTextOutsideEscapes(std::string& text, bool& changed) const;
    void TranslatePieceByTable(std::string& piece, bool& changed) const;
    // What Leader/09 switches CharacterSetOut to: only the record now loaded; the next
    // record read goes back to the set last asked for.
    void SwitchCharacterSetOutForLeader(const std::string& value);
    CharacterSet requestedCharacterSetOut_ = CharacterSet::Unicode;
    bool leaderSwitchInProgress_ = false;
    std::string translationTableName_;
    bool translationActive_[256] = {};
    unsigned char translationReplacement_[256] = {};

    // --- Record store data ----------------------------------------------------------
    RecordStore store_;  // kept allocated between records
    // No entry of the chain has an OrderKey above this (an upper bound, kept as keys are
    // set): a new field whose key is not below it stays at the tail without a walk.
    std::string orderKeyBound_;
    // The tag and kind whose subfield order the last lookup made current.
    std::string selectedSfdOrderTag_;
    RecordKind selectedSfdOrderKind_ = RecordKind::Unknown;
    bool sfdOrderSelected_ = false;
    int fld008_ = -1;
    int fldPointer_ = -1;
    int sfdPointer_ = -1;
    bool fldWasFound_ = false;
    bool sfdWasFound_ = false;
    bool fldAtTop_ = false;
    bool sfdAtTop_ = false;
    bool sfdAtBottom_ = false;
    std::string fldFindTags_;
    std::string fldFindText_;
    std::string sfdFindCodes_;
    std::string sfdFindText_;
    bool loadingSubfields_ = false;
    // Set while a record's fields are read from its directory: a code at a field's end
    // with no text after it is kept as an empty subfield, so that the record written
    // reads back as itself.
    bool readingRecordFields_ = false;
    bool sfdShiftInProgress_ = false;
    std::string marcRecordIn_;
    // Stands for marcRecordIn_ after TakeOwnRecord (see OwnRecordTaken).
    std::optional<OctetsWritten> ownRecordTaken_;
    std::string loadText_;  // the text being loaded, mended; kept for its capacity
    std::string directory_;
    std::string loadReport_;
    std::string outsideTextReport_;
    std::string marcRecordOutError_;
    // What MarcRecordOut writes of each field, in filing order: the entry and the length
    // with the field terminator; kept for its capacity.
    struct OutField {
        int Index = 0;
        size_t Length = 0;
    };
    std::vector<OutField> outFields_;
    bool PlanMarcRecordOut(size_t& headLength, size_t& totalLength);
    void BuildMarcRecordOut(char* begin, size_t headLength, size_t totalLength) const;
    void WriteHalfRingsAsAlif(std::string& out, size_t dataStart) const;
    std::string lastStoreError_;
    // Delimiters of the last field text split into subfields that stood before no code.
    std::string subfieldCodeNote_;
    // The blanks the last field text split into subfields lost at its subfields' ends, told
    // apart from the other notes: its line names the field's occurrence.
    std::string subfieldTrimNote_;
    bool isAuthority_ = false;
    bool marcRecordModified_ = false;
    bool marcRecordTranslated_ = false;
    bool fldsOutOfOrder_ = false;
    std::string fldsWithSfdsOutOfOrder_;
    bool recordIsNew_ = false;
    std::string nuc_;
    std::string nucSubfield5List_;
    std::string linkageMark_;
    bool testFieldOrder_ = true;
    std::vector<std::string> fieldsDecomposedLast_;
    std::vector<std::pair<std::string, std::string>> fieldTextsDecomposedLast_;
    std::vector<std::pair<std::string, std::string>> xmlFieldsAsRead_;

    // Settings (the first five from "MarcRecordClass.INI", section "Booleans").
    bool removeDuplicateDeviNumbers_ = false;
    bool removeDuplicative035Fields_ = true;
    bool removeDeviAlphabeticPrefix_ = false;
    bool deviNumbersHaveLeadingZeroes_ = false;
    bool rdaReCast502Fields_ = false;
    std::string sortingIndicatorFor653Field_;
    std::string nationalAuthorityInstitutions_;
    bool useDoubleWidthDiacritics_ = false;
    bool fixedFieldsContainOnlyNacoValues_ = false;
    std::string rtfColorTableExtension_;

    // Leader and fixed fields.
    std::string leader_;
    RecordKind recordKind_ = RecordKind::Books;
    std::string marcRecordFormat_ = "B";  // the letter of recordKind_, for the members that take letters
    void SetRecordKind(RecordKind kind) {
        recordKind_ = kind;
        marcRecordFormat_ = RecordKindLetter(kind);
    }
    // The kind SetFormatCode names by its letter.
    RecordKind KindOfLeader(const std::string& marcLeader) const;
    std::string marc8SetForNonUtf8_;
    std::string leaderTemplate_;

    // Character sets.
    bool utf8Mode_ = true;
    bool lcPattern_ = false;
    CharacterSet characterSetIn_ = CharacterSet::Unicode;
    CharacterSet characterSetDetected_ = CharacterSet::None;
    CharacterSet characterSetOut_ = CharacterSet::Unicode;
    std::string characterEncodingScheme_;

public:
    // Character constants stored at construction for the text utilities, normalization
    // and conversions (bytes as listed in their comments).
    struct CharacterConstants {
        std::string Marc8CapitalSpecials, Marc8SmallSpecials;
        std::string AsciiSmallLetters, AsciiCapitalLetters;
        std::string CurrencySignChars, ArithmeticSignChars;
        std::string Marc8RangeD0, Marc8RangeC0, Marc8ScriptChars;
        std::string Marc8MarksAbove, Marc8MarksBelow, Utf8MarksAbove, Utf8MarksBelow;
        std::string Marc8MarkClasses, Utf8MarkClasses, Marc8MarksAll;
        std::string AlifHalfRing, AlifApostrophe;
        // One-byte constants by value (A1 ... CD and "{"), for the MARC-8 rules.
        std::string SingleByte(unsigned char value) const { return std::string(1, static_cast<char>(value)); }
    };
    const CharacterConstants& Constants() const { return constants_; }

private:
    CharacterConstants constants_;

    // Normalization.
    std::string normalizationScheme_;

    // Field and subfield order. The order files of a folder are read when the record
    // first files, sorts or looks at its order, not when it is given the folder: most
    // record objects a start makes (the working records of a batch run) never do, and
    // reading and indexing the three files was a large part of a short run. Reached
    // only through OrderRules(), which reads what is still to be read first.
    mutable FieldOrderRules fieldOrder_;
    // The files still to be read, in the order they were given ("folder/bibsup.cfg"...
    // for each folder taken since the last reading).
    mutable std::vector<std::string> orderFoldersToRead_;
    FieldOrderRules& OrderRules() const {
        if (!orderFoldersToRead_.empty()) ReadOrderFoldersNow();
        return fieldOrder_;
    }
    void ReadOrderFoldersNow() const;
    FieldKeyContext orderKeyContext_;  // what OrderKeyContext() hands out, kept up to date
    std::string fldOrderFolder_;
    // The folder as SetFldOrderFolder stores it, or empty when the record would not take
    // it (it holds fields, or has that folder already).
    std::string FldOrderFolderToTake(const std::string& folder) const;
    bool testSubfieldOrder_ = true;


    // The character object, a copy of its own in a copy of the record.
    struct OwnCharObject : std::unique_ptr<Utf8CharClass> {
        using std::unique_ptr<Utf8CharClass>::operator=;
        OwnCharObject() = default;
        OwnCharObject(const OwnCharObject& other);
        OwnCharObject& operator=(const OwnCharObject&) = delete;
        ~OwnCharObject();
    };
    mutable OwnCharObject charObject_;
    unsigned long revision_ = 0;

    // The member-by-member copy CopyOfRecord makes (the character object and the order key's
    // normalizer made its own); copies happen only through it.
    Utf8MarcRecordClass(const Utf8MarcRecordClass& other);
};
