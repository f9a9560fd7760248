#!/usr/bin/env python3
"""What each part of the web page costs, in bytes of the page: the WebAssembly module as the page
carries it (Base64 text) and as it decodes, the core in plain JavaScript for browsers without
WebAssembly (deflated, as Base64 text), the Emscripten loader, the page's own scripts, the style,
and the markup around them.

    page_parts.py PAGE.html
"""

import base64
import re
import sys


def parts(page):
    """(part, bytes in the page) in the order they come, the markup last."""
    text = page.decode("utf-8")
    found = []
    rest = len(page)
    elements = re.finditer(r"<(script|style)([^>]*)>(.*?)</\1>", text, re.DOTALL)
    scripts = 0
    for element in elements:
        kind, attributes, body = element.groups()
        size = len(body.encode("utf-8"))
        rest -= size
        if kind == "style":
            found.append(("style", size))
        elif 'id="coreInJavaScript"' in attributes:
            found.append(("the core in JavaScript, deflated, Base64", size))
        elif 'type="application/wasm"' in attributes:
            found.append((f"WebAssembly module, Base64 ({len(base64.b64decode(body.strip())):,} bytes decoded)", size))
        else:
            # The loader comes first; the page's own scripts follow it (make_page.py).
            found.append(("Emscripten loader" if scripts == 0 else "page scripts", size))
            scripts += 1
    found.append(("markup", rest))
    return found


def main():
    with open(sys.argv[1], "rb") as file:
        page = file.read()
    for part, size in parts(page):
        print(f"{size:>8,}  {part}")
    print(f"{len(page):>8,}  the page")
    fallback = sum(size for part, size in parts(page) if part.startswith("the core in JavaScript"))
    print(f"{len(page) - fallback:>8,}  the page less the core in JavaScript")


if __name__ == "__main__":
    main()
