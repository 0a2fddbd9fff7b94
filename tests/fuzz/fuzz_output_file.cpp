// Links: sources
// The output file of finished records as it is found before a save: whatever the file
// holds, a save that adds keeps every octet of it and puts the record after them (a
// repeat save of the same series replacing only the version it wrote), and a save that
// fails leaves the file as it was.
// Input: the first octet picks the output-file mode that adds (1, 2 or 5); the rest up to
// the first NUL is the file found, what follows it the record saved.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config_fuzz_support.h"
#include "sources/files/output_file.h"

namespace fs = std::filesystem;

namespace {

struct QuietOutputUi : OutputFileUi {
    int messages = 0;
    std::string chosen;
    void ShowMessage(const std::string&, const std::string&) override { ++messages; }
    std::string AskSaveFileName(const std::string&, const std::string&, const std::string&) override { return chosen; }
    std::string AskOutputFolder(const std::string&) override { return {}; }
};

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 20000) return 0;
    static const fs::path folder = config_fuzz::RunFolder("output");
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t cut = rest.find('\0');
    const std::string found = rest.substr(0, cut);
    const std::string record = (cut == std::string::npos ? std::string() : rest.substr(cut + 1)) + "\x1D";
    static const int kAddingModes[] = {1, 2, 5};
    const int mode = kAddingModes[data[0] % 3];

    QuietOutputUi ui;
    ui.chosen = (folder / "chosen.mrc").string();
    OutputFileClass out(ui, [] { return std::string("20260101.120000"); });
    out.SetOutputFolder(folder.string() + "/");
    out.SetOutputFileHandling(mode);
    out.StartNewSeries();
    const fs::path file = out.OutputFileName(OutputFileClass::kMainRecord, "20260101.120000").empty()
                              ? fs::path(ui.chosen)
                              : fs::path(out.OutputFileName(OutputFileClass::kMainRecord, "20260101.120000"));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << found;

    // The record as written may differ from the record given (a renewed 005): what
    // matters is that the file found is kept whole before it.
    auto keeps = [](const std::string& now, const std::string& before) {
        return now.size() > before.size() && now.compare(0, before.size(), before) == 0;
    };
    if (out.FileSaveRecord(record)) {
        if (!keeps(Contents(file), found)) __builtin_trap();
        // The same record saved again with a change replaces the version just written.
        if (!out.FileSaveRecord("c" + record)) __builtin_trap();
        const std::string second = Contents(file);
        if (!keeps(second, found)) __builtin_trap();
        // A new series adds again.
        out.StartNewSeries();
        if (!out.FileSaveRecord(record) || !keeps(Contents(file), second)) __builtin_trap();
    } else if (ui.messages == 0 || Contents(file) != found) {
        __builtin_trap();
    }
    std::error_code ignored;
    fs::remove(file, ignored);
    return 0;
}
