#include "catalogue.h"

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

} // namespace

Catalogue::Catalogue(const unsigned char* data, std::size_t size) : data_(data) {
    if (size < 28) {
        data_ = nullptr;
        return;
    }
    const std::uint32_t magic = word(0);
    if (magic != kMagic && magic != kSwappedMagic) {
        data_ = nullptr;
        return;
    }
    swapped_ = magic == kSwappedMagic;
    const std::uint32_t count = word(8);
    const std::uint32_t originals = word(12);
    const std::uint32_t translations = word(16);
    // Both tables must lie inside the file, and every string they point at.
    const auto tableFits = [&](std::uint32_t table) {
        return std::size_t(table) + std::size_t(count) * 8 <= size;
    };
    if (word(4) >> 16 != 0 || !tableFits(originals) || !tableFits(translations)) {
        data_ = nullptr;
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        for (const std::uint32_t table : {originals, translations}) {
            const std::size_t length = word(table + 8 * i);
            const std::size_t offset = word(table + 8 * i + 4);
            if (offset + length >= size || data_[offset + length] != 0) {
                data_ = nullptr;
                return;
            }
        }
    }
    count_ = count;
    originals_ = originals;
    translations_ = translations;
}

std::uint32_t Catalogue::word(std::size_t offset) const {
    const unsigned char* p = data_ + offset;
    if (swapped_) {
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               std::uint32_t(p[3]);
    }
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
           std::uint32_t(p[0]);
}

std::string_view Catalogue::entry(std::uint32_t table, std::uint32_t index) const {
    const std::uint32_t length = word(table + 8 * std::size_t(index));
    const std::uint32_t offset = word(table + 8 * std::size_t(index) + 4);
    return {reinterpret_cast<const char*>(data_ + offset), length};
}

// msgfmt writes the originals sorted byte by byte, so a binary search finds one.
std::string_view Catalogue::find(std::string_view message) const {
    if (data_ == nullptr || message.empty()) {
        return {};
    }
    std::uint32_t low = 0;
    std::uint32_t high = count_;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const int order = entry(originals_, middle).compare(message);
        if (order == 0) {
            return entry(translations_, middle);
        }
        if (order < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return {};
}
