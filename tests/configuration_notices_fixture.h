#pragma once

// A test of the configuration readers below the validator: a folder of its own, made the
// configuration folder, and the configuration notices told into `told_` ("TITLE: TEXT").

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fields/geographic/indirect_subdivision.h"
#include "settings/configuration_notices.h"
#include "settings/pellworth_state.h"

class ConfigurationFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "config-readers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        keptFolder_ = PellworthState().FldOrderFolder;
        PellworthState().FldOrderFolder = folder_.string() + "/";
        ResetConfigurationNotices();
        SetConfigurationNoticeDisplay(
            [this](const std::string& title, const std::string& text) { told_.push_back(title + ": " + text); });
    }
    void TearDown() override {
        SetConfigurationNoticeDisplay({});
        ResetConfigurationNotices();
        IndirectSubdivision::ResetConfigurationFile781();
        PellworthState().FldOrderFolder = keptFolder_;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
    std::string keptFolder_;
    std::vector<std::string> told_;
};
