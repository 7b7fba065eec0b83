// The Explore screen's controls, made once from the core's controls as data
// (control/exploreview.h) and brought into line with each view: a choice of a
// few as a group of radio buttons and of more as a list, a value on a grid of
// steps as a slider with a step button either side and its value written
// beside it, a button as a button. Every control is the browser's own, named
// by its label and read out by the core's value text; what it says of itself
// (why it is disabled) is its description. A change becomes one call of
// `choose(id, value)` or `press()`.

// Up to this many choices show as radio buttons, all in view at once.
const RADIOS_UP_TO = 3;

let made = 0;
const uid = (what) => `explore-${what}-${(made += 1)}`;

// A hidden holder of what a control says of itself, for aria-describedby.
function description(parent) {
    const holder = document.createElement('span');
    holder.id = uid('description');
    holder.hidden = true;
    parent.append(holder);
    return holder;
}

function radios(control, choose) {
    const group = document.createElement('div');
    group.setAttribute('role', 'radiogroup');
    const legend = document.createElement('span');
    legend.id = uid('legend');
    legend.className = 'explore-label';
    group.setAttribute('aria-labelledby', legend.id);
    group.append(legend);
    const said = description(group);
    group.setAttribute('aria-describedby', said.id);
    const name = uid(control.id);
    const inputs = control.options.map((option, i) => {
        const label = document.createElement('label');
        const input = document.createElement('input');
        input.type = 'radio';
        input.name = name;
        input.value = option.id;
        input.addEventListener('change', () => input.checked && choose(control.id, i));
        const text = document.createElement('span');
        label.append(input, text);
        group.append(label);
        return { input, text };
    });
    return {
        element: group,
        show(c) {
            legend.textContent = c.label;
            said.textContent = c.accessibleDescription;
            inputs.forEach(({ input, text }, i) => {
                text.textContent = c.options[i]?.text ?? '';
                input.checked = i === c.value;
                input.disabled = !c.enabled;
            });
        },
    };
}

function list(control, choose) {
    const element = document.createElement('label');
    const name = document.createElement('span');
    name.className = 'explore-label';
    const select = document.createElement('select');
    select.id = `explore-${control.id}`;
    const said = description(element);
    select.setAttribute('aria-describedby', said.id);
    select.append(...control.options.map((option) => {
        const item = document.createElement('option');
        item.value = option.id;
        return item;
    }));
    select.addEventListener('change', () => choose(control.id, select.selectedIndex));
    element.append(name, select);
    return {
        element,
        show(c) {
            name.textContent = c.label;
            select.setAttribute('aria-label', c.accessibleName);
            said.textContent = c.accessibleDescription;
            select.disabled = !c.enabled;
            c.options.forEach((option, i) => { select.options[i].textContent = option.text; });
            select.selectedIndex = c.value;
        },
    };
}

// A slider on the control's grid with − and + either side, each a step: a
// finger that cannot drag still sets every value (a tap on the track or a
// step button).
function steps(control, choose) {
    const element = document.createElement('div');
    element.className = 'explore-steps';
    const label = document.createElement('label');
    label.className = 'explore-label';
    const input = document.createElement('input');
    input.type = 'range';
    input.id = `explore-${control.id}`;
    input.step = '1';
    label.htmlFor = input.id;
    const said = description(element);
    input.setAttribute('aria-describedby', said.id);
    const value = document.createElement('output');
    value.htmlFor = input.id;
    value.setAttribute('aria-hidden', 'true');
    let now = control.value;
    const stepButton = (text, by) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.className = 'explore-step';
        b.textContent = text;
        b.dataset.step = String(by);
        b.addEventListener('click', () => choose(control.id, now + by));
        return b;
    };
    const less = stepButton('−', -1), more = stepButton('+', 1);
    input.addEventListener('input', () => choose(control.id, Number(input.value)));
    const row = document.createElement('div');
    row.className = 'explore-slider';
    row.append(less, input, more);
    const head = document.createElement('div');
    head.className = 'explore-steps-head';
    head.append(label, value);
    element.append(head, row);
    return {
        element,
        show(c) {
            now = c.value;
            label.textContent = c.label;
            input.setAttribute('aria-label', c.accessibleName);
            said.textContent = c.accessibleDescription;
            input.min = String(c.min);
            input.max = String(c.max);
            input.value = String(c.value);
            input.setAttribute('aria-valuetext', c.valueText);
            value.textContent = c.valueText;
            for (const [b, edge] of [[less, c.min], [more, c.max]]) {
                b.disabled = !c.enabled || c.value === edge;
                b.setAttribute('aria-label', `${c.accessibleName} ${b.textContent}`);
            }
            input.disabled = !c.enabled;
            element.title = c.enabled ? '' : c.accessibleDescription;
        },
    };
}

function button(control, press) {
    const element = document.createElement('button');
    element.type = 'button';
    element.id = `explore-${control.id}`;
    const said = description(document.body);
    element.setAttribute('aria-describedby', said.id);
    element.addEventListener('click', press);
    return {
        element,
        show(c) {
            element.textContent = c.valueText;
            element.setAttribute('aria-label', c.accessibleName);
            said.textContent = c.accessibleDescription;
            element.disabled = !c.enabled;
        },
    };
}

// Builds the controls of `view` into `parent`; returns show(view), which
// brings them into line with a later view.
export function buildControls(parent, view, { choose, press }) {
    const made = new Map(view.controls.map((control) => {
        const part = control.kind === 'button' ? button(control, press)
            : control.kind === 'steps' ? steps(control, choose)
            : control.options.length <= RADIOS_UP_TO ? radios(control, choose) : list(control, choose);
        part.element.classList.add('explore-control');
        part.element.dataset.control = control.id;
        parent.append(part.element);
        return [control.id, part];
    }));
    const show = (shown) => {
        for (const control of shown.controls) {
            made.get(control.id)?.show(control);
        }
    };
    show(view);
    return show;
}
