// The page's pictures: each drawn for the nearest ratio of device pixels per
// pixel above the screen's, asked for a few at a time once the first frame
// is in, asked for again when the network failed them; and the waits of the
// start-up for the first frame's pictures to be in and on the screen.
import { arrangement, els, fixed, pixelRatio, scale, simulationPlace } from './stage.js';
import { mostRatio, pictureFile, pictureScale } from './view.js';

// How long a picture the network could not give waits to be asked for again.
const RETRY_AFTER = 2000;
// How many pictures held back for the first frame are asked for in one go.
const PICTURES_AT_ONCE = 4;

export const delay = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Lets the browser handle what waits (input, a frame) before the page goes on.
export const yieldTask = () => delay(0);

// Where the page gets a file of the build, by its path, and the names the
// build recorded, which say the largest ratio each picture is drawn for.
let fileUrl = (path) => path;
let names = null;
// Picture index -> the source ({ path, density }) it gets once the first
// frame is drawn.
const later = new Map();
let ready = false;

export function setFiles(url, recorded) {
    fileUrl = url;
    names = recorded;
}

// The element of picture i, named `name` for screen readers ('' for none).
export function makePicture(i, name) {
    const img = document.createElement('img');
    img.alt = name;
    // A picture dragged and dropped would take the browser to its file.
    img.draggable = false;
    // Decoded as it is first drawn, in the same frame. Left to choose,
    // WebKit may paint a picture's first frame without it and decode it
    // aside; the repaint due once it was decoded at times never came, and
    // the picture stayed unpainted until something else repainted it. The
    // one file meets this most, as its pictures are all in before the page's
    // first paint. The pictures are small: each costs its first frame a moment.
    img.decoding = 'sync';
    // The browser then says when it is first on the screen (onScreen).
    img.setAttribute('elementtiming', fixed.controls[i].name);
    // Offline, a picture at a ratio never fetched before is missing: the
    // next smaller ratio, which the service worker may hold, stands in, and
    // the smallest is asked for again a little later.
    img.addEventListener('error', () => {
        if (Number(img.dataset.ratio) > 1) {
            showPicture(i, Number(img.dataset.ratio) - 1);
            return;
        }
        setTimeout(() => {
            const srcset = img.getAttribute('srcset');
            img.removeAttribute('srcset');
            img.srcset = srcset;
        }, RETRY_AFTER);
    });
    return img;
}

// Picture i drawn for the nearest ratio above the screen's (or for
// `fallback`), at its own size from the frame's top-left corner and clipped
// by the frame. Until the page is ready, a picture not shown is not fetched,
// so that the first frame's pictures have the network to themselves; it is
// fetched once the page is ready or as soon as it is shown.
export function showPicture(i, fallback) {
    const el = els[i];
    const { scale: pictureRatio, ratio: best } =
        pictureScale(fixed.controls, arrangement, simulationPlace, scale, pixelRatio, i,
                     mostRatio(names, fixed.controls[i].file));
    const ratio = fallback ?? best;
    // A stage not shown (the other screen is) has no size to draw at: its
    // pictures keep what they had until it is shown again.
    if (!(pictureRatio > 0 && Number.isFinite(ratio / pictureRatio))) {
        return;
    }
    const source = { path: pictureFile(fixed.controls[i].file, ratio), density: ratio / pictureRatio };
    el.dataset.ratio = ratio;
    if (el.hidden && !ready) {
        later.set(i, source);
    } else {
        later.delete(i);
        setSource(el, source);
    }
}

// Control i has just been shown: a picture held back is asked for now.
export function pictureShown(i) {
    if (later.has(i)) {
        setSource(els[i], later.get(i));
        later.delete(i);
    }
}

function setSource(el, { path, density }) {
    const srcset = `${held.get(path)?.src ?? fileUrl(path)} ${density}x`;
    if (el.getAttribute('srcset') !== srcset) {
        el.srcset = srcset;
        if (ready) {
            el.onload = () => hold(path);
        }
    }
}

// Each picture file the page has shown since it was ready, held as its
// bytes: path -> an element that shows nothing, with the bytes' object URL
// as its address (null while fetched), shown from there on instead of the
// file's address. A new srcset is a new image to the
// browser, and every resize gives a picture a new one (its density changes
// with the scale, and its file with the ratio). Given the file's address,
// Chromium fetched it again each time from a server that lets nothing be
// stored, and kept each copy decoded, some 4 MiB a resize, up to its own
// limit for decoded pictures (half a GiB more for the page over ten
// minutes); given the bytes held here, it fetches nothing again, as with
// the one file's carried pictures, and keeps fewer copies.
const held = new Map();
// The element beside each held file holds the picture the browser made of
// it. A resize moves a picture from one ratio's file to another's and, at
// the next, back again; once nothing showed a file, the browser let its
// picture go, made a new one when the file was shown again and decoded that
// anew, while the copy decoded for the old one stayed in its store of
// decoded pictures: some new copies at every resize, without end. Held here,
// each file is one picture to the browser, decoded once.
const keep = (path, address) => {
    const keeper = new Image();
    keeper.src = address;
    held.set(path, keeper);
};
// Once the service worker takes charge of the page (sw.js, after the page is
// ready), the browser no longer shares a picture it made before with what the
// page asks for: every file shown again was a new picture once more, decoded
// anew at each return. The held pictures are made again under the worker, so
// that each file is one picture from then on. A browser that keeps workers
// from the page may say so by throwing when asked for them (Firefox with
// cookies blocked), and then has no worker to take charge.
try {
    navigator.serviceWorker?.addEventListener('controllerchange', () => {
        for (const [path, keeper] of held) {
            if (keeper) {
                keep(path, keeper.src);
            }
        }
    });
} catch {
    // No worker: the pictures made so far stay shared.
}

// Fetches file `path` to hold it, once the browser has it, so that a
// browser that may keep it answers from what it kept. Offline, or failed by
// the network, it is asked for again the next time it is in.
function hold(path) {
    const url = fileUrl(path);
    if (!held.has(path) && !url.startsWith('data:')) {
        held.set(path, null);
        fetch(url).then((answer) => (answer.ok ? answer.blob() : Promise.reject()))
            .then((blob) => keep(path, URL.createObjectURL(blob)), () => held.delete(path));
    }
}

// The page is ready: the pictures held back for the first frame are fetched
// now, a few at a time, since asking for a picture takes the page's thread a
// moment.
export async function fetchLater() {
    ready = true;
    while (later.size > 0) {
        for (const [i, source] of [...later].slice(0, PICTURES_AT_ONCE)) {
            setSource(els[i], source);
            later.delete(i);
        }
        await yieldTask();
    }
}

const images = () => els.filter((el) => el.tagName === 'IMG');

// Every picture (or every shown one) in, loaded or failed to. The pictures
// are left to the browser to decode, off the page's thread: asked to decode
// them itself (img.decode()), WebKit at times left them unpainted until the
// next repaint.
export function picturesIn({ shownOnly }) {
    return Promise.all(images().filter((el) => !(shownOnly && el.hidden)).map((img) =>
        img.complete ? Promise.resolve() : new Promise((resolve) => {
            img.addEventListener('load', resolve, { once: true });
            img.addEventListener('error', resolve, { once: true });
        })));
}

// The first frame on the screen. A browser that says when an element is
// first shown (element timing) says so of every picture in view; any other
// is taken to show the frame once the frame after it begins. A page out of
// sight (a tab opened behind another, a window minimised) draws no frame, so
// it need not wait for one. `windowSize` is the window's size as last read.
export function onScreen(windowSize) {
    return new Promise((resolve) => {
        if (document.hidden) {
            resolve();
            return;
        }
        document.addEventListener('visibilitychange', resolve, { once: true });
        if (!PerformanceObserver.supportedEntryTypes?.includes('element')) {
            requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve)));
            return;
        }
        // Which pictures are in view is read as the frame is made, so that it
        // asks for no layout of its own.
        requestAnimationFrame(() => {
            const waiting = new Set(images().filter((el) => !el.hidden && el.naturalWidth > 0 &&
                inView(el, windowSize)));
            new PerformanceObserver((entries, observer) => {
                for (const entry of entries.getEntries()) {
                    waiting.delete(entry.element);
                }
                if (waiting.size === 0) {
                    observer.disconnect();
                    resolve();
                }
            }).observe({ type: 'element', buffered: true });
        });
    });
}

function inView(el, { width, height }) {
    const box = el.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && box.right > 0 && box.bottom > 0 &&
        box.left < width && box.top < height;
}
