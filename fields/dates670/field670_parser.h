#pragma once

// The 670 date parser: birth and death dates of a person (mode 1), or start and end
// dates of a conference (mode 2), mined from the record's 046, heading $d, 400 $d and
// 670 citations. Every date found becomes a candidate that remembers how it was found;
// the best candidate of each list is chosen by the rank of its source and by agreement.
//
// One instance serves the whole program (SharedField670Parser); all state of a run
// lives in it, so a second run must not start while one is under way.

#include <array>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class Utf8MarcRecordClass;

// How a candidate date was found. The code also ranks candidates: the lower, the
// better the source. The numbers are the parser's own and never change.
enum class DateSource : int {
    None = 0,                      // no candidate held yet
    Expanded046 = 1,               // 046 expanded by a 670 (never stored)
    Expanded100d = 2,              // 100 $d expanded by a 670 (never stored)
    Confirmed046 = 3,              // 046 date confirmed in a 670
    Confirmed100d = 4,             // 100 $d date confirmed in a 670
    Confirmed400d = 5,             // 400 $d date confirmed in a 670
    Only046 = 6,                   // 046 alone
    Only100d = 7,                  // 100 $d alone (conference: 11X $d)
    From400d = 8,                  // 400 $d
    FullDateRange = 10,            // 670 full date range
    PartialDateRange = 11,         // partial date range (never stored)
    JapaneseEra = 12,              // 670 Japanese era designation
    AlternateCalendar = 13,        // alternate calendar (never stored)
    DatabaseOrCip = 14,            // database or CIP citation (never stored)
    AfterAbbreviatedWord = 15,     // directly after b., d. and the like
    AfterWrittenWord = 16,         // directly after born, died and the like
    NytAbbreviatedWord = 17,       // after an abbreviated birth or death word in a New York Times citation
    AbbreviatedWordSkipping = 20,  // as AfterAbbreviatedWord, after intervening words
    WrittenWordSkipping = 21,      // as AfterWrittenWord, after intervening words
    DatabaseOrCipYear = 30,        // database or CIP citation has a year by itself
    NameThenYear = 31,             // name followed by year
    MonthDayAlone = 32,            // month and day given alone
    YearOnlyRange = 33,            // year-only date range
    YearExtraction = 34,           // extraction based on year (never stored)
    PunctuationExtraction = 35,    // extraction based on punctuation
    AgePlusMonthYear = 36,         // age plus month and year (never stored)
    CalculatedFromAge = 50,        // calculated from age and year
    Unspecified = 51,              // unspecified (never stored)
    LastGasp = 60,                 // miscellaneous last-gasp readings
};

// One candidate date.
struct DateCandidate {
    int Ambiguity = 0;  // 0 none, -1 unresolved, 1 day first, 2 month first, 3 month and day discarded
    bool SuppliedCentury = false;
    DateSource Source = DateSource::None;
    std::string Day;
    bool IsEDTF = false;
    int Field670SequenceNumber = 0;
    int Field670SegmentNumber = 0;
    std::string DateText;
    int IgnoreMe = 0;  // set of ignore-reason bits; 0 = usable
    std::string Month;
    int MonthKind = 0;
    std::string Separator;
    int AmbiguousNumber1 = 0;
    std::string AmbiguousPossibility1;
    std::string AmbiguousPossibility2;
    int AmbiguousNumber2 = 0;
    std::string SegmentText;
    std::string SourceTag;
    std::string Year;
};

// One form of the person's name, from a 100, 400 or 500.
struct NameForm {
    std::string NormalizedName;
    std::string Surname;
    std::string Forenames;
    std::string DirectOrder;
    std::string FullerForm;
    std::string Titles;
};

// Ignore-reason bits of DateCandidate::IgnoreMe.
enum Ignore670 : int {
    kIgnoreSegment = 1,
    kIgnoreWhole670 = 2,
    kIgnoreAlternateCalendar = 4,
    kIgnoreNameMonth = 8,
    kIgnoreBadMonth = 16,
    kIgnoreLowPriority = 32,
    kIgnoreConflict = 64,
    kIgnoreCalculated = 128,
    kIgnoreYearRange = 256,
    kIgnoreRomanMonth = 512,
};

class Field670Parser {
public:
    Field670Parser();

    // --- What the rest of the program calls --------------------------------------
    // Runs mode 1 (persons) or 2 (conferences); true when the run ended without a
    // failure reason and gave a best birth (start) or death (end) date. Mode 2 may
    // change the record's 11X and 046.
    bool ParseAuthority670(Utf8MarcRecordClass& localMarc, int& parseMode, bool useHyphensIn046Fields,
                           const std::string& normalized245Field);
    bool RecordIsACandidate() const { return recordIsACandidate_; }
    int FailureReason() const { return failureReason_; }
    // The text of a failure reason; -1 names the current one.
    std::string FailureReasonText(int failureReason = -1) const;
    std::string BirthDatesBest() const;
    std::string DeathDatesBest() const;
    std::string SubfieldFFor046() const;
    std::string SubfieldGFor046() const;
    int ConferenceDateType() const { return conferenceDateType_; }
    int BirthDateBestIndex() const { return birthDateBestIndex_; }
    int DeathDateBestIndex() const { return deathDateBestIndex_; }
    bool UseHyphensIn046() const { return useHyphensIn046_; }

    // The conference dates of a new record, as the new-record formulation asks for them:
    // yyyy, yyyy-mm or yyyy-mm-dd; false when none were found.
    static bool ParseConferenceDates(Utf8MarcRecordClass& record, const std::string& normalized245,
                                     std::string& startDate, std::string& endDate);

    // --- The candidate store -----------------------------------------------------
    void ResetResults();
    // Stores a date in list 1 (birth, start) or 2 (death, end); false when it was a
    // duplicate of the current segment.
    bool AddCandidateDate(int kind, const std::string& date, DateSource source, bool skipDuplicateCheck);
    // Positions 1..count; position 0 is never filled.
    std::vector<DateCandidate>& List(int kind) { return kind == 1 ? birthList_ : deathList_; }
    int& Count(int kind) { return kind == 1 ? BirthDateCount : DeathDateCount; }
    DateCandidate& Birth(int position) { return birthList_[static_cast<size_t>(position)]; }
    DateCandidate& Death(int position) { return deathList_[static_cast<size_t>(position)]; }
    int Capacity(int kind) const { return kind == 1 ? BirthDateCapacity : DeathDateCapacity; }
    // Positions (ascending) of the candidates of list `kind` read from 670 `sequence`,
    // segment `segment`.
    const std::vector<int>& CandidatesOfSegment(int kind, int sequence, int segment);

    // --- The personal-date run -----------------------------------------------------
    void ParseAuthority670_PersonalDates(Utf8MarcRecordClass& record);
    // 008/00-05 (yymmdd, 50-99 in the 1900s) into RecordDateDays; false when it is no date.
    bool ReadRecordDate(Utf8MarcRecordClass& record);
    bool ParseAuthority670_PersonalDates_CheckRecord(Utf8MarcRecordClass& record);
    bool Read046(Utf8MarcRecordClass& record);
    bool Read100D(Utf8MarcRecordClass& record);
    void ParseAuthority670_PersonalDates_ParseThe400D(Utf8MarcRecordClass& record);

    // --- 670 text preparation ------------------------------------------------------
    std::string ParseAuthority670_PersonalDates_Prepare670b(Utf8MarcRecordClass& record);
    static bool Is670BUnusable(const std::string& text);
    void ConvertCjkDates(Utf8MarcRecordClass& record, std::string& text);
    bool ParseAuthority670_PersonalDates_StripIeBrackets(Utf8MarcRecordClass& record, const std::string& date,
                                                         const std::string& segment);

    // --- Citation classes ----------------------------------------------------------
    void ParseAuthority670_PersonalDates_IsNucmcOrNyt(Utf8MarcRecordClass& record);
    static bool ParseAuthority670_PersonalDates_SourceCategory(const std::string& normalizedA);
    static bool ParseAuthority670_PersonalDates_CitesHeading(const std::string& line);
    bool IsCipCitation(Utf8MarcRecordClass& record, DateCandidate& candidate);
    bool ParseAuthority670_PersonalDates_TitleYear(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_DatabaseYearAlone(Utf8MarcRecordClass& record, const std::string& text);
    // DatabaseYearAlone over the 670's CIP text, as planned by PlanCipText: the lines
    // that can neither give a date nor change the month kind are passed over.
    bool ParseAuthority670_PersonalDates_CipTextYearAlone(Utf8MarcRecordClass& record);
    void PlanCipText(Utf8MarcRecordClass& record);
    // One line of a database or CIP text: true when it gave the date.
    bool YearAloneInLine(Utf8MarcRecordClass& record, std::string line);

    // --- Per-670 review ------------------------------------------------------------
    void ParseAuthority670_PersonalDates_Review670(Utf8MarcRecordClass& record, int firstBirth, int firstDeath);
    int ParseAuthority670_PersonalDates_CitationDateOrder(Utf8MarcRecordClass& record, int& cache,
                                                         const DateCandidate& candidate);
    int ParseAuthority670_PersonalDates_CitationNearRecordDate(Utf8MarcRecordClass& record, int& cache,
                                                              const DateCandidate& candidate);
    int ParseAuthority670_PersonalDates_SeparatorCheck(Utf8MarcRecordClass& record, const DateCandidate& candidate);

    // --- Disqualifying terms -------------------------------------------------------
    // 0 nothing, 1 the segment's dates void, 2 its birth dates, 3 its death dates,
    // 4 every date of the 670.
    int ParseAuthority670_PersonalDates_ForbiddenTerms(Utf8MarcRecordClass& record, std::string& segment,
                                                       bool skipHijriTest = false);
    bool TermPrecedesCandidateDate(const std::string& text, const std::string& term);
    bool ParseAuthority670_PersonalDates_TermNextToNumeral(Utf8MarcRecordClass& record, const std::string& term,
                                                           const std::string& text, bool exactCase);
    bool ParseAuthority670_PersonalDates_DayMonthBeforeYear(Utf8MarcRecordClass& record, const std::string& bracket,
                                                            const std::string& before);

    // --- Best-date choice ----------------------------------------------------------
    void CrossCheckCandidateLists(Utf8MarcRecordClass& record);
    void CrossCheckOneList(Utf8MarcRecordClass& record, int kind);
    std::string ChooseBestDate(int kind, Utf8MarcRecordClass& record, int& bestIndex);
    void ResolveBuddhistEraYears(int kind);
    static bool DatesEqualIgnoringHyphens(const std::string& a, const std::string& b);

    // --- Name forms ----------------------------------------------------------------
    void CollectNameForms(Utf8MarcRecordClass& record);
    void CollectNameFormsFromField(Utf8MarcRecordClass& record);
    bool ParseAuthority670_PersonalDates_NameAndYear(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_NameFollowedByYear(Utf8MarcRecordClass& record, const std::string& after,
                                                            const std::string& segment);
    bool ParseAuthority670_PersonalDates_NameFormMatches(Utf8MarcRecordClass& record, const std::string& word,
                                                         const std::string& segment);
    const std::vector<NameForm>& NameForms() const { return nameForms_; }

    // --- Month names and date reading -----------------------------------------------
    bool ParseAuthority670_PersonalDates_MonthName(std::string& text, std::string& month, std::string& numericRest,
                                                   bool allowRomanNumerals = true);
    // A single word tested as a month name: the word with `tail` appended.
    bool WordIsMonth(const std::string& word, std::string& month, const char* tail = " 19, 2015");
    static bool IsFourDigitYear(Utf8MarcRecordClass& record, std::string& text);
    std::string ExpandTwoDigitYear(const std::string& year);
    static std::string StripWeekdayWords(const std::string& text);
    static bool IsAppropriateSeparatorText(const std::string& between, std::string& separator);
    bool AreTwoNumeralsSeparatedByAppropriatePunctuation(int& directionToLook, Utf8MarcRecordClass& record,
                                                        const std::string& firstNumeral,
                                                        const std::string& secondNumeral,
                                                        const std::string& stringToExamine,
                                                        std::string& separatingPunctuation);
    bool AssembleDate(Utf8MarcRecordClass& record, const std::string& text, std::string& date, const std::string& word1,
                      const std::string& word2, const std::string& yearAsWritten, const std::string& year,
                      int& ambiguity);
    void ReadDayMonthYear(Utf8MarcRecordClass& record, const std::string& yearAsWritten, const std::string& year,
                          const std::string& text, std::string& date, int& ambiguity, std::string& separator);
    static void ValidateDayOfMonth(std::string& date);
    static void ValidateDaysInList(std::string& date);

    // --- Segment work ----------------------------------------------------------------
    void ParseAuthority670_PersonalDates_BirthAndDeathLoop(Utf8MarcRecordClass& record, std::string segment,
                                                           bool& holdsDigit);
    void ParseAuthority670_PersonalDates_ParseSegment(Utf8MarcRecordClass& record, std::string segment,
                                                      bool segmentFlag);
    bool ParseAuthority670_PersonalDates_YearOnlyRange(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_FullDateRange(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_FullDateRange_MonthNames(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_FullDateRange_Numeric(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_FullDateRange_Mixed(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_DateAfterKeyword(int kind, Utf8MarcRecordClass& record, std::string& text,
                                                          bool abbreviation, std::string& earlyYear);
    bool ParseAuthority670_PersonalDates_DateAfterKeywordWord(int kind, Utf8MarcRecordClass& record, std::string& text,
                                                              std::string& words, const std::string& kept,
                                                              DateSource& source, bool abbreviation, bool& supplied);
    bool ParseAuthority670_PersonalDates_NytDeath(int kind, Utf8MarcRecordClass& record, const std::string& text);
    bool ParseAuthority670_PersonalDates_MonthDayAlone(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_DateOfBirthPhrase(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_ConfirmRecordDates(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_PunctuationExtraction(Utf8MarcRecordClass& record, const std::string& segment);
    bool ParseAuthority670_PersonalDates_AgeConstruction(Utf8MarcRecordClass& record, const std::string& segment);
    int ParseAuthority670_PersonalDates_JapaneseEra(Utf8MarcRecordClass& record, const std::string& text);
    void ConvertMinguoYears(Utf8MarcRecordClass& record, std::string& text);
    bool ParseAuthority670_PersonalDates_TryBracketedOr(Utf8MarcRecordClass& record, std::string& segment);
    bool ParseAuthority670_PersonalDates_LastGasp_09(Utf8MarcRecordClass& record, const std::string& segment);

    // --- Conference dates --------------------------------------------------------------
    void ParseAuthority670_ConferenceDates(Utf8MarcRecordClass& record, const std::string& normalized245);
    // True when the heading cannot serve (the failure reason is then set).
    bool ParseAuthority670_ConferenceDates_Read11X(Utf8MarcRecordClass& record, std::string& written,
                                                   std::string& normalized, int& dateType);
    int ParseAuthority670_ConferenceDates_046Consistency(Utf8MarcRecordClass& record, const std::string& years);
    int ParseAuthority670_ConferenceDates_ParseThe046(Utf8MarcRecordClass& record);
    int ParseAuthority670_ConferenceDates_CategorizeDate(std::string& normalizedDate);
    void ParseAuthority670_ConferenceDates_RemoveJunkOnRight(std::string& left, std::string& junk);
    void ParseAuthority670_ConferenceDates_Scan(const std::string& year, Utf8MarcRecordClass& record,
                                                const std::string& normalized245);
    bool ParseAuthority670_ConferenceDates_Scan_Possible(long position, const std::string& year, const std::string& line,
                                                         Utf8MarcRecordClass& record, std::string& returnValue);
    void ParseAuthority670_ConferenceDates_TwoYearSequel(const std::string& birthYear, const std::string& deathYear,
                                                         Utf8MarcRecordClass& record, const std::string& normalized245);
    // A date or range: the start to the start list, the end (or the date) to the end list.
    void ConferenceStore(const std::string& date, DateSource source);
    // Scans a working text's lines for `lookFor`; true when it occurred at all.
    bool ConferenceScanText(Utf8MarcRecordClass& record, const std::string& working, const std::string& year,
                            const std::string& lookFor);

    // --- State of a run (read by the recognisers and by tests) ------------------------
    int BirthDateCount = 0;
    int BirthDateCapacity = 0;
    int DeathDateCount = 0;
    int DeathDateCapacity = 0;
    std::string BirthDateBestText, DeathDateBestText;
    std::string SubfieldFText, SubfieldGText;
    std::string Field100SubfieldD;
    std::string HeadingTagText = "1XX";
    long RecordDateDays = 0;  // 008/00-05 as a day number
    int MinimumLifeSpan = 24;
    int Current670SequenceNumber = 0;
    int CurrentSegmentNumber = 0;
    std::string CurrentSegment;
    int CitationKind = 0;  // 0 other, 1 NUCMC, 2 New York Times
    int CurrentMonthKind = 0;  // 0 ordinary, 1 Thai solar, 2 Roman numeral, 3 Indian
    std::string CurrentRomanMonth;
    std::string Current670A, Current670B, Current670Prepared, Current670CipText, Current670RawLines;
    int Birth046Index = 0, Death046Index = 0, Birth100Index = 0, Death100Index = 0, Birth400Index = 0,
        Death400Index = 0;
    std::string EarlyKeywordYear;
    std::string AlternateBirth, AlternateDeath;
    std::string AlternativeYears = " ";
    std::string NameMonths = " ";
    bool FoundDead = false;
    std::string StatedAgeAtDeath;
    std::string NoticeDeathMonth, NoticeDeathDay;
    std::string MeetingPlaceText = "***************";
    std::string CurrentYear;
    std::string YearMarker, MonthMarker, DayMarker, FullwidthHyphenMarker;
    // Set while a run is under way: a nested call returns false at once.
    bool RunUnderWay = false;

private:
    std::vector<DateCandidate> birthList_, deathList_;
    std::vector<NameForm> nameForms_;
    int birthDateBestIndex_ = -1, deathDateBestIndex_ = -1;
    bool recordIsACandidate_ = false;
    int failureReason_ = 0;
    int conferenceDateType_ = 0;
    bool useHyphensIn046_ = false;

    // Whether every CR LF line of the text is blanks alone; the last text asked is kept
    // with its answer.
    bool OnlyBlankLines(const std::string& text);
    std::string blankLinesText_;
    bool blankLinesAnswer_ = false;

    // Where the candidates of each list stand by 670 and segment, so that the duplicate
    // check and the disqualifying terms look at one segment's dates and not at every
    // date: positions 1..indexed of the list are held. Every candidate is stored
    // through AddCandidateDate; a store anywhere but just after the last position held
    // (the count was cut back, a list restored) makes the index be built again.
    struct SegmentIndex {
        std::unordered_map<long long, std::vector<int>> positions;
        int indexed = 0;
        bool stale = false;
        long long builds = 0;  // between two builds the position lists only grow
    };
    SegmentIndex segmentIndex_[2];
    void NoteCandidateStored(int kind, int position);

    // The CIP text's lines that can give or change anything, made once per 670 when
    // its working text is prepared (PlanCipText).
    // A line read without a date keeps what it read: the reading holds while the dates
    // of its segment (and whether the newest date of a list is one of them) are the
    // same, unless it looked at every date (a two-digit year widened, a Japanese era
    // sought). All it changed then was the month kind, which a held reading sets again.
    using CipStamp = std::array<long long, 7>;
    struct CipLine {
        int number;
        std::string text;
        bool held = false;
        CipStamp stamp{};
        bool setsMonthKind = false;
        int monthKind = 0;
    };
    std::vector<CipLine> cipLines_;
    bool cipManyLines_ = false;
    CipStamp StampOfSegment(int segment);
    // After a whole reading of the CIP text without a date, the next one reads again
    // only the lines of the segments that got a date since (or whose date was the
    // newest of a list), and the lines not held; the others count with what they read.
    // That holds while dates were only added, each after the last: a date dropped or a
    // list restored makes the next reading a whole one.
    using CipChangeStamp = std::array<long long, 7>;
    CipChangeStamp StampOfCipChanges() const;
    void KeepCipReadings();
    bool ReadChangedCipLines(Utf8MarcRecordClass& record);
    bool cipReadingsKept_ = false;
    CipChangeStamp cipKeptStamp_{};
    std::set<int> cipMonthKindLines_;  // lines (by place in cipLines_) whose reading set the month kind
    std::set<int> cipUnheldLines_;
    std::vector<int> cipChangedSegments_;
    long long storesOfKind_[2] = {0, 0};
    // Set by the readers that look at every date of both lists.
    bool readEveryCandidate_ = false;
    // Counts the month reader's settings of CurrentMonthKind.
    long monthKindSettings_ = 0;

    friend class Field670ParserRun;
    void FillCandidateFromText(DateCandidate& candidate, const std::string& date, DateSource source);

public:
    // Failure reasons a run may set; FailureReasonText gives their texts.
    void SetFailureReason(int reason) { failureReason_ = reason; }
    void SetRecordIsACandidate(bool value) { recordIsACandidate_ = value; }
    void SetBestIndexes(int birth, int death) {
        birthDateBestIndex_ = birth;
        deathDateBestIndex_ = death;
    }
    void SetConferenceDateType(int type) { conferenceDateType_ = type; }
    // Clock injection for tests: the year that counts as the current one.
    void SetCurrentYear(const std::string& year) { CurrentYear = year; }
};

// Failure reason of a run stopped by bracketed alternative years in a 670.
inline constexpr int kFailureBracketedAlternatives = 17;

// The program's one parser, created on first use.
Field670Parser& SharedField670Parser();
