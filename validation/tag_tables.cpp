#include "validation/tag_tables.h"

#include <cctype>

namespace {

template <typename T>
bool Grow(std::vector<T>& array, int16_t& last, int16_t& max, int step) {
    if (last >= 32767 || (last + 1 > max && max > 32767 - step)) return false;
    ++last;
    if (last > max || max == 0) {
        max = static_cast<int16_t>(max + step);
        array.resize(static_cast<size_t>(max) + 1);
    }
    return true;
}

}  // namespace

TagPointer& ConfigTags::PointerAt(int k) {
    switch (k) {
        case 0: return LeaderPointer;
        case 1: return Pointer006;
        case 2: return Pointer007;
        case 3: return Pointer008;
        default: return VfdPointers[k - 4];
    }
}

bool GrowFfd(ConfigTags& b) { return Grow(b.Ffd, b.FfdLast, b.FfdMax, 10); }
bool GrowVfd(ConfigTags& b) { return Grow(b.Vfd, b.VfdLast, b.VfdMax, 10); }
bool GrowObsolete(ConfigTags& b) { return Grow(b.Obsolete, b.ObsoleteLast, b.ObsoleteMax, 10); }
bool GrowData(FfdEntry& e) { return Grow(e.Data, e.DataCount, e.DataMax, 10); }

void ResetConfigTags(ConfigTags& b) {
    b.FfdLast = b.FfdMax = b.VfdLast = b.VfdMax = b.ObsoleteLast = b.ObsoleteMax = 0;
    b.Ffd.assign(1, FfdEntry());
    b.Vfd.assign(1, VfdEntry());
    b.Obsolete.assign(1, ObsoleteEntry());
}

int HundredForFile(const std::string& tag) {
    if (!tag.empty() && tag[0] >= '0' && tag[0] <= '8') return tag[0] - '0';
    return 9;
}

int HundredForLookup(const std::string& tag) {
    if (!tag.empty() && std::isdigit(static_cast<unsigned char>(tag[0]))) return tag[0] - '0';
    return 0;
}

int FindVfd(const ConfigTags& b, const std::string& tag, const std::string& kind) {
    const TagPointer& p = b.VfdPointers[HundredForLookup(tag)];
    if (p.First <= 0) return 0;
    const bool three = tag.size() == 3;
    for (int i = p.First; i <= p.Last && i <= b.VfdLast; ++i) {
        const VfdEntry& e = b.Vfd[static_cast<size_t>(i)];
        // Most tags differ in their last octets; those are compared first.
        const bool same = three ? e.Tag.size() == 3 && e.Tag[2] == tag[2] && e.Tag[1] == tag[1] && e.Tag[0] == tag[0]
                                : e.Tag == tag;
        if (same && (kind.empty() || e.Formats.find(kind) != std::string::npos)) return i;
    }
    return 0;
}
