// The Explore screen's saved pictures, drawn from the core's drawing lists
// by the replayer that draws the screen (drawlist.js), not read back from
// it: the four pictures placed as the arrangement shown places them, on
// the window's colour, or the band diagram alone, at twice their size for
// a sharp print.
import { replayDrawList, whenFontsReady } from './drawlist.js';
import { colour } from './stage.js';

const SCALE = 2;

// A canvas of the pictures shown in `view` (the band diagram's alone when
// `bandDiagram`), placed by arrangement `given`, on `background` (0xRRGGBB).
export async function explorePicture(view, given, { bandDiagram, background }) {
    const pictures = view.pictures.filter((p) => !bandDiagram || p.part === 'bands');
    const at = (p) => (bandDiagram ? { left: 0, top: 0 } : given.parts[p.part]);
    const width = bandDiagram ? pictures[0].list.width : given.width;
    const height = bandDiagram ? pictures[0].list.height
        : Math.max(...pictures.map((p) => at(p).top + p.list.height));
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(width * SCALE);
    canvas.height = Math.round(height * SCALE);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = colour(background);
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    await Promise.all(pictures.map((p) => whenFontsReady(p.list)));
    for (const p of pictures) {
        const { left, top } = at(p);
        replayDrawList(ctx, p.list, { scale: SCALE, left: Math.round(left * SCALE), top: Math.round(top * SCALE) });
    }
    return canvas;
}

// Offers `canvas` as a PNG file named `name`.
export function offerPicture(canvas, name) {
    return new Promise((resolve, reject) => canvas.toBlob((blob) => {
        if (!blob) {
            reject(new Error('no picture'));
            return;
        }
        const a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = name;
        a.click();
        setTimeout(() => URL.revokeObjectURL(a.href), 10000);
        resolve();
    }, 'image/png'));
}
