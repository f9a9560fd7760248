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
    let stepPause = 0;
    // Clicks that come before the core is ready, run in order once it is.
    const waiting = [];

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

    function showStepped(report) {
        const [x, y] = core.HEAP32.subarray((report >> 2) + 4, (report >> 2) + 6);
        // The labels have no set width: each grows and shrinks with its text. They are not live
        // regions: a held arrow key steps some thirty times a second, and a screen reader would
        // queue an announcement for every step and fall seconds behind the keys. The read-outs
        // are read when asked for, each after its caption; the position is announced once the
        // steps pause.
        readOutX.textContent = String(x);
        readOutY.textContent = String(y);
        showChanged(report);
    }

    const text = (pointer) => core.UTF8ToString(pointer);

    function describeField() {
        fieldDescription.textContent = text(core._fieldDescription());
    }

    function BitBtn1Click() {
        // The page's millisecond clock seeds the set-up.
        const tick = Date.now();
        showChanged(core._setUp(Math.floor(tick / 0x100000000), tick >>> 0));
        describeField();
        announcer.now(text(core._setUpAnnouncement()));
    }

    // A burst of steps, such as a held arrow key, brings the field's description up to date and
    // announces the position once, when the steps pause.
    function afterSteps() {
        describeField();
        return text(core._stepAnnouncement());
    }

    function stepped(report) {
        showStepped(report);
        announcer.afterPause(stepPause, afterSteps);
    }
    const BitBtn2Click = () => stepped(core._stepUp());
    const BitBtn3Click = () => stepped(core._stepDown());
    const BitBtn4Click = () => stepped(core._stepLeft());
    const BitBtn5Click = () => stepped(core._stepRight());

    function BitBtn6Click() {
        showChanged(core._result());
        describeField();
        announcer.now(text(core._resultAnnouncement()));
    }

    const clicks = { BitBtn1Click, BitBtn2Click, BitBtn3Click, BitBtn4Click, BitBtn5Click, BitBtn6Click };
    for (const [name, command] of Object.entries(clicks)) {
        const button = document.getElementById(name.replace(/Click$/, ""));
        button.addEventListener("click", () => (core ? command() : waiting.push(command)));
    }

    // The arrow keys steer wherever the focus is, one step for each press and each auto-repeat,
    // and do not scroll the page. With a modifier they are the browser's (Alt+Left goes back).
    const arrows = { ArrowUp: "BitBtn2", ArrowDown: "BitBtn3", ArrowLeft: "BitBtn4", ArrowRight: "BitBtn5" };
    document.addEventListener("keydown", (event) => {
        const name = arrows[event.key];
        if (name === undefined || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) {
            return;
        }
        event.preventDefault();
        document.getElementById(name).click();
    });

    // The core's module travels in the page as Base64 text.
    const moduleBytes = Uint8Array.from(atob(document.getElementById("core").textContent), (c) => c.charCodeAt(0));
    loadExercise({ wasmBinary: moduleBytes }).then((module) => {
        core = module;
        keepReadOutsReadable(core, [readOutX, readOutY]);
        fieldEdge = showFieldEdge(core, canvas);
        stepPause = core._stepAnnouncementPause();
        describeField();
        for (const command of waiting.splice(0)) {
            command();
        }
        // For measuring: from here on a click runs its command at once.
        performance.mark("interactive");
    });
})();
