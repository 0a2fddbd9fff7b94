#include "fields/music/music650_to_382.h"

#include <ctime>

#include "record/model/utf8_marc_record.h"
#include "record/text/text_helpers.h"
#include "settings/configuration_notices.h"
#include "settings/pellworth_state.h"

namespace Music650To382 {

namespace {

struct ClassWide {
    int operatingMode = 0;
    std::string recordId;
    std::string dateTimeStamp;
    std::string reportFolder;
    bool canonsOrFuguesGenreFound = false;
    bool canonsFuguesHeadingFound = false;
};

ClassWide& Shared() {
    static ClassWide s;
    return s;
}

bool EndsInSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d.%H%M%S", &local);
    return text;
}

// The n-th TAB-separated field of a message line, from 0.
std::string TabField(const std::string& line, int n) {
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        start = line.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const size_t end = line.find('\t', start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

const char* const kEnsembleWords[] = {"TRIO", "TRIOS", "QUARTET", "QUARTETS", "QUINTET", "QUINTETS", "SEXTET",
                                      "SEXTETS", "SEPTET", "SEPTETS", "OCTET", "OCTETS", "NONET", "NONETS"};

}  // namespace

Music650To382Class::Music650To382Class() { Reset(true); }

void Music650To382Class::Reset(bool resetAll) {
    // The display font size the record display shares is left as the cataloguer set it.
    Shared().canonsOrFuguesGenreFound = false;
    Shared().canonsFuguesHeadingFound = false;
    messageList_.clear();
    messageListIndex_ = 0;
    nonProductive655_.clear();
    nonIndex655_ = 0;
    nonProductive382_.clear();
    nonIndex382_ = 0;
    ExistingFieldLines.clear();
    ExistingFieldPositions.clear();
    if (!resetAll) return;
    InstrumentNames.clear();
    UnrecognizedInstrumentCounts.clear();
    UnrecognizedInstrumentRecordIds.clear();
    StyleQualifierGenres.clear();
    Existing382Keys.clear();
    Generated382Fields.clear();
    ExistingFieldIndex.clear();
    ExistingFieldKeys.clear();
    DemographicTermCache.clear();
    NameSubjectLookupCache.clear();
    PlaceCache.clear();
    unrecognizedPlaceCounts_.clear();
    UnrecognizedPlaceRecordIds.clear();
    unrecognizedPlaceKeys_.clear();
    placeKeysTaken_ = false;
    subfieldV_ = Sf('v');
    ensembleWords_.clear();
    for (const char* word : kEnsembleWords) ensembleWords_.emplace(word, 0);
    DeriveConfigurationFolder();
    // The class's own record object serves the normalization only.
    Utf8MarcRecordClass scratch;
    Private_655_Initialize(scratch);
}

void Music650To382Class::DeriveConfigurationFolder() {
    const std::string& path = !spreadsheet_.empty() ? spreadsheet_ : instrumentFile_;
    if (path.empty()) {
        configurationFolder_.clear();
        return;
    }
    const size_t last = path.find_last_of("/\\");
    if (last != std::string::npos) configurationFolder_ = path.substr(0, last + 1);
}

int Music650To382Class::MusicClassOperatingMode() { return Shared().operatingMode; }
void Music650To382Class::SetMusicClassOperatingMode(int value) {
    Shared().operatingMode = value >= 0 && value <= 2 ? value : 0;
}

std::string Music650To382Class::MusicClassDateTimeStamp() { return Shared().dateTimeStamp; }
void Music650To382Class::SetMusicClassDateTimeStamp(const std::string& value) {
    if (value.size() == 8) Shared().dateTimeStamp = value + ".000000";
    else if (value.size() == 15) Shared().dateTimeStamp = value;
    else Shared().dateTimeStamp = LocalTimeStamp();
}

std::string Music650To382Class::MusicClassReportFilePath() { return Shared().reportFolder; }
void Music650To382Class::SetMusicClassReportFilePath(const std::string& value) {
    Shared().reportFolder = value.empty() || EndsInSeparator(value) ? value : value + "/";
}

std::string& Music650To382Class::RecordId() { return Shared().recordId; }
bool& Music650To382Class::CanonsOrFuguesGenreFound() { return Shared().canonsOrFuguesGenreFound; }
bool& Music650To382Class::CanonsFuguesHeadingFound() { return Shared().canonsFuguesHeadingFound; }

void Music650To382Class::SetParm_Subfield2Code(const std::string& value) {
    subfield2Code_ = value;
    subfield2Text_ = value.empty() ? std::string() : Sf('2') + value;
}

void Music650To382Class::SetParm_InstrumentNameConfigurationFile(const std::string& value) {
    instrumentFile_ = value;
    CheckMusicMediumConfiguration(value);
    instrumentFileSet_ = true;
    instrumentListReady_ = false;
    DeriveConfigurationFolder();
}

void Music650To382Class::SetParm_EnsembleNameConfigurationFile(const std::string& value) {
    ensembleFile_ = value;
    ensembleFileSet_ = true;
}

void Music650To382Class::SetParm_Bibliographic655Spreadsheet(const std::string& value) {
    spreadsheet_ = value;
    DeriveConfigurationFolder();
}

std::string Music650To382Class::AddTerminalPunctuationTo() const {
    return addTerminalPunctuationTo_ == "*" ? std::string() : addTerminalPunctuationTo_;
}
void Music650To382Class::SetAddTerminalPunctuationTo(const std::string& value) {
    addTerminalPunctuationTo_ = value.empty() ? "*" : value;
}

void Music650To382Class::Private_655_AddMessage(const std::string& message, const std::string& tag,
                                                const std::string& field) {
    messageList_.push_back(RecordId() + "\t" + message + "\t" + tag + "\t" + field);
}

void Music650To382Class::SetMessageListIndex(int n) {
    messageListIndex_ = n >= 1 && n <= GetMessageListCount() ? n : 0;
}
std::string Music650To382Class::GetMessageListItem() const {
    return messageListIndex_ < 1 ? std::string() : messageList_[static_cast<size_t>(messageListIndex_ - 1)];
}

void Music650To382Class::SetParm_Bibliographic655NonIndex(int n) {
    nonIndex655_ = n >= 1 && n <= Parm_Bibliographic655NonCount() ? n : 0;
}
std::string Music650To382Class::Parm_Bibliographic655NonMessage() const {
    return nonIndex655_ < 1 ? std::string() : nonProductive655_[static_cast<size_t>(nonIndex655_ - 1)];
}
void Music650To382Class::SetParm_Bibliographic382NonIndex(int n) {
    nonIndex382_ = n >= 1 && n <= Parm_Bibliographic382NonCount() ? n : 0;
}
std::string Music650To382Class::Parm_Bibliographic382NonMessage() const {
    return nonIndex382_ < 1 ? std::string() : nonProductive382_[static_cast<size_t>(nonIndex382_ - 1)];
}

int Music650To382Class::Parm_UnrecognizedInstrumentTotal() {
    unrecognizedListingOpen_ = true;
    instrumentIndex_ = -1;
    return 0;
}
void Music650To382Class::SetParm_UnrecognizedInstrumentIndex(int /*n*/) {
    // No entry can be selected: nothing adds to the list.
    instrumentIndex_ = -1;
}

int Music650To382Class::Parm_UnrecognizedPlaceCounter() {
    if (!placeKeysTaken_) {
        unrecognizedPlaceKeys_.clear();
        for (const auto& [key, count] : unrecognizedPlaceCounts_) unrecognizedPlaceKeys_.push_back(key);
        placeKeysTaken_ = true;
        placeIndex_ = -1;
    }
    return static_cast<int>(unrecognizedPlaceCounts_.size());
}
void Music650To382Class::SetParm_UnrecognizedPlaceIndex(int n) {
    // The keys taken may be fewer than the terms counted since.
    placeIndex_ = n >= 0 && n < static_cast<int>(unrecognizedPlaceKeys_.size()) ? n : -1;
}
std::string Music650To382Class::Parm_UnrecognizedPlaceTerm() const {
    return placeIndex_ < 0 ? std::string() : unrecognizedPlaceKeys_[static_cast<size_t>(placeIndex_)];
}
int Music650To382Class::Parm_UnrecognizedPlaceTotal() const {
    if (placeIndex_ < 0) return 0;
    const auto it = unrecognizedPlaceCounts_.find(Parm_UnrecognizedPlaceTerm());
    return it == unrecognizedPlaceCounts_.end() ? 0 : it->second;
}
std::string Music650To382Class::Parm_UnrecognizedPlaceRecordIDs() const {
    if (placeIndex_ < 0) return {};
    const auto it = UnrecognizedPlaceRecordIds.find(Parm_UnrecognizedPlaceTerm());
    return it == UnrecognizedPlaceRecordIds.end() ? std::string() : TrimBlanks(it->second);
}

int Music650To382Class::Parm_MessageCount() {
    const int counts[6] = {0, Parm_Bibliographic382NonCount(), GetMessageListCount(), Parm_Bibliographic655NonCount(),
                           0, Parm_UnrecognizedPlaceCounter()};
    int total = 0;
    for (int kind = 1; kind <= 5; ++kind) {
        offset_[kind] = total;
        total += counts[kind];
        lastNumber_[kind] = total;
    }
    return total;
}

Music650To382Class::MessageKind Music650To382Class::KindOf(int n) const {
    for (int kind = 1; kind <= 5; ++kind)
        if (n > offset_[kind] && n <= lastNumber_[kind]) return static_cast<MessageKind>(kind);
    return kNone;
}

void Music650To382Class::SetParm_MessageIndex(int n) {
    const MessageKind kind = KindOf(n);
    if (kind == kNone) {
        messageIndex_ = -1;
        return;
    }
    messageIndex_ = n;
    const int within = n - offset_[kind];
    switch (kind) {
        case k382NonProductive: SetParm_Bibliographic382NonIndex(within); break;
        case kGeneral: SetMessageListIndex(within); break;
        case k655NonProductive: SetParm_Bibliographic655NonIndex(within); break;
        case kUnrecognizedInstrument: SetParm_UnrecognizedInstrumentIndex(within); break;
        case kUnrecognizedPlace: SetParm_UnrecognizedPlaceIndex(within - 1); break;
        case kNone: break;
    }
}

int Music650To382Class::Parm_MessageType() const { return messageIndex_ < 1 ? 0 : KindOf(messageIndex_); }

std::string Music650To382Class::Parm_MessageTypeName() const {
    switch (Parm_MessageType()) {
        case k382NonProductive: return "382 non-productive";
        case kGeneral: return "655 general message";
        case k655NonProductive: return "655 non-productive";
        case kUnrecognizedInstrument: return "Unrecognized instrument";
        case kUnrecognizedPlace: return "Unrecognized place";
        default: return "Unknown";
    }
}

std::string Music650To382Class::Parm_MessageText() const {
    switch (Parm_MessageType()) {
        case kGeneral: return TabField(GetMessageListItem(), 1);
        case kUnrecognizedInstrument: return Parm_UnrecognizedInstrumentName();
        default: return {};
    }
}

std::string Music650To382Class::Parm_MessageRecordIDs() const {
    switch (Parm_MessageType()) {
        case kGeneral: return TabField(GetMessageListItem(), 0);
        case kUnrecognizedInstrument: return Parm_UnrecognizedInstrumentRecordIDs();
        case kUnrecognizedPlace: return Parm_UnrecognizedPlaceRecordIDs();
        default: return {};
    }
}

int Music650To382Class::Parm_MessageTotal() const {
    switch (Parm_MessageType()) {
        case kUnrecognizedInstrument: return Parm_UnrecognizedInstrumentCount();
        case kUnrecognizedPlace: return Parm_UnrecognizedPlaceTotal();
        default: return 0;
    }
}

std::string Music650To382Class::Parm_MessageTerms() const {
    auto fromDelimiter = [](const std::string& line) {
        const size_t at = line.find(kDelimiter);
        return at == std::string::npos ? std::string() : line.substr(at);
    };
    switch (Parm_MessageType()) {
        case k382NonProductive: return fromDelimiter(Parm_Bibliographic382NonMessage());
        case k655NonProductive: return fromDelimiter(Parm_Bibliographic655NonMessage());
        case kGeneral: return TabField(GetMessageListItem(), 3);
        case kUnrecognizedInstrument: return Parm_UnrecognizedInstrumentTerms();
        case kUnrecognizedPlace: return Parm_UnrecognizedPlaceTerm();
        default: return {};
    }
}

Music650To382Class& MainMusicConverter() {
    static Music650To382Class* converter = [] {
        auto* m = new Music650To382Class;
        const MusicConverterValues& pushed = MusicConverterPushes();
        Music650To382Class::SetMusicClassOperatingMode(pushed.MusicClassOperatingMode);
        if (!pushed.MusicClassDateTimeStamp.empty())
            Music650To382Class::SetMusicClassDateTimeStamp(pushed.MusicClassDateTimeStamp);
        // Only the folder of this path counts; no file of that name is opened.
        if (!pushed.ConfigurationFolder.empty()) m->SetParm_Bibliographic655Spreadsheet(pushed.ConfigurationFolder + "X");
        return m;
    }();
    return *converter;
}

Music650To382Class& AuthorityMusicConverter() {
    static Music650To382Class* converter = new Music650To382Class;
    return *converter;
}

void SetParm_Music382TargetRecordIsAuthority(bool value) {
    AuthorityMusicConverter().SetParm_Music382TargetRecordIsAuthority(value);
}

}  // namespace Music650To382
