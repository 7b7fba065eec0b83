// The explanations: what a screen reader hears of each picture, shown as
// captions, in the parts' reading order, following every change, as the
// core's state gives them. A screen reader already has these words as the
// pictures' descriptions, so the captions are hidden from it.
//
// Where they lie is the arrangement's (the fixed view's captionRooms): on a
// touch screen over the pictures below or beside the controls, which keep
// their size; with a mouse below the simulation, in room the stage gives
// up, at the simulation's scale once it is shown larger than its natural
// size (as the desktop's full screen shows them) and at their natural size
// otherwise. A box too small for them scrolls, and says so at its foot
// while there is more below.
//
// Each caption's place holds, unseen, every caption the core says it can
// hold (the fixed view's captionPlaces), laid over one another with the one
// shown: the place is as high as the longest of them at the width the page
// has, so the explanations' room, and the stage fitted above it, stay where
// they are whatever the captions say.
//
// Where the arrangement shows the band diagram too small for its legends'
// words (the fixed view's captionRooms[…].legends), the legends go to the
// same room while the labels are on, set in the captions' text, at its top.
import { chooseArrangement, roomFor } from './view.js';

// The most of the window's height the captions take below it.
const MOST = 0.35;
// Their text height at the simulation's natural size, in CSS pixels (the
// fixed view's captionHeights: normal or large).
let textHeight = 14;

let box = null;
let on = false;
// The legends set in the room, and those of the state shown now (none
// while the labels are off); the stage module, whose pictures stand for the
// carriers.
let legendBox = null;
let placesBox = null;
let legends = [];
let legendsSet = '';
let stageModule = null;
// How the stage was last fitted around them: 'over' its pictures, below it
// 'scaled' with the simulation, or below it at their natural size; and for
// a window of the size last fitted, how much more room they took, placed
// at the stage's scale, than measured before (an engine may round a line's
// height its own way at each size).
let fitted = 'natural';
let more = { size: '', height: 0 };
let shownTexts = '';
let fixed = null;
// The element of each place that shows its caption now.
const shownIn = [];

// A caption as its paragraph shows it: the picture's name in bold before its words.
function fillCaption(element, { name, text }) {
    const b = document.createElement('b');
    b.textContent = `${name}: `;
    element.replaceChildren(b, text);
}

// `element` holds the captions; `view` is the module's fixed view and
// `stage` the stage module (stage.js).
export function setUpCaptions(element, view, stage) {
    box = element;
    fixed = view;
    stageModule = stage;
    box.setAttribute('aria-hidden', 'true');
    box.hidden = true;
    // The captions lie on the window's own colour, as the desktop's do.
    box.style.setProperty('--window', stage.colour(fixed.window.colour));
    legendBox = document.createElement('div');
    legendBox.className = 'legend-room';
    legendBox.hidden = true;
    placesBox = document.createElement('div');
    box.replaceChildren(legendBox, placesBox);
    placesBox.replaceChildren(...fixed.captionPlaces.map((captions) => {
        const place = document.createElement('div');
        place.className = 'caption-place';
        const room = captions.map((caption) => {
            const p = document.createElement('p');
            p.className = 'caption-room';
            fillCaption(p, caption);
            return p;
        });
        const shown = document.createElement('p');
        shownIn.push(shown);
        place.append(...room, shown);
        return place;
    }));
    box.addEventListener('scroll', showMore, { passive: true });
}

// Whether there is more of the captions below what the box shows.
function showMore() {
    box.classList.toggle('more', box.scrollTop + box.clientHeight < box.scrollHeight - 1);
}

// Shown while the state has them (the explanations on), as the core gives
// them; returns whether the room they take changed, which only switching
// them on or off does.
export function showCaptions(state) {
    const captions = state.captions ?? [];
    const texts = JSON.stringify(captions);
    const shown = captions.length > 0;
    const height = fixed.captionHeights[state.largeCaptions ? 1 : 0];
    if (shown === on && texts === shownTexts && height === textHeight) {
        return false;
    }
    const switched = shown !== on || height !== textHeight;
    textHeight = height;
    on = shown;
    shownTexts = texts;
    placesBox.hidden = !on;
    shownIn.forEach((element, n) => {
        if (captions[n]) {
            fillCaption(element, captions[n]);
        } else {
            element.replaceChildren();
        }
    });
    if (on) {
        showMore();
    }
    return switched;
}

// The captions' room in arrangement `index`, if it has one of its own
// ({ rect, legends }); null when they go below the simulation.
const roomIn = (index) => (fixed.captionRooms[index]?.rect.height > 0 ? fixed.captionRooms[index] : null);

// The legends of `state` while its labels are on, for a room that takes
// them: their rows set anew when what they say changes (not where the band
// diagram would put them); returns whether they came or went, which changes
// the room's place.
export function showLegends(state) {
    const was = legends.length > 0;
    legends = state.labels ? state.bandOverlay?.legends ?? [] : [];
    const rows = legends.flatMap((legend) => legend.rows);
    const now = JSON.stringify(rows.map(({ symbol, name, pictures }) => [symbol, name, pictures]));
    if (now !== legendsSet) {
        legendsSet = now;
        legendBox.replaceChildren(...rows.map((row) => {
            const p = document.createElement('p');
            const symbol = document.createElement('b');
            if (row.pictures.length > 0) {
                symbol.append(...row.pictures.map((control) => {
                    // The stage's own drawing of the picture, once it has one.
                    const img = document.createElement('img');
                    const shown = stageModule.els[control];
                    const take = () => { img.src = shown.currentSrc; };
                    if (shown.currentSrc) {
                        take();
                    } else {
                        shown.addEventListener('load', take, { once: true });
                    }
                    img.alt = '';
                    return img;
                }));
            } else {
                const { base, subscript, tail } = row.symbol;
                const sub = document.createElement('sub');
                sub.textContent = subscript;
                symbol.append(base, sub, tail);
            }
            p.append(symbol, ` ${row.name}`);
            return p;
        }));
    }
    return was !== legends.length > 0;
}

// The box set below the simulation, `width` CSS pixels wide from `left`, at
// the text height `text`; returns its height.
function below(left, width, text) {
    Object.assign(box.style, { left: `${left}px`, top: '', bottom: '0px', width: `${width}px`,
                               height: '', maxHeight: `${MOST * 100}vh`, fontSize: `${text}px` });
    box.dataset.place = 'below';
    return box.getBoundingClientRect().height;
}

// The part of a window of `size` the stage is fitted into while the captions
// are shown, with `options` as the stage is fitted with (touch, natural): all
// of it where the arrangement has room of its own for them; else what the
// captions below leave, which at a scale above the natural size grow with it.
export function roomForStage(size, options) {
    if (!on) {
        return size;
    }
    // Measured as shown (the box is hidden while nothing is in it).
    box.hidden = false;
    const fits = roomFor(fixed, size.width, size.height, options);
    if (roomIn(chooseArrangement(fixed.choice, fits.width, fits.height, options))) {
        fitted = 'over';
        return size;
    }
    const { width, height } = fixed.window;
    if (!options.natural) {
        const natural = below(0, width, textHeight);
        let scale = Math.min(size.width / width, size.height / (height + natural));
        if (natural * scale > MOST * size.height) {
            scale = Math.min(size.width / width, ((1 - MOST) * size.height) / height);
        }
        if (scale >= 1) {
            // Measured again as set at that size, and at the scale that
            // leaves (the engines round a line's height each their own way).
            fitted = 'scaled';
            const key = `${size.width}x${size.height}`;
            const extra = more.size === key ? more.height : 0;
            more = { size: key, height: extra };
            const taken = below(0, width * scale, textHeight * scale) + extra;
            return { width: size.width, height: size.height - taken };
        }
    }
    fitted = 'natural';
    return { width: size.width, height: size.height - below(0, size.width, textHeight) };
}

// The box placed for the stage as fitted: `stage` is the stage module
// (stage.js). Returns the height it takes at the window's bottom (0 over
// the stage), and whether the stage must be fitted again, for the captions
// took more room below it than it was fitted to leave.
export function placeCaptions(stage) {
    const index = stage.fixed.arrangements.findIndex(({ name }) => name === stage.arrangement.name);
    const room = roomIn(index);
    const moved = Boolean(room?.legends) && legends.length > 0;
    legendBox.hidden = !moved;
    box.hidden = !on && !moved;
    if (box.hidden) {
        return { taken: 0, refit: false, legends: false };
    }
    const left = parseFloat(stage.stage.style.left), top = parseFloat(stage.stage.style.top);
    const text = textHeight * Math.max(1, stage.scale);
    let taken = 0;
    if (room && (fitted === 'over' || !on)) {
        const at = (v) => v * stage.scale;
        const { rect } = room;
        Object.assign(box.style, {
            left: `${left + at(rect.left)}px`, top: `${top + at(rect.top)}px`, bottom: '',
            width: `${at(rect.width)}px`, height: `${at(rect.height)}px`, maxHeight: 'none',
            fontSize: `${text}px`,
        });
        box.dataset.place = 'over';
    } else if (fitted === 'scaled') {
        taken = below(left, parseFloat(stage.stage.style.width), text);
        const stageBottom = top + parseFloat(stage.stage.style.height);
        const overlap = stageBottom - box.getBoundingClientRect().top;
        if (overlap > 0.5) {
            more.height += overlap;
            return { taken, refit: true, legends: moved };
        }
        // Where the room left for them was measured before the lines wrapped
        // at the stage's own scale, and they now take less, they still lie
        // right under the stage, as the desktop draws them.
        if (overlap < -0.5) {
            Object.assign(box.style, { top: `${stageBottom}px`, bottom: '' });
        }
    } else {
        taken = below(0, innerWidth, textHeight);
    }
    showMore();
    return { taken, refit: false, legends: moved };
}

// Where the box lies now, in CSS pixels, while the captions are on; null
// while they are off.
export const captionsBox = () => (on ? box.getBoundingClientRect() : null);
