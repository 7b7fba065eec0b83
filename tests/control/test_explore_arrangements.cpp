#include "control/exploresession.h"
#include "control/view.h"
#include "model/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Which arrangement of the Explore screen each screen gets, and how large
// its text comes out there. A room is what the page gives the screen: the
// browser's window less the lesson menu's row below it.

namespace {

struct ScreenRow {
    const char* screen;
    int width, height;
    bool touch;
    const char* arrangement;
};

constexpr ScreenRow kScreens[] = {
    {"phone upright, 360 × 740", 360, 680, true, "phoneUpright"},
    {"phone upright, 430 × 932", 430, 872, true, "phoneUpright"},
    {"phone sideways, 844 × 390", 844, 330, true, "phoneSideways"},
    {"phone sideways, 932 × 430", 932, 370, true, "phoneSideways"},
    {"small tablet upright, 600 × 960", 600, 900, true, "phoneUpright"},
    {"tablet upright, 768 × 1024", 768, 964, true, "tabletUpright"},
    {"tablet upright, 1024 × 1366", 1024, 1306, true, "tabletUpright"},
    {"tablet sideways, 1024 × 768", 1024, 708, true, "tablet"},
    {"tablet sideways, 1366 × 1024", 1366, 964, true, "tablet"},
    {"touch laptop, 1366 × 768", 1366, 708, true, "tablet"},
    {"touch board, 1920 × 1080", 1920, 1020, true, "projector"},
    {"mouse window, 800 × 600", 800, 540, false, "compact"},
    {"mouse window, 1024 × 700", 1024, 640, false, "compact"},
    {"laptop, 1366 × 768 in a browser", 1366, 600, false, "compact"},
    {"laptop, 1280 × 800", 1280, 740, false, "desktop"},
    {"desktop window, 1440 × 900", 1440, 780, false, "desktop"},
    {"projector, 1920 × 1080", 1920, 1020, false, "projector"},
    {"projector, 3840 × 2160", 3840, 2100, false, "projector"},
    {"projector, explanations below", 1920, 714, false, "projector"},
    {"laptop, 1536 × 864 in a browser", 1536, 720, false, "projector"},
    {"no room yet", 0, 0, false, "compact"},
};

const ExploreArrangementView& chosenFor(const ExploreFixedView& fixed, const ScreenRow& row) {
    const int index = ChooseExploreArrangement(fixed, row.width, row.height, row.touch);
    EXPECT_TRUE(index >= 0 && index < static_cast<int>(fixed.arrangements.size()));
    return fixed.arrangements[static_cast<std::size_t>(index)];
}

TEST(ExploreArrangements, EachScreenGetsTheArrangementMadeForIt) {
    const ExploreFixedView fixed = MakeExploreFixedView();
    for (const ScreenRow& row : kScreens) {
        SCOPED_TRACE(row.screen);
        EXPECT_EQ(chosenFor(fixed, row).name, row.arrangement);
    }
}

TEST(ExploreArrangements, EveryArrangementIsChosenAndEveryRoomGetsOne) {
    const ExploreFixedView fixed = MakeExploreFixedView();
    std::vector<bool> chosen(fixed.arrangements.size());
    for (const ExploreChoiceRow& row : fixed.choice) {
        ASSERT_TRUE(row.arrangement >= 0 &&
                    row.arrangement < static_cast<int>(fixed.arrangements.size()));
        chosen[static_cast<std::size_t>(row.arrangement)] = true;
    }
    EXPECT_TRUE(std::all_of(chosen.begin(), chosen.end(), [](bool c) { return c; }));
    // Each pointer's last row takes any room, so no screen falls through the table.
    for (const auto pointer :
         {ExploreChoiceRow::Pointer::Mouse, ExploreChoiceRow::Pointer::Touch}) {
        const auto last =
            std::find_if(fixed.choice.rbegin(), fixed.choice.rend(),
                         [&](const ExploreChoiceRow& r) { return r.pointer == pointer; });
        ASSERT_NE(last, fixed.choice.rend());
        EXPECT_EQ(std::tuple(last->minWidth, last->minHeight, last->below), std::tuple(0, 0, 0.0));
    }
    for (const ExploreArrangementView& a : fixed.arrangements) {
        EXPECT_GT(a.textHeight, 0) << a.name;
    }
}

// On a projector the screen's text is at least as large as the lesson's
// explanations there, which a class reads from the back of the room; the
// pictures' own text grows with it, since the arrangement has fewer units.
TEST(ExploreArrangements, AProjectorShowsTextAsLargeAsTheLessonsExplanations) {
    const ExploreFixedView fixed = MakeExploreFixedView();
    const FixedView lesson = MakeFixedView();
    const WindowSpec& window = windowSpec();
    for (const ScreenRow& row : kScreens) {
        if (std::string(row.arrangement) != "projector") {
            continue;
        }
        SCOPED_TRACE(row.screen);
        const ExploreArrangementView& a = chosenFor(fixed, row);
        const double lessonScale = std::min(double(row.width) / window.clientWidth,
                                            double(row.height) / window.clientHeight);
        EXPECT_GE(a.textHeight * ExploreFitScale(a, row.width, row.height),
                  lesson.captionHeights[0] * lessonScale);
        const double desktop = ExploreFitScale(fixed.arrangements[0], row.width, row.height);
        EXPECT_GE(ExploreFitScale(a, row.width, row.height), 1.5 * desktop)
            << "units at least half as large again as the desktop's";
    }
}

// The fit takes the arrangement's width and what lies above its fold.
TEST(ExploreArrangements, TheFitScaleKeepsTheWidthAndTheFoldInTheRoom) {
    ExploreArrangementView phone;
    phone.width = 390;
    phone.height = 1560;
    phone.fold = 780;
    EXPECT_DOUBLE_EQ(ExploreFitScale(phone, 360, 780), 360.0 / 390);
    EXPECT_DOUBLE_EQ(ExploreFitScale(phone, 780, 390), 0.5);
    EXPECT_DOUBLE_EQ(ExploreFitScale(ExploreArrangementView{}, 100, 100), 1);
}

// The session shows what the fixed view chooses, and says when that changed.
TEST(ExploreArrangements, TheSessionFitsItsPicturesToTheArrangementChosen) {
    ExploreSession s;
    EXPECT_TRUE(s.fitTo(1920, 1020, false));
    const ExploreArrangementView& projector =
        s.fixedView().arrangements[static_cast<std::size_t>(s.view().arrangement)];
    EXPECT_EQ(projector.name, "projector");
    const Rect& bands = projector.parts[static_cast<std::size_t>(ExplorePart::Bands)];
    for (const ExplorePicture& p : s.view().pictures) {
        if (p.part == ExplorePart::Bands) {
            EXPECT_EQ(std::pair(p.list.width, p.list.height), std::pair(bands.width, bands.height));
        }
    }
    EXPECT_FALSE(s.fitTo(3840, 2100, false));
    EXPECT_TRUE(s.fitTo(360, 680, true));
}

// A window drawn at one unit per pixel takes the desktop's where the screen
// has room for it, the compact one on a smaller screen, and never the
// projector's, whose units are meant to be enlarged.
TEST(ExploreArrangements, AWindowAtItsOwnSizeTakesTheLargestThatFitsTheScreen) {
    struct Row {
        const char* screen;
        int width, height;
        const char* arrangement;
    };
    constexpr Row kRows[] = {
        {"1920 × 1080 monitor", 1920, 1020, "desktop"},
        {"1280 × 1024 monitor", 1280, 964, "desktop"},
        {"1366 × 768 laptop", 1366, 708, "compact"},
        {"1024 × 768 screen", 1024, 708, "compact"},
        {"800 × 600 screen", 800, 540, "compact"},
        {"smaller than any", 640, 480, "compact"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.screen);
        ExploreSession s;
        s.fitWindowTo(row.width, row.height);
        EXPECT_EQ(s.fixedView().arrangements[static_cast<std::size_t>(s.view().arrangement)].name,
                  row.arrangement);
    }
}

} // namespace
