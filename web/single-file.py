#!/usr/bin/env python3
"""Writes the web page as one HTML file that opens from disk, with no server
and no network: single-file.py <stage> <out.html>

The file is the staged page with everything it loads carried inside: the
style with its fonts, the start record, the simulation's module and the
page's script as one inline module, and the module's WebAssembly and every picture
(each ratio, each language) as data the script looks up by path. Inline code
is allowed by its hash in the page's Content-Security-Policy, never wholesale.
"""

import base64
import json
import pathlib
import re
import sys

from inline import csp_hash, fill_page, inline_style, picture_ratios, replace_once, with_faces


def data_url(path, media_type):
    return f"data:{media_type};base64,{base64.b64encode(path.read_bytes()).decode()}"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: single-file.py <stage> <out.html>")
    stage = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])

    # The style, its faces taken in as data.
    style = (stage / "style.css").read_text(encoding="utf-8")
    # The lesson tools' style, which the served page asks for with them, goes
    # in with the page's own.
    style += (stage / "tools.css").read_text(encoding="utf-8")
    style += (stage / "explore.css").read_text(encoding="utf-8")
    style = with_faces(style, lambda path: data_url(stage / path, "font/woff2"))
    if "url(" in style.replace('url("data:', ""):
        sys.exit("single-file: the style loads a file it does not carry")

    # One module: the simulation's, handing its factory to the page's script
    # that follows it.
    module = (stage / "kov.js").read_text(encoding="utf-8")
    module = replace_once(module, "export default createKov;",
                          "globalThis.kovCreate = createKov;", "module")
    script = (stage / "main.js").read_text(encoding="utf-8")
    script = re.sub(r"//# sourceMappingURL=\S+\s*$", "", script)
    # The lesson's tools, which the served page fetches once the module has
    # taken over, set themselves up before the page's script runs.
    tools = (stage / "tools.js").read_text(encoding="utf-8")
    # So does the Explore screen, whose style is in the page's.
    explore = (stage / "explore.js").read_text(encoding="utf-8")
    code = module + "\n" + tools + "\n" + explore + "\n" + script

    # What the script looks up by path instead of fetching it.
    files = {"kov.wasm": base64.b64encode((stage / "kov.wasm").read_bytes()).decode()}
    for picture in sorted((stage / "pictures").glob("*.png")):
        files[f"pictures/{picture.name}"] = data_url(picture, "image/png")
    carried = json.dumps(files, separators=(",", ":"))

    start = json.loads((stage / "start.json").read_text(encoding="utf-8"))
    # The ratios of the pictures drawn at more than every picture is, as the
    # served page's names say them (write-site.py), with no hash: the
    # pictures go by their paths here.
    start["names"] = picture_ratios(sorted((stage / "pictures").glob("*.png")))
    page = (stage / "index.html").read_text(encoding="utf-8")
    policy = ("default-src 'none'; "
              f"script-src {csp_hash(code)} 'wasm-unsafe-eval'; "
              f"style-src {csp_hash(style)}; "
              "img-src data:; font-src data:; object-src 'none'; base-uri 'none'; "
              "form-action 'none'")
    # Nothing to install from disk, and nothing to fetch early: the manifest,
    # the home-screen icon and the early requests go.
    page = re.sub(r'<link rel="(manifest|apple-touch-icon|preload|modulepreload)"[^>]*>\n', "",
                  page)
    page = replace_once(page, '<link rel="icon" href="icon-192.png" type="image/png" sizes="192x192">',
                        f'<link rel="icon" href="{data_url(stage / "icon.svg", "image/svg+xml")}" '
                        'type="image/svg+xml">')
    page = inline_style(page, style)
    page = fill_page(page, start, code, policy, [("kov-files", carried)])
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
