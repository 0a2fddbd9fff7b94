#include "sources/z3950/zoom.h"

#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"

namespace {

constexpr long kFetchBatch = 25;

// The term without one pair of enclosing double quotes (a cataloguer may type them).
std::string Unquoted(const std::string& term) {
    std::string t = term;
    if (StartsWith(t, "\"")) t.erase(0, 1);
    if (EndsWith(t, "\"")) t.pop_back();
    return t;
}

bool IsTag(const std::string& tag, const char* list) {
    const std::string l = std::string(" ") + list + " ";
    return tag.size() == 3 && l.find(" " + tag + " ") != std::string::npos;
}

// The relation attribute of a date qualifier and the year after its sign.
bool SplitDateQualifier(const std::string& dateQualifier, std::string& attribute, std::string& year) {
    std::string d = TrimBlanks(dateQualifier);
    static const std::pair<const char*, const char*> kRelations[] = {
        {"<=", "@attr 2=2 "}, {"<", "@attr 2=1 "}, {"=", "@attr 2=3 "}, {">=", "@attr 2=4 "}, {">", "@attr 2=5 "}};
    attribute = "@attr 4=5 ";
    for (const auto& [sign, attr] : kRelations) {
        if (StartsWith(d, sign)) {
            attribute = attr;
            d.erase(0, std::string(sign).size());
            break;
        }
    }
    year = TrimBlanks(d);
    return !year.empty() && year.size() <= 4 && year.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string QuotePqfTerm(const std::string& term) {
    std::string quoted = "\"";
    for (char c : Unquoted(term)) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

bool DateQualifierIsValid(const std::string& dateQualifier) {
    std::string attribute, year;
    return SplitDateQualifier(dateQualifier, attribute, year);
}

bool StandardNumberQuery(const std::string& indexCode, const std::string& term, std::string& query) {
    std::string attributes;
    std::string value = term;
    if (indexCode == "DEVI") {
        attributes = "@attr 1=1211 @attr 5=100 ";
    } else if (indexCode == "001") {
        attributes = "@attr 1=1032 @attr 5=100 ";
    } else if (indexCode == "010") {
        attributes = "@attr 1=9 @attr 4=1 @attr 5=1 ";
    } else if (indexCode == "015") {
        attributes = "@attr 1=48 @attr 5=1 ";
    } else if (indexCode == "020") {
        attributes = term.size() == 10 && StartsWith(term, "978") ? "@attr 1=7 @attr 5=100 " : "@attr 1=7 @attr 5=1 ";
    } else if (indexCode == "022") {
        attributes = "@attr 1=8 @attr 5=1 ";
        value = term.substr(0, term.find(' '));
        if (value.empty()) value = "9X9X-1234";
    } else if (indexCode == "027") {
        attributes = "@attr 1=1027 @attr 5=1 ";
    } else if (indexCode == "028") {
        attributes = "@attr 1=51 @attr 5=1 ";
    } else if (indexCode == "030") {
        attributes = "@attr 1=60 @attr 5=1 ";
    } else if (indexCode == "773W") {
        attributes = "@attr 1=5999 @attr 5=2 ";
    } else {
        return false;
    }
    query = attributes + QuotePqfTerm(value);
    return true;
}

bool HeadingQuery(const std::string& tag, const std::string& indicators, const std::string& term,
                  const std::string& dateQualifier, const std::string& seriesQualifier,
                  const std::string& titleQualifier, std::string& query) {
    std::string t = term;
    const bool truncated = EndsWith(t, "*");
    if (truncated) t.pop_back();

    std::string titlePart;
    if (!titleQualifier.empty()) titlePart = " @attr 1=4 @attr 5=1 @attr 3=1 " + QuotePqfTerm(titleQualifier);
    std::string datePart;
    if (!dateQualifier.empty()) {
        std::string attribute, year;
        if (!SplitDateQualifier(dateQualifier, attribute, year)) return false;
        datePart = " @attr 1=31 " + attribute + year;
    }

    std::string main;
    const char secondIndicator = indicators.size() >= 2 ? indicators[1] : ' ';
    if (IsTag(tag, "100 700")) {
        main = "@attr 1=1003 @attr 5=1 @attr 3=1 @attr 6=1 ";
    } else if (IsTag(tag, "110 710")) {
        main = "@attr 1=1003 @attr 5=1 @attr 4=1 @attr 3=1 @attr 6=1 ";
    } else if (IsTag(tag, "111 711")) {
        main = "@attr 1=3 @attr 5=1 @attr 4=1 @attr 3=1 @attr 6=1 ";
    } else if (IsTag(tag, "130 730")) {
        main = "@attr 1=6 @attr 5=1 @attr 3=1 @attr 6=1 ";
    } else if (IsTag(tag, "245 740")) {
        main = truncated ? "@attr 1=4 @attr 2=3 @attr 3=3 @attr 4=1 @attr 5=1 @attr 6=1 "
                         : "@attr 1=4 @attr 2=3 @attr 3=3 @attr 4=1 @attr 6=1 ";
    } else if (IsTag(tag, "400 410 411 440 800 810 811 830")) {
        main = "@attr 1=5 ";
    } else if (IsTag(tag, "600 610 611 630 650 651")) {
        switch (secondIndicator) {
            case '0': main = "@attr 1=27 @attr 5=1 @attr 3=1 "; break;
            case '1': main = "@attr 1=1008 @attr 5=1 @attr 3=1 "; break;
            case '2': main = "@attr 1=25 @attr 5=1 @attr 3=1 "; break;
            case '6': main = "@attr 1=28 @attr 5=1 @attr 3=1 "; break;
            default: return false;
        }
    } else if (IsTag(tag, "856")) {
        main = "@attr 1=1209 ";
    } else {
        return false;
    }
    if (IsTag(tag, "400 410 411 440 800 810 811 830") && !seriesQualifier.empty()) {
        // The qualifier goes inside the quoted phrase.
        main = "@attr 1=5 @attr 4=6 " + QuotePqfTerm(Unquoted(t) + " " + seriesQualifier);
    } else {
        main += QuotePqfTerm(t);
    }

    // A qualifier part makes the query the conjunction of the two parts. (Decided by
    // the parts, not by looking for "@attr 1" in the query, which a term may hold.)
    const std::string qualifier = datePart.empty() ? titlePart : datePart;
    query = qualifier.empty() ? main : "@and " + main + qualifier;
    return true;
}

std::string KeywordQuery(const std::string& comparisonForm, bool phrase) {
    return std::string("@attr 1=") + "1016" + " @attr 2=" + "3" + " @attr 3=" + "3" + " @attr 4=" + (phrase ? "1" : "6") +
           " " + QuotePqfTerm(comparisonForm);
}

Zoom1::Zoom1() : normalizer_(std::make_unique<Utf8MarcRecordClass>()) {}
Zoom1::~Zoom1() = default;

void Zoom1::SetTimeouts(int connectSeconds, int readSeconds) {
    options_.ConnectTimeoutSeconds = connectSeconds;
    options_.ReadTimeoutSeconds = readSeconds;
}

void Zoom1::ZoomConnect(const std::string& host, long port, const std::string& databaseName, const std::string& user,
                        const std::string& password) {
    options_.Host = host;
    options_.Port = static_cast<int>(port);
    options_.DatabaseName = databaseName;
    // A password without a user name is never sent.
    options_.User = user;
    options_.Password = user.empty() ? std::string() : password;
    ZoomApplyOptions();
}

void Zoom1::ZoomApplyOptions() {
    hitCount_ = 0;
    fetchedUpTo_ = 0;
    if (!connection_.Connect(options_)) {
        const z3950::Error& e = connection_.LastError();
        lastError_ = e;
        RaiseError(e.Code, "Zoom1", e.Message + (e.AdditionalInfo.empty() ? "" : " (" + e.AdditionalInfo + ")"));
    }
}

void Zoom1::ZoomDisconnect() {
    connection_.Disconnect();
    hitCount_ = 0;
    fetchedUpTo_ = 0;
}

long Zoom1::ZoomSearch(const std::string& pqf) {
    lastQuery_ = pqf;
    hitCount_ = 0;
    fetchedUpTo_ = 0;
    fetchFailed_ = false;
    fetchError_ = {};
    long hits = 0;
    if (!connection_.Search(pqf, hits)) {
        lastError_ = connection_.LastError();
        searchError_ = lastError_.Code != 0 ? lastError_.Code : -1;
        return 0;
    }
    searchError_ = 0;
    hitCount_ = hits;
    return hitCount_;
}

long Zoom1::ZoomSearchStandardNumber(const std::string& indexCode, const std::string& term) {
    std::string query;
    if (!StandardNumberQuery(indexCode, term, query)) return 0;
    return ZoomSearch(query);
}

long Zoom1::ZoomSearchHeading(const std::string& tag, const std::string& indicators, const std::string& term,
                              const std::string& dateQualifier, const std::string& seriesQualifier,
                              const std::string& titleQualifier) {
    std::string query;
    if (!HeadingQuery(tag, indicators, term, dateQualifier, seriesQualifier, titleQualifier, query)) return 0;
    return ZoomSearch(query);
}

long Zoom1::ZoomSearchKeyword(const std::string& term, bool phrase) {
    return ZoomSearch(KeywordQuery(normalizer_->NormString(term, true, "V"), phrase));
}

std::string Zoom1::ZoomGetRecord(long position) {
    if (position < 1 || position > hitCount_) return "";
    if (position > fetchedUpTo_) {
        const long count = std::min(kFetchBatch, hitCount_ - fetchedUpTo_);
        if (fetchFailed_) return "";
        if (!connection_.Fetch(fetchedUpTo_, count)) {
            lastError_ = connection_.LastError();
            fetchError_ = lastError_;
            fetchFailed_ = true;
            return "";
        }
        fetchedUpTo_ += count;
        if (position > fetchedUpTo_) return ZoomGetRecord(position);
    }
    return connection_.Record(position - 1);
}

std::string Zoom1::ZoomErrorText() const {
    if (searchError_ == 0) return "";
    const std::string code = lastError_.Code >= 0 ? " " + std::to_string(lastError_.Code) : std::to_string(lastError_.Code);
    return "Z39.50 error: " + code + " " + lastError_.Message + " (" + lastError_.AdditionalInfo + ")";
}

std::string ServerTimeoutMessage(const std::string& server, int seconds) {
    return "The server " + server + " did not answer within " + std::to_string(seconds) + " seconds.";
}

std::string SearchFailureMessage(const std::string& server, const z3950::Error& e, SearchStep step, long from,
                                 int seconds) {
    const std::string records = "the records from " + std::to_string(from) + " on";
    const std::string opening = "The server " + server;
    switch (e.Kind) {
        case z3950::Failure::kClosed:
            return opening + " closed the connection " +
                   (step == SearchStep::kConnect  ? "as it was being made."
                    : step == SearchStep::kSearch ? "during the search."
                                                  : "before " + records + " came.");
        case z3950::Failure::kDamaged:
            return opening + " sent a damaged answer " +
                   (step == SearchStep::kConnect  ? "to the request to connect"
                    : step == SearchStep::kSearch ? "to the search"
                                                  : "with " + records) +
                   ": it could not be read.";
        case z3950::Failure::kStopped:
            return opening + " stopped answering " +
                   (step == SearchStep::kConnect  ? "as the connection was being made"
                    : step == SearchStep::kSearch ? "during the search"
                                                  : "while " + records + " came") +
                   ": part of its answer came, then nothing for " + std::to_string(e.SilentSeconds) + " seconds.";
        case z3950::Failure::kTooSlow:
            return opening + " answered too slowly: " +
                   (step == SearchStep::kConnect  ? "the connection was not made"
                    : step == SearchStep::kSearch ? "the search did not finish"
                                                  : records + " did not come") +
                   " within " + std::to_string(seconds) + " seconds.";
        case z3950::Failure::kSilent:
            if (step != SearchStep::kRecords) return ServerTimeoutMessage(server, seconds);
            return opening + " did not answer within " + std::to_string(seconds) + " seconds when asked for " +
                   records + ".";
        default:
            return "";
    }
}

std::string Zoom1::SearchFailedText(const std::string& server) const {
    if (searchError_ == 0 || searchError_ == z3950::CancelledErrorCode()) return "";
    const int seconds = options_.ReadTimeoutSeconds;
    const std::string named = SearchFailureMessage(server, lastError_, SearchStep::kSearch, 0, seconds);
    if (!named.empty()) return named;
    if (searchError_ == z3950::TimeoutErrorCode()) return ServerTimeoutMessage(server, seconds);
    return "The search could not be made. " + ZoomErrorText();
}
