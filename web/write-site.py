#!/usr/bin/env python3
"""Writes the served site from the staged page: write-site.py <stage> <site>

- Every file the page loads gets its content's hash in its name, so that a
  browser may keep it for a year and still never shows an old one: the page
  (index.html), the service worker and the app manifest keep their names and
  are asked for afresh.
- The page carries its start record, its style and its script inline, so
  its first frame waits for no script or style to arrive; the policy allows
  that script and style by their hashes.
- Every text file gets brotli and gzip copies beside it, for servers that
  send them as they are (scripts/serve-web.sh, nginx's gzip_static and
  brotli_static, Apache's MultiViews).
"""

import gzip
import hashlib
import json
import pathlib
import re
import shutil
import sys

import brotli

from inline import csp_hash, fill_page, inline_style, picture_ratios, replace_once, with_faces

KEEP_NAMES = {"index.html", "sw.js", "manifest.webmanifest"}
COMPRESS = {".html", ".js", ".css", ".wasm", ".json", ".svg", ".webmanifest", ".map"}


# Eight hex digits tell the site's files apart and are short enough that
# the page, which names each picture it may show, stays in its first round trip.
def hashed(name, content):
    stem, dot, ext = name.rpartition(".")
    return f"{stem}.{hashlib.sha256(content).hexdigest()[:8]}.{ext}"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: write-site.py <stage> <site>")
    stage, site = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if site.exists():
        shutil.rmtree(site)
    site.mkdir(parents=True)

    names = {}  # a file's path in the stage -> its path in the site

    # The pictures share one hash, of them all: the page names every picture
    # it may show, and one hash in its first round trip costs a few bytes
    # where one for each of them cost some 700.
    pictures = sorted((stage / "pictures").glob("*.png"))
    all_pictures = b"".join(picture.name.encode() + picture.read_bytes() for picture in pictures)

    def put(path, content):
        plain = path in KEEP_NAMES or "." not in pathlib.PurePosixPath(path).name
        hashed_by = all_pictures if path.startswith("pictures/") else content
        final = path if plain else str(pathlib.PurePosixPath(path).with_name(
            hashed(pathlib.PurePosixPath(path).name, hashed_by)))
        (site / final).parent.mkdir(parents=True, exist_ok=True)
        (site / final).write_bytes(content)
        names[path] = final
        return final

    # Pictures, faces, icons and the module first: the files that name them come after.
    for path in sorted(stage.rglob("*")):
        relative = path.relative_to(stage).as_posix()
        if path.is_file() and (relative.startswith(("pictures/", "fonts/"))
                               or relative.endswith(".png") or relative in
                               ("icon.svg", "kov.js", "kov.wasm", "tools.js")):
            put(relative, path.read_bytes())

    style = (stage / "style.css").read_text(encoding="utf-8")
    style = with_faces(style, lambda path: names[path])
    # The lesson tools' style, asked for with them once the module has taken over.
    tools_style = with_faces((stage / "tools.css").read_text(encoding="utf-8"), lambda path: names[path])
    put("tools.css", tools_style.encode())
    # The Explore screen's script, which asks for its style by the name the
    # site gives it.
    explore_style = put("explore.css", with_faces(
        (stage / "explore.css").read_text(encoding="utf-8"), lambda path: names[path]).encode())
    explore = replace_once((stage / "explore.js").read_text(encoding="utf-8"), '"explore.css"',
                           json.dumps(explore_style), "Explore screen's script")
    put("explore.js", explore.encode())

    manifest = json.loads((stage / "manifest.webmanifest").read_text(encoding="utf-8"))
    for icon in manifest.get("icons", []):
        icon["src"] = names[icon["src"]]
    put("manifest.webmanifest", json.dumps(manifest, indent=2, ensure_ascii=False).encode())

    # The script with its source map under a hashed name.
    code = (stage / "main.js").read_text(encoding="utf-8")
    source_map = put("main.js.map", (stage / "main.js.map").read_bytes())
    code = re.sub(r"//# sourceMappingURL=\S+\s*$", f"//# sourceMappingURL={source_map}\n", code)
    head_code = (stage / "first-pictures.js").read_text(encoding="utf-8").strip()

    start = json.loads((stage / "start.json").read_text(encoding="utf-8"))
    # Of each file the page may ask for, the hash its name carries, which is
    # all of the name the page cannot tell from the file's path (view.js's
    # siteName puts it back before the extension): by path, the pictures'
    # one hash, and the largest ratio of each picture drawn at more than
    # the ratios every picture has.
    start["names"] = picture_ratios(pictures)
    start["names"].update({path: names[path].rsplit(".", 2)[1]
                           for path in ("kov.js", "kov.wasm", "tools.js", "tools.css", "explore.js")})
    if pictures:
        start["names"]["pictures"] = names[f"pictures/{pictures[0].name}"].rsplit(".", 2)[1]
    page = (stage / "index.html").read_text(encoding="utf-8")
    for plain in ("icon-192.png", "apple-touch-icon.png",
                  "fonts/LiberationSans-Bold.woff2", "fonts/LiberationSerif-Bold.woff2"):
        page = replace_once(page, f'href="{plain}"', f'href="{names[plain]}"')
    policy = ("default-src 'self'; "
              f"script-src 'self' {csp_hash(code)} {csp_hash(head_code)} 'wasm-unsafe-eval'; "
              f"style-src 'self' {csp_hash(style)}; "
              "img-src 'self' blob:; font-src 'self'; connect-src 'self'; "
              "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'")
    page = fill_page(inline_style(page, style), start, code, policy, head_code=head_code)
    put("index.html", page.encode())

    # The service worker stores the page and every file it may load, in any
    # language and at any picture ratio, so that any address opens offline;
    # its store is named after the page, so a new page brings a new store.
    # The page is stored once, under the site's plain address.
    offline = ["./", "manifest.webmanifest"] + [
        names[path] for path in ("kov.js", "kov.wasm", "tools.js", "tools.css", "explore.js",
                                 "explore.css", "icon.svg",
                                 "fonts/LiberationSans-Bold.woff2",
                                 "fonts/LiberationSans-Regular.woff2",
                                 "fonts/LiberationSerif-Bold.woff2")
    ] + [icon["src"] for icon in manifest.get("icons", [])] + [names["apple-touch-icon.png"]] + sorted(
        final for path, final in names.items() if path.startswith("pictures/"))
    worker = (stage / "sw.js").read_text(encoding="utf-8")
    worker = replace_once(worker, "const STORE = 'kov-p';",
                          f"const STORE = 'kov-p-{hashlib.sha256(page.encode()).hexdigest()[:10]}';",
                          "service worker")
    offline = list(dict.fromkeys(offline))  # a store takes each file once
    worker = replace_once(worker, "const FILES = [];", f"const FILES = {json.dumps(offline)};",
                          "service worker")
    stored = sum((site / ("index.html" if file == "./" else file)).stat().st_size
                 for file in offline)
    put("sw.js", worker.encode())

    for path in sorted(site.rglob("*")):
        if path.is_file() and path.suffix in COMPRESS:
            content = path.read_bytes()
            (path.parent / (path.name + ".gz")).write_bytes(
                gzip.compress(content, compresslevel=9, mtime=0))
            (path.parent / (path.name + ".br")).write_bytes(brotli.compress(content, quality=11))
    print(f"write-site: {site}: {len(names)} files; offline, {len(offline)} files of "
          f"{stored / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
