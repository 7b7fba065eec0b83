"""What the served page and the one-file page share: filling the page
template with its start record, its script and its policy.

The template (index.html) names its files plainly; the writers give them
their final form (hashed names, or carried inside the file).
"""

import base64
import hashlib
import json
import re
import sys


def csp_hash(text):
    digest = hashlib.sha256(text.encode()).digest()
    return f"'sha256-{base64.b64encode(digest).decode()}'"


def replace_once(text, old, new, what="page"):
    if text.count(old) != 1:
        sys.exit(f"expected one {old!r} in the {what}")
    return text.replace(old, new)


def json_text(value):
    """JSON that may stand inside a script element: no '<' ends it early."""
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False).replace("<", "\\u003c")


def with_faces(style, url_of):
    """The style with each face it loads (fonts/<name>.woff2, quoted or not,
    as the minifier left it) at the URL url_of(path) gives."""
    return re.sub(r'url\("?(fonts/[^")]+\.woff2)"?\)', lambda m: f'url("{url_of(m.group(1))}")',
                  style)


def inline_style(page, style):
    """The page with its style inside it, where the template links it: one
    request fewer before the first frame can be drawn."""
    return replace_once(page, '<link rel="stylesheet" href="style.css">', f"<style>{style}</style>")


def fill_page(page, start, code, policy, data_blocks=(), head_code=None):
    """The template with the policy, the fallback language's title and
    description, the start record and the script inline. `data_blocks` are
    further (id, JSON text) blocks put before the script; `head_code`, if
    any, is the script that asks for the first frame's pictures from the
    page's head."""
    fallback = start["views"][start["languages"][0]]["fixed"]["window"]
    page = re.sub(r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*(">)',
                  lambda m: m.group(1) + policy + m.group(2), page, count=1)
    page = replace_once(page, '<meta name="description" content="">',
                        f'<meta name="description" content="{escape(start["description"])}">')
    page = replace_once(page, "<title></title>", f"<title>{escape(fallback['caption'])}</title>")
    page = replace_once(page, '<script type="application/json" id="kov-start"></script>',
                        f'<script type="application/json" id="kov-start">{json_text(start)}</script>')
    page = replace_once(page, '<script src="first-pictures.js"></script>\n',
                        f"<script>{head_code}</script>\n" if head_code else "")
    blocks = "".join(f'<script type="application/json" id="{block}">{text}</script>\n'
                     for block, text in data_blocks)
    return replace_once(page, '<script type="module" src="main.js"></script>',
                        f'{blocks}<script type="module">{code}</script>')


def escape(text):
    return (text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")
            .replace(">", "&gt;"))


# Every picture is drawn at ratios 1, 2 and 3 (view.js's PICTURE_RATIOS).
EVERY_PICTURE_RATIOS = 3


def picture_ratios(pictures):
    """{"ratios": {stem: largest ratio}} of the pictures drawn at more ratios
    than every picture is, from their files (<stem>@<ratio>x.png)."""
    most = {}
    for picture in pictures:
        stem, ratio = re.fullmatch(r"(.+)@(\d+)x\.png", picture.name).groups()
        most[stem] = max(most.get(stem, 0), int(ratio))
    return {"ratios": {stem: ratio for stem, ratio in most.items() if ratio > EVERY_PICTURE_RATIOS}}
