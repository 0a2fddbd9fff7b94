#pragma once

// The create road as File, Open takes it, shared by the drivers that make authority
// records from bibliographic headings: the engine started as the window starts it (option
// defaults, the NACO symbol), every question answered by its default, the access point taken
// whole as a double-click takes it, the second run without a 670 $b, and the new record
// taken through the window's arrival steps that act on the record alone.

#include <string>
#include <vector>

#include "engine/authority_operations.h"
#include "engine/engine_options.h"
#include "engine/engine_questions.h"
#include "engine/operation_frame.h"
#include "platform/error.h"
#include "record/model/utf8_marc_record.h"
#include "settings/change_guard.h"
#include "settings/message_central.h"
#include "settings/option_set.h"
#include "settings/pellworth_state.h"
#include "settings/reset_properties.h"
#include "session/opening_steps.h"
#include "sources/files/file_commands.h"

// The default of every question: No, the text offered, the first row, the panel
// cancelled.
class DefaultAnswers : public EngineQuestions {
public:
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::string AskText(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
    ChoiceAnswer AskChoice(const std::string&, const std::string&, const std::vector<std::string>& rows) override {
        return {!rows.empty(), rows.empty() ? -1 : 0};
    }
    PanelAnswer AskPanel670b(const std::string&, const std::string&) override { return {}; }
    PanelAnswer AskFieldPanel(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
};

// The engine as the window starts it, with `nuc` as the NACO symbol; the answers stay
// installed while the object lives.
class CreateRoad {
public:
    explicit CreateRoad(const std::string& nuc) {
        RecreateEngineState();
        PellworthClassCode::ResetOptionDefaults(true);
        // Through "???" first: replacing the start-up placeholder would save the symbol
        // in the user's settings.
        PellworthClassCode::Nuc_Let("???");
        PellworthClassCode::Nuc_Let(nuc);
        PellworthState().NucSeriesUsage = nuc;
        SetEngineQuestions(&answers_);
    }
    ~CreateRoad() { SetEngineQuestions(nullptr); }
    CreateRoad(const CreateRoad&) = delete;
    CreateRoad& operator=(const CreateRoad&) = delete;

    struct Outcome {
        int result = kOperationError;
        std::string error;   // the operation's or the input setter's text
        std::string record;  // ISO 2709 UTF-8, as the window's opening leaves it
        std::vector<RecordNote> notes;  // what the operation tells of the record it made
    };

    // The create operation on the field `tag`/`indicators`/`text` of `bibliographic`
    // (ISO 2709), the field's subfields filtered as File, Open filters them.
    Outcome Create(const std::string& bibliographic, const std::string& tag, const std::string& indicators,
                   const std::string& text) {
        return Create(bibliographic, nullptr, tag, indicators, text);
    }
    // The same for a record read already: handed on as File, Open hands the record it
    // routes, a copy of it taken by the operation, no text written or read.
    Outcome Create(const Utf8MarcRecordClass& bibliographic, const std::string& tag, const std::string& indicators,
                   const std::string& text) {
        ParsedMarcRecord record(bibliographic.CopyOfRecord());
        return Create(std::string(), &record, tag, indicators, text);
    }

private:
    Outcome Create(const std::string& bibliographicText, ParsedMarcRecord* bibliographic, const std::string& tag,
                   const std::string& indicators, const std::string& text) {
        Outcome outcome;
        HandedBackRecords made;
        try {
            OperationInputs inputs;
            inputs.MarcIn1 = bibliographicText;
            inputs.MarcIn1Record = bibliographic;
            inputs.InputTag = tag;
            inputs.InputInd = indicators;
            inputs.InputField = FilterFieldBySubfieldCodes(SubfieldCodesForTag(tag), text);
            outcome.result = CreateWithSecondRun(inputs, [&made](const OperationInputs& given, int& status) {
                // Each run hands back its own record or error line.
                made = HandedBackRecords();
                return RunCreateOperation(given, made, status);
            });
        } catch (const ProgramError& e) {
            // An input setter refused the heading: its own text.
            outcome.error = e.Text();
        }
        outcome.notes = Operations().RecordNotes;
        if (outcome.result == kOperationError && outcome.error.empty()) outcome.error = made.ErrorLine;
        if (outcome.result == kOperationDone) {
            const std::string out = made.Record.Text();
            if (!out.empty()) outcome.record = AsArrived(out);
        }
        return outcome;
    }

public:
    // The record as the window's opening leaves it before its validation: the arrival
    // steps that act on the record alone, in the window's order.
    // The change list then holds the steps' messages and a line for each change they made
    // that none of them names.
    static std::string AsArrived(const std::string& created) {
        MessageCentral().ResetAll();
        Utf8MarcRecordClass record;
        record.SetCharacterSetOut("U");
        // A field the steps add takes its place in the tag order, as in the window's record.
        record.SetFldOrderFolder(PellworthState().FldOrderFolder.empty() ? std::string(DARO_CONFIG_DIR)
                                                                         : PellworthState().FldOrderFolder);
        record.SetMarcRecordIn(created);
        OpeningSteps::RecordArrivalSteps(record);
        const std::string out = record.MarcRecordOut();
        if (out.empty()) return created;
        TellUntoldChanges(created, out, MessageCentral());
        return out;
    }

private:
    DefaultAnswers answers_;
};
