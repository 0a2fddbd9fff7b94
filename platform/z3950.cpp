#include "platform/z3950.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>

#include <yaz/proto.h>
#include <yaz/zoom.h>

#include "platform/events.h"
#include "platform/opened_library.h"

namespace z3950 {

namespace {

constexpr int kSliceMilliseconds = 50;

using Clock = std::chrono::steady_clock;

// YAZ is opened on the first connection, not when the program starts: most runs never
// search a Z39.50 server (a validation run, the record tools), and loading YAZ with the
// thirty-odd libraries it needs (TLS, Kerberos, ICU, libxslt) costs a short run more time
// than all its own work.
struct ZoomLibrary {
    decltype(&ZOOM_connection_connect) connectionConnect = nullptr;
    decltype(&ZOOM_connection_create) connectionCreate = nullptr;
    decltype(&ZOOM_connection_destroy) connectionDestroy = nullptr;
    decltype(&ZOOM_connection_error) connectionError = nullptr;
    decltype(&ZOOM_connection_exec_task) connectionExecTask = nullptr;
    decltype(&ZOOM_connection_fire_event_socket) connectionFireEventSocket = nullptr;
    decltype(&ZOOM_connection_get_mask) connectionGetMask = nullptr;
    decltype(&ZOOM_connection_get_socket) connectionGetSocket = nullptr;
    decltype(&ZOOM_connection_is_idle) connectionIsIdle = nullptr;
    decltype(&ZOOM_connection_option_set) connectionOptionSet = nullptr;
    decltype(&ZOOM_connection_process) connectionProcess = nullptr;
    decltype(&ZOOM_connection_search) connectionSearch = nullptr;
    decltype(&ZOOM_options_create) optionsCreate = nullptr;
    decltype(&ZOOM_options_destroy) optionsDestroy = nullptr;
    decltype(&ZOOM_options_set) optionsSet = nullptr;
    decltype(&ZOOM_query_create) queryCreate = nullptr;
    decltype(&ZOOM_query_destroy) queryDestroy = nullptr;
    decltype(&ZOOM_query_prefix) queryPrefix = nullptr;
    decltype(&ZOOM_record_get) recordGet = nullptr;
    decltype(&ZOOM_resultset_destroy) resultsetDestroy = nullptr;
    decltype(&ZOOM_resultset_record_immediate) resultsetRecordImmediate = nullptr;
    decltype(&ZOOM_resultset_records) resultsetRecords = nullptr;
    decltype(&ZOOM_resultset_size) resultsetSize = nullptr;
    std::string error;  // why the library is not usable; "" when it is
};

ZoomLibrary OpenZoom() {
    ZoomLibrary zoom;
    // Never closed: connections may outlive any one caller.
    void* handle = OpenLibraryForGood(DARO_YAZ_SONAME, "YAZ", zoom.error);
    if (handle == nullptr) return zoom;
    if (!(ResolveFunction(handle, "ZOOM_connection_connect", zoom.connectionConnect) &&
          ResolveFunction(handle, "ZOOM_connection_create", zoom.connectionCreate) &&
          ResolveFunction(handle, "ZOOM_connection_destroy", zoom.connectionDestroy) &&
          ResolveFunction(handle, "ZOOM_connection_error", zoom.connectionError) &&
          ResolveFunction(handle, "ZOOM_connection_exec_task", zoom.connectionExecTask) &&
          ResolveFunction(handle, "ZOOM_connection_fire_event_socket", zoom.connectionFireEventSocket) &&
          ResolveFunction(handle, "ZOOM_connection_get_mask", zoom.connectionGetMask) &&
          ResolveFunction(handle, "ZOOM_connection_get_socket", zoom.connectionGetSocket) &&
          ResolveFunction(handle, "ZOOM_connection_is_idle", zoom.connectionIsIdle) &&
          ResolveFunction(handle, "ZOOM_connection_option_set", zoom.connectionOptionSet) &&
          ResolveFunction(handle, "ZOOM_connection_process", zoom.connectionProcess) &&
          ResolveFunction(handle, "ZOOM_connection_search", zoom.connectionSearch) &&
          ResolveFunction(handle, "ZOOM_options_create", zoom.optionsCreate) &&
          ResolveFunction(handle, "ZOOM_options_destroy", zoom.optionsDestroy) &&
          ResolveFunction(handle, "ZOOM_options_set", zoom.optionsSet) &&
          ResolveFunction(handle, "ZOOM_query_create", zoom.queryCreate) &&
          ResolveFunction(handle, "ZOOM_query_destroy", zoom.queryDestroy) &&
          ResolveFunction(handle, "ZOOM_query_prefix", zoom.queryPrefix) &&
          ResolveFunction(handle, "ZOOM_record_get", zoom.recordGet) &&
          ResolveFunction(handle, "ZOOM_resultset_destroy", zoom.resultsetDestroy) &&
          ResolveFunction(handle, "ZOOM_resultset_record_immediate", zoom.resultsetRecordImmediate) &&
          ResolveFunction(handle, "ZOOM_resultset_records", zoom.resultsetRecords) &&
          ResolveFunction(handle, "ZOOM_resultset_size", zoom.resultsetSize)))
        zoom.error = "YAZ lacks a function the Z39.50 client needs";
    return zoom;
}

const ZoomLibrary& Zoom() {
    static const ZoomLibrary zoom = OpenZoom();
    return zoom;
}

}  // namespace

int TimeoutErrorCode() { return ZOOM_ERROR_TIMEOUT; }
// No ZOOM code is negative.
int CancelledErrorCode() { return -2; }

struct Connection::Impl {
    ZOOM_connection connection = nullptr;
    ZOOM_resultset results = nullptr;
    ~Impl() { Close(); }
    void Close() {
        if (results != nullptr) Zoom().resultsetDestroy(results);
        results = nullptr;
        if (connection != nullptr) Zoom().connectionDestroy(connection);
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
    const int code = Zoom().connectionError(impl_->connection, &message, &info);
    if (code == 0) return false;
    error_.Code = code;
    error_.Message = message != nullptr ? message : "";
    error_.AdditionalInfo = info != nullptr ? info : "";
    error_.Kind = code == ZOOM_ERROR_CONNECTION_LOST ? Failure::kClosed
                  : code == ZOOM_ERROR_DECODE       ? Failure::kDamaged
                                                    : Failure::kOther;
    return true;
}

// Drives the connection until it has no work left, or until `timeoutSeconds` after the
// call began: the deadline holds for the whole step, however steadily octets arrive.
// When it passes the connection is dropped.
bool Connection::Wait(int timeoutSeconds, bool connecting) {
    ZOOM_connection c = impl_->connection;
    const int seconds = timeoutSeconds > 0 ? timeoutSeconds : 1;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    bool heard = false;  // some octet of the answer came
    auto lastHeard = Clock::now();
    while (true) {
        while (Zoom().connectionProcess(c) != 0) {
        }
        if (Zoom().connectionIsIdle(c)) break;
        const int fd = Zoom().connectionGetSocket(c);
        const int mask = Zoom().connectionGetMask(c);
        if (fd < 0 || mask == 0) {
            if (Zoom().connectionExecTask(c) == 0 && Zoom().connectionIsIdle(c)) break;
            continue;
        }
        if (CancelRequested()) {
            // The cataloguer pressed Cancel: the connection goes, as after a time-out.
            error_.Code = CancelledErrorCode();
            error_.Message = "Cancelled";
            error_.AdditionalInfo = "the search was cancelled";
            error_.Kind = Failure::kCancelled;
            Disconnect();
            return false;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            const std::string server = options_.Host + ":" + std::to_string(options_.Port);
            error_.Code = ZOOM_ERROR_TIMEOUT;
            error_.Message = "Timeout";
            // A server still sending in the last half of the wait is slow; one that sent
            // part of its answer and nothing since has stopped.
            const auto silence = now - lastHeard;
            const bool stopped = heard && silence >= std::chrono::milliseconds(seconds * 500);
            error_.Kind = !heard ? Failure::kSilent : stopped ? Failure::kStopped : Failure::kTooSlow;
            error_.SilentSeconds = static_cast<int>(
                (std::chrono::duration_cast<std::chrono::milliseconds>(silence).count() + 500) / 1000);
            error_.AdditionalInfo =
                stopped ? server + " stopped answering: part of the answer came, then nothing for " +
                              std::to_string(error_.SilentSeconds) + " seconds"
                : heard ? server + " answered too slowly: the answer was not complete within " + std::to_string(seconds) +
                              " seconds"
                        : std::string(connecting ? "no connection to " : "no answer from ") + server + " within " +
                              std::to_string(seconds) + " seconds";
            Disconnect();
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd p{fd, 0, 0};
        if (mask & ZOOM_SELECT_READ) p.events |= POLLIN;
        if (mask & ZOOM_SELECT_WRITE) p.events |= POLLOUT;
        if (mask & ZOOM_SELECT_EXCEPT) p.events |= POLLPRI;
        const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(kSliceMilliseconds, left + 1)));
        if (ready > 0) {
            int fired = 0;
            if (p.revents & POLLIN) fired |= ZOOM_SELECT_READ;
            if (p.revents & POLLOUT) fired |= ZOOM_SELECT_WRITE;
            if (p.revents & (POLLERR | POLLHUP | POLLPRI | POLLNVAL)) fired |= ZOOM_SELECT_EXCEPT;
            // Readable is not yet heard: while the host name is resolved ZOOM waits on a
            // pipe of its resolver, not on the server's socket, and a socket is readable
            // at its end too. Heard is octets of the server waiting to be read.
            struct stat kind {};
            int waiting = 0;
            if ((p.revents & POLLIN) && fstat(fd, &kind) == 0 && S_ISSOCK(kind.st_mode) &&
                ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) {
                heard = true;
                lastHeard = Clock::now();
            }
            Zoom().connectionFireEventSocket(c, fired);
        }
        YieldToEvents();
    }
    return !TakeError();
}

bool Connection::Connect(const ConnectOptions& options) {
    Disconnect();
    error_ = {};
    options_ = options;
    if (!Zoom().error.empty()) {
        error_ = {ZOOM_ERROR_INTERNAL, "Internal failure", Zoom().error, Failure::kOther};
        return false;
    }
    ZOOM_options o = Zoom().optionsCreate();
    Zoom().optionsSet(o, "async", "1");
    Zoom().optionsSet(o, "timeout", std::to_string(options.ReadTimeoutSeconds > 0 ? options.ReadTimeoutSeconds : 1).c_str());
    if (!options.User.empty()) {
        Zoom().optionsSet(o, "user", options.User.c_str());
        if (!options.Password.empty()) Zoom().optionsSet(o, "password", options.Password.c_str());
    }
    Zoom().optionsSet(o, "databaseName", options.DatabaseName.c_str());
    Zoom().optionsSet(o, "preferredRecordSyntax", options.PreferredRecordSyntax.c_str());
    Zoom().optionsSet(o, "elementSetName", options.ElementSetName.c_str());
    impl_->connection = Zoom().connectionCreate(o);
    Zoom().optionsDestroy(o);
    if (impl_->connection == nullptr) {
        error_ = {ZOOM_ERROR_MEMORY, "Out of memory", "", Failure::kOther};
        return false;
    }
    Zoom().connectionConnect(impl_->connection, options.Host.c_str(), options.Port);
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
        error_ = {ZOOM_ERROR_CONNECTION_LOST, "Connection lost", "not connected", Failure::kOther};
        return false;
    }
    if (impl_->results != nullptr) Zoom().resultsetDestroy(impl_->results);
    impl_->results = nullptr;
    ZOOM_query query = Zoom().queryCreate();
    if (Zoom().queryPrefix(query, pqf.c_str()) != 0) {
        Zoom().queryDestroy(query);
        error_ = {ZOOM_ERROR_INVALID_QUERY, "Invalid query", pqf, Failure::kOther};
        return false;
    }
    // No records come with the search itself; Fetch asks for the ones wanted.
    Zoom().connectionOptionSet(impl_->connection, "count", "0");
    Zoom().connectionOptionSet(impl_->connection, "piggyback", "0");
    impl_->results = Zoom().connectionSearch(impl_->connection, query);
    Zoom().queryDestroy(query);
    if (!Wait(options_.ReadTimeoutSeconds, false)) return false;
    hits = static_cast<long>(Zoom().resultsetSize(impl_->results));
    return true;
}

bool Connection::Fetch(long start, long count) {
    error_ = {};
    if (impl_->connection == nullptr || impl_->results == nullptr || count <= 0 || start < 0) return false;
    Zoom().resultsetRecords(impl_->results, nullptr, static_cast<size_t>(start), static_cast<size_t>(count));
    return Wait(options_.ReadTimeoutSeconds, false);
}

std::string Connection::Record(long position) {
    if (impl_->results == nullptr || position < 0) return "";
    ZOOM_record record = Zoom().resultsetRecordImmediate(impl_->results, static_cast<size_t>(position));
    if (record == nullptr) return "";
    // The octets as they came: the "raw" form is the record as YAZ's own reader and
    // writer make it again, which drops, or cuts to what its directory states, a field
    // longer than ISO 2709 can state.
    int length = 0;
    const auto* external = reinterpret_cast<const Z_External*>(Zoom().recordGet(record, "ext", &length));
    if (external != nullptr && external->which == Z_External_octet && external->u.octet_aligned != nullptr &&
        external->u.octet_aligned->buf != nullptr && external->u.octet_aligned->len > 0)
        return std::string(external->u.octet_aligned->buf, static_cast<size_t>(external->u.octet_aligned->len));
    const char* raw = Zoom().recordGet(record, "raw", &length);
    if (raw == nullptr || length <= 0) return "";
    return std::string(raw, static_cast<size_t>(length));
}

}  // namespace z3950
