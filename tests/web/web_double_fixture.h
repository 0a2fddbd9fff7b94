#pragma once

// Starts the loopback web double (tests/web_double/web_double.py) on a free port of
// 127.0.0.1 with the routes of tests/fixtures/web/routes.json, and stops it again.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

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
    std::string routes = FixturePath("routes.json");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string python = "python3", port = "0", logFlag = "--log";
    char* args[] = {python.data(), script.data(), port.data(), routes.data(), logFlag.data(), logPath_.data(), nullptr};
    int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ASSERT_EQ(spawned, 0) << "python3 is needed for the web double";
    std::string line;
    pollfd waiting{out[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && poll(&waiting, 1, 30000) > 0 && read(out[0], &c, 1) == 1) line += c;
    close(out[0]);
    port_ = std::atoi(line.c_str());
    ASSERT_GT(port_, 0) << "the web double did not start";
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    std::filesystem::remove(logPath_);
  }

  std::string Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  std::string Log() const { return ReadFile(logPath_); }

  pid_t pid_ = 0;
  int port_ = 0;
  std::string logPath_;
};
