// The Explore screen as a script of its own, fetched once the lesson is up
// (or carried inside the one file), so that the page's first frame carries
// nothing of it: it hands main.js setUp(), which adds the screen switch
// beside the lesson menu and the screen itself, built the first time it is
// opened. The lesson stays the first screen and opens by default; the
// address opens the Explore screen where it asks for it. While a screen is
// shown, the lesson menu's tools act on it (lessonmenu.js's useScreen).
import { exploreCore } from './explorecore.js';
import { explorePicture, offerPicture } from './exploresave.js';
import { buildExploreScreen } from './explorescreen.js';
import { writeLink } from './link.js';

// The screen's style, by the name the site gives it (write-site.py puts it
// here); the one file carries it in the page's own.
const STYLE = 'explore.css';

// Resolves once the style is in (or failed).
function loadStyle() {
    if (document.getElementById('kov-files')) {
        return Promise.resolve();
    }
    const style = document.createElement('link');
    style.rel = 'stylesheet';
    style.href = STYLE;
    const loaded = new Promise((resolve) => { style.onload = style.onerror = resolve; });
    document.head.append(style);
    return loaded;
}

// The address follows the screen at most this often, in ms: a browser
// refuses a page that rewrites it much more often (WebKit: 100 times in
// 10 s), which a finger on a slider would.
const LINK_EVERY = 200;

// Writes the address from `search()` now, or, within LINK_EVERY of the last
// write, once that time is up, with what it says then.
function linkWriter(search) {
    let last = -Infinity;
    let waiting = 0;
    const write = () => {
        waiting = 0;
        last = performance.now();
        writeLink(search());
    };
    return () => {
        const wait = last + LINK_EVERY - performance.now();
        if (wait <= 0) {
            clearTimeout(waiting);
            write();
        } else if (!waiting) {
            waiting = setTimeout(write, wait);
        }
    };
}

// The room the lesson menu's row takes below the screen, in CSS pixels.
const MENU_ROW = 60;

// The lesson menu's tools this screen does itself, by id; the others (the
// link, full screen, the choice of screen) are the lesson's own. A saved
// picture is named after what it shows, as the core names it: the screen,
// or the band diagram.
function screenTools(core, screen, fixed, background) {
    const pace = () => screen.view().pace;
    const switches = () => screen.view().switches;
    const save = async (bandDiagram) => {
        const view = screen.view();
        const given = fixed.arrangements[view.arrangement];
        const bands = view.pictures.find((p) => p.part === 'bands');
        if (!bands) {
            return;
        }
        const canvas = await explorePicture(view, given, { bandDiagram, background });
        await offerPicture(canvas, `${bandDiagram ? bands.name : fixed.name}.png`).catch(() => {});
    };
    return {
        savePicture: () => { save(false); },
        saveBandDiagram: () => { save(true); },
        pause: () => core.setPaused(!pace().paused),
        back: () => core.step(-1),
        forward: () => core.step(1),
        speed1: () => core.setSlowdown(1),
        speed2: () => core.setSlowdown(2),
        speed4: () => core.setSlowdown(4),
        labels: () => core.setSwitch('labels', !switches().labels),
        explanations: () => core.setSwitch('explanations', !switches().explanations),
        largeCaptions: () => core.setSwitch('largeCaptions', !switches().largeCaptions),
    };
}

// `M` is the simulation's module; `show()` and `fit()` bring the lesson's
// page into line with its core, as main.js does; `touch` is whether the
// screen is worked by touch.
function setUp({ M, show, fit, touch, lesson }) {
    const nav = document.getElementById('lesson');
    const menu = nav.kovMenu;
    const lessonStage = document.getElementById('stage');
    const announcer = document.getElementById('announcer');
    const core = exploreCore(M);
    const fixed = core.fixed();
    let screen = null;
    let element = null;
    let did = {};
    const shownNow = () => document.body.dataset.screen === 'explore';
    // The tools the lesson menu does on this screen while it is shown, and
    // the choice of screen, whichever is shown.
    const tools = {
        act(id) {
            if (id === 'screenLesson' || id === 'screenExplore') {
                open(id === 'screenExplore');
                return true;
            }
            if (!shownNow() || !did[id]) {
                return false;
            }
            did[id]();
            screen.show();
            return true;
        },
        tools: () => (shownNow() ? screen.view().tools : null),
    };

    // The screen leaves a row below it for the lesson menu's button and the
    // switch, at the bottom left, within reach of the thumb.
    const room = () => ({ width: innerWidth, height: Math.max(MENU_ROW, innerHeight - MENU_ROW) });
    // Sets only what differs, so that the watch on the menu's style below
    // does not wake itself.
    const placeMenu = () => {
        const room = `${Math.max(MENU_ROW, innerHeight - 2 * MENU_ROW)}px`;
        if (nav.dataset.place !== 'left') {
            nav.dataset.place = 'left';
        }
        for (const [side, value] of [['left', '4px'], ['right', ''], ['bottom', '4px']]) {
            if (nav.style[side] !== value) {
                nav.style[side] = value;
            }
        }
        if (nav.style.getPropertyValue('--room') !== room) {
            nav.style.setProperty('--room', room);
        }
    };
    // The language the address asked for, which the link keeps as the
    // lesson's does.
    let language = '';
    const followLink = linkWriter(() => (shownNow() ? `?${screen.view().link}${language}` : location.search));

    function build() {
        element = document.createElement('section');
        element.id = 'explore';
        element.hidden = true;
        lessonStage.after(element);
        screen = buildExploreScreen(element, core, {
            announce: (text) => { announcer.textContent = text; },
            captionHeights: lesson.captionHeights,
            touch,
            room,
            shown: () => {
                menu.refresh();
                followLink();
            },
        });
        did = screenTools(core, screen, fixed, lesson.window.colour);
        const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');
        core.setReducedMotion(lessMotion.matches);
        lessMotion.addEventListener('change', () => {
            core.setReducedMotion(lessMotion.matches);
            screen.show();
        });
        for (const event of ['fullscreenchange', 'webkitfullscreenchange']) {
            document.addEventListener(event, () => {
                core.setSwitch('fullScreen', Boolean(document.fullscreenElement ?? document.webkitFullscreenElement));
                screen.show();
            });
        }
        const refit = () => {
            if (!element.hidden) {
                screen.fit();
                placeMenu();
                placeSwitch();
            }
        };
        addEventListener('resize', refit);
        touch.addEventListener('change', refit);
    }

    const switchButton = document.createElement('button');
    switchButton.type = 'button';
    switchButton.id = 'screen-button';
    switchButton.setAttribute('aria-pressed', 'false');
    switchButton.setAttribute('aria-label', fixed.name);
    switchButton.title = fixed.name;
    switchButton.append(...[0, 1, 2].map(() => document.createElement('span')));
    nav.after(switchButton);
    // The switch lies beside the lesson menu's button wherever the lesson
    // puts it (lessontools.js): in a row with it below the pictures, or over
    // the explanations where they lie over the pictures (their foot keeps a
    // row's room clear of text), on the side towards the window's middle;
    // above it in a strip beside the pictures or in the corner they leave
    // empty.
    const captions = document.getElementById('captions');
    const placeSwitch = () => {
        const opener = menu.opener.getBoundingClientRect();
        const overCaptions = nav.dataset.place === 'over' && captions && !captions.hidden &&
            captions.dataset.place === 'over';
        const row = nav.dataset.place === 'below' || overCaptions || shownNow();
        const atRight = nav.style.right !== '';
        Object.assign(switchButton.style, !row
            ? { left: `${opener.left}px`, top: `${opener.top - opener.height - 4}px` }
            : { left: `${atRight ? opener.left - opener.width - 4 : opener.right + 4}px`, top: `${opener.top}px` });
    };
    // The lesson places its menu whenever it is fitted, shown or not: on
    // this screen the menu goes back to this screen's place.
    new MutationObserver(() => {
        if (shownNow()) {
            placeMenu();
        }
        placeSwitch();
    }).observe(nav, { attributes: true, attributeFilter: ['style', 'data-place'] });
    addEventListener('resize', placeSwitch);
    if (captions) {
        new MutationObserver(placeSwitch).observe(captions, { attributes: true, attributeFilter: ['hidden', 'data-place'] });
    }
    placeSwitch();

    // The screens' keys, as the core gives them for both shells ("Alt+2"),
    // read by the key's place, not its letter: Alt and a digit of the top row
    // (on a Czech keyboard that row writes ě, š, č …).
    const screenKeys = new Map(lesson.lessonTools.tools.flatMap((t) => (t.keys ?? []).map((k) => [k, t.id])));
    addEventListener('keydown', (event) => {
        const digit = /^Digit(\d)$/.exec(event.code);
        if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || !digit) {
            return;
        }
        const id = screenKeys.get(`Alt+${digit[1]}`);
        if (id) {
            event.preventDefault();
            tools.act(id);
        }
    });

    function open(explore) {
        if (explore && !screen) {
            build();
        }
        if (explore === shownNow()) {
            return;
        }
        document.body.dataset.screen = explore ? 'explore' : 'lesson';
        switchButton.setAttribute('aria-pressed', String(explore));
        if (explore) {
            const asked = new URLSearchParams(location.search).get('lang');
            language = asked ? `&lang=${encodeURIComponent(asked)}` : '';
            element.hidden = false;
            screen.fit();
            placeMenu();
            placeSwitch();
        } else {
            element.hidden = true;
            show();
            fit();
            placeSwitch();
        }
    }
    switchButton.addEventListener('click', () => open(!shownNow()));
    menu.useScreen(tools);
    // The address opens the Explore screen where it names it; what it holds
    // that is not taken, the lesson's reading of it has said.
    document.body.dataset.screen = 'lesson';
    if (core.open(location.search)) {
        open(true);
    }

    // For tests and tools that hold the screen to the core: the view shown,
    // the fixed view, where the pictures put what a test samples, and a
    // tick of the formation's clock now (false while it does not run); for
    // tools that measure the page, the calls of the module and the page
    // brought into line with it.
    globalThis.kovExploreScreen = {
        open,
        core,
        show: () => screen?.show(),
        view: () => screen?.view() ?? null,
        fixed: () => fixed,
        points: (depth) => core.points(depth),
        // The picture a save writes now, as a canvas.
        picture: (bandDiagram) => explorePicture(screen.view(), fixed.arrangements[screen.view().arrangement],
                                                 { bandDiagram, background: lesson.window.colour }),
        tick: () => {
            if (!screen?.view().timer.enabled) {
                return false;
            }
            screen.act(() => core.tick());
            return true;
        },
    };
}

// The style is asked for as the script arrives; the page sets the screen
// up once both are in (main.js).
globalThis.kovExplore = { setUp, styled: loadStyle() };
