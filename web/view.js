// Where the page shows things: which arrangement and scale a window gets,
// where a control lies in it and which drawing of a picture it takes. Plain
// geometry, shared by the page's script and the few lines at the head of the
// page that ask for the first frame's pictures before the page is built.

// The languages the page is asked for: ?lang=<tag> first, then the browser's.
export function wantedLanguages() {
    return [
        new URLSearchParams(location.search).get('lang'),
        ...(navigator.languages ?? [navigator.language]),
    ].filter(Boolean);
}

// Shown at its natural size (?scale=1), or fitted to the window.
export const naturalSize = () => new URLSearchParams(location.search).get('scale') === '1';

export const touchScreen = () => matchMedia('(pointer: coarse)');

// An arrangement as the simulation gives it (its placements as pairs of a
// control and its place), with its placements to look up by control.
export const arrangementOf = (given) => ({ ...given, placements: new Map(given.placements) });

// The arrangement's scale in CSS pixels per unit: as large as fits the window.
export function fitScale(arrangement, width, height, natural) {
    return natural ? 1 : Math.min(width / arrangement.width, height / arrangement.height);
}

// The device pixel ratios the pictures are drawn for.
export const PICTURE_RATIOS = [1, 2, 3];

// The drawing of a picture for a screen that shows `scale` CSS pixels per
// picture pixel at `dpr` device pixels per CSS pixel: the nearest ratio above.
export const pictureRatio = (scale, dpr) =>
    Math.min(PICTURE_RATIOS.at(-1), Math.ceil(scale * dpr - 1e-9));

export const pictureFile = (file, ratio) => `pictures/${file}@${ratio}x.png`;

// Where a control lies in an arrangement, in units: its top-left corner
// (x, y), its size (w, h) and how many units one of its own pixels takes
// (k). A control the arrangement places itself is taken from there; any
// other goes with its region's tile. `at(i)` is where the simulation has
// control i in its parent, as [left, top].
export function frameOf(rows, arrangement, at, i) {
    const row = rows[i];
    const placed = arrangement.placements.get(i);
    if (placed) {
        const parent = row.parent < 0 ? { x: 0, y: 0 } : frameOf(rows, arrangement, at, row.parent);
        return { x: parent.x + placed.left, y: parent.y + placed.top,
                 w: placed.width, h: placed.height, k: 1 };
    }
    const tile = arrangement.tiles[row.region];
    const [wx, wy] = windowOrigin(rows, at, i);
    return {
        x: tile.dx + (wx - tile.sx) * tile.k, y: tile.dy + (wy - tile.sy) * tile.k,
        w: row.width * tile.k, h: row.height * tile.k, k: tile.k,
    };
}

// A control's top-left corner in window pixels.
function windowOrigin(rows, at, i) {
    const [left, top] = at(i);
    if (rows[i].parent < 0) {
        return [left, top];
    }
    const [x, y] = windowOrigin(rows, at, rows[i].parent);
    return [x + left, y + top];
}

// The drawing a picture takes in an arrangement shown at scale `s` on a
// screen of `dpr`: its ratio, and the CSS pixels per picture pixel.
export function pictureScale(rows, arrangement, at, s, dpr, i) {
    const scale = s * frameOf(rows, arrangement, at, i).k;
    return { scale, ratio: pictureRatio(scale, dpr) };
}
