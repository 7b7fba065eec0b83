#include "model/layout.h"
#include "model/picturefiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

// Every picture a frame can show becomes a file of the web page; two pictures
// sharing a stem would overwrite each other's files.

namespace {

bool isFileSafe(const std::string& stem) {
    const bool allowed = std::all_of(stem.begin(), stem.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
    return allowed && stem.front() != '-' && stem.back() != '-' &&
           stem.find("--") == std::string::npos;
}

TEST(PictureFiles, EveryPictureHasItsOwnStemInEachTransparency) {
    std::map<std::string, std::pair<int, bool>> owners;
    for (std::size_t i = 1; i < kPictureCount; ++i) {
        const auto picture = static_cast<Picture>(i);
        for (const bool transparent : {false, true}) {
            const std::string stem = pictureFileStem(picture, transparent);
            SCOPED_TRACE("picture " + std::to_string(i) + (transparent ? " keyed" : " opaque"));
            ASSERT_FALSE(stem.empty());
            EXPECT_TRUE(isFileSafe(stem)) << stem;
            const auto [owner, fresh] = owners.try_emplace(stem, int(i), transparent);
            EXPECT_TRUE(fresh) << stem << " is taken by picture " << owner->second.first;
        }
    }
}

// Labels are transparent frames without a picture: they must load no file.
TEST(PictureFiles, NoPictureHasNoFile) {
    EXPECT_EQ(pictureFileStem(Picture::None, false), "");
    EXPECT_EQ(pictureFileStem(Picture::None, true), "");
}

} // namespace
