// Asks for the first frame's pictures while the browser still reads the
// page's head: the page's script, which runs once the whole page is read,
// then shows them from these same requests instead of starting them itself.
// It chooses the language, the arrangement and each picture's drawing as the
// page's script does, from the start the build recorded into the page.
import { IMAGE, recordedCore } from './core.js';
import { arrangementOf, fitScale, naturalSize, pictureFile, pictureScale, touchScreen,
         wantedLanguages } from './view.js';

const record = JSON.parse(document.getElementById('kov-start').textContent);
const core = recordedCore(record);
core.chooseLanguage(wantedLanguages());
const natural = naturalSize();
const arrangement = arrangementOf(core.arrangements()[natural
    ? 0 : core.chooseArrangement(innerWidth, innerHeight, touchScreen().matches)]);
const s = fitScale(arrangement, innerWidth, innerHeight, natural);
const { frames } = record;
const at = (i) => [frames[3 * i], frames[3 * i + 1]];
const rows = core.rows();
rows.forEach((row, i) => {
    if (row.kind === IMAGE && row.file && frames[3 * i + 2]) {
        const { ratio } = pictureScale(rows, arrangement, at, s, devicePixelRatio, i);
        const link = document.createElement('link');
        link.rel = 'preload';
        link.as = 'image';
        link.href = record.names[pictureFile(row.file, ratio)];
        document.head.append(link);
    }
});
