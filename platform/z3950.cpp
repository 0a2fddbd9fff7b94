#include "platform/z3950.h"

#include <poll.h>

#include <chrono>

#include <yaz/zoom.h>

#include "platform/events.h"

namespace z3950 {

namespace {

constexpr int kSliceMilliseconds = 50;

using Clock = std::chrono::steady_clock;

}  // namespace

int TimeoutErrorCode() { return ZOOM_ERROR_TIMEOUT; }
// No ZOOM code is negative.
int CancelledErrorCode() { return -2; }

struct Connection::Impl {
    ZOOM_connection connection = nullptr;
    ZOOM_resultset results = nullptr;
    ~Impl() { Close(); }
    void Close() {
        if (results != nullptr) ZOOM_resultset_destroy(results);
        results = nullptr;
        if (connection != nullptr) ZOOM_connection_destroy(connection);
        connection = nullptr;
    }
};

Connection::Connection() : impl_(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

bool Connection::Connected() const { return impl_->connection != nullptr; }

void Connection::Disconnect() { impl_->Close(); }

bool Connection::TakeError() {
    const char* message = nullptr;
    const char* info = nullptr;
    const int code = ZOOM_connection_error(impl_->connection, &message, &info);
    if (code == 0) return false;
    error_.Code = code;
    error_.Message = message != nullptr ? message : "";
    error_.AdditionalInfo = info != nullptr ? info : "";
    return true;
}

// Drives the connection until it has no work left. The time-out counts from the last
// sign of life on the socket; when it runs out the connection is dropped.
bool Connection::Wait(int timeoutSeconds, bool connecting) {
    ZOOM_connection c = impl_->connection;
    auto lastActivity = Clock::now();
    const auto limit = std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 1);
    while (true) {
        while (ZOOM_connection_process(c) != 0) {
        }
        if (ZOOM_connection_is_idle(c)) break;
        const int fd = ZOOM_connection_get_socket(c);
        const int mask = ZOOM_connection_get_mask(c);
        if (fd < 0 || mask == 0) {
            if (ZOOM_connection_exec_task(c) == 0 && ZOOM_connection_is_idle(c)) break;
            continue;
        }
        if (CancelRequested()) {
            // The cataloguer pressed Cancel: the connection goes, as after a time-out.
            error_.Code = CancelledErrorCode();
            error_.Message = "Cancelled";
            error_.AdditionalInfo = "the search was cancelled";
            Disconnect();
            return false;
        }
        pollfd p{fd, 0, 0};
        if (mask & ZOOM_SELECT_READ) p.events |= POLLIN;
        if (mask & ZOOM_SELECT_WRITE) p.events |= POLLOUT;
        if (mask & ZOOM_SELECT_EXCEPT) p.events |= POLLPRI;
        const int ready = poll(&p, 1, kSliceMilliseconds);
        if (ready > 0) {
            int fired = 0;
            if (p.revents & POLLIN) fired |= ZOOM_SELECT_READ;
            if (p.revents & POLLOUT) fired |= ZOOM_SELECT_WRITE;
            if (p.revents & (POLLERR | POLLHUP | POLLPRI | POLLNVAL)) fired |= ZOOM_SELECT_EXCEPT;
            ZOOM_connection_fire_event_socket(c, fired);
            lastActivity = Clock::now();
        } else if (Clock::now() - lastActivity >= limit) {
            error_.Code = ZOOM_ERROR_TIMEOUT;
            error_.Message = "Timeout";
            error_.AdditionalInfo = std::string(connecting ? "no connection to " : "no answer from ") +
                                    options_.Host + ":" + std::to_string(options_.Port) + " within " +
                                    std::to_string(timeoutSeconds) + " seconds";
            Disconnect();
            return false;
        }
        YieldToEvents();
    }
    return !TakeError();
}

bool Connection::Connect(const ConnectOptions& options) {
    Disconnect();
    error_ = {};
    options_ = options;
    ZOOM_options o = ZOOM_options_create();
    ZOOM_options_set(o, "async", "1");
    ZOOM_options_set(o, "timeout", std::to_string(options.ReadTimeoutSeconds > 0 ? options.ReadTimeoutSeconds : 1).c_str());
    if (!options.User.empty()) {
        ZOOM_options_set(o, "user", options.User.c_str());
        if (!options.Password.empty()) ZOOM_options_set(o, "password", options.Password.c_str());
    }
    ZOOM_options_set(o, "databaseName", options.DatabaseName.c_str());
    ZOOM_options_set(o, "preferredRecordSyntax", options.PreferredRecordSyntax.c_str());
    ZOOM_options_set(o, "elementSetName", options.ElementSetName.c_str());
    impl_->connection = ZOOM_connection_create(o);
    ZOOM_options_destroy(o);
    if (impl_->connection == nullptr) {
        error_ = {ZOOM_ERROR_MEMORY, "Out of memory", ""};
        return false;
    }
    ZOOM_connection_connect(impl_->connection, options.Host.c_str(), options.Port);
    if (!Wait(options.ConnectTimeoutSeconds, true)) {
        Disconnect();
        return false;
    }
    return true;
}

bool Connection::Search(const std::string& pqf, long& hits) {
    hits = 0;
    error_ = {};
    if (impl_->connection == nullptr) {
        error_ = {ZOOM_ERROR_CONNECTION_LOST, "Connection lost", "not connected"};
        return false;
    }
    if (impl_->results != nullptr) ZOOM_resultset_destroy(impl_->results);
    impl_->results = nullptr;
    ZOOM_query query = ZOOM_query_create();
    if (ZOOM_query_prefix(query, pqf.c_str()) != 0) {
        ZOOM_query_destroy(query);
        error_ = {ZOOM_ERROR_INVALID_QUERY, "Invalid query", pqf};
        return false;
    }
    // No records come with the search itself; Fetch asks for the ones wanted.
    ZOOM_connection_option_set(impl_->connection, "count", "0");
    ZOOM_connection_option_set(impl_->connection, "piggyback", "0");
    impl_->results = ZOOM_connection_search(impl_->connection, query);
    ZOOM_query_destroy(query);
    if (!Wait(options_.ReadTimeoutSeconds, false)) return false;
    hits = static_cast<long>(ZOOM_resultset_size(impl_->results));
    return true;
}

bool Connection::Fetch(long start, long count) {
    error_ = {};
    if (impl_->connection == nullptr || impl_->results == nullptr || count <= 0 || start < 0) return false;
    ZOOM_resultset_records(impl_->results, nullptr, static_cast<size_t>(start), static_cast<size_t>(count));
    return Wait(options_.ReadTimeoutSeconds, false);
}

std::string Connection::Record(long position) {
    if (impl_->results == nullptr || position < 0) return "";
    ZOOM_record record = ZOOM_resultset_record_immediate(impl_->results, static_cast<size_t>(position));
    if (record == nullptr) return "";
    int length = 0;
    const char* raw = ZOOM_record_get(record, "raw", &length);
    if (raw == nullptr || length <= 0) return "";
    return std::string(raw, static_cast<size_t>(length));
}

}  // namespace z3950
