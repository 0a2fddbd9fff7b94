// Prints the agreement of the language files of a configuration folder with the sample
// conversions, one line per language and direction (tab-separated, with a header): rows,
// rows agreeing, their percentage, and the rows whose consonants agree.
//     romanize_samples [CONFIG_DIR] [SAMPLES_DIR] [-v]
// With -v each disagreeing row goes to standard error: key, source, expected, result.

#include <cstdio>
#include <string>

#include "romanization/romanization_samples.h"
#include "driver_options.h"

int main(int argc, char** argv) {
    const char* const kUsage = "usage: romanize_samples [CONFIG_DIR [SAMPLES_DIR [-v]]]\n";
    for (int i = 1; i < argc && i < 3; ++i)
        if (RefusedOption("romanize_samples", argv[i], kUsage)) return 2;
    if (argc > 4 || (argc == 4 && std::string(argv[3]) != "-v")) {
        std::cerr << kUsage;
        return 2;
    }
    const std::string config = argc > 1 ? argv[1] : DARO_CONFIG_DIR;
    const std::string samples = argc > 2 ? argv[2] : DARO_FIXTURES_DIR "/romanization";
    const bool verbose = argc > 3 && std::string(argv[3]) == "-v";
    int rows = 0, agreeing = 0;
    std::printf("key\tdirection\trows\tagreeing\tpercent\tconsonants\n");
    for (const auto& a : RomanizationSampleAgreement(
             config, samples,
             [&](const RomanizationSampleRow& row, const std::string& result) {
                 if (verbose)
                     std::fprintf(stderr, "%s\t%s\t%s\t%s\n", row.Key.c_str(), row.Source.c_str(),
                                  row.Expected.c_str(), result.c_str());
             })) {
        std::printf("%s\t%s\t%d\t%d\t%.1f\t%d\n", a.Key.c_str(), a.Direction.c_str(), a.Rows, a.Agreeing,
                    a.Rows ? 100.0 * a.Agreeing / a.Rows : 0.0, a.ConsonantsAgreeing);
        rows += a.Rows;
        agreeing += a.Agreeing;
    }
    std::fprintf(stderr, "all\t%d\t%d\t%.1f\n", rows, agreeing, rows ? 100.0 * agreeing / rows : 0.0);
    return 0;
}
