/*
 * Grows and resets the arrays of a tag table block and finds variable-field entries by tag and
 * format. Entries count from 1 in all these arrays, so 0 can mean "none" in pointers, chains and
 * search results. A search picks the hundred's range from the first octet of the tag, then follows
 * an index of chained entries for three-digit tags or walks the range for others. The index is
 * kept in the block and rebuilt during a search when the entries no longer match what it was built
 * from.
 */
#include "validation/tag_tables.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "record/text/text_helpers.h"

namespace {

// Moves last to a new slot and enlarges the array by step when needed: the first call gives last
// 1, max 10 and 11 elements. It returns false, changing nothing, where the 16-bit counters would
// overflow. Resizing can move the elements, so references into the array do not outlast a call.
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

// Numbers the pointers in one sequence: 0 to 3 are the fixed ones, and 4 to 13 are the hundreds 0
// to 9. A k outside 0 to 13 would index past VfdPointers.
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
    // Assigning the arrays can leave the entries at the same address, so the old index is
    // discarded and not left to the comparison in CurrentVfdIndex.
    b.VfdIndex = VfdTagIndex();
}

// "245" gives 2; an empty tag or one that begins with anything but 0 to 8 gives 9.
int HundredForFile(const std::string& tag) {
    if (!tag.empty() && tag[0] >= '0' && tag[0] <= '8') return tag[0] - '0';
    return 9;
}

int HundredForLookup(const std::string& tag) {
    if (!tag.empty() && std::isdigit(static_cast<unsigned char>(tag[0]))) return tag[0] - '0';
    return 0;
}

namespace {

bool SamePointers(const TagPointer (&a)[10], const TagPointer (&b)[10]) {
    for (int h = 0; h < 10; ++h)
        if (a[h].First != b[h].First || a[h].Last != b[h].Last) return false;
    return true;
}

// The index as the entries now stand: each entry of a three-digit tag is filed under its
// tag when it lies in its own hundred's range, in the order of the entries, as the
// search of that range meets it.
const VfdTagIndex& CurrentVfdIndex(const ConfigTags& b) {
    VfdTagIndex& index = b.VfdIndex;
    // The index counts as current while the entry count, the array's address and the ranges are
    // unchanged. A Tag altered in place is not noticed; Formats may change, as the index does not
    // hold them.
    if (index.FirstOfTag.size() == 1000 && index.Last == b.VfdLast && index.Entries == b.Vfd.data() &&
        SamePointers(index.Pointers, b.VfdPointers))
        return index;
    index.FirstOfTag.assign(1000, 0);
    index.NextOfTag.assign(b.Vfd.size(), 0);
    std::vector<int16_t> lastOfTag(1000, 0);
    for (int h = 0; h < 10; ++h) {
        const TagPointer& p = b.VfdPointers[h];
        if (p.First <= 0) continue;
        for (int i = p.First; i <= p.Last && i <= b.VfdLast && static_cast<size_t>(i) < b.Vfd.size(); ++i) {
            const int number = ThreeDigitTagNumber(b.Vfd[static_cast<size_t>(i)].Tag);
            // A range can span entries of other hundreds, and those are left to their own range.
            if (number < 0 || number / 100 != h) continue;
            const size_t n = static_cast<size_t>(number);
            // Entries 7 and 9 with tag 245 give FirstOfTag[245] = 7 and NextOfTag[7] = 9; the 0
            // left in NextOfTag[9] ends the chain.
            if (lastOfTag[n] == 0) index.FirstOfTag[n] = static_cast<int16_t>(i);
            else index.NextOfTag[static_cast<size_t>(lastOfTag[n])] = static_cast<int16_t>(i);
            lastOfTag[n] = static_cast<int16_t>(i);
        }
    }
    index.Last = b.VfdLast;
    index.Entries = b.Vfd.data();
    std::copy(std::begin(b.VfdPointers), std::end(b.VfdPointers), std::begin(index.Pointers));
    return index;
}

}  // namespace

int FindVfd(const ConfigTags& b, const std::string& tag, const std::string& kind) {
    const TagPointer& p = b.VfdPointers[HundredForLookup(tag)];
    if (p.First <= 0) return 0;
    // A tag of three digits is looked up in the index instead of the range being searched.
    const int number = ThreeDigitTagNumber(tag);
    if (number >= 0) {
        const VfdTagIndex& index = CurrentVfdIndex(b);
        for (int i = index.FirstOfTag[static_cast<size_t>(number)]; i > 0;
             i = index.NextOfTag[static_cast<size_t>(i)]) {
            // An empty kind accepts the first entry of the tag; otherwise its Formats must contain
            // kind.
            if (kind.empty() || b.Vfd[static_cast<size_t>(i)].Formats.find(kind) != std::string::npos) return i;
        }
        return 0;
    }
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
