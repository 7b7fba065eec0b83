#include "model/arrangement.h"
#include "model/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// The arrangements of the panels for other screens: the window's own must be
// the window exactly, and every other must show each region whole, apart from
// the others, with the controls inside their panel.

namespace {

struct Box {
    double left, top, right, bottom;
};

Box destination(const Tile& t) {
    return {double(t.left), double(t.top), t.left + t.source.width * t.scale,
            t.top + t.source.height * t.scale};
}

Box box(const Rect& r) {
    return {double(r.left), double(r.top), double(r.left + r.width), double(r.top + r.height)};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string name(Region r) {
    static const char* names[] = {"bands", "controls", "circuit", "characteristic", "graph"};
    return names[static_cast<std::size_t>(r)];
}

TEST(Arrangement, TheWindowsOwnIsTheLayoutUnchanged) {
    const Arrangement& window = arrangements()[0];
    EXPECT_FALSE(window.forTouch);
    EXPECT_EQ(window.width, windowSpec().clientWidth);
    EXPECT_EQ(window.height, windowSpec().clientHeight);
    for (const Tile& t : window.tiles) {
        EXPECT_EQ(t.left, t.source.left);
        EXPECT_EQ(t.top, t.source.top);
        EXPECT_EQ(t.scale, 1.0);
    }
    for (const Placement& p : window.controls) {
        const ControlSpec& row = layoutRow(p.id);
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(p.rect.left, row.left);
        EXPECT_EQ(p.rect.top, row.top);
        EXPECT_EQ(p.rect.width, row.width);
        EXPECT_EQ(p.rect.height, row.height);
        const bool text = row.kind == Kind::Label || row.kind == Kind::Button;
        EXPECT_EQ(p.pixelHeight, text ? row.font.pixelHeight : 0);
    }
}

// Every control of a region lies within the part of the window the region
// shows, so nothing of it is cut off when the region moves.
TEST(Arrangement, EachRegionHoldsItsControls) {
    const Arrangement& window = arrangements()[0];
    for (const ControlSpec& row : controlLayout()) {
        if (row.parent != Parent::Form) {
            continue; // children are clipped by their panel
        }
        const Region r = RegionOf(row.id);
        SCOPED_TRACE(std::string(row.name) + " in " + name(r));
        EXPECT_TRUE(inside(box({row.left, row.top, row.width, row.height}),
                           box(window.tiles[static_cast<std::size_t>(r)].source)));
    }
}

TEST(Arrangement, RegionsFollowTheControlsPanels) {
    EXPECT_EQ(RegionOf(Control::Image31), Region::Bands);
    EXPECT_EQ(RegionOf(Control::Image3), Region::Bands);
    EXPECT_EQ(RegionOf(Control::ScrollBar1), Region::Controls);
    EXPECT_EQ(RegionOf(Control::Image69), Region::Circuit);
    EXPECT_EQ(RegionOf(Control::PaintBox2), Region::Characteristic);
    EXPECT_EQ(RegionOf(Control::Image36), Region::Graph);
}

TEST(Arrangement, TouchArrangementsShowEveryRegionWholeAndApart) {
    for (const Arrangement& a : arrangements()) {
        if (!a.forTouch) {
            continue;
        }
        SCOPED_TRACE(std::string(a.name));
        const Box all{0, 0, double(a.width), double(a.height)};
        for (std::size_t i = 0; i < kRegionCount; ++i) {
            const Box here = destination(a.tiles[i]);
            EXPECT_TRUE(inside(here, all)) << name(Region(i)) << " lies outside";
            for (std::size_t j = i + 1; j < kRegionCount; ++j) {
                EXPECT_FALSE(overlap(here, destination(a.tiles[j])))
                    << name(Region(i)) << " overlaps " << name(Region(j));
            }
        }
        // The panel is where its tile says, and its controls lie inside it,
        // apart from one another, with text wherever the window has text.
        const Placement& panel = a.controls[0];
        ASSERT_EQ(panel.id, Control::Panel1);
        const Tile& tile = a.tiles[static_cast<std::size_t>(Region::Controls)];
        EXPECT_EQ(tile.left, panel.rect.left);
        EXPECT_EQ(tile.top, panel.rect.top);
        EXPECT_EQ(tile.source.width, panel.rect.width);
        EXPECT_EQ(tile.source.height, panel.rect.height);
        const Box inner{0, 0, double(panel.rect.width), double(panel.rect.height)};
        for (std::size_t i = 1; i < a.controls.size(); ++i) {
            const Placement& p = a.controls[i];
            const ControlSpec& row = layoutRow(p.id);
            SCOPED_TRACE(std::string(row.name));
            EXPECT_EQ(row.parent, Parent::Panel1);
            EXPECT_TRUE(inside(box(p.rect), inner));
            EXPECT_EQ(p.pixelHeight > 0, row.kind == Kind::Label || row.kind == Kind::Button);
            for (std::size_t j = i + 1; j < a.controls.size(); ++j) {
                EXPECT_FALSE(overlap(box(p.rect), box(a.controls[j].rect)))
                    << "overlaps " << layoutRow(a.controls[j].id).name;
            }
        }
        // Every control of the panel is placed, and only those.
        for (const ControlSpec& row : controlLayout()) {
            const bool onPanel = row.id == Control::Panel1 || row.parent == Parent::Panel1;
            EXPECT_EQ(PlacementOf(a, row.id) != nullptr, onPanel) << row.name;
        }
    }
}

// The explanations of a touch screen lie inside its arrangement, over the
// pictures the learner may read them for, and leave the band diagram, the
// read-out and the voltage control in view whole; the window has none of its
// own, since its explanations go below it.
TEST(Arrangement, TouchScreensExplainOverTheOtherPicturesOnly) {
    EXPECT_EQ(arrangements()[0].captions.height, 0);
    EXPECT_FALSE(arrangements()[0].legendsWithCaptions);
    for (const Arrangement& a : arrangements()) {
        if (!a.forTouch) {
            continue;
        }
        SCOPED_TRACE(std::string(a.name));
        const Box room = box(a.captions);
        EXPECT_TRUE(inside(room, {0, 0, double(a.width), double(a.height)}));
        EXPECT_GE(a.captions.height, 140)
            << "too low for a few lines and the button that closes them";
        EXPECT_GE(a.captions.width, 400);
        for (Region kept : {Region::Bands, Region::Controls}) {
            EXPECT_FALSE(overlap(room, destination(a.tiles[static_cast<std::size_t>(kept)])))
                << "covers the " << name(kept);
        }
    }
}

TEST(Arrangement, ChosenByPointerAndShape) {
    struct Case {
        int width, height;
        bool touch;
        std::string_view expected;
    };
    const Case cases[] = {
        {1920, 1080, false, "window"}, {390, 844, false, "window"}, {0, 0, true, "window"},
        {360, 740, true, "tall"},      {390, 844, true, "tall"},    {844, 390, true, "wide"},
        {768, 1024, true, "square"},   {1024, 768, true, "broad"},  {1280, 800, true, "broad"},
        {740, 360, true, "wide"},      {-5, 100, true, "window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.touch ? " touch" : " mouse"));
        EXPECT_EQ(arrangements()[ChooseArrangement(c.width, c.height, c.touch)].name, c.expected);
    }
}

} // namespace
