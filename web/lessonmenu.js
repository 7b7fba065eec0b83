// The lesson menu: one button that opens the teacher's tools (the pace, the
// labels and explanations, the pictures, the link and full screen), each a
// button of at least 44 × 44 CSS pixels with its name, its key and, for a
// switch, whether it is on. The tools' names and order are the core's
// (control/lessontools.h); what pace calls do and whether they can be done
// now is the session's; the menu turns a press or a key into a call and
// shows the state it is given.

// The page's keys, which a browser leaves to the page (it keeps Ctrl with
// digits, L or E for itself), as a video player has them.
const KEYS = {
    pause: ['p', 'Pause'],
    back: [','],
    forward: ['.'],
    speed1: ['1'],
    speed2: ['2'],
    speed4: ['4'],
    labels: ['l'],
    explanations: ['e'],
    savePicture: ['Control+s'],
    saveBandDiagram: ['Control+Shift+S'],
    share: [],
    fullScreen: ['f'],
};

// A key as the page writes it, e.g. "Control+Shift+S", for `event`.
function keyOf(event) {
    const key = event.key.length === 1 && !event.shiftKey ? event.key.toLowerCase() : event.key;
    return [event.ctrlKey || event.metaKey ? 'Control' : '', event.shiftKey ? 'Shift' : '', key]
        .filter(Boolean).join('+');
}

// How a key is shown to the learner: "Ctrl+Shift+S", "P".
const keyText = (key) => key.replace('Control', 'Ctrl')
    .replace(/(^|\+)([a-z])$/, (all, plus, letter) => plus + letter.toUpperCase());

// Builds the menu into `nav` from the core's `tools` view, of the tools the
// page offers. `act(id)` does the tool with that id. Returns { show(shown),
// close() }; `shown` is { state, canFullScreen }, the state's `tools` saying
// what each tool shows (in the order of the core's whole list).
//
// The tools act on the screen shown: while another screen than the lesson
// is (explore.js), it takes them through nav.kovMenu.useScreen({ act(id),
// tools() }): its act(id) does a tool on it, or returns false to leave the
// tool to the lesson's (the link, full screen, a choice of screen), and
// tools() says what each tool shows on it. useScreen(null) gives them back.
export function buildLessonMenu(nav, tools, act) {
    let screen = null;
    const doTool = (id) => {
        if (!screen || screen.act(id) === false) {
            act(id);
        }
    };
    nav.setAttribute('aria-label', tools.menuName);
    const opener = document.createElement('button');
    opener.type = 'button';
    opener.id = 'lesson-button';
    opener.setAttribute('aria-label', tools.menuName);
    opener.title = tools.menuName;
    opener.setAttribute('aria-expanded', 'false');
    opener.setAttribute('aria-controls', 'lesson-tools');
    // Three bars, drawn by the style: no face is needed for them.
    opener.append(...[0, 1, 2].map(() => document.createElement('span')));

    const panel = document.createElement('div');
    panel.id = 'lesson-tools';
    panel.hidden = true;
    const status = document.createElement('p');
    status.id = 'lesson-status';
    status.setAttribute('role', 'status');

    const buttons = new Map();
    const groups = new Map();
    tools.tools.forEach((tool, index) => {
        if (tool.shells === 'desktop') {
            return;
        }
        const b = document.createElement('button');
        b.type = 'button';
        b.id = `lesson-${tool.id}`;
        b.dataset.tool = tool.id;
        // Named by its words alone, without the key shown beside them.
        b.setAttribute('aria-label', tool.name);
        const name = document.createElement('span');
        name.textContent = tool.name;
        b.append(name);
        const keys = KEYS[tool.id] ?? [];
        if (keys.length > 0) {
            const hint = document.createElement('kbd');
            hint.textContent = keyText(keys[0]);
            hint.setAttribute('aria-hidden', 'true');
            b.append(hint);
            b.setAttribute('aria-keyshortcuts', keys.join(' '));
            b.title = `${tool.name} (${keys.map(keyText).join(', ')})`;
        }
        if (tool.checkable) {
            b.setAttribute('aria-pressed', 'false');
        }
        b.addEventListener('click', () => doTool(tool.id));
        buttons.set(tool.id, { b, index, checkable: tool.checkable });
        if (tool.group) {
            if (!groups.has(tool.group)) {
                const group = document.createElement('div');
                group.id = `lesson-${tool.group}`;
                // The speeds are a group a screen reader names; the two
                // screens, each named by its screen, only sit together.
                if (tool.group === 'speed') {
                    group.setAttribute('role', 'group');
                    group.setAttribute('aria-label', tools.speedName);
                }
                group.className = 'lesson-group';
                groups.set(tool.group, group);
                panel.append(group);
            }
            groups.get(tool.group).append(b);
        } else {
            panel.append(b);
        }
    });
    panel.append(status);
    nav.append(opener, panel);

    // Tools too many for the room's height take more columns (tools.css);
    // where an engine leaves the box as narrow as one column, it is made as
    // wide as its columns.
    const widen = () => {
        panel.style.width = '';
        if (!panel.hidden && panel.scrollWidth > panel.clientWidth) {
            panel.style.width = `${panel.scrollWidth + panel.offsetWidth - panel.clientWidth}px`;
        }
    };
    const setOpen = (open) => {
        panel.hidden = !open;
        opener.setAttribute('aria-expanded', String(open));
        widen();
    };
    const close = () => setOpen(false);
    opener.addEventListener('click', () => setOpen(panel.hidden));
    // Escape closes the menu and gives the focus back to its button; a press
    // anywhere else closes it too.
    nav.addEventListener('keydown', (event) => {
        if (event.key === 'Escape' && !panel.hidden) {
            event.preventDefault();
            close();
            opener.focus();
        }
    });
    document.addEventListener('pointerdown', (event) => {
        if (!nav.contains(event.target)) {
            close();
        }
    });

    // The keys work anywhere on the page, but not while a key means
    // something to the control that has the focus (the voltage control's
    // arrows, a button's space and enter take no part here).
    addEventListener('keydown', (event) => {
        if (event.altKey || event.repeat && !['back', 'forward'].includes(toolOf(event))) {
            return;
        }
        const id = toolOf(event);
        const b = id && buttons.get(id)?.b;
        if (b && !b.hidden && !b.disabled) {
            event.preventDefault();
            event.stopPropagation();
            doTool(id);
        }
    }, { capture: true });
    const byKey = new Map(Object.entries(KEYS).flatMap(([id, keys]) => keys.map((k) => [k, id])));
    function toolOf(event) {
        return byKey.get(keyOf(event)) ?? null;
    }

    let statusTimer = 0;
    let fullScreenShown = true;
    const menu = {
        show({ state, canFullScreen }) {
            fullScreenShown = canFullScreen;
            const states = screen?.tools() ?? state.tools;
            // Set only where they changed: the menu is shown after every
            // tick, and each attribute set anew has the browser match the
            // style again.
            for (const { b, index, checkable } of buttons.values()) {
                const now = states[index];
                if (checkable && b.getAttribute('aria-pressed') !== String(now.checked)) {
                    b.setAttribute('aria-pressed', String(now.checked));
                }
                if (b.disabled !== !now.enabled) {
                    b.disabled = !now.enabled;
                }
            }
            const fullScreen = buttons.get('fullScreen').b;
            if (fullScreen.hidden !== !canFullScreen) {
                fullScreen.hidden = !canFullScreen;
            }
        },
        // A short message under the tools, for a moment.
        say(text) {
            status.textContent = text;
            clearTimeout(statusTimer);
            statusTimer = setTimeout(() => { status.textContent = ''; }, 4000);
        },
        close,
        // Laid out again for a new room.
        fit: widen,
        element: nav,
        opener,
        useScreen(taking) {
            screen = taking;
        },
        // Shown again as the screen that took the tools has them now.
        refresh() {
            menu.show({ state: { tools: [] }, canFullScreen: fullScreenShown });
        },
    };
    nav.kovMenu = menu;
    return menu;
}
