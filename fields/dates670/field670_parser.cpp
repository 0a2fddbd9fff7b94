// The parser object, its candidate store and the results callers read.
#include "fields/dates670/field670_parser.h"

#include "fields/dates/field046.h"
#include "fields/dates670/parser_text.h"

using namespace Parser670Text;

namespace {

struct FailureText {
    int code;
    const char* text;
};

// Searched by code, so gaps such as the one before 99 do no harm. FailureReasonText puts the
// actual heading tag in place of 1XX, so new texts should keep that spelling.
const FailureText kFailureTexts[] = {
    {0, "No failure information available"},
    {1, "Content of 046 field"},
    {2, "Content of 1XX $d"},
    {3, "Undifferentiated name record"},
    {4, "Family name"},
    {5, "Heading for a 'spirit'"},
    {6, "1XX contains extraneous subfields ($t, $x, etc.)"},
    {7, "Years in 046 and 1XX disagree"},
    {8, "Birth year is not less than death year"},
    {9, "Birth and death years are too far apart"},
    {10, "Record contains 500 fields"},
    {11, "Error when converting date in 008/00-05"},
    {12, "Missing 1XX field"},
    {13, "Failure when calculating 'best' date"},
    {14, "Incompatible 1XX field"},
    {15, "046 field already has year/month/day"},
    {16, "No 046 possible when 1XX $d contains multiple years"},
    {kFailureBracketedAlternatives, "670 gives alternative years in brackets"},
    {99, "Specific reason not available"},
};

// Source codes of a date that follows a birth or death word of its own (b., born, d.,
// died and the like, also after intervening words and in a Japanese era statement).
bool IsKeywordSource(DateSource source) {
    return source == DateSource::JapaneseEra || source == DateSource::AfterAbbreviatedWord ||
           source == DateSource::AfterWrittenWord || source == DateSource::NytAbbreviatedWord ||
           source == DateSource::AbbreviatedWordSkipping || source == DateSource::WrittenWordSkipping;
}

// The Gregorian year of a Thai solar-calendar date (Buddhist era); 0 for none.
long GregorianFromBuddhistEra(long y, long m, long d) {
    if (y > 2483) return y - 543;
    // This year ran only from April to December 1940, so no month is needed to place it.
    if (y == 2483) return 1940;
    // These years began in April, so January to March fall in the next Gregorian year: 2470 gives
    // 1928 for month 2 and 1927 for month 5. Without a month the year cannot be settled, and 0 is
    // returned.
    if (y >= 2455) {
        if (m > 3) return y - 543;
        if (m >= 1) return y - 542;
        return 0;
    }
    if (y >= 2355) {
        if (m == 0) return 0;
        if (m <= 3) return y - 542;
        // Here the year changes within April, so the day decides: 5 April 2400 gives 1858, 20
        // April 2400 gives 1857, and April without a day gives 0.
        if (m == 4) {
            if (d >= 1 && d <= 10) return y - 542;
            if (d == 0) return 0;
            return y - 543;
        }
        return y - 543;
    }
    return 0;
}

}  // namespace

Field670Parser::Field670Parser() {
    ResetResults();
    // Padded to four digits because FillCandidateFromText compares it with candidate years as
    // text. ResetResults leaves it and the markers alone, so a year set through SetCurrentYear
    // outlasts a run.
    CurrentYear = LeftPadNumber(Field046::SystemCurrentYear(), 4, "0");
    YearMarker = "\xE5\xB9\xB4";
    MonthMarker = "\xE6\x9C\x88";
    DayMarker = "\xE6\x97\xA5";
    FullwidthHyphenMarker = "\xEF\xBC\x8D";
}

Field670Parser& SharedField670Parser() {
    static Field670Parser parser;
    return parser;
}

void Field670Parser::ResetResults() {
    BirthDateCount = DeathDateCount = 0;
    for (SegmentIndex& index : segmentIndex_) index = SegmentIndex{};
    cipLines_.clear();
    cipManyLines_ = false;
    cipReadingsKept_ = false;
    cipChangedSegments_.clear();
    // True only on the first call. The lists get one element more than the capacity because
    // position 0 is not used. Later runs keep the grown storage; old candidates stay in it, hidden
    // by the zero counts.
    if (BirthDateCapacity == 0) {
        BirthDateCapacity = DeathDateCapacity = 10;
        birthList_.resize(11);
        deathList_.resize(11);
    }
    // These indexes count from 0 while list positions count from 1, so -1 means no best date and 0
    // means position 1.
    birthDateBestIndex_ = deathDateBestIndex_ = -1;
    BirthDateBestText.clear();
    DeathDateBestText.clear();
    SubfieldFText.clear();
    SubfieldGText.clear();
    Field100SubfieldD.clear();
    recordIsACandidate_ = false;
    failureReason_ = 0;
    HeadingTagText = "1XX";
    Current670SequenceNumber = 0;
    CurrentSegmentNumber = 0;
    CurrentSegment.clear();
    CitationKind = 0;
    CurrentMonthKind = 0;
    CurrentRomanMonth.clear();
    Current670A.clear();
    Current670B.clear();
    Current670Prepared.clear();
    Current670CipText.clear();
    Current670RawLines.clear();
    Birth046Index = Death046Index = Birth100Index = Death100Index = Birth400Index = Death400Index = 0;
    EarlyKeywordYear.clear();
    AlternateBirth.clear();
    AlternateDeath.clear();
    AlternativeYears = " ";
    NameMonths = " ";
    nameForms_.clear();
    FoundDead = false;
    StatedAgeAtDeath.clear();
    NoticeDeathMonth.clear();
    NoticeDeathDay.clear();
    MeetingPlaceText = "***************";
}

bool Field670Parser::ParseAuthority670(Utf8MarcRecordClass& localMarc, int& parseMode, bool useHyphensIn046Fields,
                                       const std::string& normalized245Field) {
    // All state lives in this one object: a run started from inside another (an event
    // handler during a yield) would wipe the running one.
    if (RunUnderWay) return false;
    RunUnderWay = true;
    // Clears the flag on every way out, including the early returns below and an exception;
    // otherwise each later run would be refused.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{RunUnderWay};

    // Comes before the record is checked, so a refused record leaves no results of the previous
    // one behind. Those refusals set no failure reason: it stays 0.
    ResetResults();
    conferenceDateType_ = 0;
    useHyphensIn046_ = useHyphensIn046Fields;
    if (!localMarc.FldFindFirst("1", "")) return false;
    if (localMarc.MarcRecordFormat() != "A") return false;
    if (parseMode == 1) ParseAuthority670_PersonalDates(localMarc);
    else if (parseMode == 2) ParseAuthority670_ConferenceDates(localMarc, normalized245Field);
    else return false;
    return failureReason_ == 0 && (!BirthDatesBest().empty() || !DeathDatesBest().empty());
}

bool Field670Parser::AddCandidateDate(int kind, const std::string& date, DateSource source, bool skipDuplicateCheck) {
    std::vector<DateCandidate>& list = List(kind);
    int& count = Count(kind);
    // Duplicates are sought only within the same segment of the same 670. Dates stored while the
    // sequence number is 0 skip both checks.
    if (!skipDuplicateCheck && Current670SequenceNumber > 0) {
        const int otherKind = kind == 1 ? 2 : 1;
        std::vector<DateCandidate>& other = List(otherKind);
        const std::string year = Left(date, 4);
        for (int i : CandidatesOfSegment(otherKind, Current670SequenceNumber, CurrentSegmentNumber)) {
            const DateCandidate& c = other[static_cast<size_t>(i)];
            // One year read both ways from a segment is one number read twice, unless
            // both readings follow their own birth or death word ("b. 1950, d. 1950"):
            // then both stand, and the span check refuses the pair with its reason.
            if (c.Year == year && !(IsKeywordSource(source) && IsKeywordSource(c.Source))) return false;
        }
        for (int i : CandidatesOfSegment(kind, Current670SequenceNumber, CurrentSegmentNumber)) {
            DateCandidate& c = list[static_cast<size_t>(i)];
            if (date == c.DateText || (!c.AmbiguousPossibility1.empty() && date == c.AmbiguousPossibility1) ||
                (!c.AmbiguousPossibility2.empty() && date == c.AmbiguousPossibility2)) {
                // The stored date stays, but takes over the better rank if the repeat was found in
                // a better way (a lower code).
                if (source < c.Source) c.Source = source;
                return false;
            }
            // A less exact reading adds nothing: 1950 is dropped when 19500312 is held. The other
            // way round, the fuller date is stored beside the shorter one.
            if (date.size() < c.DateText.size() && StartsWith(c.DateText, date)) return false;
        }
    }
    ++count;
    int& capacity = kind == 1 ? BirthDateCapacity : DeathDateCapacity;
    if (count > capacity) {
        capacity += 10;
        // Growing the list may move its elements, so references to candidates must not be kept
        // across a store.
        list.resize(static_cast<size_t>(capacity) + 1);
    }
    // The slot may still hold a candidate from an earlier run or from before the count was cut
    // back.
    list[static_cast<size_t>(count)] = DateCandidate{};
    FillCandidateFromText(list[static_cast<size_t>(count)], date, source);
    NoteCandidateStored(kind, count);
    return true;
}

namespace {

long long SegmentKey(int sequence, int segment) {
    // The sequence number fills the upper 32 bits and the segment the lower. The unsigned cast
    // keeps a negative segment from spreading its sign into the upper half.
    return (static_cast<long long>(sequence) << 32) | static_cast<unsigned int>(segment);
}

}  // namespace

void Field670Parser::NoteCandidateStored(int kind, int position) {
    ++storesOfKind_[kind - 1];
    if (cipReadingsKept_) {
        const std::vector<DateCandidate>& list = List(kind);
        // The candidate just before the new one is noted as well: it has stopped being the newest
        // of its list, which is part of what StampOfSegment records for its segment.
        for (int at = position; at >= position - 1 && at >= 1; --at) {
            const DateCandidate& c = list[static_cast<size_t>(at)];
            if (c.Field670SequenceNumber == Current670SequenceNumber) cipChangedSegments_.push_back(c.Field670SegmentNumber);
        }
    }
    SegmentIndex& index = segmentIndex_[kind - 1];
    // With positions 1 to 5 indexed, only a store at 6 can be appended. Any other position means
    // the list was changed in between, and CandidatesOfSegment rebuilds the index when next asked.
    if (index.stale || position != index.indexed + 1) {
        index.stale = true;
        return;
    }
    const DateCandidate& c = List(kind)[static_cast<size_t>(position)];
    index.positions[SegmentKey(c.Field670SequenceNumber, c.Field670SegmentNumber)].push_back(position);
    index.indexed = position;
}

// The result refers into the index: a store may lengthen it and a rebuild destroys it, so finish
// reading it before adding a candidate.
const std::vector<int>& Field670Parser::CandidatesOfSegment(int kind, int sequence, int segment) {
    SegmentIndex& index = segmentIndex_[kind - 1];
    const int count = Count(kind);
    if (index.stale || index.indexed != count) {
        index.positions.clear();
        const std::vector<DateCandidate>& list = List(kind);
        for (int i = 1; i <= count; ++i) {
            const DateCandidate& c = list[static_cast<size_t>(i)];
            index.positions[SegmentKey(c.Field670SequenceNumber, c.Field670SegmentNumber)].push_back(i);
        }
        index.indexed = count;
        index.stale = false;
        ++index.builds;
    }
    static const std::vector<int> kNone;
    const auto found = index.positions.find(SegmentKey(sequence, segment));
    return found == index.positions.end() ? kNone : found->second;
}

Field670Parser::CipChangeStamp Field670Parser::StampOfCipChanges() const {
    return {Current670SequenceNumber,
            BirthDateCount - storesOfKind_[0],
            DeathDateCount - storesOfKind_[1],
            segmentIndex_[0].builds,
            segmentIndex_[1].builds,
            segmentIndex_[0].stale ? 1 : 0,
            segmentIndex_[1].stale ? 1 : 0};
}

Field670Parser::CipStamp Field670Parser::StampOfSegment(int segment) {
    CipStamp stamp{};
    stamp[0] = segment;
    for (int kind = 1; kind <= 2; ++kind) {
        // Must run before the build counter is read below, since this call may itself rebuild the
        // index and raise the counter.
        const size_t dates = CandidatesOfSegment(kind, Current670SequenceNumber, segment).size();
        const int count = Count(kind);
        const DateCandidate* newest = count >= 1 ? &List(kind)[static_cast<size_t>(count)] : nullptr;
        const bool newestOfSegment = newest && newest->Field670SequenceNumber == Current670SequenceNumber &&
                                     newest->Field670SegmentNumber == segment;
        // Slot 0 holds the segment, slots 1 to 3 describe the birth list and 4 to 6 the death
        // list.
        stamp[static_cast<size_t>(kind * 3 - 2)] = segmentIndex_[kind - 1].builds;
        stamp[static_cast<size_t>(kind * 3 - 1)] = static_cast<long long>(dates);
        stamp[static_cast<size_t>(kind * 3)] = newestOfSegment ? count : 0;
    }
    return stamp;
}

void Field670Parser::FillCandidateFromText(DateCandidate& c, const std::string& date, DateSource source) {
    c.Source = source;
    c.DateText = date;
    c.Year.clear();
    c.Month.clear();
    c.Day.clear();
    // The length alone tells the form: yyyy, yyyymm, yyyy-mm (month from position 6) or yyyymmdd.
    // Other lengths from four up give just the year, and shorter texts leave it empty.
    switch (date.size()) {
        case 4: c.Year = date; break;
        case 6:
            c.Year = Mid(date, 1, 4);
            c.Month = Mid(date, 5, 2);
            break;
        case 7:
            c.Year = Mid(date, 1, 4);
            c.Month = Mid(date, 6, 2);
            break;
        case 8:
            c.Year = Mid(date, 1, 4);
            c.Month = Mid(date, 5, 2);
            c.Day = Mid(date, 7, 2);
            break;
        default:
            if (date.size() >= 4) c.Year = Mid(date, 1, 4);
    }
    c.Ambiguity = 0;
    c.SuppliedCentury = false;
    c.IsEDTF = false;
    c.Field670SequenceNumber = Current670SequenceNumber;
    c.Field670SegmentNumber = CurrentSegmentNumber;
    c.IgnoreMe = 0;
    c.MonthKind = CurrentMonthKind;
    c.Separator.clear();
    c.AmbiguousPossibility1.clear();
    c.AmbiguousPossibility2.clear();
    c.AmbiguousNumber1 = c.AmbiguousNumber2 = 0;
    c.SegmentText = CurrentSegment;
    c.SourceTag = "670";
    if (c.MonthKind == 3) {
        c.IgnoreMe |= kIgnoreYearRange;
    } else if (c.MonthKind == 1 && c.Year > CurrentYear) {
        const long gregorian =
            GregorianFromBuddhistEra(LeadingDigitsValueBlanksIgnored(c.Year), LeadingDigitsValueBlanksIgnored(c.Month),
                                     LeadingDigitsValueBlanksIgnored(c.Day));
        if (gregorian > 0) {
            c.Year = std::to_string(gregorian);
            c.DateText = c.Year + Mid(c.DateText, 5);
        } else {
            c.IgnoreMe |= kIgnoreYearRange;
        }
    }
}

std::string Field670Parser::FailureReasonText(int reason) const {
    if (reason == -1) reason = failureReason_;
    std::string text = "Unrecognized failure reason";
    for (const FailureText& f : kFailureTexts)
        if (f.code == reason) text = f.text;
    if (HeadingTagText == "1XX") return text;
    // Only the first 1XX is replaced: with heading tag 100, code 12 reads "Missing 100 field".
    const long at = InStr(text, "1XX");
    return at ? SafeStuff(text, at, 3, HeadingTagText) : text;
}

namespace {

std::string Hyphenated(const DateCandidate& c, bool hyphens) {
    // 19500312 becomes 1950-03-12 and 195003 becomes 1950-03; EDTF dates and other lengths pass
    // unchanged.
    if (!hyphens || c.IsEDTF) return c.DateText;
    if (c.DateText.size() == 6) return Mid(c.DateText, 1, 4) + "-" + Mid(c.DateText, 5, 2);
    if (c.DateText.size() == 8)
        return Mid(c.DateText, 1, 4) + "-" + Mid(c.DateText, 5, 2) + "-" + Mid(c.DateText, 7, 2);
    return c.DateText;
}

}  // namespace

std::string Field670Parser::BirthDatesBest() const {
    // The second test guards against an index left pointing past a count that was cut back.
    if (birthDateBestIndex_ < 0 || birthDateBestIndex_ + 1 > BirthDateCount) return "";
    return Hyphenated(birthList_[static_cast<size_t>(birthDateBestIndex_ + 1)], useHyphensIn046_);
}

std::string Field670Parser::DeathDatesBest() const {
    if (deathDateBestIndex_ < 0 || deathDateBestIndex_ + 1 > DeathDateCount) return "";
    return Hyphenated(deathList_[static_cast<size_t>(deathDateBestIndex_ + 1)], useHyphensIn046_);
}

std::string Field670Parser::SubfieldFFor046() const { return birthDateBestIndex_ < 0 ? "" : SubfieldFText; }

std::string Field670Parser::SubfieldGFor046() const {
    if (deathDateBestIndex_ < 0) return "";
    if (!Field100SubfieldD.empty() && Field100SubfieldD.back() == '-') {
        const long century = LeadingDigitsValueBlanksIgnored(Left(Field100SubfieldD, 2));
        const long rest = LeadingDigitsValueBlanksIgnored(Mid(Field100SubfieldD, 3, 4));
        // For a heading date left open with a hyphen, the text is given only from 1875 on: 1875-
        // and 1901- pass, 1874- gives an empty string.
        if (century == 18 ? rest >= 75 : century > 18) return SubfieldGText;
        return "";
    }
    return SubfieldGText;
}
