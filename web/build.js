// Builds the page's elements once from the core's fixed view, in layout
// order, so later rows lie on top: how each kind of control is made, and
// what it is to a screen reader, from its role.
import { KIND, ROLE } from './core.js';
import { makePicture } from './pictures.js';
import { colour, els, fixed, stage } from './stage.js';
import { voltageControl } from './voltagecontrol.js';

// `act(handler)` runs a handler of the simulation and `setPosition(p)` asks
// for a voltage; `descriptions` is the element that holds what the controls
// are described by. Returns the voltage control and, by layout index, the
// element holding each picture's description.
export function build({ act, setPosition, descriptions }) {
    const { window: win, controls } = fixed;
    document.title = win.caption;
    document.documentElement.style.background = colour(win.colour);
    stage.style.background = colour(win.colour);

    // A description a screen reader hears beside a control's name, held in
    // an element of its own that the control names.
    const holder = (row, text) => {
        const el = document.createElement('div');
        el.id = row.name + '-description';
        el.textContent = text;
        descriptions.append(el);
        return el;
    };
    let voltage = null;
    const holders = new Map();

    const make = (row, i) => {
        switch (row.kind) {
        case KIND.IMAGE:
            return makePicture(i, row.accessibleName);
        case KIND.PAINT_BOX:
            return document.createElement('canvas');
        case KIND.LABEL: {
            const label = document.createElement('div');
            label.className = 'label';
            label.textContent = row.text;
            return label;
        }
        case KIND.PANEL: {
            const panel = document.createElement('div');
            panel.className = 'panel';
            panel.style.background = colour(row.colour);
            if (row.bevel.length > 0) {
                const bevel = document.createElement('canvas');
                bevel.setAttribute('aria-hidden', 'true');
                panel.append(bevel);
            }
            return panel;
        }
        case KIND.BUTTON: {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = row.text;
            button.addEventListener('click', () => act('button1_click'));
            return button;
        }
        case KIND.SCROLL_BAR:
            voltage = voltageControl({
                name: row.accessibleName, description: holder(row, row.accessibleDescription ?? '').id,
                min: fixed.scrollMin, max: fixed.scrollMax, onChange: setPosition,
            });
            return voltage.element;
        }
        return document.createElement('div');
    };

    // What a control is to a screen reader. A picture is one image, named and
    // described by the core (its description follows the simulation); the
    // controls panel is a group; anything with no role is a detail of the
    // picture it lies on, or the "-" and "+" beside the voltage control, and
    // is not read on its own. The button, the read-out and the voltage
    // control say themselves what they are.
    const present = (el, row, i) => {
        if (row.role === ROLE.NONE) {
            el.setAttribute('aria-hidden', 'true');
        } else if (row.role === ROLE.IMAGE || row.role === ROLE.GROUP) {
            el.setAttribute('role', row.role === ROLE.IMAGE ? 'img' : 'group');
            el.setAttribute('aria-label', row.accessibleName);
        }
        if (row.role === ROLE.IMAGE) {
            holders.set(i, holder(row, ''));
            el.setAttribute('aria-describedby', holders.get(i).id);
        }
    };

    controls.forEach((row, i) => {
        const el = make(row, i);
        present(el, row, i);
        el.id = row.name;
        el.hidden = !row.visible;
        (row.parent < 0 ? stage : els[row.parent]).append(el);
        els[i] = el;
    });
    // The controls group reads as the desktop's does (button, read-out,
    // voltage control), whatever order they lie in.
    const order = fixed.controlsOrder;
    els[controls[order[0]].parent].setAttribute(
        'aria-owns', order.map((i) => controls[i].name).join(' '));
    return { voltage, holders };
}
