#pragma once

#include <cstddef>
#include <string_view>

// Picture files drawn at build time by the program's own drawing code (the
// same files the web page loads): "<stem>@<ratio>x.png" for every picture a
// frame shows, as that frame shows it, at device pixel ratios 1, 2 and 3, in
// every language. Loading one costs a fraction of drawing it, whose labels
// would set up fonts the window itself does not use.
struct EmbeddedFile {
    std::string_view name;
    const unsigned char* data;
    std::size_t size;
};

struct EmbeddedFiles {
    const EmbeddedFile* files; // sorted by name
    std::size_t count;
};

// Defined by the source the build writes (the kovembeddedpictures object
// library); only a program that links it may name it.
extern const EmbeddedFiles kEmbeddedPictures;
