#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A compiled gettext catalogue (a .mo file, as msgfmt writes it) read in
// place: no copy is made, and the texts it returns point into its bytes.
class Catalogue {
  public:
    Catalogue() = default;
    // An empty catalogue when the bytes are not a well-formed .mo file.
    Catalogue(const unsigned char* data, std::size_t size);

    // The translation of a message, or empty when the catalogue has none.
    std::string_view find(std::string_view message) const;

    // How many messages the catalogue holds, its header included.
    std::uint32_t size() const { return count_; }

  private:
    std::uint32_t word(std::size_t offset) const;
    // The string an entry of the original or the translated table points at.
    std::string_view entry(std::uint32_t table, std::uint32_t index) const;

    const unsigned char* data_ = nullptr;
    bool swapped_ = false;
    std::uint32_t count_ = 0;
    std::uint32_t originals_ = 0;
    std::uint32_t translations_ = 0;
};

// The catalogue the program carries for a language tag ("en"); an empty one
// for a tag it has none for. The bytes are compiled from po/<tag>.po.
const Catalogue& CatalogueFor(std::string_view tag);
