#pragma once

// Z39.50 servers for the tests, started on 127.0.0.1 at a free port and stopped with
// the test: yaz-ztest, a Zebra server over records the test indexes, a port where
// nothing listens, a listening socket that never answers and a relay that trickles a
// server's answers an octet at a time.

#include <arpa/inet.h>
#include <poll.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sources_test_support.h"

extern char** environ;

namespace sources_test {

inline int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// A socket connected to 127.0.0.1:port; -1 when nothing listens there.
inline int ConnectToLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    close(fd);
    return -1;
}

inline bool Accepts(int port) {
    const int fd = ConnectToLoopback(port);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

// A socket listening on 127.0.0.1 at a free port, which `port` gets.
inline int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, 8);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

inline bool ProgramExists(const std::string& name) {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (access((std::string(dir) + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Waits for the process, at most `seconds`; then it is killed. Its exit status, -1 when
// it had to be killed or did not exit normally.
inline int WaitOrKill(pid_t pid, int seconds, pid_t group = 0) {
    int status = 0;
    for (int i = 0; i < seconds * 20; ++i) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(group != 0 ? -group : pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Runs a program to its end (a minute at most); its exit status.
inline int RunProgram(const std::vector<std::string>& args, const std::string& logFile) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    return WaitOrKill(pid, 60);
}

// A server process listening on 127.0.0.1:Port() while the object lives.
class ServerProcess {
public:
    // `args` get the listener "tcp:127.0.0.1:<port>" appended.
    ServerProcess(std::vector<std::string> args, const std::string& logFile) : port_(FreePort()) {
        args.push_back("tcp:127.0.0.1:" + std::to_string(port_));
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        // Its own process group, so that the servers it forks stop with it.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        for (int i = 0; i < 100 && pid_ != 0 && !Accepts(port_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~ServerProcess() {
        if (pid_ != 0) {
            // A server that does not stop at once is not waited for without end.
            kill(-pid_, SIGTERM);
            WaitOrKill(pid_, 10, pid_);
        }
    }
    bool Running() const { return pid_ != 0 && Accepts(port_); }
    int Port() const { return port_; }

private:
    int port_;
    pid_t pid_ = 0;
};

// A socket that accepts connections into its backlog and never says a word.
class SilentListener {
public:
    SilentListener() { fd_ = ListenOnLoopback(port_); }
    ~SilentListener() { close(fd_); }
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A relay on 127.0.0.1 before a Z39.50 server (yaz-ztest): it takes one connection at a
// time, connects it to the server and hands both to Serve, which passes what it will on.
// It stops by itself after `lifetime`, and at once when the object goes. A relay calls
// Start at the end of its constructor and Stop at the start of its destructor, so that
// Serve never runs on a relay half made or half gone.
class LoopbackRelay {
public:
    int Port() const { return port_; }

protected:
    LoopbackRelay(int upstreamPort, std::chrono::seconds lifetime)
        : upstreamPort_(upstreamPort), end_(std::chrono::steady_clock::now() + lifetime) {
        listener_ = ListenOnLoopback(port_);
    }
    virtual ~LoopbackRelay() {
        Stop();
        close(listener_);
    }
    void Start() { thread_ = std::thread([this] { Run(); }); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool Going() const { return !stop_ && std::chrono::steady_clock::now() < end_; }
    // Whether the relay takes another connection now; one it does not take waits in its
    // backlog unanswered.
    virtual bool Accepting() const { return true; }
    // Relays one connection until either side closes it or the relay stops.
    virtual void Serve(int client, int upstream) = 0;

private:
    void Run() {
        while (Going()) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            if (!Accepting()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                continue;
            }
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            const int upstream = ConnectToLoopback(upstreamPort_);
            if (upstream >= 0) Serve(client, upstream);
            if (upstream >= 0) close(upstream);
            close(client);
        }
    }
    int upstreamPort_;
    std::chrono::steady_clock::time_point end_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A relay before a Z39.50 server (yaz-ztest) that passes the Init and every request on
// at once, and, from the request of the chosen kind after the first `passed` of them on,
// sends the server's answers to the client one octet every `pause`: a server that keeps
// answering, always just within a limit between octets, and never finishes in time. It
// stops by itself after `lifetime`, and at once when the object goes.
class TrickleServer : public LoopbackRelay {
public:
    // The first octet of the Z39.50 requests the relay watches for (context class,
    // constructed, tags 22 and 24).
    enum Request : unsigned char { kSearchRequest = 0xB6, kPresentRequest = 0xB8 };

    TrickleServer(int upstreamPort, Request slowAfter, int passed, std::chrono::milliseconds pause,
                  std::chrono::seconds lifetime = std::chrono::seconds(30))
        : LoopbackRelay(upstreamPort, lifetime), slowAfter_(slowAfter), passed_(passed), pause_(pause) {
        Start();
    }
    ~TrickleServer() override { Stop(); }
    // The octets sent one at a time so far.
    int Trickled() const { return trickled_; }

private:
    void Serve(int client, int upstream) override {
        int seen = 0;
        bool slow = false;
        std::string pending;  // the server's octets not yet sent on
        auto next = std::chrono::steady_clock::now();
        char buffer[65536];
        bool upstreamOpen = true;
        while (Going()) {
            // A negative descriptor is left out of the poll.
            pollfd p[2] = {{client, POLLIN, 0}, {upstreamOpen ? upstream : -1, POLLIN, 0}};
            poll(p, 2, 10);
            if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                if (static_cast<unsigned char>(buffer[0]) == slowAfter_ && ++seen > passed_) slow = true;
                send(upstream, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
            }
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = recv(upstream, buffer, sizeof buffer, 0);
                if (n <= 0 && pending.empty()) break;
                if (n <= 0) upstreamOpen = false;
                if (n > 0 && slow) pending.append(buffer, static_cast<size_t>(n));
                if (n > 0 && !slow) send(client, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
            }
            if (!pending.empty() && std::chrono::steady_clock::now() >= next) {
                if (send(client, pending.data(), 1, MSG_NOSIGNAL) != 1) break;
                pending.erase(0, 1);
                ++trickled_;
                next = std::chrono::steady_clock::now() + pause_;
            }
        }
    }
    unsigned char slowAfter_;
    int passed_;
    std::chrono::milliseconds pause_;
    std::atomic<int> trickled_{0};
};

// One BER element of a Z39.50 message: its identifier octets, and either its content
// (primitive) or its elements (constructed). Written back with definite lengths.
struct BerElement {
    std::string Identifier;
    bool Constructed = false;
    std::string Content;
    std::vector<BerElement> Elements;
    size_t HeadLength = 0;     // the identifier and length octets as read
    bool Indefinite = false;  // read with an indefinite length (two zero octets end it)
};

// Reads one element at `at`; false when the text ends before it does or it is not BER.
inline bool ReadBer(const std::string& s, size_t& at, BerElement& out) {
    const size_t start = at;
    if (at >= s.size()) return false;
    out = {};
    out.Constructed = (static_cast<unsigned char>(s[at]) & 0x20) != 0;
    bool more = (static_cast<unsigned char>(s[at]) & 0x1F) == 0x1F;
    ++at;
    while (more) {
        if (at >= s.size()) return false;
        more = (static_cast<unsigned char>(s[at++]) & 0x80) != 0;
    }
    out.Identifier = s.substr(start, at - start);
    if (at >= s.size()) return false;
    size_t length = static_cast<unsigned char>(s[at++]);
    if (length == 0x80) {
        // Indefinite: the elements up to two zero octets.
        if (!out.Constructed) return false;
        out.HeadLength = at - start;
        out.Indefinite = true;
        while (true) {
            if (s.size() - at < 2) return false;
            if (s[at] == '\0' && s[at + 1] == '\0') {
                at += 2;
                return true;
            }
            BerElement element;
            if (!ReadBer(s, at, element)) return false;
            out.Elements.push_back(std::move(element));
        }
    }
    if (length > 0x84) return false;
    if (length > 0x80) {
        const size_t octets = length - 0x80;
        length = 0;
        for (size_t i = 0; i < octets; ++i) {
            if (at >= s.size()) return false;
            length = length * 256 + static_cast<unsigned char>(s[at++]);
        }
    }
    if (s.size() - at < length) return false;
    out.HeadLength = at - start;
    if (!out.Constructed) {
        out.Content = s.substr(at, length);
        at += length;
        return true;
    }
    const size_t end = at + length;
    const std::string inner = s.substr(0, end);
    while (at < end) {
        BerElement element;
        if (!ReadBer(inner, at, element)) return false;
        out.Elements.push_back(std::move(element));
    }
    return true;
}

inline std::string WriteBer(const BerElement& e) {
    std::string content = e.Content;
    if (e.Constructed) {
        content.clear();
        for (const BerElement& inner : e.Elements) content += WriteBer(inner);
    }
    std::string length;
    if (content.size() < 0x80) {
        length = std::string(1, static_cast<char>(content.size()));
    } else {
        for (size_t n = content.size(); n > 0; n >>= 8) length.insert(length.begin(), static_cast<char>(n & 0xFF));
        length.insert(length.begin(), static_cast<char>(0x80 + length.size()));
    }
    return e.Identifier + length + content;
}

// Puts `record` in place of the first ISO 2709 record the message holds (an octet string
// that opens with a record length of five digits); false when it holds none.
inline bool ReplaceFirstRecord(BerElement& e, const std::string& record) {
    if (!e.Constructed) {
        if (e.Content.size() < 24 || e.Content.find_first_not_of("0123456789") < 5) return false;
        e.Content = record;
        return true;
    }
    for (BerElement& inner : e.Elements)
        if (ReplaceFirstRecord(inner, record)) return true;
    return false;
}

// A relay before a Z39.50 server (yaz-ztest) that does one thing wrong at one request: at
// the Init, the search or a request for records (after the first `passed` of its kind,
// which go through untouched) it closes the connection, sends a damaged answer (the
// server's answer with its content turned to octets no decoder reads), sends the first
// half of the answer and then nothing while the connection stays open, or sends the
// answer with `record` in place of its first record. It stops by itself after
// `lifetime`, and at once when the object goes.
class FaultRelay : public LoopbackRelay {
public:
    enum Request : unsigned char { kInit = 0xB4, kSearch = 0xB6, kPresent = 0xB8 };
    enum class Fault { kClose, kCloseAfter, kGarble, kStop, kRecord };

    FaultRelay(int upstreamPort, Request at, Fault fault, int passed = 0, std::string record = "",
               std::chrono::seconds lifetime = std::chrono::seconds(30))
        : LoopbackRelay(upstreamPort, lifetime), at_(at), fault_(fault), passed_(passed), record_(std::move(record)) {
        Start();
    }
    ~FaultRelay() override { Stop(); }
    // Whether the fault was done.
    bool Done() const { return done_; }

private:
    // Once the fault is done the relay takes no more connections, so that a client that
    // connects again cannot pass the fault off as something else.
    bool Accepting() const override { return !done_; }
    // The server's whole answer (one message); empty when it does not come.
    std::string Answer(int upstream) {
        std::string answer;
        char buffer[65536];
        while (Going()) {
            size_t at = 0;
            BerElement message;
            if (!answer.empty() && ReadBer(answer, at, message)) return answer;
            pollfd p{upstream, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(upstream, buffer, sizeof buffer, 0);
            if (n <= 0) return "";
            answer.append(buffer, static_cast<size_t>(n));
        }
        return "";
    }
    void Serve(int client, int upstream) override {
        int seen = 0;
        char buffer[65536];
        bool held = false;  // the answer stopped: nothing more is sent
        while (Going()) {
            pollfd p[2] = {{client, POLLIN, 0}, {held ? -1 : upstream, POLLIN, 0}};
            poll(p, 2, 10);
            if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                const bool faulty = static_cast<unsigned char>(buffer[0]) == at_ && ++seen > passed_ && !held;
                if (faulty && fault_ == Fault::kClose) {
                    done_ = true;
                    break;
                }
                send(upstream, buffer, static_cast<size_t>(n), MSG_NOSIGNAL);
                if (!faulty) continue;
                std::string answer = Answer(upstream);
                if (answer.empty()) break;
                size_t at = 0;
                BerElement message;
                ReadBer(answer, at, message);
                if (fault_ == Fault::kGarble) {
                    // Written with definite lengths, so that the client reads the whole
                    // message; its own tag and length stand, what they enclose is damaged.
                    answer = WriteBer(message);
                    at = 0;
                    ReadBer(answer, at, message);
                    answer.replace(message.HeadLength, std::string::npos, answer.size() - message.HeadLength, '\xFF');
                } else if (fault_ == Fault::kStop) {
                    answer.resize(answer.size() / 2);
                    held = true;
                } else if (fault_ == Fault::kRecord && ReplaceFirstRecord(message, record_)) {
                    answer = WriteBer(message);
                }
                done_ = true;
                if (!SendAll(client, answer) || fault_ == Fault::kCloseAfter) break;
            }
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = recv(upstream, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                if (!SendAll(client, std::string(buffer, static_cast<size_t>(n)))) break;
            }
        }
    }
    bool SendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size() && Going()) {
            const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return sent == data.size();
    }
    unsigned char at_;
    Fault fault_;
    int passed_;
    std::string record_;
    std::atomic<bool> done_{false};
};

// A Zebra database of the given ISO 2709 files, indexed into a folder of its own
// (title, author and ISBN indexes), and its server.
class ZebraServer {
public:
    explicit ZebraServer(const std::vector<std::filesystem::path>& records) {
        const auto& d = dir_.Path();
        for (const char* sub : {"reg", "tmp", "lock"}) std::filesystem::create_directories(d / sub);
        std::ofstream(d / "daro.abs") << "name daro\nattset bib1.att\ntagset usmarc.tag\nmarc usmarc.mar\n"
                                         "esetname F @\nesetname B @\nall any\n"
                                         "elm 001 Local-number !:w\n"
                                         "elm 020 ISBN -\nelm 020/? ISBN -\nelm 020/?/a ISBN !:w\n"
                                         "elm 100 Author-name-personal -\n"
                                         "elm 100/? Author-name-personal !:w,!:p,Author:w,Author:p\n"
                                         "elm 245 title -\nelm 245/? title !:w,!:p\n";
        std::ofstream(d / "zebra.cfg") << "profilePath: " << d.string() << ":/usr/share/idzebra-2.0/tab\n"
                                       << "modulePath: /usr/lib/x86_64-linux-gnu/idzebra-2.0/modules\n"
                                       << "register: " << (d / "reg").string() << ":50M\n"
                                       << "keyTmpDir: " << (d / "tmp").string() << "\n"
                                       << "setTmpDir: " << (d / "tmp").string() << "\n"
                                       << "lockDir: " << (d / "lock").string() << "\n"
                                       << "recordType: grs.marc.daro\nattset: bib1.att\ndatabase: Default\n";
        std::vector<std::string> args = {"zebraidx", "-c", (d / "zebra.cfg").string(), "update"};
        for (const auto& r : records) args.push_back(r.string());
        indexed_ = RunProgram(args, (d / "index.log").string()) == 0;
        if (indexed_) {
            server_ = std::make_unique<ServerProcess>(
                std::vector<std::string>{"zebrasrv", "-c", (d / "zebra.cfg").string()}, (d / "server.log").string());
        }
    }
    bool Running() const { return indexed_ && server_ && server_->Running(); }
    int Port() const { return server_ ? server_->Port() : 0; }

private:
    TempDir dir_;
    bool indexed_ = false;
    std::unique_ptr<ServerProcess> server_;
};

}  // namespace sources_test
