#pragma once

// Starts the loopback web double (tests/web_double/web_double.py) on a free port of
// 127.0.0.1 with the routes of tests/fixtures/web/routes.json, and stops it again. A
// fixture that sets `withTls_` before SetUp also gets the routes over TLS with a
// self-signed certificate made for the test (`tlsPort_`). A fixture that sets
// `routesPath_` before SetUp is served that routes file instead.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "web/fetch/web_fetch.h"

extern char** environ;

// A loopback port with no listener: a service that is down. The socket stays bound, never
// listening, for the rest of the test process: a connection to the port is refused, and no
// server another test starts meanwhile (the web doubles take a free port) can be given it.
inline int ClosedLoopbackPort() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

class WebDoubleTest : public ::testing::Test {
 protected:
  static std::string FixturePath(const std::string& name) { return std::string(DARO_FIXTURES_DIR) + "/web/" + name; }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  void SetUp() override {
    logPath_ = (std::filesystem::temp_directory_path() / ("web_double_" + std::to_string(getpid()) + ".log")).string();
    std::filesystem::remove(logPath_);
    std::string script = std::string(DARO_FIXTURES_DIR) + "/../web_double/web_double.py";
    std::string routes = routesPath_.empty() ? FixturePath("routes.json") : routesPath_;
    int out[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    // The double's standard input: this process holds the only writing end, so the double
    // ends with this process however it ends, and never keeps the test's output open.
    int life[2];
    ASSERT_EQ(pipe2(life, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, life[0], 0);
    std::string python = "python3", port = "0", logFlag = "--log", tlsFlag = "--tls", exitFlag = "--exit-with-stdin";
    std::vector<char*> args = {python.data(), script.data(), port.data(), routes.data(), logFlag.data(), logPath_.data(),
                               exitFlag.data()};
    if (withTls_) {
      MakeSelfSignedCertificate();
      args.insert(args.end(), {tlsFlag.data(), certPath_.data(), keyPath_.data()});
    }
    args.push_back(nullptr);
    int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(life[0]);
    lifeline_ = life[1];
    ASSERT_EQ(spawned, 0) << "python3 is needed for the web double";
    std::string line;
    pollfd waiting{out[0], POLLIN, 0};
    char c = 0;
    const size_t lines = withTls_ ? 2 : 1;
    auto count = [&] { return static_cast<size_t>(std::count(line.begin(), line.end(), '\n')); };
    while (count() < lines && poll(&waiting, 1, 30000) > 0 && read(out[0], &c, 1) == 1) line += c;
    close(out[0]);
    port_ = std::atoi(line.c_str());
    ASSERT_GT(port_, 0) << "the web double did not start";
    if (withTls_) {
      tlsPort_ = std::atoi(line.c_str() + line.find('\n') + 1);
      ASSERT_GT(tlsPort_, 0) << "the web double's TLS listener did not start";
    }
  }

  // A certificate for 127.0.0.1 that no authority signed.
  void MakeSelfSignedCertificate() {
    const std::string base = (std::filesystem::temp_directory_path() / ("web_double_" + std::to_string(getpid()))).string();
    certPath_ = base + ".crt";
    keyPath_ = base + ".key";
    std::string openssl = "openssl", req = "req", x509 = "-x509", newkey = "-newkey", kind = "rsa:2048",
                nodes = "-nodes", keyout = "-keyout", outFlag = "-out", daysFlag = "-days", days = "1",
                subjFlag = "-subj", subject = "/CN=127.0.0.1", addext = "-addext", san = "subjectAltName=IP:127.0.0.1";
    char* args[] = {openssl.data(), req.data(),      x509.data(),    newkey.data(),  kind.data(),
                    nodes.data(),   keyout.data(),   keyPath_.data(), outFlag.data(), certPath_.data(),
                    daysFlag.data(), days.data(),    subjFlag.data(), subject.data(), addext.data(),
                    san.data(),     nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t maker = 0;
    int status = -1;
    if (posix_spawnp(&maker, "openssl", &quiet, nullptr, args, environ) == 0) waitpid(maker, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "openssl could not make the test certificate";
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (lifeline_ >= 0) close(lifeline_);
    lifeline_ = -1;
    std::filesystem::remove(logPath_);
    if (!certPath_.empty()) std::filesystem::remove(certPath_);
    if (!keyPath_.empty()) std::filesystem::remove(keyPath_);
  }

  std::string Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  // Every fetch through libcurl, unpaced, with short time-outs (the double answers at once).
  static void FetchFromDouble() {
    SetHttpClient(nullptr);
    SetRequestPacing([](const std::string&) {});
    WebFetchSettings settings;
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = 5000;
    settings.retryPauseMs = 0;
    SetWebFetchSettings(settings);
  }
  std::string Log() const { return ReadFile(logPath_); }
  // The requests the double logged whose path starts with `start`.
  int Requests(const std::string& start) const {
    std::istringstream lines(Log());
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
  }
  // A loopback port that was free a moment ago and has no listener now: a service that is down.
  static int ClosedPort() { return ClosedLoopbackPort(); }
  // Fetches for the fault tables: one-second time-outs, no pause before a retry, a 1 MB
  // answer limit, and the test's certificate trusted when there is one.
  void FetchWithShortLimits() const {
    SetHttpClient(nullptr);
    SetRequestPacing([](const std::string&) {});
    WebFetchSettings settings;
    settings.connectTimeoutMs = 1000;
    settings.totalTimeoutMs = 1000;
    settings.stallTimeoutMs = 1000;
    settings.retryPauseMs = 0;
    settings.maxAnswerBytes = 1024 * 1024;
    settings.certificateFile = certPath_;
    SetWebFetchSettings(settings);
  }

  pid_t pid_ = 0;
  int lifeline_ = -1;  // the writing end of the double's standard input
  int port_ = 0;
  // A routes file of the test's own in place of the shared one (set before SetUp).
  std::string routesPath_;
  std::string logPath_;
  bool withTls_ = false;
  int tlsPort_ = 0;
  std::string certPath_, keyPath_;
};
