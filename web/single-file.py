#!/usr/bin/env python3
"""Writes the web page as one HTML file that opens from disk, with no server
and no network: single-file.py <site> <out.html>

The file is the built site's own page with everything it loads carried
inside: the style with its fonts, the simulation's module and the page's
script as one inline module, and the module's WebAssembly and every picture
(each ratio, each language) as data the script looks up by path. Inline code
is allowed by its hash in the page's Content-Security-Policy, never wholesale.
"""

import base64
import hashlib
import json
import pathlib
import re
import sys


def data_url(path, media_type):
    return f"data:{media_type};base64,{base64.b64encode(path.read_bytes()).decode()}"


def csp_hash(text):
    digest = hashlib.sha256(text.encode()).digest()
    return f"'sha256-{base64.b64encode(digest).decode()}'"


def replace_once(text, old, new):
    if text.count(old) != 1:
        sys.exit(f"single-file: expected one {old!r} in the page")
    return text.replace(old, new)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: single-file.py <site> <out.html>")
    site = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])

    # The style, its faces taken in as data.
    style = (site / "style.css").read_text(encoding="utf-8")
    style = re.sub(r'url\("(fonts/[^"]+\.woff2)"\)',
                   lambda m: f'url("{data_url(site / m.group(1), "font/woff2")}")', style)
    if "url(" in style.replace('url("data:', ""):
        sys.exit("single-file: the style loads a file it does not carry")

    # One module: the simulation's, then the page's script that imports it.
    module = (site / "kov.js").read_text(encoding="utf-8")
    module = replace_once(module, "export default createKov;", "")
    script = (site / "main.js").read_text(encoding="utf-8")
    script = replace_once(script, "import createKov from './kov.js';\n", "")
    code = module + "\n" + script

    # What the script looks up by path instead of fetching it.
    files = {"kov.wasm": base64.b64encode((site / "kov.wasm").read_bytes()).decode()}
    for picture in sorted((site / "pictures").glob("*.png")):
        files[f"pictures/{picture.name}"] = data_url(picture, "image/png")
    carried = json.dumps(files, separators=(",", ":"))

    page = (site / "index.html").read_text(encoding="utf-8")
    policy = ("default-src 'none'; "
              f"script-src {csp_hash(code)} 'wasm-unsafe-eval'; "
              f"style-src {csp_hash(style)}; "
              "img-src data:; font-src data:; object-src 'none'; base-uri 'none'; "
              "form-action 'none'")
    page = re.sub(r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*(">)',
                  lambda m: m.group(1) + policy + m.group(2), page, count=1)
    # Nothing to install from disk: the manifest and the home-screen icon go.
    page = re.sub(r'<link rel="(manifest|apple-touch-icon)"[^>]*>\n', "", page)
    page = replace_once(page, '<link rel="icon" href="icon.svg" type="image/svg+xml">',
                        f'<link rel="icon" href="{data_url(site / "icon.svg", "image/svg+xml")}" '
                        'type="image/svg+xml">')
    page = replace_once(page, '<link rel="stylesheet" href="style.css">',
                        f"<style>{style}</style>")
    page = replace_once(page, '<script type="module" src="main.js"></script>',
                        f'<script type="application/json" id="kov-files">{carried}</script>\n'
                        f'<script type="module">{code}</script>')
    if re.search(r'(src|href)="(?!data:)', page):
        sys.exit("single-file: the page still loads a file it does not carry")
    out.write_text(page, encoding="utf-8")

    sizes = {
        "pictures": sum(len(v) for k, v in files.items() if k.startswith("pictures/")),
        "module (base64)": len(files["kov.wasm"]),
        "script": len(code),
        "style and fonts": len(style),
    }
    total = out.stat().st_size
    print(f"single-file: {out} {total} bytes: " +
          ", ".join(f"{name} {size}" for name, size in sizes.items()))


if __name__ == "__main__":
    main()
