"use strict";
// The window's hooks. Each event, a click, an arrow key, the focus lost or the timer, goes to the
// core in one call; the page then does what the core's report says: the box of field pixels to
// put out, the read-outs, what to say, the field's description and when to call back.
(() => {
    const canvas = document.getElementById("Image1");
    const context = canvas.getContext("2d");
    const fieldWidth = canvas.width;
    // The field as the canvas wants it, RGBA; only a command's box is copied in and put out.
    const picture = context.createImageData(canvas.width, canvas.height);
    const readOutX = document.getElementById("Label2");
    const readOutY = document.getElementById("Label4");
    // For a screen reader, in the words that every edition uses, which the core hands over: what
    // the field shows, as the canvas's own description, and what each command did. An element
    // that describes the canvas would not do: Chromium tells a screen reader of no change to a
    // hidden one, and Firefox reads a shown one twice, as the field's description and as text.
    const describeField = (description) => canvas.setAttribute("aria-description", description);
    // The steering controls are named by where the object is, as the field's key says it, which a
    // screen reader's "where am I" gives before the focused button. It changes with the field's
    // description, and silently: a changed description of the focused button would be read out
    // on top of the announcement.
    const controls = canvas.closest("[role=toolbar]");
    const nameControls = () => controls.setAttribute("aria-label", text(core._place()));
    const announcer = new Announcer(document.getElementById("announcement"));

    let core = null;
    let fieldEdge = null;
    // The front end's number of each command and arrow key, by the layout's name of it.
    const commandNumbers = new Map();
    const keyNumbers = new Map();
    // Events that come before the core is ready, run in order once it is.
    const waiting = [];
    let callBack = 0;

    function showChanged(left, top, right, bottom) {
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

    // Does what the core's report of an event asks of the window, and nothing else.
    function carryOut(report) {
        if (report === 0) {
            return;
        }
        const [left, top, right, bottom, readOutsChanged, x, y, timer, say, description] =
            core.HEAP32.subarray(report >> 2, (report >> 2) + 10);
        if (readOutsChanged) {
            // The labels have no set width: each grows and shrinks with its text. They are not
            // live regions: a held arrow key steps some thirty times a second, and a screen
            // reader would queue an announcement for every step and fall seconds behind the keys.
            // The read-outs are read when asked for, each after its caption.
            readOutX.textContent = String(x);
            readOutY.textContent = String(y);
        }
        showChanged(left, top, right, bottom);
        if (description !== 0) {
            describeField(text(description));
            nameControls();
        }
        if (say !== 0) {
            announcer.say(text(say));
        }
        if (timer !== -1) {
            clearTimeout(callBack);
        }
        if (timer >= 0) {
            callBack = setTimeout(() => carryOut(core._timerFired()), timer);
        }
    }

    // The page's millisecond clock seeds a set-up, in two halves: the core takes 32 bits at a time.
    const tick = () => {
        const now = Date.now();
        return [Math.floor(now / 0x100000000), now >>> 0];
    };
    const whenReady = (event) => (core ? event() : waiting.push(event));

    // Each button presses the layout's button of its name, whose command is looked up once.
    const buttonCommands = new Map();
    const byId = (name) => document.getElementById(name);
    const handOver = focusHandOver(controls);
    const press = (name) =>
        handOver(byId(name), () => whenReady(() => carryOut(core._press(buttonCommands.get(name), ...tick()))));
    const BitBtn1Click = () => press("BitBtn1");
    const BitBtn2Click = () => press("BitBtn2");
    const BitBtn3Click = () => press("BitBtn3");
    const BitBtn4Click = () => press("BitBtn4");
    const BitBtn5Click = () => press("BitBtn5");
    const BitBtn6Click = () => press("BitBtn6");
    byId("BitBtn1").addEventListener("click", BitBtn1Click);
    byId("BitBtn2").addEventListener("click", BitBtn2Click);
    byId("BitBtn3").addEventListener("click", BitBtn3Click);
    byId("BitBtn4").addEventListener("click", BitBtn4Click);
    byId("BitBtn5").addEventListener("click", BitBtn5Click);
    byId("BitBtn6").addEventListener("click", BitBtn6Click);

    // The arrow keys steer wherever the focus is, one step for each press and each auto-repeat,
    // and do not scroll the page. With a modifier they are the browser's (Alt+Left goes back).
    const arrowKey = (event) => (event.key.startsWith("Arrow") ? event.key.slice(5) : "");
    const steering = (event) => !(event.altKey || event.ctrlKey || event.metaKey || event.shiftKey);
    document.addEventListener("keydown", (event) => {
        const key = arrowKey(event);
        if (!["Up", "Down", "Left", "Right"].includes(key) || !steering(event)) {
            return;
        }
        event.preventDefault();
        whenReady(() => carryOut(core._keyDown(keyNumbers.get(key), ...tick())));
    });
    document.addEventListener("keyup", (event) => {
        const key = arrowKey(event);
        if (["Up", "Down", "Left", "Right"].includes(key)) {
            whenReady(() => carryOut(core._keyUp(keyNumbers.get(key))));
        }
    });
    // The field's key says where the object is, once for each press. It is named as the key, not
    // as the letter it types, so that every keyboard layout finds it in the same place.
    const whereKey = canvas.dataset.whereKey;
    document.addEventListener("keydown", (event) => {
        if (event.code !== whereKey || event.repeat || !steering(event)) {
            return;
        }
        event.preventDefault();
        whenReady(() => carryOut(core._where()));
    });
    window.addEventListener("blur", () => whenReady(() => carryOut(core._focusLost())));
    // F1 is the browser's help, which opens over the page and ends the round; a screen reader's
    // own F1 commands, as Orca's last message, can let it through. The page keeps it.
    document.addEventListener("keydown", (event) => {
        if (event.key === "F1") {
            event.preventDefault();
        }
    });

    loadCore().then((module) => {
        core = module;
        keepReadOutsReadable(core, document.querySelectorAll("[data-read-out-background]"));
        fitFieldToScale(core, canvas);
        fieldEdge = showFieldEdge(core, canvas);
        for (let n = 0, name; (name = core._commandName(n)) !== 0; ++n) {
            commandNumbers.set(text(name), n);
        }
        for (let n = 0, name; (name = core._arrowKeyName(n)) !== 0; ++n) {
            keyNumbers.set(text(name), n);
        }
        // The layout gives each button its command, and each step's button its arrow key.
        for (const button of document.querySelectorAll("button[data-command]")) {
            buttonCommands.set(button.id, commandNumbers.get(button.dataset.command));
            if (button.dataset.arrowKey) {
                core._bindKey(keyNumbers.get(button.dataset.arrowKey), commandNumbers.get(button.dataset.command));
            }
        }
        if (whereKey && whereKey.length <= 8) {
            core.HEAPU8.set(new TextEncoder().encode(whereKey), core._whereKeyRoom());
            core._bindWhereKey(whereKey.length);
        }
        describeField(text(core._fieldDescription()));
        nameControls();
        for (const event of waiting.splice(0)) {
            event();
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
