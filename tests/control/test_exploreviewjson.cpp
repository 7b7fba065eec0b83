#include "control/exploresession.h"
#include "control/exploreviewjson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The Explore screen's view as the page takes it after each call: only the
// pictures whose lists changed come in full; the page, putting the lists it
// holds where the view says "list": null, has the whole view exactly.

namespace {

struct Step {
    const char* name;
    std::function<void(ExploreSession&)> call;
    // Parts whose list stays as it was: none written in full.
    std::vector<ExplorePart> kept;
    // Parts whose list changes: each written in full.
    std::vector<ExplorePart> changed;
};

TEST(ExploreViewJson, AViewWithTheListsHeldReadsAsTheWholeView) {
    using P = ExplorePart;
    const std::vector<Step> steps{
        {"the same view again",
         [](ExploreSession&) {},
         {P::Before, P::Bands, P::Carriers, P::Characteristic},
         {}},
        {"a forward voltage",
         [](ExploreSession& s) { s.choose("voltage", 20); },
         {P::Before},
         {P::Bands, P::Characteristic}},
        {"back to none",
         [](ExploreSession& s) { s.choose("voltage", 0); },
         {P::Before},
         {P::Bands, P::Characteristic}},
        {"another metal",
         [](ExploreSession& s) { s.choose("metal", 3); },
         {},
         {P::Before, P::Bands, P::Characteristic}},
        {"more doping",
         [](ExploreSession& s) { s.choose("doping", 30); },
         {},
         {P::Bands, P::Carriers}},
        {"labels on", [](ExploreSession& s) { s.setLabelsShown(true); }, {}, {P::Before, P::Bands}},
        {"a phone held upright", [](ExploreSession& s) { s.setArrangement(2); }, {}, {P::Bands}},
    };
    ExploreSession s;
    s.openAt({}, true);
    // What the page holds, by part, as it read it.
    std::array<std::optional<nlohmann::json>, kExplorePartCount> page{};
    std::array<std::optional<draw::List>, kExplorePartCount> held{};
    const auto take = [&](const char* name) {
        ExploreListsHeld given{};
        for (std::size_t i = 0; i < kExplorePartCount; ++i) {
            given[i] = held[i] ? &*held[i] : nullptr;
        }
        nlohmann::json read = nlohmann::json::parse(ToJson(s.view(), given));
        std::vector<ExplorePart> full;
        const std::vector<ExplorePicture>& pictures = s.view().pictures;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            nlohmann::json& picture = read["pictures"][i];
            const auto part = static_cast<std::size_t>(pictures[i].part);
            if (picture["list"].is_null()) {
                EXPECT_TRUE(page[part].has_value()) << name << ": part " << part;
                picture["list"] = page[part].value_or(nlohmann::json());
            } else {
                full.push_back(pictures[i].part);
                page[part] = picture["list"];
                held[part] = pictures[i].list;
            }
        }
        EXPECT_EQ(read, nlohmann::json::parse(ToJson(s.view()))) << name;
        return full;
    };
    take("the first view");
    for (const Step& step : steps) {
        step.call(s);
        const std::vector<ExplorePart> full = take(step.name);
        const auto sent = [&](ExplorePart part) {
            return std::find(full.begin(), full.end(), part) != full.end();
        };
        for (ExplorePart part : step.kept) {
            EXPECT_FALSE(sent(part)) << step.name << ": part " << int(part) << " sent again";
        }
        for (ExplorePart part : step.changed) {
            EXPECT_TRUE(sent(part)) << step.name << ": part " << int(part) << " not sent";
        }
    }
}

} // namespace
