#pragma once

// Working state of the heading engine: the values through which the create
// operation and the engine's procedures pass the heading kind, flags, citation
// texts and series statements. One instance per run; every text empty, every flag
// false and every number 0 after ResetHeadingState().

#include <string>

struct HeadingEngineState {
    // Heading being formulated.
    std::string NewHeadingTag;
    std::string NewHeadingKind;        // last two characters of NewHeadingTag
    std::string NewHeadingIndicators;  // two characters
    bool NameTitleHeading = false;
    bool SeriesHeading = false;
    bool SubjectHeading = false;
    bool SubdivisionRecord = false;
    bool HeadingEndsField = false;
    bool TitleFrom240 = false;
    bool TitleFrom245 = false;
    bool IsRdaRecord = false;

    // Vernacular forms.
    std::string VernacularReferenceLine;
    std::string VernacularTitleText;
    std::string VernacularTitleText245;
    bool RomanizedInVernacularSource = false;

    // Citation of the bibliographic record.
    std::string CitationTitleText;
    std::string CitationTitleProper;
    int CitationTitleNonfiling = 0;
    std::string CitationVernacularTitle;
    std::string CitationEditionText;
    std::string CitationVernacularEdition;
    std::string CitationPublicationText;
    std::string CitationVernacularPublication;
    bool IsAnalytic = false;
    bool IsArchival = false;
    bool IsNotatedMusic = false;
    bool IsSoundRecording = false;
    bool IsCompactDisc = false;
    bool IsSoundCassette = false;
    bool IsVideorecording = false;
    bool IsPoster = false;
    bool IsComputerFile = false;

    // Names and series.
    bool TranscriptionMatchFlag = false;
    bool FullerFormHoldsSurname = false;
    bool BodyFoundInImprint = false;  // the 670 $b quotes the publication statement
    std::string TracedSeriesCache;
    std::string SeriesStatementList;
    std::string ChosenSeriesStatement;

    // Final full stop of the input heading.
    int ReturnStatusOfTerminalFullStop = 0;  // 0 not asked, 1 keep, 2 removed
    bool FullStopAskedOnce = false;
    bool InputHeadingEndsWithStop = false;
    bool SeriesLikePhraseMarker = false;

    // Result code of the create operation that the 670 $b fallback may set to 2
    // (run again without a 670 $b).
    int CreateResultCode = 0;
};

HeadingEngineState& HeadingState();

// Empties the working state: run at start-up, when a settings file is restored and
// at the start of every create operation.
void ResetHeadingState();
