// Asks for the first frame's pictures while the browser still reads the
// page's head: the page's script, which runs once the whole page is read,
// then shows them from these same requests instead of starting them itself.
// It chooses the language, the arrangement and each picture's drawing as the
// page's script does, from the start the build recorded into the page.
import { KIND } from './core.js';
import { arrangementOf, choiceHere, chooseArrangement, fitScale, mostRatio, pictureFile, pictureScale,
         roomFor, siteName, touchScreen } from './view.js';

const record = JSON.parse(document.getElementById('kov-start').textContent);
const { language, natural } = choiceHere(record);
const { fixed, state } = record.views[language];
const options = { touch: touchScreen().matches, natural };
const { width, height } = roomFor(fixed, innerWidth, innerHeight, options);
const arrangement = arrangementOf(fixed.arrangements[chooseArrangement(fixed.choice, width, height, options)]);
const s = fitScale(arrangement, width, height, natural);
const { frames } = state;
const at = (i) => [frames[i].left, frames[i].top];
fixed.controls.forEach((row, i) => {
    if (row.kind === KIND.IMAGE && row.file && frames[i].visible) {
        const { ratio } = pictureScale(fixed.controls, arrangement, at, s, devicePixelRatio, i,
                                       mostRatio(record.names, row.file));
        const link = document.createElement('link');
        link.rel = 'preload';
        link.as = 'image';
        link.href = siteName(record.names, pictureFile(row.file, ratio));
        document.head.append(link);
    }
});
