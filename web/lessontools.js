// The lesson's tools on the page, fetched as a script and a style of their
// own once the module has taken over (tools.js, tools.css), so that the page's first frame waits
// for none of them: the lesson menu, the band diagram's labels, the
// explanations and the saved pictures. What each tool does: the pace and the
// switches (labels, explanations) are the core's session's, the switches
// also carried by the address (link.js), and the pictures, the link and full
// screen are the browser's. The menu is built from the core's list of tools
// in the page's language, and shows each tool's state as the core has it.
import { fitBandLabels, moveLegends, setUpBandLabels, showBandLabels } from './bandlabels.js';
import {
    captionsBox, placeCaptions, roomForStage, setUpCaptions, showCaptions, showLegends,
} from './captions.js';
import { buildLessonMenu } from './lessonmenu.js';
import { setUpSigns } from './signs.js';
import { followLink, link, openLink } from './link.js';
import { composePicture, pictureTexts, savePicture, setUpPictures } from './savepicture.js';
import { MENU_ROOM } from './view.js';

const fullScreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement ?? null;
const canFullScreen = () => Boolean(document.fullscreenEnabled ?? document.webkitFullscreenEnabled);

// The address's query with every key and value the core would read as
// bytes that are not UTF-8 text (a stray or cut %XX), or as control
// characters, written out instead: \xFF for each such byte. The core then
// refuses the value as it refuses any other it does not take, and the reason
// it gives quotes nothing but text. The rest of the query is handed over as
// it stands. Values are decoded as the core decodes them (model/moment.h):
// %XX where two hex digits follow, any other '%' as it is.
function textQuery(query) {
    const fields = query.replace(/^\?/, '').split('&').map((field) => {
        const equals = field.indexOf('=');
        const parts = equals < 0 ? [field] : [field.slice(0, equals), field.slice(equals + 1)];
        return parts.map(textPart).join('=');
    });
    return `?${fields.join('&')}`;
}

function textPart(part) {
    const bytes = [];
    const encoder = new TextEncoder();
    for (let i = 0; i < part.length; i += 1) {
        if (part[i] === '%' && /^[0-9A-Fa-f]{2}$/.test(part.slice(i + 1, i + 3))) {
            bytes.push(parseInt(part.slice(i + 1, i + 3), 16));
            i += 2;
        } else {
            const character = String.fromCodePoint(part.codePointAt(i));
            bytes.push(...encoder.encode(character));
            i += character.length - 1;
        }
    }
    let text = '';
    let plain = true;
    for (let i = 0; i < bytes.length;) {
        const length = characterLength(bytes, i);
        const character = length ? new TextDecoder().decode(Uint8Array.from(bytes.slice(i, i + length))) : '';
        if (length && !/[\p{Cc}]/u.test(character)) {
            text += character;
            i += length;
        } else {
            text += `\\x${bytes[i].toString(16).toUpperCase().padStart(2, '0')}`;
            plain = false;
            i += 1;
        }
    }
    return plain ? part : encodeURIComponent(text);
}

// The length of the UTF-8 character that starts at bytes[i], or 0 when no
// character starts there (RFC 3629: no overlong forms, surrogates or code
// points past U+10FFFF).
function characterLength(bytes, i) {
    const lead = bytes[i];
    const [length, low, high] =
        lead < 0x80 ? [1] :
        lead >= 0xC2 && lead <= 0xDF ? [2, 0x80, 0xBF] :
        lead === 0xE0 ? [3, 0xA0, 0xBF] :
        lead === 0xED ? [3, 0x80, 0x9F] :
        lead >= 0xE1 && lead <= 0xEF ? [3, 0x80, 0xBF] :
        lead === 0xF0 ? [4, 0x90, 0xBF] :
        lead >= 0xF1 && lead <= 0xF3 ? [4, 0x80, 0xBF] :
        lead === 0xF4 ? [4, 0x80, 0x8F] : [0];
    if (length <= 1) {
        return length;
    }
    if (i + length > bytes.length || bytes[i + 1] < low || bytes[i + 1] > high) {
        return 0;
    }
    return bytes.slice(i + 2, i + length).every((b) => b >= 0x80 && b <= 0xBF) ? length : 0;
}

function toggleFullScreen() {
    const root = document.documentElement;
    if (fullScreenElement()) {
        (document.exitFullscreen ?? document.webkitExitFullscreen).call(document);
    } else {
        (root.requestFullscreen ?? root.webkitRequestFullscreen).call(root)?.catch?.(() => {});
    }
}

// `nav` holds the menu and `captions` the explanations; `stage` is the
// page's stage module (stage.js), `KIND` the core's kinds of control and
// `voltage` the voltage control, as main.js has them; `core()` is the module's core, just created, `show()`
// brings the page into line with it, `touch` is whether the screen is
// worked by touch and `announce(text)` tells a screen reader. The moment
// the address carries is opened, and the browser's wish for less motion
// followed.
export function setUpLessonTools({ nav, captions, stage, KIND, voltage, core, show, touch, announce }) {
    // Whatever bytes the address holds, the core is handed text.
    const live = core();
    openLink({ ...live, readMoment: (query) => live.readMoment(textQuery(query)) });
    // The switches the address carries are the session's, which the state
    // follows; the address is written from them again.
    const setSwitch = (name, on) => {
        core().setSwitch(name, on);
        link[name] = on;
    };
    setSwitch('labels', link.labels);
    setSwitch('explanations', link.explanations);
    setSwitch('largeCaptions', link.largeCaptions);
    // Under the browser's wish for less motion the current waits for the learner.
    const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');
    core().setReducedMotion(lessMotion.matches);
    lessMotion.addEventListener('change', () => {
        core().setReducedMotion(lessMotion.matches);
        show();
    });
    const fixed = core().fixed();
    const tools = fixed.lessonTools;
    // What the recorded start left out: the page's description in its
    // language and what controls say of themselves.
    document.querySelector('meta[name="description"]')?.setAttribute('content', fixed.window.description);
    fixed.controls.forEach((row, i) => {
        if (row.accessibleDescription) {
            stage.fixed.controls[i].accessibleDescription = row.accessibleDescription;
            // A control the first frame describes has its holder already
            // (the voltage control); another (START/STOP) gets one now.
            const id = `${row.name}-description`;
            let holder = document.getElementById(id);
            if (!holder) {
                holder = document.createElement('div');
                holder.id = id;
                document.getElementById('descriptions').append(holder);
                stage.els[i].setAttribute('aria-describedby', id);
            }
            holder.textContent = row.accessibleDescription;
        }
    });
    setUpBandLabels(fixed.bandLabelStyle, stage);
    const signs = setUpSigns(stage, fixed);
    setUpCaptions(captions, fixed, stage);
    setUpPictures(stage, KIND, voltage);
    let menu = null;
    const say = (text) => {
        menu.say(text);
        announce(text);
    };

    async function share() {
        const url = location.href;
        if (navigator.share) {
            try {
                await navigator.share({ title: document.title, url });
                return;
            } catch (error) {
                if (error.name === 'AbortError') {
                    return;
                }
            }
        }
        try {
            await navigator.clipboard.writeText(url);
            say(tools.linkCopied);
        } catch {
            // No clipboard to write to (a page not served securely): the
            // address is shown, to be copied by hand.
            say(url);
        }
    }

    // The picture a save writes now, as a canvas, once its pictures are in.
    const picture = (bandDiagram) => composePicture(core(), { bandDiagram, state: core().state() });

    async function save(bandDiagram) {
        try {
            await savePicture(await picture(bandDiagram), core().pictureName(bandDiagram),
                              { touch: touch.matches });
        } catch {
            say(tools.notSaved);
        }
    }

    const act = {
        pause: () => core().setPaused(!core().state().paused),
        back: () => core().step(-1),
        forward: () => core().step(1),
        speed1: () => core().setSlowdown(1),
        speed2: () => core().setSlowdown(2),
        speed4: () => core().setSlowdown(4),
        labels: () => setSwitch('labels', !core().state().labels),
        explanations: () => setSwitch('explanations', !core().state().explanations),
        largeCaptions: () => setSwitch('largeCaptions', !core().state().largeCaptions),
        savePicture: () => save(false),
        saveBandDiagram: () => save(true),
        share,
        fullScreen: toggleFullScreen,
    };
    // For tests of saved pictures: the picture a save would write now, as a
    // PNG data address, with its file name and the texts set under it.
    stage.stage.kovPicture = async (bandDiagram) => {
        const canvas = await picture(bandDiagram);
        return { name: core().pictureName(bandDiagram), url: canvas.toDataURL('image/png'),
                 width: canvas.width, height: canvas.height,
                 texts: pictureTexts(core(), { bandDiagram, state: core().state() }) };
    };
    menu = buildLessonMenu(nav, tools, (id) => {
        act[id]?.();
        show();
    });
    // The explanations close from where they are, as the menu's switch
    // turns them off: a button at their box's top right corner (outside the
    // box, which a screen reader does not read), named as the switch is.
    const explanations = tools.tools.find(({ id }) => id === 'explanations');
    const close = document.createElement('button');
    close.type = 'button';
    close.id = 'captions-close';
    close.hidden = true;
    close.setAttribute('aria-label', explanations.name);
    close.setAttribute('aria-pressed', 'true');
    close.title = explanations.name;
    close.addEventListener('click', () => {
        act.explanations();
        show();
    });
    captions.after(close);
    const placeClose = () => {
        const at = captionsBox();
        close.hidden = !at;
        if (at) {
            close.style.left = `${at.right - 56}px`;
            close.style.top = `${at.top + 4}px`;
        }
    };
    for (const event of ['fullscreenchange', 'webkitfullscreenchange']) {
        document.addEventListener(event, () => {
            core().setSwitch('fullScreen', Boolean(fullScreenElement()));
            show();
        });
    }
    // The menu's button lies where the simulation leaves room for it, the
    // free side nearest the thumb: below the stage, else beside it (right,
    // then left; a touch screen held sideways keeps a strip there,
    // view.js); always above the explanations. A window the simulation
    // fills has it over the simulation's bottom-left corner, which the
    // mouse's and the upright arrangements leave empty.
    function place(windowSize) {
        const element = stage.stage;
        // Where the stage was put, read from its style, not from a layout.
        const [left, top, width, height] = ['left', 'top', 'width', 'height']
            .map((side) => parseFloat(element.style[side]));
        const { taken: bottom, refit, legends } = placeCaptions(stage);
        moveLegends(legends);
        placeClose();
        const free = {
            below: windowSize.height - bottom - (top + height),
            right: windowSize.width - (left + width),
            left,
        };
        const where = Object.keys(free).find((side) => free[side] >= MENU_ROOM) ?? 'over';
        const atLeft = where === 'left' || where === 'over';
        nav.dataset.place = where;
        const above = where === 'over' ? windowSize.height - (top + height) + 4 : bottom + 4;
        nav.style.bottom = `${above}px`;
        // The tools open above the button and scroll within what is left.
        nav.style.setProperty('--room', `${Math.max(MENU_ROOM, windowSize.height - above - MENU_ROOM - 8)}px`);
        menu.fit();
        nav.style.left = atLeft ? `${where === 'over' ? left + 4 : 4}px` : '';
        nav.style.right = atLeft ? '' : '4px';
        return refit;
    }

    // Set when the explanations placed took more room than the stage was
    // fitted to leave: the page is shown again, and fitted again then.
    let refitting = false;

    return {
        // The labels, the explanations and the menu brought into line with
        // `state`; true when the explanations' room changed, so the stage
        // must be fitted again.
        show(state) {
            followLink(core());
            showBandLabels(state.labels, state);
            signs.show(state);
            // The legends, where the room of a small screen takes them, are
            // placed with the captions.
            const legendsChanged = showLegends(state);
            const refit = showCaptions(state) || legendsChanged || refitting;
            refitting = false;
            menu.show({ state, canFullScreen: canFullScreen() });
            return refit;
        },
        // The part of a window of `size` the stage is fitted into, with the
        // stage's `options` (touch, natural): what the explanations leave.
        room: (size, options) => roomForStage(size, options),
        // Placed again for the stage as fitted to `windowSize`.
        fit(windowSize) {
            fitBandLabels();
            signs.fit();
            if (place(windowSize) && !refitting) {
                refitting = true;
                queueMicrotask(show);
            }
        },
        picture,
    };
}
