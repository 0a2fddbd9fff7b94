// Each routine that reads eight or sixteen octets at a time against the plain loop it
// stands for, on the texts it meets in loading and writing records: the fields and the
// subfields of every ISO 2709 fixture record (DARO_BENCH_MARC_DIR names another folder).
// <Routine>Word and <Routine>Plain run over the same texts; the ratio of their times in
// one run is the routine's gain (bench/README.md).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "record/charset/marc8_text.h"
#include "record/model/utf8_marc_record_internal.h"
#include "record/text/octet_words.h"
#include "record/text/octets.h"
#include "record/text/text_helpers.h"

namespace {

struct OctetTexts {
    std::vector<std::string> fields;     // the data of each field, up to its terminator
    std::vector<std::string> subfields;  // each field cut at its delimiters
    std::vector<std::string> records;    // whole records, for the leader and directory tests
};

const OctetTexts& Texts() {
    static const OctetTexts texts = [] {
        OctetTexts t;
        const char* dir = std::getenv("DARO_BENCH_MARC_DIR");
        const std::filesystem::path folder = dir && *dir ? dir : std::string(DARO_FIXTURES_DIR) + "/records";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".mrc") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (size_t at = 0; at < all.size();) {
                size_t end = all.find('\x1D', at);
                if (end == std::string::npos) end = all.size();
                t.records.push_back(all.substr(at, end - at));
                at = end + 1;
            }
        }
        for (const std::string& record : t.records) {
            for (size_t at = record.find('\x1E'); at != std::string::npos && at + 1 < record.size();) {
                size_t end = record.find('\x1E', at + 1);
                if (end == std::string::npos) end = record.size();
                t.fields.push_back(record.substr(at + 1, end - at - 1));
                at = end;
            }
        }
        for (const std::string& field : t.fields) {
            for (size_t at = 0; at <= field.size();) {
                size_t end = field.find('\x1F', at);
                if (end == std::string::npos) end = field.size();
                t.subfields.push_back(field.substr(at, end - at));
                at = end + 1;
            }
        }
        return t;
    }();
    return texts;
}

unsigned char Octet(char c) { return static_cast<unsigned char>(c); }

// `each` over every text of `texts`, the sum of what it gives kept from the optimiser.
template <class Each>
void OverTexts(benchmark::State& state, const std::vector<std::string>& texts, Each each) {
    size_t octets = 0;
    for (const std::string& text : texts) octets += text.size();
    for (auto _ : state) {
        size_t sum = 0;
        for (const std::string& text : texts) sum += each(text);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * octets));
}

size_t PlainFind(std::string_view text, char octet, size_t from) {
    for (; from < text.size(); ++from)
        if (text[from] == octet) return from;
    return std::string_view::npos;
}

size_t PlainNextFrom0x80(std::string_view text, size_t at) {
    while (at < text.size() && Octet(text[at]) < 0x80) ++at;
    return at;
}

bool PlainEightTest(const char* at, bool (*test)(unsigned char), bool all) {
    for (int i = 0; i < 8; ++i)
        if (test(Octet(at[i])) != all) return !all;
    return all;
}

void HasOctetFrom0x80Word(benchmark::State& s) {
    OverTexts(s, Texts().subfields, [](const std::string& t) { return HasOctetFrom0x80(t) ? 1u : 0u; });
}
void HasOctetFrom0x80Plain(benchmark::State& s) {
    OverTexts(s, Texts().subfields, [](const std::string& t) { return PlainNextFrom0x80(t, 0) < t.size() ? 1u : 0u; });
}
// Every octet from 0x80 on of a whole record, one after the other (the label decomposer's walk).
void NextOctetFrom0x80Word(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& t) {
        size_t n = 0;
        for (size_t at = NextOctetFrom0x80(t, 0); at < t.size(); at = NextOctetFrom0x80(t, at + 1)) ++n;
        return n;
    });
}
void NextOctetFrom0x80Plain(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& t) {
        size_t n = 0;
        for (size_t at = PlainNextFrom0x80(t, 0); at < t.size(); at = PlainNextFrom0x80(t, at + 1)) ++n;
        return n;
    });
}
void FindOctetWord(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) { return FindOctet(t.data(), t.size(), '\x1F', 3); });
}
void FindOctetPlain(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) { return PlainFind(t, '\x1F', 3); });
}
void FindOctetPairWord(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) { return FindOctetPair(t, '\x1F', '6'); });
}
void FindOctetPairPlain(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) {
        for (size_t at = 0; at + 1 < t.size(); ++at)
            if (t[at] == '\x1F' && t[at + 1] == '6') return at;
        return std::string::npos;
    });
}
void HasEitherOctetWord(benchmark::State& s) {
    OverTexts(s, Texts().subfields,
              [](const std::string& t) { return marc_record_internal::HasEitherOctet(t, 0xCD, 0xEF) ? 1u : 0u; });
}
void HasEitherOctetPlain(benchmark::State& s) {
    OverTexts(s, Texts().subfields, [](const std::string& t) {
        for (const char c : t)
            if (Octet(c) == 0xCD || Octet(c) == 0xEF) return 1u;
        return 0u;
    });
}
void Marc8ReadsAsItselfWord(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) { return Marc8TextReadsAsItself(t, 'M') ? 1u : 0u; });
}
void Marc8ReadsAsItselfPlain(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) {
        for (const char c : t)
            if (Octet(c) != 0x1F && (Octet(c) < 0x20 || Octet(c) >= 0x7F || c == '&')) return 0u;
        return 1u;
    });
}
// The record's leader and directory entries, as the loader and the splitter test them.
template <class Entry>
size_t OverEntries(const std::string& record, Entry entry) {
    size_t n = 0;
    for (size_t at = 24; at + 12 <= record.size() && record[at] != '\x1E'; at += 12) n += entry(record.data() + at);
    return n;
}
void EntryTestsWord(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& r) {
        if (r.size() < 24) return size_t{0};
        return size_t{EightCharacterOctetsAt(r.data())} + OverEntries(r, [](const char* e) {
                   return size_t{!StructureOctetAmongEight(e) && EightDigitsAt(e + 3)};
               });
    });
}
void EntryTestsPlain(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& r) {
        if (r.size() < 24) return size_t{0};
        const auto character = [](unsigned char c) { return c >= 0x20 && c <= 0x7E; };
        const auto structure = [](unsigned char c) { return c >= 0x1D && c <= 0x1F; };
        const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
        return size_t{PlainEightTest(r.data(), character, true)} + OverEntries(r, [&](const char* e) {
                   return size_t{!PlainEightTest(e, structure, false) && PlainEightTest(e + 3, digit, true)};
               });
    });
}
void DirectoryEntryNumbersWord(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& r) {
        return OverEntries(r, [](const char* e) {
            size_t length = 0, start = 0;
            marc_record_internal::DirectoryEntryNumbers(e + 3, length, start);
            return length + start;
        });
    });
}
void DirectoryEntryNumbersPlain(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& r) {
        return OverEntries(r, [](const char* e) {
            size_t length = 0, start = 0;
            marc_record_internal::FixedDigits<4>(e + 3, length) && marc_record_internal::FixedDigits<5>(e + 7, start);
            return length + start;
        });
    });
}
// Every octet of a written entry's numbers is read, so that none is left unwritten.
size_t EntrySum(const char* entry) { return static_cast<size_t>(EightOctetsAt(entry) % 1000003) + Octet(entry[8]); }

void PutEntryNumbersWord(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) {
        char entry[9];
        marc_record_internal::PutEntryNumbersAt(entry, t.size() % 10000, t.size() * 7 % 100000);
        return EntrySum(entry);
    });
}
void PutEntryNumbersPlain(benchmark::State& s) {
    OverTexts(s, Texts().fields, [](const std::string& t) {
        char entry[9];
        marc_record_internal::PutDigitsAt<4>(entry, t.size() % 10000);
        marc_record_internal::PutDigitsAt<5>(entry + 4, t.size() * 7 % 100000);
        return EntrySum(entry);
    });
}

// The sum of a file: over words of eight octets, and FNV-1a over octets (the tag-table
// cache's sum before), each over whole records.
void FileSumWord(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& t) { return static_cast<size_t>(EightOctetWordSum(t)); });
}
void FileSumPlain(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& t) {
        uint64_t h = 14695981039346656037ull;
        for (const char c : t) h = (h ^ Octet(c)) * 1099511628211ull;
        return static_cast<size_t>(h);
    });
}

// The field terminators of a whole record counted (the directory's check of its fields and
// the file reader's): the routine's runs of octet counts, the plain loop's count of its own
// size, and the library search from one terminator to the next that it replaced.
void CountOctetWord(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& t) { return CountOctet(t.data(), t.size(), '\x1E'); });
}
void CountOctetPlain(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& t) {
        size_t count = 0;
        for (const char c : t) count += c == '\x1E';
        return count;
    });
}
void CountOctetSearch(benchmark::State& s) {
    OverTexts(s, Texts().records, [](const std::string& t) {
        size_t count = 0;
        for (const char* at = t.data(); const void* found = std::memchr(at, '\x1E', static_cast<size_t>(t.data() + t.size() - at));
             at = static_cast<const char*>(found) + 1)
            ++count;
        return count;
    });
}

BENCHMARK(HasOctetFrom0x80Word);
BENCHMARK(HasOctetFrom0x80Plain);
BENCHMARK(NextOctetFrom0x80Word);
BENCHMARK(NextOctetFrom0x80Plain);
BENCHMARK(FindOctetWord);
BENCHMARK(FindOctetPlain);
BENCHMARK(FindOctetPairWord);
BENCHMARK(FindOctetPairPlain);
BENCHMARK(HasEitherOctetWord);
BENCHMARK(HasEitherOctetPlain);
BENCHMARK(Marc8ReadsAsItselfWord);
BENCHMARK(Marc8ReadsAsItselfPlain);
BENCHMARK(EntryTestsWord);
BENCHMARK(EntryTestsPlain);
BENCHMARK(DirectoryEntryNumbersWord);
BENCHMARK(DirectoryEntryNumbersPlain);
BENCHMARK(PutEntryNumbersWord);
BENCHMARK(PutEntryNumbersPlain);
BENCHMARK(FileSumWord);
BENCHMARK(FileSumPlain);
BENCHMARK(CountOctetWord);
BENCHMARK(CountOctetPlain);
BENCHMARK(CountOctetSearch);

}  // namespace
