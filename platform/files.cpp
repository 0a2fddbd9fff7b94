#include "platform/files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>

namespace fs = std::filesystem;

namespace {
bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}
}  // namespace

fs::path FindFileNoCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (name.empty()) return {};
    fs::path exact = folder / name;
    if (fs::exists(exact, ec)) return exact;
    fs::directory_iterator it(folder, ec);
    if (ec) return {};
    for (const auto& entry : it) {
        if (EqualNoCase(entry.path().filename().string(), name)) return entry.path();
    }
    return {};
}

fs::path ResolveFileNoCase(const fs::path& folder, const std::string& name) {
    fs::path found = FindFileNoCase(folder, name);
    return found.empty() ? folder / name : found;
}

fs::path UserConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".config";
    return fs::path(".config");
}

bool ReadWholeFile(const fs::path& file, std::string& content) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string data;
    std::error_code ec;
    const auto size = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
    if (!ec && size > 0) {
        // Read in one piece; a file that grew meanwhile is read on to its end.
        data.resize(static_cast<size_t>(size));
        in.read(data.data(), static_cast<std::streamsize>(size));
        data.resize(static_cast<size_t>(in.gcount()));
        if (in) data.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) return false;
    content.swap(data);
    return true;
}

bool WriteFileAtomically(const fs::path& file, const std::string& content, bool privateFile) {
    std::error_code ec;
    fs::path folder = file.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::string pattern = (folder.empty() ? fs::path(".") : folder).string() + "/." +
                          file.filename().string() + ".XXXXXX";
    std::string tmpl = pattern;
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    mode_t mode = privateFile ? 0600 : 0644;
    struct stat st {};
    if (!privateFile && ::stat(file.c_str(), &st) == 0) mode = st.st_mode & 0777;
    ::fchmod(fd, mode);
    const char* p = content.data();
    size_t left = content.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) { ok = false; break; }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(tmpl.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmpl.c_str());
    return ok;
}
