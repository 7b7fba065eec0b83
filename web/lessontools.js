// What each of the lesson menu's tools does on the page: the pace is the
// core's session's, the labels and explanations are switches the address
// carries (link.js), and the pictures, the link and full screen are the
// browser's. The menu is built once the module has taken over, from the
// core's list of tools in the page's language.
import { buildLessonMenu } from './lessonmenu.js';
import { link } from './link.js';
import { composePicture, savePicture } from './savepicture.js';

const fullScreenElement = () => document.fullscreenElement ?? document.webkitFullscreenElement ?? null;
const canFullScreen = () => Boolean(document.fullscreenEnabled ?? document.webkitFullscreenEnabled);

function toggleFullScreen() {
    const root = document.documentElement;
    if (fullScreenElement()) {
        (document.exitFullscreen ?? document.webkitExitFullscreen).call(document);
    } else {
        (root.requestFullscreen ?? root.webkitRequestFullscreen).call(root)?.catch?.(() => {});
    }
}

// `nav` holds the menu; `core()` is the live core, `show()` brings the page
// into line with it, `touch` is whether the screen is worked by touch and
// `announce(text)` tells a screen reader.
export function setUpLessonTools({ nav, core, show, touch, announce }) {
    const tools = core().fixed().lessonTools;
    let menu = null;
    const say = (text) => {
        menu.say(text);
        announce(text);
    };

    async function share() {
        const url = location.href;
        if (navigator.share) {
            try {
                await navigator.share({ title: document.title, url });
                return;
            } catch (error) {
                if (error.name === 'AbortError') {
                    return;
                }
            }
        }
        try {
            await navigator.clipboard.writeText(url);
            say(tools.linkCopied);
        } catch {
            // No clipboard to write to (a page not served securely): the
            // address is shown, to be copied by hand.
            say(url);
        }
    }

    async function save(bandDiagram) {
        const live = core();
        try {
            const canvas = composePicture(live, {
                bandDiagram, state: live.state(), explanations: link.explanations,
            });
            await savePicture(canvas, live.pictureName(bandDiagram), { touch: touch.matches });
        } catch {
            say(tools.notSaved);
        }
    }

    const act = {
        pause: () => core().setPaused(!core().state().paused),
        back: () => core().step(-1),
        forward: () => core().step(1),
        speed1: () => core().setSlowdown(1),
        speed2: () => core().setSlowdown(2),
        speed4: () => core().setSlowdown(4),
        labels: () => { link.labels = !link.labels; },
        explanations: () => { link.explanations = !link.explanations; },
        savePicture: () => save(false),
        saveBandDiagram: () => save(true),
        share,
        fullScreen: toggleFullScreen,
    };
    menu = buildLessonMenu(nav, tools, (id) => {
        act[id]?.();
        show();
    });
    for (const event of ['fullscreenchange', 'webkitfullscreenchange']) {
        document.addEventListener(event, show);
    }
    return {
        menu,
        show: (state) => menu.show({
            state, labels: link.labels, explanations: link.explanations,
            fullScreen: Boolean(fullScreenElement()), canFullScreen: canFullScreen(),
        }),
    };
}
