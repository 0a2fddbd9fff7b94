#pragma once

// What the option reset and the settings save ask of objects that live in higher
// libraries (the web layer, the verifier, the engine, the Z39.50 profiles). The program's
// services fill every hook at start-up (ui/startup/program_services.cpp); an empty hook,
// as in a test that stands for no program, is skipped.

#include <functional>
#include <string>
#include <vector>

struct BatchHeading;

struct OptionSetHooks {
    // Builds the web-resource table (at the creation of the engine state).
    std::function<void()> BuildWebResourceTable;
    // Empties the authority record cache.
    std::function<void()> AuthorityCacheReset;
    // Resets the web verifier with the second input record (working-state reset).
    std::function<void()> WebVerifierReset;
    // Rebuilds the web verifier's per-tag verification settings from the settings source.
    std::function<void(const std::string& application)> WebVerifPropsReset;
    // Loads the Z39.50 connection profiles of section "Z3950" (application, NACO symbol).
    std::function<void(const std::string& application, const std::string& nuc)> LoadConnectionProfiles;
    // Writes the Z39.50 connection profiles; without passwords when `withPasswords` is
    // false (an exported settings file).
    std::function<void(const std::string& application, bool withPasswords)> SaveConnectionProfiles;
    // Restores the request times of the national library's services.
    std::function<void(const std::string& stored)> RestoreRequestTimes;
    // Writes section "Web" (one key per web resource).
    std::function<void(const std::string& application)> SaveWebResources;
    // Whether a web source of the table has this kind (the option DefaultWebResource).
    std::function<bool(long kind)> WebResourceKindExists;
    // Writes the verification-tag settings.
    std::function<void(const std::string& application)> SaveVerifySettings;
    // The stored (scrambled) form of a password and back.
    std::function<std::string(const std::string& clear)> ScramblePassword;
    std::function<std::string(const std::string& stored)> UnscramblePassword;
    // The configuration folder changed: the objects that load files from it take it.
    std::function<void(const std::string& folder)> ConfigurationFolderChanged;
    // The batch-correction list read from section "Batch" (the new heading first): the
    // list object takes it over.
    std::function<void(const std::vector<BatchHeading>& headings)> BatchHeadingsRead;
    // The option NoFormerHeadingForNameTitle was set: the list object takes the value.
    std::function<void(bool value)> NoFormerHeadingForNameTitleChanged;
};

OptionSetHooks& OptionHooks();

// Working-state resets of other modules (the heading engine, the editing state of the
// main window...), run by ResetProperties_GlobalMemory in the order of registration. The
// program's services register them.
// Registering again under the same name replaces the earlier function.
void AddWorkingStateReset(const std::string& name, std::function<void()> reset);
void RunWorkingStateResets();
