#pragma once

// A thin Z39.50 client over YAZ's ZOOM C API: one connection, PQF searches, records
// as their raw octets. Every call runs the connection asynchronously and waits in
// short slices, yielding to the window system between them, so the window stays
// responsive. Each time-out is a deadline for the step as a whole, not a limit between
// octets: the connect time-out bounds connecting with the Init, the read time-out each
// search and each fetch of records, so that a server trickling its answer an octet at a
// time cannot hold a step past it. Cancel (platform/events.h) ends any wait within a
// slice.

#include <memory>
#include <string>

namespace z3950 {

struct ConnectOptions {
    std::string Host;
    int Port = 210;
    std::string DatabaseName;
    std::string User;      // sent only when not empty
    std::string Password;  // sent only with a user name
    std::string PreferredRecordSyntax = "USMARC";
    std::string ElementSetName = "F";
    int ConnectTimeoutSeconds = 15;
    int ReadTimeoutSeconds = 60;
};

// What went wrong, as a cataloguer would tell it.
enum class Failure {
    kNone,
    kClosed,      // the server closed the connection
    kDamaged,     // the server's answer could not be read
    kSilent,      // nothing of the answer came by the deadline
    kStopped,     // part of the answer came, then nothing for the last part of the wait
    kTooSlow,     // the server was still sending when the deadline came
    kCancelled,   // the cataloguer pressed Cancel
    kOther,       // anything else: the diagnostic says what
};

// The last failure: a diagnostic code (0 none), its message and additional information.
struct Error {
    int Code = 0;
    std::string Message;
    std::string AdditionalInfo;
    Failure Kind = Failure::kNone;
    // For kStopped: the seconds nothing came before the deadline.
    int SilentSeconds = 0;
};

// The code given to a wait that ran out of time (the client's own time-out code).
int TimeoutErrorCode();
// The code given to a wait the cataloguer ended with Cancel (CancelRequested()).
int CancelledErrorCode();

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects and initialises; false with LastError() set when that fails.
    bool Connect(const ConnectOptions& options);
    // Runs a PQF query; false with LastError() set when the query is not valid PQF or
    // the search fails. `hits` is the result set's size.
    bool Search(const std::string& pqf, long& hits);
    // Fetches records start..start+count-1 (0-based) of the last result set.
    bool Fetch(long start, long count);
    // The octets of record `position` (0-based) of the last result set as the server sent
    // them; empty when it is not there or was not fetched.
    std::string Record(long position);
    void Disconnect();
    bool Connected() const;
    const Error& LastError() const { return error_; }

private:
    struct Impl;
    bool Wait(int timeoutSeconds, bool connecting);
    bool TakeError();
    std::unique_ptr<Impl> impl_;
    ConnectOptions options_;
    Error error_;
};

}  // namespace z3950
