"use strict";
// Loads the core, and gives a promise of its module. WebAssembly is the road wherever the browser
// runs it. Some locked-down browsers turn it off or refuse to compile it; there the page runs the
// same core compiled to plain JavaScript, which it carries compressed as inert text and reads,
// inflates and evaluates only then. The promise is rejected where neither core can run. The
// performance mark "core" names the core that runs, for measuring: "WebAssembly" or "JavaScript".
function loadCore() {
    const bytesOf = (id) => Uint8Array.from(atob(document.getElementById(id).textContent), (c) => c.charCodeAt(0));

    // Without WebAssembly the loader would abort with a ReferenceError of its own making.
    const inWebAssembly = () => new Promise((loaded) => {
        if (typeof WebAssembly !== "object") {
            throw new Error("this browser runs no WebAssembly");
        }
        // Where the browser refuses to compile it, newer loaders report that as an error of their
        // own before the promise is rejected; the page goes on in JavaScript, so it is a warning.
        loaded(loadExercise({ wasmBinary: bytesOf("core"), printErr: (text) => console.warn(text) }));
    });

    async function inJavaScript() {
        const inflated = new Blob([bytesOf("coreInJavaScript")]).stream().pipeThrough(new DecompressionStream("deflate"));
        const script = await new Response(inflated).text();
        // Its factory is kept in the function's scope: the page's own loadExercise stays as it was.
        return new Function(`${script}\nreturn loadExercise;`)()();
    }

    const named = (core) => (module) => {
        performance.mark("core", { detail: core });
        return module;
    };
    return inWebAssembly().then(named("WebAssembly"), (whyNot) => {
        console.warn(`The core runs in JavaScript: ${whyNot}`);
        return inJavaScript().then(named("JavaScript"));
    });
}
