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

// A relay before a Z39.50 server (yaz-ztest) that passes the Init and every request on
// at once, and, from the request of the chosen kind after the first `passed` of them on,
// sends the server's answers to the client one octet every `pause`: a server that keeps
// answering, always just within a limit between octets, and never finishes in time. It
// stops by itself after `lifetime`, and at once when the object goes.
class TrickleServer {
public:
    // The first octet of the Z39.50 requests the relay watches for (context class,
    // constructed, tags 22 and 24).
    enum Request : unsigned char { kSearchRequest = 0xB6, kPresentRequest = 0xB8 };

    TrickleServer(int upstreamPort, Request slowAfter, int passed, std::chrono::milliseconds pause,
                  std::chrono::seconds lifetime = std::chrono::seconds(30))
        : upstreamPort_(upstreamPort), slowAfter_(slowAfter), passed_(passed), pause_(pause),
          end_(std::chrono::steady_clock::now() + lifetime) {
        listener_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] { Run(); });
    }
    ~TrickleServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    int Port() const { return port_; }
    // The octets sent one at a time so far.
    int Trickled() const { return trickled_; }

private:
    bool Going() const { return !stop_ && std::chrono::steady_clock::now() < end_; }
    void Run() {
        while (Going()) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client >= 0) Serve(client);
        }
    }
    void Serve(int client) {
        const int upstream = ConnectToLoopback(upstreamPort_);
        if (upstream < 0) {
            close(client);
            return;
        }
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
        close(upstream);
        close(client);
    }
    int upstreamPort_;
    unsigned char slowAfter_;
    int passed_;
    std::chrono::milliseconds pause_;
    std::chrono::steady_clock::time_point end_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> trickled_{0};
    std::thread thread_;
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
