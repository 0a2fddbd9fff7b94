#pragma once

// File, Open without a window, for the drivers that take each record on the window's
// road (verify_records, validate_records --open): the program's start-up less what only
// acts on the window, and File, Open's host, which routes the record read as the window
// routes it.

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/authority_gen_class.h"
#include "engine/operation_frame.h"
#include "session/editing/brace_notation.h"
#include "session/no_session_hosts.h"
#include "session/preview.h"
#include "session/program_web_verifier.h"
#include "session/session_services.h"
#include "session/session_state.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "sources/files/file_commands.h"
#include "validation/verification/web_verification.h"

// The window's message boxes, which a run cannot answer: said on standard error.
class DriverView : public NoSessionView {
public:
    void ShowMessage(const std::string& text, const std::string& title) override {
        std::cerr << "  message: " << title << ": " << text << "\n";
    }
};

// File, Open's host without a window: the record read is routed as the window routes it;
// what needs the cataloguer (the incoming-record dialog of a bibliographic record or of
// an undifferentiated name) is cancelled, and every refusal is kept as the reason.
class DriverFileHost : public FileCommandsHost {
public:
    explicit DriverFileHost(std::string program) : program_(std::move(program)) {}

    std::string Refusal;
    bool Opened = false;

    FileOptions CurrentFileOptions() override { return {}; }
    std::string AskOpenFileName(const std::string&, const std::string&, const std::string&) override { return {}; }
    // Only asked when the record before is unsaved: each record stands alone here.
    bool AskYesNo(const std::string&, const std::string&) override { return true; }
    void SetBusyCursor(bool) override {}
    void EnableResume(bool) override {}
    void EnableBatch() override {}
    std::string ShowRecordList(const std::vector<RecordListRowData>&, const std::string&, bool) override {
        return "CANCEL";
    }
    std::string ShowIncomingRecord(int mode, const std::string&, const std::string&) override {
        Refusal = mode == 1 ? "File, Open makes a new authority record of it, from an access point the cataloguer picks"
                            : "an undifferentiated name: File, Open asks which identity to take out of it";
        return "CANCEL";
    }
    std::string SessionRecord(int slot) override {
        return slot >= 0 && slot < kSessionSlotCount ? Session().SessionSlots[static_cast<size_t>(slot)].RecordText()
                                                     : std::string();
    }
    SlotRecord& SessionAuthorityRecord() override { return Session().SessionSlots[0].Record; }
    SlotRecord& SessionBibliographicRecord() override { return Session().SessionSlots[1].Record; }
    bool RecordIsSaved() override { return true; }
    bool RecordIsAsItsFile() override { return true; }
    int CreateAuthority(const OperationInputs&, int&) override { return -1; }
    void ModifyAuthority(ParsedMarcRecord& record) override {
        const int code = Preview_ModifyOpenedAuthority(record);
        Opened = code == kOperationHandedOver;
        if (!Opened) Refusal = "the modify operation ended with code " + std::to_string(code);
    }
    void UndifferentiateAuthority(const OperationInputs&) override {}
    void ResumeAuthority(const SlotRecord&, const SlotRecord&, const SlotRecord&) override {}
    bool MainWindowVisible() override { return false; }
    void SaveMainWindowState() override {}
    void EndProgram() override {}
    std::string ProgramTitle() override { return program_; }
    void ShowMessage(const std::string& text, const std::string&) override { Refusal = text; }
    std::string AskSaveFileName(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string AskOutputFolder(const std::string&) override { return {}; }

private:
    std::string program_;
};

// The window's start-up, less what only acts on the window, on the options of the run's
// settings store (the configuration folder `folder`, ending in "/").
inline void StartSessionAsWindowDoes(const std::string& folder) {
    static AuthorityGenClassUtf8 engine;
    engine.SetProgramMode(0);
    (void)Session();
    engine.ResetProperties();
    Preview_SyncAddSubfield0();
    engine.SetProgramMode(1);
    PellworthClassCode::FldOrderFolder_Let(folder);
    WebVerifier().SetConfigurationFilePath(folder);
    Preview_InitializeMyCertan();
    InstallProgramWebVerifier();
    InstallWebVerifier();
    InstallSessionOperationHooks();
    MessageCentralClass::SetDisplayFormatter(MessageDisplayForm);
    static DriverView view;
    SetSessionView(&view);
}
