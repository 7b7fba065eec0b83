// The arrangement of the panels the page shows, read from the core inside the
// page, and a pixel of the desktop's window mapped through it to the device
// pixel that shows it on the screen.

// Reads the arrangement named by the stage, the window's own (whose regions
// say which region a pixel of the window belongs to), the stage's box and
// the scale the page fits the arrangement with.
export async function shownArrangement(page) {
    return page.evaluate(async () => {
        // The page's own module and WebAssembly, under the names the build gave them.
        const names = JSON.parse(document.getElementById('kov-start').textContent).names;
        const url = (file) => new URL(names[file], location.href).href;
        const { default: createKov } = await import(url('kov.js'));
        const M = await createKov({ locateFile: () => url('kov.wasm') });
        const ints = (ptr, n) => Array.from(M.HEAP32.slice(ptr >> 2, (ptr >> 2) + n));
        const name = document.getElementById('stage').dataset.arrangement;
        const count = M._kov_arrangement_count();
        const shown = Array.from({ length: count }, (_, a) => a)
            .find((a) => M.UTF8ToString(M._kov_arrangement_name(a)) === name);
        if (shown === undefined) {
            throw new Error(`the stage names no arrangement of the core: '${name}'`);
        }
        const tiles = (a) => Array.from({ length: M._kov_region_count() }, (_, region) => {
            const [sx, sy, sw, sh, dx, dy] = ints(M._kov_arrangement_tile(a, region), 6);
            return { sx, sy, sw, sh, dx, dy, k: M._kov_arrangement_scale(a, region) };
        });
        const panel1 = Array.from({ length: M._kov_control_count() }, (_, i) => i)
            .find((i) => M.UTF8ToString(M._kov_layout_name(i)) === 'Panel1');
        const [width, height] = ints(M._kov_arrangement(shown), 2);
        const stage = document.getElementById('stage').getBoundingClientRect();
        const natural = new URLSearchParams(location.search).get('scale') === '1';
        return {
            name, width, height,
            window: tiles(0),
            tiles: tiles(shown),
            // The controls panel lies over the band diagram on the window.
            controls: M._kov_region(panel1),
            stage: { left: stage.left, top: stage.top },
            dpr: devicePixelRatio,
            s: natural ? 1 : Math.min(innerWidth / width, innerHeight / height),
        };
    });
}

// The device pixels that show window pixel (x, y): those whose centres lie
// in its area and, where the region is scaled, one more on each side, since
// Chromium may show a canvas placed on a fraction of a device pixel a whole
// one off. The pixel goes with the region it lies in on the window, to where
// the arrangement puts that region.
export function mapper(arrangement) {
    const { window, tiles, controls, stage, dpr, s } = arrangement;
    const regions = [controls, ...window.keys()].filter((r, i) => i === 0 || r !== controls);
    return (x, y) => {
        const region = regions.find((r) => {
            const t = window[r];
            return x >= t.sx && x < t.sx + t.sw && y >= t.sy && y < t.sy + t.sh;
        });
        if (region === undefined) {
            throw new Error(`window pixel (${x}, ${y}) lies in no region`);
        }
        const from = window[region], to = tiles[region];
        // The device pixels whose centres lie in [v, v + 1) of the region's
        // own pixels, along one axis; the one nearest the middle if none do.
        const span = (v, source, dest, origin) => {
            const device = (w) => origin * dpr + (dest + (w - source) * to.k) * s * dpr;
            const slack = s * to.k === 1 ? 0 : 1;
            let first = Math.ceil(device(v) - 0.5), last = Math.ceil(device(v + 1) - 0.5) - 1;
            if (last < first) {
                first = last = Math.floor(device(v + 0.5));
            }
            return Array.from({ length: last - first + 1 + 2 * slack }, (_, i) => first - slack + i);
        };
        const xs = span(x, from.sx, to.dx, stage.left), ys = span(y, from.sy, to.dy, stage.top);
        return xs.flatMap((px) => ys.map((py) => ({ x: px, y: py })));
    };
}
