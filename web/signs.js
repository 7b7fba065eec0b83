// What a class sees of how the lesson runs, beside the simulation: while
// paused, the core's mark on the band diagram (a saved picture leaves it
// out, as it draws the simulation's controls only); before the contact has
// formed, why the voltage control cannot be used yet, shown where a press or
// the pointer tries it and added to what the control says of itself. Words,
// places and colours are the core's (the fixed view's pausedMark, the
// state's voltageHint, the control's accessibleDescription).

// How long the hint stays after a press on the control that cannot be used.
const HINT_FOR = 4000;

// `stage` is the stage module (stage.js), `fixed` the module's fixed view.
export function setUpSigns(stage, fixed) {
    const mark = document.createElement('div');
    mark.id = 'paused-mark';
    mark.setAttribute('aria-hidden', 'true');
    mark.hidden = true;
    mark.textContent = fixed.pausedMark.text;
    const { panel, colour, background, edge } = fixed.pausedMark;
    Object.assign(mark.style, { color: stage.colour(colour), background: stage.colour(background),
                                borderColor: stage.colour(edge) });
    stage.els[panel].append(mark);

    const index = (name) => fixed.controls.findIndex((row) => row.name === name);
    const bar = stage.els[index('ScrollBar1')];
    const barDescription = document.getElementById('ScrollBar1-description');
    const worked = fixed.controls[index('ScrollBar1')].accessibleDescription;

    const bubble = document.createElement('div');
    bubble.id = 'voltage-hint';
    bubble.setAttribute('aria-hidden', 'true');
    bubble.hidden = true;
    document.body.append(bubble);
    let hint = '';
    let timer = 0;
    bar.addEventListener('pointerdown', () => {
        if (!hint) {
            return;
        }
        const at = bar.getBoundingClientRect();
        bubble.textContent = hint;
        bubble.hidden = false;
        bubble.style.left = `${Math.max(4, at.left)}px`;
        bubble.style.bottom = `${innerHeight - at.top + 6}px`;
        clearTimeout(timer);
        timer = setTimeout(() => { bubble.hidden = true; }, HINT_FOR);
    });

    return {
        // Brought into line with `state`.
        show(state) {
            if (mark.hidden !== !state.paused) {
                mark.hidden = !state.paused;
            }
            if (hint !== state.voltageHint) {
                hint = state.voltageHint;
                bar.title = hint;
                barDescription.textContent = hint ? `${worked} ${hint}` : worked;
                if (!hint) {
                    bubble.hidden = true;
                }
            }
        },
        // Placed again for the stage as fitted: the mark's box in the panel's
        // pixels, carried to the panel's device pixels as the stage's are.
        fit() {
            const f = stage.frame(panel), { rect, font } = fixed.pausedMark;
            const at = (v) => stage.toDevice(v);
            Object.assign(mark.style, {
                left: stage.css(at(f.x + rect.left * f.k) - at(f.x)),
                top: stage.css(at(f.y + rect.top * f.k) - at(f.y)),
                width: stage.css(at(f.x + (rect.left + rect.width) * f.k) - at(f.x + rect.left * f.k)),
                height: stage.css(at(f.y + (rect.top + rect.height) * f.k) - at(f.y + rect.top * f.k)),
                font: `${font.bold ? 'bold ' : ''}${font.pixelHeight * f.k * stage.scale}px "${stage.FACES[font.face]}"`,
            });
        },
    };
}
