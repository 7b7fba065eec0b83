#include "control/picturename.h"

#include "i18n/language.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

namespace {

using namespace scenario;

constexpr int kNoStart = -1;
constexpr int kFormed = 99;

struct Row {
    const char* name;
    int formationTicks; // after START; kNoStart: never started, kFormed: to the end
    int position;       // set once the contact has formed
    bool stop;          // STOP pressed at the end
    PictureSubject subject;
    Language language;
    const char* file;
};

const std::array<Row, 11> kRows{{
    {"start picture", kNoStart, 0, false, PictureSubject::Simulation, Language::Czech,
     "kov-p-simulation-before-contact-cs.png"},
    {"forming", 3, 0, false, PictureSubject::BandDiagram, Language::German,
     "kov-p-band-diagram-forming-contact-de.png"},
    {"equilibrium", kFormed, 0, false, PictureSubject::Simulation, Language::Slovak,
     "kov-p-simulation-0.0V-sk.png"},
    {"reverse 1.5 V", kFormed, -15, false, PictureSubject::BandDiagram, Language::English,
     "kov-p-band-diagram-minus-1.5V-en.png"},
    {"smallest reverse step", kFormed, -1, false, PictureSubject::Simulation, Language::Czech,
     "kov-p-simulation-minus-0.1V-cs.png"},
    {"whole volt", kFormed, -10, false, PictureSubject::Simulation, Language::Polish,
     "kov-p-simulation-minus-1.0V-pl.png"},
    {"lowest end", kFormed, -20, false, PictureSubject::BandDiagram, Language::Ukrainian,
     "kov-p-band-diagram-minus-2.0V-uk.png"},
    {"smallest forward step", kFormed, 1, false, PictureSubject::Simulation, Language::English,
     "kov-p-simulation-plus-0.1V-en.png"},
    {"forward with current", kFormed, 3, false, PictureSubject::BandDiagram, Language::Czech,
     "kov-p-band-diagram-plus-0.3V-cs.png"},
    {"highest end", kFormed, 4, false, PictureSubject::Simulation, Language::German,
     "kov-p-simulation-plus-0.4V-de.png"},
    // STOP takes the picture apart again, wherever the voltage stood.
    {"stopped at reverse", kFormed, -15, true, PictureSubject::Simulation, Language::Czech,
     "kov-p-simulation-before-contact-cs.png"},
}};

class PictureNameTest : public ::testing::TestWithParam<Row> {
  protected:
    void TearDown() override { SetLanguage(Language::Czech); }
};

TEST_P(PictureNameTest, SaysWhatThePictureShows) {
    const Row& row = GetParam();
    SetLanguage(row.language);
    Simulation sim = created();
    if (row.formationTicks != kNoStart) {
        Button1Click(sim);
        if (row.formationTicks == kFormed) {
            finishFormation(sim);
            stepTo(sim, row.position);
        } else {
            for (int tick = 0; tick < row.formationTicks; ++tick) {
                tickFormation(sim);
            }
        }
    }
    if (row.stop) {
        Button1Click(sim);
    }
    EXPECT_EQ(PictureFileName(sim, row.subject), row.file);
}

INSTANTIATE_TEST_SUITE_P(States, PictureNameTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

} // namespace
