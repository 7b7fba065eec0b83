#include "view.h"

#include "descriptions.h"
#include "handlers.h"
#include "i18n/language.h"
#include "model/picturefiles.h"
#include "model/startup.h"
#include "paint/bevel.h"

#include <algorithm>

namespace {

int layoutIndex(Control c) {
    // Control::Count stands for no control; as a parent it becomes -1, the window itself.
    return c == Control::Count ? -1 : static_cast<int>(index(c));
}

bool describedPicture(Control c) {
    return std::find(kDescribedPictures.begin(), kDescribedPictures.end(), c) !=
           kDescribedPictures.end();
}

Role roleOf(Control c) {
    // The list of described pictures is asked first, and a control in neither the list nor the
    // switch gets no role, which also leaves its accessible name empty in controlView.
    if (describedPicture(c)) {
        return Role::Image;
    }
    switch (c) {
    case Control::Panel1:
        return Role::Group;
    case Control::Button1:
        return Role::Button;
    case Control::Label1:
        return Role::ReadOut;
    case Control::ScrollBar1:
        return Role::Slider;
    default:
        return Role::None;
    }
}

std::string descriptionOf(Control c) {
    switch (c) {
    case Control::ScrollBar1:
        return VoltageControlDescription();
    case Control::Button1:
        return ButtonDescription();
    default:
        return {};
    }
}

// On the band diagram's top, between the metal's name and the junction,
// where no line or carrier of any moment lies.
PausedMarkView pausedMark() {
    // Translators: shown on the band diagram while the lesson is paused.
    return {std::string(Tr("Pozastaveno")),
            layoutIndex(Control::Panel2),
            {150, 10, 170, 28},
            {Face::MsSansSerif, 14, true},
            0x000000,
            0xFFE08A,
            0x9A7B00};
}

std::vector<ControlKeyView> controlKeys() {
    return {
        // Translators: the list of keys: what Tab and Shift+Tab do.
        {std::string(Tr("Přejít mezi tlačítkem START/STOP a napětím")), {"Tab", "Shift+Tab"}},
        // Translators: the list of keys: Space on the focused button, which STOP takes
        // back to the picture before contact.
        {std::string(Tr("Stisknout START/STOP: START vytvoří kontakt, STOP vrátí kov a polovodič "
                        "od sebe oddělené")),
         {"Space"}},
        {std::string(Tr("Zvýšit / snížit napětí o 0,1 V")), {"Right", "Left"}},
        // Translators: %s are the two ends of the voltage, "-2,0 V" and "0,4 V".
        {FillIn(FillIn(Tr("Nastavit napětí %s / %s"), VoltageText(kScrollMin)),
                VoltageText(kScrollMax)),
         {"Home", "End"}},
        {std::string(Tr("Opustit celou obrazovku")), {"Esc"}},
    };
}

ControlView controlView(const ControlSpec& row) {
    ControlView v;
    v.name = std::string(row.name);
    v.kind = row.kind;
    v.parent = layoutIndex(ParentControl(row.parent));
    v.rect = {row.left, row.top, row.width, row.height};
    v.visible = row.visible;
    if (row.picture != Picture::None) {
        v.file = pictureFileStem(row.picture, row.transparent);
    }
    v.transparent = row.transparent;
    v.text = std::string(Tr(row.text));
    v.font = row.font;
    v.colour = row.colour;
    if (row.kind == Kind::Panel) {
        v.bevel = PanelBevel(row.width, row.height, row.bevelWidth);
    }
    v.region = RegionOf(row.id);
    v.role = roleOf(row.id);
    if (v.role != Role::None) {
        v.accessibleName = std::string(AccessibleName(row.id));
    }
    v.accessibleDescription = descriptionOf(row.id);
    return v;
}

ArrangementView arrangementView(const Arrangement& a) {
    ArrangementView v{std::string(a.name), a.width, a.height, a.forTouch, a.tiles, {}};
    for (const Placement& p : a.controls) {
        const ControlSpec& row = layoutRow(p.id);
        // The bevel is worked out for the placed size but with the layout row's bevel width, so a
        // larger panel does not get a thicker edge.
        v.placements.push_back({layoutIndex(p.id), p.rect, p.pixelHeight,
                                row.kind == Kind::Panel
                                    ? PanelBevel(p.rect.width, p.rect.height, row.bevelWidth)
                                    : std::vector<FillRect>{}});
    }
    return v;
}

// Whether a screen reader should hear picture `i` now: shown, and either just
// shown or saying something new.
bool news(const StateView& now, const StateView& before, std::size_t i) {
    // A hidden picture is silent even if its words changed; when it is shown again, the change
    // from hidden to visible makes it news.
    if (!now.frames[i].visible) {
        return false;
    }
    return !before.frames[i].visible || before.descriptions[i] != now.descriptions[i];
}

// The captions of `state`, each added to its place unless the place has it.
void gatherCaptions(const StateView& state, std::vector<std::vector<Caption>>& places) {
    for (std::size_t n = 0; n < state.captions.size(); ++n) {
        if (places.size() == n) {
            places.emplace_back();
        }
        const Caption& caption = state.captions[n];
        const bool known = std::any_of(places[n].begin(), places[n].end(), [&](const Caption& c) {
            return c.name == caption.name && c.text == caption.text;
        });
        if (!known) {
            places[n].push_back(caption);
        }
    }
}

// Every caption a lesson can show, from every state whose words differ: the
// start, each tick of a formation (begun anew after a STOP at each voltage,
// where the scroll bar stays), each voltage with the current's ticks where it
// flows, and STOP. The descriptions follow the state alone, so the ways
// between these states show nothing else.
std::vector<std::vector<Caption>> captionPlaces() {
    constexpr int kTickLimit = 64;
    constexpr int kCurrentTicks = 16;
    std::vector<std::vector<Caption>> places;
    Simulation sim;
    const auto gather = [&] {
        gatherCaptions(MakeStateView(sim, nullptr, {}, {false, true, false}), places);
    };
    const auto startAndForm = [&] {
        Button1Click(sim);
        gather();
        for (int tick = 0; tick < kTickLimit && sim.timer2.enabled; ++tick) {
            Timer2Timer(sim);
            gather();
        }
    };
    FormCreate(sim);
    gather();
    for (std::int32_t p = kScrollMin; p <= kScrollMax; ++p) {
        startAndForm();
        SetScrollBarPosition(sim, p);
        gather();
        for (int tick = 0; tick < kCurrentTicks && sim.timer1.enabled; ++tick) {
            Timer1Timer(sim);
            gather();
        }
        Button1Click(sim);
        gather();
    }
    startAndForm();
    return places;
}

} // namespace

FixedView MakeFixedView() {
    FixedView v;
    v.language = std::string(LanguageTag(CurrentLanguage()));
    for (Language language : kLanguages) {
        v.languages.emplace_back(LanguageTag(language));
    }
    const WindowSpec& w = windowSpec();
    v.window = {std::string(Tr(w.caption)),
                std::string(WindowDescription()),
                w.clientWidth,
                w.clientHeight,
                w.colour,
                w.font};
    for (const ControlSpec& row : controlLayout()) {
        v.controls.push_back(controlView(row));
    }
    for (const Arrangement& a : arrangements()) {
        v.arrangements.push_back(arrangementView(a));
        v.captionRooms.push_back({a.captions, a.legendsWithCaptions});
    }
    v.choice.mouse = static_cast<int>(ChooseArrangement(0, 0, false));
    for (const AspectBound& bound : TouchArrangementBounds()) {
        v.choice.touch.push_back({bound.below, static_cast<int>(bound.arrangement)});
    }
    for (Control c : kControlsReadingOrder) {
        v.controlsOrder.push_back(layoutIndex(c));
    }
    v.scrollMin = kScrollMin;
    v.scrollMax = kScrollMax;
    for (std::int32_t p = kScrollMin; p <= kScrollMax; ++p) {
        v.voltageTexts.push_back(VoltageText(p));
    }
    v.bandLabelStyle = bandLabelStyle();
    v.lessonTools = MakeLessonToolsView();
    v.captionPlaces = captionPlaces();
    v.pausedMark = pausedMark();
    // Large enough to read from the back of a classroom on a projector; the
    // larger for a room farther away or a learner who reads larger letters.
    v.captionHeights = {14, 20};
    v.controlKeys = controlKeys();
    return v;
}

StateView MakeStateView(const Simulation& sim, const StateView* before, const Pace& pace,
                        const Switches& switches) {
    StateView v;
    v.frames.assign(sim.frames.begin(), sim.frames.end());
    v.label1 = sim.label1Text;
    v.button1 = sim.button1Caption;
    v.timers = {sim.timer1, sim.timer2};
    // The current flows on for as long as the voltage stays, so under reduced
    // motion it waits for the learner; the formation ends by itself in
    // under three seconds and keeps running.
    v.timers[0].enabled = v.timers[0].enabled && !pace.paused && !pace.reducedMotion;
    v.timers[1].enabled = v.timers[1].enabled && !pace.paused;
    for (TimerState& timer : v.timers) {
        timer.interval *= pace.slowdown;
    }
    v.paused = pace.paused;
    v.slowdown = pace.slowdown;
    v.reducedMotion = pace.reducedMotion;
    v.canStepForward = pace.canStepForward;
    v.canStepBack = pace.canStepBack;
    v.scrollBar = sim.scrollBar;
    if (!sim.scrollBar.enabled) {
        // Translators: why the voltage control cannot be used yet; a screen reader hears it
        // after how the control is worked.
        v.voltageHint = Tr("Napětí lze nastavit, až po stisknutí START vznikne kontakt.");
    }
    v.repaints = {sim.paintBox1Repaints, sim.paintBox2Repaints};
    v.labels = switches.labels;
    v.explanations = switches.explanations;
    v.fullScreen = switches.fullScreen;
    v.largeCaptions = switches.largeCaptions;
    v.tools = LessonToolStates({pace.paused, pace.slowdown, pace.canStepBack, pace.canStepForward,
                                switches.labels, switches.explanations, switches.largeCaptions,
                                switches.fullScreen});
    if (switches.labels) {
        v.bandOverlay = MakeBandOverlay(sim);
    }
    v.descriptions.resize(kControlCount);
    for (Control c : kDescribedPictures) {
        v.descriptions[index(c)] = Description(sim, c);
    }
    for (Control part : ReadingOrder(sim)) {
        if (part != Control::Count) {
            v.readingOrder.push_back(layoutIndex(part));
        }
    }
    if (switches.explanations) {
        for (int part : v.readingOrder) {
            const auto i = static_cast<std::size_t>(part);
            if (!v.descriptions[i].empty()) {
                v.captions.push_back({part,
                                      std::string(AccessibleName(controlLayout()[i].id)),
                                      v.descriptions[i],
                                      {}});
            }
        }
    }
    if (before != nullptr) {
        for (int part : v.readingOrder) {
            const auto i = static_cast<std::size_t>(part);
            if (!v.descriptions[i].empty() && news(v, *before, i)) {
                v.announce.push_back(part);
            }
        }
    }
    return v;
}

std::string AnnouncementText(const StateView& state) {
    std::string text;
    for (int part : state.announce) {
        // The space goes in only between descriptions, and with nothing to announce the result is
        // empty.
        if (!text.empty()) {
            text += ' ';
        }
        text += state.descriptions[static_cast<std::size_t>(part)];
    }
    return text;
}
