#!/usr/bin/env python3
"""Puts quelvar.html together: one file that opens from disk and asks for
nothing outside itself.

The template's placeholders, {{NAME}}, are filled in as PLACEHOLDERS says.
The page's script is its ES modules, the emscripten runtime and the module
bundled into one function by esbuild, which embeds the module as base64.

The same inputs make the same page, byte for byte: the bundle names its
files relative to a folder of its own, never the build's, and the fonts'
time stamps are SOURCE_DATE_EPOCH (--source-date-epoch, else the
environment's; with neither, the fonts keep their own).

Fonts are subset to the characters they show, with no layout features (the
page sets its text unkerned and unshaped, as the desktop does), and renamed:
the Liberation fonts' licence reserves their name for unmodified versions.
Their licences are in web/fonts/. The regular sans serif face keeps every
character of the page's own files; the bold face those of the template's
elements of class "bold" or "caption", the title face those of class
"ms-title", and the serif faces those of the script that holds the Contents
text. Fewer glyphs make a smaller page that the browser reads faster.
"""

import argparse
import base64
import hashlib
import html.parser
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

from fontTools import subset
from fontTools.misc import timeTools
from fontTools.ttLib import TTFont

# (option, CSS family, weight, style, new family name, licence file, what it
# shows: all of the page, the text of the template's elements of these
# classes, or the script that holds the Contents text)
FONTS = [
    ("sans", "qv-sans", "normal", "normal", "Quelvar Sans", "LICENSE-Liberation.txt", "page"),
    ("sans_bold", "qv-sans", "bold", "normal", "Quelvar Sans", "LICENSE-Liberation.txt", ("bold", "caption")),
    ("serif", "qv-serif", "normal", "normal", "Quelvar Serif", "LICENSE-Liberation.txt", "contents"),
    ("serif_italic", "qv-serif", "normal", "italic", "Quelvar Serif", "LICENSE-Liberation.txt", "contents"),
    ("title_bold", "qv-title", "bold", "normal", "Quelvar Title", "LICENSE-DejaVu.txt", ("ms-title",)),
]
CONTENTS_SCRIPT = "info-dialogs.js"
# The module that starts the page; the others are what it imports.
ENTRY_SCRIPT = "start.js"
# The names the page's modules import the build's runtime and module by.
RUNTIME_NAME = "quelvar-module.js"
MODULE_NAME = "quelvar-module.wasm"


class ClassText(html.parser.HTMLParser):
    """The text inside elements that have one of the given classes."""

    def __init__(self, classes):
        super().__init__()
        self.classes = set(classes)
        self.open = []  # for each open element, whether it has one of them
        self.text = []

    def handle_starttag(self, tag, attrs):
        if tag in ("meta", "link", "img", "input", "br"):
            return
        names = set((dict(attrs).get("class") or "").split())
        self.open.append(bool(names & self.classes))

    def handle_endtag(self, tag):
        if tag in ("meta", "link", "img", "input", "br"):
            return
        if self.open:
            self.open.pop()

    def handle_data(self, data):
        if any(self.open):
            self.text.append(data)


def text_of_classes(template, classes):
    parser = ClassText(classes)
    parser.feed(template)
    return "".join(parser.text)


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def data_url(mime, data):
    return "data:%s;base64,%s" % (mime, base64.b64encode(data).decode("ascii"))


def rename(font, family, weight, style):
    """Gives the subset a name of its own; copyright, trademark and licence
    records stay as they are."""
    sub = {("bold", "normal"): "Bold", ("normal", "italic"): "Italic"}.get((weight, style), "Regular")
    full = family if sub == "Regular" else "%s %s" % (family, sub)
    names = {
        1: family,
        2: sub,
        3: "%s %s" % (full, "subset"),
        4: full,
        6: full.replace(" ", "") if sub == "Regular" else "%s-%s" % (family.replace(" ", ""), sub),
        16: family,
        17: sub,
    }
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names or record.nameID in (18, 21, 22):
            table.removeNames(nameID=record.nameID)
    for name_id, value in names.items():
        table.setName(value, name_id, 3, 1, 0x409)
        table.setName(value, name_id, 1, 0, 0)


def subset_font(path, characters, family, weight, style, epoch):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.name_IDs = ["*"]
    options.name_languages = [0x409, 0]
    options.notdef_outline = True
    options.hinting = False
    options.drop_tables += ["DSIG", "FFTM", "GDEF", "GPOS", "GSUB", "kern"]
    # Saved with no new time stamp: it would make each build's page differ.
    font = TTFont(path, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    rename(font, family, weight, style)
    if epoch is not None:
        font["head"].modified = timeTools.timestampSinceEpoch(epoch)
    out = io.BytesIO()
    font.flavor = "woff2"
    font.save(out)
    return out.getvalue()


def shown_characters(texts):
    """Every character of `texts` other than the control characters, and
    the no-break space: whatever a face shows is among them."""
    chars = set()
    for text in texts:
        chars.update(c for c in text if c >= " " and c != "\x7f")
    chars.add("\u00a0")
    return "".join(sorted(chars))


def font_faces(args, template, scripts, epoch):
    rules = []
    for option, css_family, weight, style, family, licence, shows in FONTS:
        if shows == "page":
            texts = [template] + list(scripts.values())
        elif shows == "contents":
            texts = [scripts[CONTENTS_SCRIPT]]
        else:
            texts = [text_of_classes(template, shows)]
        data = subset_font(getattr(args, option), shown_characters(texts), family, weight, style, epoch)
        rules.append(
            "/* %s: a subset of %s; licence: web/fonts/%s */\n"
            "@font-face{font-family:%s;font-weight:%s;font-style:%s;"
            "src:url(%s) format('woff2')}"
            % (family, getattr(args, option).rsplit("/", 1)[-1], licence, css_family, weight, style,
               data_url("font/woff2", data)))
    return "\n".join(rules)


def bundle(esbuild, scripts, runtime, module):
    """The page's modules with the runtime and the module, as one script
    that runs as a function of its own: nothing but what the page sets on
    window itself is seen from outside."""
    with tempfile.TemporaryDirectory() as folder:
        for path in scripts:
            shutil.copyfile(path, os.path.join(folder, os.path.basename(path)))
        shutil.copyfile(runtime, os.path.join(folder, RUNTIME_NAME))
        shutil.copyfile(module, os.path.join(folder, MODULE_NAME))
        # Run in that folder, so that the names in the bundle are the files'
        # own. Blanks and line breaks go: esbuild would spread the runtime,
        # which comes minified, over a tenth more of the page.
        result = subprocess.run(
            [esbuild, ENTRY_SCRIPT, "--bundle", "--format=iife", "--platform=browser", "--charset=utf8",
             "--minify-whitespace", "--loader:.wasm=binary", "--log-level=warning"],
            cwd=folder, capture_output=True, text=True, encoding="utf-8")
    if result.returncode != 0:
        sys.exit("make_page.py: esbuild failed:\n" + result.stderr)
    if result.stderr:
        sys.stderr.write(result.stderr)
    return result.stdout


def csp_hash(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii")


def inline_elements(html, tag):
    return re.findall(r"<%s(?:\s[^>]*)?>(.*?)</%s>" % (tag, tag), html, flags=re.S)


def content_security_policy(page):
    """No network at all; the page's one style sheet and its one script
    allowed by their SHA-256 hashes, and the script allowed to compile
    WebAssembly; images and fonts only from data: URLs in the page."""
    script_hashes = " ".join(csp_hash(s) for s in inline_elements(page, "script"))
    style_hashes = " ".join(csp_hash(s) for s in inline_elements(page, "style"))
    return ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; "
            "img-src data:; font-src data:; connect-src 'none'; media-src 'none'; object-src 'none'; "
            "frame-src 'none'; worker-src 'none'; manifest-src 'none'; base-uri 'none'; form-action 'none'"
            % (script_hashes, style_hashes))


# The template's placeholders, in the order they are filled in, and what
# fills each: a function of the options, the template and the page so far.
# The policy comes last: it holds the hashes of what the others put in.
PLACEHOLDERS = [
    ("ICON", lambda args, template, page: data_url("image/png", read_bytes(args.icon))),
    ("BANNER", lambda args, template, page: data_url("image/jpeg", read_bytes(args.banner))),
    ("STYLE", lambda args, template, page: page_styles(args, template)),
    ("SCRIPT", lambda args, template, page: bundle(args.esbuild, args.scripts, args.runtime, args.module)),
    ("CSP", lambda args, template, page: content_security_policy(page)),
]


def source_date_epoch(args):
    text = args.source_date_epoch or os.environ.get("SOURCE_DATE_EPOCH", "")
    if not text:
        return None
    if not text.isdigit():
        sys.exit("make_page.py: SOURCE_DATE_EPOCH is no number of seconds: %r" % text)
    return int(text)


def page_styles(args, template):
    """The @font-face rules, then the page's own styles."""
    scripts = {os.path.basename(p): read_text(p) for p in args.scripts}
    if CONTENTS_SCRIPT not in scripts:
        sys.exit("make_page.py: no script %s, whose text the serif fonts are for" % CONTENTS_SCRIPT)
    return font_faces(args, template, scripts, source_date_epoch(args)) + "\n" + read_text(args.styles)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--template", required=True)
    parser.add_argument("--styles", required=True)
    parser.add_argument("--scripts", nargs="+", required=True, help="the page's ES modules, %s among them" % ENTRY_SCRIPT)
    parser.add_argument("--runtime", required=True, help="emscripten's script that loads the module")
    parser.add_argument("--module", required=True, help="the WebAssembly module")
    parser.add_argument("--esbuild", required=True, help="the esbuild program")
    for option, *_ in FONTS:
        parser.add_argument("--" + option.replace("_", "-"), required=True)
    parser.add_argument("--banner", required=True)
    parser.add_argument("--icon", required=True)
    parser.add_argument("--source-date-epoch", default="", help="the time stamp of what the page holds, in seconds")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()

    template = read_text(args.template)
    known = {"{{%s}}" % name for name, _ in PLACEHOLDERS}
    found = set(re.findall(r"\{\{[A-Z]+\}\}", template))
    if found != known:
        sys.exit("make_page.py: placeholders the template lacks: %s; that it has and this does not know: %s"
                 % (sorted(known - found), sorted(found - known)))
    if ENTRY_SCRIPT not in {os.path.basename(p) for p in args.scripts}:
        sys.exit("make_page.py: no script %s, which starts the page" % ENTRY_SCRIPT)

    page = template
    for name, fill in PLACEHOLDERS:
        page = page.replace("{{%s}}" % name, fill(args, template, page))

    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
