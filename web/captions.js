// The explanations: what a screen reader hears of each picture, shown as
// captions under the simulation, in the parts' reading order, following
// every change. A screen reader already has these words as the pictures'
// descriptions, so the captions are hidden from it.

let box = null;
// The core's fixed view.
let fixed = null;
let on = false;
let shownTexts = '';

export function setUpCaptions(element, fixedView) {
    box = element;
    fixed = fixedView;
    box.setAttribute('aria-hidden', 'true');
    box.hidden = true;
}

// Each shown picture's name and words, as the state has them.
export function captionsOf(state) {
    return state.readingOrder
        .filter((i) => state.descriptions[i])
        .map((i) => ({ name: fixed.controls[i].accessibleName, text: state.descriptions[i] }));
}

// Shown or not, following `state`; returns whether the room they take changed.
export function showCaptions(shown, state) {
    const captions = shown ? captionsOf(state) : [];
    const texts = JSON.stringify(captions);
    if (shown === on && texts === shownTexts) {
        return false;
    }
    on = shown;
    shownTexts = texts;
    box.hidden = !on;
    box.replaceChildren(...captions.map(({ name, text }) => {
        const p = document.createElement('p');
        const b = document.createElement('b');
        b.textContent = `${name}: `;
        p.append(b, text);
        return p;
    }));
    return true;
}

// The height the captions take at the bottom of the window, in CSS pixels.
export const captionsHeight = () => (on ? box.getBoundingClientRect().height : 0);
