"use strict";
// The window's behaviour. Each button runs its command in the core; the page then shows what the
// command changed: the box of field pixels it wrote and, after a step, the new coordinates.
(() => {
    const canvas = document.getElementById("Image1");
    const context = canvas.getContext("2d");
    const fieldWidth = canvas.width;
    // The field as the canvas wants it, RGBA; only a command's box is copied in and put out.
    const picture = context.createImageData(canvas.width, canvas.height);
    const readOutX = document.getElementById("Label2");
    const readOutY = document.getElementById("Label4");
    // For a screen reader, in the words that every edition uses, which the core hands over: what
    // the field shows, as the canvas's description, and what each command did.
    const fieldDescription = document.getElementById("fieldDescription");
    const announcer = new Announcer(document.getElementById("announcement"));

    let core = null;
    let fieldEdge = null;
    // The front end's number of each command, by the layout's name of it.
    const commandNumbers = new Map();
    // Clicks that come before the core is ready, run in order once it is.
    const waiting = [];
    let dueTimer = 0;

    function showChanged(report) {
        const [left, top, right, bottom] = core.HEAP32.subarray(report >> 2, (report >> 2) + 4);
        if (right <= left || bottom <= top) {
            return;
        }
        const bits = core.HEAPU8;
        const pixels = picture.data;
        const origin = core._bits();
        for (let y = top; y < bottom; ++y) {
            let from = origin + (y * fieldWidth + left) * 3;
            let to = (y * fieldWidth + left) * 4;
            for (let x = left; x < right; ++x, from += 3, to += 4) {
                pixels[to] = bits[from];
                pixels[to + 1] = bits[from + 1];
                pixels[to + 2] = bits[from + 2];
                pixels[to + 3] = 255;
            }
        }
        context.putImageData(picture, 0, 0, left, top, right - left, bottom - top);
        fieldEdge.fieldShown();
    }

    const text = (pointer) => core.UTF8ToString(pointer);

    function describeField() {
        fieldDescription.textContent = text(core._fieldDescription());
    }

    // One timer for a whole burst of steps, such as a held arrow key: when it fires before the
    // steps have paused it waits for the rest of the pause. The field's description is brought up
    // to date with the announcement, not at every step.
    function announceDue() {
        dueTimer = 0;
        const due = text(core._dueAnnouncement());
        if (due !== "") {
            describeField();
            announcer.say(due);
        }
        const wait = core._millisecondsToDue();
        if (wait >= 0) {
            dueTimer = setTimeout(announceDue, wait);
        }
    }

    // Runs the command that the layout gives the button and shows what it changed.
    function run(button) {
        const command = commandNumbers.get(button.dataset.command);
        if (command === undefined) {
            return;
        }
        // The page's millisecond clock seeds a set-up.
        const tick = Date.now();
        const report = core._run(command, Math.floor(tick / 0x100000000), tick >>> 0);
        const [x, y, readOutsChanged] = core.HEAP32.subarray((report >> 2) + 4, (report >> 2) + 7);
        if (readOutsChanged) {
            // The labels have no set width: each grows and shrinks with its text. They are not
            // live regions: a held arrow key steps some thirty times a second, and a screen
            // reader would queue an announcement for every step and fall seconds behind the keys.
            // The read-outs are read when asked for, each after its caption.
            readOutX.textContent = String(x);
            readOutY.textContent = String(y);
        }
        showChanged(report);
        const now = text(core._announcementNow());
        if (now !== "") {
            describeField();
            announcer.say(now);
        }
        if (dueTimer === 0) {
            announceDue();
        } else if (now !== "") {
            clearTimeout(dueTimer);
            dueTimer = 0;
        }
    }

    const byId = (name) => document.getElementById(name);
    const BitBtn1Click = () => run(byId("BitBtn1"));
    const BitBtn2Click = () => run(byId("BitBtn2"));
    const BitBtn3Click = () => run(byId("BitBtn3"));
    const BitBtn4Click = () => run(byId("BitBtn4"));
    const BitBtn5Click = () => run(byId("BitBtn5"));
    const BitBtn6Click = () => run(byId("BitBtn6"));

    const clicks = { BitBtn1Click, BitBtn2Click, BitBtn3Click, BitBtn4Click, BitBtn5Click, BitBtn6Click };
    for (const [name, command] of Object.entries(clicks)) {
        byId(name.replace(/Click$/, "")).addEventListener("click", () => (core ? command() : waiting.push(command)));
    }

    // The arrow keys steer wherever the focus is, one step for each press and each auto-repeat,
    // and do not scroll the page. With a modifier they are the browser's (Alt+Left goes back).
    // The layout names the arrow key that presses each step's button.
    const arrows = new Map();
    for (const button of document.querySelectorAll("button[data-arrow-key]")) {
        arrows.set("Arrow" + button.dataset.arrowKey, button);
    }
    // While an arrow key is held its steps are one burst, however long the keyboard waits before
    // it repeats the key.
    const held = new Set();
    function arrowHeld(changed) {
        if (core && changed) {
            core._arrowHeld(held.size > 0 ? 1 : 0);
            if (held.size === 0 && dueTimer === 0) {
                announceDue();
            }
        }
    }
    document.addEventListener("keydown", (event) => {
        const button = arrows.get(event.key);
        if (button === undefined || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
            return;
        }
        event.preventDefault();
        const first = held.size === 0;
        held.add(event.key);
        arrowHeld(first);
        button.click();
    });
    document.addEventListener("keyup", (event) => {
        if (held.delete(event.key)) {
            arrowHeld(held.size === 0);
        }
    });
    // A key that comes up in another window never comes up here.
    window.addEventListener("blur", () => {
        const any = held.size > 0;
        held.clear();
        arrowHeld(any);
    });

    loadCore().then((module) => {
        core = module;
        keepReadOutsReadable(core, document.querySelectorAll("[data-read-out-background]"));
        fieldEdge = showFieldEdge(core, canvas);
        for (let n = 0, name; (name = core._commandName(n)) !== 0; ++n) {
            commandNumbers.set(text(name), n);
        }
        describeField();
        for (const command of waiting.splice(0)) {
            command();
        }
        // For measuring: from here on a click runs its command at once.
        performance.mark("interactive");
    }, (whyNot) => {
        // No window that looks alive: the buttons are off, and the page says why, to the eye and
        // to a screen reader.
        console.error(`The exercise cannot run here: ${whyNot}`);
        waiting.length = 0;
        for (const button of document.querySelectorAll("button")) {
            button.disabled = true;
        }
        const message = byId("coreMissing");
        message.hidden = false;
        announcer.say(message.textContent);
    });
})();
