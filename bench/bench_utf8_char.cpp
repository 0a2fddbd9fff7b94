/*
 * Measures walking a text one character at a time with a single reused character object. The four
 * benchmarks share one loop and one text and differ only in whether the category, the case forms
 * or both are asked for, so the plain walk is the baseline from which the cost of each query can
 * be read.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "chars/utf8_char.h"

namespace {

// About 1 MB of UTF-8 in the mix record text tends to have: mostly Latin with
// combining marks, some Cyrillic, Greek, Hebrew, CJK and a few supplementary characters.
const std::string& SampleText() {
    static const std::string text = [] {
        const std::string pieces[] = {
            "Dvo\xC5\x99\xC3\xA1k, Anton\xC3\xADn, 1841-1904. ",
            "Symphonies, no. 9, op. 95, E minor; arranged ",
            "\xD0\xA7\xD0\xB0\xD0\xB9\xD0\xBA\xD0\xBE\xD0\xB2\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9, ",
            "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 ",
            "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ",
            "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6 ",
            "Mu\xCC\x88ller, Jo\xCC\x81zsef \xE2\x84\x97 2001 ",
            "\xF0\x9F\x8E\xB5 \xEF\xBC\xA1\xEF\xBC\xA2 ",
        };
        std::string out;
        // The size is tested only after a full round of pieces, so the text ends a little above
        // 1,048,576 octets and never in the middle of a character.
        while (out.size() < (1u << 20))
            for (const auto& p : pieces) out += p;
        return out;
    }();
    return text;
}

void WalkText(benchmark::State& state, bool category, bool caseForms) {
    // Fetched before the loop, so building the text on first use is not timed.
    const std::string& text = SampleText();
    Utf8CharClass c;
    for (auto _ : state) {
        size_t letters = 0;
        size_t octets = 0;
        const std::string_view view(text);
        for (size_t i = 0; i < view.size();) {
            // Taking the rest of the text from a view copies nothing; substr on the string itself
            // would copy up to a megabyte per character.
            c.SetUtf8Char(view.substr(i));
            if (category && c.Utf8CharCategory()[0] == 'L') ++letters;
            if (caseForms) octets += c.Utf8CharUCase().size() + c.Utf8CharLCase().size();
            // The step is the character's length in octets, 2 for C5 99 and 4 for F0 9F 8E B5. It
            // must be at least 1, or the loop would not end.
            i += static_cast<size_t>(c.Utf8CharOctets(""));
        }
        // Both sums are handed over so that the compiler cannot drop the queries as unused work.
        benchmark::DoNotOptimize(letters);
        benchmark::DoNotOptimize(octets);
    }
    // Reported as octets per second, since characters differ in length.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_Utf8CharWalk(benchmark::State& state) { WalkText(state, false, false); }
void BM_Utf8CharWalkCategory(benchmark::State& state) { WalkText(state, true, false); }
void BM_Utf8CharWalkCase(benchmark::State& state) { WalkText(state, false, true); }
void BM_Utf8CharWalkCategoryAndCase(benchmark::State& state) { WalkText(state, true, true); }

}  // namespace

BENCHMARK(BM_Utf8CharWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8CharWalkCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8CharWalkCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8CharWalkCategoryAndCase)->Unit(benchmark::kMillisecond);
