// The Explore screen's pictures: each a canvas that replays the drawing list
// the core recorded for it (web/drawlist.js), sharp at the screen's device
// pixel ratio, and that a screen reader reads as an image by the picture's
// name and what it shows now (the core's words).
import { replayDrawList, whenFontsReady } from './drawlist.js';

function pictureElement(parent) {
    const canvas = document.createElement('canvas');
    canvas.setAttribute('role', 'img');
    const said = document.createElement('span');
    said.id = `${parent.id}-description`;
    said.hidden = true;
    canvas.setAttribute('aria-describedby', said.id);
    parent.append(canvas, said);
    return { canvas, said, drawing: 0, list: null, scale: 0 };
}

// The pictures of the parts in `holders` (an element by part name); returns
// show(view, scale, ratio): each picture shown drawn at `scale` CSS pixels
// per picture pixel on a screen of `ratio` device pixels per CSS pixel, its
// canvas's device pixels whole.
export function setUpPictures(holders) {
    const pictures = new Map();
    return function show(view, scale, ratio) {
        for (const picture of view.pictures) {
            const holder = holders.get(picture.part);
            if (!holder) {
                continue;
            }
            if (!pictures.has(picture.part)) {
                pictures.set(picture.part, pictureElement(holder));
            }
            const shown = pictures.get(picture.part);
            const { canvas, said } = shown;
            const { list } = picture;
            if (canvas.getAttribute('aria-label') !== picture.name) {
                canvas.setAttribute('aria-label', picture.name);
            }
            if (said.textContent !== picture.description) {
                said.textContent = picture.description;
            }
            const device = { width: Math.round(list.width * scale * ratio),
                             height: Math.round(list.height * scale * ratio) };
            const resized = canvas.width !== device.width || canvas.height !== device.height;
            // A picture whose list, scale and canvas stay as they were shows
            // what it shows already.
            if (!resized && shown.list === list && shown.scale === scale * ratio) {
                continue;
            }
            shown.list = list;
            shown.scale = scale * ratio;
            const drawing = (shown.drawing ?? 0) + 1;
            shown.drawing = drawing;
            if (resized) {
                canvas.width = device.width;
                canvas.height = device.height;
                canvas.style.width = `${device.width / ratio}px`;
                canvas.style.height = `${device.height / ratio}px`;
            }
            const draw = () => {
                const ctx = canvas.getContext('2d');
                ctx.clearRect(0, 0, canvas.width, canvas.height);
                replayDrawList(ctx, list, { scale: scale * ratio });
            };
            draw();
            // A face still on its way sets nothing: the picture is drawn
            // again once every face it uses is in.
            whenFontsReady(list).then((came) => came && shown.drawing === drawing && draw(), () => {});
        }
    };
}
