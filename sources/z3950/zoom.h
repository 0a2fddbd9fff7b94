#pragma once

// The program's one door to Z39.50 servers: one connection at a time, PQF queries of
// the Bib-1 attribute set for standard numbers, headings and keywords, the hit count
// and the records found as ISO 2709 text.

#include <memory>
#include <string>

#include "platform/z3950.h"

class Utf8MarcRecordClass;

// The query builders. Each returns false when it makes no query (an index code or a
// tag it does not know, a date qualifier that is not a year). Terms are always put in
// double quotes with their own quotes and backslashes escaped, so a term can never
// add operators or attributes to the query.
std::string QuotePqfTerm(const std::string& term);
bool StandardNumberQuery(const std::string& indexCode, const std::string& term, std::string& query);
bool HeadingQuery(const std::string& tag, const std::string& indicators, const std::string& term,
                  const std::string& dateQualifier, const std::string& seriesQualifier,
                  const std::string& titleQualifier, std::string& query);
// `comparisonForm` is the term in the record model's comparison form.
std::string KeywordQuery(const std::string& comparisonForm, bool phrase);
// A date qualifier: an optional relation sign (<=, <, =, >=, >) and a year of one to
// four digits (blanks around it allowed).
bool DateQualifierIsValid(const std::string& dateQualifier);

// The step of a search a failure ends.
enum class SearchStep { kConnect, kSearch, kRecords };

// A server that closed the connection, sent an answer that cannot be read, stopped
// answering part way or was still sending at the step's deadline, in the cataloguer's
// words and naming the server, and one that said nothing by the deadline; "" for any
// other failure. `from` is the first record that did not come (kRecords).
std::string SearchFailureMessage(const std::string& server, const z3950::Error& e, SearchStep step, long from,
                                 int seconds);
std::string ServerTimeoutMessage(const std::string& server, int seconds);

class Zoom1 {
public:
    Zoom1();
    ~Zoom1();

    // Time-outs of the next connection, in seconds.
    void SetTimeouts(int connectSeconds, int readSeconds);
    int ConnectTimeoutSeconds() const { return options_.ConnectTimeoutSeconds; }
    int ReadTimeoutSeconds() const { return options_.ReadTimeoutSeconds; }

    // Keeps the parameters and connects (ZoomApplyOptions); a connection that cannot
    // be made raises the program's error with the client's diagnostic text.
    void ZoomConnect(const std::string& host, long port, const std::string& databaseName,
                     const std::string& user, const std::string& password);
    void ZoomApplyOptions();
    void ZoomDisconnect();
    // The hit count; 0 on any failure (kept for ZoomErrorText).
    long ZoomSearch(const std::string& pqf);
    long ZoomSearchStandardNumber(const std::string& indexCode, const std::string& term);
    long ZoomSearchHeading(const std::string& tag, const std::string& indicators, const std::string& term,
                           const std::string& dateQualifier, const std::string& seriesQualifier,
                           const std::string& titleQualifier);
    long ZoomSearchKeyword(const std::string& term, bool phrase);
    // Record `position` (from 1) of the last result set; empty when out of range or on
    // failure. Records are fetched from the server in batches as they are asked for.
    std::string ZoomGetRecord(long position);
    // True when the last ZoomGetRecord could not fetch its batch (the server stalled or
    // was still sending when the read time-out ran out, dropped the connection, or Cancel
    // was pressed); the records
    // fetched before stay readable until the next search.
    bool RecordFetchFailed() const { return fetchError_.Code != 0 || fetchFailed_; }
    const z3950::Error& RecordFetchError() const { return fetchError_; }
    // Empty after a successful search, else the diagnostic of the failure.
    std::string ZoomErrorText() const;
    // 0 after a successful search, else the failure's code (z3950::TimeoutErrorCode() for
    // a server that did not answer in time).
    int ZoomErrorCode() const { return searchError_; }
    // Why the last search failed, in the cataloguer's words and naming `server`; "" for
    // a search that was made (whatever it found) and for one cancelled.
    std::string SearchFailedText(const std::string& server) const;
    long HitCount() const { return hitCount_; }
    // The failure of the last connection, search or fetch (its Kind tells a closed
    // connection, a damaged answer, a server that said nothing, one that stopped part way
    // and one still trickling its answer at the deadline).
    const z3950::Error& LastError() const { return lastError_; }
    const std::string& LastQuery() const { return lastQuery_; }

private:
    z3950::Connection connection_;
    z3950::ConnectOptions options_;
    long hitCount_ = 0;
    int searchError_ = 0;
    z3950::Error lastError_;
    long fetchedUpTo_ = 0;  // records 1..fetchedUpTo_ have been asked for
    bool fetchFailed_ = false;
    z3950::Error fetchError_;
    std::string lastQuery_;
    std::unique_ptr<Utf8MarcRecordClass> normalizer_;
};
