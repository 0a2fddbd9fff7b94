#include "fields/music/music_fields.h"

namespace PellworthMusicFieldsEtc {

bool FindThematicIndexNumber(const std::string& /*text*/, std::string& catalogueCode,
                             std::string& sourceCode) {
    catalogueCode.clear();
    sourceCode.clear();
    return false;
}

std::vector<std::pair<std::string, std::string>> ComposerThematicEntries(const std::string& /*composerKey*/) {
    return {};
}


int AnalyzeEnsembleTitle(Utf8MarcRecordClass& /*record*/, std::vector<MediumEntry>& media, std::string& recastMedium) {
    media.clear();
    recastMedium.clear();
    return 0;
}
void Build382(Utf8MarcRecordClass& /*record*/) {}
void Add383ThematicIndexCode(Utf8MarcRecordClass& /*record*/) {}

}  // namespace PellworthMusicFieldsEtc

namespace Music650To382 {
void SetParm_Music382TargetRecordIsAuthority(bool /*value*/) {}
}  // namespace Music650To382
