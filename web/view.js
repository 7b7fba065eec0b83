// Where the page shows things: which language, arrangement and scale a
// window gets, where a control lies in it and which drawing of a picture it
// takes. Plain readings and geometry over the core's recorded start, shared
// by the page's script and the few lines at the head of the page that ask
// for the first frame's pictures before the page is built.

// What the page decides before the module is there, its language and
// whether it shows the simulation at natural size, it decides by the core's
// rules as the build recorded them into the page (core.js's recordStart):
// `record.languages`, the tags the core speaks, and `record.rules`, the data
// the rules are made of. What follows only reads that data the way the core
// reads it (model/moment.h, i18n/language.h); every rule's words and
// values are the core's.

// ASCII letters in lower case, and no other: the core compares tags and
// words so, and a browser's own lowering would make the Kelvin sign a "k".
const asciiLower = (text) => text.replace(/[A-Z]+/g, (letters) => letters.toLowerCase());

// The language a tag names, as LanguageFromTag has it: the tag up to the
// first of the core's subtag ends, if the core speaks it; null if not.
export function languageOf({ languages, rules }, tag) {
    let primary = tag;
    for (const end of rules.subtagEnds) {
        primary = primary.split(end)[0];
    }
    primary = asciiLower(primary);
    return languages.includes(primary) ? primary : null;
}

// The language and the natural size a query asks for, as ReadMomentQuery
// reads them: of each key, the last value taken; none asked, no language
// (null) and not at natural size. The browser splits the query as the core
// does (at '&', then at the first '='; %XX decoded, one '?' in front
// dropped) but for a '+', which it takes for a blank and the core keeps: no
// key, tag or word the core takes has either, so both readers take the same.
export function readAddress(record, search) {
    const { keys, on, off } = record.rules;
    const query = new URLSearchParams(search);
    const language = query.getAll(keys.language).map((tag) => languageOf(record, tag))
        .filter(Boolean).at(-1) ?? null;
    const words = query.getAll(keys.naturalSize).map(asciiLower)
        .filter((word) => on.includes(word) || off.includes(word));
    return { language, naturalSize: on.includes(words.at(-1)) };
}

// The page's language and whether it is shown at natural size, for a query
// and the browser's preferred languages (most wanted first): the language
// the query asks for, else the first preferred one the core speaks
// (PreferredLanguage), else the core's fallback.
export function pageChoice(record, search, preferred) {
    const asked = readAddress(record, search);
    const language = asked.language ?? preferred.map((tag) => languageOf(record, tag)).find(Boolean)
        ?? record.rules.fallback;
    return { language, natural: asked.naturalSize };
}

// The same for this window's address and browser.
export const choiceHere = (record) => pageChoice(
    record, location.search, (navigator.languages ?? [navigator.language]).filter(Boolean));

export const touchScreen = () => matchMedia('(pointer: coarse)');

// The arrangement for a window of width × height: at natural size the
// window's own, the desktop's; else the core's choice read as
// ArrangementChoice says (control/view.h), which is how ChooseArrangement
// chooses: the window's own with a mouse or on no screen at all, and by
// touch the first whose bound the window's width ÷ height lies below (the
// last has none).
export function chooseArrangement(choice, width, height, { touch, natural }) {
    if (natural || !touch || width <= 0 || height <= 0) {
        return choice.mouse;
    }
    const aspect = width / height;
    return choice.touch.find(({ below }) => below === 0 || aspect < below).arrangement;
}

// An arrangement as the core gives it, with its placements to look up by control.
export const arrangementOf = (given) => ({
    ...given, placements: new Map(given.placements.map((p) => [p.control, p])),
});

// The arrangement's scale in CSS pixels per unit: as large as fits the window.
export function fitScale(arrangement, width, height, natural) {
    return natural ? 1 : Math.min(width / arrangement.width, height / arrangement.height);
}

// The room the lesson menu's button needs beside the simulation, in CSS pixels.
export const MENU_ROOM = 60;

// The room of a window `width` × `height` the simulation is fitted into: a
// touch screen held sideways that the simulation would fill keeps a strip
// on its right for the lesson menu's button, within thumb reach (held
// upright, the simulation leaves its bottom-left corner empty for it).
export function roomFor(fixed, width, height, { touch, natural }) {
    const given = fixed.arrangements[chooseArrangement(fixed.choice, width, height, { touch, natural })];
    const s = fitScale(given, width, height, natural);
    const full = (width - given.width * s) / 2 < MENU_ROOM && height - given.height * s < MENU_ROOM;
    return touch && !natural && width > height && full ? { width: width - MENU_ROOM, height } : { width, height };
}

// The device pixel ratios every picture is drawn for; a few are drawn for
// more (the carriers, up to 4: MostPictureRatio).
export const PICTURE_RATIOS = [1, 2, 3];

// The drawing of a picture for a screen that shows `scale` CSS pixels per
// picture pixel at `dpr` device pixels per CSS pixel: the nearest ratio
// above, up to the picture's largest, `most`, and never below the smallest
// (a window not yet laid out has a scale of 0, and one whose size an engine
// has not settled may give no number at all), so that a ratio always names
// a drawing.
export function pictureRatio(scale, dpr, most = PICTURE_RATIOS.at(-1)) {
    const wanted = Math.ceil(scale * dpr - 1e-9);
    return wanted > PICTURE_RATIOS[0] ? Math.min(most, wanted) : PICTURE_RATIOS[0];
}

// The largest ratio picture `file` is drawn for, where it is more than
// every picture's, as the build recorded it (`names`, write-site.py and
// single-file.py).
export const mostRatio = (names, file) => names?.ratios?.[file];

export const pictureFile = (file, ratio) => `pictures/${file}@${ratio}x.png`;

// The name the site gives a file: its path with a hash before its
// extension, as the build recorded it in `names` (write-site.py): the
// file's own by its path, or the one the pictures share.
export function siteName(names, path) {
    const hash = path.startsWith('pictures/') ? names?.pictures : names?.[path];
    return hash ? path.replace(/(\.\w+)$/, `.${hash}$1`) : path;
}

// Where a control lies in an arrangement, in units: its top-left corner
// (x, y), its size (w, h) and how many units one of its own pixels takes
// (k). A control the arrangement places itself is taken from there; any
// other goes with its region's tile. `at(i)` is where the simulation has
// control i in its parent, as [left, top].
export function frameOf(controls, arrangement, at, i) {
    const row = controls[i];
    const placed = arrangement.placements.get(i);
    if (placed) {
        const parent = row.parent < 0 ? { x: 0, y: 0 }
            : frameOf(controls, arrangement, at, row.parent);
        const { left, top, width, height } = placed.rect;
        return { x: parent.x + left, y: parent.y + top, w: width, h: height, k: 1 };
    }
    const tile = arrangement.tiles[row.region];
    const [wx, wy] = windowOrigin(controls, at, i);
    return {
        x: tile.left + (wx - tile.source.left) * tile.scale,
        y: tile.top + (wy - tile.source.top) * tile.scale,
        w: row.rect.width * tile.scale, h: row.rect.height * tile.scale, k: tile.scale,
    };
}

// A control's top-left corner in window pixels.
function windowOrigin(controls, at, i) {
    const [left, top] = at(i);
    if (controls[i].parent < 0) {
        return [left, top];
    }
    const [x, y] = windowOrigin(controls, at, controls[i].parent);
    return [x + left, y + top];
}

// The drawing a picture takes in an arrangement shown at scale `s` on a
// screen of `dpr`, of the ratios up to `most`: its ratio, and the CSS pixels
// per picture pixel.
export function pictureScale(controls, arrangement, at, s, dpr, i, most) {
    const scale = s * frameOf(controls, arrangement, at, i).k;
    return { scale, ratio: pictureRatio(scale, dpr, most) };
}
