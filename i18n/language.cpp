#include "language.h"

#include "catalogue.h"

#include <array>
#include <cctype>

namespace {

Language current = Language::Czech;

struct Known {
    Language language;
    std::string_view tag;
    char decimalSeparator;
};

constexpr std::array<Known, 2> kKnown{{
    {Language::Czech, "cs", ','},
    {Language::English, "en", '.'},
}};

const Known& known(Language language) {
    for (const Known& k : kKnown) {
        if (k.language == language) {
            return k;
        }
    }
    return kKnown[0];
}

} // namespace

void SetLanguage(Language language) {
    current = language;
}

Language CurrentLanguage() {
    return current;
}

std::string_view LanguageTag(Language language) {
    return known(language).tag;
}

std::optional<Language> LanguageFromTag(std::string_view tag) {
    const std::size_t end = tag.find_first_of("-_.@");
    const std::string_view primary = tag.substr(0, end);
    for (const Known& k : kKnown) {
        if (primary.size() != k.tag.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < primary.size(); ++i) {
            same = same && std::tolower(static_cast<unsigned char>(primary[i])) == k.tag[i];
        }
        if (same) {
            return k.language;
        }
    }
    return std::nullopt;
}

Language PreferredLanguage(const std::string_view* tags, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::optional<Language> language = LanguageFromTag(tags[i])) {
            return *language;
        }
    }
    return Language::Czech;
}

std::string_view Tr(std::string_view czech) {
    if (current == Language::Czech) {
        return czech;
    }
    const std::string_view translated = CatalogueFor(LanguageTag(current)).find(czech);
    return translated.empty() ? czech : translated;
}

char DecimalSeparator() {
    return known(current).decimalSeparator;
}

std::string FillIn(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}
