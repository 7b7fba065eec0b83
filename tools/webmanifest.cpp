// Writes what the web page needs to install as an app, from the program's own
// sources: kov-webmanifest <icon.svg> <outdir>
//   <outdir>/manifest.webmanifest  the app's name, how it opens and its colours,
//                                  taken from the window (its caption, its own
//                                  colour and the controls panel's);
//   <outdir>/icon-maskable.svg     the program's icon on a full square of the
//                                  window's colour, small enough that a launcher
//                                  may cut it to a circle.
// The icons themselves are drawn from the SVGs by the build.
#include "i18n/language.h"
#include "model/layout.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// The manifest is plain JSON; the program's name needs no escaping beyond quotes.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string manifest() {
    const WindowSpec& window = windowSpec();
    const std::string name = quoted(Tr(window.caption));
    std::ostringstream out;
    out << "{\n"
        << "  \"name\": " << name << ",\n"
        << "  \"short_name\": " << name << ",\n"
        << "  \"lang\": " << quoted(LanguageTag(CurrentLanguage())) << ",\n"
        << "  \"start_url\": \"./\",\n"
        << "  \"scope\": \"./\",\n"
        << "  \"display\": \"standalone\",\n"
        << "  \"background_color\": \"" << hex(window.colour) << "\",\n"
        << "  \"theme_color\": \"" << hex(layoutRow(Control::Panel1).colour) << "\",\n"
        << "  \"icons\": [\n"
        << "    { \"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\" },\n"
        << "    { \"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\" },\n"
        << "    { \"src\": \"icon-maskable-512.png\", \"sizes\": \"512x512\", "
           "\"type\": \"image/png\", \"purpose\": \"maskable\" },\n"
        << "    { \"src\": \"icon.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\" }\n"
        << "  ]\n"
        << "}\n";
    return out.str();
}

// The icon's drawing, scaled about its middle onto a square of the window's
// colour: a maskable icon keeps what matters within the middle 80 % circle.
std::string maskable(const std::string& svg) {
    const std::size_t open = svg.find("<svg");
    const std::size_t body = open == std::string::npos ? open : svg.find('>', open);
    const std::size_t close = svg.rfind("</svg>");
    if (body == std::string::npos || close == std::string::npos || close < body) {
        return {};
    }
    const std::string size = "128";
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 128 128\">\n"
        << "<rect width=\"128\" height=\"128\" fill=\"" << hex(windowSpec().colour) << "\"/>\n"
        << "<g transform=\"translate(64 64) scale(0.62) translate(-64 -64)\">"
        << svg.substr(body + 1, close - body - 1) << "</g>\n</svg>\n";
    return out.str();
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kov-webmanifest <icon.svg> <outdir>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string svg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string masked = maskable(svg);
    if (masked.empty()) {
        std::fprintf(stderr, "kov-webmanifest: %s is not an SVG picture\n", argv[1]);
        return 1;
    }
    const std::string dir = argv[2];
    if (!write(dir + "/manifest.webmanifest", manifest()) ||
        !write(dir + "/icon-maskable.svg", masked)) {
        std::fprintf(stderr, "kov-webmanifest: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
