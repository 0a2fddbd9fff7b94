#pragma once

// Every test program makes its own home before its first test, however it is started
// (by CTest, by hand, under a debugger): HOME and XDG_CONFIG_HOME point into a folder
// made with mkdtemp under the temporary folder and removed when the program ends, so no
// test reads or writes the settings store of whoever runs it.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

class TestSettingsHome {
public:
    TestSettingsHome() {
        // A child the program starts again of itself (a death test in the threadsafe
        // style) keeps its parent's home, which the parent removes.
        const char* parent = std::getenv(kOwnerVariable);
        const char* home = std::getenv("HOME");
        if (parent != nullptr && home != nullptr && std::string(parent) == home) return;
        std::error_code ec;
        std::filesystem::path temporary = std::filesystem::temp_directory_path(ec);
        if (ec) temporary = "/tmp";
        std::string pattern = (temporary / "daro-test-home-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "cannot make a settings home for the tests in " << temporary.string() << "\n";
            std::exit(2);
        }
        home_ = pattern;
        std::filesystem::create_directories(home_ / ".config", ec);
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
        ::setenv(kOwnerVariable, home_.c_str(), 1);
    }
    ~TestSettingsHome() {
        if (home_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }
    TestSettingsHome(const TestSettingsHome&) = delete;
    TestSettingsHome& operator=(const TestSettingsHome&) = delete;

private:
    static constexpr const char* kOwnerVariable = "DARO_TEST_SETTINGS_HOME";
    std::filesystem::path home_;
};
